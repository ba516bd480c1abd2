// The first base of every class of the component. Through it any object reaches the framework's services and can make
// an object of any other class.
#pragma once

#include "lumivane/interfaces/displayentity.h"
#include "qef/qef.h"

namespace kvr::zolt::plugin::geometry {

class QEFIGeomSessionInterface;

class QEFILumivaneServiceAccess : public QEFIServiceAccess
{
    QEF_INTERFACE(QEFILumivaneServiceAccess, QEFIServiceAccess, "kvr.zolt.plugin.geometry.QEFILumivaneServiceAccess",
                  0x1ddf3037966e36f3, 0xa7ffd8e54160cbd8)

    QEFILumivaneServiceAccess* getServiceAccess() override = 0;

    // createGeomDisplayBody and its like: each makes a new object, whose only reference is the handle's.
#define LUMIVANE_CLASS(Class, parameters, arguments) virtual QEFIService create##Class parameters = 0;
#include "lumivane/generated/classes.def"
};

namespace generated {

class LumivaneCommon : public QEFILumivaneServiceAccess, public QEFServiceAccess_22_3
{
public:
    QEFIService getService(const std::string& name, QEFResult_22_3& result) final;
    // These two add the component's service table to the filter.
    QEFIService getService(const std::string& name, const std::string& filter, QEFResult_22_3& result) final;
    QEFIService getService(const std::string& name, const std::string& filter) final;
    QEFIService getQEFIService() final;
    QEFSmartPointer<QEFIServiceProviderInterface> getQEFIServiceProvider() final;
    QEFSmartPointer<QEFIServicePublisherInterface> getQEFIServicePublisher() final;
    QEFSmartPointer<QEFIServiceFactoryInterface> getQEFIServiceFactory() final;
    QEFIFactoryAccess* getFactoryAccess() final;
    QEFILumivaneServiceAccess* getServiceAccess() final { return commonSelf; }
    void addNewProvider(const QEFSmartPointer<QEFIServiceProviderInterface>& provider) final;
    int compareReferenceCount(int count) final;
    QEFResult_22_3 trackObject() final;

#define LUMIVANE_CLASS(Class, parameters, arguments) QEFIService create##Class parameters final;
#include "lumivane/generated/classes.def"

protected:
    LumivaneCommon(QEFIFactoryAccess* factoryAccess, bool isPublishedService);
    ~LumivaneCommon() override;

    LumivaneCommon* const commonSelf = this;
};

} // namespace generated
} // namespace kvr::zolt::plugin::geometry
