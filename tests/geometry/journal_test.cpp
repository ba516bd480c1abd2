/*
 * Checks that changes to the model can be undone, redone and rolled back, and that they are
 * reported correctly. Work runs inside a mark through step, which also takes the net changes; undo
 * and redo are bracketed in the same way. The tests compare those changes, the events on the black
 * board and a snapshot of numbers taken before and after. Since undo must bring back the same ids,
 * ids noted before a step stay usable after its undo.
 */
#include "coretest.h"

#include <random>

namespace kvr::zolt::test {
namespace {

using namespace gsc;

// Adds two views of the state to the common fixture: the events of the black board and a flat list
// of numbers that can be compared with one ==.
class Journal : public CoreTest
{
protected:
    // What the black board says an entity became; for 0, what was created.
    Ids successorsOf(int id)
    {
        QEFSequence<GSCBBEvent> events;
        session.getBBEvents(events);
        Ids successors;
        for (const GSCBBEvent& event : events) {
            // An entity that was split has several events, one for each successor. An entity that
            // was deleted has an event whose second id is 0.
            if (event.firstId == id)
                successors.push_back(event.secondId);
        }
        return successors;
    }

    // All that can be seen of the bodies, ties and hard points, as numbers.
    std::vector<double> snapshot()
    {
        std::vector<double> numbers;
        const auto add = [&](const auto& list) { numbers.insert(numbers.end(), list.begin(), list.end()); };
        // The order in which the core lists bodies goes into the result too, so an undo must
        // restore order as well as content.
        for (const int body : core.all(Type::Body)) {
            add(Ids{body, core.partOf(body), static_cast<int>(core.typeOf(body))});
            for (const Type type : {Type::Region, Type::Face, Type::Fin, Type::Edge, Type::Vertex, Type::HardPoint})
                add(core.below(body, type));
            add(ask(body, &QEFIVTKBodyInterface::GetTieIds));
            const GSCBodyDisplayRecord record = displayRecord(body);
            for (const GSCLongList& indices : {record.triangleIndices, record.normalIndices, record.edgeIndices})
                add(indices);
            // Coordinates are compared exactly, so a body must come back with the very same mesh
            // and not one that is merely close.
            for (const QEFFloat3& point : record.points)
                add(std::array{point.x, point.y, point.z});
        }
        return numbers;
    }
};

// The body, its tie and its hard point go together in one step and must return together.
TEST_F(Journal, ADeletedBodyReturnsWithItsIdsTiesAndHardPoints)
{
    const int box = make.box(), other = make.box({1, 0, 0});
    const int face = make.faces(box).front();
    const int tie = modeler.addTie(make.edgeAt(box, {1, 0.5, 0}), {other});
    const int seed = modeler.addHardPoint(face, Point{});
    const std::vector<double> before = snapshot();

    host::GeometryChanges changes = step([&] {
        // The tie is released before its body goes. Only the other box would be left in it, and
        // the tie is reported as deleted.
        modeler.releaseFromTies({tie}, {box});
        modeler.remove({box});
    });
    // Two operations in one mark make one undo step, and the boxes, tie and hard point made
    // outside a mark make none.
    EXPECT_EQ(core.undoStepCount(), 1u);
    EXPECT_THAT(changes.bodies.deleted, ElementsAre(box));
    EXPECT_THAT(changes.bodies.modified, IsEmpty());
    EXPECT_THAT(changes.ties.deleted, ElementsAre(tie));
    EXPECT_THAT(changes.hardPoints.deleted, ElementsAre(seed));
    EXPECT_THAT(successorsOf(face), ElementsAre(0));

    changes = undo();
    EXPECT_THAT(changes.bodies.created, ElementsAre(box));
    EXPECT_THAT(changes.ties.created, ElementsAre(tie));
    EXPECT_THAT(changes.hardPoints.created, ElementsAre(seed));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(core.undoStepCount(), 0u);
    EXPECT_THAT(redo().bodies.deleted, ElementsAre(box));
}

// Two cuts, at x = 1 and x = 2, divide a sheet 3 long into thirds.
TEST_F(Journal, TheBlackBoardFollowsAFaceThroughItsSplits)
{
    const int sheet = make.sheet(1, {}, 3);
    const int face = make.faces(sheet).front();
    const host::GeometryChanges changes = step([&] {
        modeler.splitFace(face, {1, 0, 0}, {1, 0, 0});
        // The first cut leaves two faces, and either could have kept the old id. The face to cut
        // next is therefore looked up by a point that lies in the part from 1 to 3.
        modeler.splitFace(make.faceAt(sheet, {2, 0.5, 0}), {2, 0, 0}, {1, 0, 0});
    });
    const Ids thirds = make.faces(sheet);
    EXPECT_THAT(changes.bodies.modified, ElementsAre(sheet));
    EXPECT_THAT(successorsOf(sheet), ElementsAre(sheet));
    // The events lead from the first face straight to all three thirds, without the intermediate
    // face of the first cut.
    EXPECT_THAT(successorsOf(face), testing::UnorderedElementsAreArray(thirds));
    EXPECT_THAT(successorsOf(0), SizeIs(2 + 4)); // the cuts and their ends

    undo();
    for (const int third : thirds)
        EXPECT_THAT(successorsOf(third), ElementsAre(face));
    // Starts a new operation, which empties the board: even the sheet has no event afterwards.
    session.PrepareOperation();
    EXPECT_THAT(successorsOf(sheet), IsEmpty());
}

TEST_F(Journal, ChangesAreNetAndSortedByKind)
{
    const int moved = make.box(), kept = make.sheet(), consumed = make.sheet(1, {5, 0, 0});
    const int face = make.faces(consumed).front();
    const int sketch = modeler.addSketch();
    int datum = 0;
    const host::GeometryChanges changes = step([&] {
        // Created and removed within one step, the copy must appear neither as created nor as
        // deleted.
        modeler.remove({modeler.copyBody(moved)});
        modeler.reparentBody(moved, core.partOf(kept));
        // The sheet that is absorbed is gone as a body, but its face lives on under its old id in
        // the body that took it.
        modeler.absorbBody(kept, consumed);
        modeler.addSketchEntity(sketch, Type::Point2D, {{1, 2}});
        datum = modeler.addDatumPoint({});
    });
    EXPECT_THAT(changes.bodies.created, IsEmpty());
    EXPECT_THAT(changes.bodies.deleted, ElementsAre(consumed));
    EXPECT_THAT(changes.bodies.modified, ElementsAre(moved, kept));
    EXPECT_THAT(changes.reparentedBodies, ElementsAre(moved));
    EXPECT_TRUE(changes.consumesBodies);
    EXPECT_THAT(changes.sketches.modified, ElementsAre(sketch));
    EXPECT_THAT(changes.datums.created, ElementsAre(datum));
    EXPECT_THAT(successorsOf(consumed), ElementsAre(kept));
    EXPECT_EQ(core.bodyOf(face), kept);
    EXPECT_THAT(undo().reparentedBodies, ElementsAre(moved));
}

// Rolling back undoes a mark that is open or was the last one closed, and must touch neither
// earlier steps nor what can be redone.
TEST_F(Journal, ARollBackTakesBackItsOwnMarkOnly)
{
    const int first = make.box(), second = make.box(), third = make.box();
    step([&] { modeler.remove({first}); });
    step([&] { modeler.remove({second}); });
    // Leaves one step to undo and one to redo, so that damage to either side would show.
    undo();
    const std::vector<double> before = snapshot();

    const int mark = core.openMark(OperationMarkKind::DeleteBodies);
    modeler.remove({third});
    core.rollBack();
    // The roll back has already ended the mark, so closing it reports false. The box was removed
    // and brought back, which nets to no change.
    EXPECT_FALSE(core.closeMark(mark));
    EXPECT_THAT(core.takeChanges().bodies.created, IsEmpty());

    int copy = 0;
    step([&] { copy = modeler.copyBody(third); });
    core.rollBack();
    // The second call finds nothing of its own left to take back. If it went on, the first box
    // would return and the snapshot would differ.
    core.rollBack();
    EXPECT_THAT(core.takeChanges().bodies.deleted, ElementsAre(copy));
    EXPECT_EQ(snapshot(), before);
    EXPECT_THAT(redo().bodies.deleted, ElementsAre(second));

    step([&] { modeler.remove({third}); });
    // Once confirmed, a step can no longer be rolled back. The three steps left are the removals
    // of the first, the second (redone) and the third box.
    core.confirm();
    core.rollBack();
    EXPECT_EQ(core.undoStepCount(), 3u);
}

TEST_F(Journal, OutsideAMarkOnlyAChangeOfWhatExistsEndsTheHistory)
{
    const int sheet = make.sheet(3);
    step([&] { modeler.remove({make.faces(sheet).front()}); });
    // Neither the new colour nor the new body belongs to a step. The undo that follows must still
    // succeed and leave both as they are.
    modeler.recolor(sheet, {9, 9, 9});
    const int later = make.box({}, {1, 1, 1}, {.part = core.partOf(sheet)});
    EXPECT_THAT(undo().bodies.created, IsEmpty());
    EXPECT_EQ(ask(sheet, &QEFIVTKTopologyEntityInterface::GetColor), (GSCColor{9, 9, 9}));
    EXPECT_THAT(core.below(core.partOf(sheet), Type::Body), ElementsAre(sheet, later));

    // This removes, outside a mark, a body that the undone step worked on. The step could not be
    // redone on it, so Redo must fail.
    modeler.remove({sheet});
    EXPECT_THAT(core.takeChanges().bodies.deleted, ElementsAre(sheet));
    int sketch = noSketch;
    EXPECT_FALSE(session.Redo(1, sketch).isOk());
}

// Runs 120 random operations and undos against a stack of snapshots, then goes all the way back
// and forward again.
TEST_F(Journal, UndoAndRedoRetraceAnyRunOfOperations)
{
    const int cells = make.twoCells(), sheet = make.sheet(4);
    make.cylinder({}, 1, 2);
    make.generalBody();
    make.wire({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}});
    modeler.addHardPoint(make.faces(cells).back(), make.pointBody({1.5, 0.5, 4}));
    modeler.addTie(make.edges(sheet).front(), {cells});

