// How the STEP reader heals what it transfers. Open CASCADE's healing looks for crossings between the edges of each
// loop of a face, and between the loops of a face, by trying every pair, and rebuilds the face for each loop, which
// takes minutes for a plate of a few thousand holes or a loop of a few thousand edges. The STEP reader (import.cpp)
// calls this once before each transfer; from then on each search is left out for a shape whose loops a sweep over
// their bounds shows clear, or apart, and the healing is otherwise as it was. The marking of smooth edges after each
// transfer, which nothing reads, is left out.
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

} // namespace kvr::zolt::host::kernel
