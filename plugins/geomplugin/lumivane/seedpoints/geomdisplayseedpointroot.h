// The display object of the seed-point folder.
#pragma once

#include "geomutil/entitytypes.h"
#include "lumivane/common/modeldisplaycommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplaySeedPointRoot final : public ModelDisplayCommonImpl<generated::GeomDisplaySeedPointRootBase>
{
public:
    GeomDisplaySeedPointRoot(QEFIFactoryAccess* factoryAccess, const DisplayModelPtr& model, int vtkId)
        : ModelDisplayCommonImpl(factoryAccess, model, vtkId)
    {}

    int getTypeId() override { return GeomUtilGetRegisteredTypeId(GeomPluginEntityType::SeedPointRoot); }
    std::string getTypeTag() override { return "SEEDPOINTROOT"; }

    // Not implemented yet.
    QEFResult_22_3 initialize() override { return QEFResult_22_3::notImplemented(); }
    UnicodeString getTypeDisplayText() override { return {}; }
};

} // namespace kvr::zolt::plugin::geometry
