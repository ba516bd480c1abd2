// Events: a number and a payload, published in a domain that is known by its name.
#pragma once

#include "qef/any.h"
#include "qef/result.h"

namespace QEF::Framework {

struct QEFEvent
{
    std::int64_t domain = 0;
    int number = 0;
    QEFAny_22_3 payload;
};

class QEFIEventListenerInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIEventListenerInterface, QEFIServiceInterface, "QEF.Framework.QEFIEventListener",
                  0xe56f791d56413006, 0xaecaf649d26394e9)

    // True keeps the event from later listeners.
    virtual bool handleEvent(const QEFEvent& event) = 0;
};

enum class ListenMode
{
    AllEvents = 1,
    ListedEvents = 2,
};

class QEFIEventManagerInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIEventManagerInterface, QEFIServiceInterface, "QEF.Framework.QEFIEventManager")

    // Domain ids are above 0.
    virtual QEFResult_22_3 registerEventDomain(const std::string& name, std::int64_t& domain) = 0;
    virtual QEFResult_22_3 getEventDomain(const std::string& name, std::int64_t& domain) = 0;
    // Returns when every listener has handled the event.
    virtual QEFResult_22_3 sendEvent(const QEFEvent& event) = 0;
    virtual QEFResult_22_3 addEventListener(std::int64_t domain,
                                            const QEFSmartPointer<QEFIEventListenerInterface>& listener,
                                            ListenMode mode, const QEFSequence<int>& numbers) = 0;
    virtual QEFResult_22_3 removeEventListener(std::int64_t domain,
                                               const QEFSmartPointer<QEFIEventListenerInterface>& listener) = 0;
};

} // namespace QEF::Framework
