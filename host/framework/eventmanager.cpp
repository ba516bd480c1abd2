#include "host/framework/eventmanager.h"

#include "host/support/callmonitor.h"

#include <mutex>

namespace kvr::zolt::host {
namespace {

QEFResult_22_3 succeedIf(bool condition)
{
    return condition ? QEFResult_22_3() : QEFResult_22_3::notImplemented();
}

class FunctionListener final : public QEFObject<QEFIEventListenerInterface>
{
public:
    explicit FunctionListener(std::function<void(const QEFEvent&)> handle) : m_handle(std::move(handle)) {}

    bool handleEvent(const QEFEvent& event) override
    {
        m_handle(event);
        return false;
    }

private:
    std::function<void(const QEFEvent&)> m_handle;
};

} // namespace

std::int64_t EventManager::domain(const std::string& name)
{
    const std::scoped_lock lock(m_mutex);
    if (const std::int64_t id = idOf(name))
        return id;
    m_domains.push_back({.name = name});
    return std::ssize(m_domains);
}

void EventManager::removeAllListeners()
{
    std::vector<QEFSequence<Listening>> released; // after the lock, since a dying listener may call back
    const std::scoped_lock lock(m_mutex);
    for (Domain& each : m_domains)
        released.push_back(std::move(each.listenings));
}

QEFResult_22_3 EventManager::registerEventDomain(const std::string& name, std::int64_t& id)
{
    HOST_FALLIBLE();
    id = domain(name);
    return {};
}

QEFResult_22_3 EventManager::getEventDomain(const std::string& name, std::int64_t& domain)
{
    HOST_FALLIBLE();
    const std::shared_lock lock(m_mutex);
    const std::int64_t id = idOf(name);
    if (id)
        domain = id;
    return succeedIf(id != 0);
}

QEFResult_22_3 EventManager::sendEvent(const QEFEvent& event)
{
    HOST_FALLIBLE();
    std::shared_lock lock(m_mutex);
    if (!isKnown(event.domain))
        return QEFResult_22_3::notImplemented();
    const QEFSequence<Listening> listenings = m_domains[event.domain - 1].listenings;
    lock.unlock();

    for (const auto& [listener, mode, numbers] : listenings) {
        if ((mode == ListenMode::AllEvents || numbers.contains(event.number)) && listener->handleEvent(event))
            break;
    }
    return {};
}

QEFResult_22_3 EventManager::addEventListener(std::int64_t domain, const ListenerPtr& listener, ListenMode mode,
                                              const QEFSequence<int>& numbers)
{
    HOST_FALLIBLE();
    return succeedIf(listener && add(domain, {listener, mode, numbers}));
}

// Never made to fail: a listener that stayed could not be freed by anybody.
QEFResult_22_3 EventManager::removeEventListener(std::int64_t domain, const ListenerPtr& listener)
{
    HOST_LOGGED(domain);
    return succeedIf(remove(domain, listener));
}

std::int64_t EventManager::idOf(const std::string& name) const
{
    const auto found = std::ranges::find(m_domains, name, &Domain::name);
    return found == m_domains.end() ? 0 : found - m_domains.begin() + 1;
}

bool EventManager::add(std::int64_t domain, const Listening& listening)
{
    const std::scoped_lock lock(m_mutex);
    if (isKnown(domain))
        m_domains[domain - 1].listenings.append(listening);
    return isKnown(domain);
}

bool EventManager::remove(std::int64_t domain, const ListenerPtr& listener)
{
    const std::scoped_lock lock(m_mutex);
    return isKnown(domain) && std::erase_if(m_domains[domain - 1].listenings.edit(),
                                            [&](const Listening& each) { return each.listener == listener; }) > 0;
}

Subscription::Subscription(EventManager& events, const std::string& domainName,
                           std::function<void(const QEFEvent&)> handle)
    : m_events(&events),
      m_domain(events.domain(domainName)),
      m_listener(makeObject<FunctionListener>(std::move(handle)))
{
    m_events->add(m_domain, {m_listener, ListenMode::AllEvents, {}});
}

Subscription::~Subscription()
{
    m_events->remove(m_domain, m_listener);
}

} // namespace kvr::zolt::host
