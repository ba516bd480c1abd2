// A platform service that is fetched on first use and then kept. Any thread may ask; once the service is settled,
// asking takes no lock.
#pragma once

#include "qef/qef.h"

#include <atomic>
#include <mutex>

namespace kvr::zolt::plugin::geometry {

// What a fetch that found no service leaves for the next call.
enum class WhenMissing
{
    AskAgain,  // the next call fetches again
    StayEmpty, // the first answer is kept, empty or not
};

template <class Interface, QEFIService (*fetch)(), WhenMissing whenMissing = WhenMissing::AskAgain>
class LazyService
{
public:
    // Empty while the platform has no such service.
    QEFSmartPointer<Interface> get()
    {
        if (m_settled.load(std::memory_order_acquire))
            return m_service;

        const std::scoped_lock lock(m_mutex);
        if (!m_settled.load(std::memory_order_relaxed)) {
            m_service = quietCast<Interface>(fetch());
            m_settled.store(m_service || whenMissing == WhenMissing::StayEmpty, std::memory_order_release);
        }
        return m_service;
    }

    // Not while another thread asks.
    void reset()
    {
        m_settled = false;
        m_service.reset();
    }

private:
    std::atomic<bool> m_settled = false; // once set, m_service is no longer written
    std::mutex m_mutex;
    QEFSmartPointer<Interface> m_service;
};

} // namespace kvr::zolt::plugin::geometry
