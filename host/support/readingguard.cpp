#include "host/support/readingguard.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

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

[[noreturn]] void endWith(const std::string& line) noexcept
{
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

void restoreStandardError()
{
    if (ending.error < 0)
        return;
#ifdef __SANITIZE_ADDRESS__
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(STDERR_FILENO)));
#endif
    dup2(ending.error, STDERR_FILENO);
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
    const ReadingBounds budget = readingBudgetOf(unknown ? 0 : fileBytes);
    const double seconds =
        std::chrono::duration<double>(budget.time).count() * sanitizerTime * scaleFrom("LUMIVANE_TIME_BOUND_SCALE");
    const double physical = static_cast<double>(sysconf(_SC_PHYS_PAGES)) * static_cast<double>(sysconf(_SC_PAGESIZE));
    const double bytes = std::min(static_cast<double>(budget.bytes) * sanitizerBytes,
                                  physical > 0 ? mostOfTheMemory * physical : HUGE_VAL) *
                         scaleFrom("LUMIVANE_MEMORY_BOUND_SCALE");
    const double steps = std::max(1.0, std::round(seconds / std::chrono::duration<double>(timeStep).count()));
    return {static_cast<int>(steps) * timeStep,
            std::max<std::uint64_t>(1, static_cast<std::uint64_t>(std::llround(bytes / mebibyte))) * mebibyte};
}

std::string overtime(std::chrono::milliseconds allowed)
{
    return fmt::format("reading and meshing it take longer than {} s", std::chrono::duration<double>(allowed).count());
}

std::string overmemory(std::uint64_t bytes)
{
    return fmt::format("reading it takes more than {} MiB", bytes / mebibyte);
}

ReadingGuard::ReadingGuard(const std::string& opening, const ReadingBounds& bounds) : m_bounds(bounds)
{
    silenceStandardError();
    // A line of progress may stand on the terminal.
    const std::string start = isatty(ending.error) ? "\r\033[K" + opening : opening;
    for (const int signal : fatalSignals)
        ending.crashed[signal] = fmt::format("{}Open CASCADE crashed reading it ({})\n", start, nameOf(signal));
    ending.exhausted = start + "Open CASCADE ran out of stack reading it (SIGSEGV)\n";
    m_overtime = start + overtime(bounds.time) + "\n";
    m_overmemory = start + overmemory(bounds.bytes) + "\n";
    armed = true;
    m_watchdog = std::jthread([this](const std::stop_token& stop) { watch(stop); });
}

ReadingGuard::~ReadingGuard()
{
    m_watchdog.request_stop();
    m_watchdog.join();
    armed = false;
    restoreStandardError();
}

void ReadingGuard::watch(const std::stop_token& stop) const
{
    const auto end = std::chrono::steady_clock::now() + m_bounds.time;
    const std::uint64_t before = residentBytes();
    std::mutex mutex;
    std::unique_lock lock(mutex);
    std::condition_variable_any sleeper;
    while (!sleeper.wait_for(lock, stop, pollInterval, [&] { return stop.stop_requested(); })) {
        if (std::chrono::steady_clock::now() >= end)
            endWith(m_overtime);
        if (residentBytes() > before + m_bounds.bytes)
            endWith(m_overmemory);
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

} // namespace kvr::zolt::host
