// From a pick or a recorded call to the entity, and what the entity then says of itself.
#include "ddm/contiguouspick.h"
#include "host/framework/replay.h"
#include "host/session/sample.h"
#include "lumivane/interfaces/managers.h"
#include "tests/topology/topologytest.h"

namespace kvr::zolt::test {
namespace {

using gsc::VTKEntityType;

// Leads from a drawn primitive, a private id, a position or a recorded call to an entity, and
// compares what that entity says of itself with the core. Recording and replaying form a round
// trip: recordOf takes the call from an entity, and replay must end at the same id. ask goes
// through the manager of a given type and also checks the interface name that comes with the
// answer. Tests that add to the model by hand do so before open(), after which entities are looked
// up by id.
class Picking : public TopologyTest
{
protected:
    static appfw::RecordableCall recordOf(const QEFIService& entity)
    {
        return strictCast<appfw::IRecordableInterface>(entity)->getRecordReference();
    }

    appfw::EntityPtr replay(const appfw::RecordableCall& call)
    {
        // The script symbols come from the plug-in itself, so the names in the call are resolved
        // as well as its arguments.
        return host::replay(call, *strictCast<appfw::IScriptSymbolsInterface>(service()));
    }

    appfw::EntityPtr ask(Type managerType, const EntityReference& reference)
    {
        // A wrong start value shows that the name is written in both cases: filled on success and
        // emptied when nothing is found.
        std::string name = "stale";
        const auto found =
            manager<appfw::IInterfaceProviderInterface>(managerType)->getInterfaceForEntity(reference, name);
        EXPECT_EQ(name, found ? "kvr.zolt.appfw.IEntity" : "");
        return found;
    }

