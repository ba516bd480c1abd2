// Operations whose host call fails answer that failure and leave everything as it was, rather than answer as though
// they had done their work.
#include "appfw/measuring.h"
#include "appfw/transform.h"
#include "tests/support/hosttest.h"

namespace kvr::zolt::test {
namespace {

using host::InjectedFault;
using host::Point;
using host::ScopedFault;

// Makes chosen host calls or services fail and checks that undo, redo, clone, transform, rename
// and marker queries report it and change nothing. The fixture's members build the model in their
// initialisers, and the constructor's body then opens it, so tests start with the ids at hand and
// an empty undo stack. Faults are scope guards: the block that holds one is the time the host is
// broken, and after it the tests repeat the operation, or a like one, to show that it works again.
class FailedCalls : public HostTest
{
protected:
    FailedCalls() { open(); }

    // What a replay can find missing.
    enum class Missing
    {
        Session,      // the common service fails to hand it out
        DisplayModel, // the session fails to hand it out
        CoreSession,
    };

    // Runs undo or redo, passed as a member pointer, while one thing is missing. The guard is
    // local to its case, and the return value is computed before the guard is destroyed, so the
    // replay meets the fault and the caller gets back a host that is whole.
    QEFResult_22_3 without(Missing missing, QEFResult_22_3 (host::Application::*replay)())
    {
        switch (missing) {
        case Missing::Session: {
            const ScopedFault fault("getGeomSession");
            return (app.*replay)();
        }
        case Missing::DisplayModel: {
            const ScopedFault fault("getDisplayModel");
            return (app.*replay)();
        }
        case Missing::CoreSession: {
            const WithoutService withdrawn(app, ServiceName::GSCSession);
            return (app.*replay)();
        }
        }
        return {};
    }

    // Asks the core and not the display, so a stale display entity cannot pass for an existing
    // object.
    bool exists(int vtkId) const { return core.typeOf(vtkId) != gsc::VTKEntityType::Unknown; }
    std::int64_t stepCount() { return app.framework().undoStack().getSize(); }

    struct TiedSheets
    {
        int sheet;
        int tie;
    };
    // Ties an edge of one sheet to a second sheet placed 2 lower in y. For y = 50 the sheets are
    // placed at 50 and 48, and the edge is the one found at (5, 50, 0). Uses `part`, so that
    // member must be initialised before the first call.
    TiedSheets tiedSheets(double y)
    {
        const int sheet = make.sheet(1, {0, y, 0}, 10, 2, {.part = part});
        const int other = make.sheet(1, {0, y - 2, 0}, 10, 2, {.part = part});
        return {sheet, modeler.addTie(make.edgeAt(sheet, {5, y, 0}), {other})};
    }

