// The display object of a sketch.
#pragma once

#include "geomutil/entitytypes.h"
#include "lumivane/common/modeldisplaycommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplaySketch final : public ModelDisplayCommonImpl<generated::GeomDisplaySketchBase>
{
public:
    GeomDisplaySketch(QEFIFactoryAccess* factoryAccess, const DisplayModelPtr& model, int vtkId)
        : ModelDisplayCommonImpl(factoryAccess, model, vtkId)
    {}

    int getTypeId() override { return GeomUtilGetRegisteredTypeId(GeomPluginEntityType::Sketch); }
    std::string getTypeTag() override { return "SKETCH"; }

    // Not implemented yet.
    QEFResult_22_3 initialize() override { return QEFResult_22_3::notImplemented(); }
    UnicodeString getTypeDisplayText() override { return {}; }
    QEFResult_22_3 getSubItemIdList(const EntityReference&, QEFSequence<int>&) override
    {
        return QEFResult_22_3::notImplemented();
    }
};

} // namespace kvr::zolt::plugin::geometry
