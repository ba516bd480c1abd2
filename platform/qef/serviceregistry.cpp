#include "qef/serviceregistry.h"

#include <algorithm>
#include <mutex>
#include <optional>

namespace QEF::Framework {

QEFServiceRegistry::~QEFServiceRegistry()
{
    unpublishAll();
}

void QEFServiceRegistry::publishFactory(const std::string& name,
                                        const QEFSmartPointer<QEFIServiceFactoryInterface>& factory)
{
    publish({.name = name, .factory = factory});
}

void QEFServiceRegistry::publishService(const std::string& name, const QEFIService& service)
{
    publish({.name = name, .service = service});
}

void QEFServiceRegistry::publish(Entry entry)
{
    unpublish(entry.name);
    const std::unique_lock lock(m_mutex);
    m_entries.push_back(std::move(entry));
}

void QEFServiceRegistry::unpublish(const std::string& name)
{
    std::unique_lock lock(m_mutex);
    const auto position = std::ranges::find(m_entries, name, &Entry::name);
    if (position == m_entries.end())
        return;
    const Entry entry = std::move(*position);
    m_entries.erase(position);
    lock.unlock();

    if (entry.factory)
        entry.factory->orphanFactory();
}

void QEFServiceRegistry::unpublishAll()
{
    const auto latestName = [this] {
        const std::shared_lock lock(m_mutex);
        return m_entries.empty() ? std::optional<std::string>() : m_entries.back().name;
    };
    while (const auto name = latestName())
        unpublish(*name);
}

QEFIService QEFServiceRegistry::find(std::string_view name)
{
    std::shared_lock lock(m_mutex);
    const auto entry = std::ranges::find(m_entries, name, &Entry::name);
    if (entry == m_entries.end())
        return {};
    if (!entry->factory)
        return entry->service;
    const auto factory = entry->factory;
    lock.unlock();

    return factory->getServiceInstance();
}

QEFIService QEFServiceRegistry::getService(const std::string& name, const std::string&, QEFResult_22_3& result)
{
    QEFIService service = find(name);
    result = service ? QEFResult_22_3() : QEFResult_22_3::notImplemented().addParam(name);
    return service;
}

} // namespace QEF::Framework
