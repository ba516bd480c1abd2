// The update's passes over created, deleted and modified bodies, and what the application hears of them.
#include "tests/support/hosttest.h"

#include "eom/structure.h"
#include "host/session/objects.h"

#include <fmt/ranges.h>

namespace kvr::zolt::test {
namespace {

using host::CallLog;
using host::ScopedFault;

constexpr gsc::GSCColor red{255, 0, 0};
constexpr gsc::GSCColor blue{0, 0, 255};

class Update : public HostTest
{
protected:
    bool isTrashed(const appfw::EntityPtr& body) { return strictCast<EOM::IEOMObjectInterface>(body)->isDeleted(); }
    bool isShown(int body) { return scene().find(entity(body))->isShown(); }
};

TEST_F(Update, ANewBodyIsAnnouncedAndComesBackAsTheSameObject)
{
    const int part = make.part("Part");
    make.box({}, {1, 1, 1}, {.part = part});
    open();

    const int box = edit([&] { return make.box({3, 0, 0}, {1, 1, 1}, {.part = part, .name = "New"}); });
    // Taking the events also clears them, so each expectation sees just the step before it.
    EXPECT_THAT(takeEntityEvents(), ElementsAre(Added({box})));
    const appfw::EntityPtr body = entity(box);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->getName(), "New");
    EXPECT_TRUE(isSameObject(body->getParent(), session().partObject(part)));
    EXPECT_THAT(model()->getDisplayEntityByVTKId(make.regions(box).front()), IsTrue());

    ASSERT_OK(app.undo());
    EXPECT_THAT(takeEntityEvents(), ElementsAre(Deleted({box})));
    EXPECT_TRUE(isTrashed(body));
    EXPECT_FALSE(model()->getDisplayEntityByVTKId(box));
    EXPECT_FALSE(scene().find(body));

