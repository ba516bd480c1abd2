// What a body lends its regions and tells the display.
#include "tests/bodies/bodytest.h"

namespace kvr::zolt::test {
namespace {

using Type = GeomPluginEntityType;
using Vectors = GeomDisplayBody::Vectors;
using IdList = QEFSequence<int>;

// Fixture for the data that a body hands out for drawing: points, normals, indices and display
// attributes. Some tests read them from a loaded body, others from one put into the deferred state
// by deferred(), which then has to answer from what was stored.
class BodyDrawing : public BodyTest
{
protected:
    // Stores the body, and loads it again as one whose geometry stays in the file.
    GeomDisplayBody& deferred(int vtkId)
    {
        // The attributes have to be stored while the geometry is still loaded, before the flags
        // below are switched.
        GeomDisplayBody& stored = body(vtkId);
        EXPECT_OK(model()->persistBodyAttributes({stored.getEOMGeomBody()}));
        host::ObjectModel::setGeometryLoaded(stored.getEOMGeomBody(), false);
        stored.setGeometryLoaded(false);
        // The colour is dropped on purpose, so that one found after initialize() must have come
        // from the stored attributes.
        stored.setColor(DisplayObject::noColor);
        // This error is the expected answer for a body in the deferred state. Callers go on to use
        // the object in spite of it.
        EXPECT_THAT(stored.initialize(), FailedWith(GEOM_ERR_NO_ENTITY_FOR_ID));
        return stored;
    }

