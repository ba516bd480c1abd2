// The 3D display. It publishes the data manager and follows the entity events and the viewport's visibilities: it
// pulls on add and change events and drops on pre-delete events. It never reads the geometry core.
#pragma once

#include "host/display/datamanager.h"
#include "host/display/picture.h"
#include "host/framework/framework.h"

namespace kvr::zolt::host {

class Display
{
public:
    Display(Framework& framework, QEFServiceRegistry& registry);
    ~Display();

    Scene& scene() { return m_dataManager->scene(); }
    View& view() { return m_dataManager->view(); }
    DataManager& dataManager() { return *m_dataManager; }

    // Shows a tree that was loaded without events.
    void add(const appfw::EntityPtr& entity);
    // Lets go of every entity, as closing a document must.
    void clear() { scene().clear(); }
    QEFSmartPointer<ddm::QEFIDisplayLayerAdapterInterface> createLayer(int kind) { return makeObject<Layer>(kind); }

    // Fits the view to all that is shown, and draws it.
    Picture takePicture();

private:
    using ReferenceListPtr = QEFSmartPointer<CAEData::IEntityReferenceConstListInterface>;

    void handleEntityEvent(const QEFEvent& event);
    void handleChange(const appfw::EntityChangeRecord& change);
    void update(const ReferenceListPtr& references);
    void announceUpdate();

    Framework& m_framework;
    QEFServiceRegistry& m_registry;
    QEFSmartPointer<DataManager> m_dataManager;
    std::int64_t m_ownDomain;
    Subscription m_entityEvents;
};

} // namespace kvr::zolt::host
