// Datum points, axes and planes of the geometry service core.
#pragma once

#include "gsc/entity.h"

namespace kvr::zolt::gsc {

class QEFIGSCDatumPointInterface : public QEFIVTKEntityInterface
{
    QEF_INTERFACE(QEFIGSCDatumPointInterface, QEFIVTKEntityInterface, "kvr.zolt.gsc.QEFIGSCDatumPoint")
    virtual QEFResult_22_3 GetPoint(GSCPointStruct& point) = 0;
};

class QEFIGSCDatumAxisInterface : public QEFIVTKEntityInterface
{
    QEF_INTERFACE(QEFIGSCDatumAxisInterface, QEFIVTKEntityInterface, "kvr.zolt.gsc.QEFIGSCDatumAxis")
    virtual QEFResult_22_3 GetStartPoint(GSCPointStruct& point) = 0;
    virtual QEFResult_22_3 GetEndPoint(GSCPointStruct& point) = 0;
};

class QEFIGSCDatumPlaneInterface : public QEFIVTKEntityInterface
{
    QEF_INTERFACE(QEFIGSCDatumPlaneInterface, QEFIVTKEntityInterface, "kvr.zolt.gsc.QEFIGSCDatumPlane")
    // The four corners of the rectangle that shows the plane, in order round it.
    virtual QEFResult_22_3 GetCornerPoints(QEFSequence<GSCPointStruct>& corners) = 0;
};

} // namespace kvr::zolt::gsc
