// From a pick to the ids behind it, and on to those that continue it.
#include "tests/regions/regiontest.h"

namespace kvr::zolt::test {
namespace {

using EntRefPtr = QEFSmartPointer<appfw::IEntRefInterface>;

class RegionPicking : public RegionTest
{
protected:
    int regionAt(int bodyId, const host::Point& onFace)
    {
        return core.above(make.faceAt(bodyId, onFace), gsc::VTKEntityType::Region).at(0);
    }

    static EntRefPtr pickOf(std::initializer_list<std::pair<Type, int>> picked)
    {
        const EntRefPtr pick = host::makeEntRef({});
        for (const auto& [type, id] : picked)
            pick->setSubItemIds(typeId(type), {id}, {-id});
        return pick;
    }

    static std::vector<EntRefPtr> spread(ddm::IContiguousPickingInterface& item, const EntRefPtr& pick, int code = 0)
    {
        const auto picked = makeObject<host::EntRefList>();
        EXPECT_THAT(item.pickContiguous(pick, picked), FailedWith(code));
        return picked->entRefs;
    }

    static IdList idsIn(const EntRefPtr& reference, Type type)
    {
        IdList ids, companions;
        reference->getSubItemIds(typeId(type), ids, companions);
        return ids;
    }

    static QEFSequence<TypedIdList> subItems(QEFIGeomDisplayTessHelperInterface& item, Type type)
    {
        QEFSequence<TypedIdList> lists{{}};
        EXPECT_OK(item.getSubItemIds(typeId(type), lists));
        return lists;
    }
};

TEST_F(RegionPicking, OnlyAReferenceToABodyResolvesToTheRegion)
{
    const int box = make.box();
    open();
    const int id = make.regions(box)[0];
    const QEFIService owner = entity(box)->getEntityReference().owner;

    const EntityReference face{owner, typeId(Type::Face), 77, 3};
    EXPECT_EQ(region(id)->getPickEntity(face, 5), face);
    EXPECT_EQ(region(id)->getPickEntity({owner, typeId(Type::SheetBody), 77, 3}, 5),
              (EntityReference{owner, typeId(Type::SheetBody), id, 0}));

    EntityReference resolved = face;
    const auto result = region(id)->resolveReference(face, resolved);
    EXPECT_THAT(result, FailedWith(GEOM_ERR_GEOMETRY_MISSING));
    EXPECT_THAT(result.params(), ElementsAre(VariantWith<std::int64_t>(77), VariantWith<std::int64_t>(3)));
    EXPECT_EQ(resolved, EntityReference());
}

TEST_F(RegionPicking, AnEmptyListReplacesTheCallersOnlyForFacesAndWhatIsSuppressed)
{
    const int box = make.box();
    const int point = make.pointBody({});
    open();
    const auto empties = [](auto item, Type type) {
        IdList ids{-1};
        EXPECT_OK(item->getSubItemIdList({{}, typeId(type)}, ids));
        return ids.empty();
    };
    const auto solid = region(make.regions(box)[0]);
    for (const Type type : {Type::FaceShared, Type::EdgeSuppress, Type::VertexSuppress})
        EXPECT_TRUE(empties(solid, type));
    for (const Type type : {Type::EdgeShared, Type::SubEdgeNormal, Type::EdgeUnknown, Type::Body})
        EXPECT_FALSE(empties(solid, type));
    EXPECT_TRUE(empties(virtualRegion(point), Type::Face));
    EXPECT_FALSE(empties(virtualRegion(point), Type::FaceShared));
}

TEST_F(RegionPicking, SubItemsAreListedAndSortedByCategory)
{
    const int cubes = make.twoCells();
    open();
    const int id = regionAt(cubes, {0, 0.5, 0.5});
    const auto left = region(id);
    const int shared = make.faceAt(cubes, {1, 0.5, 0.5});
    Ids plain = ascending(make.faces(id));
    std::erase(plain, shared);

    EXPECT_THAT(subItems(*left, Type::FaceGroup),
                ElementsAre(Listed(Type::Face, plain), Listed(Type::FaceShared, {shared})));
    EXPECT_THAT(subItems(*left, Type::FaceShared), ElementsAre(Listed(Type::FaceShared, {shared})));
    EXPECT_THAT(subItems(*left, Type::Edge), ElementsAre(FieldsAre(typeId(Type::EdgeNormal), SizeIs(8)),
                                                         FieldsAre(typeId(Type::EdgeShared), SizeIs(4))));
    EXPECT_THAT(subItems(*left, Type::EdgeShared), ElementsAre(FieldsAre(typeId(Type::EdgeShared), SizeIs(4))));
    EXPECT_THAT(subItems(*left, Type::Vertex), ElementsAre(Listed(Type::Vertex, make.vertices(id))));
    EXPECT_THAT(subItems(*left, Type::SubEdgeShared), IsEmpty());
    EXPECT_THAT(subItems(*left, Type::Body), IsEmpty());

    const int foreign = make.faceAt(cubes, {2, 0.5, 0.5});
    const IdList given{9999, shared, plain[3], foreign, plain[1], shared};
    QEFSequence<TypedIdList> lists;
    IdList remaining;
    EXPECT_OK(left->buildCategoryIdLists(typeId(Type::FaceGroup), given, lists, remaining));
    EXPECT_THAT(lists, ElementsAre(Listed(Type::Face, {plain[1], plain[3]}), Listed(Type::FaceShared, {shared})));
    EXPECT_THAT(remaining, ElementsAre(foreign, 9999));

    EXPECT_OK(left->buildCategoryIdLists(typeId(Type::Vertex), given, lists, remaining));
    EXPECT_THAT(lists, ElementsAre(FieldsAre(typeId(Type::Vertex), given)));
    EXPECT_THAT(left->buildCategoryIdLists(typeId(Type::Face), given, lists, remaining), NotImplemented());
    EXPECT_THAT(lists, IsEmpty());
}

TEST_F(RegionPicking, AVirtualRegionHasOneFaceCategory)
{
    const int sheet = make.sheet(2);
    const int wire = make.wire({{0, 0, 0}, {1, 0, 0}});
    open();
    EXPECT_THAT(subItems(*virtualRegion(sheet), Type::FaceShared), ElementsAre(Listed(Type::Face, make.faces(sheet))));

    QEFSequence<TypedIdList> lists;
    IdList remaining;
    const int edge = make.edges(wire)[0];
    EXPECT_OK(virtualRegion(wire)->buildCategoryIdLists(typeId(Type::Edge), {9999, edge}, lists, remaining));
    EXPECT_THAT(lists, ElementsAre(Listed(Type::EdgeWireFrame, {edge})));
    EXPECT_THAT(remaining, ElementsAre(9999));
    EXPECT_OK(virtualRegion(wire)->buildCategoryIdLists(typeId(Type::FaceGroup), {9999}, lists, remaining));
    EXPECT_THAT(remaining, IsEmpty());
}

TEST_F(RegionPicking, AContiguousPickComesBackRegionByRegion)
{
    const int cubes = make.twoCells();
    open();
    const int left = regionAt(cubes, {0, 0.5, 0.5}), right = regionAt(cubes, {2, 0.5, 0.5});
    const int leftTop = make.faceAt(cubes, {0.5, 0.5, 1}), rightTop = make.faceAt(cubes, {1.5, 0.5, 1});
    const int leftEdge = make.edgeAt(cubes, {0.5, 0, 0}), rightEdge = make.edgeAt(cubes, {1.5, 0, 0});
    const int sharedEdge = make.edgeAt(cubes, {1, 0.5, 1});
    const EntRefPtr pick =
        pickOf({{Type::Face, rightTop}, {Type::EdgeNormal, rightEdge}, {Type::EdgeShared, sharedEdge}});

    for (const int picking : {left, right}) {
        const auto picked = spread(*region(picking), pick);
        ASSERT_THAT(picked, SizeIs(2));
        EXPECT_THAT(picked[0]->getReference(), FieldsAre(_, typeId(Type::Region), std::min(left, right), 0));
        const EntRefPtr inLeft = picked[left > right], inRight = picked[right > left];
        EXPECT_THAT(idsIn(inLeft, Type::Face), ElementsAre(leftTop));
        EXPECT_THAT(idsIn(inRight, Type::Face), ElementsAre(rightTop));
        EXPECT_THAT(idsIn(inLeft, Type::EdgeNormal), ElementsAre(leftEdge));
        EXPECT_THAT(idsIn(inRight, Type::EdgeNormal), ElementsAre(rightEdge));
        EXPECT_THAT(idsIn(picking == left ? inLeft : inRight, Type::EdgeShared), ElementsAre(sharedEdge));
        EXPECT_THAT(idsIn(picking == left ? inRight : inLeft, Type::EdgeShared), IsEmpty());

        IdList ids, companions;
        inLeft->getSubItemIds(typeId(Type::Face), ids, companions);
        EXPECT_THAT(companions, ElementsAre(-rightTop));
    }
    EXPECT_THAT(spread(*region(left), pickOf({})), IsEmpty());
}

TEST_F(RegionPicking, AVirtualRegionTakesAllOfAContiguousPickItself)
{
    const int sheet = make.sheet(4);
    open();
    const auto picked = spread(*virtualRegion(sheet), pickOf({{Type::Face, make.faceAt(sheet, {0.5, 0.5, 0})},
                                                              {Type::EdgeLaminar, make.edgeAt(sheet, {0.5, 0, 0})},
                                                              {Type::Vertex, make.vertexAt(sheet, {0, 0, 0})}}));
    ASSERT_THAT(picked, SizeIs(1));
    EXPECT_THAT(picked[0]->getReference(), FieldsAre(_, typeId(Type::VirtualRegion), sheet, 0));
    EXPECT_THAT(idsIn(picked[0], Type::Face), UnorderedElementsAreArray(make.faces(sheet)));
    EXPECT_THAT(idsIn(picked[0], Type::EdgeLaminar), SizeIs(4));
    EXPECT_THAT(idsIn(picked[0], Type::Vertex), SizeIs(3));
}

TEST_F(RegionPicking, AStepThatFailsEndsAContiguousPick)
{
    const int box = make.box();
    const int sheet = make.sheet();
    open();
    const auto expectFailure = [&](ddm::IContiguousPickingInterface& item, int id) {
        const EntRefPtr pick = pickOf({{Type::Face, make.faces(id)[0]},
                                       {Type::EdgeNormal, make.edges(id)[0]},
                                       {Type::Vertex, make.vertices(id)[0]}});
        for (const std::string step : {"propagateContiguousFaces", "propagateContiguousEdges"}) {
            const host::ScopedFault fault(step);
            EXPECT_THAT(spread(item, pick, host::InjectedFault), IsEmpty());
        }
        const host::ScopedFault fault("pickContiguousVertices");
        EXPECT_THAT(spread(item, pick, host::InjectedFault), SizeIs(1));
    };
    expectFailure(*region(make.regions(box)[0]), box);
    expectFailure(*virtualRegion(sheet), sheet);
}

TEST_F(RegionPicking, ARegionThatIsNotDisplayedGetsNoReference)
{
    const int cubes = make.twoCells();
    open();
    edit([&] { make.pointBody({}); }); // an update ends the protection of fresh registrations
    const int left = regionAt(cubes, {0, 0.5, 0.5});
    region(regionAt(cubes, {2, 0.5, 0.5}))->unregisterFromModel();

    const host::CallLog log;
    EXPECT_THAT(spread(*region(left), pickOf({{Type::Face, make.faceAt(cubes, {0.5, 0.5, 1})}})), SizeIs(1));
    EXPECT_EQ(log.count("addEntRef"), 1);
}

TEST_F(RegionPicking, NeighboursAreTheOtherFacesAtAnEdgeOrACorner)
{
    const auto square = [](double x, double y) {
        return std::vector<host::Point>{{x, y, 0}, {x + 1, y, 0}, {x + 1, y + 1, 0}, {x, y + 1, 0}};
    };
    const int tiles = make.polygons({square(0, 0), square(1, 0), square(0, 1), square(1, 1)});
    open();
    const auto face = [&](double x, double y) { return make.faceAt(tiles, {x + 0.5, y + 0.5, 0}); };
    const int centre = make.vertexAt(tiles, {1, 1, 0});
    const Ids ends = ascending({centre, make.vertexAt(tiles, {1, 0, 0})});
    Ids boundary = make.edges(face(0, 0));
    std::ranges::copy(make.vertices(face(0, 0)), std::back_inserter(boundary));

    QEFSequence<ddm::ContiguousEntityRecord> records;
    EXPECT_OK(virtualRegion(tiles)->queryContiguousEntities({face(0, 0), face(0, 1)}, records));
    ASSERT_THAT(records, SizeIs(2));
    EXPECT_THAT(records[0],
                FieldsAre(face(0, 0), ElementsAreArray(boundary),
                          UnorderedElementsAre(
                              FieldsAre(face(1, 0), ElementsAre(make.edgeAt(tiles, {1, 0.5, 0}), ends[0], ends[1])),
                              FieldsAre(face(1, 1), ElementsAre(centre)))));

    const WithoutService noQueryTool(app, ServiceName::GSCQueryTool);
    EXPECT_THAT(virtualRegion(tiles)->queryContiguousEntities({face(0, 0)}, records), NotImplemented());
    EXPECT_THAT(records, IsEmpty());
}

} // namespace
} // namespace kvr::zolt::test
