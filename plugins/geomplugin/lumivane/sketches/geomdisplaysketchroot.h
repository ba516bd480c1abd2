// The display object of the sketch folder.
#pragma once

#include "geomutil/entitytypes.h"
#include "lumivane/common/modeldisplaycommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplaySketchRoot final : public ModelDisplayCommonImpl<generated::GeomDisplaySketchRootBase>
{
public:
    GeomDisplaySketchRoot(QEFIFactoryAccess* factoryAccess, const DisplayModelPtr& model, int vtkId)
        : ModelDisplayCommonImpl(factoryAccess, model, vtkId)
    {}

    int getTypeId() override { return GeomUtilGetRegisteredTypeId(GeomPluginEntityType::SketchRoot); }
    std::string getTypeTag() override { return "SKETCHROOT"; }

    // Not implemented yet.
    QEFResult_22_3 initialize() override { return QEFResult_22_3::notImplemented(); }
    UnicodeString getTypeDisplayText() override { return {}; }
};

} // namespace kvr::zolt::plugin::geometry
