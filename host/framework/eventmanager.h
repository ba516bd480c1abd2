// Synchronous events. No lock is held while a listener runs, so it may publish, subscribe and unsubscribe itself.
#pragma once

#include "qef/qef.h"

#include <functional>
#include <shared_mutex>
#include <vector>

namespace kvr::zolt::host {

class EventManager final : public QEFObject<QEFIEventManagerInterface>
{
public:
    using ListenerPtr = QEFSmartPointer<QEFIEventListenerInterface>;

    // The id of a domain, which is registered if need be.
    std::int64_t domain(const std::string& name);
    void removeAllListeners();

    QEFResult_22_3 registerEventDomain(const std::string& name, std::int64_t& domain) override;
    QEFResult_22_3 getEventDomain(const std::string& name, std::int64_t& domain) override;
    QEFResult_22_3 sendEvent(const QEFEvent& event) override;
    QEFResult_22_3 addEventListener(std::int64_t domain, const ListenerPtr& listener, ListenMode mode,
                                    const QEFSequence<int>& numbers) override;
    QEFResult_22_3 removeEventListener(std::int64_t domain, const ListenerPtr& listener) override;

private:
    friend class Subscription;

    struct Listening
    {
        ListenerPtr listener;
        ListenMode mode;
        QEFSequence<int> numbers;
    };

    struct Domain
    {
        std::string name;
        QEFSequence<Listening> listenings; // copied in constant time for each event
    };

    std::int64_t idOf(const std::string& name) const;
    bool isKnown(std::int64_t domain) const { return domain > 0 && domain <= std::ssize(m_domains); }
    bool add(std::int64_t domain, const Listening& listening);
    bool remove(std::int64_t domain, const ListenerPtr& listener);

    std::shared_mutex m_mutex;
    std::vector<Domain> m_domains; // the id is the position, counted from 1
};

// Has a function called with every event of a domain, for as long as it lives.
class [[nodiscard]] Subscription
{
public:
    Subscription(EventManager& events, const std::string& domainName, std::function<void(const QEFEvent&)> handle);
    ~Subscription();
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

private:
    QEFSmartPointer<EventManager> m_events;
    std::int64_t m_domain;
    EventManager::ListenerPtr m_listener;
};

} // namespace kvr::zolt::host
