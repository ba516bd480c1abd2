#include "lumivane/common/snapping.h"

#include "geomutil/utility.h"

#include <unordered_set>
#include <vector>

namespace kvr::zolt::plugin::geometry {

// Many ways lead from a vertex up to the same face or body; each entity is asked once.
bool isDescendantOf(int ancestorId, int startId)
{
    const QueryToolPtr queryTool = getQueryTool();
    std::unordered_set<int> visited;
    for (std::vector<int> pending{startId}; !pending.empty();) {
        gsc::GSCLongList parentIds;
        if (const auto entity = getGSCEntity<gsc::QEFIVTKTopologyEntityInterface>(pending.back(), queryTool))
            entity->GetParents(parentIds);
        pending.pop_back();

        for (const int parentId : parentIds) {
            if (parentId == ancestorId)
                return true;
            if (visited.insert(parentId).second)
                pending.push_back(parentId);
        }
    }
    return false;
}

bool belongsToBody(const EntityReference& target, int vtkId)
{
    return Utility::isBodyType(target.typeId) && isDescendantOf(target.privateId, vtkId);
}

appfw::SnapPointRecord makeSnapPoint(std::string kindName, appfw::SnapKind kind, const QEFDouble3DPoint& point)
{
    return {.valid = true, .hasPoint = true, .point = point, .snapKind = kind, .kindName = std::move(kindName)};
}

appfw::SnapPointRecord PickLine::snapPointAt(std::string kindName, appfw::SnapKind kind,
                                             const QEFDouble3DPoint& point) const
{
    appfw::SnapPointRecord record = makeSnapPoint(std::move(kindName), kind, point);
    record.distance = GeometryMaths::getPointToLineDistanceAndProjection(point, start, end, record.projection);
    return record;
}

} // namespace kvr::zolt::plugin::geometry
