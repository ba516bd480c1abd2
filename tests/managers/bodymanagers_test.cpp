/*
 * Deletes, clones, moves and scripts bodies through their managers and the application, and checks
 * that the core, the scene, the entity objects, the undo stack and the recorded events agree after
 * each step. Tests build geometry with the make helper, call open, act, and then take the events
 * or messages that the action left. The parameterised fixture runs the same deletions on solid,
 * faceted and sheet bodies, whose managers differ in who owns the command and how failures are
 * shown. Faults and withdrawn services are scoped objects, so the blocks around them decide which
 * calls they affect.
 */
#include "appfw/transform.h"
#include "eom/geometry.h"
#include "tests/support/hosttest.h"

namespace kvr::zolt::test {
namespace {

constexpr int deleteEvent = 200;

// Matches on two arguments of the event, the name being compared letter for letter. In the tests
// below the context is 0 after a deletion, 1 after its undo and 2 after its redo.
Matcher<const RecordedEvent&> DestroyNotice(std::uint32_t context)
{
    // The context is captured by value because the matcher is used after this function has
    // returned.
    return Truly([context](const RecordedEvent& event) {
        return event.argument("commandName") == QEFAny_22_3("Base_DestoryCommand") &&
               event.argument("commandContext") == appfw::typedIdToAny(context);
    });
}

class BodyManagers : public HostTest
{
protected:
    Ids drawnBodies()
    {
        Ids ids;
        for (const auto& [id, body] : census().bodies)
            ids.push_back(id);
        return ids;
    }

    // What the application hears of these bodies; each is to be told once of each step.
    std::vector<RecordedEvent> takeEventsNaming(const Ids& bodies)
    {
        std::vector<RecordedEvent> events = takeEntityEvents();
        std::erase_if(events, [&](const RecordedEvent& event) {
            // An event stays if it names at least one of the bodies, even beside other entities;
            // the rest are dropped and cannot be taken again later.
            return std::ranges::none_of(event.ids(), [&](int id) { return std::ranges::count(bodies, id) > 0; });
        });
        return events;
    }

    // Asks the object itself and not the model, so it also answers for a body that has been
    // deleted while the test holds its pointer.
    static bool isTrashed(const appfw::EntityPtr& body)
    {
        return strictCast<EOM::IEOMGeomBodyInterface>(body)->isDeleted();
    }
};

// One row of parameters: the two flags choose how the body is made, the tag is what the model must
// then report, and the owner is the manager name expected in the command's description.
struct BodyKind
{
    std::string tag;
    bool isSolid;
    bool faceted;
    std::string commandOwner;
};

class BodyDeletion : public BodyManagers, public WithParamInterface<BodyKind>
{
protected:
    // Two bodies that touch along the y axis and are tied there, and a third that stays.
    void SetUp() override
    {
        const auto body = [this](double x) {
            const host::BodyOptions kind{.faceted = GetParam().faceted};
            return GetParam().isSolid ? make.box({x, 0, 0}, {1, 1, 1}, kind) : make.sheet(1, {x, 0, 0}, 1, 1, kind);
        };
        // With unit bodies starting at x = -1, 0 and 5, the first two meet at x = 0 and the third
        // stands clear, so removing the pair must leave it drawn.
        first = body(-1);
        second = body(0);
        other = body(5);
        tie = modeler.addTie(make.edgeAt(first, {0, 0.5, 0}), {second});
        open();
        // Guards the parameters themselves: if the flags did not yield the intended kind, the
        // tests would pass or fail for the wrong body.
        ASSERT_EQ(tagOf(first), GetParam().tag);
    }

