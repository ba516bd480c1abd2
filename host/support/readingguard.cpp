#include "host/support/readingguard.h"

#include "host/support/readinglimits.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <pthread.h>
#include <tbb/task_scheduler_observer.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <numeric>
#include <optional>
#include <unordered_map>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/common_interface_defs.h>
#endif

namespace kvr::zolt::host {
namespace {

using namespace std::chrono_literals;

constexpr std::uint64_t mebibyte = std::uint64_t{1} << 20;

// The bounds of a read, and what a model costs it for each thing that it makes, each measured in readinglimits.h.
constexpr std::chrono::milliseconds baseTime{limits::baseTime.as<std::int64_t>("ms")};
constexpr std::chrono::milliseconds timePerMiB{limits::timePerMiB.as<std::int64_t>("ms")};
constexpr std::uint64_t baseBytes = limits::baseMemory.as<std::uint64_t>("B");
constexpr std::uint64_t bytesPerMiB = limits::memoryPerMiB.as<std::uint64_t>("B");
constexpr double mostOfTheMemory = limits::mostOfTheMemory.as<double>("times");
constexpr std::uint64_t bytesPerBody = limits::bodyMemory.as<std::uint64_t>("B");
constexpr std::uint64_t bytesPerEdgeOrFace = limits::edgeOrFaceMemory.as<std::uint64_t>("B");
constexpr std::chrono::nanoseconds timePerBody{limits::bodyTime.as<std::int64_t>("ns")};
constexpr std::chrono::nanoseconds timePerEdgeOrFace{limits::edgeOrFaceTime.as<std::int64_t>("ns")};
constexpr std::chrono::nanoseconds timePerLoopEdgePair{limits::loopEdgePairTime.as<std::int64_t>("ns")};
// What the first placement of a part costs beyond the others.
constexpr std::chrono::nanoseconds timePerEdgePairOnce{limits::edgePairOnceTime.as<std::int64_t>("ns")};
constexpr double nanosecondsPerCornerTripleOnce = limits::cornerTripleOnceTime.as<double>("ns");
// The bounds of a read that its weigh widens leave what it predicts these margins.
constexpr double timeMargin = limits::timeMargin.as<double>("times");
constexpr double memoryMargin = limits::memoryMargin.as<double>("times");
constexpr std::chrono::seconds longestReading{limits::longestReading.as<std::int64_t>("s")};
#ifdef __SANITIZE_ADDRESS__
constexpr double sanitizerTime = limits::sanitizerTime.as<double>("times");
constexpr double sanitizerBytes = limits::sanitizerMemory.as<double>("times");
#else
constexpr double sanitizerTime = 1, sanitizerBytes = 1;
#endif
// Open CASCADE's long jump out of a handler on a stack of its own would have AddressSanitizer clean the whole large
// stack of the thread, which it refuses with a warning. Under it, the memory bound ends a recursion first.
#ifdef __SANITIZE_ADDRESS__
constexpr int onSignalStack = 0;
#else
constexpr int onSignalStack = SA_ONSTACK;
#endif
constexpr std::chrono::milliseconds timeStep = 100ms;
constexpr auto pollInterval = 5ms;

constexpr std::array fatalSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

const char* nameOf(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    default:
        return "SIGABRT";
    }
}

double scaleFrom(const char* variable)
{
    const char* text = std::getenv(variable);
    if (!text)
        return 1;
    char* end = nullptr;
    const double scale = std::strtod(text, &end);
    return end != text && *end == '\0' && scale > 0 && scale <= 1 ? scale : 1;
}

// Where the last line goes: the program's standard error, or while a read's own goes nowhere, a copy of it.
std::atomic<int> errorOut = -1;

int lastLineOut()
{
    const int out = errorOut;
    return out >= 0 ? out : STDERR_FILENO;
}

std::atomic<bool> ended = false;

// Where two threads fault at once, or one faults as the watch ends the read, the first to come writes its line and ends
// the program; the others wait for the end, so that one line is written.
[[noreturn]] void endWith(const std::string& line) noexcept
{
    if (ended.exchange(true))
        for (;;)
            pause();
    const int out = lastLineOut();
    for (std::size_t written = 0; written < line.size();) {
        const ssize_t count = write(out, line.data() + written, line.size() - written);
        if (count <= 0)
            break;
        written += static_cast<std::size_t>(count);
    }
    _exit(1);
}

// A line of progress may stand on the terminal.
std::string onTheTerminal(const std::string& opening)
{
    return isatty(lastLineOut()) ? "\r\033[K" + opening : opening;
}

std::uint64_t residentBytes()
{
    static const auto pageBytes = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    const int file = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return 0;
    std::array<char, 128> text{};
    const ssize_t count = read(file, text.data(), text.size() - 1);
    close(file);
    if (count <= 0)
        return 0;
    char* sizeEnd = nullptr;
    std::strtoull(text.data(), &sizeEnd, 10);
    return std::strtoull(sizeEnd, nullptr, 10) * pageBytes;
}

// Sends what the read writes on standard error nowhere (the C library's and Open CASCADE's own reports of what went
// wrong, each line of which would come before ours), and keeps the program's standard error for the last line.
void silenceStandardError()
{
    errorOut = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (errorOut >= 0 && nowhere >= 0)
        dup2(nowhere, STDERR_FILENO);
    if (nowhere >= 0)
        close(nowhere);
#ifdef __SANITIZE_ADDRESS__
    // A finding of the sanitizer is no report of the read's, and must be seen.
    if (errorOut >= 0)
        __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(errorOut)));
