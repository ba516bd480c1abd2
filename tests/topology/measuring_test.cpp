// Distances, angles and radii.
#include "geomutil/utility.h"
#include "host/mesh/orphanmesh.h"
#include "tests/entities/probe.h"
#include "tests/topology/topologytest.h"

#include <numbers>

namespace kvr::zolt::test {
namespace {

// Runs distance, angle and radius measurements on an open model and compares them with values
// worked out by hand. The box supplies a face, an edge and a vertex to measure from; a cylinder,
// markers on it and probes are measured to. The measure helpers write both points and the length
// into members that the tests read afterwards. Faults and missing services are switched on through
// scoped objects, which have to outlive the measurement they disturb.
constexpr double tolerance = 1e-7;

class Measuring : public TopologyTest
{
protected:
    // The member initialisers below run before this body, so the cylinder is already in the model
    // when it is opened.
    Measuring() { open(); }

    // Both sides are cast to the measuring interface. Without a partner, onOther is an input as
    // well: it holds the location to measure to and has to be set before the call.
    QEFResult_22_3 measure(const QEFIService& from, const QEFIService& to = {})
    {
        using Measurable = appfw::IMeasurableDistanceInterface;
        return strictCast<Measurable>(from)->measureDistance(nullptr, strictCast<Measurable>(to), onOther, onThis,
                                                             distance);
    }
    QEFResult_22_3 measure(int fromId, const QEFIService& to = {}) { return measure(entity(fromId), to); }

    // An entity of another plug-in. The test says how it measures.
    static ProbePtr stranger(Type type, int privateId)
    {
        const auto probe = makeObject<Probe>(u"stranger", privateId);
        probe->type = type;
        return probe;
    }

    appfw::EntityPtr markerOn(int carrierId, Type type)
    {
        // The private id is that of the carrier, so two markers on one face differ only in their
        // type id.
        const EntityReference reference{entity(carrierId)->getEntityReference().owner, typeId(type), carrierId, 1};
        return app.framework().entities().getEntityForObject(reference);
    }

