/*
 * Checks markers, the points and axes that stand for special places on faces and edges, through
 * the interfaces that the host calls. The fixture builds a cylinder and a box, looks markers up by
 * an entity reference made of kind, carrier and sub id, and compares the answers with coordinates
 * that can be worked out by hand. Later tests inject faults, swap the common service for one whose
 * session result fails, and go through deletion, drawing and picking. Measurements pass through
 * one helper, and the count of temporary points in the core shows whether they cleaned up after
 * themselves.
 */
#include "host/mesh/orphanmesh.h"
#include "lumivane/common/eomaccess.h"
#include "lumivane/common/managerqueries.h"
#include "tests/entities/probe.h"
#include "tests/reference/referencetest.h"

namespace kvr::zolt::test {
namespace {

using appfw::SnapType;

// Collects what one measurement returns, so that a test can check the result, both end points and
// the distance separately.
struct Measured
{
    QEFResult_22_3 result;
    Point onFirst;
    // Serves as input as well as output: it holds the target location before the call and the
    // point on the second side after it.
    Point onSecond;
    // No real distance is negative, so a call that never writes it cannot pass for a measurement.
    double distance = -1;
};

// A cylinder of radius 1 from z = 0 to z = 4, and a unit box at (3, 4, 4).
class Markers : public ReferenceTest
{
protected:
    // The geometry already exists here, because the ids below are member initialisers and run in
    // the constructor, before SetUp.
    void SetUp() override { open(); }

    // Looks the marker up by reference, with no instance path. The result is null when the manager
    // refuses, so callers that expect a marker have to test it or let the dereference fail.
    EntityPtr marker(Type kind, int carrier, int subId = 1)
    {
        return app.framework().entities().getEntityForObject(EntityReference{{}, typeId(kind), carrier, subId});
    }
    EntityPtr topCenter() { return marker(Type::MarkerOn2DEntityCenter, top); }

    static auto snapping(const EntityPtr& entity) { return strictCast<appfw::ITransformSnapSupportInterface>(entity); }
    // Starts from (-1, -1, -1), where none of the expected markers lies, so a snap that reports
    // success without writing the point still shows up. The expectation does not stop the test,
    // and the position is returned either way.
    static Point positionOf(const EntityPtr& entity)
    {
        Point position{-1, -1, -1};
        EXPECT_TRUE(snapping(entity)->getSnapPoint(position));
        return position;
    }

    // Without a second entity, to the location.
    static Measured measure(const EntityPtr& first, const EntityPtr& second, const Point& location = {})
    {
        using Measurable = appfw::IMeasurableDistanceInterface;
        Measured measured{.onSecond = location};
        // The interface takes the point on the second entity before the point on the first. Both
        // are of the same type, so swapping them would compile and merely exchange the two ends.
        measured.result = strictCast<Measurable>(first)->measureDistance(
            nullptr, strictCast<Measurable>(second), measured.onSecond, measured.onFirst, measured.distance);
        return measured;
    }

