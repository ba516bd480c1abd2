// What faces, edges and vertices offer to the transform tools.
#include "lumivane/common/snapping.h"
#include "tests/topology/topologytest.h"

namespace kvr::zolt::test {
namespace {

using appfw::SnapPointRecord;
using enum appfw::SnapKind;

// Asks faces, edges and vertices for snap points, directions and targets, and compares the answers
// with values worked out by hand. Lists are fetched through snapPoints, which also checks that the
// return value agrees with the list and that the core is left without temporary entities. Snap
// describes one valid record by name, point and distance from the pick line. Because that line
// runs along z, distances depend on x and y and not on the height of the entity.
Matcher<const SnapPointRecord&> Snap(const char* name, Point point, double distance)
{
    return AllOf(Field("kindName", &SnapPointRecord::kindName, name), Field("valid", &SnapPointRecord::valid, true),
                 Field("point", &SnapPointRecord::point, IsAt(point.x, point.y, point.z)),
                 Field("distance", &SnapPointRecord::distance, DoubleNear(distance, 1e-4)));
}

class Snapping : public TopologyTest
{
protected:
    using Snappable = QEFSmartPointer<appfw::ITransformSnapSupportInterface>;

    Snappable snap(int id) { return entityAs<appfw::ITransformSnapSupportInterface>(id); }