    // The order of these members matters: they are initialised from top to bottom, and later ones
    // use the ids of earlier ones, as blockTop does with block. Anything added here is in the
    // model before open() runs.
    const int part = make.part("P");
    const int firstWire = make.wire({{0, 10, 0}, {1, 10, 0}, {2, 10, 0}});
    const int secondWire = make.wire({{0, 12, 0}, {1, 12, 0}, {2, 12, 0}});
    const int firstBox = make.box({20, 0, 0});
    const int secondBox = make.box({22, 0, 0});
    const int firstFaceted = make.box({24, 0, 0}, {1, 1, 1}, {.faceted = true});
    const int secondFaceted = make.box({26, 0, 0}, {1, 1, 1}, {.faceted = true});
    // The top lies at z = 10, which is why the face is looked up at, and both seed points are
    // given, that height.
    const int block = make.box({30, 0, 0}, {10, 10, 10});
    const int blockTop = make.faceAt(block, {35, 5, 10});
    const int firstSeedPoint = modeler.addHardPoint(blockTop, Point{32, 2, 10});
    const int secondSeedPoint = modeler.addHardPoint(blockTop, Point{34, 2, 10});
    const TiedSheets firstTied = tiedSheets(50);
    const TiedSheets secondTied = tiedSheets(60);
    // Stands on z = -20 with height 4, so the centre of its top is (0, 0, -16), the place the
    // marker test expects.
    const int cylinder = make.cylinder({0, 0, -20}, 1, 4);
    const int cylinderTop = make.faces(cylinder)[1];
};

// A replay that fails leaves the step where it is, so that the next undo, once it can be made, is still that step's.
TEST_F(FailedCalls, AReplayThatCannotBeMadeFailsAndLeavesItsStepToTheNext)
{
    using enum Missing;
    // `first` is deleted before `second`, so its step lies beneath. A replay that lost or skipped
    // a step would then bring back the wrong object.
    struct Case
    {
        const char* what;
        int first, second;
        std::map<Missing, int> codes;
    };
    // The code depends on the kind as well as on what is missing: without a display model a solid
    // body answers GEOM_ERR_DELETE_FAILED, an edge GEOM_ERR_GSC_TOOLS_UNAVAILABLE. InjectedFault
    // marks the cases where the host's own code comes through unchanged.
    const Case cases[] = {
        {"edge",
         make.edges(firstWire)[0],
         make.edges(secondWire)[1],
         {{Session, GEOM_ERR_GSC_TOOLS_UNAVAILABLE},
          {DisplayModel, GEOM_ERR_GSC_TOOLS_UNAVAILABLE},
          {CoreSession, GEOM_ERR_GSC_TOOLS_UNAVAILABLE}}},
        {"solid body",
         firstBox,
         secondBox,
         {{Session, GEOM_ERR_GSC_TOOLS_UNAVAILABLE},
          {DisplayModel, GEOM_ERR_DELETE_FAILED},
          {CoreSession, GEOM_ERR_GSC_TOOLS_UNAVAILABLE}}},
        {"faceted solid body",
         firstFaceted,
         secondFaceted,
         {{Session, GEOM_ERR_GSC_TOOLS_UNAVAILABLE},
          {DisplayModel, GEOM_ERR_DELETE_FAILED},
          {CoreSession, GEOM_ERR_GSC_TOOLS_UNAVAILABLE}}},
        {"seed point",
         firstSeedPoint,
         secondSeedPoint,
         {{Session, InjectedFault},
          {DisplayModel, GEOM_ERR_GSC_TOOLS_UNAVAILABLE},
          {CoreSession, GEOM_ERR_GSC_TOOLS_UNAVAILABLE}}},
        {"tie",
         firstTied.tie,
         secondTied.tie,
         {{Session, InjectedFault},
          {DisplayModel, GEOM_ERR_GSC_TOOLS_UNAVAILABLE},
          {CoreSession, GEOM_ERR_GSC_TOOLS_UNAVAILABLE}}},
    };
    for (const Case& each : cases) {
        for (const auto& [missing, code] : each.codes) {
            SCOPED_TRACE(std::string(each.what) + ", missing " + std::to_string(static_cast<int>(missing)));
            const std::int64_t steps = stepCount();
            const std::size_t coreSteps = core.undoStepCount();
            ASSERT_OK(remove({each.first}));
            ASSERT_OK(remove({each.second}));
            // The first object stays deleted throughout; only the second comes and goes. The
            // framework's and the core's stacks must have moved by the same number of steps, and
            // no mark or undo may be left open.
            const auto expectLeft = [&](bool secondExists, std::int64_t stepsDone) {
                EXPECT_FALSE(exists(each.first));
                EXPECT_EQ(exists(each.second), secondExists);
                EXPECT_EQ(stepCount(), steps + stepsDone);
                EXPECT_EQ(core.undoStepCount(), coreSteps + stepsDone);
                EXPECT_FALSE(core.isMarkOpen() || session().isUndoInProgress());
            };
            // Drops the events of the two deletions, so that the check below sees only those of
            // the failed replay.
            forgetEvents();

            EXPECT_THAT(without(missing, &host::Application::undo), FailedWith(code));
            EXPECT_THAT(takeEntityEvents(), IsEmpty());
            // Still two steps done and the second object gone: the failed undo used nothing up.
            // The undo that follows takes back that very step, leaving one.
            expectLeft(false, 2);
            ASSERT_OK(app.undo());
            expectLeft(true, 1);

            forgetEvents();
            EXPECT_THAT(without(missing, &host::Application::redo), FailedWith(code));
            EXPECT_THAT(takeEntityEvents(), IsEmpty());
            // The same for redo: after the failure one step is done and the second object is still
            // there, until the real redo makes it two again.
            expectLeft(true, 1);
            ASSERT_OK(app.redo());
            expectLeft(false, 2);

            // Undoes both deletions, since the next missing thing is tried on the same two ids.
            ASSERT_OK(app.undo());
            ASSERT_OK(app.undo());
            EXPECT_TRUE(exists(each.first) && exists(each.second));
            EXPECT_THAT(takeMessages(), IsEmpty());
        }
    }
}

TEST_F(FailedCalls, WithoutTheBulkServicesNothingIsCopiedOrMoved)
{
    // Gathers the drawn points by body id, so a copy would show as a new key and a move as changed
    // points.
    const auto drawnBodies = [this] {
        std::map<int, std::vector<QEFFloat3>> points;
        for (const auto& [id, body] : census().bodies) {
            for (const host::SceneItem* item : scene().drawnUnder(entity(id)))
                points[id].insert(points[id].end(), item->drawing.points.begin(), item->drawing.points.end());
        }
        return points;
    };
    const auto before = drawnBodies();
    // A sheet's manager passes the request on to a solid-body manager made for it.
    for (const int body : {firstBox, firstTied.sheet}) {
        SCOPED_TRACE(tagOf(body));
        {
            const ScopedFault fault("getBulkCloneService");
            // Must stay empty, so that a caller cannot take a failed clone for one that made
            // copies.
            QEFSequence<EntityReference> copies;
            EXPECT_THAT(app.clone(entities({body}), copies), FailedWith(GEOM_ERR_SERVICE_UNAVAILABLE));
            EXPECT_THAT(copies, IsEmpty());
        }
        {
            const ScopedFault fault("getBulkTransformService");
            EXPECT_THAT(app.transform(entities({body}), {.translation = {7, 0, 0}}),
                        FailedWith(GEOM_ERR_SERVICE_UNAVAILABLE));
        }
    }
    // Checked once after the loop, which covers both bodies and both operations.
    EXPECT_EQ(drawnBodies(), before);
    EXPECT_THAT(takeEntityEvents(), IsEmpty());
    EXPECT_EQ(stepCount(), 0);
    EXPECT_EQ(core.undoStepCount(), 0u);

    // The same request succeeds with the service back, so the failures above came from the service
    // and not from the request.
    QEFSequence<EntityReference> copies;
    EXPECT_OK(app.clone(entities({firstBox}), copies));
    EXPECT_THAT(copies, SizeIs(1));
}

TEST_F(FailedCalls, ATieRenameThatTheObjectModelRefusesFailsAndKeepsTheName)
{
    const int tie = firstTied.tie;
    const appfw::EntityPtr group = entity(tie)->getParent();
    const auto rename = [&](const char* name) {
        appfw::CommandPtr command;
        return entity(tie)->setProperty("name", QEFAny_22_3(UnicodeString(name)), command);
    };
    {
        const ScopedFault fault("setName");
        QEFResult_22_3 result;
        // The refusal has to arrive as a result code; an exception coming out of setProperty fails
        // the test.
        EXPECT_NO_THROW(result = rename("Seam"));
        EXPECT_THAT(result, FailedWith(InjectedFault));
    }
    EXPECT_EQ(entity(tie)->getName(), u"Tie");
    // The parent's lookup by name is checked along with the entity's own name, as the two could
    // come to disagree after a rename that went half way.
    EXPECT_EQ(group->findChildByName("Tie"), entity(tie));
    EXPECT_FALSE(group->findChildByName("Seam"));
    // No event may announce a name that was not set; the successful rename below sends exactly
    // one.
    EXPECT_THAT(takeEvents("GeomPluginEventDomain"), IsEmpty());

    ASSERT_OK(rename("Seam"));
    EXPECT_EQ(group->findChildByName("Seam"), entity(tie));
    EXPECT_THAT(takeEvents("GeomPluginEventDomain"), SizeIs(1));
}

TEST_F(FailedCalls, AMarkerWhosePlaceCouldNotBeReadOffersNoPoint)
{
    const auto topCenter = [&] {
        const EntityReference reference{{}, typeId(GeomPluginEntityType::MarkerOn2DEntityCenter), cylinderTop, 1};
        return strictCast<appfw::ITransformSnapSupportInterface>(
            app.framework().entities().getEntityForObject(reference));
    };
    const auto snapPoints = [](appfw::ITransformSnapSupportInterface& marker, bool& found) {
        // Starts with two entries, so an empty list afterwards proves that the call cleared it and
        // did not just add nothing.
        QEFSequence<appfw::SnapPointRecord> points{{}, {}};
        found = marker.getSnapPoints({9, 9, 0}, {9, 9, 1}, 0, {appfw::SnapKind::FixedPoints}, points);
        return points;
    };

    // Outlives the fault on purpose: a marker made while its geometry could not be read must go on
    // saying that it has no place.
    QEFSmartPointer<appfw::ITransformSnapSupportInterface> lost;
    {
        const ScopedFault fault("getMarkerGeometry");
        lost = topCenter();
    }
    ASSERT_TRUE(lost);
    // A value that no answer here would give, so a point written despite the failure shows, even
    // one at the origin.
    Point point{-1, -1, -1};
    EXPECT_FALSE(lost->getSnapPoint(point));
    EXPECT_THAT(point, IsAt(-1, -1, -1));
    // Set to true beforehand, so that the false below must come from the call.
    bool found = true;
    EXPECT_THAT(snapPoints(*lost, found), IsEmpty());
    EXPECT_FALSE(found);
    // Lies 3 and 4 away from the true centre (0, 0, -16), so a placed marker would be at distance
    // 5; the -1 below must survive instead.
    gsc::GSCPointStruct there{3, 4, -16}, here;
    double distance = -1;
    EXPECT_THAT(
        strictCast<appfw::IMeasurableDistanceInterface>(lost)->measureDistance(nullptr, {}, there, here, distance),
        Not(Succeeded()));
    EXPECT_EQ(distance, -1);

    // The same reference, looked up with the fault gone, gives a marker that knows its place and
    // offers exactly one snap point.
    const auto placed = topCenter();
    EXPECT_TRUE(placed->getSnapPoint(point));
    EXPECT_THAT(point, IsAt(0, 0, -16));
    EXPECT_THAT(snapPoints(*placed, found), ElementsAre(Field(&appfw::SnapPointRecord::point, IsAt(0, 0, -16))));
    EXPECT_TRUE(found);
}

} // namespace
} // namespace kvr::zolt::test