    void expectPicksResolve(const host::Census::Primitives& drawn, bool (*isOfKind)(int), const char16_t* tag)
    {
        for (const auto& [id, primitive] : drawn) {
            const appfw::EntityPtr picked = scene().pick(*primitive.item, *primitive.profile, primitive.number);
            // A failed ASSERT leaves just this helper; the calling test goes on with the next
            // kind.
            ASSERT_EQ(idOf(picked), id);
            const EntityReference reference = picked->getEntityReference();
            const appfw::EntityPtr body = entity(core.bodyOf(id));
            EXPECT_TRUE(isOfKind(reference.typeId)) << id;
            EXPECT_EQ(picked->getEntityTypeName(), UnicodeString(tag));
            // Compared as objects and not by id: the parent must be the very body that a separate
            // lookup gives.
            EXPECT_TRUE(isSameObject(picked->getParent(), body)) << id;
            EXPECT_TRUE(isSameObject(reference.owner, body->getEntityReference().owner)) << id;
            EXPECT_EQ(idOf(replay(recordOf(picked))), id);
        }
    }
};

TEST_F(Picking, EverythingDrawnResolvesUnderItsBodyAndReplays)
{
    host::openSample(app);
    const host::Census drawn = census();
    // The loops below run over what was drawn, so a primitive left undrawn would go unnoticed
    // without these counts.
    EXPECT_EQ(drawn.faces.size(), core.all(VTKEntityType::Face).size());
    EXPECT_EQ(drawn.edges.size(), core.all(VTKEntityType::Edge).size());
    EXPECT_EQ(drawn.vertices.size(), core.all(VTKEntityType::Vertex).size());
    expectPicksResolve(drawn.faces, Utility::isFaceType, u"FACEGROUP");
    expectPicksResolve(drawn.edges, Utility::isEdgeType, u"EDGE");
    expectPicksResolve(drawn.vertices, Utility::isVertexType, u"VERTEX");
}

TEST_F(Picking, KindsFollowTheTopology)
{
    // The bodies start 10 apart along x, so that a position picks out an edge or a face of one
    // body.
    const int cells = make.twoCells({20, 0, 0});
    const int sheet = make.sheet(2, {30, 0, 0});
    const int fan = make.generalBody({40, 0, 0});
    const int wire = make.wire({{50, 0, 0}, {52, 0, 0}});
    const int rim = make.edgeAt(sheet, {30.5, 0, 0});
    const int suppressed = make.edgeAt(sheet, {31, 0.5, 0});
    const int spine = make.edgeAt(fan, {40, 0.5, 0});
    // A sub-edge takes its kind from its carrier: on a face or a normal edge it is SUBEDGENORMAL,
    // on a suppressed edge it is EDGESUPPRESS. Building the table adds the sub-edges to the model,
    // so it has to come before open().
    const std::pair<int, std::string> cases[]{
        {top, "FACE"},
        {make.faceAt(cells, {21, 0.5, 0.5}), "FACESHARED"},
        {bottomEdge, "EDGENORMAL"},
        {make.edgeAt(cells, {21, 0.5, 0}), "EDGEGENERAL"},
        {rim, "EDGELAMINAR"},
        {make.edges(wire)[0], "EDGEWIREFRAME"},
        {suppressed, "EDGESUPPRESS"},
        {modeler.addSubEdge(top, {1, 1, 30}, {2, 2, 30}), "SUBEDGENORMAL"},
        {modeler.addSubEdge(bottomEdge, {1, 0, 0}, {2, 0, 0}), "SUBEDGENORMAL"},
        {modeler.addSubEdge(rim, {30.2, 0, 0}, {30.4, 0, 0}), "SUBEDGELAMINAR"},
        {modeler.addSubEdge(spine, {40, 0.2, 0}, {40, 0.4, 0}), "SUBEDGEGENERAL"},
        {modeler.addSubEdge(make.edges(wire)[0], {50.5, 0, 0}, {51, 0, 0}), "SUBEDGEWIREFRAME"},
        {modeler.addSubEdge(suppressed, {31, 0.2, 0}, {31, 0.4, 0}), "EDGESUPPRESS"},
        {origin, "VERTEX"},
    };
    modeler.suppress(suppressed);
    // Suppressing a vertex does not change its kind, unlike that of an edge.
    modeler.suppress(origin);
    open();

    for (const auto& [id, kind] : cases) {
        ASSERT_EQ(kindOf(id), kind) << id;
        EXPECT_EQ(idOf(entity(id)->getParent()), core.bodyOf(id)) << kind;
        EXPECT_EQ(idOf(replay(recordOf(entity(id)))), id) << kind;
    }

    // Taken before the faults and asked while they hold: the kind is worked out on request, and
    // EDGENORMAL falls back to EDGE when one of these core calls fails.
    const appfw::EntityPtr edge = entity(bottomEdge);
    for (const char* call : {"GetEntityByID", "GetEntityType", "GetTopologyParents"}) {
        const ScopedFault fault(call);
        EXPECT_EQ(kindOf(edge), "EDGE") << call;
    }
    // Row 1 of the table is the shared face, which falls back to FACE; moving the rows breaks this
    // index.
    const appfw::EntityPtr sharedFace = entity(cases[1].first);
    const WithoutService noQueryTool(app, ServiceName::GSCQueryTool);
    EXPECT_EQ(kindOf(edge), "EDGE");
    EXPECT_EQ(kindOf(sharedFace), "FACE");
}

TEST_F(Picking, RecordedCallsNameTheManagerThatReplaysThem)
{
    open();
    // The tag is that of the manager that replays, not the entity's kind: this face is of kind
    // FACE but is recorded under FACESHARED.
    for (const auto& [id, tag] : {std::pair{top, "FACESHARED"}, {bottomEdge, "EDGE"}, {origin, "VERTEX"}}) {
        const appfw::EntityPtr recorded = entity(id);
        const appfw::RecordableCall call = recordOf(recorded);
        EXPECT_THAT(call.modulePath, ElementsAre("KVR", "GeomPlugin"));
        EXPECT_THAT(call.functionPath, ElementsAre(tag, "getEntityByLabeling"));

        const ScopedFault fault("GetEntityLabeling");
        // Without labels there is nothing to replay by, so the call is empty and not half filled.
        EXPECT_EQ(recordOf(recorded).kind, appfw::RecordableCall::Kind::Empty);
    }
}

TEST_F(Picking, SketchEntitiesAreRecordedByTheirPointsAndReplayInTheActiveSketch)
{
    const int sketch = modeler.addSketch();
    const std::pair<int, int> scriptTypes[]{
        {modeler.addSketchEntity(sketch, VTKEntityType::Point2D, {{1, 2}}), 27},
        {modeler.addSketchEntity(sketch, VTKEntityType::LineSegment2D, {{0, 0}, {4, 0}}), 30},
        // The same points: only their types tell these three apart.
        {modeler.addSketchEntity(sketch, VTKEntityType::Arc2D, {{0, 0}, {2, 0}, {0, 1}}), 32},
        {modeler.addSketchEntity(sketch, VTKEntityType::Ellipse2D, {{0, 0}, {2, 0}, {0, 1}}), 33},
        {modeler.addSketchEntity(sketch, VTKEntityType::Spline2D, {{0, 0}, {2, 0}, {0, 1}}), 34},
    };
    open();
    // Replay searches the sketch that is shown, so one has to be showing first.
    ASSERT_OK(session().showSketch(sketch));

    for (const auto& [id, scriptType] : scriptTypes) {
        const appfw::EntityPtr picked = entity(id);
        ASSERT_EQ(idOf(picked), id);
        // Looked up by id, the entity has no parent; the replayed one below gets the sketch as its
        // parent.
        EXPECT_FALSE(picked->getParent());
        const appfw::RecordableCall call = recordOf(picked);
        ASSERT_EQ(call.arguments.size(), 2u);
        EXPECT_EQ(call.arguments[0].value.get<int>(), scriptType);

        const appfw::EntityPtr replayed = replay(call);
        ASSERT_EQ(idOf(replayed), id);
        EXPECT_EQ(idOf(replayed->getParent()), sketch);
    }

    const int line = scriptTypes[1].first;
    const auto edges = manager<QEFIDisplayEdgeManagerInterface>(Type::Edge);
    // 99 is none of the types above, yet the line is found; no other entity here has its points.
    EXPECT_EQ(idOf(edges->getSketchEdgeBy2DPointSeq(99, {0, 0, 4, 0})), line);
    EXPECT_EQ(idOf(ask(Type::SketchEdge, {.owner = entity(sketch), .privateId = line})), line);
    // The right type and points find nothing once no sketch is shown.
    ASSERT_OK(session().showSketch(0));
    EXPECT_FALSE(edges->getSketchEdgeBy2DPointSeq(30, {0, 0, 4, 0}));
}

TEST_F(Picking, FindsByPositionInAnOwner)
{
    open();
    const EntityReference owner = entity(box)->getEntityReference();
    const auto faces = manager<QEFIDisplayFaceManagerInterface>(Type::FaceShared);
    const auto edges = manager<QEFIDisplayEdgeManagerInterface>(Type::Edge);
    const auto vertices = manager<QEFIDisplayVertexManagerInterface>(Type::Vertex);
    // The point is on the border between the top and the side at y = 0, so the normal decides.
    EXPECT_EQ(idOf(faces->findFaceInOwner(owner, {5, 0, 30}, {0, 0, 1})), top);
    EXPECT_EQ(idOf(edges->findEdgeInOwner(owner, {3, 0, 0})), bottomEdge);
    EXPECT_EQ(idOf(vertices->getVertexOfEntity(owner, {0, 0, 0})), origin);
    EXPECT_FALSE(vertices->getVertexOfEntity(owner, {1, 1, 1}));
    // Finding by position is answered by the Edge manager above, but not by this one for the same
    // point.
    EXPECT_FALSE(manager<QEFIDisplayEdgeManagerInterface>(Type::EdgeNormal)->findEdgeInOwner(owner, {3, 0, 0}));
}

TEST_F(Picking, OnlyFaceManagersInsistOnAParent)
{
    const int subEdge = modeler.addSubEdge(top, {1, 1, 30}, {2, 2, 30});
    open();
    // A face needs a parent, and an edge's id yields none here.
    EXPECT_FALSE(ask(Type::Face, {.privateId = bottomEdge}));
    // The ids are of the wrong kind for their managers, yet an entity without a parent comes back,
    // so a caller cannot take an answer as proof that the id fits.
    const std::pair<Type, int> strays[]{
        {Type::EdgeLaminar, top}, {Type::EdgeSuppress, origin}, {Type::SubEdgeNormal, bottomEdge},
        {Type::Edge, subEdge},    {Type::Vertex, top},          {Type::VertexSuppress, bottomEdge}};
    for (const auto& [type, id] : strays) {
        const appfw::EntityPtr found = ask(type, {.privateId = id});
        ASSERT_EQ(idOf(found), id);
        EXPECT_FALSE(found->getParent());
    }
    EXPECT_EQ(idOf(ask(Type::SketchVertex, {.owner = model(), .privateId = -7})), -7);

    const ScopedFault fault("getDisplayEntityById");
    // The lookup of display entities fails now, which stops a face manager and leaves an edge
    // manager able to answer.
    EXPECT_FALSE(ask(Type::FaceGroup, {.privateId = top}));
    EXPECT_TRUE(ask(Type::EdgeNormal, {.privateId = bottomEdge}));
}

TEST_F(Picking, ALookupThatFailsIsSilentAndEmpty)
{
    open();
    for (const Type type : {Type::Face, Type::Edge, Type::EdgeShared, Type::SubEdgeShared, Type::EdgeSuppress,
                            Type::SketchEdge, Type::Vertex, Type::VertexSuppress, Type::SketchVertex}) {
        EXPECT_FALSE(ask(type, {.owner = model(), .privateId = 0}));
        for (const int id : {-1, INT_MIN, INT_MAX})
            EXPECT_FALSE(ask(type, {.privateId = id}));
        // The face's id is a valid one, so what is missing here is the session; the fault ends
        // with this round.
        const ScopedFault fault("getGeomSession");
        EXPECT_FALSE(ask(type, {.privateId = top}));
    }
    const WithoutService noQueryTool(app, ServiceName::GSCQueryTool);
    EXPECT_FALSE(ask(Type::SubEdgeNormal, {.privateId = bottomEdge}));
    // Each also holds for an empty list, so no message at all passes too.
    EXPECT_THAT(takeMessages(Severity::Trace), Each(Field(&GeomMessage::result, Not(FailedWith(host::InjectedFault)))));
}

TEST_F(Picking, MostManagersKeepTheirLastAnswerUntilTheNextRequest)
{
    open();
    // The test holds a single reference to an answer, so a count above 1 means that the manager
    // has kept one as well.
    const auto isHeldByOthers = [](const appfw::EntityPtr& entity) {
        return queryInterface<QEFILumivaneServiceAccess>(entity)->compareReferenceCount(1) > 0;
    };
    const std::tuple<Type, int, bool> cases[]{
        {Type::Face, top, true},
        {Type::Edge, bottomEdge, true},
        {Type::EdgeGeneral, bottomEdge, true},
        {Type::SubEdgeLaminar, bottomEdge, true},
        {Type::Vertex, origin, true},
        {Type::EdgeSuppress, bottomEdge, false},
        {Type::SketchEdge, bottomEdge, false},
        {Type::VertexSuppress, origin, false},
        {Type::SketchVertex, origin, false},
    };
    for (const auto& [type, id, keeps] : cases) {
        const appfw::EntityPtr answer = ask(type, {.owner = model(), .privateId = id});
        EXPECT_EQ(isHeldByOthers(answer), keeps) << static_cast<int>(type);
        // An empty request finds nothing and makes the manager let go of its last answer.
        ask(type, {});
        EXPECT_FALSE(isHeldByOthers(answer));
    }
}

TEST_F(Picking, AnAttributeSetThroughOneObjectIsReadThroughTheNext)
{
    open();
    for (const int id : {top, bottomEdge, origin}) {
        const auto attributes = [&] { return entityAs<appfw::IUserAttributesInterface>(id); };
        const auto writer = attributes();
        ASSERT_OK(writer->setUserAttribute("load", QEFAny_22_3(id)));
        // Two lookups must give two objects, or the test would not show that the attributes live
        // outside them.
        ASSERT_FALSE(isSameObject(writer, attributes()));

        QEFSequence<UnicodeString> names;
        QEFSequence<QEFAny_22_3> values;
        ASSERT_OK(attributes()->getUserAttributes(names, values));
        ASSERT_THAT(names, ElementsAre(UnicodeString("load")));
        EXPECT_EQ(values[0].get<int>(), id);

        ASSERT_OK(attributes()->removeUserAttribute("load"));
        names.clear();
        // Read through the first object, which must see a removal made through another.
        ASSERT_OK(writer->getUserAttributes(names, values));
        EXPECT_THAT(names, IsEmpty());

        const ScopedFault fault("getEOMObject");
        EXPECT_THAT(writer->setUserAttribute("load", QEFAny_22_3(1)), Not(Succeeded()));
    }
}

TEST_F(Picking, SaysWhatItIsAndWhetherItCanGo)
{
    const int subEdge = modeler.addSubEdge(top, {1, 1, 30}, {2, 2, 30});
    const int curve = modeler.addSketchEntity(modeler.addSketch(), VTKEntityType::LineSegment2D, {{0, 0}, {4, 0}});
    open();
    // False just when removal is refused and no confirmation is wanted. The flag starts as true,
    // so a false result also proves that it was cleared.
    const auto isRemovable = [&](int id) {
        bool needsConfirmation = true;
        return entityAs<appfw::IRemovableInterface>(id)->isRemovable(needsConfirmation) || needsConfirmation;
    };
    for (const auto& [id, text] : {std::pair{top, "Face"}, {bottomEdge, "Edge"}, {origin, "Vertex"}}) {
        EXPECT_EQ(entity(id)->getTypeDisplayText(), UnicodeString(text));
        EXPECT_EQ(bool(entity(id)->supportsInterface("kvr.zolt.appfw.IMeasurableAngle")), id == bottomEdge);
        EXPECT_TRUE(isRemovable(id));
    }
    EXPECT_FALSE(isRemovable(subEdge));
    EXPECT_FALSE(isRemovable(curve));
    // Blocks the face, while the edge below stays removable.
    session().blockRemoval(true);
    EXPECT_FALSE(isRemovable(top));
    const auto edge = entityAs<appfw::IRemovableInterface>(bottomEdge);
    bool needsConfirmation = true;
    EXPECT_TRUE(edge->isRemovable(needsConfirmation));
    const WithoutService noQueryTool(app, ServiceName::GSCQueryTool);
    EXPECT_FALSE(edge->isRemovable(needsConfirmation) || needsConfirmation);

    const auto withoutModel = strictCast<appfw::IEntityInterface>(access()->createGeomDisplayVertex({}, origin));
    EXPECT_TRUE(withoutModel->getTypeDisplayText().isEmpty());
}

TEST_F(Picking, TheFirstPickDecidesTheContiguousPickMenu)
{
    const int facetedFace = make.faces(make.box({20, 0, 0}, {1, 1, 1}, {.faceted = true}))[0];
    open();
    // The menu comes from the face manager but serves picks of edges and vertices too.
    const auto menu = manager<ddm::IContiguousPickContextMenuControlerInterface>(Type::Face);
    const auto picks = [&](const Ids& ids) {
        QEFSequence<EntityReference> references;
        for (const int id : ids)
            references.append(entity(id)->getEntityReference());
        return host::makeReferenceList(references);
    };
    // The first two rows hold the same faces in both orders: with the faceted one in front,
    // picking is unavailable. A picked body is available but has no label.
    const std::tuple<Ids, bool, const char*> cases[]{
        {{top, facetedFace}, true, "Pick Contiguous Faces"},
        {{facetedFace, top}, false, "Pick Contiguous Faces"},
        {{bottomEdge, top}, true, "Pick Contiguous Edges"},
        {{origin, top}, true, "Pick Contiguous Vertices"},
        {{box}, true, ""},
        {{}, false, ""},
    };
    for (const auto& [ids, isAvailable, label] : cases) {
        EXPECT_EQ(menu->isContiguousPickAvailable(picks(ids)), isAvailable) << PrintToString(ids);
        EXPECT_EQ(menu->getContiguousPickLabel(picks(ids)), UnicodeString(label));
    }
    EXPECT_THAT(toUtf8(menu->getContiguousPickTooltip(picks({bottomEdge}))), StartsWith("Adds the edges"));
    EXPECT_FALSE(menu->isContiguousPickAvailable({}));

    // Built while the query tool is there, so that the menu is what misses it.
    const auto picked = picks({top});
    const WithoutService noQueryTool(app, ServiceName::GSCQueryTool);
    EXPECT_FALSE(menu->isContiguousPickAvailable(picked));
}

} // namespace
} // namespace kvr::zolt::test
