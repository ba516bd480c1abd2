// The display object of a datum folder.
#pragma once

#include "geomutil/entitytypes.h"
#include "lumivane/common/modeldisplaycommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayDatumRoot final : public ModelDisplayCommonImpl<generated::GeomDisplayDatumRootBase>
{
public:
    GeomDisplayDatumRoot(QEFIFactoryAccess* factoryAccess, const DisplayModelPtr& model, int vtkId)
        : ModelDisplayCommonImpl(factoryAccess, model, vtkId)
    {}

    int getTypeId() override { return GeomUtilGetRegisteredTypeId(GeomPluginEntityType::DatumRoot); }
    std::string getTypeTag() override { return "DATUMROOT"; }

    // Not implemented yet.
    QEFResult_22_3 initialize() override { return QEFResult_22_3::notImplemented(); }
    UnicodeString getTypeDisplayText() override { return {}; }
};

} // namespace kvr::zolt::plugin::geometry
