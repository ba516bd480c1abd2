// Questions to exact geometry: distances, points and directions on curves and surfaces, centres and axes.
// Whatever cannot be answered throws GeometryError.
#pragma once

#include "host/geometry/kernel/shapes.h"

namespace kvr::zolt::host::kernel {

struct Proximity
{
    Point onFirst;
    Point onSecond;
    double distance = 0;
};

struct CurvePoint
{
    Point position;
    Point tangent;
    std::optional<Point> centerOfCurvature; // none where the curve is straight
};

// Of a circle or an ellipse.
struct ConicFrame
{
    Point center;
    Point majorDirection;
    Point axis;
};

struct Segment
{
    Point start;
    Point end;
};

struct MassProperties
{
    double area = 0;
    Point centroid;
};

Proximity proximity(const Shape& first, const Shape& second);
// From a shape to the endless line through two points.
Proximity proximityToLine(const Shape& shape, const Segment& line);
Point nearestPoint(const Shape& shape, const Point& point);
double distanceTo(const Shape& shape, const Point& point);

double nearestParameter(const Shape& edge, const Point& point);
// The parameter at a share, from 0 to 1, of the edge's length.
double parameterAlong(const Shape& edge, double share);
CurvePoint evaluateEdge(const Shape& edge, double parameter);
std::optional<ConicFrame> conicFrame(const Shape& edge);

gsc::GSCPoint2D nearestParameters(const Shape& face, const Point& point);
gsc::GSCSurfaceEvaluation evaluateFace(const Shape& face, const gsc::GSCPoint2D& parameters);
// The point of the surface in the middle of the face's parameter range; it may lie in a hole.
Point faceCenter(const Shape& face);
// The stretch of the axis that a cylindrical or conical face covers.
std::optional<Segment> faceAxis(const Shape& face);
MassProperties massProperties(const Shape& faces);

inline CurvePoint evaluateEdgeNear(const Shape& edge, const Point& point)
{
    return evaluateEdge(edge, nearestParameter(edge, point));
}

inline CurvePoint evaluateEdgeAlong(const Shape& edge, double share)
{
    return evaluateEdge(edge, parameterAlong(edge, share));
}

inline Point edgeMiddle(const Shape& edge)
{
    return evaluateEdgeAlong(edge, 0.5).position;
}

inline gsc::GSCSurfaceEvaluation evaluateFaceNear(const Shape& face, const Point& point)
{
    return evaluateFace(face, nearestParameters(face, point));
}

} // namespace kvr::zolt::host::kernel
