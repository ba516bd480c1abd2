// Deleting faces, edges and vertices through their managers, and undoing and redoing that.
#include "tests/topology/topologytest.h"

namespace kvr::zolt::test {
namespace {

using host::InjectedFault;

// The number of removed entities, which travels with a success.
MATCHER_P(Removed, count, "")
{
    // The count is the first parameter of the inner result. The null check comes before it is
    // read, so a success without a count does not match, not even Removed(0).
    const QEFResult_22_3* inner = arg.innerResult();
    return arg.isOk() && inner && std::get<std::int64_t>(inner->params().front()) == count;
}

// Builds a small set of bodies and offers two ways to test a deletion: removeAndReplay for one
// that must become a step, and expectNoStep for one that must not.
class Deletion : public TopologyTest
{
protected:
    // Member initialisers run before this body, so all the bodies declared below are in the core
    // when the application opens.
    Deletion() { open(); }

    std::int64_t stepCount() { return app.framework().undoStack().getSize(); }
    // Takes the events it counts, so a second call counts just those sent since the first.
    std::size_t takeDeleteEventCount() { return takeEvents("GeomDeleteEntityEvent").size(); }

    // The ids of all that is drawn, with the kinds that a pick gives.
    std::map<int, std::string> picture()
    {
        const host::Census drawn = census();
        std::map<int, std::string> kinds;
        for (const auto& [id, body] : drawn.bodies)
            kinds[id] = kindOf(body);
        for (const host::Census::Primitives* primitives : {&drawn.faces, &drawn.edges, &drawn.vertices}) {
            // The kind comes from an actual pick on the drawn primitive. Comparing two pictures
            // therefore finds lost ids and also an edge that kept its id but changed from
            // EDGENORMAL to EDGELAMINAR.
            for (const auto& [id, primitive] : *primitives)
                kinds[id] = kindOf(scene().pick(*primitive.item, *primitive.profile, primitive.number));
        }
        return kinds;
    }

    // Deletes, checks that undo and redo give each picture back, and leaves the step done.
    QEFResult_22_3 removeAndReplay(const Ids& ids)
    {
        // The deletion must make exactly one step. With none, the undo would take back an earlier
        // step, and the picture would not match.
        const auto before = picture();
        const QEFResult_22_3 result = remove(ids);
        const auto after = picture();
        EXPECT_OK(app.undo());
        EXPECT_EQ(picture(), before);
        EXPECT_OK(app.redo());
        EXPECT_EQ(picture(), after);
        return result;
    }

    // After one step that must still be the one to be undone.
    template <class Attempt>
    void expectNoStep(Attempt attempt)
    {
        // The point's removal is a known step on a stack that must be empty on entry. If the
        // attempt added a step, the count would be 2 and the undo would take that one back,
        // leaving the point body missing. Ending with an undo lets a test call this several times.
        ASSERT_OK(remove({point}));
        const auto before = picture();
        // Drops the events of the removal above, so that those seen later come from the attempt.
        forgetEvents();
        attempt();
        EXPECT_EQ(picture(), before);
        EXPECT_THAT(takeEntityEvents(), IsEmpty());
        EXPECT_EQ(stepCount(), 1);
        EXPECT_FALSE(core.isMarkOpen());
        ASSERT_OK(app.undo());
        EXPECT_EQ(kindOf(pointBody), "ACORNBODY");
    }