#endif
}

// Gives standard error back, still keeping a copy for the last line.
void unsilenceStandardError()
{
    if (errorOut < 0)
        return;
#ifdef __SANITIZE_ADDRESS__
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(STDERR_FILENO)));
#endif
    dup2(errorOut, STDERR_FILENO);
}

void restoreStandardError()
{
    if (errorOut < 0)
        return;
    unsilenceStandardError();
    close(errorOut);
    errorOut = -1;
}

thread_local bool hasSignalStack = false;
thread_local std::uintptr_t stackBottom = 0; // of a thread with a SignalStack, where it can be known

// A stack that runs out faults just below its lowest page, or a frame's size below it.
bool exhaustsStack(const siginfo_t& info)
{
    constexpr std::uintptr_t reach = mebibyte;
    const auto address = reinterpret_cast<std::uintptr_t>(info.si_addr);
    return stackBottom != 0 && address + reach >= stackBottom && address < stackBottom + reach;
}

} // namespace

// What was in force before a FatalSignals, and what it does with a fault that the handler before can recover from.
struct FatalSignals::Former
{
    std::array<struct sigaction, NSIG> actions{};
    Recoverable recoverable = nullptr;
    const Former* outer = nullptr;
};

// The lines of a CrashLines, one for each fatal signal.
struct CrashLines::Lines
{
    std::array<std::string, NSIG> crashed;
    std::string exhausted;
    const Lines* outer = nullptr;
};

