// What the display receives from regions and virtual regions.
#include "tests/regions/regiontest.h"

namespace kvr::zolt::test {
namespace {

using gsc::VTKEntityType;

// Checks what a region, or the virtual region that stands in for a body without one, hands to the
// display: which primitives, in which lists, style and colour, and under which keys. A test builds
// bodies through make and modeler, opens the part, and then either reads what the scene already
// holds or pulls a region directly. The scene's copy changes only when an item is updated, while a
// direct pull asks the region at that moment, so tests that inject faults or switch edge kinds
// mostly pull. Events and messages gather until they are taken, so the place of each take decides
// which steps a check covers.
class RegionDrawing : public RegionTest
{
protected:
    // Keeps the profiles in the order drawn, so a comparison of two results also compares their
    // order. A key is built as 32 times the owner's id plus a number for the kind of list: for a
    // region of id 5, the faces have 32 * 5 + 7 = 167 and the vertices 169.
    static std::vector<std::pair<int, int>> keysOf(const host::Drawing& drawing)
    {
        std::vector<std::pair<int, int>> keys;
        for (const host::DrawnProfile& each : drawing.profiles)
            keys.emplace_back(each.reference.typeId, each.reference.privateId);
        return keys;
    }

    // Gives pairs of the same form as keysOf, so that what is highlighted for an id can be
    // compared directly with what is drawn for it.
    std::vector<std::pair<int, int>> highlightKeysOf(int vtkId)
    {
        std::vector<std::pair<int, int>> keys;
        for (const auto& list : session().highlightMap().listsOf(vtkId))
            keys.emplace_back(list.reference.typeId, list.reference.privateId);
        return keys;
    }

    // Taking the events removes them, so a second call sees only bodies finished since the first.
    // A payload that is no int becomes 0 and stays in the list, where it fails the comparison with
    // the expected body ids instead of going unnoticed.
    Ids takeFinishedBodies()
    {
        Ids bodyIds;
        for (const RecordedEvent& event : takeEvents("GeomFinishedTessellationUpdate")) {
            EXPECT_EQ(event.number, 411);
            bodyIds.push_back(event.payload.get<int>().value_or(0));
        }
        return bodyIds;
    }

    // Every primitive is drawn where the entity lies that a pick of it names, and faces the way of its normals.
    void expectPrimitivesOnTheirEntities(int bodyId, const host::Drawing& drawing)
    {
        for (const host::DrawnProfile& each : drawing.profiles) {
            const auto corner = [&](int i) { return toDouble3(drawing.points[each.indices[i]]); };
            ASSERT_EQ(std::ssize(each.subItemIds), each.primitiveCount);
            // The position i runs on through the one index list across all primitives, while n
            // counts the primitives. For a box each face has an element count of 2, so the faces
            // start at 0, 6, 12 and so on up to 36 indices. A primitive with a count of 0 takes no
            // indices, and the next one starts where it would have.
            for (int n = 0, i = 0; n < each.primitiveCount; ++n) {
                const int id = each.subItemIds[n];
                if (each.record.primitiveKind == ddm::PrimitiveKind::Points) {
                    // A marker takes exactly one index, so the element counts are not consulted
                    // here.
                    EXPECT_EQ(make.vertexAt(bodyId, corner(i++)), id);
                } else if (each.record.primitiveKind == ddm::PrimitiveKind::Lines) {
                    // A segment is looked up by its middle, because its ends may be vertices where
                    // several edges meet and the answer would be ambiguous. The middle lies on the
                    // edge only where the edge is straight, so this helper suits bodies with
                    // straight edges.
                    for (int left = each.elementCounts[n]; left > 0; --left, i += 2)
                        EXPECT_EQ(make.edgeAt(bodyId, (corner(i) + corner(i + 1)) * 0.5), id);
                } else {
                    for (int left = each.elementCounts[n]; left > 0; --left, i += 3) {
                        // The centroid lies inside the triangle, away from the edges where two
                        // faces would both match. The normal expected is that of the flat
                        // triangle, by the order of its corners, and it is compared with the
                        // normal of the first corner only; on a curved face the two would differ.
                        EXPECT_EQ(make.faceAt(bodyId, (corner(i) + corner(i + 1) + corner(i + 2)) * (1.0 / 3)), id);
                        const auto up = normalized(cross(corner(i + 1) - corner(i), corner(i + 2) - corner(i)));
                        EXPECT_THAT(each.normals[each.normalIndices[i]], IsAt(up.x, up.y, up.z));
                    }
                }
            }
        }
    }

