// The display object of a face.
#pragma once

#include "geomutil/entitytypes.h"
#include "lumivane/common/modeldisplaycommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayFace final : public ModelDisplayCommonImpl<generated::GeomDisplayFaceBase>
{
public:
    GeomDisplayFace(QEFIFactoryAccess* factoryAccess, const DisplayModelPtr& model, int vtkId)
        : ModelDisplayCommonImpl(factoryAccess, model, vtkId)
    {}

    int getTypeId() override { return GeomUtilGetRegisteredTypeId(GeomPluginEntityType::Face); }
    std::string getTypeTag() override { return "FACEGROUP"; }

    // Not implemented yet.
    QEFResult_22_3 initialize() override { return QEFResult_22_3::notImplemented(); }
    UnicodeString getTypeDisplayText() override { return {}; }
    QEFResult_22_3 measureDistance(void*, const QEFSmartPointer<appfw::IMeasurableDistanceInterface>&,
                                   gsc::GSCPointStruct&, gsc::GSCPointStruct&, double&) override
    {
        return QEFResult_22_3::notImplemented();
    }
    appfw::SnapType getSnapType() override { return {}; }
    bool supportsSnapType(appfw::SnapType) override { return {}; }
    bool getSnapPoint(QEFDouble3DPoint&) override { return {}; }
    bool getSnapDirection(const QEFDouble3DPoint&, QEFDouble3DPoint&) override { return {}; }
    bool getSecondSnapDirection(const QEFDouble3DPoint&, QEFDouble3DPoint&) override { return {}; }
    bool getSnapPoints(const QEFDouble3DPoint&, const QEFDouble3DPoint&, double, const QEFSequence<appfw::SnapKind>&,
                       QEFSequence<appfw::SnapPointRecord>&) override
    {
        return {};
    }
    bool isSnapTarget(const EntityReference&) override { return {}; }
};

} // namespace kvr::zolt::plugin::geometry
