// The display object of a face: what selection, the recorder and the measuring and transform tools see of it.
#pragma once

#include "gsc/topology.h"
#include "lumivane/common/topologyobject.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayFace final : public TopologyObject<generated::GeomDisplayFaceBase>
{
public:
    GeomDisplayFace(QEFIFactoryAccess* factoryAccess, const DisplayModelPtr& model, int vtkId);

    // Shared or plain; plain too when the core cannot tell.
    int getTypeId() override;
    bool isRemovable(bool& needsConfirmation) override;
    bool isShowHideEnabled() override { return m_displayModel && m_displayModel->isFaceShowHideEnabled(); }
    appfw::RecordableCall getRecordReference() override;
    // Only from a sheet or a general body. The managers delete any face, and can undo it.
    Result deleteEntity(appfw::CommandPtr& command) override;

    // Snapping (geomdisplayface_snapping.cpp). The first direction lies in the face, the second is its normal.
    bool getSnapPoint(QEFDouble3DPoint& point) override;
    bool getSnapDirection(const QEFDouble3DPoint& point, QEFDouble3DPoint& direction) override;
    bool getSecondSnapDirection(const QEFDouble3DPoint& point, QEFDouble3DPoint& direction) override;
    bool getSnapPoints(const QEFDouble3DPoint& pickStart, const QEFDouble3DPoint& pickEnd, double tolerance,
                       const SnapKinds& kinds, SnapPoints& points) override;

private:
    QEFSmartPointer<gsc::QEFIVTKFaceInterface> getVTKFace() const
    {
        return getGSCEntity<gsc::QEFIVTKFaceInterface>(m_vtkId);
    }
};

} // namespace kvr::zolt::plugin::geometry
