/*
 * Connects the data manager to the framework. The constructor publishes it as a service and
 * subscribes to entity events and visibility changes; the destructor takes back the service and
 * the observer and empties the scene. Added and changed entities are pulled into the scene, after
 * which one update event goes out in the display's own domain, and entities about to be deleted
 * are dropped.
 */
#include "host/display/display.h"

#include "geomutil/serviceutility.h"

#include <algorithm>

namespace kvr::zolt::host {
namespace {

// Also the name of the display's event domain.
const std::string serviceName(plugin::geometry::ServiceName::Display3DDataManager);
constexpr int DisplayUpdatedEvent = 100;

bool isForBrowserOnly(const appfw::NamedArgument& property)
{
    return property.name == "name" || property.name == "EntityIcon";
}

} // namespace

// The event handler uses the data manager and the domain, so the subscription is the last member:
// it is made after them and destroyed before them.
Display::Display(Framework& framework, QEFServiceRegistry& registry)
    : m_framework(framework),
      m_registry(registry),
      m_dataManager(makeObject<DataManager>(framework.entities(), framework.viewport())),
      m_ownDomain(framework.events().domain(serviceName)),
      m_entityEvents(framework.events(), appfw::entityEventDomain,
                     [this](const QEFEvent& event) { handleEntityEvent(event); })
{
    framework.viewport().setVisibilityObserver(
        [this](const EntityReference& entity) { scene().followViewport(entity); });
    registry.publishService(serviceName, asService(m_dataManager));
}

Display::~Display()
{
    m_registry.unpublish(serviceName);
    // The observer holds `this`, so it must be gone before the object is.
    m_framework.viewport().setVisibilityObserver({});
    clear();
}

void Display::add(const appfw::EntityPtr& entity)
{
    scene().update(entity);
    announceUpdate();
}

Picture Display::takePicture()
{
    // Must come before view() is read below, or the picture would use the earlier view.
    m_dataManager->fitView();
    std::vector<const Drawing*> drawings;
    // Pointers into the scene, so it must not change while the picture is drawn.
    for (const SceneItem* item : scene().shownItems())
        drawings.push_back(&item->drawing);
    return Picture(drawings, view());
}

void Display::handleEntityEvent(const QEFEvent& event)
{
    if (event.number == appfw::EntityAddCumulatedEvent) {
        if (const auto added = event.payload.get<appfw::EntityAddEventPayload>())
            update(added->entities);
    } else if (event.number == appfw::EntityChangeEvent) {
        if (const auto change = event.payload.get<appfw::EntityChangeRecord>())
            handleChange(*change);
    } else if (event.number == appfw::EntityPreDeleteCumulatedEvent) {
        if (const auto deletion = event.payload.get<appfw::EntityCommandRecord>()) {
            // Dropped while the entity can still be cast; this branch sends no update event.
            for (const QEFIService& entity : deletion->entities)
                scene().drop(quietCast<appfw::IEntityInterface>(entity));
        }
    }
}

// Icons also change on the threads of a load, where the scene must be left alone.
void Display::handleChange(const appfw::EntityChangeRecord& change)
{
    // all_of is true for an empty list, hence the first test: a change that names no arguments
    // updates. One of just "name" is skipped, while "name" with any other argument updates.
    if (change.arguments.empty() || !std::ranges::all_of(change.arguments, isForBrowserOnly))
        update(change.entities ? change.entities : change.affectedEntities);
}

// Sends one event for the whole list, however many entities it holds.
void Display::update(const ReferenceListPtr& references)
{
    for (const EntityReference& reference : referencesIn(references))
        scene().update(m_framework.entities().getEntityForObject(reference));
    announceUpdate();
}

void Display::announceUpdate()
{
    m_framework.events().sendEvent({m_ownDomain, DisplayUpdatedEvent});
}

} // namespace kvr::zolt::host
