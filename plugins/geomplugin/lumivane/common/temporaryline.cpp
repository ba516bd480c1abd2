#include "lumivane/common/temporaryline.h"

namespace kvr::zolt::plugin::geometry {

TemporaryLine::TemporaryLine(gsc::QEFIVTKTopologyEntityInterface& entity, const PickLine& line)
{
    gsc::GSCEntityInfo info;
    if (!m_queryTool || !m_modifyTool || !entity.GetEntityInfo(info).isOk())
        return;
    if (int vtkId = 0; m_modifyTool->CreateVTKLine(0, line.start, line.end, info.partId, vtkId).isOk())
        m_vtkId = vtkId;
}

TemporaryLine::~TemporaryLine()
{
    if (m_vtkId)
        m_modifyTool->DeleteVTKEntity(*m_vtkId);
}

std::optional<appfw::SnapPointRecord> TemporaryLine::nearestPointOf(int vtkId) const
{
    appfw::SnapPointRecord nearest = makeSnapPoint("NearestPoint", appfw::SnapKind::NearestPoint, {});
    if (!m_vtkId ||
        !m_queryTool->MeasureDistance(vtkId, *m_vtkId, nearest.point, nearest.projection, nearest.distance).isOk())
        return std::nullopt;
    return nearest;
}

} // namespace kvr::zolt::plugin::geometry
