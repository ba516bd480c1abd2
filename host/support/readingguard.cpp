#include "host/support/readingguard.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <pthread.h>
#include <tbb/task_scheduler_observer.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/common_interface_defs.h>
#endif

namespace kvr::zolt::host {
namespace {

using namespace std::chrono_literals;

constexpr std::uint64_t mebibyte = std::uint64_t{1} << 20;

// Of the real files that the tests read, none takes more than 9 s (terrain.brep, 3.3 MiB, meshed into 285,620
// triangles) or adds more than 180 MiB (the same); large valid files of 50 to 100 MiB take about 2 minutes and 3 to
// 5 GB. A small file that places a part some ten thousand times over (an assembly of 101 by 101 boxes, 78 KB) adds
// about 180 MiB. The bounds leave each of them a margin of two times or more. A part placed many times costs far more
// than its placements take of the file: 900 placements of a prism of 102 faces take 0.6 MB and add 390 MiB, hence the
// memory for each MiB.
constexpr std::chrono::milliseconds baseTime = 15s, timePerMiB = 8s;
constexpr std::uint64_t baseBytes = 256 * mebibyte, bytesPerMiB = 1024 * mebibyte;
// Past most of the machine's memory, the system would end the program without a word.
constexpr double mostOfTheMemory = 0.75;
// What a model costs the read for each thing that it makes, measured on boards of one prism placed many times over in
// one assembly, of 6, 100 and 1,000 faces (24, 588 and 5,988 edges bounding them, 96, 20,776 and 2,007,976 pairs of
// edges in a loop), each read at two counts of placements (1,000 and 10,000, 200 and 2,000, 20 and 200) and timed
// from file to display with its peak memory, the difference over the placements added: a placement of the box takes
// 0.36 ms and 25 KiB, one of the prism of 100 faces 3.8 ms and 420 KiB, one of 1,000 faces 84 ms and 4.1 MiB (and
// one of 3,000 faces 0.61 s, where these costs give 0.57 s). The healing of a face orders the edges of each of its
// loops at a cost of the square of their number.
constexpr std::uint64_t bytesPerBody = 7680, bytesPerEdgeOrFace = 610;
constexpr std::chrono::nanoseconds timePerBody = 230us, timePerEdgeOrFace = 4300ns, timePerLoopEdgePair = 27ns;
// What the first placement of a part costs beyond the others, measured on the same prisms placed once: the reader
// translates a loop of n edges at a cost of n^2 (1.3 s for the prism of 1,000 faces, 5.7 s for 3,000) and a polygon
// of n corners, in a faceted solid, at one of n^3 (Open CASCADE alone takes 0.9, 4.5, 14.8 and 30.9 s to transfer
// faceted prisms of 500, 1,000, 1,500 and 2,000 sides).
constexpr std::chrono::nanoseconds timePerEdgePairOnce = 450ns;
constexpr double nanosecondsPerCornerTripleOnce = 2.2;
// The bounds of a read that its weigh widens leave what it predicts these margins. The measures were taken beside
// three other reads, on a machine of 15 cores; with a dozen beside it, the prism of 3,000 faces placed once took 19 s
// in place of 5.7 s. The time grows again with the load on the machine beyond its cores: the prism of 1,000 faces
// placed 1,000 times took 80 s under a load of 15, and more than 256 s under one of 68.
constexpr double timeMargin = 3, memoryMargin = 2;
// Past this a read would not end in any time that someone waits for.
constexpr std::chrono::hours longestReading{1};
// Under AddressSanitizer every allocation carries red zones and freed memory waits in quarantine.
#ifdef __SANITIZE_ADDRESS__
constexpr double sanitizerTime = 2, sanitizerBytes = 3;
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

// The lines are made before anything can go wrong: a signal handler may only write them out.
struct Ending
{
    int error = -1; // the program's standard error, while the read's own goes nowhere
    std::array<std::string, NSIG> crashed;
    std::string exhausted;
};

Ending ending;
std::atomic<bool> armed = false;

std::atomic<bool> ended = false;

// Where two threads fault at once, or one faults as the watch ends the read, the first to come writes its line and ends
// the program; the others wait for the end, so that one line is written.
[[noreturn]] void endWith(const std::string& line) noexcept
{
    if (ended.exchange(true))
        for (;;)
            pause();
    for (std::size_t written = 0; written < line.size();) {
        const ssize_t count = write(ending.error, line.data() + written, line.size() - written);
        if (count <= 0)
            break;
        written += static_cast<std::size_t>(count);
    }
    _exit(1);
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
    ending.error = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (ending.error >= 0 && nowhere >= 0)
        dup2(nowhere, STDERR_FILENO);
    if (nowhere >= 0)
        close(nowhere);
#ifdef __SANITIZE_ADDRESS__
    // A finding of the sanitizer is no report of the read's, and must be seen.
    if (ending.error >= 0)
        __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(ending.error)));
#endif
}

// Gives standard error back, still keeping a copy for the last line.
void unsilenceStandardError()
{
    if (ending.error < 0)
        return;
#ifdef __SANITIZE_ADDRESS__
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(STDERR_FILENO)));
#endif
    dup2(ending.error, STDERR_FILENO);
}

void restoreStandardError()
{
    if (ending.error < 0)
        return;
    unsilenceStandardError();
    close(ending.error);
    ending.error = -1;
}

std::array<struct sigaction, NSIG> formerActions{};
FatalSignals::Recoverable recoverableHere = nullptr;
thread_local std::uintptr_t stackBottom = 0; // of a thread with a SignalStack

