#include "qef/factory.h"

namespace QEF::Framework {

QEFFactory_22_3::QEFFactory_22_3(const QEFSmartPointer<QEFIServicePublisherInterface>& publisher,
                                 const char* serviceName, bool, const std::string&, const std::string&, const char*)
    : m_publisher(publisher.get())
{
    const auto pin = pinReferences();
    publisher->publishFactory(serviceName, this);
}

QEFIService QEFFactory_22_3::getServiceInstance()
{
    const std::lock_guard lock(m_mutex);
    if (!m_service && m_publisher)
        m_service = createServiceInstance(this);
    return m_service;
}

void QEFFactory_22_3::orphanFactory()
{
    std::unique_lock lock(m_mutex);
    auto service = std::move(m_service);
    lock.unlock();

    service.reset(); // while it can still reach the other services
    m_publisher = nullptr;
}

bool QEFFactory_22_3::checkServiceUnpublish()
{
    const std::lock_guard lock(m_mutex);
    return !m_service || m_service->compareReferenceCount(1) == 0;
}

QEFSmartPointer<QEFIServiceFactoryInterface> QEFFactory_22_3::getFactory()
{
    return this;
}

QEFSmartPointer<QEFIServicePublisherInterface> QEFFactory_22_3::getPublisher()
{
    return m_publisher.load();
}

} // namespace QEF::Framework