    ASSERT_OK(app.redo());
    EXPECT_THAT(takeEntityEvents(), ElementsAre(Added({box})));
    EXPECT_TRUE(isSameObject(entity(box), body));
    EXPECT_FALSE(isTrashed(body));
    EXPECT_TRUE(isSameObject(body->getParent(), session().partObject(part)));
}

TEST_F(Update, ADeletedBodyLeavesNoRegistrationBehind)
{
    make.box();
    const int cells = make.twoCells({3, 0, 0});
    open();
    const int registered = model()->getRegisteredEntityCount();
    const appfw::EntityPtr body = entity(cells);

    edit([&] { modeler.remove({cells}); });
    EXPECT_THAT(takeEntityEvents(), ElementsAre(Deleted({cells})));
    // One body accounts for three registrations, because its regions are registered as well as the
    // body itself.
    EXPECT_EQ(model()->getRegisteredEntityCount(), registered - 3);
    EXPECT_TRUE(isTrashed(body));

    ASSERT_OK(app.undo());
    EXPECT_TRUE(isSameObject(entity(cells), body));
    EXPECT_EQ(model()->getRegisteredEntityCount(), registered);
}

TEST_F(Update, TheChangeFlagsDecideWhatIsAnnouncedAndTrashed)
{
    const int moved = make.box();
    const int deleted = make.box({3, 0, 0});
    open();
    const appfw::EntityPtr body = entity(deleted);

    // With ChangeEvents alone the recolouring is announced, but without its colour argument, and
    // the deleted body is neither announced nor trashed. Its registration goes all the same.
    model()->setChangeFlags(ChangeFlag::ChangeEvents);
    edit([&] {
        modeler.recolor(moved, red);
        modeler.remove({deleted});
    });

    const auto events = takeEntityEvents();
    ASSERT_THAT(events, ElementsAre(Changed({moved})));
    EXPECT_THAT(events[0].arguments, IsEmpty());
    EXPECT_FALSE(model()->getDisplayEntityByVTKId(deleted));
    EXPECT_FALSE(isTrashed(body));
    // The narrowed flags last for one update and then return to All, so they have to be set again
    // before each update that is to be limited.
    EXPECT_EQ(model()->getChangeFlags(), ChangeFlag::All);
}

TEST_F(Update, IdsThatNeedNoWorkArePassedOver)
{
    const int box = make.box();
    open();
    const int face = make.faces(box).front();
    const int region = make.regions(box).front();

    // Zero, negative, unknown and topology ids are passed over without an error. The box stands in
    // the second list although it still exists in the core; its region stays registered, so being
    // listed was not enough to take it down.
    EXPECT_OK(model()->updateFromGeometryChanges({0, -box, face, region}, {box, 0, 9999}, {face, region, 9999},
                                                 UpdateMode::Ordinary));
    EXPECT_THAT(takeEntityEvents(), IsEmpty());
    EXPECT_TRUE(model()->getDisplayEntityByVTKId(region));
}

TEST_F(Update, AHiddenBoxThatLosesAFaceIsAnnouncedAsASheetAndStaysHidden)
{
    const int box = make.box();
    open();
    const appfw::EntityPtr body = entity(box);
    ASSERT_OK(app.setVisible(body, false));
    // In the object model a body of a new kind counts as changed, and as up to date.
    const auto object = strictCast<EOM::IEOMObjectInterface>(session().bodyObject(box));
    object->setUpToDate(false);
    const std::uint64_t stamp = object->getModificationStamp();

    edit([&] { modeler.remove({make.faces(box).back()}); });

    const auto events = takeEntityEvents();
    // A change of kind is announced as a deletion under the old type id and an addition under the
    // new one, though the object behind both stays the same.
    ASSERT_THAT(events, ElementsAre(Deleted({box}), Added({box})));
    EXPECT_EQ(events[0].entities[0].typeId, typeId(GeomPluginEntityType::Body));
    EXPECT_EQ(events[1].entities[0].typeId, typeId(GeomPluginEntityType::SheetBody));
    EXPECT_EQ(tagOf(box), "SHEETBODY");
    EXPECT_TRUE(isSameObject(entity(box), body));
    EXPECT_FALSE(isShown(box));
    EXPECT_TRUE(object->isUpToDate());
    EXPECT_GT(object->getModificationStamp(), stamp);

    ASSERT_OK(app.setVisible(body, true));
    ASSERT_OK(app.undo());
    EXPECT_EQ(tagOf(box), "BODY");
    EXPECT_TRUE(isShown(box));
}

TEST_F(Update, BodiesOfOneNewColourShareANotice)
{
    const Ids boxes{make.box(), make.box({2, 0, 0}), make.box({4, 0, 0})};
    open();

    edit([&] {
        modeler.recolor(boxes[0], red);
        modeler.recolor(boxes[1], blue);
        modeler.recolor(boxes[2], red);
    });

    const auto events = takeEntityEvents();
    // Each colour gets one notice, and blue precedes red although a red box was recoloured first.
    // Boxes 0 and 2 share the red notice; a last notice names all three.
    ASSERT_THAT(events, ElementsAre(Changed({boxes[1]}), Changed({boxes[0], boxes[2]}), Changed(boxes)));
    // The argument packs red into the highest of three bytes: {0, 0, 255} gives 0x0000FF and {255,
    // 0, 0} gives 0xFF0000.
    EXPECT_EQ(events[0].argument("color").get<int>(), 0x0000FF);
    EXPECT_EQ(events[1].argument("color").get<int>(), 0xFF0000);
    EXPECT_FALSE(events[1].payload.get<appfw::EntityChangeRecord>()->entities);
    EXPECT_EQ(scene().find(entity(boxes[2]))->drawing.attributes.rgb, red);
}

TEST_F(Update, ABodyChangesPartOnlyInAReparentingOperation)
{
    const int target = make.part("Target");
    make.box({5, 0, 0}, {1, 1, 1}, {.part = target});
    const int box = make.box();
    const int stays = make.box({2, 0, 0});
    open();
    const appfw::EntityPtr body = entity(box);
    const appfw::EntityPtr source = body->getParent();
    ASSERT_OK(app.setVisible(body, false));

    // The move is announced as a deletion and an addition, yet the object stays the same, keeps
    // its hidden state and gets the new parent in the display and in the object model.
    edit([&] { modeler.reparentBody(box, target); }, OperationId::Reparent);
    EXPECT_THAT(takeEntityEvents(), ElementsAre(Deleted({box}), Added({box})));
    EXPECT_TRUE(isSameObject(body->getParent(), session().partObject(target)));
    EXPECT_TRUE(isSameObject(session().bodyObject(box)->getParent(), session().partObject(target)));
    EXPECT_FALSE(isShown(box));

    ASSERT_OK(app.undo());
    EXPECT_TRUE(isSameObject(body->getParent(), source));
    EXPECT_TRUE(isSameObject(session().bodyObject(box)->getParent(), source));

    forgetEvents();
    const appfw::EntityPtr ownPart = entity(stays)->getParent();
    // Without the Reparent operation the same modelling call is still announced as a deletion and
    // an addition, but the body keeps its former part.
    edit([&] { modeler.reparentBody(stays, target); });
    EXPECT_THAT(takeEntityEvents(), ElementsAre(Deleted({stays}), Added({stays})));
    EXPECT_TRUE(isSameObject(entity(stays)->getParent(), ownPart));
}

TEST_F(Update, FacePairChangesAreIgnoredWhileBodiesComeGoOrChangePart)
{
    const int target = make.part("Target");
    const int box = make.box();
    const int other = make.box({3, 0, 0});
    open();

    // The last column is the argument expected of ignoreFacePairChange. Losing a face expects 0
    // although it is announced as a deletion and an addition, because the body itself stays. The
    // cases build on each other in one document, so the copy is made of a box that is already a
    // sheet body.
    const std::tuple<const char*, std::function<void()>, OperationId, const char*> cases[]{
        {"recolour", [&] { modeler.recolor(box, red); }, OperationId::Edit, "0"},
        {"lose a face", [&] { modeler.remove({make.faces(box).back()}); }, OperationId::Edit, "0"},
        {"copy", [&] { modeler.copyBody(box); }, OperationId::Edit, "1"},
        {"delete", [&] { modeler.remove({other}); }, OperationId::Edit, "1"},
        {"reparent", [&] { modeler.reparentBody(box, target); }, OperationId::Reparent, "1"},
    };
    for (const auto& [what, change, operation, ignored] : cases) {
        SCOPED_TRACE(what);
        // A fresh log for each case lets ElementsAre demand exactly one call per update.
        const CallLog log;
        edit(change, operation);
        EXPECT_THAT(log.argumentsOf("ignoreFacePairChange"), ElementsAre(ignored));
    }
}

TEST_F(Update, ClonesGetTheirGeometryObjectsAtOnceWhenTheSwitchIsOn)
{
    options.createIGeometry = true;
    const int box = make.box();
    open();

    // The switch is on for both copies, yet only the one made under OperationId::Clone has its
    // face geometry ready; the plain copy has none at this point.
    const int copy = edit([&] { return modeler.copyBody(box); }, OperationId::Clone);
    const int other = edit([&] { return modeler.copyBody(box); });

    EXPECT_TRUE(app.objectModel().findGeometry(make.faces(copy).front()));
    EXPECT_FALSE(app.objectModel().findGeometry(make.faces(other).front()));
}

// The object model's exceptions stay in the update: the step stands, and the body that got no object is not shown.
TEST_F(Update, AnObjectThatCannotBeMadeLeavesTheStepStanding)
{
    const int box = make.box();
    open();
    QEFSequence<EntityReference> copies;
    {
        const ScopedFault fault("createGeomBody");
        EXPECT_NO_THROW(EXPECT_OK(app.clone(entities({box}), copies)));
    }
    const Ids bodies = core.all(gsc::VTKEntityType::Body);
    ASSERT_THAT(bodies, SizeIs(2));
    EXPECT_FALSE(model()->getDisplayEntityByVTKId(bodies[1]));
    // Core and framework must each hold the step, or a later undo would take back different things
    // in the two.
    EXPECT_EQ(core.undoStepCount(), 1U);
    EXPECT_TRUE(app.framework().undoStack().canUndo());
}

// The display that the host pulls meanwhile meets the fault in its own viewport.
TEST_F(Update, ARedoUnderAThrowingObjectModelLeavesNeitherTheModelRestoringNorTheUndoStackBehind)
{
    const int box = make.box();
    open();
    const int copy = edit([&] { return modeler.copyBody(box); });
    ASSERT_OK(app.undo());
    {
        const ScopedFault fault("getInstances");
        EXPECT_NO_THROW(EXPECT_OK(app.redo()));
    }
    scene().takeProblems();
    // The redo counts as done in spite of the fault; were the step still waiting, the undo stack
    // would lag behind the geometry.
    EXPECT_FALSE(app.framework().undoStack().canRedo());
    EXPECT_TRUE(model()->getDisplayEntityByVTKId(copy));

    // A new body made after the fault shows that the update is back in its ordinary course and no
    // longer treats bodies as restored ones.
    const int fresh = edit([&] { return modeler.copyBody(box); });
    EXPECT_EQ(tagOf(fresh), "BODY");
}

TEST_F(Update, WithoutASessionItFails)
{
    make.box();
    open();
    // Holds the model past the closing of the application, so the call reaches a live object whose
    // session is gone.
    const DisplayModelPtr closed = model();
    app.close();

    EXPECT_THAT(closed->updateFromGeometryChanges({}, {}, {}, UpdateMode::Ordinary),
                FailedWith(GEOM_ERR_NO_GEOM_SESSION));
}

using EdgeKinds = HostTest;

TEST_F(EdgeKinds, TopologyColouringNamesEveryKindOfBodyWithEdges)
{
    // Starts a session with no body in it; the colouring call then succeeds but sends nothing to
    // the display.
    ASSERT_OK(app.startSession());
    const CallLog log;
    EXPECT_OK(model()->applyTopologyColoring(true));
    EXPECT_EQ(log.count("setTopologyColoring"), 0);

    edit([&] { make.box(); });
    EXPECT_OK(model()->applyTopologyColoring(true));
    EXPECT_OK(model()->applyTopologyColoring(false));
    std::vector<int> typeIds;
    // The expected text is compared as a whole, so the order of the numbers matters. One box is
    // enough for all eight kinds to be named.
    for (const int type : {3, 4, 5, 6, 8, 9, 10, 11})
        typeIds.push_back(typeId(GeomPluginEntityType{type}));
    EXPECT_THAT(log.argumentsOf("setTopologyColoring"),
                ElementsAre(fmt::format("{}, 5", typeIds), fmt::format("{}, 0", typeIds)));

    const WithoutService noDisplay(app, ServiceName::Display3DDataManager);
    EXPECT_THAT(model()->applyTopologyColoring(true), FailedWith(GEOM_ERR_GENERAL));
}

TEST_F(EdgeKinds, OnlyBodiesWithSubEdgesAreSwitched)
{
    const int sheet = make.sheet();
    make.box({3, 0, 0});
    open();

    // The sheet has no sub-edges yet, so the switch is stored but no body is announced.
    model()->setAlternateEdgeKinds(true);
    EXPECT_TRUE(model()->getAlternateEdgeKinds());
    EXPECT_THAT(takeEntityEvents(), IsEmpty());

    edit([&] { modeler.addSubEdge(make.faces(sheet).front(), {0.5, 0, 0}, {0.5, 1, 0}); });
    forgetEvents();
    model()->setAlternateEdgeKinds(false);
    EXPECT_THAT(takeEntityEvents(), ElementsAre(Changed({sheet})));
}

// The initialisers make the bodies before SetUp opens the document; first and second need the
// session and are fetched afterwards. The ordinary body is never handed to an instance, so it
// tells whether lookups go to the registry.
class InstanceBodies : public HostTest
{
protected:
    void SetUp() override
    {
        open();
        first = session().bodyObject(box);
        second = session().bodyObject(sheet);
    }