namespace {

// Those of the innermost that live.
std::atomic<const FatalSignals::Former*> innermostSignals = nullptr;
std::atomic<const CrashLines::Lines*> innermostLines = nullptr;
// The handlers that have taken the innermost lines. Each ends the program and never gives them back, so lines are let
// go only while none has taken any.
std::atomic<int> linesTaken = 0;

bool handles(const struct sigaction& former)
{
    return (former.sa_flags & SA_SIGINFO) ? former.sa_sigaction != nullptr
                                          : former.sa_handler != SIG_DFL && former.sa_handler != SIG_IGN;
}

void onFatalSignal(int signal, siginfo_t* info, void* context)
{
    const bool byHardware = info && info->si_code > 0 && signal != SIGABRT;
    const bool exhausted = byHardware && signal == SIGSEGV && exhaustsStack(*info);
    const FatalSignals::Former* former = innermostSignals.load();
    if (byHardware && !exhausted && former && handles(former->actions[signal]) && former->recoverable &&
        former->recoverable()) {
        const struct sigaction& action = former->actions[signal];
        if (action.sa_flags & SA_SIGINFO)
            action.sa_sigaction(signal, info, context);
        else
            action.sa_handler(signal);
        return;
    }
    linesTaken.fetch_add(1);
    if (const CrashLines::Lines* lines = innermostLines.load())
        endWith(exhausted ? lines->exhausted : lines->crashed[signal]);
    struct sigaction byDefault
    {};
    byDefault.sa_handler = SIG_DFL;
    sigaction(signal, &byDefault, nullptr);
    // A fault comes again as the instruction is retried; a signal sent is sent again.
    if (!byHardware)
        raise(signal);
}

// Counts and costs stop here, far beyond any machine, so that they cannot overflow.
constexpr double countless = 0x1p60;

std::uint64_t clamped(double amount)
{
    return static_cast<std::uint64_t>(std::clamp(amount, 0.0, countless));
}

std::string sizeOf(std::uint64_t bytes)
{
    constexpr double gibibyte = 1 << 30;
    if (static_cast<double>(bytes) >= gibibyte)
        return fmt::format("{:.1f} GiB", static_cast<double>(bytes) / gibibyte);
    return fmt::format("{:.0f} MiB", std::ceil(static_cast<double>(bytes) / mebibyte));
}

// The memory that the machine has available now, without giving up any that a program holds.
double availableBytes()
{
    if (const char* text = std::getenv("LUMIVANE_MEMORY_AVAILABLE_MIB")) {
        char* end = nullptr;
        const double mebibytes = std::strtod(text, &end);
        if (end != text && *end == '\0' && mebibytes >= 0)
            return mebibytes * mebibyte;
    }
    std::ifstream meminfo("/proc/meminfo");
    std::string name;
    for (std::uint64_t kibibytes = 0; meminfo >> name >> kibibytes; meminfo.ignore(64, '\n')) {
        if (name == "MemAvailable:")
            return static_cast<double>(kibibytes) * 1024;
    }
    return static_cast<double>(sysconf(_SC_AVPHYS_PAGES)) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// A busy machine, a share of one or a host that takes its processors back for others slows a read down by as much as
// it gives the read less of the machine. So the time that the bounds allow is the time that the read had: the time on
// the clock, less the part of it that the read's threads spent ready to run while the system ran others, as the
// system counts it for each thread, and the part of that which the processors were taken away. A thread that waits
// for nothing at all, stuck in a lock or a read, has all of its time counted.
class MachineShare
{
public:
    explicit MachineShare(pid_t watcher) : m_watcher(watcher) { sample(); }

    // The part of the time since the last look that the read had of the machine, in [0, 1].
    double sinceLastLook()
    {
        const Sample before = m_last;
        sample();
        const double ran = m_last.ran - before.ran, waited = m_last.waited - before.waited;
        const double taken = m_last.stolen - before.stolen, all = m_last.processorTime - before.processorTime;
        const double threads = ran + waited > 0 ? ran / (ran + waited) : 1;
        const double processors = all > 0 ? 1 - std::clamp(taken / all, 0.0, 1.0) : 1;
        return std::clamp(threads * processors, 0.0, 1.0);
    }

private:
    struct Sample
    {
        double ran = 0, waited = 0;           // nanoseconds, over the threads that run the read
        double stolen = 0, processorTime = 0; // clock ticks, over all the machine's processors
    };

    // A thread that ended since the last look takes what it did with it, and one that began brings all of its own:
    // each counts with what it did between the looks, as far as the system can still tell.
    void sample()
    {
        Sample now{m_last.ran, m_last.waited, 0, 0};
        std::unordered_map<pid_t, std::pair<double, double>> threads;
        std::error_code unreadable;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", unreadable)) {
            const pid_t thread = static_cast<pid_t>(std::strtol(entry.path().filename().c_str(), nullptr, 10));
            double ran = 0, waited = 0;
            if (thread == m_watcher || !(std::ifstream(entry.path() / "schedstat") >> ran >> waited))
                continue;
            const auto former = m_threads.find(thread);
            const auto [ranBefore, waitedBefore] = former != m_threads.end() ? former->second : std::pair{0.0, 0.0};
            now.ran += ran - ranBefore;
            now.waited += waited - waitedBefore;
            threads.emplace(thread, std::pair{ran, waited});
        }
        m_threads = std::move(threads);
        std::ifstream stat("/proc/stat");
        std::string name;
        std::array<double, 8> ticks{}; // user, nice, system, idle, waiting for input, interrupts, soft ones, stolen
        if (stat >> name && name == "cpu" &&
            std::ranges::all_of(ticks, [&](double& tick) { return !!(stat >> tick); })) {
            now.stolen = ticks.back();
            now.processorTime = std::accumulate(ticks.begin(), ticks.end(), 0.0);
        }
        m_last = now;
    }

    const pid_t m_watcher;
    std::unordered_map<pid_t, std::pair<double, double>> m_threads;
    Sample m_last;
};

// What the read did not have of the machine since the program began, in nanoseconds: the watchdog of the read under
// way counts it, and every clock of the read takes it off the time that it shows.
std::atomic<std::int64_t> timeWithout = 0;

// A release build's bounds as this build has them, within `mostBytes`, in steps of the poll; scaled as the tests ask.
ReadingBounds boundsOf(const ReadingBounds& release, double mostBytes, bool scaled)
{
    const double seconds = std::chrono::duration<double>(release.time).count() * sanitizerTime *
                           (scaled ? scaleFrom("LUMIVANE_TIME_BOUND_SCALE") : 1);
    const double bytes = std::min(static_cast<double>(release.bytes) * sanitizerBytes, mostBytes) *
                         (scaled ? scaleFrom("LUMIVANE_MEMORY_BOUND_SCALE") : 1);
    const double steps = std::max(1.0, std::round(seconds / std::chrono::duration<double>(timeStep).count()));
    return {static_cast<std::int64_t>(steps) * timeStep,
            std::max<std::uint64_t>(1, clamped(std::round(bytes / mebibyte))) * mebibyte};
}

// What the weigh of the model under way widened the bounds of its read to; none before it.
std::atomic<std::int64_t> widenedTime = 0; // in milliseconds
std::atomic<std::uint64_t> widenedBytes = 0;
std::atomic<std::int64_t> expectedTime = 0; // in milliseconds
// What the weighs of the read under way predicted, all together: a read may weigh more than one file. What they are
// held to is the memory that the machine had available as the read began, before any of its own.
std::mutex predictionMutex;
ReadingBounds predictedSoFar{};
std::optional<double> availableAtStart;

template <typename T>
void raiseTo(std::atomic<T>& bound, T value)
{
    for (T now = bound.load(); now < value && !bound.compare_exchange_weak(now, value);) {
    }
}

} // namespace

