// The publisher and provider of a process's services. A host makes one and hands it to every component it loads.
#pragma once

#include "qef/object.h"
#include "qef/services.h"

#include <shared_mutex>
#include <vector>

namespace QEF::Framework {

class QEFServiceRegistry final : public QEFObject<QEFIServicePublisherInterface, QEFIServiceProviderInterface>
{
public:
    void publishFactory(const std::string& name, const QEFSmartPointer<QEFIServiceFactoryInterface>& factory) override;
    void publishService(const std::string& name, const QEFIService& service) override;
    void unpublish(const std::string& name) override;
    // There is one version of each service here, so the filter chooses nothing.
    QEFIService getService(const std::string& name, const std::string& filter, QEFResult_22_3& result) override;

    // Empty when nothing is published under the name.
    QEFIService find(std::string_view name);
    // Latest first. Services hold their provider, so a host calls this before it lets go of the registry.
    void unpublishAll();

private:
    struct Entry
    {
        std::string name;
        QEFIService service;
        QEFSmartPointer<QEFIServiceFactoryInterface> factory;
    };

    ~QEFServiceRegistry() override;
    void publish(Entry entry);

    std::shared_mutex m_mutex; // never held while a service is made or released
    std::vector<Entry> m_entries;
};

} // namespace QEF::Framework