    bool isRegistered(int id) { return bool(model()->getDisplayEntityByVTKId(id)); }

    const int box = make.box();
    const int sheet = make.sheet(1, {2, 0, 0});
    const int ordinary = make.box({4, 0, 0});
    const QEFUUID instance{1, 2};
    QEFSmartPointer<EOM::IEOMGeomBodyInterface> first, second;
};

TEST_F(InstanceBodies, StandInForTheRegistryUntilTheLastOfAnInstanceGoes)
{
    const appfw::EntityPtr body = model()->getOrCreateInstanceBody(first, instance);
    ASSERT_TRUE(isSameObject(body, first));
    EXPECT_TRUE(isSameObject(model()->getDisplayEntityByVTKId(box), body));
    EXPECT_TRUE(isRegistered(make.regions(box).front()));
    // While an instance has bodies, lookups are answered from those alone: the box and its regions
    // are found, the ordinary body is not.
    EXPECT_FALSE(isRegistered(ordinary));
    // A repeated request gives back the same body and is not counted: a single removal below is
    // enough to release it.
    EXPECT_EQ(model()->getOrCreateInstanceBody(first, instance), body);
    ASSERT_TRUE(model()->getOrCreateInstanceBody(second, instance));

    model()->removeInstanceBody(first, instance);
    // Another instance id matches nothing, so the second body remains and still holds the registry
    // off.
    model()->removeInstanceBody(second, {3, 4});
    EXPECT_FALSE(isRegistered(ordinary));

    // The last body of the instance goes here, and lookups return to the registry. Removing it
    // once more changes nothing.
    EXPECT_FALSE(model()->removeInstanceBody(second, instance));
    EXPECT_TRUE(isRegistered(ordinary));
    model()->removeInstanceBody(second, instance);
    EXPECT_TRUE(isRegistered(ordinary));
    EXPECT_TRUE(isRegistered(box));
}

TEST_F(InstanceBodies, ARequestThatFailsLeavesTheRegistryInPlace)
{
    EXPECT_FALSE(model()->getOrCreateInstanceBody({}, instance));
    // A part is no geometry body, so it is refused like the empty pointer; neither request may
    // switch lookups away from the registry.
    EXPECT_FALSE(model()->getOrCreateInstanceBody(first->getParent(), instance));
    EXPECT_TRUE(isRegistered(ordinary));
}

} // namespace
} // namespace kvr::zolt::test
