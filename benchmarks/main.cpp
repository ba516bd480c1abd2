// Prints one line per figure: NAME VALUE LIMIT. Each time is a ratio of two medians of the same run, so that the limits
// hold on any machine with eight cores. The medians themselves go to standard error. Names as arguments pick figures.
#include "workloads.h"

#include <fmt/format.h>
#include <malloc.h>

#include <algorithm>
#include <climits>

namespace kvr::zolt::benchmarks {
namespace {

struct Measurement
{
    void (*workload)(benchmark::State&, int);
    int size;
};

struct Ratio
{
    std::string_view name;
    Measurement numerator;
    Measurement denominator;
    double limit;
};

constexpr Ratio ratios[] = {
    {"load_growth", {loadAndPull, 10'000}, {loadAndPull, 1'000}, 1.5},
    {"parallel_load", {restoreOnThreads, 8}, {restoreOnThreads, 1}, 0.33},
    {"pull_vs_copy", {refreshAndPull, 1'000'000}, {copyDeliveredBytes, 1'000'000}, 6},
    {"update_growth", {updateOneBody, 10'000}, {updateOneBody, 100}, 2},
    {"pick_growth", {resolvePick, 10'000}, {resolvePick, 100}, 2},
    {"delete_growth", {deleteAndUndoAll, 10'000}, {deleteAndUndoAll, 1'000}, 1.5},
};

class MedianReporter final : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.aggregate_name == "median")
                microseconds = run.GetAdjustedRealTime();
        }
    }

    double microseconds = 0;
};

double medianOf(std::string_view figure, const Measurement& measurement)
{
    benchmark::ClearRegisteredBenchmarks();
    benchmark::RegisterBenchmark("sample", measurement.workload, measurement.size)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(2)
        ->Repetitions(5);
    MedianReporter median;
    benchmark::RunSpecifiedBenchmarks(&median);
    fmt::print(stderr, "  {} at {}: {:.2f} us\n", figure, measurement.size, median.microseconds);
    return median.microseconds;
}

// Freed memory stays with the process, so that no sample pays for fresh pages that another gets warm.
void keepMemoryWarm()
{
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
}

int run(const std::vector<std::string_view>& picked)
{
    const auto isPicked = [&](std::string_view name) { return picked.empty() || std::ranges::count(picked, name) > 0; };
    const auto print = [](std::string_view name, double value, double limit) {
        fmt::print("{} {:.2f} {}\n", name, value, limit);
        std::fflush(stdout);
    };

    keepMemoryWarm();
    for (const Ratio& ratio : ratios) {
        if (isPicked(ratio.name))
            print(ratio.name, medianOf(ratio.name, ratio.numerator) / medianOf(ratio.name, ratio.denominator),
                  ratio.limit);
    }
    if (isPicked("body_kib"))
        print("body_kib", heapBytesPerBody(1'000) / 1024, 16);
    return 0;
}

} // namespace
} // namespace kvr::zolt::benchmarks

int main(int argc, char** argv)
try {
    return kvr::zolt::benchmarks::run({argv + 1, argv + argc});
} catch (const std::exception& failure) {
    fmt::print(stderr, "lumivane-bench: {}\n", failure.what());
    return 1;
}
