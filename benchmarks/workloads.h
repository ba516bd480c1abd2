// What is measured. A workload is one kind of work at one size: it makes its model once, off the clock, and then times
// as many rounds of the work on it as it is asked for. Where the work is making something, such as loading the boxes or
// opening a file, each round makes it anew, and the rest of the round is off the clock. One application may live in a
// process at a time, and so the benchmark runs each workload in a process of its own.
#pragma once

#include <functional>

namespace kvr::zolt::benchmarks {

// The seconds on the clock, and the number of items that they were spent on.
struct Timing
{
    double seconds = 0;
    double items = 0;
};

// A workload's model, made: it times so many rounds of the work on it.
using Sampler = std::function<Timing(int rounds)>;

// Per body, or per operation, in a model of so many box parts.
Sampler loadAndPull(int bodies);
Sampler updateOneBody(int bodies);
Sampler resolvePick(int bodies);
Sampler deleteAndUndoAll(int bodies);
// Per body, restoring 10,000 stored parts on so many threads.
Sampler restoreOnThreads(int threads);

// Per round: refreshing and handing out one body, and copying as many bytes as that delivers.
Sampler refreshAndPull(int triangles);
Sampler copyDeliveredBytes(int triangles);

// Per item, opening a STEP file as the program opens it: one box placed so many times under one assembly, so many
// products of a box each, and one planar face with so many round holes.
Sampler openPlacements(int placements);
Sampler openProducts(int products);
Sampler openHoles(int holes);

// What loading adds to the heap for each box.
double heapBytesPerBody(int bodies);
// What the heap holds for each placement once a STEP file of one prism of 100 faces placed so many times on a board
// is open, over what it holds for so many fewer: the cost of one placement more, whatever the board's own.
double heapBytesPerPlacement(int placements, int fewer);

} // namespace kvr::zolt::benchmarks
