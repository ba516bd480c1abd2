// Two-dimensional sketches of the geometry service core, and the points and curves in them.
#pragma once

#include "gsc/entity.h"

namespace kvr::zolt::gsc {

class QEFIVTKSketch2dEntityInterface : public QEFIVTKEntityInterface
{
    QEF_INTERFACE(QEFIVTKSketch2dEntityInterface, QEFIVTKEntityInterface, "kvr.zolt.gsc.QEFIVTKSketch2dEntity")
    virtual QEFResult_22_3 GetConstructionFlag(bool& construction) = 0;
    virtual QEFResult_22_3 GetReferenceFlag(bool& reference) = 0;
    // Points along the entity, mapped through the matrix. A closed curve repeats its first point.
    virtual QEFResult_22_3 GetTessellation(const GSCMatrix& planeToModel, QEFSequence<GSCPointStruct>& points) = 0;
};

class QEFIVTKPoint2DInterface : public QEFIVTKSketch2dEntityInterface
{
    QEF_INTERFACE(QEFIVTKPoint2DInterface, QEFIVTKSketch2dEntityInterface, "kvr.zolt.gsc.QEFIVTKPoint2D")
    virtual QEFResult_22_3 GetOrigin(GSCPoint2D& point) = 0;
};

class QEFIVTKLineSegment2DInterface : public QEFIVTKSketch2dEntityInterface
{
    QEF_INTERFACE(QEFIVTKLineSegment2DInterface, QEFIVTKSketch2dEntityInterface, "kvr.zolt.gsc.QEFIVTKLineSegment2D")
};

class QEFIVTKArc2DInterface : public QEFIVTKSketch2dEntityInterface
{
    QEF_INTERFACE(QEFIVTKArc2DInterface, QEFIVTKSketch2dEntityInterface, "kvr.zolt.gsc.QEFIVTKArc2D")
};

class QEFIVTKEllipse2DInterface : public QEFIVTKSketch2dEntityInterface
{
    QEF_INTERFACE(QEFIVTKEllipse2DInterface, QEFIVTKSketch2dEntityInterface, "kvr.zolt.gsc.QEFIVTKEllipse2D")
};

class QEFIVTKSpline2DInterface : public QEFIVTKSketch2dEntityInterface
{
    QEF_INTERFACE(QEFIVTKSpline2DInterface, QEFIVTKSketch2dEntityInterface, "kvr.zolt.gsc.QEFIVTKSpline2D")
};

using GSCSketchEntityList = QEFSequence<QEFSmartPointer<QEFIVTKSketch2dEntityInterface>>;

class QEFIVTKSketch2DInterface : public QEFIVTKEntityInterface
{
    QEF_INTERFACE(QEFIVTKSketch2DInterface, QEFIVTKEntityInterface, "kvr.zolt.gsc.QEFIVTKSketch2D")
    virtual QEFResult_22_3 GetTransMatrix(GSCMatrix& planeToModel) = 0;
    // Two lists in stable order: what was drawn, then the reference geometry.
    virtual QEFResult_22_3 GetSketchEntities(GSCSketchEntityList& entities) = 0;
    virtual QEFResult_22_3 GetAdditionalSketchEntities(GSCSketchEntityList& entities) = 0;
};

} // namespace kvr::zolt::gsc
