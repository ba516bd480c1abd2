// How the discrete model is healed before its faces are triangulated. Open CASCADE's healer closes the gaps between the
// edges of each loop, searches each face for segments that cross, within a loop and between every pair of its loops,
// and discretises the edges that cross finer until they no longer do, or marks the face as failed. Its search between
// loops goes over every pair of them, which takes seconds for a plate of thousands of holes.
#pragma once

#include <IMeshTools_ModelAlgo.hxx>

namespace kvr::zolt::host::kernel {

// A healer that heals as Open CASCADE's does, and leaves the same faces to mesh. A model without a face of `manyLoops`
// loops or more is left to Open CASCADE's healer. In one with such a face, each face of many loops is searched in one
// pass over a grid of its segments' bounds, in time that grows with its segments; where that pass finds a crossing
// between two loops, or would take longer than linear, the face is searched as Open CASCADE searches it.
Handle(IMeshTools_ModelAlgo) healerByLoops(int manyLoops);

} // namespace kvr::zolt::host::kernel
