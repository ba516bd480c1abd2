// Changes to the topology of one body. Each runs inside a transaction of the journal, throws GeometryError when it
// cannot be done, and leaves the body to be settled afterwards.
#pragma once

#include "host/geometry/journal.h"

namespace kvr::zolt::host::brep {

void removeRegion(Journal& journal, const Entity& region);
void removeFace(Journal& journal, const Entity& face);
void removeEdge(Journal& journal, const Entity& edge);
void removeVertex(Journal& journal, const Entity& vertex, const gsc::GSCRemoveVertexOption& option);

// Both answer the pieces.
Ids splitEdge(Journal& journal, const Entity& edge, const Point& at);
Ids splitFace(Journal& journal, const Entity& face, const Point& onPlane, const Point& normal);

// An edge with a polyline sampled from its exact curve.
EdgeData sampledEdge(const kernel::Shape& shape);

} // namespace kvr::zolt::host::brep
