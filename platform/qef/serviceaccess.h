// The framework's part of every object of a component: its count, its identity and its way to other services.
#pragma once

#include "qef/object.h"
#include "qef/services.h"

#include <memory>

namespace QEF {

// Finds an object for as long as it lives, without keeping it alive.
class QEFIWeakReferenceInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIWeakReferenceInterface, QEFIServiceInterface, "QEF.QEFIWeakReference")

    virtual QEFIService lock() = 0;
};

class QEFIWeakReferenceSupportInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIWeakReferenceSupportInterface, QEFIServiceInterface, "QEF.QEFIWeakReferenceSupport")

    virtual QEFSmartPointer<QEFIWeakReferenceInterface> getWeakReference() = 0;
};

namespace Framework {

// What a factory gives its service, and each object of the component the objects it makes.
class QEFIFactoryAccess
{
public:
    virtual QEFSmartPointer<QEFIServiceFactoryInterface> getFactory() = 0;
    // Empty once the factory is orphaned.
    virtual QEFSmartPointer<QEFIServicePublisherInterface> getPublisher() = 0;

protected:
    ~QEFIFactoryAccess() = default;
};

class QEFIServiceAccess : public QEFIServiceInterface
{
    // An aggregated object never forwards this id, so it always leads to the object's own framework part.
    QEF_INTERFACE(QEFIServiceAccess, QEFIServiceInterface, "QEF.Framework.QEFIServiceAccess", 0x502ec472598d3022,
                  0x86436f0150af342e)

    virtual QEFIService getService(const std::string& name, QEFResult_22_3& result) = 0;
    virtual QEFIService getService(const std::string& name, const std::string& filter, QEFResult_22_3& result) = 0;
    virtual QEFIService getService(const std::string& name, const std::string& filter) = 0;
    virtual QEFIService getQEFIService() = 0;
    virtual QEFSmartPointer<QEFIServiceProviderInterface> getQEFIServiceProvider() = 0;
    virtual QEFSmartPointer<QEFIServicePublisherInterface> getQEFIServicePublisher() = 0;
    virtual QEFSmartPointer<QEFIServiceFactoryInterface> getQEFIServiceFactory() = 0;
    virtual QEFIFactoryAccess* getFactoryAccess() = 0;
    // The object's primary part.
    virtual QEFIServiceAccess* getServiceAccess() = 0;
    // From now on this object finds its services through the given provider.
    virtual void addNewProvider(const QEFSmartPointer<QEFIServiceProviderInterface>& provider) = 0;
    // How many references the object has beyond `count`.
    virtual int compareReferenceCount(int count) = 0;
    // Enters the object among those that countTrackedObjects counts until they die.
    virtual QEFResult_22_3 trackObject() = 0;
};

int countTrackedObjects();

class QEFServiceAccess_22_3 : public QEFIServiceAccess, public QEFIWeakReferenceSupportInterface
{
public:
    QEFServiceAccess_22_3(const QEFServiceAccess_22_3&) = delete;
    QEFServiceAccess_22_3& operator=(const QEFServiceAccess_22_3&) = delete;

    void addReference() override { m_references.add(); }
    void releaseReference(void** holder) override;
    int getInterface(const QEFUUID& id, void** part) override;
    std::int64_t getInstanceID() override { return m_instanceId; }

    QEFIService getService(const std::string& name, QEFResult_22_3& result) override;
    QEFIService getService(const std::string& name, const std::string& filter, QEFResult_22_3& result) override;
    QEFIService getService(const std::string& name, const std::string& filter) override;
    QEFIService getQEFIService() override;
    QEFSmartPointer<QEFIServiceProviderInterface> getQEFIServiceProvider() override;
    QEFSmartPointer<QEFIServicePublisherInterface> getQEFIServicePublisher() override;
    QEFSmartPointer<QEFIServiceFactoryInterface> getQEFIServiceFactory() override;
    QEFIFactoryAccess* getFactoryAccess() override { return m_factoryAccess; }
    void addNewProvider(const QEFSmartPointer<QEFIServiceProviderInterface>& provider) override;
    int compareReferenceCount(int count) override { return m_references.value() - count; }
    QEFResult_22_3 trackObject() override;

    QEFSmartPointer<QEFIWeakReferenceInterface> getWeakReference() override;

protected:
    // The published service keeps its factory alive, and with it the factory access of the objects that it makes.
    QEFServiceAccess_22_3(QEFIFactoryAccess* factoryAccess, bool isPublishedService);
    virtual ~QEFServiceAccess_22_3();

    ReferenceCount::Pin pinReferences() { return ReferenceCount::Pin(m_references); }

private:
    class WeakReference;
    struct Extras;
    Extras& extras();

    ReferenceCount m_references;
    const std::int64_t m_instanceId = newInstanceId();
    QEFIFactoryAccess* const m_factoryAccess;
    std::unique_ptr<Extras> m_extras; // what few objects ever need
};

} // namespace Framework
} // namespace QEF
