/*
 * Checks how a sketch is shown: its folder and events, the profiles it draws, what a pick yields
 * and how it reacts to edits, closing and injected faults. The fixture fills one sketch with
 * lines, an arc and points in mixed roles, and most tests begin with show(), because the helpers
 * that read the drawing need the sketch in the scene. Expected positions come from sketch
 * coordinates carried over to the plane y = 5. Several refusals and messages are told apart by the
 * line number they carry.
 */
#include "lumivane/common/displayfolder.h"
#include "lumivane/common/managerqueries.h"
#include "lumivane/generated/lumivanecommon.h"
#include "tests/reference/referencetest.h"

namespace kvr::zolt::test {
namespace {

using gsc::VTKEntityType;
using host::SketchRole;

// The plane y = offset, with u along x and v along z.
gsc::GSCMatrix planeAt(double offset)
{
    return host::placement({0, offset, 0}, {1, 0, 0}, {0, 0, 1});
}

class Sketches : public ReferenceTest
{
protected:
    // The values are positions in the list of drawn profiles and have to follow the order in which
    // the sketch draws them. They hold only while the sketch has something for each: without a
    // construction line the later profiles move up by one.
    enum Profile
    {
        Ordinary,
        Construction,
        Reference,
        Points
    };

    void SetUp() override { open(); }

    int add(VTKEntityType type, const std::vector<gsc::GSCPoint2D>& points, SketchRole role = SketchRole::Ordinary)
    {
        return modeler.addSketchEntity(sketch, type, points, role);
    }
    void show() { EXPECT_OK(session().showSketch(sketch)); }
    // Looks the item up afresh on each call, so it follows a redraw. The sketch has to be shown,
    // since the result is dereferenced untested.
    const SceneItem& item() { return *scene().find(entity(sketch)); }
    const DrawnProfile& profile(Profile which) { return item().drawing.profiles.at(which); }
    std::vector<QEFFloat3> drawn(Profile which) { return pointsOf(item(), profile(which)); }
    // The primitive is counted within its profile, not within the sketch. The id is 0 when nothing
    // is picked.
    int pick(Profile which, int primitive) { return idOf(scene().pick(item(), profile(which), primitive)); }
    std::vector<int> reportedLines()
    {
        std::vector<int> lines;
        for (const GeomMessage& message : takeMessages())
            lines.push_back(message.line);
        return lines;
    }