    // These members depend on one another in the order of declaration: a body must be made before
    // its parts are looked up. The sheet's two faces meet at x = 21, so 20.5 lies in the left one,
    // 21.5 in the right one, and middle is the edge they share.
    const int sheet = make.sheet(2, {20, 0, 0});
    const int left = make.faceAt(sheet, {20.5, 0.5, 0});
    const int right = make.faceAt(sheet, {21.5, 0.5, 0});
    const int middle = make.edgeAt(sheet, {21, 0.5, 0});
    // It bends by under six degrees at the joint, and by a right angle at the knee.
    const int wire = make.wire({{30, 0, 0}, {31, 0, 0}, {32, 0.1, 0}, {32, 0.1, 1}});
    const int joint = make.vertexAt(wire, {31, 0, 0});
    const int knee = make.vertexAt(wire, {32, 0.1, 0});
    const int pointBody = make.pointBody({40, 0, 0});
    // The body's one vertex, so deleting it takes the whole body.
    const int point = make.vertices(pointBody)[0];
    const int cells = make.twoCells({50, 0, 0});
};

TEST_F(Deletion, ASheetLosesOneFaceAndThenGoesWithItsLast)
{
    EXPECT_EQ(kindOf(middle), "EDGENORMAL");
    EXPECT_THAT(removeAndReplay({left}), Removed(1));
    // With the left face gone, the edge borders one face instead of two.
    EXPECT_EQ(kindOf(middle), "EDGELAMINAR");
    EXPECT_FALSE(entity(left));
    // The deletion, its undo and its redo have all run by now, but one event is expected: the
    // replay sends none of this kind.
    EXPECT_EQ(takeDeleteEventCount(), 1u);

    const appfw::EntityPtr body = entity(sheet);
    forgetEvents();
    EXPECT_THAT(removeAndReplay({right}), Removed(1));
    // In order, these are the deletion, the undo and the redo. The last face is reported as the
    // body going, not as a change to it.
    EXPECT_THAT(takeEntityEvents(), ElementsAre(Deleted({sheet}), Added({sheet}), Deleted({sheet})));
    ASSERT_OK(app.undo());
    // The pointer was held while the body was deleted; undo must revive that same object, not
    // create another for the id.
    EXPECT_TRUE(isSameObject(entity(sheet), body));
    ASSERT_OK(app.undo());
    EXPECT_EQ(kindOf(middle), "EDGENORMAL");
}

TEST_F(Deletion, ABodyGoesOnlyWhenAllThatItConsistsOfIsListed)
{
    using enum gsc::OperationMarkKind;
    const Ids wireEdges = make.edges(wire);
    // Columns are the ids, the body watched, whether it stays, the count and the kind of mark. A
    // repeated id counts once: left twice gives 1. Listing both faces of the sheet turns the
    // deletion into one of bodies; adding top, one of the box's six faces, makes it mixed. An edge
    // beside a face still counts, so middle and left give 2.
    const std::tuple<Ids, int, bool, int, gsc::OperationMarkKind> cases[]{
        {{left, left}, sheet, true, 1, DeleteFaces},
        {{middle, left}, sheet, true, 2, DeleteFaces},
        {{left, right}, sheet, false, 2, DeleteBodies},
        {{left, top, right}, sheet, false, 3, DeleteMixed},
        {make.faces(box), box, false, 6, DeleteBodies},
        {{wireEdges[0], wireEdges[0], wireEdges[1]}, wire, true, 2, DeleteEdges},
        {wireEdges, wire, false, 3, DeleteBodies},
        {{joint}, wire, true, 1, DeleteVertices},
        {{point}, pointBody, false, 1, DeleteBodies},
    };
    for (const auto& [ids, body, stays, count, mark] : cases) {
        SCOPED_TRACE(PrintToString(ids));
        const host::CallLog log;
        EXPECT_THAT(removeAndReplay(ids), Removed(count));
        EXPECT_EQ(census().bodies.contains(body), stays);
        // The log also covers the undo and redo, so the first mark opened is the one that belongs
        // to the deletion.
        EXPECT_EQ(log.argumentsOf("OpenOperationMark").front(), std::to_string(static_cast<int>(mark)));
        // One element means one call over deletion, undo and redo, with an empty list when no
        // point body is involved.
        EXPECT_THAT(log.argumentsOf("processPointBodyIds"),
                    ElementsAre(body == pointBody ? "[" + std::to_string(body) + "]" : "[]"));
        // The rows share bodies, so each must hand the whole model to the next.
        ASSERT_OK(app.undo());
    }
}

TEST_F(Deletion, ASolidOpensIntoASheetAndKeepsItsAttributesOverUndo)
{
    // Asks for the entity anew at each use, so that the values read after the undo are those of
    // the face as it is then.
    const auto attributes = [&] { return entityAs<appfw::IUserAttributesInterface>(top); };
    ASSERT_OK(attributes()->setUserAttribute("load", QEFAny_22_3(7)));
    EXPECT_THAT(removeAndReplay({top}), Removed(1));
    EXPECT_EQ(kindOf(box), "SHEETBODY");
    // This edge bordered the deleted face and has one face left, while the box has turned from a
    // solid into a sheet.
    EXPECT_EQ(kindOf(make.edgeAt(box, {5, 0, 30})), "EDGELAMINAR");

    ASSERT_OK(app.undo());
    QEFSequence<UnicodeString> names{"load"};
    QEFSequence<QEFAny_22_3> values;
    ASSERT_OK(attributes()->getUserAttributes(names, values));
    EXPECT_EQ(values[0].get<int>(), 7);
}

TEST_F(Deletion, AListThatHoldsABodyGoesToTheBodyManager)
{
    appfw::CommandPtr command;
    ASSERT_OK(manager(Type::Face)->removeBulk(entityList({left, wire}), command));
    EXPECT_FALSE(exists(left) || exists(wire));
    // The face manager was asked, but the command's description names the body manager, which
    // shows who did the work.
    EXPECT_THAT(toUtf8(command->getDescription()), HasSubstr("GeomDisplayBodyManager"));
}

TEST_F(Deletion, WhatTheCoreLeavesIsNotCounted)
{
    // The bottom edge is refused, and middle goes by joining the two faces of the sheet, hence one
    // face left and a count of 1 out of 2. A partial result is still a success and a step.
    EXPECT_THAT(removeAndReplay({bottomEdge, middle}), Removed(1));
    EXPECT_TRUE(exists(bottomEdge));
    EXPECT_THAT(make.faces(sheet), SizeIs(1));

    // The slight bend at the joint lets its two edges become one, so three edges turn into two;
    // the right angle keeps the knee.
    EXPECT_THAT(removeAndReplay({knee, joint}), Removed(1));
    EXPECT_TRUE(exists(knee));
    EXPECT_THAT(make.edges(wire), SizeIs(2));

    // The body goes in one call; the other call, for the knee, fails.
    EXPECT_THAT(removeAndReplay({knee, point}), Removed(1));
    EXPECT_FALSE(exists(pointBody));
    EXPECT_THAT(takeMessages(), ElementsAre(Field(&GeomMessage::line, 544)));
}

TEST_F(Deletion, TheFacesOfOneBodyGoThoughAnotherBodyIsRefused)
{
    const ScopedFault fault("GSCDeleteTopologies", 1);
    // The ids belong to two bodies. The sheet's faces are refused and top goes, so the count is 1
    // out of 3 and the whole is still a success.
    EXPECT_THAT(removeAndReplay({left, right, top}), Removed(1));
    EXPECT_TRUE(exists(sheet) && !exists(top));
    EXPECT_THAT(takeMessages(), ElementsAre(Field(&GeomMessage::line, 515)));
}

TEST_F(Deletion, ARefusalIsAnsweredAndIsNoStep)
{
    // Each list holds a single id that the core refuses, so nothing is left to succeed, unlike the
    // mixed lists above.
    for (const Ids& ids : {Ids{bottomEdge}, Ids{knee}}) {
        expectNoStep([&] {
            const QEFResult_22_3 result = remove(ids);
            EXPECT_THAT(result, Not(Succeeded()));
            EXPECT_THAT(takeMessageCodes(), ElementsAre(result.code()));
            // The delete event is sent even though nothing was deleted; it tells of the request.
            EXPECT_EQ(takeDeleteEventCount(), 1u);
        });
    }
    expectNoStep([&] {
        // Both guards end with the lambda, so the undo in expectNoStep works normally again. The
        // faces belong to two bodies and no part succeeds, hence the failure.
        const ScopedFault fault("GSCDeleteTopologies");
        const WithoutService noEvents(app, ServiceName::AppExecutive);
        EXPECT_THAT(remove({left, right, top}), FailedWith(InjectedFault));
        EXPECT_THAT(takeMessages(), SizeIs(2));
    });
    expectNoStep([&] {
        const WithoutService noModifyTool(app, ServiceName::GSCModifyTool);
        EXPECT_THAT(remove({left}), FailedWith(87006));
    });
}

TEST_F(Deletion, NothingToDeleteIsASuccessAndNoStep)
{
    expectNoStep([&] {
        // This display face is created directly for the id instead of being handed out by the
        // model. Deleting it succeeds with a count of 0, sends the event and leaves the real face
        // in place.
        const auto orphan = strictCast<appfw::IEntityInterface>(access()->createGeomDisplayFace(model(), left));
        EXPECT_THAT(app.remove({orphan}), Removed(0));
        EXPECT_EQ(takeDeleteEventCount(), 1u);
    });
    expectNoStep([&] {
        // During the preview the request is answered with success but goes no further: unlike the
        // orphan above, it does not even send the event.
        const ScopedValue previewing(options.inFillerPreview, true);
        EXPECT_OK(remove({left}));
        EXPECT_EQ(takeDeleteEventCount(), 0u);
    });
}

TEST_F(Deletion, AFacePairGoesOnlyWithTheUsersConsent)
{
    app.facePairs().add(top, make.faceAt(box, {5, 5, 0}), 30);
    app.facePairs().allowDeletion(false);
    // A declined consent is a failure with its own code, and the pair group must survive it.
    expectNoStep([&] { EXPECT_THAT(remove({top}), FailedWith(GEOM_ERR_FACE_PAIR_DELETION_DECLINED)); });
    EXPECT_THAT(core.below(box, gsc::VTKEntityType::FacePairGroup), SizeIs(1));
    // Consent is still withheld, but this face has no pair, so it is not needed.
    EXPECT_OK(remove({left}));

    app.facePairs().allowDeletion(true);
    const host::CallLog log;
    EXPECT_THAT(removeAndReplay({top}), Removed(1));
    EXPECT_THAT(core.below(box, gsc::VTKEntityType::FacePairGroup), IsEmpty());
    EXPECT_THAT(log.argumentsOf("updateThicknessData"), ElementsAre("2, 0", "2, 1"));
}

// The thickness data follows the core, so a replay that the core refused leaves it as it was.
TEST_F(Deletion, AFailedUndoOrRedoLeavesTheFacePairsAsTheCoreHasThem)
{
    app.facePairs().add(top, make.faceAt(box, {5, 5, 0}), 30);
    session().geometryObject(top);
    const auto thickness = [&] { return app.facePairs().thicknessByFace(); };
    const auto withPair = thickness();
    ASSERT_OK(remove({top}));
    const auto withoutPair = thickness();
    // Guards the test itself: if both states were equal, the comparisons below would pass without
    // proving anything.
    ASSERT_NE(withoutPair, withPair);

    const auto expectRefused = [&](const char* call, QEFResult_22_3 (host::Application::*replay)()) {
        // The fault lasts as long as this lambda, so the plain undo or redo that follows each
        // refusal can succeed.
        const ScopedFault fault(call);
        EXPECT_THAT((app.*replay)(), FailedWith(InjectedFault));
        EXPECT_THAT(takeMessageCodes(), ElementsAre(InjectedFault));
    };
    expectRefused("Undo", &host::Application::undo);
    // The undo was refused, so the core still lacks the pair, and the thickness data must not run
    // ahead of it.
    EXPECT_EQ(thickness(), withoutPair);
    ASSERT_OK(app.undo());
    EXPECT_EQ(thickness(), withPair);
    expectRefused("Redo", &host::Application::redo);
    EXPECT_EQ(thickness(), withPair);
    ASSERT_OK(app.redo());
    EXPECT_EQ(thickness(), withoutPair);
}

TEST_F(Deletion, TheReportDescribesTheRequest)
{
    const auto faces = manager<appfw::IEntityManagerExtInterface>(Type::Face);
    appfw::CommandPtr command;
    appfw::RemovalReport report;
    ASSERT_OK(faces->removeBulkExt(entityList({left, top, left}), command, report));
    // The first number counts the list as given, the second what went: left, top, left gives 3 and
    // 2.
    EXPECT_THAT(report, FieldsAre(3, 2, UnicodeString("Face"), UnicodeString()));
    // The command is the manager itself under another interface, not an object of its own.
    EXPECT_TRUE(isSameObject(command, faces));

    // An empty list succeeds and clears the command left over from the call above. The type name
    // comes in capitals here.
    ASSERT_OK(faces->removeBulkExt({}, command, report));
    EXPECT_THAT(report, FieldsAre(0, 0, UnicodeString("FACE"), UnicodeString()));
    EXPECT_FALSE(command);

    const ScopedFault fault("GSCDeleteTopologies");
    EXPECT_THAT(faces->removeBulkExt(entityList({right}), command, report), FailedWith(InjectedFault));
    // The report is filled in on failure too: one asked for, none removed.
    EXPECT_THAT(report, FieldsAre(1, 0, UnicodeString("Face"), UnicodeString()));
    EXPECT_THAT(takeMessageCodes(), ElementsAre(InjectedFault));
}

TEST_F(Deletion, TheSharedFaceManagerHandsOutNoCommandAndTheHostStepsIn)
{
    const int wall = make.faceAt(cells, {51, 0.5, 0.5});
    // Puts another step beneath the wall's, so that the two undos below show that the wall's
    // deletion was a step of its own.
    ASSERT_OK(remove({left}));
    EXPECT_THAT(removeAndReplay({wall}), Removed(1));
    // The wall divided the two cells; without it one is left to draw.
    EXPECT_THAT(scene().drawnUnder(entity(cells)), SizeIs(1));
    ASSERT_OK(app.undo());
    ASSERT_OK(app.undo());
    EXPECT_TRUE(exists(left));

    appfw::CommandPtr command;
    // Called directly, the manager deletes but leaves the command null, so a caller that needs a
    // step cannot get it from here.
    EXPECT_THAT(manager(Type::FaceShared)->removeBulk(entityList({wall}), command), Removed(1));
    EXPECT_FALSE(command);
}

TEST_F(Deletion, AFailedUndoOrRedoChangesNothingAndCanBeTriedAgain)
{
    ASSERT_OK(remove({left, right}));
    // The replay is a pointer to a member of the application, so one lambda serves both
    // directions. An equal step count shows that the failed step was not dropped, and the closed
    // mark and cleared flag show that nothing was left half done.
    const auto expectFailure = [&](const char* call, auto replay, int line) {
        const auto before = picture();
        const std::int64_t steps = stepCount();
        forgetEvents();
        const ScopedFault fault(call);
        EXPECT_THAT((app.*replay)(), FailedWith(InjectedFault));
        EXPECT_THAT(takeMessages(), ElementsAre(Field(&GeomMessage::line, line)));
        EXPECT_THAT(takeEntityEvents(), IsEmpty());
        EXPECT_EQ(picture(), before);
        EXPECT_EQ(stepCount(), steps);
        EXPECT_FALSE(core.isMarkOpen() || session().isUndoInProgress());
    };
    expectFailure("Undo", &host::Application::undo, 208);
    // The same step succeeds once the fault is gone, which proves that the failure did not use it
    // up.
    ASSERT_OK(app.undo());
    EXPECT_EQ(kindOf(sheet), "SHEETBODY");
    expectFailure("Redo", &host::Application::redo, 155);
    ASSERT_OK(app.redo());
    EXPECT_FALSE(entity(sheet));
}

TEST_F(Deletion, TheSessionHearsOfAnUndoAndOfADroppedStep)
{
    ASSERT_OK(remove({left}));
    const host::CallLog log;
    ASSERT_OK(app.undo());
    // The session is told before the core starts to undo and again after the mark is closed, so
    // the flag spans the whole operation.
    EXPECT_THAT(log.calls({"setUndoInProgress", "Undo", "closeOperationMark"}),
                ElementsAre("setUndoInProgress", "Undo", "closeOperationMark", "setUndoInProgress"));
    // A new step after an undo discards the one that could have been redone, and the session hears
    // of that once.
    ASSERT_OK(remove({right}));
    EXPECT_THAT(log.argumentsOf("onUndoCommandRemoved"), ElementsAre("1"));
}

} // namespace
} // namespace kvr::zolt::test
