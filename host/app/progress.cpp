/*
 * Runs a thread that redraws one terminal line with an activity and its elapsed time. The
 * constructor starts it only where standard error is a terminal, and hands it a descriptor that
 * the thread itself closes. Destroying the Progress ends it: std::jthread requests the stop, which
 * wakes the ticker from its wait, and joins.
 */
#include "host/app/progress.h"

#include "host/app/printable.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cmath>
#include <condition_variable>
#include <mutex>

namespace kvr::zolt::host {
namespace {

void say(int terminal, const std::string& text)
{
    [[maybe_unused]] const ssize_t ignored = write(terminal, text.data(), text.size());
}

// Writes on a copy of the terminal's descriptor: while a file is read, standard error itself goes nowhere.
void tick(const std::stop_token& stop, const std::string& activity, const Progress::Expected& expected, int terminal)
{
    using namespace std::chrono_literals;
    constexpr char clearLine[] = "\r\033[K";
    constexpr int quietTicks = 5;

    std::mutex mutex;
    std::unique_lock lock(mutex);
    std::condition_variable_any sleeper;
    int ticks = 0;
    while (!sleeper.wait_for(lock, stop, 100ms, [&] { return stop.stop_requested(); })) {
        // Ticks 1 to 5 stay silent, so the first text comes at tick 6 and reads 0.6 s; with 2.3 s
        // expected it adds "of about 3 s".
        if (++ticks <= quietTicks)
            continue;
        const double seconds = ticks / 10.0;
        const double inAll = expected ? std::chrono::duration<double>(expected()).count() : 0;
        say(terminal, inAll > seconds ? fmt::format("{}{}... {:.1f} s of about {:.0f} s", clearLine, activity, seconds,
                                                    std::ceil(inAll))
                                      : fmt::format("{}{}... {:.1f} s", clearLine, activity, seconds));
    }
    if (ticks > quietTicks)
        say(terminal, clearLine);
    close(terminal);
}

} // namespace

Progress::Progress(std::string activity, Expected expected)
{
    if (!isatty(STDERR_FILENO))
        return;
    // Numbered 3 or higher, so that the copy cannot take the place of a closed standard stream.
    if (const int terminal = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1); terminal >= 0)
        m_ticker = std::jthread(tick, printable(activity), std::move(expected), terminal);
}

} // namespace kvr::zolt::host