ReadingBounds readingBudgetOf(std::uintmax_t fileBytes)
{
    const double mebibytes = static_cast<double>(fileBytes) / mebibyte;
    const auto time = std::chrono::duration_cast<std::chrono::milliseconds>(
        baseTime + std::chrono::duration<double, std::milli>(timePerMiB) * mebibytes);
    return {time, baseBytes + static_cast<std::uint64_t>(static_cast<double>(bytesPerMiB) * mebibytes)};
}

namespace {

ReadingBounds boundsOfFiles(std::uintmax_t bytes)
{
    const double physical = static_cast<double>(sysconf(_SC_PHYS_PAGES)) * static_cast<double>(sysconf(_SC_PAGESIZE));
    return boundsOf(readingBudgetOf(bytes), physical > 0 ? mostOfTheMemory * physical : HUGE_VAL, true);
}

} // namespace

ReadingBounds readingBoundsOf(const std::filesystem::path& file)
{
    std::error_code unknown;
    const std::uintmax_t fileBytes = std::filesystem::file_size(file, unknown);
    return boundsOfFiles(unknown ? 0 : fileBytes);
}

void widenToFiles(std::uintmax_t bytes)
{
    const ReadingBounds bounds = boundsOfFiles(bytes);
    raiseTo(widenedTime, bounds.time.count());
    raiseTo(widenedBytes, bounds.bytes);
}

ReadingBounds predictedReading(const ModelWeight& weight)
{
    const auto each = [](double count, double cost) { return count * cost; };
    const double nanoseconds =
        each(static_cast<double>(weight.bodies), static_cast<double>(timePerBody.count())) +
        each(static_cast<double>(weight.edgesAndFaces), static_cast<double>(timePerEdgeOrFace.count())) +
        each(static_cast<double>(weight.loopEdgePairs), static_cast<double>(timePerLoopEdgePair.count())) +
        each(static_cast<double>(weight.edgePairsOnce), static_cast<double>(timePerEdgePairOnce.count())) +
        each(static_cast<double>(weight.cornerTriplesOnce), nanosecondsPerCornerTripleOnce);
    const double bytes = each(static_cast<double>(weight.bodies), bytesPerBody) +
                         each(static_cast<double>(weight.edgesAndFaces), bytesPerEdgeOrFace);
    return {std::chrono::milliseconds(clamped(std::ceil(nanoseconds / 1e6))), clamped(bytes)};
}

