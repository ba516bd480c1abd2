// The display object of an edge, a sub-edge or a sketch curve: what selection, the recorder and the measuring and
// transform tools see of it.
#pragma once

#include "gsc/topology.h"
#include "lumivane/common/topologyobject.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayEdge final : public TopologyObject<generated::GeomDisplayEdgeBase>
{
public:
    GeomDisplayEdge(QEFIFactoryAccess* factoryAccess, const DisplayModelPtr& model, int vtkId);

    // By suppression and by the faces that meet at it; the general edge type when the core cannot tell.
    int getTypeId() override;
    bool isRemovable(bool& needsConfirmation) override;
    appfw::RecordableCall getRecordReference() override;
    // Edges are deleted through their managers only.
    Result deleteEntity(appfw::CommandPtr&) override { return {}; }

    Result measureAngle(const QEFSmartPointer<appfw::IMeasurableAngleInterface>& other, void* context,
                        const gsc::GSCPointStruct& pickOnThis, void* otherContext,
                        const gsc::GSCPointStruct& pickOnOther, double& angle, gsc::GSCPointStruct& intersection,
                        gsc::GSCPointStruct& tangentOnThis, gsc::GSCPointStruct& tangentOnOther) override;
    // When the core finds no circle, its failure comes with a radius of 0.
    Result measureRadius(const gsc::GSCPointStruct& pick, double& radius, gsc::GSCPointStruct& center) override;

    // Snapping (geomdisplayedge_snapping.cpp). The direction is the tangent.
    bool getSnapPoint(QEFDouble3DPoint& point) override;
    bool getSnapDirection(const QEFDouble3DPoint& point, QEFDouble3DPoint& direction) override;
    bool getSnapPoints(const QEFDouble3DPoint& pickStart, const QEFDouble3DPoint& pickEnd, double tolerance,
                       const SnapKinds& kinds, SnapPoints& points) override;

private:
    QEFSmartPointer<gsc::QEFIVTKEdgeInterface> getVTKEdge() const
    {
        return getGSCEntity<gsc::QEFIVTKEdgeInterface>(m_vtkId);
    }
};

} // namespace kvr::zolt::plugin::geometry
