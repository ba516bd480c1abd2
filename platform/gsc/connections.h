// What the geometry service core keeps for meshing beside the topology: hard points, ties and beam profiles.
#pragma once

#include "gsc/entity.h"

namespace kvr::zolt::gsc {

// A point projected onto a target entity.
class QEFIVTKHardPointInterface : public QEFIVTKEntityInterface
{
    QEF_INTERFACE(QEFIVTKHardPointInterface, QEFIVTKEntityInterface, "kvr.zolt.gsc.QEFIVTKHardPoint")
    virtual QEFResult_22_3 GetTargetVTKID(int& targetId) = 0;
    virtual QEFResult_22_3 GetProjectPosition(GSCPointStruct& position) = 0;
    // The tie on whose curve the point was placed, which then stands for the target's body; else 0.
    virtual QEFResult_22_3 GetSourceBodyVTKID(int& sourceId) = 0;
};

// Joins bodies along a curve.
class QEFIVTKTieInterface : public QEFIVTKEntityInterface
{
    QEF_INTERFACE(QEFIVTKTieInterface, QEFIVTKEntityInterface, "kvr.zolt.gsc.QEFIVTKTie")
    virtual QEFResult_22_3 GetTiedBodyIds(GSCLongList& bodyIds) = 0;
    // The edge or sub-edge along which the tie runs.
    virtual QEFResult_22_3 getTieCurveId(int& edgeId) = 0;
    virtual QEFResult_22_3 GetTieCurveMiddlePoint(GSCPointStruct& point) = 0;
    virtual QEFResult_22_3 getVertexAssociationIds(GSCLongList& associationIds) = 0;
};

// A vertex at which one or more ties end.
class QEFIVTKVertexAssociationInterface : public QEFIVTKEntityInterface
{
    QEF_INTERFACE(QEFIVTKVertexAssociationInterface, QEFIVTKEntityInterface, "kvr.zolt.gsc.QEFIVTKVertexAssociation")
    virtual QEFResult_22_3 getVertexId(int& vertexId) = 0;
    virtual QEFResult_22_3 GetTieIDs(GSCLongList& tieIds) = 0;
};

// A beam cross-section. Its persistent id finds its partner in the object model.
class QEFIVTK1DProfileInterface : public QEFIVTKEntityInterface
{
    QEF_INTERFACE(QEFIVTK1DProfileInterface, QEFIVTKEntityInterface, "kvr.zolt.gsc.QEFIVTK1DProfile")
};

} // namespace kvr::zolt::gsc
