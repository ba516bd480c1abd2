// How a plug-in extends objects of the engineering object model. The object aggregates its extension: both share one
// lifetime, and each answers the other's interfaces.
#pragma once

#include "qef/qef.h"

#include <cstdint>

namespace QEF::EOM {

class IEOMExtensionInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IEOMExtensionInterface, QEFIServiceInterface, "QEF.EOM.IEOMExtension", 0xc62c73abbaaf35c5,
                  0xb4cae28f4fea976e)
};

class IEOMExtensionFactoryInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IEOMExtensionFactoryInterface, QEFIServiceInterface, "QEF.EOM.IEOMExtensionFactory",
                  0xdecffef8d9913f51, 0xa6aa62f73f6c209a)
    // Makes a new extension that is bound to nothing yet.
    virtual void createExtension(QEFSmartPointer<IEOMExtensionInterface>& extension) = 0;
};

class IEOMObjectOperationInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IEOMObjectOperationInterface, QEFIServiceInterface, "QEF.EOM.IEOMObjectOperation", 0x68b5523d546e309d,
                  0x97d9faaf1c4a5f96)
    // 1 when the object is up to date after an operation on its inputs, else 0. The stamps order the last change of
    // those inputs and the last update of the object.
    virtual int getOperationState(std::uint64_t changeStamp, std::uint64_t updateStamp) = 0;
};

class IEOMObjectOperationNotifyInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IEOMObjectOperationNotifyInterface, QEFIServiceInterface, "QEF.EOM.IEOMObjectOperationNotify",
                  0x6d6cdf42bc973988, 0xb706671a6d88292d)
    virtual void objectChanging() = 0;
    virtual void objectChanged() = 0;
};

} // namespace QEF::EOM