    // The initialisers run in the order of declaration, and the faces and edges need their body's
    // id, so cylinder and box have to stay ahead of what is looked up on them.
    const int cylinder = make.cylinder({0, 0, 0}, 1, 4);
    const int side = make.faces(cylinder)[0];
    const int top = make.faces(cylinder)[1];
    const int bottom = make.faces(cylinder)[2];
    // (0, 1, 4) lies on the circle of radius 1 round the top face.
    const int rim = make.edgeAt(cylinder, {0, 1, 4});
    // The corner (3, 4, 4) is level with the centre of the top face at (0, 0, 4), which makes the
    // distance between them the square root of 9 + 16, exactly 5.
    const int box = make.box({3, 4, 4});
    const int boxEdge = make.edgeAt(box, {3.5, 4, 4});
};

TEST_F(Markers, TheCentreOfAFaceSnapsToItsPointAndPlane)
{
    const auto center = snapping(topCenter());
    QEFSequence<appfw::SnapPointRecord> candidates{{}, {}};
    // Both points passed in lie at x = y = 9, well off the axis. The marker offers its own place
    // whatever the distance.
    ASSERT_TRUE(center->getSnapPoints({9, 9, 0}, {9, 9, 1}, 0, {appfw::SnapKind::FixedPoints}, candidates));

    ASSERT_THAT(candidates, SizeIs(1));
    const appfw::SnapPointRecord& candidate = candidates[0];
    EXPECT_EQ(candidate.kindName, "Marker");
    EXPECT_TRUE(candidate.valid && candidate.hasPoint && candidate.hasDirection && candidate.hasSecondDirection);
    EXPECT_THAT(candidate.point, IsAt(0, 0, 4));
    EXPECT_THAT(candidate.projection, IsAt(0, 0, 4));
    EXPECT_THAT(candidate.secondDirection, IsAt(0, 0, 1));

    // The target is the body that owns the face. The face itself is refused, although it is the
    // marker's carrier, and so is another body.
    EXPECT_TRUE(center->isSnapTarget(entity(cylinder)->getEntityReference()));
    EXPECT_FALSE(center->isSnapTarget(entity(box)->getEntityReference()));
    EXPECT_FALSE(center->isSnapTarget(entity(top)->getEntityReference()));
}

// Runs each row of the table through the same checks: type name, place, snap types, id handling
// and replay from its record.
TEST_F(Markers, EachKindHasItsPlaceItsSnapTypesAndItsRecord)
{
    struct Case
    {
        Type kind;
        const char* tag;
        int carrier;
        int subId;
        Point position;
        std::vector<SnapType> snapTypes;
    };
    using enum Type;
    constexpr auto point = SnapType::Point, line = SnapType::Line, plane = SnapType::Plane;
    // The places follow from the cylinder's height of 4 and radius of 1: the side's centroid and
    // axis centre are at half height, z = 2, and sub id 2 of the axis end is the upper one, z = 4.
    // A circle's centre snaps as a line too because it has an axis, while the middle of the
    // straight box edge, halfway between x = 3 and x = 4, is just a point.
    const Case cases[] = {
        {MarkerOn1DEntity, "MARKERON1DENTITY", rim, 2, {-1, 0, 4}, {point, line}},
        {MarkerOn1DEntityCenter, "MARKERON1DENTITYCENTER", rim, 1, {0, 0, 4}, {point, line}},
        {MarkerOn1DEntityCenter, "MARKERON1DENTITYCENTER", boxEdge, 1, {3.5, 4, 4}, {point}},
        {MarkerOn2DEntityCentroid, "MARKERON2DENTITYCENTROID", side, 1, {0, 0, 2}, {point}},
        {MarkerOn2DEntityCenter, "MARKERON2DENTITYCENTER", top, 1, {0, 0, 4}, {point, plane}},
        {MarkerAxisOn2DEntity, "MARKERAXISON2DENTITY", side, 1, {0, 0, 2}, {}},
        {MarkerOnAxisCenter, "MARKERONAXISCENTER", side, 1, {0, 0, 2}, {point, plane}},
        {MarkerOnAxisEnd, "MARKERONAXISEND", side, 2, {0, 0, 4}, {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.tag);
        const EntityPtr found = marker(each.kind, each.carrier, each.subId);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->getEntityTypeName(), each.tag);
        EXPECT_FALSE(found->getParent());
        EXPECT_THAT(positionOf(found), IsAt(each.position.x, each.position.y, each.position.z));

        std::vector<SnapType> supported{point, line, plane};
        // Removes the types that the marker refuses and keeps the order point, line, plane. The
        // lists in the table have to use that order too, since vectors compare element by element.
        std::erase_if(supported, [&](SnapType type) { return !snapping(found)->supportsSnapType(type); });
        EXPECT_EQ(supported, each.snapTypes);
        // The preferred type is a point even in the rows whose list is empty, so it says nothing
        // about what supportsSnapType accepts.
        EXPECT_EQ(snapping(found)->getSnapType(), point);
        // A marker's reference names its carrier, which is not the marker.
        int vtkId = 0;
        // The call reports that it is not implemented and still copies the private id to the
        // output, so a caller that ignores the result gets the carrier's id.
        EXPECT_THAT(strictCast<QEFIGeometryIdHandlerInterface>(found)->getVTKIdFromReference({.privateId = 41}, vtkId),
                    NotImplemented());
        EXPECT_EQ(vtkId, 41);

        // Recording the marker and replaying the record has to lead back to the same reference and
        // the same place.
        const EntityPtr again = replayed(found);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->getEntityReference(), found->getEntityReference());
        EXPECT_EQ(positionOf(again), positionOf(found));
    }
}

TEST_F(Markers, TheCentresOfACircleAndOfAnAxisPointAlongTheAxis)
{
    Point direction;
    EXPECT_TRUE(snapping(marker(Type::MarkerOn1DEntityCenter, rim))->getSnapDirection({}, direction));
    // A circle's normal may point either way, so both signs are accepted. The axis centre below is
    // held to +z.
    EXPECT_THAT(direction, AnyOf(IsAt(0, 0, 1), IsAt(0, 0, -1)));
    // A straight edge has a middle but no axis, so it has no direction to give.
    EXPECT_FALSE(snapping(marker(Type::MarkerOn1DEntityCenter, boxEdge))->getSnapDirection({}, direction));
    EXPECT_TRUE(snapping(marker(Type::MarkerOnAxisCenter, side))->getSecondSnapDirection({}, direction));
    EXPECT_THAT(direction, IsAt(0, 0, 1));
}

TEST_F(Markers, MeasureToALocationAnotherMarkerAndAMeshNode)
{
    const EntityPtr center = topCenter();
    // Created after the marker has been looked up, so the log covers the measurement and not the
    // lookup.
    const host::CallLog log;
    const Measured toLocation = measure(center, {}, {3, 4, 4});
    EXPECT_OK(toLocation.result);
    EXPECT_NEAR(toLocation.distance, 5, 1e-9);
    EXPECT_THAT(toLocation.onFirst, IsAt(0, 0, 4));
    EXPECT_THAT(toLocation.onSecond, IsAt(3, 4, 4));
    // The marker's point is made first, and destroyed first.
    const std::vector<std::string> destroyed = log.argumentsOf("DestroyVTKEntity");
    ASSERT_THAT(destroyed, SizeIs(2));
    // Compared as numbers, because as text "10" would sort before "9".
    EXPECT_LT(std::stoi(destroyed[0]), std::stoi(destroyed[1]));

    // From the top centre (0, 0, 4) to the bottom centre (0, 0, 0).
    const Measured toMarker = measure(topCenter(), marker(Type::MarkerOn2DEntityCenter, bottom));
    EXPECT_NEAR(toMarker.distance, 4, 1e-9);
    EXPECT_THAT(toMarker.onSecond, IsAt(0, 0, 0));

    host::Mesh mesh;
    const auto nodeId = static_cast<int>(mesh.addNode({0, 6, 12}));
    // A named object, so that it stays alive through the measurement to the node below.
    const host::OrphanMesh orphan(mesh);
    const ProbePtr node(new Probe("node", nodeId));
    node->type = Type::MeshNode;
    // The node at (0, 6, 12) differs from (0, 0, 4) by (0, 6, 8), whose length is 10.
    EXPECT_NEAR(measure(topCenter(), &node->entity()).distance, 10, 1e-9);
    EXPECT_EQ(core.temporaryCount(), 0u);
}

// The rim of the marker's face is 1 nearer, so a measurement to the carrier would give 4.
TEST_F(Markers, GeometryMeasuresToTheMarkerItselfInBothDirections)
{
    // The body, its lower face, an edge and a vertex share the corner (3, 4, 4), and that corner
    // is their nearest point to the marker. One set of expected values therefore fits all four.
    for (const int id : {box, make.faceAt(box, {3.5, 4.5, 4}), boxEdge, make.vertexAt(box, {3, 4, 4})}) {
        SCOPED_TRACE(tagOf(id));
        const Measured there = measure(entity(id), topCenter());
        EXPECT_OK(there.result);
        EXPECT_NEAR(there.distance, 5, 1e-6);
        EXPECT_THAT(there.onFirst, IsAt(3, 4, 4));
        EXPECT_THAT(there.onSecond, IsAt(0, 0, 4));

        // With the arguments exchanged the distance stays the same and the two points change
        // places, which shows that each end is reported on the side it belongs to.
        const Measured back = measure(topCenter(), entity(id));
        EXPECT_OK(back.result);
        EXPECT_NEAR(back.distance, 5, 1e-6);
        EXPECT_THAT(back.onFirst, IsAt(0, 0, 4));
        EXPECT_THAT(back.onSecond, IsAt(3, 4, 4));
    }
    EXPECT_EQ(core.temporaryCount(), 0u);
}

TEST_F(Markers, AFailedMeasurementSaysSoAndLeavesNoTemporaryPoint)
{
    const EntityPtr center = topCenter();
    {
        // The inner block limits this fault, so that the failures of point creation further down
        // are tested on their own.
        const host::ScopedFault fault("MeasureDistance");
        EXPECT_THAT(measure(center, {}).result, FailedWith(host::InjectedFault));
        // A failed measurement to a location stays silent, whereas one that involves geometry
        // leaves a single message. That message is recognised by its line field, so the number has
        // to follow when the field changes.
        EXPECT_THAT(takeMessages(), IsEmpty());
        EXPECT_THAT(measure(center, entity(box)).result, FailedWith(host::InjectedFault));
        EXPECT_THAT(takeMessages(), ElementsAre(Field(&GeomMessage::line, 436)));
    }
    // Measuring to a location makes two temporary points. If the second cannot be made, the first
    // already exists and still has to be destroyed, which the count after the loop confirms.
    for (const int position : {1, 2}) {
        const host::ScopedFault fault("CreateVTKPoint", position);
        EXPECT_THAT(measure(center, {}).result, FailedWith(host::InjectedFault));
    }
    EXPECT_EQ(core.temporaryCount(), 0u);

    // A flat face has no axis. Its marker is handed out all the same, but neither snaps nor measures to the origin.
    const EntityPtr lost = marker(Type::MarkerOnAxisCenter, top);
    // The start value has to survive, which proves that a refused snap leaves the caller's point
    // alone.
    Point position{-1, -1, -1};
    EXPECT_FALSE(snapping(lost)->getSnapPoint(position));
    EXPECT_THAT(position, IsAt(-1, -1, -1));
    // The marker without a place is tried as the first side, as the second side, and against
    // geometry, where the measurement starts from the other entity.
    EXPECT_THAT(measure(lost, center).result, Not(Succeeded()));
    EXPECT_THAT(measure(center, lost).result, Not(Succeeded()));
    EXPECT_THAT(measure(entity(boxEdge), lost).result, Not(Succeeded()));
}

// Asks a single manager for several kinds and watches how long it holds on to what it made.
TEST_F(Markers, AManagerMakesAMarkerOfAnyKindAndKeepsOnlyTheLast)
{
    const auto provider = manager<appfw::IInterfaceProviderInterface>(Type::MarkerOn1DEntity);
    std::string name;
    // Overwrites the shared name with each request, so the name has to be checked before the next
    // one.
    const auto ask = [&](Type kind, int carrier) {
        return provider->getInterfaceForEntity({{}, typeId(kind), carrier, 1}, name);
    };

    // A type that is no marker is not refused: the manager answers with a general point marker.
    EXPECT_EQ(ask(Type::Face, side)->getEntityTypeName(), "POINTMARKERALL");
    EXPECT_EQ(ask(Type::MarkerOnAxisEnd, side)->getEntityTypeName(), "MARKERONAXISEND");
    // The pointer that ask returns is gone at the end of this statement, so from here on only the
    // manager's own reference can keep the marker alive.
    const Watch last(ask(Type::MarkerOnAxisEnd, side));
    EXPECT_EQ(name, "kvr.zolt.appfw.IEntity");
    EXPECT_FALSE(last.isFreed());

    // Neither 0 nor 123456 is a usable carrier. The failed request clears the name and also
    // releases the marker held from the request before, so a failure does not leave the old one in
    // place.
    for (const int noCarrier : {0, 123456}) {
        EXPECT_FALSE(ask(Type::MarkerOnAxisEnd, noCarrier));
        EXPECT_EQ(name, "");
        EXPECT_TRUE(last.isFreed());
    }
    EXPECT_FALSE(manager<QEFIDisplayMarkerManagerInterface>(Type::PointMarkerAll)
                     ->getMarkerEntityByLabeling("no such labeling", "MARKERONAXISEND", 1));
}

// The session comes with a failed result. Only the lookup by labeling and the group's manager take it all the same.
class MarkersOfAFailingSession : public Markers
{
protected:
    // Wraps the real service and forwards every call. Only the result of getGeomSession can be
    // changed, so whatever differs in a test comes from that one result.
    class CommonService final : public QEFObject<QEFIGeomCommonServiceInterface>
    {
    public:
        using Service = QEFSmartPointer<QEFIGeomCommonServiceInterface>;
        explicit CommonService(Service real) : m_real(std::move(real)) {}

