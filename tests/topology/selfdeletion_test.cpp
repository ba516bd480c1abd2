// deleteEntity: a face or a vertex that deletes itself, without its manager.
#include "tests/topology/topologytest.h"

namespace kvr::zolt::test {
namespace {

// Deletes faces and vertices through the application and checks what goes, what stays and what is
// reported. The constructor opens the model after the members have added a sheet of two faces and
// a body that is a single point. A deleted entity reports id 0 and treats a further request as
// done, whereas a refused or failed one keeps its id, so the same object can be tried again.
class SelfDeletion : public TopologyTest
{
protected:
    SelfDeletion() { open(); }

    const int sheet = make.sheet(2, {20, 0, 0});
    const int quad = make.faces(sheet)[0];
    const int pointBody = make.pointBody({30, 0, 0});
    const int point = make.vertices(pointBody)[0];
};

TEST_F(SelfDeletion, ASheetLosesItsFaceAndAPointBodyGoesWithItsVertex)
{
    // The sheet has a second face and survives, while the point body has nothing left without its
    // vertex.
    for (const auto& [id, doomed] : {std::pair{quad, quad}, {point, pointBody}}) {
        const appfw::EntityPtr deleted = entity(id);
        const host::CallLog log;
        ASSERT_OK(app.deleteEntity(deleted));
        EXPECT_FALSE(exists(doomed));
        EXPECT_EQ(idOf(deleted), 0);
        EXPECT_OK(app.deleteEntity(deleted));
        // Two requests were made but the pair of calls appears once: the second found nothing left
        // to delete. Clearing comes before deleting.
        EXPECT_THAT(log.calls({"ClearRerenderEntities", "GSCDeleteTopology"}),
                    ElementsAre("ClearRerenderEntities", "GSCDeleteTopology"));
    }
    EXPECT_THAT(census().bodies, ElementsAre(Key(box), Key(sheet)));
    // 6 faces of the box and 1 left of the sheet.
    EXPECT_THAT(census().faces, SizeIs(7));
}

TEST_F(SelfDeletion, ASolidRefuses)
{
    const std::pair<int, std::string> cases[]{{top, "Error: Unable to delete a face of a Solid Body"},
                                              {origin, "Error: Unable to delete a vertex not of a AcornBody Body"}};
    for (const auto& [id, text] : cases) {
        const appfw::EntityPtr refused = entity(id);
        const QEFResult_22_3 result = app.deleteEntity(refused);
        ASSERT_THAT(result, FailedWith(80001));
        EXPECT_THAT(result.params().front(), VariantWith<std::string>(text));
        EXPECT_THAT(takeMessageCodes(Severity::Error), ElementsAre(80001));
        EXPECT_EQ(idOf(refused), id);
        EXPECT_TRUE(exists(id));
    }
}

TEST_F(SelfDeletion, AFailureKeepsTheIdForAnotherTry)
{
    for (const int id : {quad, point}) {
        const appfw::EntityPtr deleted = entity(id);
        {
            const ScopedFault fault("GSCDeleteTopology");
            EXPECT_THAT(app.deleteEntity(deleted), FailedWith(host::InjectedFault));
            EXPECT_THAT(takeMessageCodes(), ElementsAre(host::InjectedFault));
            // The fault still holds here, yet the answer differs: without the tool the failing
            // call is not reached.
            const WithoutService noModifyTool(app, ServiceName::GSCModifyTool);
            EXPECT_THAT(app.deleteEntity(deleted), FailedWith(GEOM_ERR_VTK_ENTITY_NOT_FOUND));
        }
        EXPECT_OK(app.deleteEntity(deleted));
        EXPECT_FALSE(exists(id));
    }
}

TEST_F(SelfDeletion, AFailureIsReportedWithTheCallAndWhereItWasMade)
{
    const appfw::EntityPtr refused = entity(top);
    const QEFResult_22_3 refusal = app.deleteEntity(refused);
    // Behind the text come the line and the file of the refusal, so moving that code means a new
    // number here.
    EXPECT_THAT(refusal.params(), ElementsAre(VariantWith<std::string>(_), VariantWith<std::int64_t>(61),
                                              VariantWith<std::string>("geomdisplayface.cpp")));
    // Empties the list, so the refusal is not counted among the messages below.
    takeMessages();

    // The core forgets what it was asked to draw again; the face goes all the same.
    const std::tuple<const char*, bool, std::string, int> cases[]{
        {"ClearRerenderEntities", true, "spGSCSession->ClearRerenderEntities()", 70},
        {"GSCDeleteTopology", false, "spGSCModifyTool->GSCDeleteTopology(deletedFaceIdList)", 79},
    };
    for (const auto& [fault, deletes, call, line] : cases) {
        // Asked anew per row: the first row deletes a face, and the second needs the one that is
        // left.
        const int face = make.faces(sheet).back();
        const appfw::EntityPtr deleted = entity(face);
        {
            const ScopedFault failing(fault);
            EXPECT_EQ(app.deleteEntity(deleted).isOk(), deletes) << fault;
        }
        EXPECT_EQ(exists(face), !deletes) << fault;
        EXPECT_THAT(takeMessages(), ElementsAre(AllOf(Field(&GeomMessage::text, call), Field(&GeomMessage::line, line),
                                                      Field(&GeomMessage::file, "geomdisplayface.cpp"))));
    }
}

TEST_F(SelfDeletion, AnEdgeAndAFaceWithoutParentDoNothing)
{
    const int middle = make.edgeAt(sheet, {21, 0.5, 0});
    EXPECT_OK(app.deleteEntity(entity(middle)));
    // The same face can be deleted when looked up as an entity; created directly it has no parent,
    // and the request succeeds without effect.
    EXPECT_OK(app.deleteEntity(strictCast<appfw::IEntityInterface>(access()->createGeomDisplayFace(model(), quad))));
    EXPECT_TRUE(exists(middle) && exists(quad));
}

} // namespace
} // namespace kvr::zolt::test
