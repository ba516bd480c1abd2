/*
 * Turns an entity id into the points that mark it. Edges and faces are evaluated directly, while a
 * body or region is traded for one of its faces or edges, whose id goes through the same lookup
 * again. Nothing is kept between calls, and a GeometryError on the way gives an empty list.
 */
#include "host/geometry/markers.h"

#include "host/geometry/measuring.h"

namespace kvr::zolt::host {
namespace {

using brep::Type;

std::vector<Marker> edgeMarkers(const kernel::Shape& edge)
{
    const kernel::CurvePoint start = kernel::evaluateEdgeAlong(edge, 0);
    const kernel::CurvePoint middle = kernel::evaluateEdgeAlong(edge, 0.5);
    const kernel::CurvePoint end = kernel::evaluateEdgeAlong(edge, 1);
    // On a closed edge start and end coincide, so the middle stands in to keep the two points
    // apart: on a full circle of radius 5 it lies 10 from the start.
    const kernel::CurvePoint& second = length(end.position - start.position) < linearTolerance ? middle : end;
    const std::optional<kernel::ConicFrame> conic = kernel::conicFrame(edge);
    // A conic's center can lie off the edge; without a conic the second vector stays at its
    // default.
    return {{MarkerKind::OnEdge, 1, start.position, start.tangent},
            {MarkerKind::OnEdge, 2, second.position, second.tangent},
            conic ? Marker{MarkerKind::EdgeCenter, 1, conic->center, conic->majorDirection, conic->axis}
                  : Marker{MarkerKind::EdgeCenter, 1, middle.position, middle.tangent}};
}

// A marker group draws the axis between the second and the third of its points, so the ends must come there.
std::vector<Marker> faceMarkers(const kernel::Shape& face)
{
    const Marker centroid{MarkerKind::FaceCentroid, 1, kernel::massProperties(face).centroid};
    if (const std::optional<kernel::Segment> axis = kernel::faceAxis(face)) {
        const Point middle = (axis->start + axis->end) * 0.5;
        const Point direction = normalized(axis->end - axis->start);
        // Sub id 2 comes before 1 here: the list order serves the drawing, the sub id tells the
        // ends apart.
        return {{MarkerKind::AxisCenter, 1, middle, direction},
                {MarkerKind::AxisEnd, 2, axis->end, direction},
                {MarkerKind::AxisEnd, 1, axis->start, direction},
                {MarkerKind::FaceAxis, 1, middle, direction},
                centroid};
    }
    const Point center = kernel::faceCenter(face);
    const gsc::GSCSurfaceEvaluation surface = kernel::evaluateFaceNear(face, center);
    return {{MarkerKind::FaceCenter, 1, center, surface.firstDirection, surface.normal}, centroid};
}

int principalCarrierOf(const brep::Store& store, const brep::Entity& owner)
{
    const Ids faceIds = store.below(owner, Type::Face);
    for (const int id : faceIds) {
        if (kernel::faceAxis(store.get(id).as<brep::FaceData>().shape()))
            return id;
    }
    // Edges are looked up only when the owner has no face at all.
    const Ids carrierIds = faceIds.empty() ? store.below(owner, Type::Edge) : faceIds;
    return carrierIds.empty() ? 0 : carrierIds.front();
}

} // namespace

std::vector<Marker> markersOf(const brep::Store& store, int carrierId)
try {
    const auto carrier = store.find(carrierId);
    if (!carrier)
        return {};
    if (carrier->holds<brep::EdgeData>())
        return edgeMarkers(carrier->as<brep::EdgeData>().shape());
    if (carrier->holds<brep::FaceData>())
        return faceMarkers(carrier->as<brep::FaceData>().shape());
    // The recursion ends at the face or edge found. If faceAxis throws for one face during the
    // search, the whole body gets no markers.
    if (carrier->is(Type::Body) || carrier->is(Type::Region))
        return markersOf(store, principalCarrierOf(store, *carrier));
    return {};
} catch (const GeometryError&) {
    return {}; // geometry too degenerate to have any
}

} // namespace kvr::zolt::host
