// What is measured. A workload is one kind of work at one size; each of its samples makes the model that it works on,
// off the clock, times so many rounds of the work and leaves nothing behind, since one application may live at a time.
// What stays the same from sample to sample, such as a file to read, is made once when the workload is.
#pragma once

#include <functional>

namespace kvr::zolt::benchmarks {

// The seconds on the clock, and the number of items that they were spent on.
struct Timing
{
    double seconds = 0;
    double items = 0;
};

using Workload = std::function<Timing(int rounds)>;

// Per body, or per operation, in a model of so many box parts.
Workload loadAndPull(int bodies);
Workload updateOneBody(int bodies);
Workload resolvePick(int bodies);
Workload deleteAndUndoAll(int bodies);
// Per body, restoring 10,000 stored parts on so many threads.
Workload restoreOnThreads(int threads);

// Per round: refreshing and handing out one body, and copying as many bytes as that delivers.
Workload refreshAndPull(int triangles);
Workload copyDeliveredBytes(int triangles);

// Per item, opening a STEP file as the program opens it: one box placed so many times under one assembly, so many
// products of a box each, and one planar face with so many round holes.
Workload openPlacements(int placements);
Workload openProducts(int products);
Workload openHoles(int holes);

// What loading adds to the heap for each box.
double heapBytesPerBody(int bodies);

} // namespace kvr::zolt::benchmarks
