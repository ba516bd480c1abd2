// How services are published and found, and what a component tells about itself.
#pragma once

#include "qef/result.h"
#include "qef/smartpointer.h"

namespace QEF::Framework {

class QEFIServiceProviderInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIServiceProviderInterface, QEFIServiceInterface, "QEF.Framework.QEFIServiceProvider")

    // The filter narrows the choice among several versions of a service.
    virtual QEFIService getService(const std::string& name, const std::string& filter, QEFResult_22_3& result) = 0;
};

class QEFIServiceFactoryInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIServiceFactoryInterface, QEFIServiceInterface, "QEF.Framework.QEFIServiceFactory")

    // The factory's one service, made on first request.
    virtual QEFIService getServiceInstance() = 0;
    // The publisher is done with the factory: it lets go of its service and makes no other.
    virtual void orphanFactory() = 0;
    // Whether nobody but the factory holds its service.
    virtual bool checkServiceUnpublish() = 0;
};

class QEFIServicePublisherInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIServicePublisherInterface, QEFIServiceInterface, "QEF.Framework.QEFIServicePublisher")

    // Both replace whatever was published under the name.
    virtual void publishFactory(const std::string& name,
                                const QEFSmartPointer<QEFIServiceFactoryInterface>& factory) = 0;
    virtual void publishService(const std::string& name, const QEFIService& service) = 0;
    virtual void unpublish(const std::string& name) = 0;
};

class QEFIServiceInfoInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIServiceInfoInterface, QEFIServiceInterface, "QEF.Framework.QEFIServiceInfo", 0xae89535be7c13f9e,
                  0x8bc4dba870482a04)

    virtual QEFResult_22_3 getInfo(const std::string& key, std::string& value) = 0;
    virtual QEFResult_22_3 getMajorVersion(std::string& value) = 0;
    virtual QEFResult_22_3 getMinorVersion(std::string& value) = 0;
    virtual QEFResult_22_3 getBuildNumber(std::string& value) = 0;
    virtual QEFResult_22_3 getKernelMajorVersion(std::string& value) = 0;
    virtual QEFResult_22_3 getKernelMinorVersion(std::string& value) = 0;
    virtual QEFResult_22_3 getBuildDate(std::string& value) = 0;
    virtual QEFResult_22_3 getBuildTime(std::string& value) = 0;
    virtual QEFResult_22_3 getPlatform(std::string& value) = 0;
    virtual QEFResult_22_3 getName(std::string& value) = 0;
};

// The type of QEF_Comp_Init, the function by which a loader starts a component.
using QEFComponentInit = int (*)(const QEFSmartPointer<QEFIServicePublisherInterface>& publisher);

} // namespace QEF::Framework
