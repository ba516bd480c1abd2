// Prints one line per figure: NAME VALUE LIMIT. Each figure sets one workload against another in the same run, so that
// the limits hold on any machine with eight cores. The two are sampled by turns, a moment apart, and the figure is the
// median of the ratios of each sample of the one to the sample of the other beside it: whatever the machine does
// meanwhile falls on both alike. The medians of each workload go to standard error. Names as arguments pick figures.
#include "workloads.h"

#include <fmt/format.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace kvr::zolt::benchmarks {
namespace {

using Clock = std::chrono::steady_clock;

// A sample shorter than this is made of more rounds of the work, so that the clock weighs little in it. The machine's
// speed drifts from one second to the next, so samples this short, by turns, meet it alike.
constexpr double shortestSample = 0.01;
// A first sample this long is kept: what warms up in it is lost in its length.
constexpr double warmSample = 1;
// Each figure takes pairs of samples for this long, but never fewer or more pairs than these.
constexpr std::chrono::seconds samplingTime(24);
constexpr std::size_t fewestPairs = 5;
constexpr std::size_t mostPairs = 1001;

struct Measurement
{
    Sampler (*make)(int);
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

bool readWhole(int descriptor, void* data, std::size_t size)
{
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = read(descriptor, bytes, size);
        if (got <= 0)
            return false;
        bytes += got;
        size -= std::size_t(got);
    }
    return true;
}

bool writeWhole(int descriptor, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t put = write(descriptor, bytes, size);
        if (put <= 0)
            return false;
        bytes += put;
        size -= std::size_t(put);
    }
    return true;
}

// A forked process is sound only where the parent had no other thread, whose locks it would inherit held.
void requireOneThread()
{
    const auto threads = std::distance(std::filesystem::directory_iterator("/proc/self/task"), {});
    if (threads != 1)
        throw std::runtime_error(fmt::format("cannot start a workload from a process of {} threads", threads));
}

// Makes the model in this process, then answers each request for so many rounds with their timing, until the
// requests end.
[[noreturn]] void serve(const Measurement& measurement, int requests, int answers)
{
    int status = 0;
    try {
        const Sampler sampler = measurement.make(measurement.size);
        const char ready = 1;
        int rounds = 0;
        if (writeWhole(answers, &ready, sizeof ready)) {
            while (readWhole(requests, &rounds, sizeof rounds)) {
                const Timing timing = sampler(rounds);
                if (!writeWhole(answers, &timing, sizeof timing))
                    break;
            }
        }
    } catch (const std::exception& failure) {
        fmt::print(stderr, "lumivane-bench: {}\n", failure.what());
        status = 1;
    }
    std::_Exit(status);
}

// One workload, made and sampled in a process of its own. Its model is made while the other workload's is, and then
// waits, so that the two can be sampled by turns without making anything between the samples.
class Side
{
public:
    explicit Side(const Measurement& measurement) : m_size(measurement.size)
    {
        requireOneThread();
        int requests[2] = {-1, -1}, answers[2] = {-1, -1};
        if (pipe(requests) != 0 || pipe(answers) != 0 || (m_process = fork()) < 0) {
            for (const int descriptor : {requests[0], requests[1], answers[0], answers[1]}) {
                if (descriptor >= 0)
                    close(descriptor);
            }
            throw std::runtime_error("cannot start a workload");
        }
        if (m_process == 0) {
            close(requests[1]);
            close(answers[0]);
            serve(measurement, requests[0], answers[1]);
        }
        close(requests[0]);
        close(answers[1]);
        m_requests = requests[1];
        m_answers = answers[0];
    }
    Side(const Side&) = delete;
    Side& operator=(const Side&) = delete;
    ~Side()
    {
        close(m_requests);
        close(m_answers);
        waitpid(m_process, nullptr, 0);
    }

    int size() const { return m_size; }

    void waitUntilReady()
    {
        char ready = 0;
        if (!readWhole(m_answers, &ready, sizeof ready))
            throw stopped();
    }

    Timing sample(int rounds)
    {
        Timing timing;
        if (!writeWhole(m_requests, &rounds, sizeof rounds) || !readWhole(m_answers, &timing, sizeof timing))
            throw stopped();
        return timing;
    }

private:
    std::runtime_error stopped() const { return std::runtime_error(fmt::format("the workload at {} stopped", m_size)); }

    int m_size;
    pid_t m_process = -1;
    int m_requests = -1;
    int m_answers = -1;
};

// The samples of one side, in seconds per item.
class Series
{
public:
    explicit Series(Side& side) : m_side(side) {}

    // Takes a first sample of one round, and answers how long it took.
    double firstRound()
    {
        m_first = m_side.sample(1);
        return m_first.seconds;
    }

    // Makes each sample of as many rounds as take about so long. A first round that long already is the first sample
    // when it is long enough that what warmed up in it weighs little.
    void lastAbout(double seconds)
    {
        constexpr double finestClock = 1e-9;
        m_rounds = std::max(1, int(std::lround(seconds / std::max(m_first.seconds, finestClock))));
        if (m_rounds == 1 && m_first.seconds >= warmSample)
            m_kept = m_first;
    }

    double next()
    {
        const Timing timing = m_kept ? *std::exchange(m_kept, std::nullopt) : m_side.sample(m_rounds);
        m_samples.push_back(timing.seconds / timing.items);
        return m_samples.back();
    }

    void describe(std::string_view figure) const
    {
        constexpr double microseconds = 1e6;
        fmt::print(stderr, "  {} at {}: {:.3f} us, {} samples of {} rounds\n", figure, m_side.size(),
                   median(m_samples) * microseconds, m_samples.size(), m_rounds);
    }

private:
    Side& m_side;
    int m_rounds = 1;
    Timing m_first;
    std::optional<Timing> m_kept;
    std::vector<double> m_samples;
};

// Takes the two sides' samples by turns, each pair in the other order than the one before, so that neither always
// follows the other.
double ratioOf(const Figure& figure)
{
    Side numeratorSide(figure.numerator);
    Side denominatorSide(figure.denominator);
    numeratorSide.waitUntilReady();
    denominatorSide.waitUntilReady();

    const Clock::time_point start = Clock::now();
    Series numerator(numeratorSide), denominator(denominatorSide);
    // Samples of the two sides that last alike meet alike what the machine does meanwhile.
    const double sampleLength = std::max({shortestSample, numerator.firstRound(), denominator.firstRound()});
    numerator.lastAbout(sampleLength);
    denominator.lastAbout(sampleLength);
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
    // A workload that stops is told by the pipe to it, not by a signal that ends the benchmark.
    std::signal(SIGPIPE, SIG_IGN);
    for (const Figure& figure : figures) {
        if (isPicked(figure.name))
            print(figure.name, ratioOf(figure), figure.limit);
    }
    // Here, after the workloads' processes, since it starts threads in this one.
    if (isPicked("body_kib"))
        print("body_kib", heapBytesPerBody(1'000) / 1024, 16);
    if (isPicked("placement_kib"))
        print("placement_kib", heapBytesPerPlacement(2'000, 1'000) / 1024, 24);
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