    // For a pick line that runs along z through (x, y).
    SnapPoints snapPoints(const Snappable& entity, double x, double y,
                          const SnapKinds& kinds = {FixedPoints, NearestPoint})
    {
        // The list goes in with an invalid record that must not come back. The copy taken next has
        // to keep it, so filling the list may not write into what a copy still holds.
        SnapPoints points{SnapPointRecord()};
        const SnapPoints heldElsewhere = points;
        const bool foundAny = entity->getSnapPoints({x, y, -5}, {x, y, 5}, 0, kinds, points);
        EXPECT_EQ(foundAny, !points.empty());
        EXPECT_THAT(heldElsewhere, ElementsAre(Field(&SnapPointRecord::valid, false)));
        EXPECT_EQ(core.temporaryCount(), 0u);
        return points;
    }
};

TEST_F(Snapping, AnEdgeOffersItsNearestPointAndThenItsFixedOnes)
{
    open();
    // The line passes the edge at x = 2, y = 3. The middle (5, 0, 0) is 3 away in x as well,
    // giving hypot(3, 3), and the end is 8 and 3 away.
    const SnapPoints points = snapPoints(snap(bottomEdge), 2, 3);
    ASSERT_THAT(points, ElementsAre(Snap("NearestPoint", {2, 0, 0}, 3), Snap("MidPoint", {5, 0, 0}, std::hypot(3, 3)),
                                    Snap("StartPoint", {0, 0, 0}, std::hypot(2, 3)),
                                    Snap("EndPoint", {10, 0, 0}, std::hypot(8, 3))));
    for (const SnapPointRecord& record : points) {
        EXPECT_EQ(record.snapKind, record.kindName == "NearestPoint" ? NearestPoint : FixedPoints);
        EXPECT_THAT(record.projection, IsAt(2, 3, 0));
        EXPECT_THAT(record.direction, IsAt(1, 0, 0));
        EXPECT_TRUE(record.hasDirection && !record.hasSecondDirection);
    }
    // Naming a kind twice gives no second record.
    EXPECT_THAT(snapPoints(snap(bottomEdge), 2, 3, {NearestPoint, NearestPoint}), SizeIs(1));
    EXPECT_THAT(snapPoints(snap(bottomEdge), 2, 3, {appfw::SnapKind{2}}), IsEmpty());
}

TEST_F(Snapping, ACircleAddsItsCentreAndHasNoEnd)
{
    const int rim = make.edgeAt(make.cylinder({30, 0, 0}, 4, 6), {30, 4, 6});
    open();
    // From (30, 3) the centre is 3 away; middle and start lie at x = 26 and x = 34, so hypot(4, 3)
    // = 5. A closed edge ends where it starts, hence no EndPoint.
    const SnapPoints points = snapPoints(snap(rim), 30, 3, {FixedPoints});
    ASSERT_THAT(points, ElementsAre(Snap("Center", {30, 0, 6}, 3), Snap("MidPoint", {26, 0, 6}, 5),
                                    Snap("StartPoint", {34, 0, 6}, 5)));
    EXPECT_NEAR(std::abs(points[0].direction.z), 1, 1e-9);
}

TEST_F(Snapping, AFaceOffersPlanes)
{
    open();
    // x = 13 is 3 beyond the border at x = 10. To the middle (5, 10) it is 8 and 6, which makes
    // 10.
    const SnapPoints points = snapPoints(snap(top), 13, 4);
    ASSERT_THAT(points, ElementsAre(Snap("NearestPoint", {10, 4, 30}, 3), Snap("MidPoint", {5, 10, 30}, 10)));
    for (const SnapPointRecord& record : points) {
        // Unlike an edge, a face files its midpoint under NearestPoint too.
        EXPECT_EQ(record.snapKind, NearestPoint);
        EXPECT_THAT(record.projection, IsAt(13, 4, 30));
        // The first direction may be any unit vector within the plane; the second is the normal.
        EXPECT_NEAR(std::hypot(record.direction.x, record.direction.y), 1, 1e-9);
        EXPECT_THAT(record.secondDirection, IsAt(0, 0, 1));
        EXPECT_TRUE(record.hasDirection && record.hasSecondDirection);
    }
}

// A sheet folded back over itself: a floor, a wall at x = 4, and a roof at z = 2.
TEST_F(Snapping, OfJoinedFacesTheFrontmostUnderTheCursorIsTaken)
{
    const int fold = make.polygons({{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}},
                                    {{4, 0, 0}, {4, 0, 2}, {4, 4, 2}, {4, 4, 0}},
                                    {{4, 0, 2}, {0, 0, 2}, {0, 4, 2}, {4, 4, 2}}});
    const int floor = make.faceAt(fold, {1, 1, 0});
    // With both fold edges suppressed the three faces act as one, so a question to the floor can
    // be answered by the roof. This has to come before open().
    modeler.suppress(make.edgeAt(fold, {4, 1, 0}));
    modeler.suppress(make.edgeAt(fold, {4, 1, 2}));
    open();
    const auto nearest = [&](double x, double viewDirection) {
        app.display().view() = host::View::along({0, 0, viewDirection}, {0, 1, 0});
        // Turns distances into pixels: x = -0.7 is 0.7 off the border, or 7 pixels, and is still
        // taken, while the 9 pixels at x = -0.9 are too many.
        app.display().view().pixelsPerUnit = 10;
        return snapPoints(snap(floor), x, 1, {NearestPoint});
    };
    EXPECT_THAT(nearest(1, -1), ElementsAre(Snap("NearestPoint", {1, 1, 2}, 0)));
    EXPECT_THAT(nearest(1, 1), ElementsAre(Snap("NearestPoint", {1, 1, 0}, 0)));
    EXPECT_THAT(nearest(-0.7, -1), ElementsAre(Snap("NearestPoint", {0, 1, 2}, 7)));
    EXPECT_THAT(nearest(-0.9, -1), IsEmpty());
}

TEST_F(Snapping, AVertexOffersItselfForAnyRequest)
{
    const int corner = make.vertexAt(box, {10, 20, 30});
    open();
    // NearestPoint is answered as such when asked for alone; the other requests here give
    // FixedPoints. The distance is 0 although the line misses the corner.
    const std::pair<SnapKinds, appfw::SnapKind> cases[]{{{FixedPoints}, FixedPoints},
                                                        {{NearestPoint}, NearestPoint},
                                                        {{NearestPoint, FixedPoints}, FixedPoints},
                                                        {{appfw::SnapKind{2}}, FixedPoints}};
    for (const auto& [kinds, expected] : cases)
        EXPECT_THAT(snapPoints(snap(corner), 2, 3, kinds),
                    ElementsAre(AllOf(Snap("Vertex", {10, 20, 30}, 0), Field(&SnapPointRecord::snapKind, expected))));
    EXPECT_THAT(snapPoints(snap(corner), 2, 3, {}), IsEmpty());
}

TEST_F(Snapping, EachHasOneTypeWithAsManyDirectionsAsThatNeeds)
{
    open();
    using enum appfw::SnapType;
    // Point is an enumerator inside this test, so the struct has to be written host::Point.
    const std::tuple<int, appfw::SnapType, host::Point> cases[]{
        {origin, Point, {0, 0, 0}}, {bottomEdge, Line, {5, 0, 0}}, {top, Plane, {5, 10, 30}}};
    for (const auto& [id, type, expected] : cases) {
        const Snappable entity = snap(id);
        EXPECT_EQ(entity->getSnapType(), type);
        EXPECT_EQ(entity->supportsSnapType(Line), type == Line);
        host::Point point, first, second;
        EXPECT_TRUE(entity->getSnapPoint(point));
        EXPECT_THAT(point, IsAt(expected.x, expected.y, expected.z));
        EXPECT_EQ(entity->getSnapDirection(point, first), type != Point);
        EXPECT_EQ(entity->getSecondSnapDirection(point, second), type == Plane);
        // The comparison counts as 1 or 0: a unit vector for the edge and the face, a zero vector
        // for the vertex.
        EXPECT_NEAR(length(first), type != Point, 1e-9);
        EXPECT_NEAR(first.z, 0, 1e-9);
        EXPECT_THAT(second, IsAt(0, 0, type == Plane));
    }
}

TEST_F(Snapping, WhatTheCoreCannotGiveIsLeftOut)
{
    open();
    // A failing call drops the records that need it and leaves the rest: without GetEndVertices
    // both ends go, without EvaluateAtParameter none of the edge's points is left.
    const std::tuple<int, const char*, std::vector<std::string>> cases[]{
        {bottomEdge, "CreateVTKLine", {"MidPoint", "StartPoint", "EndPoint"}},
        {bottomEdge, "MeasureDistance", {"MidPoint", "StartPoint", "EndPoint"}},
        {bottomEdge, "GetMidPoint", {"NearestPoint", "StartPoint", "EndPoint"}},
        {bottomEdge, "GetEndVertices", {"NearestPoint", "MidPoint"}},
        {bottomEdge, "EvaluateAtParameter", {}},
        {top, "GetEntityInfo", {"MidPoint"}},
        {top, "GetMidPoint", {"NearestPoint"}},
        {top, "GetParametersAtPoint", {}},
        {origin, "GetPointStruct", {}},
    };
    for (const auto& [id, call, expected] : cases) {
        const ScopedFault fault(call);
        std::vector<std::string> names;
        for (const SnapPointRecord& record : snapPoints(snap(id), 2, 3))
            names.push_back(record.kindName);
        EXPECT_EQ(names, expected) << call;
    }

    const ScopedFault fault("EvaluateAtParameters");
    // Starts as nonzero to show that a failure resets the direction.
    Point direction{1, 1, 1};
    EXPECT_FALSE(snap(top)->getSnapDirection({5, 5, 30}, direction));
    EXPECT_EQ(direction, Point());
    // The midpoint is still offered, just without a direction.
    EXPECT_THAT(snapPoints(snap(top), 5, 10),
                ElementsAre(AllOf(Snap("MidPoint", {5, 10, 30}, 0), Field(&SnapPointRecord::hasDirection, false))));
}

TEST_F(Snapping, ATargetIsTheOwnBodyAndNothingElse)
{
    const int other = make.box({20, 0, 0});
    const int subEdge = modeler.addSubEdge(top, {1, 1, 30}, {2, 2, 30});
    const int sketchPoint = modeler.addSketchEntity(modeler.addSketch(), gsc::VTKEntityType::Point2D, {{1, 2}});
    open();
    const EntityReference own = entity(box)->getEntityReference();
    for (const int id : {top, bottomEdge, subEdge, origin}) {
        const Snappable snappable = snap(id);
        EXPECT_TRUE(snappable->isSnapTarget(own));
        EXPECT_FALSE(snappable->isSnapTarget(entity(other)->getEntityReference()));
        // The box's id under a face's type, without an owner, does not pass for the body.
        EXPECT_FALSE(snappable->isSnapTarget({.typeId = typeId(Type::Face), .privateId = box}));

        const WithoutService noQueryTool(app, ServiceName::GSCQueryTool);
        EXPECT_FALSE(snappable->isSnapTarget(own));
        EXPECT_THAT(snapPoints(snappable, 2, 3), IsEmpty());
    }
    EXPECT_FALSE(snap(sketchPoint)->isSnapTarget(own));
}

} // namespace
} // namespace kvr::zolt::test
