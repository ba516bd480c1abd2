/*
 * Runs modelling operations on small fixture bodies and checks what they leave behind. Tests build
 * their bodies with `make` and change them through `modeler`, or through `modify` where the
 * returned status and id lists matter, then read the result back through `core`, `ask` and
 * measures of the mesh. A census counts regions, faces, edges and vertices in that order;
 * edgesByFins maps a number of fins to the number of edges that have it. Later steps of a test
 * work on what earlier ones left, so their order matters.
 */
#include "coretest.h"

#include <ctime>
#include <numbers>

namespace kvr::zolt::test {
namespace {

using namespace gsc;
using Modeling = CoreTest;
using FinCounts = std::map<std::size_t, int>;

// Pi / 18 radians is ten degrees, the sharpest bend at which a vertex may still be taken out.
constexpr GSCRemoveVertexOption withinTenDegrees{.maxAngle = std::numbers::pi / 18};

TEST_F(Modeling, ABodyThatLosesFacesChangesKindAndAtLastGoes)
{
    const int box = make.box();
    const Ids faces = make.faces(box);
    modeler.remove({faces[0]});
    EXPECT_EQ(core.typeOf(box), Type::SheetBody);
    EXPECT_THAT(census(box), ElementsAre(0, 5, 12, 8));
    EXPECT_EQ(edgesByFins(box), (FinCounts{{1, 4}, {2, 8}}));
    EXPECT_NEAR(measureMesh(box).area, 5, 1e-6);

    // faces[2] is given twice: a repeated id must not make the call fail or remove anything more.
    modeler.remove({faces[1], faces[2], faces[2], faces[3], faces[4]});
    EXPECT_THAT(census(box), ElementsAre(0, 1, 4, 4));
    GSCFloatPointList points;
    ask(box, &QEFIVTKBodyInterface::GetTessellationBodyInterface)->GetPoints(points);
    EXPECT_THAT(points, SizeIs(4));

    modeler.remove({faces[5]});
    EXPECT_EQ(core.typeOf(box), Type::Unknown);
}

TEST_F(Modeling, TwoCellsLoseARegionTheirWallOrAnOuterFace)
{
    const int halved = make.twoCells();
    const int wall = make.faceAt(halved, {1, 0.5, 0.5});
    modeler.remove({make.regions(halved).front()});
    EXPECT_THAT(census(halved), ElementsAre(1, 6, 12, 8));
    EXPECT_NEAR(measureMesh(halved).volume, 1, 1e-6);
    EXPECT_TRUE(measureMesh(halved).normalsAgree);
    Point normal;
    as<QEFIVTKFaceInterface>(wall)->GetDirectionAtPoint({1, 0.5, 0.5}, normal);
    // The cell that is left spans x = 1 to 2, so the wall, now an outer face, has to point towards
    // -x.
    EXPECT_THAT(normal, IsAt(-1, 0, 0));

    const int merged = make.twoCells();
    modeler.remove({make.faceAt(merged, {1, 0.5, 0.5})});
    // The regions become one and only the wall goes: its four rim edges stay, each still joining
    // two outer faces.
    EXPECT_THAT(census(merged), ElementsAre(1, 10, 20, 12));
    EXPECT_NEAR(measureMesh(merged).volume, 2, 1e-6);

    const int opened = make.twoCells({}, {1, 1, 1}, {.faceted = true});
    // This opens the cell at x = 0 while the other stays closed, so the body is neither a solid
    // nor a sheet.
    modeler.remove({make.faceAt(opened, {0, 0.5, 0.5})});
    EXPECT_EQ(core.typeOf(opened), Type::FacetGeneralBody);
}

TEST_F(Modeling, DeletingIsAllOrNothingOrListsWhatStays)
{
    const int box = make.box();
    const int wire = make.wire({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    const GSCLongList ids{make.edges(wire).front(), make.edges(box).front(), 99999};

    EXPECT_FALSE(modify.GSCDeleteTopology(ids).isOk());
    // The wire's edge could go, as the second call shows, but one refused id must keep the whole
    // list from being deleted.
    EXPECT_THAT(census(wire), ElementsAre(0, 0, 2, 3));
    EXPECT_THAT(core.takeChanges().bodies.modified, IsEmpty());

    GSCLongList failed;
    EXPECT_THAT(modify.GSCDeleteTopologies(ids, failed), Succeeds());
    EXPECT_THAT(failed, ElementsAre(ids[1], ids[2]));
    EXPECT_THAT(census(wire), ElementsAre(0, 0, 1, 2));
    EXPECT_THAT(core.takeChanges().bodies.modified, ElementsAre(wire));
    // Failures are merely listed as long as something could be deleted; with nothing but a refused
    // id the call itself fails.
    EXPECT_FALSE(modify.GSCDeleteTopologies({ids[1]}, failed).isOk());
}

TEST_F(Modeling, AnEdgeBetweenFacesOfOnePlaneGoesAndThenItsVertices)
{
    const int sheet = make.sheet(2);
    modeler.remove({make.edgeAt(sheet, {1, 0.5, 0})});
    EXPECT_THAT(census(sheet), ElementsAre(0, 1, 6, 6));
    EXPECT_NEAR(core.areaOf(sheet), 2, 1e-9);

    // At (1, 0, 0) two edges run on in a straight line and can become one; at the corner they meet
    // at 90 degrees, so that vertex is handed back.
    const int corner = make.vertexAt(sheet, {0, 0, 0});
    GSCLongList unremoved, modified;
    EXPECT_THAT(
        modify.GSCEdgeRemoveVertices({make.vertexAt(sheet, {1, 0, 0}), corner}, withinTenDegrees, unremoved, modified),
        Succeeds());
    EXPECT_THAT(unremoved, ElementsAre(corner));
    EXPECT_THAT(modified, ElementsAre(sheet));
    EXPECT_EQ(edgesByFins(sheet), (FinCounts{{1, 5}}));
    EXPECT_THAT(ask(make.edgeAt(sheet, {0.5, 0, 0}), &QEFIVTKEdgeInterface::GetMidPoint), IsAt(1, 0, 0));
}

TEST_F(Modeling, AWireIsJoinedAcrossASlightBendOnly)
{
    // The wire bends by atan(1 / 10), about 5.7 degrees, at its second vertex and by about 84.3 at
    // its third; the end vertices have no second edge to join.
    const int wire = make.wire({{0, 0, 0}, {10, 0, 0}, {20, 1, 0}, {20, 9, 0}});
    const Ids vertices = make.vertices(wire);
    EXPECT_THAT(modeler.removeVertices(vertices, withinTenDegrees), ElementsAre(vertices[0], vertices[2], vertices[3]));
    EXPECT_THAT(census(wire), ElementsAre(0, 0, 2, 3));
    EXPECT_EQ(make.edgeAt(wire, {5, 0, 0}), make.edgeAt(wire, {15, 0.5, 0}));
}

TEST_F(Modeling, SplitFacesKeepTheSolidClosed)
{
    const int box = make.box({}, {10, 20, 30});
    const int top = make.faceAt(box, {5, 5, 30});
    const int seed = modeler.addHardPoint(top, Point{8, 5, 40});
    const Ids halves = modeler.splitFace(top, {4, 0, 0}, {1, 0, 0});
    // The cut adds one edge across the top and divides the two it meets: 12 + 1 + 2 edges, with
    // two new vertices. The side faces must take over the divided edges, or the solid would come
    // open there.
    EXPECT_THAT(census(box), ElementsAre(1, 7, 15, 10));
    // The hard point at x = 8 must follow the piece beneath it, (10 - 4) * 20 = 120; the other has
    // 80.
    EXPECT_NEAR(core.areaOf(ask(seed, &QEFIVTKHardPointInterface::GetTargetVTKID)), 120, 1e-9);
    EXPECT_THROW(modeler.splitFace(halves[0], {40, 0, 0}, {1, 0, 0}), host::GeometryError);

    // The front face's top edge is already divided.
    modeler.splitFace(make.faceAt(box, {5, 0, 5}), {0, 0, 15}, {0, 0, 1});
    EXPECT_EQ(edgesByFins(box), (FinCounts{{2, 18}}));
    EXPECT_NEAR(measureMesh(box).volume, 6000, 1e-3);
    EXPECT_TRUE(measureMesh(box).normalsAgree);

    const int cylinder = make.cylinder({}, 1, 4);
    EXPECT_THAT(modeler.splitFace(make.faces(cylinder).front(), {0, 0, 1}, {0, 0, 1}), SizeIs(2));
    // Two circles and a seam before; the cut adds a circle and divides the seam, 3 + 1 + 1.
    EXPECT_EQ(edgesByFins(cylinder), (FinCounts{{2, 5}}));
}

// Each move takes the place of the last in a body's location, which would otherwise grow by one with each, and the
// faces still share their edges afterwards.
TEST_F(Modeling, ABodyMovedAThousandTimesMovesAsQuicklyAndStaysWhole)
{
    const int box = make.box({}, {10, 20, 30});
    const auto processorSecondsOfMoves = [&](int pairs) {
        const std::clock_t start = std::clock();
        for (int pair = 0; pair < pairs; ++pair) {
            modeler.moveBodies({box}, host::placement({1, 0, 0}));
            modeler.moveBodies({box}, host::placement({-1, 0, 0}));
        }
        return double(std::clock() - start) / CLOCKS_PER_SEC;
    };
    // 100 moves, then 800, then 100 again. If a move cost in proportion to the number of moves
    // before it, the last hundred would take about 19 times as long as the first; the factor of 3
    // leaves room for noise.
    const double first = processorSecondsOfMoves(50);
    processorSecondsOfMoves(400);
    EXPECT_LT(processorSecondsOfMoves(50), 3 * first);

    // Split where it stands, and moved once more: the pieces are where their face was, and go along.
    modeler.moveBodies({box}, host::placement({5, 0, 0}));
    const Ids halves = modeler.splitFace(make.faceAt(box, {10, 5, 30}), {9, 0, 0}, {1, 0, 0});
    ASSERT_THAT(halves, SizeIs(2));
    // The box spans x = 5 to 15 here, so the cut at 9 leaves 4 * 20 and 6 * 20. The product holds
    // in whichever order the halves come.
    EXPECT_NEAR(core.areaOf(halves[0]) * core.areaOf(halves[1]), 80 * 120, 1e-6);
    modeler.moveBodies({box}, host::placement({-5, 0, 0}));
    modeler.splitFace(make.faceAt(box, {5, 0, 5}), {0, 0, 15}, {0, 0, 1});
    EXPECT_EQ(edgesByFins(box), (FinCounts{{2, 18}}));
    EXPECT_NEAR(measureMesh(box).volume, 6000, 1e-3);
    EXPECT_NO_THROW(make.faceAt(box, {2, 5, 30}));
}

TEST_F(Modeling, AMovedCopyLeavesItsOriginalAndTakesItsHardPointAlong)
{
    const int original = make.twoCells({}, {1, 1, 1}, {.color = GSCColor{1, 2, 3}});
    int copy = 0;
    ASSERT_THAT(modify.GSCModelingSolidCopy(original, copy), Succeeds());
    EXPECT_EQ(census(copy), census(original));
    EXPECT_EQ(core.partOf(copy), core.partOf(original));
    EXPECT_EQ(ask(copy, &QEFIVTKTopologyEntityInterface::GetColor), (GSCColor{1, 2, 3}));

    const int acorn = make.pointBody({0.5, 0.5, 3});
    const int seed = modeler.addHardPoint(copy, acorn);
    // Origin, x axis and y axis: (x, y, z) goes to (10 - y, x, z). The hard point's projection
    // (0.5, 0.5, 1) lands on (9.5, 0.5, 1), and the middle of the end face, (2, 0.5, 0.5), on
    // (9.5, 2, 0.5).
    const GSCMatrix quarterTurn = host::placement({10, 0, 0}, {0, 1, 0}, {-1, 0, 0});
    modeler.moveBodies({copy, acorn}, quarterTurn);
    EXPECT_THAT(ask(seed, &QEFIVTKHardPointInterface::GetProjectPosition), IsAt(9.5, 0.5, 1));
    EXPECT_NO_THROW(make.faceAt(copy, {9.5, 2, 0.5}));
    EXPECT_NO_THROW(make.faceAt(original, {2, 0.5, 0.5}));
    EXPECT_TRUE(measureMesh(copy).normalsAgree);
    EXPECT_THROW(modeler.moveBodies({copy}, host::placement({}, {2, 0, 0}, {0, 2, 0})), host::GeometryError);
}

// Meshes are kept in single precision: moves that are short enough each must not add up to a body far out, but a body
// that is out there already may come back.
TEST_F(Modeling, NoMoveTakesABodyBeyondTheReachOfSinglePrecision)
{
    const int box = make.box();
    modeler.moveBodies({box}, host::placement({600'000, 0, 0}));
    EXPECT_THAT(
        [&] {
            modeler.moveBodies({box}, host::placement({600'000, 0, 0}));
        },
        testing::ThrowsMessage<host::GeometryError>("a body cannot be moved to beyond 1000000 from the origin"));
    // The refused move must leave the box where the first one put it. Single precision steps by
    // 1/16 out here, so the half is exact.
    EXPECT_NO_THROW(make.faceAt(box, {600'000.5, 0, 0.5}));

    const int farOut = make.pointBody({2e6, 0, 0});
    modeler.moveBodies({farOut}, host::placement({-1000, 0, 0}));
    EXPECT_THROW(modeler.moveBodies({farOut}, host::placement({2000, 0, 0})), host::GeometryError);
}

TEST_F(Modeling, ATieLastsWhileItHasTwoBodiesAndItsCurve)
{
    const int first = make.sheet(), second = make.sheet(1, {0, -1, 0}), third = make.sheet(1, {0, -1, 0});
    const int tie = modeler.addTie(make.edgeAt(first, {0.5, 0, 0}), {second, third});
    const int neighbour = modeler.addTie(make.edgeAt(first, {0, 0.5, 0}), {third});
    const int seed = modeler.addHardPoint(tie, Point{0.3, 4, 0});
    EXPECT_EQ(ask(seed, &QEFIVTKHardPointInterface::GetSourceBodyVTKID), tie);
    EXPECT_THAT(ask(tie, &QEFIVTKTieInterface::GetTieCurveMiddlePoint), IsAt(0.5, 0, 0));
    // The two tied edges of the first sheet meet at (0, 0, 0), and both ties share the one
    // association there.
    const int corner = ask(tie, &QEFIVTKTieInterface::getVertexAssociationIds).front();
    EXPECT_THAT(ask(corner, &QEFIVTKVertexAssociationInterface::GetTieIDs), ElementsAre(tie, neighbour));

    EXPECT_THAT(modeler.releaseFromTies({tie}, {third}).modified, ElementsAre(tie));
    EXPECT_THAT(ask(tie, &QEFIVTKTieInterface::GetTiedBodyIds), ElementsAre(first, second));
    // This leaves the first body alone in the tie, which goes and takes its hard point along. The
    // neighbour never held the second body, so it stays and keeps the shared association.
    EXPECT_THAT(modeler.releaseFromTies({tie, neighbour}, {second}).deleted, ElementsAre(tie));
    EXPECT_EQ(core.typeOf(seed), Type::Unknown);
    EXPECT_THAT(ask(corner, &QEFIVTKVertexAssociationInterface::GetTieIDs), ElementsAre(neighbour));
}

} // namespace
} // namespace kvr::zolt::test
