#include "host/app/progress.h"

#include "host/app/printable.h"

#include <fmt/format.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>

namespace kvr::zolt::host {
namespace {

void tick(const std::stop_token& stop, const std::string& activity)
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
            fmt::print(stderr, "{}{}... {:.1f} s", clearLine, activity, ticks / 10.0);
    }
    if (ticks > quietTicks)
        std::fputs(clearLine, stderr);
}

} // namespace

Progress::Progress(std::string activity)
{
    if (isatty(STDERR_FILENO))
        m_ticker = std::jthread(tick, printable(activity));
}

} // namespace kvr::zolt::host
