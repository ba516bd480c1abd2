// The pick line in the geometry core for the time of a scope: the core measures between its own entities only.
#pragma once

#include "lumivane/common/snapping.h"

#include <optional>

namespace kvr::zolt::plugin::geometry {

class TemporaryLine
{
public:
    // The line joins the part of the entity.
    TemporaryLine(gsc::QEFIVTKTopologyEntityInterface& entity, const PickLine& line);
    TemporaryLine(const TemporaryLine&) = delete;
    TemporaryLine& operator=(const TemporaryLine&) = delete;
    ~TemporaryLine();

    // The "NearestPoint" of an entity, without directions. Empty when the line could not be made or measured to.
    std::optional<appfw::SnapPointRecord> nearestPointOf(int vtkId) const;

private:
    const QueryToolPtr m_queryTool = getQueryTool();
    const QEFSmartPointer<gsc::GSCIModifyToolInterface> m_modifyTool = getModifyTool();
    std::optional<int> m_vtkId;
};

} // namespace kvr::zolt::plugin::geometry
