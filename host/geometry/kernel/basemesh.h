// The triangulation that a face of many loops starts from, before its loops are put into it as constraints.
#pragma once

#include <IMeshTools_MeshAlgoFactory.hxx>

namespace kvr::zolt::host::kernel {

// Open CASCADE's algorithms by Delabella's triangulation, save that a plane's triangulation of its nodes is checked
// before the loops are put into it. Delabella's predicates are not exact, and on nodes in a square grid of equal holes
// about the middle of its frame, of which many lie on one circle or nearly so, it can leave a wide region without
// triangles and lay others across it. Open CASCADE's mending of the border then walks that region's outline from every
// segment of a loop that it lacks, checking each step against the whole outline so far: on a plate of thousands of
// holes that takes longer than the reading allows. A triangulation that does not cover its frame once over, each link
// inside with a triangle on either side, is made again about a frame moved off that middle by one more node, which is
// taken out again with the frame.
Handle(IMeshTools_MeshAlgoFactory) wholeDelabellaTriangulations();

} // namespace kvr::zolt::host::kernel
