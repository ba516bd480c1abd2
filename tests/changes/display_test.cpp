// What the display has pulled after an update, judged by what a fresh load of the same geometry gives.
#include "tests/support/hosttest.h"

namespace kvr::zolt::test {
namespace {

// The member initialisers make the bodies before SetUp runs, so SetUp can add to them and open the
// document last. A test then takes steps through expectToFollow, which compares the State pulled
// after a step with those after undo, redo and reopening.
class UpdatedDisplay : public HostTest
{
protected:
    struct State
    {
        std::map<std::pair<int, int>, host::Drawing> drawings; // by type and id
        std::map<int, std::string> bodyTags;
        std::set<int> highlightOwners;
        int registeredCount = 0;
    };

    void SetUp() override
    {
        modeler.addHardPoint(make.faces(box).back(), host::Point{0.2, 0.5, 1});
        modeler.addHardPoint(make.faces(sheet).front(), point);
        modeler.addTie(make.edgeAt(sheet, {2, 3.5, 0}), {wire});
        open();
    }

    State state()
    {
        State now{.registeredCount = model()->getRegisteredEntityCount()};
        // Only shown items are recorded. With the type in the key, a body that changes kind under
        // the same id moves to another key and is noticed.
        for (const host::SceneItem* item : scene().shownItems())
            now.drawings[{item->reference.typeId, item->reference.privateId}] = item->drawing;
        for (const auto& [id, body] : census().bodies)
            now.bodyTags[id] = toUtf8(body->getEntityTypeName());
        // Highlight owners are found by probing ids 1 to 1999; an owner numbered 2000 or higher
        // would go unseen, so a fixture that grows that far needs a higher limit.
        constexpr int idLimit = 2000;
        for (int id = 1; id < idLimit; ++id) {
            if (!session().highlightMap().listsOf(id).empty())
                now.highlightOwners.insert(id);
        }
        return now;
    }

    void expectState(const State& expected, const char* when)
    {
        SCOPED_TRACE(when);
        const State now = state();
        // Compared as a plain bool, so a failure prints no drawings; the other three fields print
        // their values.
        EXPECT_TRUE(now.drawings == expected.drawings);
        EXPECT_EQ(now.bodyTags, expected.bodyTags);
        EXPECT_EQ(now.highlightOwners, expected.highlightOwners);
        EXPECT_EQ(now.registeredCount, expected.registeredCount);
    }

    // Leaves the step done, in a document opened anew.
    void expectToFollow(const char* name, const std::function<void()>& step)
    {
        SCOPED_TRACE(name);
        const State before = state();
        step();
        const State after = state();
        // A step that changed no drawing would make the comparisons below prove little, so it
        // fails here.
        EXPECT_FALSE(after.drawings == before.drawings);

        // A failed assertion leaves only this helper; the test goes on to its next step from
        // whatever state is left.
        ASSERT_OK(app.undo());
        expectState(before, "undone");
        ASSERT_OK(app.redo());
        expectState(after, "redone");
        ASSERT_OK(app.reopen());
        expectState(after, "loaded");
    }

    void expectToFollowEdit(const char* name, const std::function<void()>& change)
    {
        expectToFollow(name, [&] { edit(change); });
    }

    void expectToFollowDeletion(const char* name, const Ids& ids)
    {
        expectToFollow(name, [&] { EXPECT_OK(remove(ids)); });
    }

    // Declared before box and other, whose initialisers use it.
    const int part = make.part("Boxes");
    const int box = make.box({}, {1, 1, 1}, {.part = part});
    const int other = make.box({2, 0, 0}, {1, 1, 1}, {.part = part});
    const int faceted = make.box({4, 0, 0}, {1, 1, 1}, {.faceted = true});
    const int cells = make.twoCells({6, 0, 0});
    const int sheet = make.sheet(2, {0, 3, 0});
    const int wire = make.wire({{0, 6, 0}, {1, 6, 0}, {1, 7, 0}});
    const int point = make.pointBody({0, 9, 0});
};

TEST_F(UpdatedDisplay, FollowsEveryEdit)
{
    expectToFollowEdit("move", [&] { modeler.moveBodies({cells, sheet, wire, point}, host::placement({0, 0, 5})); });
    expectToFollowEdit("recolour", [&] {
        for (const int body : {faceted, cells, sheet, wire, point})
            modeler.recolor(body, {1, 2, 3});
    });
    expectToFollowEdit("copy", [&] { modeler.copyBody(cells); });
    expectToFollowEdit("split a face", [&] { modeler.splitFace(make.faces(box).back(), {0.5, 0, 0}, {1, 0, 0}); });
    // The first step raised the wire and the sheet by 5, so points on them are now picked at z =
    // 5: the wire's edge from (0, 6, 0) to (1, 6, 0) has its middle at (0.5, 6, 5).
    expectToFollowEdit("split an edge", [&] { modeler.splitEdge(make.edgeAt(wire, {0.5, 6, 5}), {0.5, 6, 5}); });
    expectToFollowEdit("suppress", [&] { modeler.suppress(make.edgeAt(sheet, {1, 3.5, 5})); });
    expectToFollowEdit("absorb", [&] { modeler.absorbBody(box, other); });
    // A body changes part only under the Reparent operation. The added lift by 1 gives the
    // drawings the change that expectToFollow demands.
    expectToFollow("move to another part", [&] {
        edit(
            [&] {
                modeler.reparentBody(cells, part);
                modeler.moveBodies({cells}, host::placement({0, 0, 1}));
            },
            OperationId::Reparent);
    });
}

TEST_F(UpdatedDisplay, FollowsEveryDeletion)
{
    expectToFollowDeletion("region", {make.regions(cells).back()});
    expectToFollowDeletion("face of a solid", {make.faces(box).back()});
    expectToFollowDeletion("edge", {make.edgeAt(sheet, {1, 3.5, 0})});
    expectToFollowDeletion("all faces", make.faces(other));
    expectToFollowDeletion("faceted solid", {faceted});
    expectToFollowDeletion("bodies", {cells, wire, point});
}

TEST_F(UpdatedDisplay, FollowsTheBodiesThatAListOfBodiesAndTopologyChangesOrEnds)
{
    expectToFollowDeletion("changed", {make.faces(sheet).front(), wire});
    // Losing a face turns the solid box into a sheet body.
    expectToFollowDeletion("of another kind", {faceted, make.faces(box).back()});
    expectToFollowDeletion("less a region", {other, make.regions(cells).back()});

    const auto ended = session().bodyObject(sheet);
    // The first step already took one face of this sheet; with this one gone the body itself must
    // end.
    expectToFollowDeletion("ended", {make.faces(sheet).front(), point});
    EXPECT_TRUE(ended->isDeleted());
}

} // namespace
} // namespace kvr::zolt::test
