#include "lumivane/generated/lumivanecommon.h"

namespace kvr::zolt::plugin::geometry::generated {
namespace {

std::string withServiceTable(const std::string& filter)
{
    if (filter.empty())
        return "#=kvr_zolt_plugin_geometry_Lumivane_ServiceTable";
    return filter + ",serviceTable=kvr_zolt_plugin_geometry_Lumivane_ServiceTable";
}

} // namespace

LumivaneCommon::LumivaneCommon(QEFIFactoryAccess* factoryAccess, bool isPublishedService)
    : QEFServiceAccess_22_3(factoryAccess, isPublishedService)
{}

LumivaneCommon::~LumivaneCommon() = default;

QEFIService LumivaneCommon::getService(const std::string& name, QEFResult_22_3& result)
{
    return QEFServiceAccess_22_3::getService(name, result);
}

QEFIService LumivaneCommon::getService(const std::string& name, const std::string& filter, QEFResult_22_3& result)
{
    return QEFServiceAccess_22_3::getService(name, withServiceTable(filter), result);
}

QEFIService LumivaneCommon::getService(const std::string& name, const std::string& filter)
{
    return QEFServiceAccess_22_3::getService(name, withServiceTable(filter));
}

QEFIService LumivaneCommon::getQEFIService()
{
    return QEFServiceAccess_22_3::getQEFIService();
}

QEFSmartPointer<QEFIServiceProviderInterface> LumivaneCommon::getQEFIServiceProvider()
{
    return QEFServiceAccess_22_3::getQEFIServiceProvider();
}

QEFSmartPointer<QEFIServicePublisherInterface> LumivaneCommon::getQEFIServicePublisher()
{
    return QEFServiceAccess_22_3::getQEFIServicePublisher();
}

QEFSmartPointer<QEFIServiceFactoryInterface> LumivaneCommon::getQEFIServiceFactory()
{
    return QEFServiceAccess_22_3::getQEFIServiceFactory();
}

QEFIFactoryAccess* LumivaneCommon::getFactoryAccess()
{
    return QEFServiceAccess_22_3::getFactoryAccess();
}

void LumivaneCommon::addNewProvider(const QEFSmartPointer<QEFIServiceProviderInterface>& provider)
{
    QEFServiceAccess_22_3::addNewProvider(provider);
}

int LumivaneCommon::compareReferenceCount(int count)
{
    return QEFServiceAccess_22_3::compareReferenceCount(count);
}

QEFResult_22_3 LumivaneCommon::trackObject()
{
    return QEFServiceAccess_22_3::trackObject();
}

} // namespace kvr::zolt::plugin::geometry::generated
