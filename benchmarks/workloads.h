// What is measured. Each workload builds its model first, off the clock, and then reports one sample per iteration.
#pragma once

#include <benchmark/benchmark.h>

namespace kvr::zolt::benchmarks {

// Seconds per body, or per operation, in a model of so many box parts.
void loadAndPull(benchmark::State& state, int bodies);
void updateOneBody(benchmark::State& state, int bodies);
void resolvePick(benchmark::State& state, int bodies);
void deleteAndUndoAll(benchmark::State& state, int bodies);
// Seconds per body to restore 10,000 stored parts.
void restoreOnThreads(benchmark::State& state, int threads);

// Seconds to refresh and hand out one body, and to copy as many bytes as that delivers.
void refreshAndPull(benchmark::State& state, int triangles);
void copyDeliveredBytes(benchmark::State& state, int triangles);

// What loading adds to the heap for each box.
double heapBytesPerBody(int bodies);

} // namespace kvr::zolt::benchmarks
