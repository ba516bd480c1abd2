// The points and directions that an edge offers to the transform tools. A point that the core cannot give, or give
// the tangent of, is left out.
#include "lumivane/edges/geomdisplayedge.h"

#include "lumivane/common/temporaryline.h"

namespace kvr::zolt::plugin::geometry {

namespace {

using CoreEdge = gsc::QEFIVTKEdgeInterface;
using appfw::SnapKind;
using appfw::SnapPointRecord;

void appendWithTangent(CoreEdge& edge, SnapPointRecord record, SnapPoints& points)
{
    double parameter = 0;
    gsc::GSCPointStruct position;
    record.hasDirection = edge.GetParameterAtPoint(record.point, parameter).isOk() &&
                          edge.EvaluateAtParameter(parameter, record.direction, position).isOk();
    if (record.hasDirection)
        points.append(std::move(record));
}

// Only circles and ellipses have one. Its direction is their axis.
void appendCenter(gsc::GSCIQueryToolInterface& queryTool, int edgeId, const PickLine& line, SnapPoints& points)
{
    gsc::GSCPointStruct center, onEdge;
    QEFSequence<gsc::GSCPointStruct> axes;
    if (!queryTool.GetCenter({edgeId}, center, axes, onEdge).isOk())
        return;
    SnapPointRecord record = line.snapPointAt("Center", SnapKind::FixedPoints, center);
    record.hasDirection = !axes.empty();
    if (record.hasDirection)
        record.direction = axes.front();
    points.append(std::move(record));
}

void appendMidAndEndPoints(CoreEdge& edge, const PickLine& line, SnapPoints& points)
{
    const auto append = [&](const char* name, const auto& entity, auto operation) {
        if (QEFDouble3DPoint point; readOrZero(entity, operation, point))
            appendWithTangent(edge, line.snapPointAt(name, SnapKind::FixedPoints, point), points);
    };
    append("MidPoint", &edge, &CoreEdge::GetMidPoint);

    QEFSmartPointer<gsc::QEFIVTKVertexInterface> start, end;
    if (!edge.GetEndVertices(start, end).isOk())
        return;
    append("StartPoint", start, &gsc::QEFIVTKVertexInterface::GetPointStruct);
    append("EndPoint", end, &gsc::QEFIVTKVertexInterface::GetPointStruct);
}

} // namespace

bool GeomDisplayEdge::getSnapPoint(QEFDouble3DPoint& point)
{
    return readOrZero(getVTKEdge(), &CoreEdge::GetMidPoint, point);
}

bool GeomDisplayEdge::getSnapDirection(const QEFDouble3DPoint& point, QEFDouble3DPoint& direction)
{
    return readOrZero(getVTKEdge(), &CoreEdge::GetDirectionAtPoint, direction, point);
}

bool GeomDisplayEdge::getSnapPoints(const QEFDouble3DPoint& pickStart, const QEFDouble3DPoint& pickEnd, double,
                                    const SnapKinds& kinds, SnapPoints& points)
{
    points.clear();
    const QueryToolPtr queryTool = getQueryTool();
    const auto edge = getGSCEntity<CoreEdge>(m_vtkId, queryTool);
    if (!edge || !getModifyTool())
        return false;

    const PickLine line{pickStart, pickEnd};
    if (kinds.contains(SnapKind::NearestPoint)) {
        if (const auto nearest = TemporaryLine(*edge, line).nearestPointOf(m_vtkId))
            appendWithTangent(*edge, *nearest, points);
    }
    if (kinds.contains(SnapKind::FixedPoints)) {
        appendCenter(*queryTool, m_vtkId, line, points);
        appendMidAndEndPoints(*edge, line, points);
    }
    return !points.empty();
}

} // namespace kvr::zolt::plugin::geometry
