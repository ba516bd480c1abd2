// Runs a program as a child of the test, as a user would from a shell, and tells how it ended and what it cost.
//
//     const ChildRun run = runChild({LUMIVANE_HOST, "model.step", "--do", "stats"}, folder, std::chrono::seconds(20));
//     EXPECT_TRUE(run.exited()) << run.describe();
//     EXPECT_LT(run.peakKiB, 300 * 1024);
//
// The child is started without a shell, so that arguments need no quoting, and is killed once its time is up. Several
// children may run at once from different threads.
#pragma once

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace kvr::zolt::test {

struct ChildRun
{
    // The exit status, or -1 where a signal ended the child (the time limit's included).
    int status = -1;
    int signal = 0;
    bool timedOut = false;
    std::string out;
    std::string err;
    // The child's peak resident memory, from its own resource usage.
    long peakKiB = 0;
    std::chrono::duration<double> elapsed{};
    // The processor time of all its threads, in the program and in the system: what a loaded machine changes little.
    std::chrono::duration<double> processor{};

    bool exited() const { return status >= 0; }
    // The time that the child had of the machine: that on the clock, or where others kept it from running, the
    // processor time that it had. What a busy machine takes of a test's time limit is not the child's.
    std::chrono::duration<double> ran() const { return std::min(elapsed, processor); }
    // One line for a failure message: how it ended, what it cost, and the start of what it wrote.
    std::string describe() const;
};

// A signal that the child is sent once it has run a while and has set a handler for it, unless it has ended by then:
// on a busy machine a child may not yet have set its handlers when the time is up.
struct SentSignal
{
    int number = 0;
    std::chrono::milliseconds after{};
};

// Runs `arguments[0]` with the rest as its arguments in `folder`. Standard input is empty; `environment` holds
// NAME=VALUE entries that replace or add to the test's own.
ChildRun runChild(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                  std::chrono::seconds limit, const std::vector<std::string>& environment = {},
                  const SentSignal& sent = {});

} // namespace kvr::zolt::test
