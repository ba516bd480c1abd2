// A platform service that is fetched on first use and then kept. Any thread may ask; once the service is there, asking
// takes no lock.
#pragma once

#include "qef/qef.h"

#include <atomic>
#include <mutex>

namespace kvr::zolt::plugin::geometry {

template <class Interface, QEFIService (*fetch)()>
class LazyService
{
public:
    // Empty while the platform has no such service; the next call then asks again.
    QEFSmartPointer<Interface> get()
    {
        if (Interface* service = m_published.load(std::memory_order_acquire))
            return service;

        const std::scoped_lock lock(m_mutex);
        if (!m_service)
            m_service = quietCast<Interface>(fetch());
        m_published.store(m_service.get(), std::memory_order_release);
        return m_service;
    }

    // Not while another thread asks.
    void reset()
    {
        m_published = nullptr;
        m_service.reset();
    }

private:
    std::atomic<Interface*> m_published = nullptr;
    std::mutex m_mutex;
    QEFSmartPointer<Interface> m_service;
};

} // namespace kvr::zolt::plugin::geometry