        // Starts as false so that opening the model works normally. A test switches it on once its
        // preparations are done.
        bool fails = false;

        QEFResult_22_3 getGeomSession(QEFSmartPointer<QEFIGeomSessionInterface>& session) override
        {
            // The real call is made in either case, so the session pointer is filled in even when
            // the result says failure. Code that tests the pointer goes on, and code that tests
            // the result stops.
            const QEFResult_22_3 result = m_real->getGeomSession(session);
            return fails ? QEFResult_22_3(host::InjectedFault) : result;
        }
        QEFResult_22_3 getEOMObject(const EntityReference& reference,
                                    QEFSmartPointer<EOM::IEOMGeometryInterface>& geometry) override
        {
            return m_real->getEOMObject(reference, geometry);
        }
        QEFResult_22_3 getEntityById(int vtkId, EntityPtr& entity) override
        {
            return m_real->getEntityById(vtkId, entity);
        }
        EntityPtr getEntityByName(const std::string& name) override { return m_real->getEntityByName(name); }
        QEFIService getBulkTransformService() override { return m_real->getBulkTransformService(); }
        QEFIService getBulkCloneService() override { return m_real->getBulkCloneService(); }

    private:
        // Keeps the real service alive after the wrapper has taken its place in the application.
        Service m_real;
    };