    // A radius of 4 about x = 30 puts the nearest side at x = 26, and the rim is found at (30, 0 +
    // 4, 6). The rim needs the cylinder's id, so the order of these two matters.
    const int cylinder = make.cylinder({30, 0, 0}, 4, 6);
    const int rim = make.edgeAt(cylinder, {30, 4, 6});
    Point onOther, onThis;
    // No measurement can give -1, so it shows whether a failed call has written a length.
    double distance = -1;
};

TEST_F(Measuring, ToALocation)
{
    // The second location lies 3 beside the face's border at x = 10 and 4 above z = 30, which
    // makes hypot(3, 4) = 5. The edge and the vertex get the same 3 and 4 in other directions.
    const std::tuple<int, Point, Point, double> cases[]{
        {top, {5, 5, 40}, {5, 5, 30}, 10},
        {top, {13, 5, 34}, {10, 5, 30}, 5},
        {bottomEdge, {2, -3, -4}, {2, 0, 0}, 5},
        {origin, {3, 4, 0}, {0, 0, 0}, 5},
    };
    for (const auto& [id, location, nearest, expected] : cases) {
        onOther = location;
        ASSERT_OK(measure(id));
        EXPECT_NEAR(distance, expected, tolerance);
        EXPECT_THAT(onThis, IsAt(nearest.x, nearest.y, nearest.z));
        EXPECT_EQ(onOther, location);
    }
    EXPECT_EQ(core.temporaryCount(), 0u);
}

TEST_F(Measuring, ToAnotherEntity)
{
    // All points of the edge are 30 below the face, so x and y of the answer are open and just z
    // is checked.
    ASSERT_OK(measure(bottomEdge, entity(top)));
    EXPECT_NEAR(distance, 30, tolerance);
    EXPECT_NEAR(onThis.z, 0, tolerance);
    EXPECT_NEAR(onOther.z, 30, tolerance);

    ASSERT_OK(measure(origin, entity(cylinder)));
    EXPECT_NEAR(distance, 26, tolerance);
    EXPECT_THAT(onOther, IsAt(26, 0, 0));

    ASSERT_OK(measure(top, entity(origin)));
    EXPECT_THAT(onThis, IsAt(0, 0, 30));
}

TEST_F(Measuring, ToAMarkerAtItsLocation)
{
    const appfw::EntityPtr rimCenter = markerOn(rim, Type::MarkerOn1DEntityCenter);
    // The centre is (30, 0, 6). From the face's nearest corner (10, 0, 30) it is 20 along x and 24
    // along z; from the edge's end (10, 0, 0) it is 20 and 6.
    const std::pair<int, double> cases[]{
        {top, std::hypot(20, 24)}, {bottomEdge, std::hypot(20, 6)}, {origin, std::hypot(30, 6)}};
    for (const auto& [id, expected] : cases) {
        ASSERT_OK(measure(id, rimCenter));
        EXPECT_NEAR(distance, expected, tolerance);
        EXPECT_THAT(onOther, IsAt(30, 0, 6));
    }
    EXPECT_EQ(core.temporaryCount(), 0u);

    const appfw::EntityPtr axisEnd = markerOn(make.faces(cylinder)[0], Type::MarkerOnAxisEnd);
    const appfw::EntityPtr axis = markerOn(make.faces(cylinder)[0], Type::MarkerAxisOn2DEntity);
    ASSERT_OK(measure(bottomEdge, axisEnd));
    // The end meant is the one at z = 0; the other, at z = 6, would give hypot(20, 6).
    EXPECT_NEAR(distance, 20, tolerance);
    ASSERT_OK(measure(bottomEdge, axis));
    // An axis counts as the middle of its length, z = 3, although z = 0 would be nearer.
    EXPECT_THAT(onOther, IsAt(30, 0, 3));
    // A vertex measures to the face that carries these two, which is 4 nearer.
    for (const appfw::EntityPtr& marker : {axisEnd, axis}) {
        ASSERT_OK(measure(origin, marker));
        EXPECT_NEAR(distance, 26, tolerance);
        EXPECT_THAT(onOther, IsAt(26, 0, 0));
    }
    EXPECT_EQ(core.temporaryCount(), 0u);
}

TEST_F(Measuring, AMeshNodeIsHandedEveryMeasurementButCannotHandItBack)
{
    host::Mesh mesh;
    const ProbePtr node = stranger(Type::MeshNode, int(mesh.addNode({0, 0, 42})));
    const host::OrphanMesh orphan(std::move(mesh));

    for (const auto& [id, expected] : {std::pair{top, 12}, {bottomEdge, 42}, {origin, 42}}) {
        const appfw::EntityPtr from = entity(id);
        // The node hands the measurement straight back with itself as the partner. The entity must
        // notice that it is already measuring to this node and answer, or the two would call each
        // other without end.
        node->measure = [&, id](const auto& other, auto& onGeometry, auto& onNode, double& length) {
            entity(id); // a new object of the class must not end the hand-over
            return other->measureDistance(nullptr, node.get(), onNode, onGeometry, length);
        };
        EXPECT_THAT(measure(from, asService(node)), NotImplemented());

        node->measure = [&](const auto& other, auto& onGeometry, auto& onNode, double& length) {
            // Without a partner the entity reads the location from onNode, so it is filled in
            // first.
            Utility::getNodeLocation(node->getEntityReference(), onNode);
            return other->measureDistance(nullptr, {}, onNode, onGeometry, length);
        };
        ASSERT_OK(measure(from, asService(node)));
        EXPECT_NEAR(distance, expected, tolerance);
        EXPECT_THAT(onThis, IsAt(0, 0, 42 - expected));
        EXPECT_THAT(onOther, IsAt(0, 0, 42));

        node->measure = [](auto&&...) { return QEFResult_22_3(); };
        // Repeated because a hand-over that has ended must not leave behind what refuses the next
        // one.
        for (int round = 0; round < 3; ++round)
            EXPECT_OK(measure(from, asService(node)));
    }
}

TEST_F(Measuring, OnlyAnEdgeMeasuresToATypeThatCannotBeNamed)
{
    // It claims to be a body and carries the cylinder's id, so the edge can measure to the real
    // cylinder: 26 - 10 = 16.
    const ProbePtr other = stranger(Type::Body, cylinder);
    // The code 12345 comes from the probe, so it proves that the face and the vertex handed the
    // measurement over.
    other->measure = [](auto&&...) { return QEFResult_22_3(12345); };
    const ScopedFault fault("getRegisteredTypeName");
    EXPECT_THAT(measure(top, asService(other)), FailedWith(12345));
    EXPECT_THAT(measure(origin, asService(other)), FailedWith(12345));
    ASSERT_OK(measure(bottomEdge, asService(other)));
    EXPECT_NEAR(distance, 16, tolerance);
}

TEST_F(Measuring, AFailureIsAnsweredAndLeavesNeitherOutputsNorPoints)
{
    const QEFIService marker = markerOn(rim, Type::MarkerOn1DEntityCenter);
    const QEFIService body = entity(cylinder);
    // The last column tells whether the failing call leaves a message; it does when the measuring
    // itself fails.
    const std::tuple<const char*, QEFIService, bool> cases[]{
        {"MeasureDistance", body, true},
        {"MeasureDistance", marker, true},
        {"getMarkerGeometry", marker, false},
        {"CreateVTKPoint", marker, false},
    };
    for (const int id : {top, bottomEdge, origin}) {
        for (const auto& [call, other, isShown] : cases) {
            const ScopedFault fault(call);
            EXPECT_THAT(measure(id, other), FailedWith(host::InjectedFault)) << call;
            EXPECT_EQ(takeMessages().size(), isShown ? 1u : 0u) << call;
        }
        const ScopedFault fault(id == origin ? "GetPointStruct" : "MeasureDistance");
        EXPECT_THAT(measure(id), FailedWith(host::InjectedFault));
    }
    EXPECT_EQ(distance, -1);
    EXPECT_EQ(core.temporaryCount(), 0u);
}

TEST_F(Measuring, AFailureIsReportedWithTheCallAndWhereItWasMade)
{
    const QEFIService marker = markerOn(rim, Type::MarkerOn1DEntityCenter);
    const QEFIService body = entity(cylinder);
    // Messages quote the failing call word for word, so renaming a variable in it changes these
    // texts.
    const std::string toEntity = "queryTool->MeasureDistance(m_vtkId, entRef.privateId, loc1, loc2, distance)";
    const std::string toPoint = "queryTool->MeasureDistance(m_vtkId, vtkId, loc1, loc2, distance)";
    // Line numbers are pinned for the face and the edge, which ties them to edits in those files;
    // the vertex may report any line.
    const std::tuple<int, QEFIService, std::string, std::string, Matcher<int>> cases[]{
        {top, body, toEntity, "geomdisplayface.cpp", 277},
        {top, marker, toPoint, "geomdisplayface.cpp", 264},
        {bottomEdge, body, toEntity, "geomdisplayedge.cpp", 319},
        {bottomEdge, marker, toPoint, "geomdisplayedge.cpp", 306},
        {origin, body, toEntity, "geomdisplayvertex.cpp", _},
        {origin, marker, toPoint, "geomdisplayvertex.cpp", _},
    };
    for (const auto& [id, other, call, file, line] : cases) {
        const ScopedFault fault("MeasureDistance");
        EXPECT_THAT(measure(id, other), FailedWith(host::InjectedFault));
        EXPECT_THAT(takeMessages(), ElementsAre(AllOf(Field(&GeomMessage::text, call), Field(&GeomMessage::file, file),
                                                      Field(&GeomMessage::line, line))))
            << file;
    }

    // Only a point that was made is destroyed.
    const host::CallLog log;
    const ScopedFault fault("CreateVTKPoint");
    for (const int id : {top, bottomEdge, origin}) {
        EXPECT_THAT(measure(id, marker), FailedWith(host::InjectedFault));
        // A vertex measures to a location without the core.
        EXPECT_EQ(measure(id).isOk(), id == origin);
    }
    EXPECT_EQ(log.count("DestroyVTKEntity"), 0);
    EXPECT_THAT(takeMessages(), IsEmpty());
}

// Something that can be measured to, but is no entity of the application.
class Unnamed final : public QEFObject<appfw::IMeasurableDistanceInterface>
{
public:
    // Succeeds without touching its outputs, so a hand-over to it would show as OK instead of
    // NotImplemented.
    QEFResult_22_3 measureDistance(void*, const QEFSmartPointer<appfw::IMeasurableDistanceInterface>&,
                                   gsc::GSCPointStruct&, gsc::GSCPointStruct&, double&) override
    {
        return {};
    }
};

TEST_F(Measuring, ABodyOrAMarkerFailsToMeasureToWhatIsNoEntity)
{
    const auto unnamed = asService(makeObject<Unnamed>());
    const std::string castText = "Cast from interface QEF.QEFIService to kvr.zolt.appfw.IEntity failed. Object does "
                                 "not implement the desired interface.";
    for (const appfw::EntityPtr& from : {entity(box), markerOn(rim, Type::MarkerOn1DEntityCenter)}) {
        onOther = {1, 2, 3};
        QEFResult_22_3 result;
        EXPECT_NO_THROW(result = measure(from, unnamed));
        EXPECT_THAT(result, NotImplemented());
        EXPECT_EQ(distance, -1);
        EXPECT_THAT(onOther, IsAt(1, 2, 3));
        EXPECT_THAT(takeMessages(), ElementsAre(AllOf(Field(&GeomMessage::text, castText),
                                                      Field(&GeomMessage::severity, Severity::Warning))));
    }
}

TEST_F(Measuring, NeedsItsModelAndItsServices)
{
    for (const int id : {top, bottomEdge, origin}) {
        const appfw::EntityPtr from = entity(id);
        {
            // The initializer is needed for measuring to an entity but not to a location. The
            // block ends before the next service is withdrawn, so that one service is missing at a
            // time.
            const WithoutService noInitializer(app, ServiceName::GeomInitializer);
            EXPECT_THAT(measure(from, entity(cylinder)), FailedWith(GEOM_ERR_QUERY_TOOL_UNAVAILABLE));
            EXPECT_OK(measure(from));
        }
        const WithoutService noModifyTool(app, ServiceName::GSCModifyTool);
        EXPECT_THAT(measure(from), NotImplemented());
        EXPECT_THAT(measure(from, entity(cylinder)), NotImplemented());
    }
    EXPECT_THAT(measure(access()->createGeomDisplayVertex({}, origin)), NotImplemented());
}

TEST_F(Measuring, TheAngleAtACorner)
{
    using Measurable = appfw::IMeasurableAngleInterface;
    const auto upright = entityAs<Measurable>(make.edgeAt(box, {10, 0, 5}));
    double angle = 0;
    Point apex, tangent, otherTangent;
    // The pick points lie 1 off their edges and tell which way to look from the corner (10, 0, 0):
    // towards (8, -1, 0) gives -x, towards (11, 0, 2) gives +z.
    const auto measureAngle = [&](const auto& other) {
        return entityAs<Measurable>(bottomEdge)
            ->measureAngle(other, nullptr, {8, -1, 0}, nullptr, {11, 0, 2}, angle, apex, tangent, otherTangent);
    };
    ASSERT_OK(measureAngle(upright));
    EXPECT_NEAR(angle, std::numbers::pi / 2, tolerance);
    EXPECT_THAT(tangent, IsAt(-1, 0, 0));
    EXPECT_THAT(otherTangent, IsAt(0, 0, 1));
    EXPECT_THAT(measureAngle(nullptr), NotImplemented());

    const ScopedFault fault("MeasureAngle");
    EXPECT_THAT(measureAngle(upright), FailedWith(host::InjectedFault));
    EXPECT_THAT(takeMessageCodes(), ElementsAre(host::InjectedFault));
    // Still the corner found by the first measurement; the failed one did not overwrite it.
    EXPECT_THAT(apex, IsAt(10, 0, 0));
}

TEST_F(Measuring, TheRadiusOfARim)
{
    double radius = 0;
    Point center;
    ASSERT_OK(entityAs<appfw::IMeasurableRadiusInterface>(rim)->measureRadius({30, 5, 7}, radius, center));
    EXPECT_NEAR(radius, 4, tolerance);
    EXPECT_THAT(center, IsAt(30, 0, 6));

    EXPECT_THAT(entityAs<appfw::IMeasurableRadiusInterface>(bottomEdge)->measureRadius({5, 0, 0}, radius, center),
                Not(Succeeded()));
    // A straight edge has no radius, and the 4 from before is reset instead of kept.
    EXPECT_EQ(radius, 0);
}

} // namespace
} // namespace kvr::zolt::test
