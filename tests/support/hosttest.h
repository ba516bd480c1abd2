// The fixture of all tests of the product: a running application with an empty document.
//
//     const int box = make.box();
//     open();
//     ASSERT_OK(remove({box}));
//     EXPECT_THAT(takeEntityEvents(), ElementsAre(Deleted({box})));
//     ASSERT_OK(app.undo());
//
// What is made before open() is loaded; what is made afterwards goes through edit(). A test fails when it leaves a
// warning or an error that it did not take, when the display met something wrong, or when it leaks.
#pragma once

#include "geomutil/options.h"
#include "geomutil/serviceutility.h"
#include "host/display/census.h"
#include "host/geometry/fixtures.h"
#include "host/session/application.h"
#include "host/support/callmonitor.h"
#include "lumivane/interfaces/component.h"
#include "tests/support/matchers.h"

#include <list>

namespace kvr::zolt::test {

using namespace plugin::geometry;
using namespace ::testing;
using host::Ids;

struct RecordedEvent
{
    std::string domain;
    int number = 0;
    QEFAny_22_3 payload;
    // Of an entity event: whom it named when it arrived, and its named arguments.
    std::vector<EntityReference> entities;
    appfw::NamedArguments arguments;

    Ids ids() const;
    // Empty when there is no such argument.
    QEFAny_22_3 argument(std::string_view name) const;
};

void PrintTo(const RecordedEvent& event, std::ostream* out);

// An entity event that names exactly these private ids, in any order.
Matcher<const RecordedEvent&> Added(const Ids& ids);
Matcher<const RecordedEvent&> Changed(const Ids& ids);
Matcher<const RecordedEvent&> Deleted(const Ids& ids);

// Withdraws a service, named from ServiceName, for as long as it lives. Those who have kept it still have it.
class [[nodiscard]] WithoutService
{
public:
    WithoutService(host::Application& application, std::string_view name);
    ~WithoutService();
    WithoutService(const WithoutService&) = delete;
    WithoutService& operator=(const WithoutService&) = delete;

private:
    host::Application& m_application;
    std::string_view m_name;
    QEFIService m_service;
};

class HostTest : public Test
{
    // Looks when the service has stopped, since a manager keeps the last entity that it made until then.
    struct LeakCheck
    {
        ~LeakCheck() { EXPECT_EQ(countTrackedObjects(), 0) << "objects outlived the application"; }
    } m_leakCheck;
    // The application reports into these until it is gone.
    std::vector<GeomMessage> m_messages;
    std::vector<RecordedEvent> m_events;

protected:
    explicit HostTest(QEFComponentInit startComponent);
    HostTest() : HostTest(QEF_Comp_Init) {}
    void TearDown() override;

    // Loads what has been made and forgets the events of that; a failure fails the test.
    void open();
    // Closes the document. The test fails in the end if its model, or anything that is displayed now, is never freed.
    void close();
    // One undoable step; a failure fails the test. Answers what `change` answers.
    template <class Change>
    auto edit(Change change, OperationId operation = OperationId::Edit)
    {
        if constexpr (std::is_void_v<decltype(change())>) {
            EXPECT_OK(app.edit([&](host::Modeler&) { change(); }, operation));
        } else {
            decltype(change()) made{};
            edit([&] { made = change(); }, operation);
            return made;
        }
    }

    const host::Application::ServicePtr& service() { return app.service(); }
    const DisplayModelPtr& model() { return app.model(); }
    host::GeomSession& session() { return app.session(); }
    host::Scene& scene() { return app.display().scene(); }
    // What the display shows now.
    host::Census census() { return host::Census(scene()); }

    // Each is empty when there is no such entity or it lacks the interface.
    appfw::EntityPtr entity(int vtkId) { return app.entity(vtkId); }
    template <class Interface>
    QEFSmartPointer<Interface> entityAs(int vtkId)
    {
        return quietCast<Interface>(entity(vtkId));
    }
    template <class Interface = appfw::IEntityManagerInterface>
    QEFSmartPointer<Interface> manager(GeomPluginEntityType type)
    {
        return quietCast<Interface>(app.framework().entities().managerOf(typeId(type)));
    }
    // An id without entity fails the test.
    host::Application::Entities entities(const Ids& vtkIds);
    appfw::EntityListPtr entityList(const Ids& vtkIds) { return host::makeEntityList(entities(vtkIds)); }
    static int typeId(GeomPluginEntityType type) { return GeomUtilGetRegisteredTypeId(type); }
    // Empty when there is no such entity.
    std::string tagOf(int vtkId);

    // Deletes through the first entity's manager, and puts the step on the undo stack.
    QEFResult_22_3 remove(const Ids& vtkIds) { return app.remove(entities(vtkIds)); }

    // Each take answers what has arrived since the last one of its kind.
    std::vector<RecordedEvent> takeEvents(std::string_view domain);
    std::vector<RecordedEvent> takeEntityEvents() { return takeEvents(appfw::entityEventDomain); }
    void forgetEvents() { m_events.clear(); }
    // Those of lower severity are dropped.
    std::vector<GeomMessage> takeMessages(Severity atLeast = Severity::Warning);
    std::vector<int> takeMessageCodes(Severity atLeast = Severity::Warning);

    host::Application app;
    host::GeometryCore& core = app.core();
    host::Modeler& modeler = core.modeler();
    host::Fixtures make{core};
    GeomPluginState& options = GeomPluginState::current();

private:
    void record(const std::string& domain, const QEFEvent& event);

    std::list<host::Subscription> m_subscriptions;
};

} // namespace kvr::zolt::test