std::optional<std::string> widenReading(const ReadingBounds& predicted)
{
    const std::scoped_lock lock(predictionMutex);
    const ReadingBounds all{std::chrono::milliseconds(clamped(static_cast<double>(predictedSoFar.time.count()) +
                                                              static_cast<double>(predicted.time.count()))),
                            clamped(static_cast<double>(predictedSoFar.bytes) + static_cast<double>(predicted.bytes))};
    if (!availableAtStart)
        availableAtStart = availableBytes();
    const double available = *availableAtStart;
    if (static_cast<double>(all.bytes) > available)
        return fmt::format("would take about {}, more than the {} of memory available", sizeOf(all.bytes),
                           sizeOf(static_cast<std::uint64_t>(available)));
    if (all.time > longestReading)
        return fmt::format("would take about {:.0f} s, more than the hour that a read may take",
                           std::ceil(std::chrono::duration<double>(all.time).count()));
    predictedSoFar = all;
    // The margin stops at the hour, past which no prediction is read at all.
    const double milliseconds = std::min(timeMargin * static_cast<double>(all.time.count()),
                                         static_cast<double>(std::chrono::milliseconds(longestReading).count()));
    const ReadingBounds widened = boundsOf(
        {std::chrono::milliseconds(clamped(milliseconds)), clamped(memoryMargin * static_cast<double>(all.bytes))},
        available, false);
    raiseTo(widenedTime, widened.time.count());
    raiseTo(widenedBytes, widened.bytes);
    raiseTo(expectedTime, boundsOf({all.time, 0}, 0, false).time.count());
    return std::nullopt;
}

ReadingClock::ReadingClock() : m_start(std::chrono::steady_clock::now()), m_withoutBefore(timeWithout.load()) {}

std::chrono::nanoseconds ReadingClock::elapsed() const
{
    return std::chrono::steady_clock::now() - m_start - std::chrono::nanoseconds(timeWithout.load() - m_withoutBefore);
}

std::chrono::milliseconds expectedReading()
{
    return std::chrono::milliseconds(expectedTime.load());
}

ReadingBounds widenedBounds(const ReadingBounds& armed)
{
    return {std::max(armed.time, std::chrono::milliseconds(widenedTime.load())),
            std::max(armed.bytes, widenedBytes.load())};
}

void forgetWidening()
{
    const std::scoped_lock lock(predictionMutex);
    predictedSoFar = {};
    availableAtStart = availableBytes();
    widenedTime = 0;
    widenedBytes = 0;
    expectedTime = 0;
}

std::string overtime(std::chrono::milliseconds allowed)
{
    return fmt::format("reading and meshing it take longer than {} s", std::chrono::duration<double>(allowed).count());
}

std::string overmemory(std::uint64_t bytes)
{
    return fmt::format("reading it takes more than {} MiB", bytes / mebibyte);
}

namespace {

std::string displayOvertime(std::chrono::milliseconds allowed)
{
    return fmt::format("reading it and building its display take longer than {} s",
                       std::chrono::duration<double>(allowed).count());
}

std::string displayOvermemory(std::uint64_t bytes)
{
    return fmt::format("reading it and building its display take more than {} MiB", bytes / mebibyte);
}

} // namespace

ReadingGuard::ReadingGuard(const std::string& opening, const ReadingBounds& bounds) : m_bounds(bounds)
{
    silenceStandardError();
    m_opening = opening;
    m_reading.emplace(opening + "Open CASCADE ", "reading it");
    m_watchdog = std::jthread([this](const std::stop_token& stop) { watch(stop); });
}

// The display is no work of the kernel's, and says nothing on standard error but what may be seen.
void ReadingGuard::buildingTheDisplay()
{
    m_building = true;
    unsilenceStandardError();
    m_buildingLines.emplace(m_opening, "building its display");
}

ReadingGuard::~ReadingGuard()
{
    m_watchdog.request_stop();
    m_watchdog.join();
    m_buildingLines.reset();
    m_reading.reset();
    restoreStandardError();
}

