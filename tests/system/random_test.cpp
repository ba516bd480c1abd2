// Long random sessions on the sample model and on a board of placements, with the geometry core as the judge of what
// the display should hold.
// LUMIVANE_RANDOM_STEPS and LUMIVANE_RANDOM_SEED make it longer or different.
#include "gsc/topology.h"
#include "host/session/sample.h"
#include "tests/support/hosttest.h"
#include "tests/support/step/board.h"

#include <cstdlib>
#include <deque>
#include <random>
#include <ranges>
#include <set>

namespace kvr::zolt::test {
namespace {

using gsc::VTKEntityType;
using IdSet = std::set<int>;

// An unset variable gives the fallback. Text that is not a number gives 0 through atoi, which for
// the step count means that no step is taken and just the final comparison runs.
int setting(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

template <class Map>
IdSet keysOf(const Map& map)
{
    const auto keys = std::views::keys(map);
    return {keys.begin(), keys.end()};
}

// Drives the application with seeded dice and compares the display with the core after each step.
// The core is not asked what is hidden, so the fixture keeps its own record in m_hidden, and
// visibility must be changed through setVisible to keep that record true.
class RandomSession : public HostTest
{
protected:
    // Takes the steps from the open model, then undoes them all and expects the first drawings back.
    void runAndUndoAll()
    {
        const auto first = drawings();
        const int steps = setting("LUMIVANE_RANDOM_STEPS", 600);
        for (int step = 1; step <= steps; ++step) {
            takeStep();
            expectDisplayToHoldWhatTheCoreHolds();
            // An ASSERT inside takeStep leaves only takeStep, so the failure is looked for here.
            // This stops the session at the first wrong step, while the remembered steps still
            // lead up to it.
            ASSERT_FALSE(HasFailure()) << "at step " << step << ", after " << lastSteps();
        }

        while (app.framework().undoStack().canUndo())
            ASSERT_OK(app.undo());
        // Undoing does not touch m_hidden, so bodies may still be hidden here, and their drawings
        // would be missing from the comparison.
        showAll();
        expectDisplayToHoldWhatTheCoreHolds();
        const auto last = drawings();
        // Equal sizes, together with finding each first key below, also rule out drawings that
        // were not there at the start.
        EXPECT_EQ(last.size(), first.size());
        for (const auto& [key, drawing] : first)
            EXPECT_TRUE(last.contains(key) && last.at(key) == drawing)
                << GeomUtilGetTypeNameById(key.first) << ' ' << key.second;
    }

    void takeStep()
    {
        constexpr std::size_t mostBodies = 24;
        constexpr VTKEntityType deletable[] = {VTKEntityType::Body, VTKEntityType::Region, VTKEntityType::Face,
                                               VTKEntityType::Edge, VTKEntityType::Vertex, VTKEntityType::HardPoint,
                                               VTKEntityType::Tie};
        host::UndoStack& stack = app.framework().undoStack();
        const int dice = below(100);
        const int body = anyOf(VTKEntityType::Body);

        // Of 100 throws, 34 undo, 10 redo, 32 delete, 7 clone, 7 move, 4 rename and 6 switch
        // visibility. Without a body the later branches would have nothing to work on, so undo is
        // taken, which may bring one back.
        if (dice < 34 || body == 0) {
            undoSome(stack);
        } else if (dice < 44) {
            note("redo", {});
            EXPECT_TRUE(!stack.canRedo() || app.redo().isOk());
        } else if (dice < 76) {
            deleteSome(deletable[below(std::size(deletable))]);
        } else if (dice < 83 && core.all(VTKEntityType::Body).size() < mostBodies) {
            note("clone", {body});
            QEFSequence<EntityReference> copies;
            ASSERT_OK(app.clone(entities({body}), copies));
        } else if (dice < 90) {
            note("move", {body});
            // The throws 0 to 4 become whole offsets from -2 to 2 in the first two directions; the
            // third is fixed, so a move is never by zero.
            ASSERT_OK(app.transform(entities({body}), {.translation = {below(5) - 2.0, below(5) - 2.0, 0.5}}));
        } else if (dice < 94) {
            rename(body);
        } else {
            // Toggles: a body found in m_hidden is shown, another is hidden.
            setVisible(body, m_hidden.contains(body));
        }
    }

    void undoSome(host::UndoStack& stack)
    {
        for (int count = 1 + below(2); count > 0 && stack.canUndo(); --count) {
            note("undo", {});
            ASSERT_OK(app.undo());
        }
    }

    // The core may refuse, as it does an edge between two unlike faces; then nothing may have changed.
    void deleteSome(VTKEntityType kind)
    {
        // One time in three a second entity is picked; otherwise 0 fills the place. The set merges
        // equal picks and sorts 0 to the front, where upper_bound skips it: picks 57 and 0 leave
        // 57 alone. The braces also fix the order of the throws, which a repeatable seed needs.
        const IdSet picked{anyOf(kind), below(3) == 0 ? anyOf(kind) : 0};
        const Ids ids(picked.upper_bound(0), picked.end());
        if (ids.empty())
            return;
        note("delete", ids);
        // With several ids, a success may still carry messages about those that were refused. A
        // single successful deletion must be silent, so its messages are left for the check after
        // the step to find.
        if (!remove(ids).isOk() || ids.size() > 1)
            takeMessages();
    }

    void rename(int body)
    {
        note("rename", {body});
        const UnicodeString name = toUnicode("Body " + std::to_string(++m_renames));
        appfw::CommandPtr command;
        ASSERT_OK(entity(body)->setProperty("name", QEFAny_22_3(name), command));
        EXPECT_EQ(entity(body)->getName(), name);
    }

    void setVisible(int body, bool visible)
    {
        // Noted before the call, so that a step which fails is the last one in the report.
        note(visible ? "show" : "hide", {body});
        ASSERT_OK(app.setVisible(entity(body), visible));
        if (visible)
            m_hidden.erase(body);
        else
            m_hidden.insert(body);
    }

    void expectDisplayToHoldWhatTheCoreHolds()
    {
        IdSet bodies, faces, edges, vertices;
        for (const int body : core.all(VTKEntityType::Body)) {
            // Ids of deleted bodies stay in m_hidden on purpose: a hidden body that comes back by
            // undo is expected to be hidden still.
            if (m_hidden.contains(body))
                continue;
            bodies.insert(body);
            for (const auto& [ids, kind] : {std::pair{&faces, VTKEntityType::Face},
                                            {&edges, VTKEntityType::Edge},
                                            {&vertices, VTKEntityType::Vertex}})
                std::ranges::copy(core.below(body, kind), std::inserter(*ids, ids->end()));
        }

        const host::Census drawn = census();
        EXPECT_EQ(keysOf(drawn.bodies), bodies);
        EXPECT_EQ(keysOf(drawn.faces), faces);
        EXPECT_EQ(keysOf(drawn.edges), edges);
        EXPECT_EQ(keysOf(drawn.vertices), vertices);
        // Seed points and ties are compared for the whole model, hidden bodies included, because
        // itemsOfType walks all items and not just the shown ones. A list is compared, not a set,
        // so an item that is present twice fails.
        EXPECT_THAT(itemsOfType(GeomPluginEntityType::AssociatedSeedPoint),
                    UnorderedElementsAreArray(core.all(VTKEntityType::HardPoint)));
        EXPECT_THAT(itemsOfType(GeomPluginEntityType::TieEdge),
                    UnorderedElementsAreArray(core.all(VTKEntityType::Tie)));
        for (const auto& [id, primitive] : drawn.vertices)
            expectDrawnWhereItLies(id, primitive);

        // Taking empties the lists, so what is found here belongs to the latest step.
        EXPECT_THAT(scene().takeProblems(), IsEmpty());
        EXPECT_THAT(takeMessageCodes(), IsEmpty());
        forgetEvents();
    }

    void expectDrawnWhereItLies(int vertexId, const host::Census::Primitive& drawn)
    {
        const auto vertex = quietCast<gsc::QEFIVTKVertexInterface>(core.entity(vertexId));
        gsc::GSCPointStruct position;
        ASSERT_TRUE(vertex && vertex->GetPointStruct(position).isOk());
        // The primitive's number selects an index, and the index selects the point: number 2 with
        // the indices 4, 7, 9 reads point 9.
        const QEFFloat3& point = drawn.item->drawing.points[drawn.profile->indices[drawn.number]];
        EXPECT_LT(length(toDouble3(point) - position), 1e-2) << "vertex " << vertexId;
    }

    Ids itemsOfType(GeomPluginEntityType type)
    {
        Ids ids;
        for (const host::SceneItem* item : scene().items()) {
            if (item->reference.typeId == typeId(type))
                ids.push_back(item->reference.privateId);
        }
        return ids;
    }

    // Snap markers are shown on request, until their body next changes.
    std::map<std::pair<int, int>, host::Drawing> drawings()
    {
        std::map<std::pair<int, int>, host::Drawing> byReference;
        for (const host::SceneItem* item : scene().shownItems()) {
            if (item->reference.typeId != typeId(GeomPluginEntityType::PointMarkerGroup))
                byReference[{item->reference.typeId, item->reference.privateId}] = item->drawing;
        }
        return byReference;
    }

    void showAll()
    {
        for (const int body : core.all(VTKEntityType::Body))
            setVisible(body, true);
        // A seed point takes its body's visibility when it is pulled, and keeps it until the next time.
        for (const appfw::EntityPtr& folder : scene().folders())
            scene().repull(folder);
    }

    std::string lastSteps() const { return PrintToString(m_lastSteps); }

private:
    // Gives 0 to limit - 1, so limit must not be 0; anyOf checks for an empty list first. The
    // standard fixes the output of mt19937 but not that of its distributions, so the plain
    // remainder keeps a seed repeatable across libraries.
    int below(std::size_t limit) { return static_cast<int>(m_random() % limit); }

    // 0 when there is none.
    int anyOf(VTKEntityType kind)
    {
        const Ids ids = core.all(kind);
        return ids.empty() ? 0 : ids[below(ids.size())];
    }

    void note(const std::string& action, const Ids& ids)
    {
        constexpr std::size_t remembered = 12;
        // The tag of an id is looked up at this moment, which is why callers note a deletion
        // before they carry it out.
        m_lastSteps.push_back(action);
        for (const int id : ids)
            m_lastSteps.back() += ' ' + tagOf(id) + ':' + std::to_string(id);
        if (m_lastSteps.size() > remembered)
            m_lastSteps.pop_front();
    }

    // GoogleTest builds a new fixture for each test, so both sessions start from the same seed
    // whatever ran before.
    std::mt19937 m_random{static_cast<unsigned>(setting("LUMIVANE_RANDOM_SEED", 1))};
    IdSet m_hidden;
    int m_renames = 0;
    std::deque<std::string> m_lastSteps;
};

TEST_F(RandomSession, TheDisplayFollowsEveryStepAndUndoingAllGivesTheFirstStateBack)
{
    host::openSample(app);
    runAndUndoAll();
}

TEST_F(RandomSession, TheDisplayFollowsEveryStepOnABoardOfPlacements)
{
    // The core is filled before the application opens, so the display starts from bodies that
    // already exist.
    step::importBoard(core, 6);
    open();
    runAndUndoAll();
}

} // namespace
} // namespace kvr::zolt::test