    // The order matters, because it is the order of the entities in the sketch and some tests let
    // the fourth one fail. Curves and points alternate on purpose of counting: the arc is the
    // fourth entity but primitive 1 of the ordinary curves, and secondPoint is the fifth but
    // primitive 1 of the points.
    const int sketch = modeler.addSketch(planeAt(5));
    const int axis = add(VTKEntityType::LineSegment2D, {{0, -1}, {0, 9}}, SketchRole::Construction);
    const int firstPoint = add(VTKEntityType::Point2D, {{1, 2}});
    const int line = add(VTKEntityType::LineSegment2D, {{0, 0}, {10, 0}});
    // Runs from (10, 0) through (12, 2) to (10, 4), so its centre is (10, 2) and its radius 2.
    const int arc = add(VTKEntityType::Arc2D, {{10, 0}, {12, 2}, {10, 4}});
    const int secondPoint = add(VTKEntityType::Point2D, {{3, 4}});
    const int guide = add(VTKEntityType::LineSegment2D, {{0, 7}, {10, 7}}, SketchRole::Reference);
};

// Unlike datums and their folders, a sketch and its folder keep what the caller held when no container can be made.
TEST_F(Sketches, AndTheirFolderKeepTheCallersContainerWhenNoneCanBeMade)
{
    show();
    for (const int id : {sketch, FolderId::SketchRoot}) {
        SCOPED_TRACE(id);
        const EntityPtr shown = entity(id);
        QEFSmartPointer<appfw::IEntRefInterface> container;
        ASSERT_OK(shown->expandToEntityRefList(container));
        ASSERT_TRUE(container);
        EXPECT_THAT(membersOf(*container), ElementsAre(shown->getEntityReference()));
        // The first expansion supplies a real container. The second one fails to create its own,
        // yet reports success and leaves this very pointer in place.
        const auto held = container;
        const host::ScopedFault fault("createEntRef");
        EXPECT_OK(shown->expandToEntityRefList(container));
        EXPECT_EQ(container, held);
    }
}

TEST_F(Sketches, ArriveAfterTheirFolderAndDrawFourItemsInModelCoordinates)
{
    show();
    // The folder has to be announced first, since it is the parent of the sketch.
    EXPECT_THAT(takeEntityEvents(), ElementsAre(Added({FolderId::SketchRoot}), Added({sketch})));
    EXPECT_EQ(toUtf8(entity(sketch)->getPath()), "SketchRoot_2147483640/Sketch2D_" + std::to_string(sketch));
    EXPECT_EQ(layerKindOf(entity(sketch)->getParent()), 1);
    EXPECT_EQ(replayed(entity(sketch)), entity(sketch));

    ASSERT_THAT(item().drawing.profiles,
                ElementsAre(HasColor(0xFFFFFF), HasColor(0x00FFFF), HasColor(0x00FFFF), HasColor(0xFF00FF)));
    EXPECT_THAT(drawn(Construction), ElementsAre(IsAt(0, 5, -1), IsAt(0, 5, 9)));
    EXPECT_THAT(drawn(Reference), ElementsAre(IsAt(0, 5, 7), IsAt(10, 5, 7)));
    EXPECT_THAT(drawn(Points), ElementsAre(IsAt(1, 5, 2), IsAt(3, 5, 4)));

    const std::vector<QEFFloat3> curves = drawn(Ordinary);
    // Each segment takes two indices. The line is one segment and the arc has the rest, so the two
    // counts add up to half the number of indices.
    EXPECT_THAT(profile(Ordinary).elementCounts, ElementsAre(1, curves.size() / 2 - 1));
    EXPECT_THAT(curves.front(), IsAt(0, 5, 0));
    EXPECT_THAT(curves.back(), IsAt(10, 5, 4));
    // Skips the two ends of the straight line. What remains belongs to the arc and lies 2 away
    // from its centre, (10, 5, 2) in the model.
    for (const QEFFloat3& onArc : std::span(curves).subspan(2))
        EXPECT_NEAR(length(toDouble3(onArc) - Point{10, 5, 2}), 2, 1e-5);

    // Each point is listed among the curves too, and the construction line comes after all of those.
    const auto& points = item().drawing.points;
    // The list begins with firstPoint, the first entity that is not a construction line, and ends
    // with two construction points and then both sketch points again. The point profile refers to
    // those last two, not to the earlier copies.
    EXPECT_THAT(points.front(), IsAt(1, 5, 2));
    EXPECT_THAT(profile(Construction).indices, ElementsAre(points.size() - 4, points.size() - 3));
    EXPECT_THAT(profile(Points).indices, ElementsAre(points.size() - 2, points.size() - 1));
}

TEST_F(Sketches, APickYieldsTheSingleCurveOrPoint)
{
    show();
    const EntityPtr picked = scene().pick(item(), profile(Ordinary), 1);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->getEntityTypeName(), "EDGE");
    EXPECT_EQ(idOf(picked), arc);
    EXPECT_EQ(idOf(replayed(picked)), arc);
    EXPECT_EQ(pick(Construction, 0), axis);
    EXPECT_EQ(pick(Reference, 0), guide);
    EXPECT_EQ(pick(Points, 1), secondPoint);

    const EntityReference points = profile(Points).reference;
    // For points, the index into the item's point list is passed, where the picks above use the
    // primitive's number.
    EXPECT_EQ(item().source->getPickEntity(points, profile(Points).indices[1]).privateId, secondPoint);

