// Small questions that the plug-in answers about the open document, and a little geometry.
#pragma once

#include "eom/entityreference.h"
#include "geomutil/entitytypes.h"
#include "geomutil/forward.h"
#include "gsc/types.h"

#include <functional>
#include <utility>

namespace kvr::zolt::plugin::geometry {
namespace Utility {

// Empty while no document is open.
QEFSmartPointer<QEFIGeomSessionInterface> activeGeomSession();

QEFResult_22_3 getMarkerLocation(const EntityReference& marker, gsc::GSCPointStruct& location);
QEFResult_22_3 getNodeLocation(const EntityReference& node, gsc::GSCPointStruct& location);

// For whoever owns the mesh: how getNodeLocation finds a node. An empty function finds none.
using NodeLocator = std::function<QEFResult_22_3(const EntityReference&, gsc::GSCPointStruct&)>;
void setNodeLocator(NodeLocator locator);

// The bodies whose virtual topology the running operation rebuilt.
class GSCChangedVirtualBodiesCache
{
public:
    static GSCChangedVirtualBodiesCache& instance();

    const QEFSequence<int>& getChangedVirtualBodies() const { return m_bodyIds; }
    void setChangedVirtualBodies(QEFSequence<int> bodyIds) { m_bodyIds = std::move(bodyIds); }

private:
    QEFSequence<int> m_bodyIds;
};

} // namespace Utility

namespace GeometryMaths {

// The distance from a point to the endless line through two others. When those coincide, the line is that point.
double getPointToLineDistanceAndProjection(const gsc::GSCPointStruct& point, const gsc::GSCPointStruct& lineStart,
                                           const gsc::GSCPointStruct& lineEnd, gsc::GSCPointStruct& projection);

} // namespace GeometryMaths
} // namespace kvr::zolt::plugin::geometry
