// Measurements between the core's entities, whatever their kinds, on their exact geometry.
// Whatever cannot be measured throws GeometryError.
#pragma once

#include "host/geometry/kernel/evaluation.h"
#include "host/geometry/store.h"

namespace kvr::zolt::host::brep {

// Real files, and points that have been through a script or a float, are less exact than the kernel.
inline constexpr double incidenceTolerance = 100 * linearTolerance;

struct Angle
{
    double radians = 0;
    Point apex;
    Point firstTangent;
    Point secondTangent;
};

// In model coordinates. A body or a region is its boundary, a tie its curve.
kernel::Shape shapeOf(const Store& store, const Entity& entity);
// The same, for edges, sub-edges and sketch curves only.
kernel::Shape curveOf(const Store& store, const Entity& entity);
Entity tieCurveOf(const Store& store, const Entity& tie);

kernel::Proximity measureDistance(const Store& store, const Entity& first, const Entity& second);
Angle measureAngle(const Store& store, const gsc::MeasurePickData& first, const gsc::MeasurePickData& second);

// Those of the entities that pass through the point.
Ids passingThrough(const Store& store, const Ids& ids, const Point& point);
int nearestOf(const Store& store, const Ids& ids, const Point& point);

} // namespace kvr::zolt::host::brep
