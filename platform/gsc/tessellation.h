// The tessellation of bodies, faces and edges. Every list handed out replaces the caller's and shares the core's data.
#pragma once

#include "gsc/types.h"

namespace kvr::zolt::gsc {

// The two arrays that the facets of all the body's faces index. Their lengths may differ.
class QEFIGSCTessellationBodyInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIGSCTessellationBodyInterface, QEFIServiceInterface, "kvr.zolt.gsc.QEFIGSCTessellationBody")
    virtual QEFResult_22_3 GetPoints(GSCFloatPointList& points) = 0;
    virtual QEFResult_22_3 GetNormals(GSCFloatPointList& normals) = 0;
};

class QEFIGSCTessellationFaceInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIGSCTessellationFaceInterface, QEFIServiceInterface, "kvr.zolt.gsc.QEFIGSCTessellationFace")
    virtual QEFResult_22_3 GetGSCFacetStructList(QEFSequence<GSCFacetStruct>& facets) = 0;
};

// An edge carries its own points; a closed polyline repeats its first.
class QEFIGSCTessellationEdgeInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIGSCTessellationEdgeInterface, QEFIServiceInterface, "kvr.zolt.gsc.QEFIGSCTessellationEdge")
    virtual QEFResult_22_3 GetGSCEdgePointList(QEFSequence<GSCFloatPointList>& polylines) = 0;
};

} // namespace kvr::zolt::gsc
