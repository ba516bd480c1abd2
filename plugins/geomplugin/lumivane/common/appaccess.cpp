/*
 * Finds the application's services through GeomServiceUtility and casts each to the interface that
 * callers need, with an empty pointer for one that is missing. Most getters look their service up
 * on every call; three services are held in file-wide lazy holders until releaseKeptServices
 * empties them. Entity events go out through the event manager, once the number of their domain is
 * known.
 */
#include "lumivane/common/appaccess.h"

#include "geomutil/eventmanager.h"
#include "geomutil/serviceutility.h"
#include "lumivane/model/lazyservice.h"

namespace kvr::zolt::plugin::geometry {
namespace {

// This holder and the next use the same lookup function but ask its service for different
// interfaces.
LazyService<CAEData::IEntityReferenceListFactoryInterface, GeomServiceUtility::getEntityRefListSvc>
    referenceListFactory;
LazyService<appfw::IEntRefContainerFactoryInterface, GeomServiceUtility::getEntityRefListSvc> containerFactory;
LazyService<appfw::ITransformMathInterface, GeomServiceUtility::getTransformFW> transformMath;

} // namespace

QEFSmartPointer<shell::IViewportInterface> shellViewport()
{
    return quietCast<shell::IViewportInterface>(GeomServiceUtility::getShellViewport());
}

EventManagerPtr appEventManager()
{
    return quietCast<QEFIEventManagerInterface>(GeomServiceUtility::getEventMgr());
}

DataManagerPtr appDataManager()
{
    return quietCast<ddm::QEFIDisplay3DDataManagerInterface>(GeomServiceUtility::getD3DDMgr());
}

DataManagerPtr dataManagerOf(const DisplayModelPtr& model)
{
    return model ? quietCast<ddm::QEFIDisplay3DDataManagerInterface>(model->getDisplayDataManager()) : nullptr;
}

// Looks the factory up on every call instead of using the kept one, and makes a new list each
// time.
QEFSmartPointer<CAEData::IEntityReferenceListInterface> newReferenceList()
{
    const auto factory =
        quietCast<CAEData::IEntityReferenceListFactoryInterface>(GeomServiceUtility::getEntityRefListSvc());
    return factory ? factory->createList() : nullptr;
}

QEFSmartPointer<CAEData::IEntityReferenceListFactoryInterface> keptReferenceListFactory()
{
    return referenceListFactory.get();
}

QEFSmartPointer<appfw::IEntRefContainerFactoryInterface> keptContainerFactory()
{
    return containerFactory.get();
}

QEFSmartPointer<appfw::ITransformMathInterface> keptTransformMath()
{
    return transformMath.get();
}

// The holders live as long as the process, so without this they would keep their services past the
// end of this one.
void releaseKeptServices()
{
    referenceListFactory.reset();
    containerFactory.reset();
    transformMath.reset();
}

void publishEntityEvent(int number, const QEFAny_22_3& payload)
{
    // The domain's number is asked for at each event and not remembered, so events start to go out
    // as soon as the domain is registered.
    const EventManagerPtr events = appEventManager();
    std::int64_t domain = 0;
    if (events && events->getEventDomain(appfw::entityEventDomain, domain).isOk())
        GeomEventManager::publishEvent({domain, number, payload});
}

} // namespace kvr::zolt::plugin::geometry
