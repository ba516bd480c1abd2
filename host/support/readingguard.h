// The last resort of a read of a file from outside, and of the whole run. Reading, healing and meshing run in Open
// CASCADE, which may loop without end, take memory without bound or fault, whatever the checks before it have looked
// at. While the program reads a file (host/app/main.cpp arms a ReadingGuard), a watchdog ends it past a deadline or a
// memory bound that grow with the file's size (the deadline counting the time that the read had of the machine, see
// ReadingClock), with one line that says what happened, and exit status 1. Nothing of the read is left to clean up.
// Once the reader has weighed the model, what that model is predicted to take widens the bounds of the read under way,
// the guard's and the reader's own deadline alike, or refuses it where the machine has not what it would need. A fault
// ends the program so from its first command to its last, the read, the display built of it and the commands after it
// alike (FatalSignals, SignalStack, WorkerSignalStacks), with a line that says what it was doing (CrashLines).
#pragma once

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace kvr::zolt::host {

struct ReadingBounds
{
    std::chrono::milliseconds time;
    std::uint64_t bytes; // resident memory that the read may add to what the program held before it
};

// What a read of a file of this many bytes may take in a release build, whatever model it holds: the least that the
// bounds of its read are.
ReadingBounds readingBudgetOf(std::uintmax_t fileBytes);

// The budget of the file, far beyond what any real file of its size takes: see readinglimits.h. A file whose size
// cannot be known has that of an empty one. Under AddressSanitizer the bounds are wider. Tests may scale them down,
// each by a factor in (0, 1], with LUMIVANE_TIME_BOUND_SCALE and LUMIVANE_MEMORY_BOUND_SCALE, so that a valid file can
// stand in for one that never ends; the bounds that a model's weigh widens them to are not scaled.
ReadingBounds readingBoundsOf(const std::filesystem::path& file);

// Widens the bounds of the read under way, where they are narrower, to those of a file of `bytes`: a file that keeps
// its parts in files beside it reads them within its own read, whose budget is that of all its files together. Any
// thread may ask.
void widenToFiles(std::uintmax_t bytes);

// What a model makes once it is read, each thing as often as it is placed: the bodies, the faces and the edges that
// bound them, and the pairs of edges in each loop that bounds a face, which the healing of a face orders. And what the
// reader translates once, however often it is placed: the pairs of edges in each loop of edges, and the triples of
// corners in each polygon.
struct ModelWeight
{
    std::uint64_t bodies = 0;
    std::uint64_t edgesAndFaces = 0;
    std::uint64_t loopEdgePairs = 0;
    std::uint64_t edgePairsOnce = 0;
    std::uint64_t cornerTriplesOnce = 0;
};

// What reading, describing and drawing a model of that weight takes in a release build, at the measured cost of each
// thing that it makes (see readinglimits.h), without a margin.
ReadingBounds predictedReading(const ModelWeight& weight);

// Adds the prediction to those of the read under way, and widens its bounds to them all with a margin, where they are
// narrower, as far as what the machine has: the memory that it had available as the read began, and an hour (in a
// release build): the guard's and the deadline of the reader's that follows them (see widenedBounds). Predictions
// beyond what the machine has widen nothing and are answered with what they would need and what there is, e.g. "would
// take about 9.1 GiB, more than the 6.2 GiB of memory available"; else nothing. Tests may set the memory available, in
// MiB, with LUMIVANE_MEMORY_AVAILABLE_MIB.
std::optional<std::string> widenReading(const ReadingBounds& predicted);

// The bounds armed for a read before its model was known, once widened to what the model asks for. Any thread may ask.
ReadingBounds widenedBounds(const ReadingBounds& armed);

// What the read under way is predicted to take, in this build; nothing until its model is weighed. Any thread may ask.
std::chrono::milliseconds expectedReading();

// Forgets what an earlier read widened the bounds to, and notes the memory that the machine has available now: a read
// starts from its file's bounds, and its weighs are held to what the machine had as it began, not to what is left once
// the read has taken some. One read at a time in a process.
void forgetWidening();

// The time that a read has had of the machine since the clock was made: the time on the clock, less what the system
// gave others of it meanwhile, as the guard of the read under way counts it; with no guard armed, all of it. Any
// thread may ask, at the cost of reading the clock.
class ReadingClock
{
public:
    ReadingClock();
    std::chrono::nanoseconds elapsed() const;

private:
    std::chrono::steady_clock::time_point m_start;
    std::int64_t m_withoutBefore;
};

// The reasons that the reader and the guard give.
std::string overtime(std::chrono::milliseconds allowed);
std::string overmemory(std::uint64_t bytes);

// While one lives, SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT end the program with the line of the innermost
// CrashLines, except a fault that the hardware raised, not by exhausting the stack, on a thread where `recoverable`
// (asked on that thread) says that the handler in force before can turn it into an error: that handler gets it. With
// no CrashLines alive, a signal has its default effect. They nest, the last made going first: the program keeps one for
// its whole run, and a read puts its own over the kernel's handler within it. Afterwards the former handlers are back,
// and so is what the one before would do.
class [[nodiscard]] FatalSignals
{
public:
    using Recoverable = bool (*)();
    explicit FatalSignals(Recoverable recoverable);
    FatalSignals(const FatalSignals&) = delete;
    FatalSignals& operator=(const FatalSignals&) = delete;
    ~FatalSignals();

    struct Former;

private:
    std::unique_ptr<Former> m_former;
};

// While one lives, a signal that FatalSignals ends the program at is told in one line made beforehand: `opening`, then
// "crashed" or, for a stack run out, "ran out of stack", then `doing` and the signal, e.g. "lumivane-host: crashed
// running 'stats' (SIGSEGV)". On a terminal the line first clears that of the progress. They nest, the last made
// telling: a ReadingGuard has its own.
class [[nodiscard]] CrashLines
{
public:
    CrashLines(const std::string& opening, const std::string& doing);
    CrashLines(const CrashLines&) = delete;
    CrashLines& operator=(const CrashLines&) = delete;
    ~CrashLines();

    struct Lines;

private:
    std::unique_ptr<Lines> m_lines;
};

class [[nodiscard]] ReadingGuard
{
public:
    // `opening` starts each line: the program's name and the file, e.g. "lumivane-host: cannot open a.step: ".
    ReadingGuard(const std::string& opening, const ReadingBounds& bounds);
    ReadingGuard(const ReadingGuard&) = delete;
    ReadingGuard& operator=(const ReadingGuard&) = delete;
    ~ReadingGuard();

    // What the model's display takes is bounded with the read, as its weigh predicts them together: from now on a line
    // that the guard ends the program with says that building the display ran over, or crashed.
    void buildingTheDisplay();

private:
    void watch(const std::stop_token& stop) const;

    const ReadingBounds m_bounds;
    std::string m_opening;
    std::atomic<bool> m_building = false;
    std::optional<CrashLines> m_reading, m_buildingLines;
    std::jthread m_watchdog;
};

// Gives the calling thread a stack of its own for signal handlers, so that one still runs when the thread's stack is
// exhausted, and lets them tell that it is. A thread that has one already keeps it, and this one does nothing.
// Afterwards the former one is back.
class [[nodiscard]] SignalStack
{
public:
    SignalStack();
    SignalStack(const SignalStack&) = delete;
    SignalStack& operator=(const SignalStack&) = delete;
    ~SignalStack();

private:
    std::unique_ptr<char[]> m_memory;
    stack_t m_former{};
    bool m_installed = false;
};

// While one lives, each worker thread that joins the parallel work of the calling thread, as the kernel's meshing and
// healing hand faces and edges out to them, is given a SignalStack the first time, and keeps it while it lives.
class [[nodiscard]] WorkerSignalStacks
{
public:
    WorkerSignalStacks();
    WorkerSignalStacks(const WorkerSignalStacks&) = delete;
    WorkerSignalStacks& operator=(const WorkerSignalStacks&) = delete;
    ~WorkerSignalStacks();

private:
    class Observer;
    std::unique_ptr<Observer> m_observer;
};

} // namespace kvr::zolt::host
