// What the measuring tools ask of an entity. `context` arguments belong to the tool: an entity only hands them on.
#pragma once

#include "gsc/types.h"
#include "qef/qef.h"

namespace kvr::zolt::appfw {

class IMeasurableDistanceInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IMeasurableDistanceInterface, QEFIServiceInterface, "kvr.zolt.appfw.IMeasurableDistance",
                  0xed481718afdb3ef2, 0x80687c8a263faedf)
    // The least distance to `other`, with the closest point on each side. Without `other` it is the distance to
    // `locationOnOther`, which then stays as given.
    virtual QEFResult_22_3 measureDistance(void* context, const QEFSmartPointer<IMeasurableDistanceInterface>& other,
                                           gsc::GSCPointStruct& locationOnOther, gsc::GSCPointStruct& locationOnThis,
                                           double& distance) = 0;
};

class IMeasurableAngleInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IMeasurableAngleInterface, QEFIServiceInterface, "kvr.zolt.appfw.IMeasurableAngle",
                  0xa54eca58745333a7, 0x9404f2ab75e7be83)
    // The angle between the tangents of two entities at the points picked on them.
    virtual QEFResult_22_3 measureAngle(const QEFSmartPointer<IMeasurableAngleInterface>& other, void* context,
                                        const gsc::GSCPointStruct& pickOnThis, void* otherContext,
                                        const gsc::GSCPointStruct& pickOnOther, double& angle,
                                        gsc::GSCPointStruct& intersection, gsc::GSCPointStruct& tangentOnThis,
                                        gsc::GSCPointStruct& tangentOnOther) = 0;
};

class IMeasurableRadiusInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IMeasurableRadiusInterface, QEFIServiceInterface, "kvr.zolt.appfw.IMeasurableRadius",
                  0xfbc63906c92c3ac2, 0xba382a0b3c5330d3)
    virtual QEFResult_22_3 measureRadius(const gsc::GSCPointStruct& pick, double& radius,
                                         gsc::GSCPointStruct& center) = 0;
};

} // namespace kvr::zolt::appfw
