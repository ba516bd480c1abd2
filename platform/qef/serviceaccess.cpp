#include "qef/serviceaccess.h"

#include <mutex>

namespace QEF::Framework {
namespace {

std::atomic<int> trackedObjects = 0;

} // namespace

int countTrackedObjects()
{
    return trackedObjects;
}

class QEFServiceAccess_22_3::WeakReference final : public QEFObject<QEFIWeakReferenceInterface>
{
public:
    explicit WeakReference(QEFServiceAccess_22_3& target) : m_target(&target) {}

    QEFIService lock() override
    {
        QEFServiceAccess_22_3* target = retainTarget();
        if (!target)
            return {};
        QEFIService service = target->getQEFIService();
        target->QEFServiceAccess_22_3::releaseReference(nullptr);
        return service;
    }

    void expire()
    {
        const std::lock_guard lock(m_mutex);
        m_target = nullptr;
    }

private:
    QEFServiceAccess_22_3* retainTarget()
    {
        const std::lock_guard lock(m_mutex);
        return m_target && m_target->m_references.addIfAlive() ? m_target : nullptr;
    }

    std::mutex m_mutex;
    QEFServiceAccess_22_3* m_target;
};

struct QEFServiceAccess_22_3::Extras
{
    QEFSmartPointer<QEFIServiceFactoryInterface> factory;
    QEFSmartPointer<QEFIServiceProviderInterface> provider;
    QEFSmartPointer<WeakReference> weakReference;
    bool tracked = false;
};

QEFServiceAccess_22_3::QEFServiceAccess_22_3(QEFIFactoryAccess* factoryAccess, bool isPublishedService)
    : m_factoryAccess(factoryAccess)
{
    if (isPublishedService && factoryAccess)
        extras().factory = factoryAccess->getFactory();
}

QEFServiceAccess_22_3::~QEFServiceAccess_22_3()
{
    if (m_extras && m_extras->weakReference)
        m_extras->weakReference->expire();
    if (m_extras && m_extras->tracked)
        --trackedObjects;
}

QEFServiceAccess_22_3::Extras& QEFServiceAccess_22_3::extras()
{
    if (!m_extras)
        m_extras = std::make_unique<Extras>();
    return *m_extras;
}

void QEFServiceAccess_22_3::releaseReference(void** holder)
{
    if (holder)
        *holder = nullptr;
    if (m_references.release())
        delete this;
}

int QEFServiceAccess_22_3::getInterface(const QEFUUID& id, void** part)
{
    if (id == QEFIServiceInterface::identity.id)
        return answerPart(static_cast<QEFIServiceInterface*>(getServiceAccess()), part);
    return answerPart(findPart<QEFIServiceAccess, QEFIWeakReferenceSupportInterface>(this, id), part);
}

QEFIService QEFServiceAccess_22_3::getService(const std::string& name, QEFResult_22_3& result)
{
    return QEFServiceAccess_22_3::getService(name, {}, result);
}

QEFIService QEFServiceAccess_22_3::getService(const std::string& name, const std::string& filter,
                                              QEFResult_22_3& result)
{
    if (const auto provider = getQEFIServiceProvider())
        return provider->getService(name, filter, result);
    result = QEFResult_22_3::notImplemented();
    return {};
}

QEFIService QEFServiceAccess_22_3::getService(const std::string& name, const std::string& filter)
{
    QEFResult_22_3 ignored;
    return QEFServiceAccess_22_3::getService(name, filter, ignored);
}

QEFIService QEFServiceAccess_22_3::getQEFIService()
{
    return getServiceAccess();
}

QEFSmartPointer<QEFIServiceProviderInterface> QEFServiceAccess_22_3::getQEFIServiceProvider()
{
    if (m_extras && m_extras->provider)
        return m_extras->provider;
    return quietCast<QEFIServiceProviderInterface>(getQEFIServicePublisher());
}

QEFSmartPointer<QEFIServicePublisherInterface> QEFServiceAccess_22_3::getQEFIServicePublisher()
{
    return m_factoryAccess ? m_factoryAccess->getPublisher() : nullptr;
}

QEFSmartPointer<QEFIServiceFactoryInterface> QEFServiceAccess_22_3::getQEFIServiceFactory()
{
    return m_factoryAccess ? m_factoryAccess->getFactory() : nullptr;
}

void QEFServiceAccess_22_3::addNewProvider(const QEFSmartPointer<QEFIServiceProviderInterface>& provider)
{
    extras().provider = provider;
}

QEFResult_22_3 QEFServiceAccess_22_3::trackObject()
{
    if (!std::exchange(extras().tracked, true))
        ++trackedObjects;
    return {};
}

QEFSmartPointer<QEFIWeakReferenceInterface> QEFServiceAccess_22_3::getWeakReference()
{
    auto& weakReference = extras().weakReference;
    if (!weakReference)
        weakReference = makeObject<WeakReference>(*this);
    return weakReference;
}

} // namespace QEF::Framework
