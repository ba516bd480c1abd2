#include "host/app/progress.h"

#include "host/app/printable.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>

namespace kvr::zolt::host {
namespace {

void say(int terminal, const std::string& text)
{
    [[maybe_unused]] const ssize_t ignored = write(terminal, text.data(), text.size());
}

// Writes on a copy of the terminal's descriptor: while a file is read, standard error itself goes nowhere.
void tick(const std::stop_token& stop, const std::string& activity, int terminal)
{
    using namespace std::chrono_literals;
    constexpr char clearLine[] = "\r\033[K";
    constexpr int quietTicks = 5;

    std::mutex mutex;
    std::unique_lock lock(mutex);
    std::condition_variable_any sleeper;
    int ticks = 0;
    while (!sleeper.wait_for(lock, stop, 100ms, [&] { return stop.stop_requested(); })) {
        if (++ticks > quietTicks)
            say(terminal, fmt::format("{}{}... {:.1f} s", clearLine, activity, ticks / 10.0));
    }
    if (ticks > quietTicks)
        say(terminal, clearLine);
    close(terminal);
}

} // namespace

Progress::Progress(std::string activity)
{
    if (!isatty(STDERR_FILENO))
        return;
    if (const int terminal = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1); terminal >= 0)
        m_ticker = std::jthread(tick, printable(activity), terminal);
}

} // namespace kvr::zolt::host
