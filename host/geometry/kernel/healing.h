// How the STEP reader heals what it transfers. Open CASCADE's healing looks for crossings between the edges of each
// loop of a face, and between the loops of a face, by trying every pair, and rebuilds the face for each loop, which
// takes minutes for a plate of a few thousand holes or a loop of a few thousand edges. It orients the loops of a face
// by classifying each against every other. It orients the faces of a shell against each other by going over the faces
// not yet placed once for each face placed, which takes minutes for a faceted solid of ten thousand triangles listed
// in no order of neighbours, or whose triangles share no corners; those it then scatters into a shell for each face.
// The STEP reader (import.cpp) calls this once before each transfer; from then on the search for crossings is left out
// for a shape whose loops a sweep over their bounds shows clear, or apart, the orienting of loops for a shape whose
// loops are apart and each classified once against its outer loop, and the orienting of faces for a shape whose shells
// a sweep over their edges shows oriented alike, and the healing is otherwise as it was. The curve of each edge on a
// plane face, which the kernel would work out anew each time the healing asks for it, is worked out once and kept. The
// marking of smooth edges after each transfer, which nothing reads, is left out.
#pragma once

class TopoDS_Shape;

namespace kvr::zolt::host::kernel {

void healWithoutQuadraticSearch();

// Whether no loop of any face of `shape` can hold two edges that cross or touch other than where they follow each
// other, whatever the rest of the healing does to the loop first. Bounded by the count of the shape's edges.
bool loopsAreClear(const TopoDS_Shape& shape);

// Whether no two loops of any face of `shape` have bounds that meet, so that no edge of one can cross an edge of
// another. Bounded by the count of the shape's edges.
bool loopsAreApart(const TopoDS_Shape& shape);

// Whether the healing's orienting of the loops of each face of `shape` against each other would find nothing to turn,
// nor any loop too small to keep or passing a vertex twice, given that no two loops cross. Bounded by the count of the
// shape's edges.
bool loopsAreOriented(const TopoDS_Shape& shape);

// Whether `shape` has shells, and the healing's orienting of the faces of each shell against each other would find
// nothing to turn: the faces of each run every edge that they share opposite ways, and are all joined by such edges or
// share none, so that the shell stays whole. Bounded by the count of the shape's edges.
bool shellNeedsNoOrienting(const TopoDS_Shape& shape);

} // namespace kvr::zolt::host::kernel
