// A folder of datums. The model has two: one for the datums that are fed to it in lists, one for those added singly.
// Neither has a name.
#pragma once

#include "geomutil/entitytypes.h"
#include "lumivane/common/displayfolder.h"

#include <unordered_set>

namespace kvr::zolt::plugin::geometry {

class GeomDisplayDatumRoot final : public ModelOwnedFolder<generated::GeomDisplayDatumRootBase>
{
public:
    using ModelOwnedFolder::ModelOwnedFolder;

    int getTypeId() override { return GeomUtilGetRegisteredTypeId(GeomPluginEntityType::DatumRoot); }
    std::string getTypeTag() override { return "DATUMROOT"; }
    Result addChild(const EntityPtr& child, const UnicodeString& name) override;
    DisplayEntityPtr findDisplayEntity(int vtkId) override;
    Result removeEntity(int vtkId) override;

private:
    std::unordered_set<int> m_childIds; // may also hold those of former children
};

} // namespace kvr::zolt::plugin::geometry
