// Prints one line per figure: NAME VALUE LIMIT. Each figure sets one workload against another in the same run, so that
// the limits hold on any machine with eight cores. The two are sampled by turns, and the figure is the median of the
// ratios of each sample of the one to the sample of the other beside it: whatever the machine does meanwhile falls on
// both alike. The medians of each workload go to standard error. Names as arguments pick figures.
#include "workloads.h"

#include <fmt/format.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace kvr::zolt::benchmarks {
namespace {

using Clock = std::chrono::steady_clock;

// A sample shorter than this is made of more rounds of the work, so that the clock and the odd interruption weigh
// little in it.
constexpr double shortestSample = 0.1;
// A first sample this long is kept: what warms up in it is lost in its length.
constexpr double warmSample = 1;
// Each figure takes pairs of samples for this long, but never fewer or more pairs than these.
constexpr std::chrono::seconds samplingTime(10);
constexpr std::size_t fewestPairs = 3;
constexpr std::size_t mostPairs = 21;

struct Measurement
{
    Workload (*make)(int);
    int size;
};

struct Figure
{
    std::string_view name;
    Measurement numerator;
    Measurement denominator;
    double limit;
};

const Figure figures[] = {
    {"load_growth", {loadAndPull, 10'000}, {loadAndPull, 1'000}, 1.5},
    {"parallel_load", {restoreOnThreads, 8}, {restoreOnThreads, 1}, 0.33},
    {"pull_vs_copy", {refreshAndPull, 1'000'000}, {copyDeliveredBytes, 1'000'000}, 6},
    {"update_growth", {updateOneBody, 10'000}, {updateOneBody, 100}, 2},
    {"pick_growth", {resolvePick, 10'000}, {resolvePick, 100}, 2},
    {"delete_growth", {deleteAndUndoAll, 10'000}, {deleteAndUndoAll, 1'000}, 1.5},
    {"placement_growth", {openPlacements, 10'000}, {openPlacements, 1'000}, 1.5},
    {"product_growth", {openProducts, 3'000}, {openProducts, 300}, 1.5},
    {"hole_growth", {openHoles, 2'500}, {openHoles, 250}, 1.5},
};

double median(std::vector<double> values)
{
    const std::size_t middle = values.size() / 2;
    std::ranges::nth_element(values, values.begin() + middle);
    if (values.size() % 2 == 1)
        return values[middle];
    return (values[middle] + *std::max_element(values.begin(), values.begin() + middle)) / 2;
}

// The samples of one workload, in seconds per item.
class Series
{
public:
    // Takes a first sample of one round, which says how many rounds each sample needs.
    explicit Series(const Measurement& measurement) : m_size(measurement.size), m_work(measurement.make(m_size))
    {
        const Timing first = m_work(1);
        m_rounds = std::max(1, int(std::ceil(shortestSample / first.seconds)));
        if (first.seconds >= warmSample)
            m_kept = first;
    }

    double next()
    {
        const Timing timing = m_kept ? *std::exchange(m_kept, std::nullopt) : m_work(m_rounds);
        m_samples.push_back(timing.seconds / timing.items);
        return m_samples.back();
    }

    void describe(std::string_view figure) const
    {
        constexpr double microseconds = 1e6;
        fmt::print(stderr, "  {} at {}: {:.3f} us, {} samples of {} rounds\n", figure, m_size,
                   median(m_samples) * microseconds, m_samples.size(), m_rounds);
    }

private:
    int m_size;
    Workload m_work;
    int m_rounds = 1;
    std::optional<Timing> m_kept;
    std::vector<double> m_samples;
};

// Takes the two workloads' samples by turns, each pair in the other order than the one before, so that neither always
// follows the other.
double ratioOf(const Figure& figure)
{
    const Clock::time_point start = Clock::now();
    Series numerator(figure.numerator);
    Series denominator(figure.denominator);
    std::vector<double> ratios;
    while (ratios.size() < fewestPairs || (Clock::now() - start < samplingTime && ratios.size() < mostPairs)) {
        if (ratios.size() % 2 == 0) {
            const double first = numerator.next();
            ratios.push_back(first / denominator.next());
        } else {
            const double first = denominator.next();
            ratios.push_back(numerator.next() / first);
        }
    }
    numerator.describe(figure.name);
    denominator.describe(figure.name);
    fmt::print(stderr, "  {}: {} ratios from {:.2f} to {:.2f}\n", figure.name, ratios.size(), std::ranges::min(ratios),
               std::ranges::max(ratios));
    return median(ratios);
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
    for (const Figure& figure : figures) {
        if (isPicked(figure.name))
            print(figure.name, ratioOf(figure), figure.limit);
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