    const auto handler = entityAs<QEFIGeometryIdHandlerInterface>(sketch);
    // A copy, so that the sub id can be changed. There are two curves and two points, so -1 and 2
    // lie just beyond positions 0 and 1, and a pick there returns the reference unchanged.
    for (EntityReference outside : {profile(Ordinary).reference, points}) {
        for (const int position : {-1, 2}) {
            EXPECT_EQ(item().source->getPickEntity(outside, position), outside);
            outside.subId = position;
            // Starts at -1 to show that the failing call itself writes the 0.
            int id = -1;
            EXPECT_THAT(handler->getVTKIdFromReference(outside, id), FailedWith(GEOM_ERR_GENERAL));
            EXPECT_EQ(id, 0);
        }
    }
}

TEST_F(Sketches, FollowTheirPlaneAndTheirCurves)
{
    show();
    // Drops the events from showing the sketch, so that the edit's single change event stands
    // alone.
    forgetEvents();
    edit([&] { modeler.setSketchPlane(sketch, planeAt(8)); });
    EXPECT_THAT(takeEntityEvents(), ElementsAre(Changed({sketch})));
    // The plane is y = offset, so moving it from 5 to 8 has to change y for every drawn point, and
    // undoing brings back 5.
    EXPECT_THAT(item().drawing.points, Each(Field(&QEFFloat3::y, FloatEq(8))));
    ASSERT_OK(app.undo());
    EXPECT_THAT(item().drawing.points, Each(Field(&QEFFloat3::y, FloatEq(5))));

    const int ellipse = edit([&] { return add(VTKEntityType::Ellipse2D, {{0, 0}, {2, 0}, {0, 1}}); });
    const int spline = edit([&] { return add(VTKEntityType::Spline2D, {{0, 0}, {1, 1}, {2, 0}}); });
    EXPECT_THAT(profile(Ordinary).subItemIds, ElementsAre(line, arc, ellipse, spline));
    // The spline was added last and ends at (2, 0) in the sketch, which is (2, 5, 0) in the model.
    EXPECT_THAT(drawn(Ordinary).back(), IsAt(2, 5, 0));
}

TEST_F(Sketches, OnlyLinesCountAsConstructionGeometry)
{
    // Without axis there is no construction line left, so that profile disappears and three
    // remain. The whole list is compared because the Profile positions no longer apply.
    modeler.remove({axis, line, arc});
    // The construction role has no effect on an arc or a point: the arc is drawn with the ordinary
    // curves and the point with the other points.
    const int flaggedArc = add(VTKEntityType::Arc2D, {{0, 0}, {1, 1}, {2, 0}}, SketchRole::Construction);
    const int flaggedPoint = add(VTKEntityType::Point2D, {{5, 5}}, SketchRole::Construction);
    const int ordinary = add(VTKEntityType::LineSegment2D, {{0, 0}, {1, 0}});
    show();
    EXPECT_THAT(item().drawing.profiles,
                ElementsAre(Field(&DrawnProfile::subItemIds, ElementsAre(flaggedArc, ordinary)),
                            Field(&DrawnProfile::subItemIds, ElementsAre(guide)),
                            Field(&DrawnProfile::subItemIds, ElementsAre(firstPoint, secondPoint, flaggedPoint))));
}

TEST_F(Sketches, CanBeClosedAndShownAgainWithoutLeavingAnythingBehind)
{
    show();
    // Weak watches, because a plain pointer held here would keep the sketch alive and hide a leak.
    const Watch firstSketch(entity(sketch));
    const Watch firstFolder(entity(sketch)->getParent());
    forgetEvents();

    // An id of 0 closes the sketch. One event covers both, with the sketch ahead of its folder.
    ASSERT_OK(session().showSketch(0));
    EXPECT_THAT(takeEntityEvents(),
                ElementsAre(Property(&RecordedEvent::ids, ElementsAre(sketch, FolderId::SketchRoot))));
    EXPECT_THAT(scene().items(), IsEmpty());
    EXPECT_TRUE(firstSketch.isFreed());
    EXPECT_TRUE(firstFolder.isFreed());
    // Removing and refreshing when nothing is shown succeeds and raises no event.
    EXPECT_OK(model()->removeSketchRoot());
    EXPECT_OK(model()->refreshAllDisplayEntities());
    EXPECT_THAT(takeEntityEvents(), IsEmpty());

    show();
    EXPECT_THAT(takeEntityEvents(), ElementsAre(Added({FolderId::SketchRoot}), Added({sketch})));
    EXPECT_EQ(pick(Ordinary, 1), arc);

    // Taken anew before closing, because the second showing made new objects.
    const Watch secondSketch(entity(sketch));
    const Watch secondFolder(entity(sketch)->getParent());
    app.close();
    EXPECT_TRUE(secondSketch.isFreed());
    EXPECT_TRUE(secondFolder.isFreed());
}

TEST_F(Sketches, OneThatGaveWayToAnotherIsMadeAnew)
{
    show();
    // Holding the old entity keeps its address in use, so the inequality below cannot fail or pass
    // by a reused address.
    const EntityPtr first = entity(sketch);
    // An empty second sketch takes the folder over, and the first one then takes it back. The
    // folder ends up with one child, not two.
    ASSERT_OK(model()->createSketchRoot(modeler.addSketch(), false));
    ASSERT_OK(model()->createSketchRoot(sketch, false));

    EXPECT_NE(entity(sketch), first);
    EXPECT_THAT(entity(FolderId::SketchRoot)->getChildList()->getEntities(), ElementsAre(entity(sketch)));
}

TEST_F(Sketches, AFailedAttemptToShowOneCanBeRepeated)
{
    for (const char* call : {"addNode", "GetTransMatrix"}) {
        SCOPED_TRACE(call);
        {
            const host::ScopedFault fault(call);
            // The result is not tested. What counts is that nothing is shown and that the next
            // attempt, with the fault gone, works.
            model()->createSketchRoot(sketch, false);
            EXPECT_THAT(scene().shownItems(), IsEmpty());
        }
        show();
        EXPECT_THAT(scene().shownItems(), SizeIs(1));
        ASSERT_OK(session().showSketch(0));
        EXPECT_THAT(scene().items(), IsEmpty());
    }
}

TEST_F(Sketches, TheViewIsAdjustedOnceAndOnlyOnRequest)
{
    const host::CallLog log;
    show();
    EXPECT_EQ(log.count("adjustView"), 0);
    // The sketch is already shown, so the request alone triggers the adjustment. Pulling the
    // geometry again does not repeat it, and the count stays at 1.
    ASSERT_OK(session().showSketch(sketch, true));
    scene().repull(entity(sketch));
    EXPECT_EQ(log.count("adjustView"), 1);
}

TEST_F(Sketches, ACurveOrPointThatFailsLeavesTheOthersInPlace)
{
    const host::ScopedFault firstCurve("GetTessellation", 1);
    const host::ScopedFault point("GetOrigin", 1);
    show();
    EXPECT_THAT(reportedLines(), ElementsAre(764, 788));

    // A failed curve keeps its place with no segments, so the arc is still primitive 1. A failed
    // point is dropped instead, and secondPoint moves up to primitive 0.
    EXPECT_THAT(profile(Ordinary).elementCounts, ElementsAre(0, drawn(Ordinary).size() / 2));
    EXPECT_EQ(pick(Ordinary, 1), arc);
    EXPECT_THAT(drawn(Points), ElementsAre(IsAt(3, 5, 4)));
    EXPECT_EQ(pick(Points, 0), secondPoint);
}

TEST_F(Sketches, AnUnreadableEntityIsReportedAndSkipped)
{
    show();
    const auto source = item().source;
    for (const auto& [call, reportedLine] : {std::pair("GetEntityType", 582), std::pair("GetVTKID", 992)}) {
        SCOPED_TRACE(call);
        // The fourth entity is the arc. The reading goes on past it with one message, and of the
        // ordinary curves just the line remains.
        const host::ScopedFault fourthEntity(call, 4);
        QEFSequence<QEFFloat3> points;
        EXPECT_OK(source->getTessellation(points));
        EXPECT_THAT(reportedLines(), ElementsAre(reportedLine));

        QEFSequence<int> ids;
        entityAs<ddm::I3DItemSubIndexInterface>(sketch)->getSubItemIdList(profile(Ordinary).reference, ids);
        EXPECT_THAT(ids, ElementsAre(line));
    }
}

TEST_F(Sketches, ASketchThatCannotBeReadSaysSo)
{
    show();
    // Kept in a pointer of its own, because the test removes the sketch from this object further
    // down.
    const auto source = item().source;
    QEFSequence<EntityReference> references;
    QEFSequence<ddm::DisplayProfileRecord> records;
    QEFSequence<QEFFloat3> points;
    // Reading the sketch takes both calls, and the failure of either is passed on to the caller.
    for (const char* call : {"GetSketchEntities", "GetAdditionalSketchEntities"}) {
        const host::ScopedFault fault(call);
        EXPECT_THAT(source->getDisplayProfiles(references, records), FailedWith(host::InjectedFault));
        EXPECT_THAT(source->getTessellation(points), FailedWith(host::InjectedFault));
    }

    ASSERT_OK(strictCast<QEFIGeometryDisplayEntityInterface>(source)->removeEntity(sketch));
    EXPECT_THAT(source->getTessellation(points), FailedWith(GEOM_ERR_TESSELLATION_UNAVAILABLE));
    // The failed calls have left the caller's sequences empty.
    EXPECT_THAT(references, IsEmpty());
    EXPECT_THAT(points, IsEmpty());
}

TEST_F(Sketches, WhatIsNoSketchOrNoProfileOfOneIsRefused)
{
    // Matches a refusal by the line number among its parameters, which has to be stored as a
    // 64-bit integer. This tells apart refusals that share the same result code.
    const auto refusedAt = [](int line) {
        return AllOf(NotImplemented(), Property(&QEFResult_22_3::params, Contains(VariantWith<std::int64_t>(line))));
    };
    const auto access = strictCast<QEFILumivaneServiceAccess>(service());
    // A display object for the id of a line, which is no sketch. It is refused at one place before
    // refresh() and at another after it, hence the two pairs of numbers.
    const auto stray = strictCast<ddm::I3DItemInterface>(access->createGeomDisplaySketch(model(), line));
    QEFSequence<EntityReference> references;
    QEFSequence<ddm::DisplayProfileRecord> records;
    QEFSequence<QEFFloat3> points;
    EXPECT_THAT(stray->getDisplayProfiles(references, records), refusedAt(149));
    EXPECT_THAT(stray->getTessellation(points), refusedAt(178));
    ASSERT_OK(strictCast<QEFIGeometryDisplayEntityInterface>(stray)->refresh());
    EXPECT_THAT(stray->getDisplayProfiles(references, records), refusedAt(163));
    EXPECT_THAT(stray->getTessellation(points), refusedAt(194));

    show();
    DrawnProfile pulled;
    int pointsPerPrimitive = 0;
    // Asks for the curves as points, and below for the points as lines. Each accessor refuses the
    // other's profile.
    EXPECT_THAT(item().source->getPointPrimitives(profile(Ordinary).reference, pulled.primitiveCount,
                                                  pointsPerPrimitive, pulled.indices, pulled.style),
                refusedAt(218));
    EXPECT_THAT(item().source->getPrimitives(profile(Points).reference, pulled.primitiveCount, pulled.elementCounts,
                                             pulled.indices, pulled.style),
                refusedAt(243));
}

TEST_F(Sketches, ThePropertySheetShowsPointsInYellowAndComplainsOfCurves)
{
    show();
    // Clears what showing the sketch left behind, so that the last check sees the messages of the
    // two calls alone.
    takeMessages(Severity::Trace);
    ddm::DisplayAttributeValue style;
    EXPECT_OK(objectOf(entity(sketch)).getPropertSheetByProfile(typeId(Type::SketchVertex), 0, style));
    EXPECT_OK(objectOf(entity(sketch)).getPropertSheetByProfile(typeId(Type::SketchEdge), 0, style));
    // Read after both calls: the one for edges reports success and leaves one error message, but
    // the colour is still the points' yellow.
    EXPECT_EQ(style.rgb.packed(), 0xFFFF00);
    EXPECT_THAT(takeMessageCodes(Severity::Trace), ElementsAre(GEOM_ERR_GENERAL));
}

} // namespace
} // namespace kvr::zolt::test