    // Asks for the primitives of one profile type and drops the count, the counts per primitive
    // and the style. An empty result means that the body draws nothing itself for that type.
    static IdList indicesOf(GeomDisplayBody& item, Type profile)
    {
        int primitiveCount = 0;
        IdList counts, indices;
        ddm::DisplayAttributeValue style;
        EXPECT_OK(item.getPrimitives({.typeId = typeId(profile)}, primitiveCount, counts, indices, style));
        return indices;
    }
};

TEST_F(BodyDrawing, FacesIndexTheNormalsThatTheBodySharesWithTheCore)
{
    const int box = make.box();
    open();
    QEFSmartPointer<gsc::QEFIGSCTessellationBodyInterface> tessellation;
    coreBody(box)->GetTessellationBodyInterface(tessellation);
    Vectors coreNormals;
    tessellation->GetNormals(coreNormals);

    Vectors normals;
    IdList indices;
    const Ids faces = make.faces(box);
    EXPECT_OK(body(box).tessellateFaces(normals, indices, {faces[0], faces[5]}));
    // Equal addresses prove that the normals are shared with the core and not copied.
    EXPECT_EQ(normals.data(), coreNormals.data());
    // Each square face is two triangles of three corners, so two faces give 12 indices: the first
    // six for the side facing -x, the other six for the top.
    ASSERT_EQ(indices.size(), 12u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_THAT(normals[indices[i]], IsAt(-1, 0, 0));
        EXPECT_THAT(normals[indices[6 + i]], IsAt(0, 0, 1));
    }
}

TEST_F(BodyDrawing, AFaceThatFailsIsLeftOutAndAnIndexWithoutANormalFailsAll)
{
    const int box = make.box();
    open();
    const IdList faces(make.faces(box));
    Vectors normals;
    IdList indices;
    {
        // The second face read fails. Five of the six faces remain, with 5 * 6 = 30 indices, and
        // the call as a whole still succeeds.
        const host::ScopedFault fault("GetGSCFacetStructList", 2);
        EXPECT_OK(body(box).tessellateFaces(normals, indices, faces));
        EXPECT_EQ(indices.size(), 30u);
    }
    const host::ScopedFault fault("GetNormals");
    // Reading the normals anew under the fault leaves none for the indices to point to. Unlike a
    // lost face, that fails the whole call and empties the indices.
    body(box).refreshTessellationCache();
    EXPECT_THAT(body(box).tessellateFaces(normals, indices, faces), FailedWith(GEOM_ERR_NORMAL_INDEX_OUT_OF_RANGE));
    EXPECT_THAT(indices, IsEmpty());
    // One message for the lost face and one for the lost normals.
    EXPECT_THAT(takeMessageCodes(), ElementsAre(host::InjectedFault, host::InjectedFault));
}

TEST_F(BodyDrawing, ACellTakesOnlyThePointsAndNormalsThatItUses)
{
    const int cells = make.twoCells();
    open();
    // The outer face at x = 2, which belongs to one of the two cells.
    const IdList farSide{make.faceAt(cells, {2, 0.5, 0.5})};

    Vectors points;
    PointIndexMap pointIndices;
    // The same face is given twice, yet its four corners must appear once each and not as eight
    // points.
    const IdList lists[] = {farSide, farSide};
    EXPECT_OK(body(cells).appendMultiCellularFaceTessellation(points, pointIndices, lists));
    EXPECT_THAT(points, UnorderedElementsAre(IsAt(2, 0, 0), IsAt(2, 1, 0), IsAt(2, 0, 1), IsAt(2, 1, 1)));
    // Rebuilds the point list through the index map, which leads from a point's index in the body
    // to its place in the appended list. at() throws for a place outside the list, and equality
    // shows that each place was filled with the right point.
    Vectors mapped(std::vector<QEFFloat3>(points.size()));
    for (std::uint32_t index = 0; index < body(cells).getBodyPoints().size(); ++index)
        if (const int place = pointIndices.find(index); place != PointIndexMap::absent)
            mapped.edit().at(place) = body(cells).getBodyPoints()[index];
    EXPECT_EQ(mapped, points);

    Vectors normals;
    IdList indices;
    EXPECT_OK(body(cells).tessellateMultiCellularFaces(normals, indices, farSide));
    EXPECT_THAT(normals, Each(IsAt(1, 0, 0)));
    // The indices have to count within the normals returned here, not within those of the whole
    // body.
    EXPECT_THAT(indices, AllOf(SizeIs(6), Each(Lt(std::ssize(normals)))));
}

TEST_F(BodyDrawing, AttributesAreItsColourAndWhatTheViewportSays)
{
    const int box = make.box({}, {1, 1, 1}, {.color = gsc::GSCColor{1, 2, 3}});
    open();
    QEFSequence<ddm::AttributeKind> kinds;
    QEFSequence<ddm::DisplayAttributeValue> values;
    using enum ddm::AttributeKind;
    EXPECT_OK(body(box).getDisplayAttributes(kinds, values));
    ASSERT_THAT(kinds, ElementsAre(Color, Visibility, RenderMode, Opacity));
    // The colour is packed with red in the highest of the three bytes: 1, 2, 3 becomes 0x010203.
    EXPECT_EQ(values[0].rgb.packed(), 0x010203);
    EXPECT_EQ(values[3].opacity, 1.0f);

    // Sets what the viewport says about this body. The values must reach the attributes in the
    // same four places as before.
    for (const auto& [name, value] : appfw::NamedArguments{
             {"visibility", QEFAny_22_3(false)}, {"rendermode", QEFAny_22_3(7)}, {"transparency", QEFAny_22_3(0.25)}})
        app.framework().viewport().setViewProperty(name, body(box).getEntityReference(), value, false);
    EXPECT_OK(body(box).getDisplayAttributes(kinds, values));
    EXPECT_FALSE(values[1].visible);
    // The render mode is not passed through as it stands: 7 in the viewport is answered as 5.
    EXPECT_EQ(values[2].renderMode, 5);
    // Opacity is the complement of transparency, 1 - 0.25. Both numbers are exact in binary, so
    // comparing for equality works.
    EXPECT_EQ(values[3].opacity, 0.75f);

    // The colour is the body's own and is listed before the viewport is needed, so it is still
    // there when the call fails.
    const WithoutService noViewport(app, ServiceName::ShellViewport);
    EXPECT_THAT(body(box).getDisplayAttributes(kinds, values), NotImplemented());
    EXPECT_THAT(kinds, ElementsAre(Color));
}

TEST_F(BodyDrawing, ADeferredSolidIsDrawnFromWhatWasStored)
{
    const int cells = make.twoCells({}, {1, 1, 1}, {.color = gsc::GSCColor{1, 2, 3}});
    open();
    // While the geometry is loaded the body itself gives no face indices. That changes below once
    // it is deferred.
    EXPECT_THAT(indicesOf(body(cells), Type::Face), IsEmpty());
    const auto regions = childNames(cells);

    GeomDisplayBody& stored = deferred(cells);
    EXPECT_EQ(stored.getColor(), 0x010203);
    EXPECT_EQ(childNames(cells), regions);

    Vectors points, normals;
    IdList normalIndices;
    EXPECT_OK(stored.getTessellation(points));
    EXPECT_OK(stored.getNormals({}, normalIndices, normals));
    // Checks both the number of indices and that each one lies within the stored points. The
    // separator -1 would fail the lower bound.
    const auto indicesOfPoints = [&](std::size_t count) {
        return AllOf(SizeIs(count), Each(AllOf(Ge(0), Lt(std::ssize(points)))));
    };
    // Two cells with a common wall have 2 * 6 - 1 = 11 faces, each of two triangles. Of their 2 *
    // 12 - 4 = 20 edges, the 4 around the wall are the shared ones and 16 remain, with two indices
    // per edge.
    EXPECT_THAT(indicesOf(stored, Type::Face), indicesOfPoints(11 * 6));
    EXPECT_THAT(indicesOf(stored, Type::EdgeNormal), indicesOfPoints(16 * 2));
    EXPECT_THAT(indicesOf(stored, Type::EdgeShared), indicesOfPoints(4 * 2));
    EXPECT_THAT(normalIndices, SizeIs(11 * 6));
}

TEST_F(BodyDrawing, TheSeparatorOfTheStoredEdgesIsNeverAnIndex)
{
    const int sheet = make.sheet();
    open();
    GeomDisplayBody& stored = deferred(sheet);
    EXPECT_THAT(childNames(sheet), ElementsAre("VirtualRegion_" + std::to_string(sheet)));

    // One list holds both kinds of edges: those before -1 are normal edges, those after it shared
    // ones. The separator must turn up in neither answer.
    stored.getEOMGeomBody()->setDisplayTessellation({}, {}, {0, 1, -1, 2, 3}, {}, {});
    EXPECT_THAT(indicesOf(stored, Type::EdgeNormal), ElementsAre(0, 1));
    EXPECT_THAT(indicesOf(stored, Type::EdgeShared), ElementsAre(2, 3));
}

TEST_F(BodyDrawing, MakesAMarkerGroupForTheEntityOfARequest)
{
    const int box = make.box();
    open();
    appfw::EntityPtr group;
    // An empty reference names no entity, so no group is made. With the body's own reference the
    // group takes over the id of the box.
    EXPECT_THAT(body(box).createMarkerGroup({}, group), FailedWith(GEOM_ERR_OBJECT_NOT_FOUND));
    EXPECT_OK(body(box).createMarkerGroup(body(box).getEntityRef(), group));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->getEntityTypeName(), u"POINTMARKERGROUP");
    EXPECT_EQ(group->getEntityReference().privateId, box);
}

} // namespace
} // namespace kvr::zolt::test
