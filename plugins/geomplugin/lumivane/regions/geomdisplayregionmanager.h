// The manager of regions. It deletes them in the core, and leaves their undo and redo to the geometry session.
// Where other managers succeed in doing nothing, this one answers not-implemented.
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayRegionManager final : public GeomManagerCommonImpl<generated::GeomDisplayRegionManagerBase>
{
public:
    explicit GeomDisplayRegionManager(QEFIFactoryAccess* factoryAccess);

    QEFResult_22_3 removeBulk(const appfw::EntityListPtr& entities, appfw::CommandPtr& command) override;
    QEFResult_22_3 redo() override;
    QEFResult_22_3 undo() override;
    UnicodeString getDescription() override;

    virtual appfw::EntityPtr getEntityByName(const std::string& name);
};

} // namespace kvr::zolt::plugin::geometry