    // Before the managers first ask for the service.
    void SetUp() override
    {
        // Has to be fetched before the replacement. Afterwards the utility could hand back the
        // wrapper, which would then forward to itself without end.
        const auto real = quietCast<QEFIGeomCommonServiceInterface>(GeomServiceUtility::getGeomCommonSvc());
        // The typed pointer is stored on the way, because the tests need it to reach the fails
        // switch.
        app.replaceService(ServiceName::GeomCommonService, asService(commonService = makeObject<CommonService>(real)));
        Markers::SetUp();
    }
    QEFSmartPointer<CommonService> commonService;
};

TEST_F(MarkersOfAFailingSession, AreFoundByLabelingAndGroupedAllTheSame)
{
    std::string labeling;
    // Read while the session still succeeds, so that the fault bears on the lookup alone.
    ASSERT_OK(session().getGSCSession()->GetEntityLabeling(top, labeling));
    commonService->fails = true;

    const EntityPtr byLabeling = manager<QEFIDisplayMarkerManagerInterface>(Type::PointMarkerAll)
                                     ->getMarkerEntityByLabeling(labeling, "markerOn2DEntityCenter", 1);
    ASSERT_TRUE(byLabeling);
    EXPECT_EQ(byLabeling->getEntityReference().typeId, typeId(Type::MarkerOn2DEntityCenter));
    EXPECT_THAT(positionOf(byLabeling), IsAt(0, 0, 4));

    std::string name;
    const EntityPtr group = manager<appfw::IInterfaceProviderInterface>(Type::PointMarkerGroup)
                                ->getInterfaceForEntity({{}, typeId(Type::PointMarkerGroup), cylinder, 0}, name);
    ASSERT_TRUE(group);
    EXPECT_EQ(idOf(group), cylinder);
    EXPECT_EQ(name, "kvr.zolt.appfw.IEntity");

    // The same lookup fails with the switch on and succeeds once it is off, so the failed attempt
    // is not remembered.
    EXPECT_FALSE(marker(Type::MarkerOn2DEntityCenter, top)) << "the other managers test the result";
    commonService->fails = false;
    EXPECT_TRUE(marker(Type::MarkerOn2DEntityCenter, top));
}

TEST_F(Markers, DeletingAMarkerOrAGroupLeavesItsCarrier)
{
    // Counts through the enumerators from the group to the axis end, both included, and so relies
    // on their values being consecutive.
    for (int kind = int(Type::PointMarkerGroup); kind <= int(Type::MarkerOnAxisEnd); ++kind) {
        const EntityPtr found = marker(Type(kind), cylinder);
        SCOPED_TRACE(toUtf8(found->getEntityTypeName()));
        EXPECT_THAT(app.remove({found}), NotImplemented());
        EXPECT_THAT(app.deleteEntity(found), NotImplemented());
    }
    EXPECT_THAT(takeEntityEvents(), IsEmpty());

    // A marker among other entities does not make the whole removal fail: the box goes, and the
    // cylinder keeps its three faces.
    EXPECT_OK(app.remove({entity(box), marker(Type::MarkerOnAxisCenter, cylinder)}));
    EXPECT_FALSE(entity(box));
    EXPECT_THAT(make.faces(cylinder), SizeIs(3));
    EXPECT_EQ(tagOf(cylinder), "BODY");
}

TEST_F(Markers, AGroupDrawsItsPointsAndItsAxis)
{
    const SceneItem* group = scene().showMarkers(entity(cylinder), entity(cylinder)->getEntityReference());
    ASSERT_TRUE(group);
    const auto& profiles = group->drawing.profiles;
    // Four points and one axis. The axis comes last, which is why it is read with back().
    ASSERT_THAT(profiles, AllOf(SizeIs(5), Each(HasColor(0xFFFFFF))));

    const DrawnProfile& axis = profiles.back();
    EXPECT_EQ(axis.reference.typeId, typeId(Type::MarkerAxisOn2DEntity));
    EXPECT_EQ(axis.record.primitiveKind, ddm::PrimitiveKind::Lines);
    EXPECT_THAT(pointsOf(*group, axis), ElementsAre(IsAt(0, 0, 4), IsAt(0, 0, 0)));

    // The first two profiles coincide, and each is drawn all the same. On this cylinder the side's
    // centroid and the centre of its axis are both at (0, 0, 2).
    EXPECT_THAT(pointsOf(*group, profiles[0]), ElementsAre(IsAt(0, 0, 2)));
    EXPECT_THAT(pointsOf(*group, profiles[1]), ElementsAre(IsAt(0, 0, 2)));
    EXPECT_THAT(pointsOf(*group, profiles[2]), ElementsAre(IsAt(0, 0, 0)));
    EXPECT_THAT(pointsOf(*group, profiles[3]), ElementsAre(IsAt(0, 0, 4)));
}

TEST_F(Markers, APickOnAGroupYieldsTheMarkerThatIsDrawnThere)
{
    int pickCount = 0;
    for (const int carrier : {side, top, rim}) {
        const SceneItem* group = scene().showMarkers(entity(cylinder), entity(carrier)->getEntityReference());
        for (const DrawnProfile& profile : group->drawing.profiles) {
            // The axis is drawn as lines and has no single point to compare with a pick.
            if (profile.record.primitiveKind != ddm::PrimitiveKind::Points)
                continue;
            const Point picked = positionOf(scene().pick(*group, profile, 0));
            EXPECT_THAT(pointsOf(*group, profile), ElementsAre(IsAt(picked.x, picked.y, picked.z)));
            ++pickCount;
        }
    }
    // The side has four point profiles, the top two and the rim three. Without the total, a group
    // that drew nothing would pass unnoticed.
    EXPECT_EQ(pickCount, 4 + 2 + 3);
}

TEST_F(Markers, AGroupExpandsToAContainerOnlyUnderAnInstance)
{
    const EntityPtr group = marker(Type::PointMarkerGroup, cylinder);
    QEFSmartPointer<appfw::IEntRefInterface> container;
    // Without an instance the call succeeds and leaves the container null, so callers have to test
    // the pointer as well as the result.
    ASSERT_OK(group->expandToEntityRefList(container));
    EXPECT_FALSE(container);

    const auto instance = firstInstanceOf(strictCast<EOM::IEOMPartInterface>(entity(cylinder)->getParent()));
    ASSERT_OK(group->setParent(strictCast<appfw::IEntityInterface>(instance)));
    ASSERT_OK(group->expandToEntityRefList(container));
    ASSERT_TRUE(container);
    // Once it has a parent, the group's reference carries the path of the instance in front of the
    // same type and cylinder id.
    EXPECT_THAT(membersOf(*container),
                ElementsAre(EntityReference{persistentObjectOf(instance), typeId(Type::PointMarkerGroup), cylinder}));
}

TEST_F(Markers, AGroupFromItsManagerOrWithoutAModelDrawsNothing)
{
    const EntityPtr group = marker(Type::PointMarkerGroup, cylinder, 7);
    // A group has no sub id of its own, so the 7 asked for comes back as 0.
    EXPECT_EQ(group->getEntityReference(), (EntityReference{{}, typeId(Type::PointMarkerGroup), cylinder, 0}));
    host::Drawing drawing;
    EXPECT_THAT(host::pullGeometry(strictCast<ddm::I3DItemInterface>(group), drawing), IsEmpty());
    EXPECT_THAT(drawing.profiles, IsEmpty());

    // Takes the model away and keeps the id. Initialising still succeeds, and the group then has
    // nothing to draw.
    objectOf(group).displayEntity().setModelAndId({}, cylinder);
    EXPECT_OK(objectOf(group).initialize());
    EXPECT_THAT(host::pullGeometry(strictCast<ddm::I3DItemInterface>(group), drawing), IsEmpty());
    EXPECT_THAT(drawing.points, IsEmpty());
}

} // namespace
} // namespace kvr::zolt::test
