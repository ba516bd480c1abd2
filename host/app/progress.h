// Says what the program is busy with, on a terminal and only once that has taken a while. The line goes when the work
// is done.
#pragma once

#include <string>
#include <thread>

namespace kvr::zolt::host {

class [[nodiscard]] Progress
{
public:
    explicit Progress(std::string activity);

private:
    std::jthread m_ticker;
};

} // namespace kvr::zolt::host
