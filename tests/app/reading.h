// What a run of the real program on a file from outside may end in: the counts of a model, or one line that refuses
// the file and exit status 1. Never a signal, a time-out, a flood of lines or memory out of proportion to the file.
#pragma once

#include "tests/support/childprocess.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <regex>
#include <thread>

namespace kvr::zolt::test {

// What a file of a few MB may cost at the most. The sanitizers' own bookkeeping comes on top.
#ifdef __SANITIZE_ADDRESS__
constexpr long readingPeakKiB = 1536 * 1024;
#else
constexpr long readingPeakKiB = 512 * 1024;
#endif
// Past this a child is killed: far beyond the bounds of the reads that the tests make, which count only the time that
// a read had of the machine, so that a busy machine ends no read here that the program would have ended itself.
constexpr std::chrono::seconds readingTimeLimit(180);
// How many times as long the program takes under the address sanitizer, where each test's files are read side by side.
#ifdef __SANITIZE_ADDRESS__
constexpr int sanitizerSlowdown = 3;
#else
constexpr int sanitizerSlowdown = 1;
#endif

// Opens `file` (a name in `folder`) and prints its counts. A run stopped at a fault leaves unfreed what the reader
// had built, so leaks are not looked for.
inline ChildRun readWithHost(const std::string& file, const std::filesystem::path& folder)
{
    return runChild({LUMIVANE_HOST, file, "--do", "stats"}, folder, readingTimeLimit, {"ASAN_OPTIONS=detect_leaks=0"});
}

inline bool isModel(const ChildRun& run)
{
    static const std::regex counts(R"(bodies=\d+ faces=\d+ edges=\d+ vertices=\d+ triangles=\d+ area=[-+.e0-9]+\n)");
    return run.status == 0 && std::regex_match(run.out, counts);
}

inline bool isRefusal(const ChildRun& run, const std::string& file)
{
    return run.status == 1 && run.out.empty() && run.err.starts_with("lumivane-host: cannot open " + file + ": ") &&
           std::ranges::count(run.err, '\n') == 1;
}

// Empty when the run ended as it may, else what went wrong.
inline std::string faultOf(const ChildRun& run, const std::string& file)
{
    if (!isModel(run) && !isRefusal(run, file))
        return run.describe();
    if (run.peakKiB > readingPeakKiB)
        return fmt::format("{} MiB at the peak: {}", run.peakKiB / 1024, run.describe());
    return {};
}

// Runs job(0) to job(count - 1), a few at once: each job runs children of its own.
inline void inParallel(std::size_t count, const std::function<void(std::size_t)>& job)
{
    constexpr unsigned workers = 3;
    std::atomic<std::size_t> next = 0;
    std::vector<std::jthread> threads;
    for (unsigned worker = 0; worker < workers; ++worker)
        threads.emplace_back([&] {
            for (std::size_t index = next++; index < count; index = next++)
                job(index);
        });
}

} // namespace kvr::zolt::test
