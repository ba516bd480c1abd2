/*
 * Checks how bodies are put together and how they answer through the interfaces: kinds and counts,
 * links between parents and children, meshes, edges that are suppressed or lie on others,
 * assemblies, lookups by text or id, and sketches. Tests build fixtures with `make` or `modeler`
 * and compare the answers of `ask`, `query` and `session` with counts that follow from the shape.
 * Several go both ways, from an entity to its label or points and back, and must arrive at the
 * same id.
 */
#include "coretest.h"

#include <climits>
#include <numbers>

namespace kvr::zolt::test {
namespace {

using namespace gsc;
using Topology = CoreTest;
using FinCounts = std::map<std::size_t, int>;

TEST_F(Topology, EveryFixtureHasItsKindAndItsEntities)
{
    const host::BodyOptions faceted{.faceted = true};
    const std::vector<Point> bend{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    const struct
    {
        int body;
        Type kind;
        std::vector<std::size_t> census;
        // Number of fins to number of edges. Of the two cells' 20 edges, the 4 round the shared
        // wall bound three faces each and the other 16 two. The cylinder's seam has two fins
        // though it bounds a single face, and the edges of a wire have none.
        FinCounts edgesByFins;
    } cases[] = {
        {make.box(), Type::SolidBody, {1, 6, 12, 8}, {{2, 12}}},
        {make.twoCells(), Type::SolidBody, {2, 11, 20, 12}, {{2, 16}, {3, 4}}},
        {make.cylinder({}, 1, 4), Type::SolidBody, {1, 3, 3, 2}, {{2, 3}}},
        {make.sheet(2), Type::SheetBody, {0, 2, 7, 6}, {{1, 6}, {2, 1}}},
        {make.generalBody(), Type::GeneralBody, {0, 3, 10, 8}, {{1, 9}, {3, 1}}},
        {make.wire(bend), Type::WireBody, {0, 0, 2, 3}, {{0, 2}}},
        {make.pointBody({1, 2, 3}), Type::AcornBody, {0, 0, 0, 1}, {}},
        {make.box({}, {1, 1, 1}, faceted), Type::FacetSolidBody, {1, 6, 12, 8}, {{2, 12}}},
        {make.sheet(1, {}, 1, 1, faceted), Type::FacetSheetBody, {0, 1, 4, 4}, {{1, 4}}},
        {make.generalBody({}, 1, faceted), Type::FacetGeneralBody, {0, 3, 10, 8}, {{1, 9}, {3, 1}}},
        {make.wire(bend, faceted), Type::FacetWireBody, {0, 0, 2, 3}, {{0, 2}}},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.body);
        EXPECT_EQ(ask(expected.body, &QEFIVTKEntityInterface::GetEntityType), expected.kind);
        EXPECT_EQ(census(expected.body), expected.census);
        EXPECT_EQ(edgesByFins(expected.body), expected.edgesByFins);
        // The owner is the body however deep the entity lies, while the parent of a body is its
        // part.
        EXPECT_EQ(ask(make.vertices(expected.body).back(), &QEFIVTKTopologyEntityInterface::GetOwnerID), expected.body);
        EXPECT_THAT(ask(expected.body, &QEFIVTKTopologyEntityInterface::GetParents),
                    ElementsAre(core.partOf(expected.body)));
    }
}

// An entity's parents and children are held in one list, in the entity while they are four at most and on the heap
// beyond: grown and shrunk by turns on either side, from either end and the middle, each side answers what was put in
// it, in its order.
TEST_F(Topology, ParentsAndChildrenKeepTheirOrderThroughEveryLength)
{
    const int box = make.box();
    const Ids vertices = make.vertices(box), edges = make.edges(box);
    const int fin = core.below(box, Type::Fin).front();
    const auto listed = [&](auto list) {
        const GSCLongList ids = ask(fin, list);
        return Ids(ids.begin(), ids.end());
    };
    Ids parents = listed(&QEFIVTKTopologyEntityInterface::GetParents);
    Ids children = listed(&QEFIVTKTopologyEntityInterface::GetChildren);
    ASSERT_THAT(parents, SizeIs(1));
    ASSERT_THAT(children, SizeIs(1));
    const auto handle = as<QEFIVTKTopologyEntityInterface>(fin);
    // Both sides are compared after a change to either, because they share one list: ids shifted
    // wrongly for one side would show up in the other.
    const auto expectBothSides = [&] {
        EXPECT_EQ(listed(&QEFIVTKTopologyEntityInterface::GetParents), parents);
        EXPECT_EQ(listed(&QEFIVTKTopologyEntityInterface::GetChildren), children);
    };
    // The list starts with one id on each side and passes four entries in the second round, so
    // most rounds work on the longer form.
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        ASSERT_THAT(handle->AddChild(vertices[i]), Succeeds());
        children.push_back(vertices[i]);
        expectBothSides();
        // The fin may already have this edge as its parent. Passing over it keeps each id in
        // `parents` once, so a removal by id means the same entry as the place erased below.
        if (std::ranges::count(parents, edges[i]) == 0) {
            ASSERT_THAT(handle->AddParent(edges[i]), Succeeds());
            parents.push_back(edges[i]);
        }
        expectBothSides();
    }
    // Takes out the last, the first and one in the middle by turns, down to none.
    const auto placeFor = [](std::size_t turn, const Ids& ids) {
        // With nine children, turn 0 takes place 8, turn 1 place 0 and turn 2, with seven left,
        // place 3.
        return turn % 3 == 0 ? ids.size() - 1 : turn % 3 == 1 ? 0 : ids.size() / 2;
    };
    for (std::size_t turn = 0; !children.empty() || !parents.empty(); ++turn) {
        if (!children.empty()) {
            const std::size_t place = placeFor(turn, children);
            ASSERT_THAT(handle->RemoveChild(children[place]), Succeeds());
            children.erase(children.begin() + std::ptrdiff_t(place));
            expectBothSides();
        }
        // Parents go at half the pace of the children, so that the two sides differ in length and
        // the last parents are removed beside an empty list of children. Halving the turn gives
        // their removals the same order: last, first, middle.
        if (!parents.empty() && turn % 2 == 0) {
            const std::size_t place = placeFor(turn / 2, parents);
            ASSERT_THAT(handle->RemoveParent(parents[place]), Succeeds());
            parents.erase(parents.begin() + std::ptrdiff_t(place));
            expectBothSides();
        }
    }
}

TEST_F(Topology, TwoCellsShareOneFaceAndItsRim)
{
    const int body = make.twoCells();
    EXPECT_TRUE(ask(body, &QEFIVTKBodyInterface::IsMultiCellularSolid));
    const int shared = make.faceAt(body, {1, 0.5, 0.5});
    for (const int face : make.faces(body))
        EXPECT_EQ(ask(face, &QEFIVTKFaceInterface::IsShared), face == shared);
    for (const int region : make.regions(body)) {
        // Each region counts the shared face as its own, so 6 + 6 is one more than the body's 11
        // faces.
        EXPECT_THAT(ask(region, &QEFIVTKRegionInterface::GetFaceIds), SizeIs(6));
        EXPECT_EQ(ask(region, &QEFIVTKRegionInterface::GetSharedEdgeIds), make.edges(shared));
    }

    const GSCLongList edgeIndices = displayRecord(body).edgeIndices;
    // Each straight edge gives two point indices. The 32 before the -1 match the 16 edges with two
    // fins, the 8 after it the 4 edges round the shared wall.
    ASSERT_THAT(edgeIndices, SizeIs(2 * 16 + 1 + 2 * 4));
    EXPECT_EQ(edgeIndices[2 * 16], -1);
}

TEST_F(Topology, FacetsFaceOutwardsAndCoverTheBody)
{
    const int box = make.box({5, 6, 7}, {10, 20, 30});
    const auto tessellation = ask(box, &QEFIVTKBodyInterface::GetTessellationBodyInterface);
    GSCFloatPointList points, normals;
    tessellation->GetPoints(points);
    tessellation->GetNormals(normals);
    // Points and normals are lists of their own with different lengths, so an index into one does
    // not fit the other.
    EXPECT_NE(points.size(), normals.size());
    EXPECT_EQ(measureMesh(box).triangles, 12u);

    const int dense = make.denseBox(1000);
    EXPECT_EQ(measureMesh(dense).triangles, 1200u);
    for (const auto& [body, volume] :
         {std::pair{box, 6000.0}, {dense, 1.0}, {make.cylinder({1, 2, 3}, 1, 4), 4 * std::numbers::pi}}) {
        const MeshMeasures mesh = measureMesh(body);
        // Taken as a ratio, one tolerance of 1% serves volumes from 1 to 6000. The cylinder needs
        // it, as flat facets only come near its round side.
        EXPECT_NEAR(mesh.volume / volume, 1, 0.01);
        EXPECT_NEAR(mesh.area / core.areaOf(body), 1, 0.01);
        EXPECT_TRUE(mesh.normalsAgree);
    }
}

TEST_F(Topology, SuppressedEdgesAreListedApartAndJoinTheirFaces)
{
    const int sheet = make.sheet(3);
    const Ids faces = make.faces(sheet);
    const int edge = make.edgeAt(sheet, {1, 0.5, 0});
    modeler.suppress(edge);

    GSCLongList ids;
    query.GetTopologyIdsOfType(sheet, Type::Edge, ids);
    EXPECT_THAT(ids, ElementsAre(edge));
    query.GSCGetVTKTopologyChildren(sheet, Type::Edge, ids);
    // Three squares in a row have 3 * 4 - 2 = 10 edges. The suppressed one is missing here, and
    // the query above lists it alone.
    EXPECT_THAT(ids, testing::AllOf(SizeIs(9), testing::Not(testing::Contains(edge))));
    // A face counts among its own members, and either face of a joined pair can be asked.
    EXPECT_THAT(ask(faces[1], &QEFIVTKFaceInterface::GetMemberFaceIDs), ElementsAre(faces[0], faces[1]));
    EXPECT_FALSE(ask(faces[2], &QEFIVTKFaceInterface::HasMemberFaces));
}

TEST_F(Topology, ASubEdgeHasItsHostsFinsAndFlagsItsBody)
{
    // This box has no sub-edge; it is there to show that only the sheet gets flagged.
    make.box();
    const int sheet = make.sheet();
    const int rim = make.edgeAt(sheet, {0.5, 0, 0});
    const int subEdge = modeler.addSubEdge(rim, {0.2, 0, 0}, {0.6, 0, 0});

    EXPECT_EQ(ask(subEdge, &QEFIVTKSubEdgeInterface::GetHostEntityID), rim);
    // The rim edge bounds one face, and the sub-edge takes its kind from it without being counted
    // in the census.
    EXPECT_EQ(ask(subEdge, &QEFIVTKEdgeInterface::GetTypebyFin), EdgeFinType::Laminar);
    EXPECT_THAT(ask(rim, &QEFIVTKEdgeInterface::GetSubEdgeIds), ElementsAre(subEdge));
    EXPECT_THAT(census(sheet), ElementsAre(0, 1, 4, 4));
    GSCLongList flagged;
    session.GetFlaggedEntityList(flagged);
    EXPECT_THAT(flagged, ElementsAre(sheet));
}

TEST_F(Topology, PartsAreFoundThroughAssembliesAndInstances)
{
    const int assembly = make.assembly("Pair");
    const int master = make.masterPart("Block");
    make.box({}, {1, 1, 1}, {.part = master});
    make.instance(assembly, master);
    const int second = make.instance(assembly, master, {10, 0, 0});
    const int plain = make.part("Plain", assembly);

    // Two instances lead to the master part, yet it must be listed once.
    EXPECT_THAT(core.below(core.rootAssembly(), Type::Part), ElementsAre(master, plain));
    EXPECT_THAT(ask(master, &QEFIVTKPartInterface::GetInstances), SizeIs(2));
    EXPECT_EQ(ask(second, &QEFIVTKInstanceInterface::GetMasterEntityId), master);
    EXPECT_THAT(host::column(core.placementOf(second), 3), IsAt(10, 0, 0));
    // The root lies above this assembly, so an instance of it here would make the tree contain
    // itself.
    EXPECT_THROW(make.instance(assembly, core.rootAssembly()), host::GeometryError);
}

TEST_F(Topology, TextsFindTheirEntityAndNothingElse)
{
    const int face = make.faces(make.box()).back();
    std::string labeling;
    int found = 0;
    session.GetEntityLabeling(face, labeling);
    session.GetEntityIDByName(labeling, found);
    EXPECT_EQ(found, face);
    EXPECT_EQ(core.idOfPersistentId(ask(face, &QEFIVTKEntityInterface::GetPersistentID)), face);

    // Near misses must find nothing: a label with one more character, or a face's number behind
    // the name of another kind.
    for (const std::string& text : {std::string(), std::string("_"), labeling + "x", "Edge_" + std::to_string(face)}) {
        EXPECT_FALSE(session.GetEntityIDByName(text, found).isOk()) << text;
        EXPECT_EQ(core.idOfPersistentId(text), 0) << text;
    }
    QEFSmartPointer<QEFIVTKEntityInterface> entity;
    for (const int id : {0, -1, INT_MIN, INT_MAX})
        EXPECT_FALSE(query.GetEntityByID(id, entity).isOk());
}

TEST_F(Topology, SketchCurvesAreSampledThroughTheMatrixAndFoundByTheirPoints)
{
    // The sketch's second axis points along z, so (u, v) in the sketch lies at (u, 5, v) in space;
    // the spline's last point (3, 1) comes out at (3, 5, 1).
    const GSCMatrix plane = host::placement({0, 5, 0}, {1, 0, 0}, {0, 0, 1});
    const int sketch = modeler.addSketch(plane);
    // The first and last points coincide, which here means a full circle and not an empty arc.
    const int circle = modeler.addSketchEntity(sketch, Type::Arc2D, {{2, 0}, {-2, 0}, {2, 0}});
    const int ellipse = modeler.addSketchEntity(sketch, Type::Ellipse2D, {{0, 0}, {1, 0}, {0, 3}});
    const int spline =
        modeler.addSketchEntity(sketch, Type::Spline2D, {{0, 0}, {1, 2}, {3, 1}}, host::SketchRole::Reference);
    // The spline was added in the Reference role, so it is listed apart from the other two.
    EXPECT_THAT(ask(sketch, &QEFIVTKSketch2DInterface::GetSketchEntities), SizeIs(2));
    EXPECT_THAT(ask(sketch, &QEFIVTKSketch2DInterface::GetAdditionalSketchEntities), SizeIs(1));

    QEFSequence<Point> points;
    for (const int closed : {circle, ellipse}) {
        as<QEFIVTKSketch2dEntityInterface>(closed)->GetTessellation(plane, points);
        ASSERT_GT(points.size(), 16u);
        // A closed curve has to end on exactly the point it began with, hence no tolerance.
        EXPECT_EQ(points.front(), points.back());
    }
    as<QEFIVTKSpline2DInterface>(spline)->GetTessellation(plane, points);
    EXPECT_THAT(points.back(), IsAt(3, 5, 1));

    Type type{};
    QEFSequence<double> coordinates;
    int found = 0;
    // The type and coordinates read from the ellipse are passed back unchanged, and the sketch
    // must find the same entity by them.
    query.GetSketchEntity2DPointSeq(ellipse, type, coordinates);
    query.GetSketchEntityBy2DPointSeq(sketch, type, coordinates, found);
    EXPECT_EQ(found, ellipse);
}

} // namespace
} // namespace kvr::zolt::test
