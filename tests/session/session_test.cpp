// The geometry session and the application: lookups, the bracket round a change, and the life of a document.
#include "tests/support/hosttest.h"

#include "eom/connectors.h"
#include "geomutil/commonservice.h"
#include "geomutil/utility.h"

namespace kvr::zolt::test {
namespace {

using host::ScopedFault;
using enum GeomPluginEntityType;

class Session : public HostTest
{
protected:
    // A failed lookup fails the test but does not end it: the caller then goes on with whatever
    // the reference holds.
    EntityReference referenceOf(int id)
    {
        EntityReference reference;
        EXPECT_OK(session().getEntityReferenceById(id, reference));
        return reference;
    }

    // The seeds are taken by value because the loop hands them over as the last argument too. Each
    // pass reads a copy, so that a write to that argument cannot disturb its input, and the loop
    // runs until the call sets done.
    Ids contiguousFaces(QEFSequence<int> seeds)
    {
        QEFSequence<int> faces, boundary;
        for (bool done = false; !done;)
            EXPECT_OK(session().propagateContiguousFaces(QEFSequence<int>(seeds), faces, boundary, done, seeds));
        return {faces.begin(), faces.end()};
    }
};

TEST_F(Session, AReferenceHasTheTypeOfItsEntityAndTheOwnerOfItsBody)
{
    const int cells = make.twoCells();
    const int sheet = make.sheet(2, {0, 0, 5});
    const int wire = make.wire({{0, 0, 9}, {1, 0, 9}});
    // This edge lies between the sheet's two faces. It is suppressed before open(), so the
    // document is loaded with it in that state.
    const int hidden = make.edgeAt(sheet, {1, 0.5, 5});
    modeler.suppress(hidden);
    open();

    // The edge types follow the number of faces that meet: none on the wire, one at the sheet's
    // border, two at the box's outer corner, and three where the wall between the cells at x = 1
    // reaches the outside.
    const std::pair<int, GeomPluginEntityType> cases[] = {
        {cells, Body},
        {sheet, SheetBody},
        {make.regions(cells).front(), Region},
        {make.faceAt(cells, {0, 0.5, 0.5}), Face},
        {make.faceAt(cells, {1, 0.5, 0.5}), FaceShared},
        {make.edgeAt(cells, {0, 0, 0.5}), EdgeNormal},
        {make.edgeAt(cells, {1, 0, 0.5}), EdgeGeneral},
        {make.edgeAt(sheet, {0, 0.5, 5}), EdgeLaminar},
        {make.edges(wire).front(), EdgeWireFrame},
        {hidden, EdgeSuppress},
        {make.vertices(wire).front(), Vertex},
    };
    for (const auto& [id, type] : cases) {
        SCOPED_TRACE(GeomUtilGetTypeNameById(typeId(type)));
        EXPECT_EQ(referenceOf(id).typeId, typeId(type));
        EXPECT_EQ(referenceOf(id).privateId, id);
    }
    // Suppressing an edge does not detach it: its owner is still that of the sheet.
    EXPECT_TRUE(isSameObject(referenceOf(hidden).owner, referenceOf(sheet).owner));

    EntityReference unknown;
    EXPECT_THAT(session().getEntityReferenceById(9999, unknown), FailedWith(GEOM_ERR_NO_ENTITY_FOR_ID));
}

TEST_F(Session, AGeometryObjectIsMadeOnceAndAHardPointsIsItsConnector)
{
    const int box = make.box();
    const int acorn = make.pointBody({0.5, 0.5, 3});
    open();
    const int top = make.faces(box).back();
    // The hard point is added after open(), so it has to go through edit() to reach the session as
    // a step.
    const int hardPoint = edit([&] { return modeler.addHardPoint(top, acorn); });

    const auto geometry = session().geometryObject(top);
    // The second lookup must answer the very object of the first, not an equal one.
    EXPECT_EQ(session().geometryObject(top), geometry);
    EXPECT_TRUE(isSameObject(geometry->getParent(), entity(box)));

    // The connector's parent is the body that carries the hard point, and its single target
    // belongs to the point body.
    const auto connector = strictCast<EOM::IEOMVirtualConnectorInterface>(session().geometryObject(hardPoint));
    ASSERT_TRUE(connector);
    EXPECT_TRUE(isSameObject(connector->getParent(), entity(box)));
    ASSERT_THAT(connector->getTargets(), SizeIs(1));
    EXPECT_TRUE(isSameObject(connector->getTargets().front()->getParent(), entity(acorn)));
}

TEST_F(Session, ATiesCommonParentIsTheInstanceThatEnclosesItsPartsOrElseItsFirstPart)
{
    const int assembly = make.assembly("Wing");
    const int part = make.part("Skin", assembly);
    const int sheet = make.sheet(1, {}, 1, 1, {.part = part});
    // The other sheet reaches from y = -1 to y = 0, so it touches the first along the edge that is
    // tied.
    const auto tieTo = [&](int otherPart) {
        const int other = make.sheet(1, {0, -1, 0}, 1, 1, {.part = otherPart});
        return modeler.addTie(make.edgeAt(sheet, {0.5, 0, 0}), {other});
    };
    // The ties cover a shared part, two parts in one assembly, and a sheet given part 0, which has
    // no instance in common with the first. Braced initialisers run from left to right, so the
    // names below come in this order: Skin, Wing, and Skin again as the first part.
    const Ids ties{tieTo(part), tieTo(make.part("Rib", assembly)), tieTo(0)};
    open();

    std::vector<UnicodeString> names;
    for (const int tie : ties) {
        GeomTieHelper::Connector connector;
        GeomTieHelper::Object parent;
        GeomTieHelper::instance().findTieAdapterByTieId(tie, connector);
        // The connector found by the tie's id goes in here, and the common parent comes back in
        // parent.
        GeomTieHelper::instance().updateTieAdapterPair(tie, "Tie", connector, parent, {});
        ASSERT_TRUE(parent);
        names.push_back(parent->getName());
        EXPECT_THAT(strictCast<EOM::IEOMInteractionInterface>(connector->getParent())->getInstances(), SizeIs(1));
    }
    EXPECT_THAT(names, ElementsAre("Skin", "Wing", "Skin"));
}

TEST_F(Session, AContiguousPickStopsAtSharpBends)
{
    const int sheet = make.sheet(4);
    const int box = make.box({0, 3, 0});
    open();

    // The sheet's four faces are flat, so a pick on the second spreads both ways to all of them.
    // The box's faces meet at right angles, so a pick there stays with its one face.
    EXPECT_THAT(contiguousFaces({make.faceAt(sheet, {1.5, 0.5, 0})}), UnorderedElementsAreArray(make.faces(sheet)));
    EXPECT_THAT(contiguousFaces({make.faces(box).front()}), SizeIs(1));

    ContiguousEdgeLists edges;
    // The seed is the first of four border edges in line along y = 0. The pick takes these four
    // and stops at the corners, where the border turns by a right angle.
    QEFSequence<int> seeds{make.edgeAt(sheet, {0.5, 0, 0})}, boundary, vertices;
    for (bool done = false; !done;)
        ASSERT_OK(session().propagateContiguousEdges(QEFSequence<int>(seeds), edges, boundary, done, seeds));
    EXPECT_THAT(edges.laminar, SizeIs(4));
    EXPECT_THAT(edges.normal, IsEmpty());

    // The count is the picked corner itself and the three at the far ends of its edges.
    ASSERT_OK(session().pickContiguousVertices({make.vertices(box).front()}, vertices));
    EXPECT_THAT(vertices, SizeIs(1 + 3));
}

TEST_F(Session, EveryListedMarkerIsFoundAgainByItsReference)
{
    const int cylinder = make.cylinder({}, 1, 4);
    open();

    QEFSequence<MarkerLocationRecord> markers;
    ASSERT_OK(session().getMarkerLocations({.privateId = cylinder}, markers));
    ASSERT_THAT(markers, Not(IsEmpty()));
    gsc::GSCPointStruct location;
    // The reference alone must lead back to the listed location, as later callers have nothing
    // else to go by.
    for (const MarkerLocationRecord& marker : markers) {
        ASSERT_OK(Utility::getMarkerLocation(marker.reference, location));
        EXPECT_EQ(location, marker.location);
    }

    // This face is the cap at the cylinder's height of 4, so its centre is (0, 0, 4). It has no
    // axis end, and asking for one must fail rather than answer some other point.
    const int top = make.faces(cylinder)[1];
    ASSERT_OK(Utility::getMarkerLocation({{}, typeId(MarkerOn2DEntityCenter), top, 1}, location));
    EXPECT_THAT(location, IsAt(0, 0, 4));
    EXPECT_THAT(Utility::getMarkerLocation({{}, typeId(MarkerOnAxisEnd), top, 1}, location), Not(Succeeded()));
}

TEST_F(Session, ScriptsNameAnEntityByTypeAndLabeling)
{
    const int face = make.faces(make.box()).front();
    open();
    std::string labeling;
    ASSERT_OK(core.session()->GetEntityLabeling(face, labeling));
    // The labeling is asked of the core, so the test fixes only the text that is written around
    // it.
    const std::string call = "zolt.getEntity(\"FACE\", \"" + labeling + "\")";

    UnicodeString variable = "entity", script;
    ASSERT_OK(session().writeEntityScript(referenceOf(face), variable, script));
    EXPECT_EQ(toUtf8(script), toUtf8(variable) + " = " + call + "\n");

    // The script is emptied first, so that the comparison sees the second call alone. The id 9999
    // has no entity and is left out without failing the call.
    variable = "geomes";
    script.remove();
    ASSERT_OK(session().writeCollectionScript({referenceOf(face), {.privateId = 9999}}, variable, script));
    EXPECT_EQ(toUtf8(script), "geomes = zolt.EntityCollection()\ngeomes.append(" + call + ")\n");
}

TEST_F(Session, AFailureAfterTheMarkHasClosedTakesTheStepBackEverywhere)
{
    const int box = make.box();
    const int other = make.box({3, 0, 0});
    open();
    const appfw::EntityPtr body = entity(box);
    // Removing the other box and undoing that leaves a step to redo. The end of the test uses it
    // to show that the failed change did not cost the user that step.
    edit([&] { modeler.remove({other}); });
    ASSERT_OK(app.undo());

    // The mark is handled by hand because edit() gives no chance to report a failure between
    // closing the mark and the end of the change.
    const int mark = core.openMark(gsc::OperationMarkKind::Edit);
    ASSERT_OK(session().beforeTopologyChange(0));
    const int copy = modeler.copyBody(box);
    modeler.remove({box});
    ASSERT_OK(session().closeOperationMark(mark));
    // By now the display has followed the change and dropped the box, so the failure below has
    // something to take back.
    ASSERT_FALSE(model()->getDisplayEntityByVTKId(box));
    EXPECT_THAT(session().afterTopologyChange(QEFResult_22_3::notImplemented(), 0), NotImplemented());

    // The same body object must return, not a new one for the same id, and the copy must go. No
    // undo step may remain for the closed mark.
    EXPECT_TRUE(isSameObject(entity(box), body));
    EXPECT_TRUE(scene().find(body));
    EXPECT_FALSE(entity(copy));
    EXPECT_EQ(core.undoStepCount(), 0U);
    ASSERT_OK(app.redo());
    EXPECT_FALSE(entity(other));
}

TEST_F(Session, ARefusedEditChangesNothingAndIsNoStep)
{
    const int box = make.box();
    open();

    // The copy succeeds and the removal of an unknown id fails, so there is a change to take back.
    // The call goes to the application directly, since the fixture's edit() would fail the test on
    // the expected error.
    const QEFResult_22_3 result = app.edit([&](host::Modeler&) {
        modeler.copyBody(box);
        modeler.remove({9999});
    });

    EXPECT_THAT(result, FailedWith(GEOM_ERR_GENERAL));
    EXPECT_THAT(core.all(gsc::VTKEntityType::Body), ElementsAre(box));
    EXPECT_THAT(takeEntityEvents(), IsEmpty());
    EXPECT_FALSE(app.framework().undoStack().canUndo());
}

TEST_F(Session, APartMadeInAStepComesAndGoesWithIt)
{
    open();
    // The document is empty when it opens, so the child of the root entity can only come from this
    // step.
    const int box = edit([&] { return make.box(); });
    EXPECT_EQ(app.objectModel().rootEntity()->getChildCount(), 1);

    ASSERT_OK(app.undo());
    EXPECT_EQ(app.objectModel().rootEntity()->getChildCount(), 0);
    ASSERT_OK(app.redo());
    EXPECT_EQ(app.objectModel().rootEntity()->getChildCount(), 1);
    EXPECT_EQ(tagOf(box), "BODY");
}

TEST_F(Session, ABulkCloneSaysWhatItLeftOutAndIsOneStepAllTheSame)
{
    const Ids boxes{make.box(), make.box({3, 0, 0})};
    open();
    QEFSequence<EntityReference> copies;

    // A region cannot be cloned as a body: it is skipped, the box is copied, and the status tells
    // of it.
    EXPECT_THAT(app.clone(entities({boxes[0], make.regions(boxes[1]).front()}), copies),
                FailedWith(GEOM_STATUS_BULK_SKIPPED_ENTITIES));
    EXPECT_THAT(copies, SizeIs(1));
    // The fault lets only one of the two copies succeed. The list holds one reference again, not
    // two, so each call refills it.
    const ScopedFault fault("GSCModelingSolidCopy", 1);
    EXPECT_THAT(app.clone(entities(boxes), copies), FailedWith(GEOM_STATUS_BULK_PARTLY_DONE));
    EXPECT_THAT(copies, SizeIs(1));

    // Each clone is one step whatever it left out, so two undos leave just the original boxes.
    ASSERT_OK(app.undo());
    ASSERT_OK(app.undo());
    EXPECT_THAT(core.all(gsc::VTKEntityType::Body), ElementsAreArray(boxes));
}

TEST_F(Session, AReopenedDocumentHasItsStoredBodiesAndAClosedOneNothing)
{
    const int box = make.box({}, {1, 1, 1}, {.name = "Kept"});
    open();
    const auto stored = session().bodyObject(box);
    // Holding the old model keeps its address from being used again, so that the comparison below
    // means something, and lets the test see that it was emptied.
    const DisplayModelPtr firstModel = model();

    ASSERT_OK(app.reopen());
    EXPECT_NE(model(), firstModel);
    EXPECT_EQ(firstModel->getRegisteredEntityCount(), 0);
    EXPECT_TRUE(isSameObject(entity(box), stored));
    EXPECT_TRUE(scene().find(entity(box)));

    app.close();
    EXPECT_TRUE(stored->isDeleted());
    EXPECT_THAT(scene().items(), IsEmpty());
    EXPECT_FALSE(Utility::activeGeomSession());

    // The same application must take a new document after a close.
    const int next = make.sheet();
    open();
    EXPECT_EQ(tagOf(next), "SHEETBODY");
}

} // namespace
} // namespace kvr::zolt::test
