/*
 * Turns entities into kernel shapes in model coordinates and measures on those shapes: distances,
 * angles, and which of several entities pass through a point or lie nearest to it. The shape is
 * chosen by the data an entity holds; one without data of its own becomes the compound of its
 * children's shapes, resolved by recursion. The measuring functions look entities up in the store,
 * build the shapes on the spot and hand them to the kernel. The store is only read, and no shape
 * is kept between calls.
 */
#include "host/geometry/measuring.h"

#include <algorithm>

namespace kvr::zolt::host::brep {
namespace {

kernel::Shape outlineShape(const QEFSequence<Point>& points)
{
    // Two points, as a datum axis has, make a segment; the four corners of a datum plane are
    // described as one polygon, whose first face is the shape.
    if (points.size() == 2)
        return kernel::makeSegment(points.front(), points.back());
    return kernel::describePolygons({{points.begin(), points.end()}}).faces.front().shape;
}

kernel::Shape sketchEntityShape(const Store& store, const Entity& entity)
{
    // The entity's shape is kept in the plane's own coordinates, so the sketch, its first parent,
    // is needed to bring it into the model.
    const Entity& sketch = store.get(entity.parents().front());
    return kernel::motionOf(*sketch.as<SketchData>().planeToModel)(entity.as<SketchEntityData>().shape);
}

kernel::Shape shapeOfChildren(const Store& store, const Entity& entity)
{
    const bool isSketch = entity.type() == Type::Sketch2D;
    std::vector<kernel::Shape> shapes;
    for (const int id : isSketch ? store.living(entity.children()) : store.structural(entity.children()))
        shapes.push_back(shapeOf(store, store.get(id)));
    // An empty sketch, for one, is refused here instead of being measured as an empty compound.
    if (shapes.empty())
        entity.refuseKind();
    return kernel::makeCompound(shapes);
}

kernel::Segment lineOf(const Entity& line)
{
    const QEFSequence<Point>& points = line.as<OutlineData>().points;
    return {points.front(), points.back()};
}

// Half way between the closest points of two tangent lines; between the picks themselves when they are parallel.
Point apexOf(const kernel::CurvePoint& first, const kernel::CurvePoint& second)
{
    const Point normal = cross(first.tangent, second.tangent);
    const Point gap = second.position - first.position;
    const Point between = first.position + gap * 0.5;
    // Also keeps the division by the squared normal below away from zero.
    if (length(normal) < linearTolerance)
        return between;
    // How far to go along one tangent, given the other as argument. From (0,0,0) along x and
    // (2,3,0) along y, the reaches are 2 and -3, and the half way point (1,1.5,0) moves by
    // (1,-1.5,0) to the crossing at (2,0,0).
    const auto reach = [&](const Point& across) { return dot(cross(gap, across), normal) / dot(normal, normal); };
    return between + (first.tangent * reach(second.tangent) + second.tangent * reach(first.tangent)) * 0.5;
}

// A pick on the apex itself says nothing of the side; the rest of the curve does.
Point tangentAwayFrom(const Point& apex, const kernel::Shape& curve, const kernel::CurvePoint& pick)
{
    double side = dot(pick.position - apex, pick.tangent);
    if (std::abs(side) < linearTolerance)
        side = dot(kernel::edgeMiddle(curve) - apex, pick.tangent);
    // When the middle of the curve decides nothing either, the tangent keeps its direction.
    return side < -linearTolerance ? pick.tangent * -1 : pick.tangent;
}

} // namespace

kernel::Shape shapeOf(const Store& store, const Entity& entity)
{
    if (entity.holds<FaceData>())
        return entity.as<FaceData>().shape();
    if (entity.holds<EdgeData>())
        return entity.as<EdgeData>().shape();
    if (entity.holds<PointData>())
        return kernel::makeVertex(entity.as<PointData>().position);
    if (entity.holds<OutlineData>())
        return outlineShape(entity.as<OutlineData>().points);
    if (entity.holds<Rare<SketchEntityData>>())
        return sketchEntityShape(store, entity);
    if (entity.type() == Type::Tie)
        return shapeOf(store, tieCurveOf(store, entity));
    return shapeOfChildren(store, entity);
}

kernel::Shape curveOf(const Store& store, const Entity& entity)
{
    return gsc::isSketchCurve(entity.type()) ? sketchEntityShape(store, entity) : entity.as<EdgeData>().shape();
}

Entity tieCurveOf(const Store& store, const Entity& tie)
{
    // The curve is the last parent because addTie lists it after the bodies.
    return store.get(tie.parents().back());
}

kernel::Proximity measureDistance(const Store& store, const Entity& first, const Entity& second)
{
    if (second.type() == Type::Line)
        return kernel::proximityToLine(shapeOf(store, first), lineOf(second));
    if (first.type() != Type::Line)
        return kernel::proximity(shapeOf(store, first), shapeOf(store, second));
    // The kernel takes the line second, so a line in first place is measured the other way round
    // and the two points are swapped back. The swapped call ends in the first branch, so it goes
    // no deeper.
    const kernel::Proximity reversed = measureDistance(store, second, first);
    return {reversed.onSecond, reversed.onFirst, reversed.distance};
}

Angle measureAngle(const Store& store, const gsc::MeasurePickData& first, const gsc::MeasurePickData& second)
{
    const kernel::Shape firstCurve = curveOf(store, store.get(first.vtkId));
    const kernel::Shape secondCurve = curveOf(store, store.get(second.vtkId));
    const kernel::CurvePoint onFirst = kernel::evaluateEdgeNear(firstCurve, first.point);
    const kernel::CurvePoint onSecond = kernel::evaluateEdgeNear(secondCurve, second.point);
    const Point apex = apexOf(onFirst, onSecond);
    // Both tangents point from the apex towards their picks, so the angle is the one that the
    // picks enclose and not its supplement.
    const Point firstTangent = tangentAwayFrom(apex, firstCurve, onFirst);
    const Point secondTangent = tangentAwayFrom(apex, secondCurve, onSecond);
    return {angleBetween(firstTangent, secondTangent), apex, firstTangent, secondTangent};
}

Ids passingThrough(const Store& store, const Ids& ids, const Point& point)
{
    Ids passing;
    std::ranges::copy_if(ids, std::back_inserter(passing), [&](int id) {
        return kernel::distanceTo(shapeOf(store, store.get(id)), point) < incidenceTolerance;
    });
    return passing;
}

int nearestOf(const Store& store, const Ids& ids, const Point& point)
{
    // The ids must not be empty. Of several equally near, the first in the list wins.
    return std::ranges::min(ids, {}, [&](int id) { return kernel::distanceTo(shapeOf(store, store.get(id)), point); });
}

} // namespace kvr::zolt::host::brep