// The bounds are asked again at every look, for the reader may widen them.
void ReadingGuard::watch(const std::stop_token& stop) const
{
    const std::string opening = onTheTerminal(m_opening);
    const ReadingClock clock;
    MachineShare share(gettid());
    auto lastLook = std::chrono::steady_clock::now();
    const std::uint64_t before = residentBytes();
    std::mutex mutex;
    std::unique_lock lock(mutex);
    std::condition_variable_any sleeper;
    while (!sleeper.wait_for(lock, stop, pollInterval, [&] { return stop.stop_requested(); })) {
        if (const auto now = std::chrono::steady_clock::now(); now - lastLook >= timeStep) {
            const double without = static_cast<double>((now - lastLook).count()) * (1 - share.sinceLastLook());
            timeWithout += static_cast<std::int64_t>(without);
            lastLook = now;
        }
        const ReadingBounds bounds = widenedBounds(m_bounds);
        if (clock.elapsed() >= bounds.time)
            endWith(opening + (m_building ? displayOvertime(bounds.time) : overtime(bounds.time)) + "\n");
        if (residentBytes() > before + bounds.bytes)
            endWith(opening + (m_building ? displayOvermemory(bounds.bytes) : overmemory(bounds.bytes)) + "\n");
    }
}

FatalSignals::FatalSignals(Recoverable recoverable) : m_former(std::make_unique<Former>())
{
    m_former->recoverable = recoverable;
    m_former->outer = innermostSignals.load();
    for (const int signal : fatalSignals)
        sigaction(signal, nullptr, &m_former->actions[signal]);
    innermostSignals = m_former.get();
    struct sigaction action
    {};
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO | onSignalStack;
    sigemptyset(&action.sa_mask);
    for (const int signal : fatalSignals)
        sigaction(signal, &action, nullptr);
}

FatalSignals::~FatalSignals()
{
    for (const int signal : fatalSignals)
        sigaction(signal, &m_former->actions[signal], nullptr);
    innermostSignals = m_former->outer;
}

CrashLines::CrashLines(const std::string& opening, const std::string& doing) : m_lines(std::make_unique<Lines>())
{
    const std::string start = onTheTerminal(opening);
    const std::string what = doing.empty() ? "" : " " + doing;
    for (const int signal : fatalSignals)
        m_lines->crashed[signal] = fmt::format("{}crashed{} ({})\n", start, what, nameOf(signal));
    m_lines->exhausted = start + "ran out of stack" + what + " (SIGSEGV)\n";
    m_lines->outer = innermostLines.load();
    innermostLines = m_lines.get();
}

CrashLines::~CrashLines()
{
    innermostLines = m_lines->outer;
    // A handler on another thread that took these lines is ending the program with one of them.
    while (linesTaken.load() > 0)
        pause();
}

SignalStack::SignalStack()
{
    if (hasSignalStack)
        return;
    hasSignalStack = true;
    constexpr std::size_t stackBytes = 256 * 1024;
    m_memory = std::make_unique<char[]>(stackBytes);
    stack_t stack{};
    stack.ss_sp = m_memory.get();
    stack.ss_size = stackBytes;
    m_installed = sigaltstack(&stack, &m_former) == 0;
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
        void* lowest = nullptr;
        std::size_t size = 0;
        if (pthread_attr_getstack(&attributes, &lowest, &size) == 0)
            stackBottom = reinterpret_cast<std::uintptr_t>(lowest);
        pthread_attr_destroy(&attributes);
    }
}

SignalStack::~SignalStack()
{
    if (!m_memory)
        return;
    hasSignalStack = false;
    stackBottom = 0;
    if (m_installed)
        sigaltstack(&m_former, nullptr);
}

namespace {

thread_local std::optional<SignalStack> workerStack;

} // namespace

// Open CASCADE runs its parallel loops on the task scheduler's workers; those of the calling thread's arena pass here
// as they join its work, before they take any of it.
class WorkerSignalStacks::Observer final : public tbb::task_scheduler_observer
{
public:
    Observer() { observe(true); }
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;
    ~Observer() override { observe(false); }

    void on_scheduler_entry(bool isWorker) override
    {
        if (isWorker && !workerStack)
            workerStack.emplace();
    }
};

WorkerSignalStacks::WorkerSignalStacks() : m_observer(std::make_unique<Observer>()) {}

WorkerSignalStacks::~WorkerSignalStacks() = default;

} // namespace kvr::zolt::host
