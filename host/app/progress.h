// Says what the program is busy with, on a terminal and only once that has taken a while, with the time that it has
// taken and, once known, about how long it takes in all. The line goes when the work is done.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace kvr::zolt::host {

class [[nodiscard]] Progress
{
public:
    // How long the work is expected to take in all, as far as it is known yet; asked again at every tick.
    using Expected = std::function<std::chrono::milliseconds()>;

    explicit Progress(std::string activity, Expected expected = {});

private:
    std::jthread m_ticker;
};

} // namespace kvr::zolt::host
