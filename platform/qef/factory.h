// The base of a component's factory. Constructing one publishes it; the publisher owns it from then on.
#pragma once

#include "qef/serviceaccess.h"

#include <mutex>

namespace QEF::Framework {

class QEFFactory_22_3 : public QEFObject<QEFIServiceFactoryInterface>, private QEFIFactoryAccess
{
public:
    QEFIService getServiceInstance() override;
    void orphanFactory() override;
    bool checkServiceUnpublish() override;

    // A new service that holds no reference yet.
    virtual QEFIServiceAccess* createServiceInstance(QEFIFactoryAccess* factoryAccess) = 0;
    virtual std::string getVersionInfo(const std::string& key) = 0;

protected:
    // This kernel knows neither versions nor licences, and makes every service once: it reads the first two arguments.
    QEFFactory_22_3(const QEFSmartPointer<QEFIServicePublisherInterface>& publisher, const char* serviceName,
                    bool singleInstance, const std::string& majorVersion, const std::string& minorVersion,
                    const char* identification);

private:
    QEFSmartPointer<QEFIServiceFactoryInterface> getFactory() override;
    QEFSmartPointer<QEFIServicePublisherInterface> getPublisher() override;

    std::atomic<QEFIServicePublisherInterface*> m_publisher; // the owner, hence not counted
    std::mutex m_mutex;
    QEFSmartPointer<QEFIServiceAccess> m_service;
};

} // namespace QEF::Framework