// A stack that runs out faults just below its lowest page, or a frame's size below it.
bool exhaustsStack(const siginfo_t& info)
{
    constexpr std::uintptr_t reach = mebibyte;
    const auto address = reinterpret_cast<std::uintptr_t>(info.si_addr);
    return stackBottom != 0 && address + reach >= stackBottom && address < stackBottom + reach;
}

bool formerHandles(int signal)
{
    const struct sigaction& former = formerActions[signal];
    return (former.sa_flags & SA_SIGINFO) ? former.sa_sigaction != nullptr
                                          : former.sa_handler != SIG_DFL && former.sa_handler != SIG_IGN;
}

void onFatalSignal(int signal, siginfo_t* info, void* context)
{
    const bool byHardware = info && info->si_code > 0 && signal != SIGABRT;
    const bool exhausted = byHardware && signal == SIGSEGV && exhaustsStack(*info);
    if (byHardware && !exhausted && formerHandles(signal) && recoverableHere && recoverableHere()) {
        const struct sigaction& former = formerActions[signal];
        if (former.sa_flags & SA_SIGINFO)
            former.sa_sigaction(signal, info, context);
        else
            former.sa_handler(signal);
        return;
    }
    if (armed)
        endWith(exhausted ? ending.exhausted : ending.crashed[signal]);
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

// How many times over the machine's cores are asked for, at least once.
double loadBeyondTheCores()
{
    double load = 0;
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    if (getloadavg(&load, 1) != 1 || cores <= 0)
        return 1;
    return std::max(1.0, load / static_cast<double>(cores));
}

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
// What the weighs of the read under way predicted, all together: a read may weigh more than one file.
std::mutex predictionMutex;
ReadingBounds predictedSoFar{};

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

ReadingBounds readingBoundsOf(const std::filesystem::path& file)
{
    std::error_code unknown;
    const std::uintmax_t fileBytes = std::filesystem::file_size(file, unknown);
    const double physical = static_cast<double>(sysconf(_SC_PHYS_PAGES)) * static_cast<double>(sysconf(_SC_PAGESIZE));
    return boundsOf(readingBudgetOf(unknown ? 0 : fileBytes), physical > 0 ? mostOfTheMemory * physical : HUGE_VAL,
                    true);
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
    const double available = availableBytes();
    if (static_cast<double>(all.bytes) > available)
        return fmt::format("would take about {}, more than the {} of memory available", sizeOf(all.bytes),
                           sizeOf(static_cast<std::uint64_t>(available)));
    if (all.time > longestReading)
        return fmt::format("would take about {:.0f} s, more than the hour that a read may take",
                           std::ceil(std::chrono::duration<double>(all.time).count()));
    predictedSoFar = all;
    const double milliseconds = timeMargin * loadBeyondTheCores() * static_cast<double>(all.time.count());
    const ReadingBounds widened = boundsOf(
        {std::chrono::milliseconds(clamped(milliseconds)), clamped(memoryMargin * static_cast<double>(all.bytes))},
        available, false);
    raiseTo(widenedTime, widened.time.count());
    raiseTo(widenedBytes, widened.bytes);
    raiseTo(expectedTime, boundsOf({all.time, 0}, 0, false).time.count());
    return std::nullopt;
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
    // A line of progress may stand on the terminal.
    m_opening = isatty(ending.error) ? "\r\033[K" + opening : opening;
    for (const int signal : fatalSignals)
        ending.crashed[signal] = fmt::format("{}Open CASCADE crashed reading it ({})\n", m_opening, nameOf(signal));
    ending.exhausted = m_opening + "Open CASCADE ran out of stack reading it (SIGSEGV)\n";
    armed = true;
    m_watchdog = std::jthread([this](const std::stop_token& stop) { watch(stop); });
}

// The display is no work of the kernel's, and says nothing on standard error but what may be seen.
void ReadingGuard::buildingTheDisplay()
{
    m_building = true;
    unsilenceStandardError();
}

ReadingGuard::~ReadingGuard()
{
    m_watchdog.request_stop();
    m_watchdog.join();
    armed = false;
    restoreStandardError();
}

// The bounds are asked again at every look, for the reader may widen them.
void ReadingGuard::watch(const std::stop_token& stop) const
{
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t before = residentBytes();
    std::mutex mutex;
    std::unique_lock lock(mutex);
    std::condition_variable_any sleeper;
    while (!sleeper.wait_for(lock, stop, pollInterval, [&] { return stop.stop_requested(); })) {
        const ReadingBounds bounds = widenedBounds(m_bounds);
        if (std::chrono::steady_clock::now() >= start + bounds.time)
            endWith(m_opening + (m_building ? displayOvertime(bounds.time) : overtime(bounds.time)) + "\n");
        if (residentBytes() > before + bounds.bytes)
            endWith(m_opening + (m_building ? displayOvermemory(bounds.bytes) : overmemory(bounds.bytes)) + "\n");
    }
}

FatalSignals::FatalSignals(Recoverable recoverable)
{
    recoverableHere = recoverable;
    struct sigaction action
    {};
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO | onSignalStack;
    sigemptyset(&action.sa_mask);
    for (const int signal : fatalSignals)
        sigaction(signal, &action, &formerActions[signal]);
}

FatalSignals::~FatalSignals()
{
    for (const int signal : fatalSignals)
        sigaction(signal, &formerActions[signal], nullptr);
    recoverableHere = nullptr;
}

SignalStack::SignalStack()
{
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