    // The display body of an instance whose geometry has stayed in the file, as the display draws it.
    const host::Drawing& drawDeferred(int bodyId)
    {
        // The attributes are stored while the geometry still counts as loaded, since a deferred
        // body is drawn from what was stored. Only then is the body marked as not loaded and its
        // own items dropped from the scene, so that the census does not count it beside its
        // instance.
        const auto object = body(bodyId).getEOMGeomBody();
        EXPECT_OK(model()->persistBodyAttributes({object}));
        host::ObjectModel::setGeometryLoaded(object, false);
        scene().drop(entity(bodyId));

        const QEFUUID instanceKey{1, 2};
        const appfw::EntityPtr deferred = model()->getOrCreateInstanceBody(object, instanceKey);
        scene().update(deferred);
        // The instance body is taken back from the model before the drawing is read, so what is
        // returned is what the scene holds. The result is a reference into that scene item and
        // must not be used after the item is dropped. There has to be an item even for a body that
        // draws nothing, as at(0) throws on an empty list.
        model()->removeInstanceBody(object, instanceKey);
        return scene().drawnUnder(deferred).at(0)->drawing;
    }
};

TEST_F(RegionDrawing, ABoxIsItsFacesBlackEdgesAndYellowCorners)
{
    open();
    const int box = edit([&] { return make.box({}, {1, 2, 3}, {.color = teal}); });
    const int id = make.regions(box).at(0);
    const host::Drawing& drawing = drawingOf(box);

    // The region's id, not the body's, goes into the keys, and the same matcher serves both the
    // drawing and the highlight map, so the two must agree in order as well.
    const auto keys = ElementsAre(Pair(typeId(Type::Face), 32 * id + 7), Pair(typeId(Type::EdgeNormal), 32 * id + 3),
                                  Pair(typeId(Type::Vertex), 32 * id + 9));
    EXPECT_THAT(keysOf(drawing), keys);
    EXPECT_THAT(highlightKeysOf(id), keys);
    EXPECT_THAT(summary(drawing),
                ElementsAre("FACE x6 #008080", "EDGENORMAL x12 #000000 plain 2", "VERTEX x8 #ffff00 size 5"));
    // Six faces of two triangles with three corners each make 36 indices, and the area is 2 * (1 *
    // 2 + 1 * 3 + 2 * 3) = 22.
    EXPECT_THAT(profile(drawing, Type::Face).indices, SizeIs(36));
    EXPECT_DOUBLE_EQ(census().area, 22);
    expectPrimitivesOnTheirEntities(box, drawing);
    EXPECT_THAT(takeFinishedBodies(), ElementsAre(box));

    // By now the body has let its tessellation go.
    const host::Drawing first = drawing;
    // The first drawing was copied beforehand because drawing refers to the scene's own item,
    // which the new pull fills again. The second pull must give equal content without announcing
    // the body as finished again; the earlier take has already removed the first announcement.
    scene().repull(entity(box));
    EXPECT_EQ(itemOf(box).pullCount, 2);
    EXPECT_TRUE(drawingOf(box) == first);
    EXPECT_THAT(takeFinishedBodies(), IsEmpty());
}

TEST_F(RegionDrawing, EachOfTwoCubesDrawsItsOwnSideAndWhatTheyShare)
{
    const int cubes = make.twoCells({}, {1, 1, 1}, {.color = teal});
    open();
    const auto items = scene().drawnUnder(entity(cubes));
    ASSERT_THAT(items, SizeIs(2));
    for (const host::SceneItem* item : items) {
        // Of a cube's twelve edges, the four around the common face are shared and eight are its
        // own. Both cubes list the common face, each with normals that must fit its own triangles.
        EXPECT_THAT(summary(item->drawing),
                    ElementsAre("FACE x5 #008080", "FACESHARED x1 #008080", "EDGENORMAL x8 #000000 plain 2",
                                "EDGESHARE x4 #000000 dashed 2", "VERTEX x8 #ffff00 size 5"));
        expectPrimitivesOnTheirEntities(cubes, item->drawing);
        // Each cube is 1 wide and the pair is 2 wide along x, so a spread of 1 shows that a region
        // brings only its own points.
        const auto [left, right] = std::ranges::minmax(item->drawing.points, {}, &QEFFloat3::x);
        EXPECT_EQ(right.x - left.x, 1) << "the other cube's points are not copied";
    }
    // Five outer faces for each cube and the common one counted once: 5 + 5 + 1 = 11.
    EXPECT_DOUBLE_EQ(census().area, 11);
}

TEST_F(RegionDrawing, ABodyIsFinishedOnlyWhenEveryRegionHasReported)
{
    const int cubes = make.twoCells();
    open();
    const Ids ids = make.regions(cubes);
    // One region reports between two refreshes. If that report still counted after the second
    // refresh, the next report of the other region would already finish the body, and the check
    // for no event below would fail.
    ASSERT_OK(body(cubes).refresh());
    region(ids[1])->registerDisplayProperties();
    ASSERT_OK(body(cubes).refresh()); // new regions start the count again

    region(ids[0])->registerDisplayProperties();
    // The same region reports twice on purpose: two reports for two regions must not be enough
    // when both come from one of them.
    region(ids[0])->registerDisplayProperties();
    EXPECT_THAT(takeFinishedBodies(), IsEmpty());
    region(ids[1])->registerDisplayProperties();
    EXPECT_THAT(takeFinishedBodies(), ElementsAre(cubes));
}

TEST_F(RegionDrawing, OtherBodiesAreDrawnByAVirtualRegionWithEdgesSortedByFins)
{
    const host::BodyOptions colored{.color = teal};
    // The sorting follows from how many faces meet at an edge. A sheet of two squares has seven
    // edges, six with one face and a seam with two. Three squares around one common edge have 3 *
    // 4 - 2 = 10 edges, nine laminar and one general, and 3 * 4 - 2 * 2 = 8 vertices. Wire edges
    // and the vertex of a point body, having no face to show the colour, take the body's.
    const std::pair<int, std::vector<std::string>> cases[] = {
        {make.sheet(2, {}, 1, 1, colored),
         {"FACE x2 #008080", "EDGELAMINAR x6 #000000 plain 1", "EDGENORMAL x1 #000000 plain 1",
          "VERTEX x6 #ffff00 size 5"}},
        {make.generalBody({}, 1, colored),
         {"FACE x3 #008080", "EDGELAMINAR x9 #000000 plain 1", "EDGEGENERAL x1 #000000 plain 1",
          "VERTEX x8 #ffff00 size 5"}},
        {make.wire({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, colored),
         {"EDGEWIREFRAME x2 #008080 plain 1", "VERTEX x3 #ffff00 size 5"}},
        {make.pointBody({1, 2, 3}, colored), {"VERTEX x1 #008080 size 5"}},
    };
    open();
    for (const auto& [id, expected] : cases) {
        SCOPED_TRACE(tagOf(id));
        EXPECT_TRUE(isSameObject(itemOf(id).entity, appfw::EntityPtr(virtualRegion(id))));
        EXPECT_EQ(summary(drawingOf(id)), expected);
        // With no region to name, the body's own id goes into the key.
        EXPECT_EQ(profile(drawingOf(id), Type::Vertex).reference.privateId, 32 * id + 9);
        EXPECT_EQ(highlightKeysOf(id), keysOf(drawingOf(id)));
        expectPrimitivesOnTheirEntities(id, drawingOf(id));
        // A pull made directly must agree with what the scene received when the part was opened.
        EXPECT_EQ(summary(pull(*virtualRegion(id))), expected);
    }
}

TEST_F(RegionDrawing, APointWhoseCoreBodyHasNoColourIsDrawnWhite)
{
    // The body takes the colour of its vertex, and the core's body is not told.
    const int point = make.pointBody({1, 2, 3});
    modeler.recolor(make.vertices(point)[0], {255, 0, 0});
    open();
    // The body reports red, yet the marker below is white: the two colours are asked for in
    // different places, and only the drawing depends on the core's body.
    EXPECT_EQ(body(point).getColor(), 0xFF0000);
    EXPECT_EQ(summary(drawingOf(point)), std::vector<std::string>{"VERTEX x1 #ffffff size 5"});
    // Once for the profile, once for the points.
    EXPECT_THAT(takeMessages(),
                AllOf(SizeIs(2), Each(Field(&GeomMessage::text, "spVTKEntity->GetColor(gscVertexColor)"))));
}

TEST_F(RegionDrawing, WithVerticesSwitchedOffOnlyAPointBodyKeepsItsMarker)
{
    options.vertexDisplay = false;
    const int box = make.box();
    const int point = make.pointBody({});
    open();
    // The box keeps its vertex profile and only the marker size drops to 0, so code that looks for
    // the profile still finds it.
    EXPECT_EQ(profile(drawingOf(box), Type::Vertex).record.markerSize, 0);
    EXPECT_EQ(profile(drawingOf(point), Type::Vertex).record.markerSize, 5);
}

TEST_F(RegionDrawing, WhatIsSuppressedIsDrawnOnceInViolet)
{
    const int box = make.box({}, {1, 1, 1}, {.color = teal});
    const int edge = make.edgeAt(box, {0.5, 0, 0});
    const int vertex = make.vertexAt(box, {1, 1, 1});
    modeler.suppress(edge);
    modeler.suppress(vertex);
    const int sheet = make.sheet(2);
    const int seam = make.edgeAt(sheet, {1, 0.5, 0});
    modeler.suppress(seam);
    // This sheet has nothing suppressed. As the log must hold exactly two calls, it shows that
    // such a body makes none.
    make.sheet();
    // The log has to exist before the part is opened, since the calls it is asked about are made
    // while the bodies are first displayed.
    const host::CallLog log;
    open();

    const host::Drawing& drawing = drawingOf(box);
    // Suppressed items move from one list to another and are not drawn twice: 12 edges become 11
    // and 1, 8 vertices become 7 and 1.
    EXPECT_THAT(summary(drawing),
                ElementsAre("FACE x6 #008080", "EDGENORMAL x11 #000000 plain 2", "EDGESUPPRESS x1 #9900ff dashed 1",
                            "VERTEX x7 #ffff00 size 5", "VERTEXSUPPRESS x1 #9900ff size 5"));
    EXPECT_THAT(profile(drawing, Type::EdgeSuppress).subItemIds, ElementsAre(edge));
    EXPECT_THAT(profile(drawing, Type::VertexSuppress).subItemIds, ElementsAre(vertex));
    EXPECT_THAT(drawing.points[profile(drawing, Type::VertexSuppress).indices[0]], IsAt(1, 1, 1));
    // Only the two suppressed edges are passed on, the suppressed vertex is not. The owner of the
    // seam is left open by matching just the end of the arguments.
    EXPECT_THAT(log.argumentsOf("setDisplayDataItems"),
                UnorderedElementsAre(fmt::format("{}, 8, {}", make.regions(box)[0], edge),
                                     EndsWith(fmt::format(", 8, {}", seam))));

    const int id = make.regions(box)[0];
    QEFSequence<EntityReference> references;
    EXPECT_OK(region(id)->appendVertexItemReferences(references));
    EXPECT_THAT(references, ElementsAre(FieldsAre(_, typeId(Type::Vertex), 32 * id + 9, 0),
                                        FieldsAre(_, typeId(Type::VertexSuppress), 32 * id + 10, 0)));
}

TEST_F(RegionDrawing, SubEdgesHaveListsOfTheirOwnWhileTheyAreShown)
{
    const int cubes = make.twoCells();
    const int onFace = modeler.addSubEdge(make.faceAt(cubes, {0.5, 0.5, 1}), {0.2, 0.5, 1}, {0.8, 0.5, 1});
    const int onShared = modeler.addSubEdge(make.edgeAt(cubes, {1, 0.5, 1}), {1, 0.2, 1}, {1, 0.8, 1});
    // The region is found through the face at x = 0, so it is the left cube, whose top carries the
    // first sub-edge. The order of the body's regions could not tell which cube is meant.
    const int id = core.above(make.faceAt(cubes, {0, 0.5, 0.5}), VTKEntityType::Region).at(0);
    const int sheet = make.sheet(2);
    const int inside = modeler.addSubEdge(make.faceAt(sheet, {0.5, 0.5, 0}), {0.2, 0.5, 0}, {0.8, 0.5, 0});
    const int onRim = modeler.addSubEdge(make.edgeAt(sheet, {0.5, 0, 0}), {0.2, 0, 0}, {0.8, 0, 0});
    const int onSeam = modeler.addSubEdge(make.edgeAt(sheet, {1, 0.5, 0}), {1, 0.2, 0}, {1, 0.8, 0});
    const int wire = make.wire({{0, 0, 0}, {1, 0, 0}});
    const int onWire = modeler.addSubEdge(make.edges(wire)[0], {0.2, 0, 0}, {0.8, 0, 0});
    open();
    // Taken before the switch, as the state to compare with: the highlight map must not change
    // while sub-edges are shown, and switching them off must bring back an equal drawing.
    const auto highlighted = highlightKeysOf(id);
    const host::Drawing plain = pull(*region(id));

    model()->setAlternateEdgeKinds(true);
    const host::Drawing solid = pull(*region(id));
    EXPECT_THAT(summary(solid),
                IsSupersetOf({"SUBEDGENORMAL x1 #000000 plain 2", "SUBEDGESHARED x1 #000000 dashed 2"}));
    EXPECT_THAT(profile(solid, Type::SubEdgeNormal).subItemIds, ElementsAre(onFace));
    EXPECT_THAT(solid.points[profile(solid, Type::SubEdgeNormal).indices[0]], IsAt(0.2, 0.5, 1));
    EXPECT_THAT(profile(solid, Type::SubEdgeShared).subItemIds, ElementsAre(onShared));
    EXPECT_EQ(highlightKeysOf(id), highlighted);

    const host::Drawing surface = pull(*virtualRegion(sheet));
    EXPECT_THAT(profile(surface, Type::SubEdgeGeneral).subItemIds, ElementsAre(inside));
    EXPECT_THAT(profile(surface, Type::SubEdgeLaminar).subItemIds, ElementsAre(onRim));
    EXPECT_THAT(profile(surface, Type::SubEdgeNormal).subItemIds, ElementsAre(onSeam));
    const host::Drawing curve = pull(*virtualRegion(wire));
    EXPECT_THAT(profile(curve, Type::SubEdgeWireFrame).subItemIds, ElementsAre(onWire));
    EXPECT_EQ(profile(curve, Type::SubEdgeWireFrame).style.rgb.packed(), body(wire).getColor());

    model()->setAlternateEdgeKinds(false);
    EXPECT_TRUE(pull(*region(id)) == plain);
}

TEST_F(RegionDrawing, SubEdgesThatWereNeverListedDrawNothing)
{
    const int box = make.box();
    open();
    const auto item = region(make.regions(box)[0]);
    {
        // The fault covers only the switch, in which the sub-edges would be listed, and is gone
        // before anything is pulled. The region therefore answers without errors of the core but
        // with lists that were never filled.
        const host::ScopedFault fault("GSCGetVTKTopologyChildren", 1);
        item->setAlternateEdgeKinds(true);
    }
    // The starting values -1 and 7 could not come from an empty result, so the checks show that
    // the call wrote the count and cleared the indices.
    int count = -1;
    IdList counts, indices{7};
    ddm::DisplayAttributeValue style;
    EXPECT_OK(item->getPrimitives({{}, typeId(Type::SubEdgeShared), 4}, count, counts, indices, style));
    EXPECT_EQ(count, 0);
    EXPECT_THAT(counts, ElementsAre(0));
    EXPECT_THAT(indices, IsEmpty());
    EXPECT_EQ(profile(pull(*item), Type::EdgeNormal).primitiveCount, 12) << "the former edge lists stay";
}

TEST_F(RegionDrawing, DeferredBodiesAreDrawnFromWhatWasStored)
{
    const host::BodyOptions colored{.color = teal};
    // The last number is the size of the first profile's index list. A deferred body is one
    // primitive for all its faces, so the box has 6 * 2 * 3 = 36 indices, the two cubes 11 * 2 * 3
    // = 66 with the common face once, the sheet 2 * 2 * 3 = 12, and the wire two segments of two.
    const std::tuple<int, std::vector<std::string>, std::size_t> cases[] = {
        {make.box({}, {1, 1, 1}, colored), {"FACE x1 #008080", "EDGENORMAL x1 #000000 plain 2"}, 36},
        // A deferred faceted solid is not drawn.
        {make.box({}, {1, 1, 1}, {.faceted = true, .color = teal}), {}, 0},
        {make.twoCells({}, {1, 1, 1}, colored),
         {"FACE x1 #008080", "EDGENORMAL x1 #000000 plain 2", "EDGESHARE x1 #000000 dashed 2"},
         66},
        {make.sheet(2, {}, 1, 1, colored), {"FACE x1 #008080", "EDGENORMAL x1 #000000 plain 2"}, 12},
        {make.wire({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, colored), {"EDGENORMAL x1 #008080 plain 1"}, 4},
        {make.pointBody({1, 2, 3}, colored), {"VERTEX x1 #00ff00 size 5"}, 2},
    };
    open();
    for (const auto& [id, expected, indexCount] : cases) {
        SCOPED_TRACE(tagOf(id));
        const host::Drawing& drawing = drawDeferred(id);
        ASSERT_EQ(summary(drawing), expected);
        // The faceted solid has no profile, so there is no first one to look at.
        if (expected.empty())
            continue;
        EXPECT_THAT(drawing.profiles[0].indices, SizeIs(indexCount));
        // The key here is the plain id of the body or of one of its regions, without the factor of
        // 32 that loaded bodies use.
        EXPECT_THAT(drawing.profiles[0].reference.privateId, AnyOf(id, AnyOfArray(make.regions(id))));
    }
    // The box, the two cubes and the sheet of two unit squares; the faceted solid adds nothing.
    EXPECT_DOUBLE_EQ(census().area, 6 + 11 + 2);
}

TEST_F(RegionDrawing, WhatTheCoreWithholdsIsLeftOutWithoutShiftingTheRest)
{
    const int box = make.box();
    open();
    const auto item = region(make.regions(box)[0]);
    const auto reportedAt = [](int line) {
        return ElementsAre(AllOf(Field(&GeomMessage::file, "geomdisplayregion.cpp"), Field(&GeomMessage::line, line)));
    };
    {
        // The number makes the third such call fail, so one vertex is missing. The helper then
        // checks that the remaining ids still belong to their points and have not moved up by one.
        const host::ScopedFault fault("GetPointStruct", 3);
        const host::Drawing drawing = pull(*item);
        EXPECT_EQ(profile(drawing, Type::Vertex).primitiveCount, 7);
        expectPrimitivesOnTheirEntities(box, drawing);
        EXPECT_THAT(takeMessages(), reportedAt(1293));
    }
    {
        const host::ScopedFault fault("GetGSCEdgePointList", 3);
        const host::Drawing drawing = pull(*item);
        // Unlike a vertex, an edge that gives no points empties the whole list of edges, while the
        // vertices are delivered in full.
        EXPECT_EQ(profile(drawing, Type::EdgeNormal).primitiveCount, 0);
        EXPECT_EQ(profile(drawing, Type::Vertex).primitiveCount, 8);
        EXPECT_THAT(takeMessages(), reportedAt(1374));
    }
    {
        const host::ScopedFault fault("GetTessellationFaceInterface", 3);
        // The refresh must happen within the fault, as it makes the region gather its faces again.
        // The face lost here stays lost for the rest of the test, which the numbers below depend
        // on.
        EXPECT_OK(item->refresh());
        const host::Drawing drawing = pull(*item);
        EXPECT_EQ(profile(drawing, Type::Face).primitiveCount, 5);
        expectPrimitivesOnTheirEntities(box, drawing);
        EXPECT_THAT(takeMessages(), reportedAt(2222));
    }

    // A face that is listed but gives no facets is a failure; the others are still delivered and can be picked.
    const host::ScopedFault fault("GetGSCFacetStructList", 3);
    int count = 0;
    IdList counts, indices;
    ddm::DisplayAttributeValue style;
    EXPECT_THAT(PrintToString(item->getPrimitives({{}, typeId(Type::Face), 7}, count, counts, indices, style)),
                ContainsRegex("80001.*Error: Face Tessellations are abnormal!.*1841"));
    // Five faces were left, those at 0, 1, 3, 4 and 5 in order of id. The third of them, at 3, now
    // fails too, which leaves four faces with 4 * 2 * 3 = 24 indices and the ids at 0, 1, 4 and 5.
    EXPECT_EQ(count, 4);
    EXPECT_THAT(indices, SizeIs(24));
    EXPECT_THAT(takeMessages(), reportedAt(1808));
    const Ids faces = ascending(make.faces(box));
    IdList ids;
    EXPECT_OK(item->getSubItemIdList({{}, typeId(Type::Face), 7}, ids));
    EXPECT_THAT(ids, ElementsAre(faces[0], faces[1], faces[4], faces[5]));
}

TEST_F(RegionDrawing, AFacetWhosePointsWereNotTakenIsDroppedWithItsNormals)
{
    const int cubes = make.twoCells();
    open();
    // The second face's points are not taken, and it shares none with the other faces.
    const host::ScopedFault fault("GetGSCFacetStructList", 2);
    const host::Drawing drawing = pull(*region(make.regions(cubes)[0]));
    // The second face keeps its place with a count of 0, so counts and ids still match one to one.
    // Had its normals stayed, those of the later faces would be read from the wrong positions.
    EXPECT_THAT(profile(drawing, Type::Face).elementCounts, ElementsAre(2, 0, 2, 2, 2));
    expectPrimitivesOnTheirEntities(cubes, drawing);
    EXPECT_THAT(takeMessageCodes(), ElementsAre(host::InjectedFault));
}

TEST_F(RegionDrawing, AVirtualRegionGivesNoNormalsWhenSomeAreMissing)
{
    const int sheet = make.sheet(2);
    open();
    // The three calls fail at different stages, and in each case the caller gets the code named
    // here while the injected one appears only among the messages. No partial list of indices is
    // handed out.
    const std::pair<const char*, int> cases[] = {{"GetTessellationBodyInterface", GEOM_ERR_TESSELLATION_UNAVAILABLE},
                                                 {"GetNormals", GEOM_ERR_TESSELLATION_UNAVAILABLE},
                                                 {"GetGSCFacetStructList", GEOM_ERR_NORMAL_INDEX_OUT_OF_RANGE}};
    for (const auto& [call, code] : cases) {
        const host::ScopedFault fault(call, 1);
        IdList indices;
        QEFSequence<QEFFloat3> normals;
        EXPECT_THAT(virtualRegion(sheet)->getNormals({{}, typeId(Type::Face)}, indices, normals), FailedWith(code));
        EXPECT_THAT(indices, IsEmpty());
        EXPECT_THAT(takeMessageCodes(), ElementsAre(host::InjectedFault));
    }
}

TEST_F(RegionDrawing, AProfileOfTheWrongTypeIsRefused)
{
    const int box = make.box();
    const int sheet = make.sheet();
    open();
    ddm::I3DItemExInterface& solid = *region(make.regions(box)[0]);
    ddm::I3DItemExInterface& surface = *virtualRegion(sheet);
    int count = -1, perPrimitive = 0;
    IdList counts, indices;
    QEFSequence<QEFFloat3> normals;
    ddm::DisplayAttributeValue style;
    const auto primitives = [&](ddm::I3DItemExInterface& item, Type type) {
        return item.getPrimitives({{}, typeId(type), 7}, count, counts, indices, style);
    };
    const auto points = [&](ddm::I3DItemExInterface& item, Type type, int key) {
        return item.getPointPrimitives({{}, typeId(type), key}, count, perPrimitive, indices, style);
    };

    EXPECT_THAT(primitives(solid, Type::EdgeLaminar), NotImplemented());
    EXPECT_THAT(primitives(surface, Type::FaceShared), NotImplemented());
    EXPECT_THAT(primitives(surface, Type::EdgeShared), NotImplemented());
    EXPECT_THAT(points(solid, Type::Face, 9), NotImplemented());
    EXPECT_THAT(points(solid, Type::Vertex, 0), NotImplemented());
    EXPECT_THAT(points(surface, Type::Vertex, 9), NotImplemented()) << "it needs an owner";
    // Checked before the first accepted call, which may set the count: a refused profile leaves
    // the caller's value untouched.
    EXPECT_EQ(count, -1);
    EXPECT_OK(points(solid, Type::Vertex, 9));
    // This type is not refused as such; it fails because there is nothing tessellated for it, and
    // the caller can tell the two apart by the code.
    EXPECT_THAT(primitives(solid, Type::FaceGroup), FailedWith(GEOM_ERR_TESSELLATION_UNAVAILABLE));
    EXPECT_THAT(surface.getNormals({{}, typeId(Type::FaceShared)}, indices, normals),
                FailedWith(GEOM_ERR_TESSELLATION_UNAVAILABLE));
}

TEST_F(RegionDrawing, FacesTakeTheDisplaysColourThenTheCoresThenGrey)
{
    const int box = make.box({}, {1, 1, 1}, {.color = teal});
    const int sheet = make.sheet(1, {}, 1, 1, {.color = teal});
    open();
    const auto faceColor = [&](auto item) { return profile(pull(*item), Type::Face).style.rgb.packed(); };
    const auto solid = region(make.regions(box)[0]);
    // The core is recoloured outside an edit, so the display's colour stays teal and the two
    // sources give different answers.
    modeler.recolor(box, {1, 2, 3});
    modeler.recolor(sheet, {1, 2, 3});

    EXPECT_EQ(faceColor(solid), teal.packed());
    EXPECT_EQ(faceColor(virtualRegion(sheet)), 0x010203) << "a virtual region asks the core only";
    // Both faults last to the end of the test and add up, so the colour falls back one step at a
    // time: teal, then the core's 0x010203, then grey.
    const host::ScopedFault noDisplayColor("getItemAttributes");
    EXPECT_EQ(faceColor(solid), 0x010203);
    const host::ScopedFault noCoreColor("GetColor");
    EXPECT_EQ(faceColor(solid), 0xB6B6B6);
    // The display's colour fails in two pulls but only one message is left, so that failure is
    // passed over quietly and the core's is the one reported.
    EXPECT_THAT(takeMessageCodes(), ElementsAre(host::InjectedFault));
}

TEST_F(RegionDrawing, ThePropertySheetShowsTheColourOfVertices)
{
    const int box = make.box();
    const int point = make.pointBody({}, {.color = teal});
    const int id = make.regions(box)[0];
    // The entity whose id happens to be the key of the region's vertices has nothing to do with them.
    while (core.typeOf(32 * id + 9) == VTKEntityType::Unknown)
        make.box();
    modeler.recolor(32 * id + 9, {1, 2, 3});
    open();
    // Drops what opening the part has left at this level, so that the last check sees only
    // messages from the calls below.
    takeMessages(Severity::Trace);
    const auto sheetColor = [](auto item, Type type) {
        ddm::DisplayAttributeValue style;
        EXPECT_OK(item->getPropertSheetByProfile(typeId(type), 0, style));
        return style.rgb.packed();
    };

    EXPECT_EQ(sheetColor(region(id), Type::Vertex), 0xFFFF00);
    EXPECT_EQ(sheetColor(region(id), Type::VertexSuppress), 0x9900FF);
    EXPECT_EQ(sheetColor(virtualRegion(point), Type::Vertex), teal.packed());
    // A type without a colour here still returns success, with 0 as the colour, and leaves only a
    // trace message.
    EXPECT_EQ(sheetColor(region(id), Type::Face), 0);
    EXPECT_THAT(takeMessageCodes(Severity::Trace), ElementsAre(GEOM_ERR_GENERAL));
}

TEST_F(RegionDrawing, AHiddenRegionStaysHiddenWhenItsBodyChanges)
{
    const int cubes = make.twoCells();
    open();
    const Ids ids = make.regions(cubes);
    ASSERT_TRUE(scene().setVisible(region(ids[0])->getEntityReference(), false));
    edit([&] { modeler.suppress(make.vertices(cubes)[0]); });

    // The item is looked up anew for each question, because the edit may have replaced the one the
    // scene held before.
    const auto isShown = [&](int id) { return scene().find(region(id)->getEntityReference())->isShown(); };
    EXPECT_FALSE(isShown(ids[0]));
    EXPECT_TRUE(isShown(ids[1]));
    // The shown cube has six faces, the common one among them, although the other cube that shares
    // it is hidden.
    EXPECT_THAT(census().faces, SizeIs(6));
}

TEST_F(RegionDrawing, ABodyThatChangedWhileHiddenStaysShownAfterwards)
{
    const int box = make.box();
    open();
    ASSERT_OK(app.setVisible(entity(box), false));
    edit([&] { modeler.suppress(make.vertices(box)[0]); });
    EXPECT_THAT(census().faces, IsEmpty());
    ASSERT_OK(app.setVisible(entity(box), true));

    // A refused deletion withdraws the body and announces it again, with the same regions.
    const host::ScopedFault fault("GSCDeleteTopology");
    EXPECT_THAT(remove({box}), FailedWith(host::InjectedFault));
    takeMessages();
    EXPECT_THAT(census().faces, SizeIs(6));
}

TEST_F(RegionDrawing, SwitchingSubEdgesRedrawsTheirBodyAndLeavesAHiddenRegionHidden)
{
    const int cubes = make.twoCells();
    // The sub-edge lies on an edge that both cubes have, so the cube that stays visible has to
    // draw it.
    const int subEdge = modeler.addSubEdge(make.edgeAt(cubes, {1, 0.5, 1}), {1, 0.2, 1}, {1, 0.8, 1});
    open();
    ASSERT_OK(app.setVisible(region(make.regions(cubes)[0]), false));

    for (const bool on : {true, false}) {
        model()->setAlternateEdgeKinds(on);
        EXPECT_EQ(census().edges.contains(subEdge), on);
        // One unit cube has an area of 6; if the redraw brought the hidden region back, it would
        // be 11.
        EXPECT_DOUBLE_EQ(census().area, 6);
    }
}

TEST_F(RegionDrawing, RealFilesAreShownWithAllTheirFacesAndTheirArea)
{
    const std::pair<const char*, std::size_t> cases[] = {
        {"step/screw.step", 10}, {"occ/bottle.brep", 71}, {"occ/shell1.brep", 99}};
    for (const auto& [file, faceCount] : cases) {
        SCOPED_TRACE(file);
        double exactArea = 0;
        for (const int id : core.importFile(std::filesystem::path(OCCT_DATA_DIR) / file))
            exactArea += core.areaOf(id);
        open();
        const host::Census shown = census();
        EXPECT_THAT(shown.faces, SizeIs(faceCount));
        // The core is asked for all its edges, not just those of this file, so the count fits only
        // if the bodies of the file before are gone. Closing at the end of each round is therefore
        // part of the check.
        EXPECT_THAT(shown.edges, SizeIs(core.all(VTKEntityType::Edge).size()));
        // Flat triangles only approximate curved faces, so the drawn area may differ from the
        // exact one by 2 percent.
        EXPECT_NEAR(shown.area / exactArea, 1, 0.02);
        EXPECT_THAT(scene().takeProblems(), IsEmpty());
        app.close();
    }
}

} // namespace
} // namespace kvr::zolt::test