    int first = 0, second = 0, other = 0, tie = 0;
};

INSTANTIATE_TEST_SUITE_P(, BodyDeletion,
                         Values(BodyKind{"BODY", true, false, "GeomDisplayBodyManager"},
                                BodyKind{"FACETSOLID", true, true, "GeomDisplayFacetSolidBodyManager"},
                                BodyKind{"SHEETBODY", false, false, "GeomDisplayBodyManager"}),
                         [](const auto& info) { return info.param.tag; });

TEST_P(BodyDeletion, TiedBodiesGoTogetherAndComeBackAsTheSameObjects)
{
    // Held through the whole test, so that the undo can be shown to revive this very object and
    // not to make a new one with the same id.
    const appfw::EntityPtr body = entity(first);
    const host::CallLog log;
    appfw::CommandPtr command;
    ASSERT_OK(app.managerOf(body)->removeBulk(entityList({first, second}), command));
    // The manager is called directly, so the test has to push the command itself for the undo and
    // redo below to find it.
    app.framework().undoStack().push(command);
    EXPECT_THAT(toUtf8(command->getDescription()), HasSubstr(" " + GetParam().commandOwner + " "));
    // A sheet's manager hands the bodies to a solid-body manager made for this one call, not to the registered one.
    EXPECT_EQ(isSameObject(command, app.managerOf(body)), GetParam().isSolid);
    // Together the two checks tell the kinds apart: a solid's command is the registered Body
    // manager, a faceted solid's is its own registered manager, and a sheet's is neither.
    EXPECT_EQ(isSameObject(command, manager(GeomPluginEntityType::Body)), GetParam().tag == "BODY");
    // The test drops its own reference, so the steps below rest on the command that the stack
    // holds.
    command.reset();

    EXPECT_THAT(takeEventsNaming({first, second}), ElementsAre(AllOf(Deleted({first, second}), DestroyNotice(0))));
    EXPECT_THAT(takeEvents("GeomDeleteEntityEvent"), ElementsAre(Field(&RecordedEvent::number, deleteEvent)));
    // Both bodies leave their ties in a single call, and the tie itself is gone afterwards; the
    // undo has to bring it back with them.
    EXPECT_EQ(log.count("GSCRemoveBodiesFromTies"), 1);
    EXPECT_EQ(core.typeOf(tie), gsc::VTKEntityType::Unknown);
    EXPECT_TRUE(isTrashed(body));
    EXPECT_THAT(drawnBodies(), ElementsAre(other));

    ASSERT_OK(app.undo());
    EXPECT_THAT(takeEventsNaming({first, second}), ElementsAre(AllOf(Added({first, second}), DestroyNotice(1))));
    EXPECT_EQ(entity(first), body);
    EXPECT_FALSE(isTrashed(body));
    EXPECT_EQ(core.typeOf(tie), gsc::VTKEntityType::Tie);
    EXPECT_THAT(drawnBodies(), ElementsAre(first, second, other));

    ASSERT_OK(app.redo());
    EXPECT_THAT(takeEventsNaming({first, second}), ElementsAre(AllOf(Deleted({first, second}), DestroyNotice(2))));
    EXPECT_TRUE(isTrashed(body));
    EXPECT_THAT(drawnBodies(), ElementsAre(other));
}

TEST_P(BodyDeletion, WhatTheCoreRefusesFailsAndChangesNothing)
{
    const appfw::EntityPtr body = entity(first);
    // Runs the operation twice, first with the named call failing and then without the fault. The
    // second run must succeed, which shows that the failure left nothing in the way, and it also
    // moves the model on to the state that the next case starts from.
    const auto expectRefused = [&](const char* call, auto operation) {
        SCOPED_TRACE(call);
        const auto state = [&] {
            return std::tuple(drawnBodies(), isTrashed(body), core.typeOf(tie), app.framework().undoStack().getSize());
        };
        const auto before = state();
        {
            const host::ScopedFault fault(call);
            EXPECT_THAT(operation(), FailedWith(host::InjectedFault));
        }
        // This holds for an empty list too: a message is not required, but one that is shown must
        // carry the injected code.
        EXPECT_THAT(takeMessageCodes(), Each(host::InjectedFault));
        EXPECT_EQ(state(), before);
        // A mark left open in the core would show that the failed step was never closed or rolled
        // back.
        EXPECT_FALSE(core.isMarkOpen());
        EXPECT_OK(operation());
    };

    // The cases form a chain. Each removal ends with the body deleted, so it is undone before the
    // second removal; the refused undo then ends with the body back, and the refused redo with it
    // deleted, which is why the first body is missing at the end.
    expectRefused("GSCDeleteTopology", [&] { return remove({first}); });
    ASSERT_OK(app.undo());
    expectRefused("afterTopologyChange", [&] { return remove({first}); });
    expectRefused("Undo", [&] { return app.undo(); });
    expectRefused("Redo", [&] { return app.redo(); });
    EXPECT_THAT(drawnBodies(), ElementsAre(second, other));
}

TEST_P(BodyDeletion, AnUndoAnnouncesTheBodiesWithTheReferenceListsFoundFirst)
{
    ASSERT_OK(remove({other}));
    ASSERT_OK(app.undo());
    ASSERT_OK(app.redo());
    takeEntityEvents();

    // The earlier round ran with the service present. This undo must announce the body just as
    // fully without being able to look the service up.
    const WithoutService withdrawn(app, ServiceName::EntityReferenceList);
    ASSERT_OK(app.undo());
    EXPECT_THAT(takeEventsNaming({other}), ElementsAre(AllOf(Added({other}), DestroyNotice(1))));
    EXPECT_THAT(drawnBodies(), ElementsAre(first, second, other));
}

TEST_P(BodyDeletion, ADeleteEventWhoseDomainCannotBeHadIsShownAndAnswered)
{
    const bool inDetail = GetParam().commandOwner == "GeomDisplayFacetSolidBodyManager";
    {
        // Both ways to a domain are closed, finding one and registering one; with a single fault
        // the other call might still provide it.
        const host::ScopedFault noDomain("getEventDomain");
        const host::ScopedFault noRegistration("registerEventDomain");
        EXPECT_THAT(remove({other}), FailedWith(host::InjectedFault));
    }
    EXPECT_THAT(takeMessages(), ElementsAre(AllOf(Field(&GeomMessage::severity, Severity::Warning),
                                                  Field(&GeomMessage::detailed, inDetail))));
    EXPECT_THAT(takeEvents("GeomDeleteEntityEvent"), IsEmpty());
}

TEST_F(BodyManagers, DeletionsAreUndoneNewestFirst)
{
    const int a = make.box(), b = make.box({2, 0, 0}), c = make.box({4, 0, 0});
    open();
    ASSERT_OK(remove({a}));
    ASSERT_OK(remove({b}));
    ASSERT_OK(app.undo());
    ASSERT_OK(app.undo());
    ASSERT_OK(app.redo());
    // The second undo brought back a, so the redo deletes a again and not b.
    EXPECT_THAT(drawnBodies(), ElementsAre(b, c));

    ASSERT_OK(remove({c}));
    // Deleting c has ended the chance to redo the deletion of b. The manager's redo therefore
    // finds nothing to do, reports success, and b stays drawn.
    EXPECT_OK(manager<appfw::IURCommandInterface>(GeomPluginEntityType::Body)->redo());
    EXPECT_THAT(drawnBodies(), ElementsAre(b));
}

TEST_F(BodyManagers, OnlyTheFacetedSolidManagerFailsWhenThereIsNothingToDo)
{
    const int box = make.box();
    open();
    options.inFillerPreview = true;
    // For the Body manager, doing nothing is a success that comes with an empty command, so a
    // caller cannot take code 0 as proof that there is a command to push.
    for (const auto& [type, code] : {std::pair{GeomPluginEntityType::Body, 0},
                                     {GeomPluginEntityType::FacetSolidBody, QEFResult_22_3::NotImplemented}}) {
        appfw::CommandPtr command;
        EXPECT_EQ(manager(type)->removeBulk(entityList({box}), command).code(), code);
        EXPECT_FALSE(command);
        EXPECT_EQ(manager<appfw::IURCommandInterface>(type)->undo().code(), code);
        EXPECT_EQ(manager<appfw::IURCommandInterface>(type)->redo().code(), code);
    }
    EXPECT_THAT(drawnBodies(), ElementsAre(box));
}

TEST_F(BodyManagers, AFailedDeletionKeepsItsResultWithoutAnEventManager)
{
    const int box = make.box();
    open();
    const WithoutService without(app, ServiceName::EventManager);
    const host::ScopedFault fault("GSCDeleteTopology");
    // Two things go wrong at once, and the caller must get the core's failure, not one about the
    // absent event manager.
    EXPECT_THAT(remove({box}), FailedWith(host::InjectedFault));
    // The message's file and line are fixed expectations, so they must be kept when the code that
    // reports this failure moves.
    EXPECT_THAT(takeMessages(), ElementsAre(AllOf(Field(&GeomMessage::file, "geomdisplaybodymanager.cpp"),
                                                  Field(&GeomMessage::line, 239))));
}

TEST_F(BodyManagers, NothingIsAnnouncedOrDeletedWithoutTheToolsOrTheUsersConsent)
{
    const int cells = make.twoCells();
    const int region = make.regions(cells).front();
    const int face = make.faceAt(cells, {0, 0.5, 0.5});
    // The paired faces are the opposite ends at x = 0 and x = 2, hence the thickness of 2.
    app.facePairs().add(face, make.faceAt(cells, {2, 0.5, 0.5}), 2);
    open();
    session().geometryObject(face);

    for (const int id : {cells, region}) {
        SCOPED_TRACE(tagOf(id));
        const host::Application::Entities listed = entities({id});
        {
            const WithoutService without(app, ServiceName::GSCQueryTool);
            EXPECT_THAT(app.remove(listed), FailedWith(GEOM_ERR_GSC_TOOLS_UNAVAILABLE));
        }
        {
            const host::ScopedFault fault("getDisplayModel");
            EXPECT_THAT(app.remove(listed), FailedWith(GEOM_ERR_DELETE_FAILED));
        }
        // Consent stays withheld into the second pass, where the region must still fail first for
        // the missing tools and then for the display model. So both are checked before the user's
        // answer counts.
        app.facePairs().allowDeletion(false);
        EXPECT_THAT(app.remove(listed), FailedWith(GEOM_ERR_FACE_PAIR_DELETION_DECLINED));
    }
    EXPECT_THAT(takeEntityEvents(), IsEmpty());
    EXPECT_THAT(takeEvents("GeomDeleteEntityEvent"), IsEmpty());
    // The refusals must come before the core records anything, or an undo would later step through
    // a deletion that never happened.
    EXPECT_EQ(core.undoStepCount(), 0);

    app.facePairs().allowDeletion(true);
    ASSERT_OK(remove({cells}));
    EXPECT_THAT(app.facePairs().thicknessByFace(), IsEmpty());
    ASSERT_OK(app.undo());
    // The pair goes with the body and returns with the undo, keyed by the face that was given
    // first.
    EXPECT_THAT(app.facePairs().thicknessByFace(), ElementsAre(Key(face)));
}

TEST_F(BodyManagers, AllKindsCloneAndMove)
{
    // The ids are listed in the order of creation, which is also the order in which the drawn
    // bodies are compared with this list below.
    const Ids bodies{make.box(), make.box({}, {1, 1, 1}, {.faceted = true}), make.sheet(),
                     make.wire({{0, 0, 0}, {1, 0, 0}}), make.pointBody({0, 0, 0})};
    open();
    const auto leftmostPoint = [this](int body) {
        // Starting from the largest float means that a body with nothing drawn returns that value
        // and fails the comparisons with 0 and 7.
        float x = std::numeric_limits<float>::max();
        for (const host::SceneItem* item : scene().drawnUnder(entity(body))) {
            for (const QEFFloat3& point : item->drawing.points)
                x = std::min(x, point.x);
        }
        return x;
    };

    for (const int body : bodies) {
        SCOPED_TRACE(tagOf(body));
        QEFSequence<EntityReference> copies;
        ASSERT_OK(app.clone(entities({body}), copies));
        ASSERT_EQ(copies.size(), 1);
        const int copy = copies[0].privateId;
        EXPECT_THAT(takeEntityEvents(), ElementsAre(Added({copy})));
        EXPECT_EQ(tagOf(copy), tagOf(body));

        ASSERT_OK(app.transform(entities({copy}), {.translation = {7, 0, 0}}));
        EXPECT_EQ(leftmostPoint(copy), 7);
        EXPECT_EQ(leftmostPoint(body), 0);

        // The move and the clone are separate steps: the first undo puts the copy back at x = 0,
        // and the second removes it.
        ASSERT_OK(app.undo());
        EXPECT_EQ(leftmostPoint(copy), 0);
        ASSERT_OK(app.undo());
        EXPECT_EQ(drawnBodies(), bodies);
        // The undos and the move leave events of their own, which would otherwise spoil the next
        // pass's check for a single Added event.
        forgetEvents();
    }

    // Once found, the transform mathematics are kept.
    const WithoutService without(app, ServiceName::TransformFW);
    ASSERT_OK(app.transform(entities({bodies[2]}), {.translation = {7, 0, 0}}));
    EXPECT_EQ(leftmostPoint(bodies[2]), 7);
}

TEST_F(BodyManagers, ATransformWaitsForItsMathematics)
{
    const int box = make.box();
    open();
    {
        const WithoutService without(app, ServiceName::TransformFW);
        EXPECT_THAT(app.transform(entities({box}), {.translation = {7, 0, 0}}),
                    FailedWith(GEOM_ERR_SERVICE_UNAVAILABLE));
    }
    // The failed lookup must not be remembered: once the service is back, the same move succeeds
    // and the box keeps its id.
    EXPECT_OK(app.transform(entities({box}), {.translation = {7, 0, 0}}));
    EXPECT_THAT(census().bodies, ElementsAre(Key(box)));
}

TEST_F(BodyManagers, WriteACollectionFromTheBodiesOwnLines)
{
    const int part = make.part("P");
    const int solid = make.twoCells({}, {1, 1, 1}, {.part = part, .name = "Cells"});
    const int sheet = make.sheet(1, {}, 1, 1, {.part = part, .name = "Skin"});
    open();
    app.framework().setModelName("M");
    const auto referenceOf = [this](int id) { return entity(id)->getEntityReference(); };

    // A region has no expression of its own, and adds no line.
    const auto selection =
        host::makeSelection({referenceOf(solid), referenceOf(make.regions(solid)[0]), referenceOf(sheet)});
    // Filled beforehand to show that the call replaces the text and does not append to it.
    UnicodeString script = "overwritten";
    const std::string variable = toUtf8(manager(GeomPluginEntityType::Body)->getCollectionScript(selection, script));
    // The variable's name is chosen by the manager, so the pattern is built from the returned one,
    // while \w* leaves room for endings on the other names. The paths join model, part and body
    // name, as in M/P/Cells, and the whole script must match, so an extra line for the region
    // would fail.
    EXPECT_THAT(toUtf8(script), MatchesRegex(variable +
                                             " = zolt.EntityCollection\\(\\)\n"
                                             "solid\\w* = zolt.getSolid\\( pathName = \"M/P/Cells\" \\)\n" +
                                             variable +
                                             ".append\\(solid\\w*\\)\n"
                                             "surface\\w* = zolt.getSurface\\( pathName = \"M/P/Skin\" \\)\n" +
                                             variable + ".append\\(surface\\w*\\)\n"));
    EXPECT_TRUE(manager(GeomPluginEntityType::Body)->getCollectionScript(host::makeSelection({}), script).isEmpty());
}

} // namespace
} // namespace kvr::zolt::test
