// Measuring from a body and copying it.
#include "tests/bodies/bodytest.h"
#include "tests/entities/probe.h"

namespace kvr::zolt::test {
namespace {

// Fixture for measuring from one box to another object and for copying it. The two boxes and the
// output variables are shared by the tests, so a value left by one measurement is still there for
// the next one within a test.
class BodyCommands : public BodyTest
{
protected:
    // The member initialisers make both boxes before this body runs, so they exist by the time
    // open() is called.
    BodyCommands() { open(); }

    // The results land in the fixture's fields. With an empty other, onOther is an input as well:
    // it holds the location to measure to and has to be set beforehand.
    QEFResult_22_3 measure(const Probe::MeasurablePtr& other)
    {
        return body(near).measureDistance(nullptr, other, onOther, onThis, distance);
    }

    const int near = make.box();
    // The near box ends at x = 1 and this one begins at x = 3, which gives the gap of 2 that the
    // tests expect.
    const int far = make.box({3, 0, 0});
    gsc::GSCPointStruct onOther, onThis;
    // No real distance is negative, so a value that is still -1 shows that nothing was written.
    double distance = -1;
};

TEST_F(BodyCommands, MeasuresToABodyAndToALocation)
{
    EXPECT_OK(measure(&body(far)));
    EXPECT_NEAR(distance, 2, 1e-9);
    EXPECT_NEAR(onThis.x, 1, 1e-9);
    EXPECT_NEAR(onOther.x, 3, 1e-9);

    // The nearest point of the box is (1, 1, 0.5), 3 away in x and 4 in y, hence the distance 5.
    onOther = {4, 5, 0.5};
    EXPECT_OK(measure({}));
    EXPECT_NEAR(distance, 5, 1e-9);
    EXPECT_THAT(onThis, IsAt(1, 1, 0.5));
    EXPECT_THAT(onOther, IsAt(4, 5, 0.5));
    EXPECT_EQ(core.temporaryCount(), 0u);
}

TEST_F(BodyCommands, AFailedMeasurementIsShownAnsweredAndLeavesNothing)
{
    // Measuring to a location needs both core calls. Whichever one fails, its code is both
    // returned and shown once as a message.
    for (const char* call : {"CreateVTKPoint", "MeasureDistance"}) {
        const host::ScopedFault fault(call);
        EXPECT_THAT(measure({}), FailedWith(host::InjectedFault));
        EXPECT_THAT(takeMessageCodes(), ElementsAre(host::InjectedFault));
    }
    EXPECT_EQ(distance, -1);
    EXPECT_EQ(core.temporaryCount(), 0u);

    // Without this service, measuring between two bodies fails with a code of its own.
    const WithoutService noInitializer(app, ServiceName::GeomInitializer);
    EXPECT_THAT(measure(&body(far)), FailedWith(GEOM_ERR_QUERY_TOOL_UNAVAILABLE));
}

TEST_F(BodyCommands, HandsAMeasurementToAMeshNodeButDoesNotTakeItBack)
{
    const auto node = makeObject<Probe>(u"node");
    node->type = GeomPluginEntityType::MeshNode;
    // The node passes the request straight back, with the point arguments swapped because "other"
    // and "this" change places. The body has to refuse it, or the two would call each other
    // without end.
    node->measure = [&](const auto& other, auto& onBody, auto& onNode, double& length) {
        return other->measureDistance(nullptr, node, onNode, onBody, length);
    };
    EXPECT_THAT(measure(node), NotImplemented());

    // Here the node answers with a location instead of itself. From z = 8 down to the top of the
    // box at z = 1 the length is 7.
    node->measure = [&](const auto& other, auto& onBody, auto& onNode, double& length) {
        onNode = {0.5, 0.5, 8};
        return other->measureDistance(nullptr, {}, onNode, onBody, length);
    };
    // Repeated after the refusal above, so that a mark left over from one hand-over would make the
    // next one fail.
    for (int round = 0; round < 3; ++round)
        EXPECT_OK(measure(node));
    EXPECT_NEAR(distance, 7, 1e-9);
    EXPECT_THAT(onThis, IsAt(0.5, 0.5, 1));
    EXPECT_THAT(onOther, IsAt(0.5, 0.5, 8));
}

TEST_F(BodyCommands, HandsAMeasurementOverAsTheBodyRegisteredUnderItsId)
{
    const auto node = makeObject<Probe>(u"node");
    node->type = GeomPluginEntityType::MeshNode;
    Probe::MeasurablePtr handedOver;
    node->measure = [&](const auto& other, auto&, auto&, double& length) {
        handedOver = other;
        length = 4;
        return QEFResult_22_3();
    };
    // A second display object for the id of the near box, which is never registered. The node must
    // still be given the registered one.
    const auto stranger = makeObject<GeomDisplayBody>(nullptr, model(), near);
    ASSERT_OK(stranger->initialize());

    EXPECT_OK(stranger->measureDistance(nullptr, node, onOther, onThis, distance));
    EXPECT_TRUE(isSameObject(handedOver, &body(near)));
    EXPECT_EQ(distance, 4);

    // Emptied so that the last check can tell that the node was not called again.
    handedOver.reset();
    // What was registered since the last update stays.
    model()->updateFromGeometryChanges({}, {}, {}, UpdateMode::Ordinary);
    // With no body registered under the id, the hand-over is refused before it reaches the node.
    ASSERT_OK(model()->unregisterDisplayEntity(near));
    EXPECT_THAT(stranger->measureDistance(nullptr, node, onOther, onThis, distance), NotImplemented());
    EXPECT_FALSE(handedOver) << "nothing is registered to measure from";
}

TEST_F(BodyCommands, ACopyIsAnnouncedOnceAndLeavesNoMarkOpen)
{
    // Under both flag settings a copy has to yield exactly one Added event, neither none nor a
    // second one from another route.
    for (const ChangeFlag flags : {ChangeFlag::All, ChangeFlag::ChangeEvents}) {
        model()->setChangeFlags(flags);
        EntityReference copy;
        ASSERT_OK(body(near).clone(copy));
        EXPECT_THAT(copy.privateId, AllOf(Ne(near), Ne(far)));
        EXPECT_TRUE(isSameObject(body(copy.privateId).getParent(), body(near).getParent()));
        EXPECT_THAT(takeEntityEvents(), ElementsAre(Added({copy.privateId})));
        EXPECT_FALSE(core.isMarkOpen());
    }
}

TEST_F(BodyCommands, ARefusedCopyChangesNothing)
{
    // The core's own copy call fails. The failure is shown once, no entity is announced, and the
    // undo mark must be closed again all the same.
    const host::ScopedFault fault("GSCModelingSolidCopy");
    EntityReference copy;
    EXPECT_THAT(body(near).clone(copy), NotImplemented());
    EXPECT_THAT(takeMessageCodes(), ElementsAre(host::InjectedFault));
    EXPECT_THAT(takeEntityEvents(), IsEmpty());
    EXPECT_FALSE(core.isMarkOpen());
}

} // namespace
} // namespace kvr::zolt::test
