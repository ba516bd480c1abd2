// The display object of a vertex or a sketch point: what selection, the recorder and the measuring and transform tools
// see of it.
#pragma once

#include "gsc/topology.h"
#include "lumivane/common/topologyobject.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayVertex final : public TopologyObject<generated::GeomDisplayVertexBase>
{
public:
    GeomDisplayVertex(QEFIFactoryAccess* factoryAccess, const DisplayModelPtr& model, int vtkId);

    // The same for a suppressed vertex and for a sketch point.
    int getTypeId() override { return GeomUtilGetRegisteredTypeId(GeomPluginEntityType::Vertex); }
    appfw::RecordableCall getRecordReference() override;
    // Only the vertex of a point-only body, which takes the body with it. The managers remove vertices from edges.
    Result deleteEntity(appfw::CommandPtr& command) override;

    Result measureDistance(void* context, const MeasurablePtr& other, gsc::GSCPointStruct& locationOnOther,
                           gsc::GSCPointStruct& locationOnThis, double& distance) override;

    bool getSnapPoint(QEFDouble3DPoint& point) override;
    // Any request gives the vertex itself, wherever the pick line runs.
    bool getSnapPoints(const QEFDouble3DPoint& pickStart, const QEFDouble3DPoint& pickEnd, double tolerance,
                       const SnapKinds& kinds, SnapPoints& points) override;

private:
    QEFSmartPointer<gsc::QEFIVTKVertexInterface> getVTKVertex() const
    {
        return getGSCEntity<gsc::QEFIVTKVertexInterface>(m_vtkId);
    }
};

} // namespace kvr::zolt::plugin::geometry
