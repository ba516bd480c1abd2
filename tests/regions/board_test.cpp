// What the display holds of a board of placements of one part: the points and ids of each placement, and one copy of
// every other list that they pull alike, through a move, a deletion and their undoing.
#include "host/display/picture.h"
#include "tests/regions/regiontest.h"
#include "tests/support/step/board.h"

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace kvr::zolt::test {
namespace {

constexpr int placements = 6;
// The faces' triangles, their counts, normals and normal indices, the edges' segments and their counts and the
// vertices' indices are the same for every placement, which only moves; and the points of the first, which the others
// read moved.
constexpr std::size_t listsAlike = 8;

std::string bytesOf(const auto& list)
{
    return {reinterpret_cast<const char*>(list.data()), list.size() * sizeof(*list.data())};
}

std::string pngOf(const host::Picture& picture, std::string_view name)
{
    const auto file = std::filesystem::temp_directory_path() / fmt::format("{}_{}.png", name, getpid());
    picture.writePng(file);
    std::stringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    std::filesystem::remove(file);
    return bytes.str();
}

class BoardDrawing : public RegionTest
{
protected:
    void SetUp() override
    {
        placed = step::importBoard(core, placements);
        open();
    }

    // What the display holds of each placement's one region, by body.
    std::map<int, const host::SceneItem*> regions()
    {
        std::map<int, const host::SceneItem*> found;
        for (const int body : placed) {
            const std::vector<const host::SceneItem*> drawn = scene().drawnUnder(entity(body));
            if (!drawn.empty())
                found[body] = drawn.at(0);
        }
        return found;
    }

    // Every two lists of one content that describe a shape are one, and the display holds no others. The ids of each
    // placement are its own, and all but one of them read their points moved.
    void expectEachContentOnce(std::size_t contents)
    {
        std::map<std::string, const void*> heldAt;
        std::size_t apart = 0;
        const auto visit = [&](const auto& list) {
            if (!list.empty())
                apart += heldAt.emplace(bytesOf(list) + char(sizeof(*list.data())), list.data()).first->second !=
                         list.data();
        };
        std::set<const void*> ownLists;
        std::size_t ownCount = 0;
        std::size_t moved = 0;
        for (const auto& [body, region] : regions()) {
            visit(region->drawing.points.list());
            moved += region->drawing.points.isMoved();
            for (const host::DrawnProfile& profile : region->drawing.profiles) {
                for (const auto* list : {&profile.elementCounts, &profile.indices, &profile.normalIndices})
                    visit(*list);
                visit(profile.normals);
                ownLists.insert(profile.subItemIds.data());
                ++ownCount;
            }
        }
        EXPECT_EQ(apart, 0U);
        EXPECT_EQ(moved, regions().size() - 1);
        EXPECT_EQ(ownLists.size(), ownCount);
        EXPECT_EQ(heldAt.size(), contents);
        EXPECT_EQ(scene().sharedLists().size(), contents);
    }

    // What is held once is what each item hands out, and it is drawn alike, in the order drawn.
    void expectDrawnAsPulled()
    {
        std::map<const host::SceneItem*, host::Drawing> ownCopies;
        for (const auto& [body, region] : regions()) {
            host::Drawing& copy = ownCopies[region] = pull(*strictCast<ddm::I3DItemExInterface>(region->source));
            copy.attributes = region->drawing.attributes;
            EXPECT_TRUE(copy == region->drawing) << body;
        }
        const host::Picture shared = app.display().takePicture();
        std::vector<const host::Drawing*> drawings;
        for (const host::SceneItem* item : scene().shownItems())
            drawings.push_back(ownCopies.contains(item) ? &ownCopies[item] : &item->drawing);
        EXPECT_EQ(pngOf(shared, "shared"), pngOf(host::Picture(drawings, app.display().view()), "own"));
    }

    Ids placed;
};

TEST_F(BoardDrawing, EachPlacementHoldsItsPointsAndIdsAndSharesTheRest)
{
    // Prisms of four sides of radius 5 and height 2, in rows of two 20 apart: two squares of 50 and four sides of
    // 5 sqrt 2 by 2 each, six faces of two triangles.
    const host::Census shown = census();
    EXPECT_EQ(shown.bodies.size(), 6U);
    EXPECT_EQ(shown.faces.size(), 6U * 6);
    EXPECT_EQ(shown.edges.size(), 6U * 12);
    EXPECT_EQ(shown.vertices.size(), 6U * 8);
    EXPECT_EQ(shown.triangles, 6U * 12);
    EXPECT_NEAR(shown.area, 6 * (2 * 50 + 4 * 5 * std::sqrt(2.0) * 2), 1e-3);

    std::vector<float> low(3, 1e9), high(3, -1e9);
    for (const auto& [body, region] : regions()) {
        for (const QEFFloat3& point : region->drawing.points) {
            const float values[] = {point.x, point.y, point.z};
            for (int axis = 0; axis < 3; ++axis) {
                low[axis] = std::min(low[axis], values[axis]);
                high[axis] = std::max(high[axis], values[axis]);
            }
        }
    }
    EXPECT_THAT(low, Pointwise(FloatNear(1e-5), {-5, -5, 0}));
    EXPECT_THAT(high, Pointwise(FloatNear(1e-5), {25, 45, 2}));

    expectEachContentOnce(listsAlike);
    expectDrawnAsPulled();
}

TEST_F(BoardDrawing, AChangeToOnePlacementChangesOnlyWhatItPulled)
{
    struct Held
    {
        int pullCount;
        host::Drawing drawing;
    };
    const auto heldNow = [&] {
        std::map<int, Held> held;
        for (const auto& [body, region] : regions())
            held[body] = {region->pullCount, region->drawing};
        return held;
    };
    // The others were not pulled again, and hold what they held in the same memory.
    const auto expectOnlyChanged = [&](const std::map<int, Held>& before, int changed, std::size_t bodies) {
        const std::map<int, Held> after = heldNow();
        EXPECT_EQ(after.size(), bodies);
        for (const auto& [body, now] : after) {
            if (body == changed)
                continue;
            const Held& then = before.at(body);
            EXPECT_EQ(now.pullCount, then.pullCount) << body;
            EXPECT_EQ(now.drawing.points.list().data(), then.drawing.points.list().data()) << body;
            for (std::size_t i = 0; i < now.drawing.profiles.size(); ++i) {
                EXPECT_EQ(now.drawing.profiles[i].indices.data(), then.drawing.profiles[i].indices.data()) << body;
                EXPECT_EQ(now.drawing.profiles[i].subItemIds.data(), then.drawing.profiles[i].subItemIds.data());
            }
        }
    };

    const int moved = placed[2];
    const std::map<int, Held> first = heldNow();
    gsc::GSCMatrix lift = gsc::identityMatrix;
    lift[2][3] = 10;
    edit([&] { modeler.moveBodies({moved}, lift); });
    expectOnlyChanged(first, moved, placements);
    const std::map<int, Held> liftedHeld = heldNow();
    const host::Drawing& lifted = liftedHeld.at(moved).drawing;
    ASSERT_EQ(lifted.points.size(), first.at(moved).drawing.points.size());
    for (std::size_t i = 0; i < lifted.points.size(); ++i)
        EXPECT_EQ(lifted.points[i].z, first.at(moved).drawing.points[i].z + 10) << i;
    expectEachContentOnce(listsAlike);

    ASSERT_OK(remove({moved}));
    expectOnlyChanged(liftedHeld, moved, placements - 1);
    expectEachContentOnce(listsAlike);

    ASSERT_OK(app.undo());
    expectOnlyChanged(liftedHeld, moved, placements);
    EXPECT_TRUE(regions().at(moved)->drawing == lifted);
    ASSERT_OK(app.undo());
    EXPECT_TRUE(regions().at(moved)->drawing == first.at(moved).drawing);
    expectEachContentOnce(listsAlike);

    // Pulled again as they are, the placements hold what they held; what the last holder of a list lets go of is gone
    // from the display.
    for (const int body : placed)
        scene().repull(entity(body));
    expectEachContentOnce(listsAlike);
    ASSERT_OK(remove(placed));
    EXPECT_THAT(regions(), IsEmpty());
    EXPECT_EQ(scene().sharedLists().size(), 0U);
}

// A quarter turn about the z axis takes a point at x, y to -y, x, which the core works out exactly. The normals of a
// turned placement are its own, and two placements turned alike share their points as the others do.
TEST_F(BoardDrawing, APlacementTurnedReadsEachPointWhereTheTurnTakesIt)
{
    const std::vector<int> turned{placed[1], placed[4]};
    std::map<int, host::Drawing> before;
    for (const int body : turned)
        before[body] = regions().at(body)->drawing;
    edit([&] { modeler.moveBodies(turned, host::placement({0, 0, 0}, {0, 1, 0}, {-1, 0, 0})); });

    std::size_t moved = 0;
    for (const int body : turned) {
        const host::DrawnPoints& points = regions().at(body)->drawing.points;
        ASSERT_EQ(points.size(), before[body].points.size());
        moved += points.isMoved();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const QEFFloat3 was = before[body].points[i];
            EXPECT_EQ(points[i], (QEFFloat3{-was.y, was.x, was.z})) << body << " " << i;
        }
    }
    EXPECT_EQ(moved, 1U);
    expectDrawnAsPulled();
}

} // namespace
} // namespace kvr::zolt::test
