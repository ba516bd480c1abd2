#include "qef/object.h"

namespace QEF {

std::int64_t newInstanceId()
{
    // Each thread draws a block of ids at a time, so that threads making objects do not contend for the counter.
    constexpr std::int64_t blockSize = 1024;
    static std::atomic<std::int64_t> reserved = 0;
    thread_local std::int64_t last = 0;

    if (last % blockSize == 0)
        last = reserved.fetch_add(blockSize, std::memory_order_relaxed);
    return ++last;
}

bool ReferenceCount::addIfAlive()
{
    int count = value();
    while (count > 0) {
        if (m_value.compare_exchange_weak(count, count + 1, std::memory_order_relaxed))
            return true;
    }
    return false;
}

} // namespace QEF
