/*
 * Checks distances, angles, circles, evaluations and markers on a box and an upright cylinder
 * whose answers can be worked out by hand. The fixture builds both bodies and looks up the faces
 * and edges that the tests share. Queries write their nearest points and other results into two
 * shared members, so each call overwrites what the one before left there.
 */
#include "coretest.h"

#include <numbers>

namespace kvr::zolt::test {
namespace {

using namespace gsc;
using host::MarkerKind;

class Measuring : public CoreTest
{
protected:
    double distanceBetween(int first, int second)
    {
        // A distance is never negative, so a query that leaves the value alone cannot pass for a
        // distance of zero.
        double distance = -1;
        EXPECT_THAT(query.MeasureDistance(first, second, onFirst, onSecond, distance), Succeeds());
        return distance;
    }

    // The order of these members matters: the faces and edges are looked up in bodies that must be
    // built first.
    const int box = make.box({}, {10, 20, 30});
    const int top = make.faceAt(box, {5, 5, 30});
    const int bottomEdge = make.edgeAt(box, {5, 0, 0});
    const int cylinder = make.cylinder({20, 0, 0}, 4, 6);
    const int rim = make.edgeAt(cylinder, {16, 0, 6});
    Point onFirst, onSecond;
};

TEST_F(Measuring, DistancesAreExactWhateverTheKinds)
{
    // The sketch's axes run along x and z at y = 25, so its line is 25 - 20 = 5 away from the box.
    const int sketch = modeler.addSketch(host::placement({0, 25, 0}, {1, 0, 0}, {0, 0, 1}));
    EXPECT_NEAR(distanceBetween(bottomEdge, top), 30, 1e-9);
    // The cylinder begins at x = 20 - 4 = 16 and the box ends at 10, which leaves 6.
    EXPECT_NEAR(distanceBetween(make.regions(box).front(), cylinder), 6, 1e-9);
    // The point lies on the axis, 3 above the rim of radius 4, so the distance is the 5 of a 3-4-5
    // triangle.
    EXPECT_NEAR(distanceBetween(rim, make.pointBody({20, 0, 9})), 5, 1e-9);
    EXPECT_NEAR(distanceBetween(box, modeler.addSketchEntity(sketch, Type::LineSegment2D, {{1, 1}, {2, 2}})), 5, 1e-9);
}

TEST_F(Measuring, TemporariesAreMeasuredToAndLeaveNoTrace)
{
    int point = 0, line = 0;
    step([&] {
        modify.CreateVTKPoint({5, 5, 40}, point);
        // The line's two points both lie far below the edge.
        modify.CreateVTKLine(0, {2, 3, -500}, {2, 3, -499}, 0, line);
    });
    EXPECT_NEAR(distanceBetween(top, point), 10, 1e-9);
    EXPECT_THAT(onFirst, IsAt(5, 5, 30));
    // A distance of 3 shows that the line is endless: measured to the piece between its two
    // points, it would be about 499.
    EXPECT_NEAR(distanceBetween(line, bottomEdge), 3, 1e-9);
    EXPECT_THAT(onFirst, IsAt(2, 3, 0));
    EXPECT_THAT(onSecond, IsAt(2, 0, 0));

    // Though made inside a step, temporaries leave no events on the board.
    QEFSequence<GSCBBEvent> events;
    session.getBBEvents(events);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_EQ(core.temporaryCount(), 2u);
    session.DestroyVTKEntity(point);
    modify.DeleteVTKEntity(line);
    EXPECT_EQ(core.temporaryCount(), 0u);
    // Both calls remove temporaries only and must refuse a real body.
    EXPECT_FALSE(session.DestroyVTKEntity(box).isOk());
    EXPECT_FALSE(modify.DeleteVTKEntity(box).isOk());
}

TEST_F(Measuring, AnAngleOpensFromTheCornerTowardsThePicks)
{
    const Ids legs = make.edges(make.wire({{4, 0, 0}, {0, 0, 0}, {3, 3, 0}}));
    // The second pick is the corner itself and gives no direction, so the direction has to come
    // from the edge.
    for (const Point& pick : {Point{2, 0, 0}, Point{0, 0, 0}}) {
        double angle = 0;
        Point apex;
        ASSERT_THAT(query.MeasureAngle({pick, legs[0]}, {{1, 1, 0}, legs[1]}, angle, apex, onFirst, onSecond),
                    Succeeds());
        EXPECT_NEAR(angle, std::numbers::pi / 4, 1e-9);
        EXPECT_THAT(apex, IsAt(0, 0, 0));
        EXPECT_THAT(onFirst, IsAt(1, 0, 0));
    }
}

TEST_F(Measuring, OnlyACurvedEdgeHasACircleAndACentre)
{
    Point center;
    double diameter = 0;
    QEFSequence<Point> axes;
    // The pick lies off the rim and is brought to its nearest point, (20, 4, 6).
    ASSERT_THAT(query.MeasureCircle({{20, 9, 7}, rim}, onFirst, onSecond, center, diameter), Succeeds());
    EXPECT_NEAR(diameter, 8, 1e-9);
    EXPECT_THAT(onFirst, IsAt(20, 4, 6));
    EXPECT_THAT(center, IsAt(20, 0, 6));
    ASSERT_THAT(query.GetCenter({rim}, center, axes, onFirst), Succeeds());
    EXPECT_THAT(axes, ElementsAre(IsAt(0, 0, 1)));

    EXPECT_FALSE(query.MeasureCircle({{}, bottomEdge}, onFirst, onSecond, center, diameter).isOk());
    EXPECT_FALSE(query.GetCenter({bottomEdge}, center, axes, onFirst).isOk());
}

TEST_F(Measuring, SurfacesAndCurvesAreEvaluatedNearAPoint)
{
    const auto side = as<QEFIVTKFaceInterface>(make.faces(cylinder).front());
    GSCPoint2D parameters;
    GSCSurfaceEvaluation surface;
    side->GetParametersAtPoint({20, 4, 3}, parameters);
    ASSERT_THAT(side->EvaluateAtParameters(parameters, surface), Succeeds());
    EXPECT_THAT(surface.normal, IsAt(0, 1, 0));
    // A cylinder of radius 4 bends by 1 / 4 one way and not at all the other. The sign is left
    // open.
    EXPECT_NEAR(std::abs(surface.firstCurvature + surface.secondCurvature), 0.25, 1e-9);
    EXPECT_THAT(cross(surface.firstDirection, surface.secondDirection), IsAt(0, 1, 0));
    EXPECT_THAT(ask(top, &QEFIVTKFaceInterface::GetMidPoint), IsAt(5, 10, 30));

    const auto edge = as<QEFIVTKEdgeInterface>(bottomEdge);
    double parameter = 0;
    // The point lies beyond the edge's end at x = 10, so the parameter stops at that end. The
    // evaluation then gives the tangent first and the point second.
    edge->GetParameterAtPoint({15, 1, 0}, parameter);
    edge->EvaluateAtParameter(parameter, onFirst, onSecond);
    EXPECT_THAT(onFirst, IsAt(1, 0, 0));
    EXPECT_THAT(onSecond, IsAt(10, 0, 0));

    int found = 0;
    // The point lies on the edge between two faces, and the direction decides for the top.
    query.FindFaceInOwner(box, {5, 0, 30}, {0, 0, 1}, found);
    EXPECT_EQ(found, top);
}

TEST_F(Measuring, MarkersSitOnCentresAndAxes)
{
    const int lid = make.faceAt(cylinder, {20, 0, 6});
    EXPECT_THAT(core.marker(lid, MarkerKind::FaceCenter, 1).value().position, IsAt(20, 0, 6));
    EXPECT_THAT(core.marker(rim, MarkerKind::EdgeCenter, 1).value().position, IsAt(20, 0, 6));
    EXPECT_THAT(core.marker(bottomEdge, MarkerKind::OnEdge, 2).value().position, IsAt(10, 0, 0));
    // A flat face has no axis, so there is no marker to give.
    EXPECT_FALSE(core.marker(top, MarkerKind::AxisEnd, 1));

    const std::vector<host::Marker> markers = core.markers(cylinder);
    ASSERT_THAT(markers, SizeIs(5));
    // The axis comes first: its middle at half the height of 6, then its two ends.
    EXPECT_THAT(markers[0].position, IsAt(20, 0, 3));
    EXPECT_THAT(markers[1].position, IsAt(20, 0, 6));
    EXPECT_THAT(markers[2].position, IsAt(20, 0, 0));
}

} // namespace
} // namespace kvr::zolt::test