    // The fixed seed gives the same sequence of numbers in each run, so a failure can be repeated.
    std::mt19937 random(7);
    const auto any = [&](Type type) {
        const Ids ids = core.all(type);
        return ids.empty() ? 0 : ids[random() % ids.size()];
    };
    const auto splitAnyFace = [&] {
        const int face = any(Type::Face);
        Point middle;
        // The id 0 stands for no face and must not reach the query, which would record a failure.
        // A face without a midpoint is left uncut.
        if (face && as<QEFIVTKFaceInterface>(face)->GetMidPoint(middle).isOk())
            modeler.splitFace(face, middle, {1, 0.3, 0.2});
    };
    const std::function<void()> operations[] = {
        [&] { modeler.copyBody(any(Type::Body)); },
        [&] {
            modeler.moveBodies({any(Type::Body)}, host::placement({1, 2, 3}, {0, 1, 0}, {0, 0, 1}));
        },
        [&] { modeler.reparentBody(any(Type::Body), any(Type::Part)); },
        [&] { modeler.absorbBody(any(Type::Body), any(Type::Body)); },
        [&] {
            modeler.removeWhatCanGo({any(Type::Region), any(Type::Edge), any(Type::Vertex)});
        },
        [&] { modeler.removeWhatCanGo({any(Type::Face)}); },
        splitAnyFace};

    // The last entry is the present state and each one below it is a step back, so three steps
    // leave four entries. The first entry is never popped.
    std::vector<std::vector<double>> states{snapshot()};
    for (int i = 0; i < 120; ++i) {
        if (states.size() > 1 && random() % 5 == 0) {
            undo();
            states.pop_back();
            ASSERT_EQ(snapshot(), states.back());
            continue;
        }
        try {
            step(operations[random() % std::size(operations)]);
            states.push_back(snapshot());
        } catch (const host::GeometryError&) {
            // An operation that throws must not have changed anything even before the roll back.
            // The exception skips closeMark in step, so the mark is still open and rollBack has to
            // end it.
            ASSERT_EQ(snapshot(), states.back());
            core.rollBack();
        }
    }
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        undo();
        ASSERT_EQ(snapshot(), states[i - 1]);
    }
    // One redo for each undo above; the snapshot at the end shows whether they add up to the same
    // state.
    for (std::size_t i = 1; i < states.size(); ++i)
        redo();
    EXPECT_EQ(snapshot(), states.back());
}

} // namespace
} // namespace kvr::zolt::test
