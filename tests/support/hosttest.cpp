/*
 * Runs an application for each test and collects the messages and events that it reports, for
 * tests to take and compare. An entity event is reduced on arrival to the references and arguments
 * that it carried, and the matchers then compare its number and ids. What a test leaves untaken
 * matters at tear-down, where remaining warnings and errors fail it. Closing marks the model and
 * the displayed objects for the leak count that is made after the application has gone.
 */
#include "tests/support/hosttest.h"

#include <algorithm>

namespace kvr::zolt::test {
namespace {

// Only these domains are subscribed to, so takeEvents() finds nothing for another one.
constexpr const char* recordedDomains[] = {appfw::entityEventDomain, "GeomDeleteEntityEvent",
                                           "GeomFinishedTessellationUpdate", "Geomplugin.ImportComplete",
                                           "GeomPluginEventDomain"};

// The order of the ids is free but their number is not: an event that names 7 twice does not match
// {7}.
Matcher<const RecordedEvent&> entityEvent(int number, const Ids& ids)
{
    return AllOf(Field("number", &RecordedEvent::number, number),
                 Property("ids", &RecordedEvent::ids, UnorderedElementsAreArray(ids)));
}

} // namespace

Ids RecordedEvent::ids() const
{
    Ids privateIds;
    for (const EntityReference& reference : entities)
        privateIds.push_back(reference.privateId);
    return privateIds;
}

QEFAny_22_3 RecordedEvent::argument(std::string_view name) const
{
    const auto found = std::ranges::find(arguments, name, &appfw::NamedArgument::name);
    return found == arguments.end() ? QEFAny_22_3() : found->value;
}

// GoogleTest finds this by its name and prints events with it when a matcher fails.
void PrintTo(const RecordedEvent& event, std::ostream* out)
{
    *out << "event " << event.number << " for " << PrintToString(event.ids());
    for (const appfw::NamedArgument& argument : event.arguments)
        *out << ' ' << argument.name;
}

Matcher<const RecordedEvent&> Added(const Ids& ids)
{
    return entityEvent(appfw::EntityAddCumulatedEvent, ids);
}

Matcher<const RecordedEvent&> Changed(const Ids& ids)
{
    return entityEvent(appfw::EntityChangeEvent, ids);
}

Matcher<const RecordedEvent&> Deleted(const Ids& ids)
{
    return entityEvent(appfw::EntityPreDeleteCumulatedEvent, ids);
}

// Putting an empty service in place answers the old one, which is kept for the destructor. The
// name is only viewed, so its text must outlive this object.
WithoutService::WithoutService(host::Application& application, std::string_view name)
    : m_application(application), m_name(name), m_service(application.replaceService(name, {}))
{}

WithoutService::~WithoutService()
{
    m_application.replaceService(m_name, m_service);
}

// The message list is declared before the application, so it already exists when starting up
// reports something.
HostTest::HostTest(QEFComponentInit startComponent)
    : app(startComponent, [this](const GeomMessage& message) { m_messages.push_back(message); })
{
    // The handler holds its own copy of the domain, as the loop's variable is gone when an event
    // arrives.
    for (const std::string domain : recordedDomains)
        m_subscriptions.emplace_back(app.framework().events(), domain,
                                     [this, domain](const QEFEvent& event) { record(domain, event); });
}

void HostTest::TearDown()
{
    // The scene's problems are taken while the document is still open. Subscriptions end before
    // the close, so its events are not recorded, while messages are looked at last, so those of
    // the close count too.
    EXPECT_THAT(scene().takeProblems(), IsEmpty());
    m_subscriptions.clear();
    close();
    for (const GeomMessage& message : takeMessages())
        ADD_FAILURE() << "Unexpected message: " << message.describe();
}

void HostTest::open()
{
    EXPECT_OK(app.open());
    forgetEvents();
}

void HostTest::close()
{
    const auto track = [](const QEFIService& object) {
        if (const auto access = quietCast<QEFIServiceAccess>(object))
            access->trackObject();
    };
    // The objects must be marked before the application closes, while the model and the scene can
    // still be asked for them. Objects without the access interface are passed over.
    track(model());
    for (const host::SceneItem* item : scene().items())
        track(item->source);
    // Recorded payloads can hold entities, and would keep them alive beyond the close.
    forgetEvents();
    app.close();
}

host::Application::Entities HostTest::entities(const Ids& vtkIds)
{
    host::Application::Entities found;
    for (const int id : vtkIds) {
        found.append(entity(id));
        EXPECT_TRUE(found.back()) << "No entity has the id " << id;
    }
    return found;
}

std::string HostTest::tagOf(int vtkId)
{
    const appfw::EntityPtr found = entity(vtkId);
    return found ? toUtf8(found->getEntityTypeName()) : std::string();
}

void HostTest::record(const std::string& domain, const QEFEvent& event)
{
    // References are read now, because a deleted entity may no longer answer when the test looks.
    // An event with none of these payloads keeps just its number and payload.
    RecordedEvent recorded{.domain = domain, .number = event.number, .payload = event.payload};
    if (const auto added = event.payload.get<appfw::EntityAddEventPayload>()) {
        recorded.entities = host::referencesIn(added->entities);
        recorded.arguments = added->arguments;
    } else if (const auto change = event.payload.get<appfw::EntityChangeRecord>()) {
        // The affected entities stand in only where the change has no list of its own.
        recorded.entities = host::referencesIn(change->entities ? change->entities : change->affectedEntities);
        recorded.arguments = change->arguments;
    } else if (const auto deletion = event.payload.get<appfw::EntityCommandRecord>()) {
        for (const QEFIService& entity : deletion->entities)
            recorded.entities.push_back(strictCast<appfw::IEntityInterface>(entity)->getEntityReference());
        recorded.arguments = deletion->arguments;
    }

    // Icons change on the threads of a parallel load too.
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    m_events.push_back(std::move(recorded));
}

std::vector<RecordedEvent> HostTest::takeEvents(std::string_view domain)
{
    // The wanted events are moved behind the others, both groups in order of arrival. With domains
    // A, B, A, taking A answers both of its events and leaves B.
    const auto taken =
        std::ranges::stable_partition(m_events, [&](const RecordedEvent& event) { return event.domain != domain; });
    std::vector<RecordedEvent> events(taken.begin(), taken.end());
    m_events.erase(taken.begin(), taken.end());
    return events;
}

std::vector<GeomMessage> HostTest::takeMessages(Severity atLeast)
{
    // Lower severities are erased, not kept: after a take at Error, earlier warnings are gone and
    // TearDown() does not see them.
    std::erase_if(m_messages, [&](const GeomMessage& message) { return message.severity < atLeast; });
    return std::exchange(m_messages, {});
}

std::vector<int> HostTest::takeMessageCodes(Severity atLeast)
{
    std::vector<int> codes;
    for (const GeomMessage& message : takeMessages(atLeast))
        codes.push_back(message.result.code());
    return codes;
}

} // namespace kvr::zolt::test
