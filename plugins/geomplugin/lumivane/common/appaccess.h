// The application's services, as display objects and managers reach them. Each getter answers an empty pointer when
// the service is not there.
#pragma once

#include "appfw/entref.h"
#include "appfw/transformmath.h"
#include "appfw/viewport.h"
#include "ddm/datamanager.h"
#include "eom/referencelist.h"
#include "lumivane/interfaces/displaymodel.h"
#include "qef/events.h"

namespace kvr::zolt::plugin::geometry {

using DataManagerPtr = QEFSmartPointer<ddm::QEFIDisplay3DDataManagerInterface>;
using EventManagerPtr = QEFSmartPointer<QEFIEventManagerInterface>;

QEFSmartPointer<shell::IViewportInterface> shellViewport();
EventManagerPtr appEventManager();

// The application's 3D display, and the one that a model, which may be empty, draws in.
DataManagerPtr appDataManager();
DataManagerPtr dataManagerOf(const DisplayModelPtr& model);

QEFSmartPointer<CAEData::IEntityReferenceListInterface> newReferenceList();

// Kept from the first time they are found until the service ends, so that withdrawing one later changes nothing here.
// While one is missing, every call asks again.
QEFSmartPointer<CAEData::IEntityReferenceListFactoryInterface> keptReferenceListFactory();
QEFSmartPointer<appfw::IEntRefContainerFactoryInterface> keptContainerFactory();
QEFSmartPointer<appfw::ITransformMathInterface> keptTransformMath();
// When the service ends.
void releaseKeptServices();

// Publishes nothing while the application has not registered the domain of entity events.
void publishEntityEvent(int number, const QEFAny_22_3& payload);

} // namespace kvr::zolt::plugin::geometry
