// The characteristic points of edges and faces, from their exact geometry.
#pragma once

#include "host/geometry/basics.h"

namespace kvr::zolt::host {

namespace brep {
class Store;
}

// The values are the plug-in's entity type numbers.
enum class MarkerKind : int
{
    OnEdge = 74,     // sub ids 1 and 2: its ends, or two opposite points of a closed edge; first vector: tangent
    EdgeCenter = 75, // of a circle or ellipse, with its axis as second vector; else the edge's middle
    FaceCentroid = 76,
    FaceCenter = 77, // first vector: along the face; second: its normal
    FaceAxis = 78,   // of a cylinder or cone; this and the next two have the axis as first vector
    AxisCenter = 79,
    AxisEnd = 80 // sub ids 1 and 2
};

struct Marker
{
    MarkerKind kind{};
    int subId = 1;
    Point position{};
    Point firstVector{};
    Point secondVector{};
};

// At most one marker of each kind and sub id, in the order in which a marker group draws them. A body or region has
// those of its first face with an axis, else of its first face, else of its first edge. Other ids have none.
std::vector<Marker> markersOf(const brep::Store& store, int carrierId);

} // namespace kvr::zolt::host
