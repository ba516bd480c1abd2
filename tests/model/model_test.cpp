/*
 * Tests the display model as a whole: the registry that leads from ids to display objects, the
 * geometry objects below bodies, trash and events, the making of single entities, undo, colours,
 * and the release of the model on closing. A typical test makes geometry in the core, opens the
 * document, calls the model and compares its answer with what the core knows. Side effects are
 * caught by call logs, by recorded events and by messages, which a test takes away so that later
 * checks see only what is new. Faults and missing services last as long as the scope that holds
 * them, so the blocks in the tests matter.
 */
#include "tests/model/modeltest.h"

#include "eom/connectors.h"
#include "host/session/sample.h"
#include "lumivane/common/displayobject.h"
#include "lumivane/model/geometrymover.h"

#include <climits>

namespace kvr::zolt::test {
namespace {

using gsc::VTKEntityType;

TEST_F(ModelTest, AnIdKeepsItsFirstObjectAndIsAlsoFoundNegated)
{
    const int box = make.box();
    const int sheet = make.sheet();
    open();

    // Reports success but changes nothing: the id is taken, and the first object stays. The next
    // line checks this through the id the found object gives for itself.
    EXPECT_OK(model()->registerDisplayEntity(box, entity(sheet)));
    EXPECT_EQ(model()->getDisplayEntityByVTKId(box)->getVTKId(), box);
    EXPECT_TRUE(isSameObject(model()->getDisplayEntityByVTKId(-box), entity(box)));
    // The negated id works for the box but not for the sheet, so code must not count on it for
    // every body.
    EXPECT_FALSE(isSameObject(model()->getDisplayEntityByVTKId(-sheet), entity(sheet)));
    // The edge cases of negation: 0 is its own negative, and the negative of INT_MIN does not fit
    // into an int.
    for (const int vtkId : {0, INT_MIN, INT_MAX})
        EXPECT_FALSE(isRegistered(vtkId));
    EXPECT_THAT(model()->unregisterDisplayEntity(0), FailedWith(88003));
}

TEST_F(ModelTest, AFaceHasOneGeometryObjectBelowItsBody)
{
    const int box = make.box();
    const int face = make.faces(box)[0];
    open();

    const auto geometry = geometryObject(face);
    ASSERT_TRUE(geometry);
    // Asking again must give the same object, not a second one for the same face.
    EXPECT_EQ(geometryObject(face), geometry);
    EXPECT_TRUE(bodyObject(box)->isSameObject(geometry->getParent()));
    EXPECT_EQ(geometry->getPersistentId(), core.persistentIdOf(face));
    EXPECT_TRUE(geometry->isSameObject(model()->openEOMObjectByGUID(geometry->getGuid())));
    // An unknown guid and, below, an unknown id give null.
    EXPECT_FALSE(model()->openEOMObjectByGUID({1, 2}));
    EXPECT_FALSE(geometryObject(999'999));
}

TEST_F(ModelTest, AMovedFaceTakesItsApplicationRegionAlong)
{
    const int from = make.box();
    const int to = make.box({2, 0, 0});
    open();
    // Makes a region that refers to the faces through their persistent records, which is how the
    // move can later tell which regions belong to the faces.
    const auto regionOn = [&](const Ids& faceIds) {
        const auto region =
            create<EOM::IEOMApplicationRegionInterface>(EOM::TypeName::ApplicationRegion, app.objectModel().model());
        for (const int face : faceIds)
            region->addGeometry(strictCast<CAEData::IGeometryInterface>(geometryObject(face)->getPersistentObject()));
        return region;
    };
    const Ids faces = make.faces(from);
    // Both faces of this region are going to move, so the region can follow them as a whole.
    const auto carried = regionOn({faces[0], faces[1]});
    const auto staying = regionOn({faces[2]});
    const auto moved = geometryObject(faces[0]);

    model()->addPendingEntity(to, moved);
    model()->addPendingEntity(to, geometryObject(faces[1]));
    // No body has this id, so the third face has nowhere to go. It stays where it is, and its
    // region with it.
    model()->addPendingEntity(999'999, geometryObject(faces[2]));
    // The pending entries are just collected until this call, which carries out the moves along
    // with emptying the trash.
    ASSERT_OK(model()->moveEntitiesToTrashBin());

    EXPECT_TRUE(bodyObject(to)->isSameObject(moved->getParent()));
    EXPECT_EQ(bodyObject(to)->getChildrenOfType(EOM::TypeName::ApplicationRegion), EOM::IEOMObjectSequence{carried});
    EXPECT_EQ(bodyObject(from)->getChildrenOfType(EOM::TypeName::ApplicationRegion), EOM::IEOMObjectSequence{staying});
}

TEST_F(ModelTest, AnApplicationRegionIsPointedAtTheBodyOfItsTargets)
{
    const int box = make.box();
    open();
    const auto region =
        create<EOM::IEOMApplicationRegionInterface>(EOM::TypeName::ApplicationRegion, app.objectModel().model());
    region->addGeometry(
        strictCast<CAEData::IGeometryInterface>(geometryObject(make.faces(box)[0])->getPersistentObject()));
    // Clears the body so that the update has something to restore.
    region->resetGeomBody();
    {
        // A failure to set the body must come back to the caller. The block ends the fault, so the
        // second attempt can succeed.
        const host::ScopedFault fault("setGeomBody");
        EXPECT_THAT(updateAuxIGeometryObjects(region), FailedWith(host::InjectedFault));
    }
    ASSERT_OK(updateAuxIGeometryObjects(region));
    EXPECT_TRUE(isSameObject(region->getGeomBody(), bodyObject(box)->getPersistentObject()));
}

TEST_F(ModelTest, TheTrashListsAreHandedOverOnceAndApart)
{
    const Ids faces = make.faces(make.box());
    open();
    // Keeps the objects alive beyond the trash bin, so they can be asked afterwards whether they
    // are deleted.
    const EOM::IEOMObjectSequence gone{geometryObject(faces[0]), geometryObject(faces[1])};
    model()->addToFirstTrashList(gone);
    model()->addToSecondTrashList({geometryObject(faces[2])});

    const host::CallLog log;
    ASSERT_OK(model()->moveEntitiesToTrashBin());
    // The first call hands over the first list with its two objects, logged as "2, 0", and this
    // one the second list with its one object, logged as "0, 1". Neither list is handed over
    // twice, nor are the two mixed in one call.
    ASSERT_OK(model()->moveEntitiesToTrashBin());

    EXPECT_THAT(log.argumentsOf("moveToTrashBin"), ElementsAre("2, 0", "0, 1"));
    EXPECT_TRUE(gone[1]->isDeleted());
}

TEST_F(ModelTest, EachKindOfEventNamesItsEntitiesAndTellsTheStatusManager)
{
    const int box = make.box();
    open();
    // One row for each kind: the event expected and the notices the status manager should get. The
    // deletion of a whole part raises the event for its body but sends no notice, and the kind
    // with value 3 counts as a change.
    const struct
    {
        CumulatedEventKind kind;
        Matcher<const RecordedEvent&> event;
        std::vector<std::string> notices;
    } cases[] = {
        {CumulatedEventKind::Add, Added({box}), {"markEntitiesUpdated"}},
        {CumulatedEventKind::PreDelete, Deleted({box}), {"markEntitiesDeleted"}},
        {CumulatedEventKind::PartPreDelete, Deleted({box}), {}},
        {CumulatedEventKind{3}, Changed({box}), {"markEntitiesUpdated"}},
    };
    for (const auto& [kind, event, notices] : cases) {
        const host::CallLog log;
        // The null at the front is skipped, and the event names the box alone.
        EXPECT_OK(model()->notifyCumulatedEntityEvent({{}, entity(box)}, kind));
        // Taking the events also removes them, so each round sees its own.
        EXPECT_THAT(takeEntityEvents(), ElementsAre(event));
        EXPECT_EQ(log.calls({"markEntitiesUpdated", "markEntitiesDeleted"}), notices);
    }

    // An empty list is a success without any event, whereas a list with nothing but null entries
    // is an error that also leaves a message.
    EXPECT_OK(model()->notifyCumulatedEntityEvent({}, CumulatedEventKind::Add));
    EXPECT_THAT(model()->notifyCumulatedEntityEvent({appfw::EntityPtr()}, CumulatedEventKind::Add), FailedWith(88018));
    EXPECT_THAT(takeMessageCodes(), ElementsAre(88018));
    EXPECT_THAT(takeEntityEvents(), IsEmpty());
}

TEST_F(ModelTest, AnEventOnAPartTellsTheStatusManagerOfItsBodiesButNotOfFacetedOnes)
{
    const int part = make.part("Pair");
    const int box = make.box({}, {1, 1, 1}, {.part = part});
    const int sheet = make.sheet(1, {3, 0, 0}, 1, 1, {.part = part});
    // Lies in a part of its own and is named directly in the list below, yet it must not reach the
    // status manager.
    const int faceted = make.box({6, 0, 0}, {1, 1, 1}, {.faceted = true});
    open();
    // The part's bodies, then the sheet once more.
    const std::string expected =
        "[" + std::to_string(box) + ", " + std::to_string(sheet) + ", " + std::to_string(sheet) + "]";
    // The part stands for its box and its sheet, and the sheet is also named on its own.
    // Duplicates are not removed, so the sheet's id is expected twice.
    const host::Application::Entities entities{entity(box)->getParent(), entity(faceted), entity(sheet)};

    const host::CallLog log;
    EXPECT_OK(model()->notifyCumulatedEntityEvent(entities, CumulatedEventKind::Add));
    EXPECT_OK(model()->notifyCumulatedEntityEvent(entities, CumulatedEventKind::PreDelete));
    // The update notice has a further argument in front of the ids; the deletion notice consists
    // of the ids alone.
    EXPECT_THAT(log.argumentsOf("markEntitiesUpdated"), ElementsAre("1, " + expected));
    EXPECT_THAT(log.argumentsOf("markEntitiesDeleted"), ElementsAre(expected));
    forgetEvents();
}

TEST_F(ModelTest, RefreshingEverythingAnnouncesNoReplacedRegion)
{
    const int box = make.box();
    const int sheet = make.sheet();
    open();

    ASSERT_OK(model()->refreshAllDisplayEntities());
    // One event for both bodies. An event for the regions, which a refresh may replace, would make
    // the list longer and fail the match.
    EXPECT_THAT(takeEntityEvents(), ElementsAre(Changed({box, sheet})));
}

TEST_F(ModelTest, RefreshingEveryKindOfObjectChangesNothingThatIsShown)
{
    host::openSample(app);
    // Sums up what is shown as counts, so that the state before and after the refresh can be
    // compared in one step.
    const auto shown = [&] {
        const host::Census now = census();
        return std::tuple(now.bodies.size(), now.faces.size(), now.edges.size(), now.triangles,
                          model()->getRegisteredEntityCount());
    };
    const auto before = shown();

    ASSERT_OK(model()->refreshAllDisplayEntities());
    EXPECT_EQ(shown(), before);
    // Objects replaced by the refresh must not keep the model alive after the close.
    EXPECT_TRUE(closingFreesTheModel());
}

TEST_F(ModelTest, AsACommandItUndoesAndRedoesTheLastStep)
{
    open();
    const int box = edit([&] { return make.box(); });
    // The model itself is the command; undo and redo go through this interface of it.
    const auto command = strictCast<appfw::IURCommandInterface>(model());
    {
        // The failed undo returns the error and leaves it in the trace messages. It must not use
        // up the step: once the fault has ended, the next undo still removes the box.
        const host::ScopedFault fault("undo");
        EXPECT_THAT(command->undo(), FailedWith(host::InjectedFault));
        EXPECT_THAT(takeMessageCodes(Severity::Trace), Contains(host::InjectedFault));
    }
    ASSERT_OK(command->undo());
    EXPECT_FALSE(isRegistered(box));
    ASSERT_OK(command->redo());
    EXPECT_TRUE(isRegistered(box));
}

TEST_F(ModelTest, OnlyWhatCarriesSubEdgesIsFlagged)
{
    const int plain = make.box();
    const int sheet = make.sheet();
    const int edge = make.edgeAt(sheet, {0.5, 0, 0});
    open();
    // Checked before the sub-edge exists, so the flag seen later must come from the edit.
    EXPECT_FALSE(model()->isBodyFlagged(sheet));

    // Made inside an edit so that the model learns of the change. The sub-edge covers the piece
    // from 0.2 to 0.8 of the sheet's edge.
    edit([&] { modeler.addSubEdge(edge, {0.2, 0, 0}, {0.8, 0, 0}); });
    EXPECT_TRUE(model()->isBodyFlagged(sheet));
    EXPECT_TRUE(model()->isEdgeFlagged(edge));
    EXPECT_FALSE(model()->isBodyFlagged(plain));
    // The id of a flagged edge is no flagged body: the two questions are kept apart.
    EXPECT_FALSE(model()->isBodyFlagged(edge));
    // The opposite edge of the same sheet carries no sub-edge, so the flag does not spread over
    // the body's other edges.
    EXPECT_FALSE(model()->isEdgeFlagged(make.edgeAt(sheet, {0.5, 1, 0})));
}

// Each seed point joins a point body to a face of a solid or of a sheet, so it is listed twice:
// under the kind of the point body, and under the kind of the body that owns the face.
TEST_F(ModelTest, SeedPointsAreListedUnderTheKindsOfBothTheirBodies)
{
    const int onBox = modeler.addHardPoint(make.faces(make.box())[5], make.pointBody({0.5, 0.5, 2}));
    const int onSheet = modeler.addHardPoint(make.faces(make.sheet())[0], make.pointBody({0.5, 0.5, -1}));
    open();
    const auto under = [&](GeomPluginEntityType type) {
        // Filled with -1 to show that the call empties the list first, also when it finds nothing.
        QEFSequence<int> ids{-1};
        const bool found = model()->collectSeedPointIdsUnder(typeId(type), ids);
        EXPECT_EQ(found, !ids.empty());
        return ids;
    };

    using enum GeomPluginEntityType;
    EXPECT_THAT(under(AcornBody), UnorderedElementsAre(onBox, onSheet));
    EXPECT_THAT(under(Body), ElementsAre(onBox));
    EXPECT_THAT(under(SheetBody), ElementsAre(onSheet));
    EXPECT_THAT(under(WireBody), IsEmpty());
    const auto connector = strictCast<EOM::IEOMVirtualConnectorInterface>(model()->getDisplayEntityByVTKId(onBox));
    // The connector points to the instance of the part that holds the point's vertex, not to that
    // of the box.
    EXPECT_EQ(connector->getTargetInstance(), partObject(core.partOf(core.acornVertexOf(onBox)))->getInstances()[0]);
}

TEST_F(ModelTest, TiedBodiesAreListedDepthFirstAndOnce)
{
    Ids sheets;
    for (int i = 0; i < 5; ++i)
        sheets.push_back(make.sheet(1, {1.0 * i, 0, 0}));
    // With the two ties below, sheets 0, 1 and 3 form a ring: 0 to 1, 3 to 1 and 3 to 0. The
    // search has to remember where it has been, or it would list sheets twice or not end. Sheet 3
    // is reached only by following a tie from its target back to its source.
    modeler.addTie(make.edges(sheets[0])[0], {sheets[1], sheets[2]});
    modeler.addTie(make.edges(sheets[3])[0], {sheets[1]});
    modeler.addTie(make.edges(sheets[3])[1], {sheets[0]});
    // No document is opened: the ties are read from the session, without any registered display
    // objects.
    ASSERT_OK(app.startSession());

    QEFSequence<int> tied;
    // A body without ties gives an empty list, although a tied body is itself the first entry of
    // its own list.
    ASSERT_OK(model()->collectTiedBodies(sheets[4], tied));
    EXPECT_THAT(tied, IsEmpty());
    ASSERT_OK(model()->collectTiedBodies(sheets[0], tied));
    EXPECT_THAT(tied, ElementsAre(sheets[0], sheets[1], sheets[2], sheets[3]));
}

TEST_F(ModelTest, FacesAndEdgesAreTypedByHowTheyAreShared)
{
    // The wall between the cells lies at x = 1. Its face belongs to both cells, and at its lower
    // edge three faces meet: the wall and the bottoms of the two cells.
    const int cells = make.twoCells();
    const int sheet = make.sheet(1, {0, 0, 5});
    open();
    auto& concrete = dynamic_cast<GeomDisplayModel&>(*model());

    using enum GeomPluginEntityType;
    EXPECT_EQ(concrete.getRegisteredTypeIdByVTKType(VTKEntityType::Face, make.faceAt(cells, {1, 0.5, 0.5})),
              typeId(FaceShared));
    EXPECT_EQ(concrete.getRegisteredTypeIdByVTKType(VTKEntityType::Edge, make.edgeAt(cells, {1, 0.5, 0})),
              typeId(EdgeGeneral));
    EXPECT_EQ(concrete.getRegisteredTypeIdByVTKType(VTKEntityType::Edge, make.edges(sheet)[0]), typeId(EdgeLaminar));
    // A kind that does not fit the id: the sheet is a body and not an edge, so its edge type is
    // unknown.
    EXPECT_EQ(concrete.getRegisteredTypeIdByVTKType(VTKEntityType::Edge, sheet), typeId(EdgeUnknown));
    // A kind this lookup has no type for gives 0. The five calls together leave a single message.
    EXPECT_EQ(concrete.getRegisteredTypeIdByVTKType(VTKEntityType::FacetSolidBody, cells), 0);
    EXPECT_THAT(takeMessageCodes(), ElementsAre(87009));
}

TEST_F(ModelTest, TheModelMakesNeitherBodiesNorFaces)
{
    const int box = make.box();
    open();
    // Clears what the opening has left, so that the checks below see the messages of the two calls
    // alone.
    takeMessages();

    // Both requests give null, but the face is turned down silently while the body leaves a trace
    // message.
    EXPECT_FALSE(model()->createDisplayEntityForVTKId(make.faces(box)[0], {}));
    EXPECT_THAT(takeMessageCodes(Severity::Trace), IsEmpty());
    EXPECT_FALSE(model()->createDisplayEntityForVTKId(box, {}));
    EXPECT_THAT(takeMessageCodes(Severity::Trace), ElementsAre(87009));
}

TEST_F(ModelTest, WhatTheModelMakesHangsUnderItsParentUnlessThatIsAPart)
{
    const int box = make.box();
    open();
    const appfw::EntityPtr part = entity(box)->getParent();
    // Creates the folder for datum points, which serves below as a parent that is not a part.
    ASSERT_OK(model()->createDatumRoot(modeler.addDatumPoint({})));
    const appfw::EntityPtr folder = entity(core.all(VTKEntityType::DatumPoint)[0])->getParent();

    for (const appfw::EntityPtr& parent : {part, folder}) {
        // Built anew for each parent, so every round works with ids that have not been registered
        // yet.
        const std::pair<int, std::string> cases[] = {
            {modeler.addSketch(), "SKETCH"},
            {modeler.addDatumAxis({}, {1, 0, 0}), "DATUM"},
            {modeler.addHardPoint(make.faces(box)[0], host::Point{}), "ASSOCIATEDSEEDPOINT"},
        };
        for (const auto& [vtkId, tag] : cases) {
            SCOPED_TRACE(tag);
            // Taken before the creation and compared before the second creation further down,
            // which could add a child of its own.
            const std::int64_t childCount = parent->getChildCount();
            const appfw::EntityPtr made = model()->createDisplayEntityForVTKId(vtkId, parent);
            ASSERT_TRUE(made);
            EXPECT_EQ(GeomUtilGetTypeNameById(made->getEntityReference().typeId), tag);
            // Children are filed by name, and a seed point has none of its own.
            const bool isFiled = parent != part && tag != "ASSOCIATEDSEEDPOINT";
            EXPECT_EQ(parent->getChildCount(), childCount + (isFiled ? 1 : 0));

            // A second request makes another object, but the registry stays with the first one, as
            // it does for any id already taken.
            EXPECT_NE(model()->createDisplayEntityForVTKId(vtkId, parent), made);
            EXPECT_TRUE(isSameObject(model()->getDisplayEntityByVTKId(vtkId), made));
        }
    }
}

TEST_F(ModelTest, WithoutAParentASketchIdMakesAFolderThatStaysUnregistered)
{
    open();
    takeMessages();
    const int sketch = modeler.addSketch();

    // Without a parent the result is the root folder for sketches, not the sketch asked for. It
    // must not be registered under the sketch's id, or later lookups would take the folder for the
    // sketch.
    const appfw::EntityPtr made = model()->createDisplayEntityForVTKId(sketch, {});
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getEntityReference().typeId, typeId(GeomPluginEntityType::SketchRoot));
    EXPECT_THAT(takeMessageCodes(Severity::Trace), ElementsAre(88015));
    EXPECT_FALSE(isRegistered(sketch));
}

TEST_F(ModelTest, WhatTheRegistryLacksIsStillFoundInItsFolder)
{
    const int datum = modeler.addDatumPoint({});
    open();
    const appfw::EntityPtr registered = entity(datum);
    // Noted now, while the datum point is still registered and its folder easy to reach.
    const int folderId = registered->getParent()->getEntityReference().privateId;
    // Lets the unregistering below take effect; what was registered since the last update would
    // stay.
    model()->updateFromGeometryChanges({}, {}, {}, UpdateMode::Ordinary);

    ASSERT_OK(model()->unregisterDisplayEntity(datum));
    // With an empty registry, the lookups that follow can only be answered from the folders.
    ASSERT_EQ(model()->getRegisteredEntityCount(), 0);
    EXPECT_TRUE(isSameObject(model()->getDisplayEntityByVTKId(datum), registered));
    EXPECT_TRUE(isSameObject(model()->getDisplayEntityByVTKId(folderId), registered->getParent()));
    // The search in the folders does not extend to negated ids.
    EXPECT_FALSE(isRegistered(-datum));
}

TEST_F(ModelTest, ABodyKeepsItsVisibilityOutsideTheOperationsThatSetIt)
{
    const int box = make.box();
    open();
    const auto isVisible = [&] {
        QEFAny_22_3 value;
        bool notSet = true;
        EXPECT_OK(
            app.framework().viewport().getViewProperty("visibility", entity(box)->getEntityReference(), value, notSet));
        return value.get<bool>();
    };

    // Outside such an operation the call reports success but leaves the visibility as it was, so a
    // caller cannot tell from the result.
    EXPECT_OK(model()->setEntityVisibility(entity(box), QEFAny_22_3(false)));
    EXPECT_EQ(isVisible(), true);
    // Marks the operation as running until the end of the test. The same call as before now takes
    // effect.
    const GeomOperationIdentifierManager operation(OperationId{93});
    EXPECT_OK(model()->setEntityVisibility(entity(box), QEFAny_22_3(false)));
    EXPECT_EQ(isVisible(), false);
}

TEST_F(ModelTest, TypeNamesReachThePersistenceFrameworkWithPoints)
{
    // Must exist before the session starts, because the names are registered during the start.
    const host::CallLog log;
    ASSERT_OK(app.startSession());

    const auto names = log.argumentsOf("registerTypeDisplayName");
    ASSERT_THAT(names, SizeIs(16));
    EXPECT_EQ(names[0], "Simulation.GeomBody, Simulation.Model, Solid, 1, 1");
    // The checks go by position, so the order of registration counts as well as the content: a
    // type added in the middle shifts the entries behind it.
    EXPECT_THAT(names[13], StartsWith("Interactions.GeomTieConnectorRep, Simulation.Model, Tie,"));
    EXPECT_THAT(names[15], StartsWith("Shared.Profile1D,"));
    EXPECT_EQ(log.count("registerOwnerType"), 5);
}

TEST_F(ModelTest, TheDisplayRestoresTheSelectFilter)
{
    open();
    options.selectFilter = {1};
    // Remembers filter 1. The change to 2 afterwards shows that the event restores the remembered
    // filter and not the current one.
    model()->cacheCurSelectFilter();
    options.selectFilter = {2};

    const auto events = strictCast<QEFIEventManagerInterface>(GeomServiceUtility::getEventMgr());
    std::int64_t domain = 0;
    // Events are addressed by a numeric domain, which has to be looked up by name before one can
    // be sent.
    ASSERT_OK(events->getEventDomain("KVR.Services.Display3DDataManager", domain));
    ASSERT_OK(events->sendEvent({domain, 100}));
    EXPECT_THAT(options.selectFilter, ElementsAre(1));
}

TEST_F(ModelTest, AFailedObjectModelIsReportedAndTriedAgain)
{
    {
        // The first start fails with an error. The failure must not be remembered: with the fault
        // gone, the next start of the same application succeeds and the model has its object
        // model.
        const host::ScopedFault fault("getModel");
        EXPECT_THAT(app.startSession(), FailedWith(160001));
    }
    ASSERT_OK(app.startSession());
    EXPECT_EQ(model()->getEOMModel(), app.objectModel().model());
}

TEST_F(ModelTest, APackedColourFromTheSessionIsUnpackedIntoItsBytes)
{
    open();
    const auto unpacked = [&](const DisplayModelPtr& from, std::int64_t packed) {
        // Starts with values other than zero, so that the zeros expected after the close show that
        // the outputs were really written.
        std::array<std::uint8_t, 3> rgb{1, 2, 3};
        from->unpackRGB(packed, rgb[0], rgb[1], rgb[2]);
        return rgb;
    };
    // Red is in the highest of the three bytes: 0xFF, 0x80 and 0x00 give 255, 128 and 0.
    EXPECT_EQ(unpacked(model(), 0x00FF8000), (std::array<std::uint8_t, 3>{255, 128, 0}));
    EXPECT_EQ(unpacked(model(), 0x123456), (std::array<std::uint8_t, 3>{0x12, 0x34, 0x56}));

    const DisplayModelPtr closed = model();
    forgetEvents();
    app.close();
    // Without a session the colour is not unpacked, and all three outputs are set to zero.
    EXPECT_EQ(unpacked(closed, 0x00FF8000), (std::array<std::uint8_t, 3>{0, 0, 0}));
}

TEST_F(ModelTest, AskForTheColourManagerOnce)
{
    {
        // Missing only while the session starts and the colour is asked for the first time.
        const WithoutService noColors(app, ServiceName::ColorManager);
        ASSERT_OK(app.startSession());
        EXPECT_EQ(model()->getPartColorIndex(), DisplayObject::noColor);
    }
    // The manager is back, but the model has already asked for it in this session and does not ask
    // again. Only the new start below gives it another try.
    EXPECT_EQ(model()->getPartColorIndex(), DisplayObject::noColor);

    ASSERT_OK(app.startSession());
    EXPECT_NE(model()->getPartColorIndex(), DisplayObject::noColor);
}

TEST_F(ModelTest, ClosingTheDocumentFreesTheModel)
{
    const int box = make.box();
    make.sheet();
    open();
    // The test holds on to a body that goes into the trash, so the check below also covers bodies
    // that outlive the document: they must not keep the model.
    const auto trashed = bodyObject(box);
    model()->addToFirstTrashList({trashed});
    ASSERT_OK(model()->moveEntitiesToTrashBin());
    const DisplayModelPtr closed = model();
    forgetEvents();
    app.close();

    EXPECT_EQ(closed->getRegisteredEntityCount(), 0);
    // The document has already been closed by the application, so closing it again is refused.
    EXPECT_THAT(closed->closeDocument(), FailedWith(85012));
    // The result 0 means that the count equals 1, and that one reference is the variable closed.
    // Another holder would make the comparison fail.
    EXPECT_EQ(dynamic_cast<GeomDisplayModel&>(*closed).compareReferenceCount(1), 0);
}

TEST_F(ModelTest, ClosingFreesTheModelAlsoAfterABodyHasLetGoOfItsId)
{
    const int part = make.part("Part");
    const int box = make.box({}, {1, 1, 1}, {.part = part});
    open();
    // The body gives up its id before the close, so the close can no longer reach it by that id
    // and the body must not hold the model by itself.
    ASSERT_OK(model()->getDisplayEntityByVTKId(box)->removeEntity(box));
    EXPECT_TRUE(closingFreesTheModel());
}

// An instance's body that has deleted itself has let go of its id, and the trash bin keeps it past the close: were it
// to keep its model, the closed model would live as long as the reopened document.
TEST_F(ModelTest, ReopeningFreesTheClosedModelAlsoAfterAnInstanceBodyHasDeletedItself)
{
    const int box = make.box();
    const int kept = make.box({3, 0, 0});
    open();
    {
        const appfw::EntityPtr body = model()->getOrCreateInstanceBody(bodyObject(box), {1, 2});
        ASSERT_TRUE(body);
        ASSERT_OK(app.deleteEntity(body));
        // Confirms the state the test is about: the deletion has made the body let go of its id.
        EXPECT_EQ(quietCast<QEFIGeometryDisplayEntityInterface>(body)->getVTKId(), 0);
    }
    const DisplayModelPtr closed = model();
    ASSERT_OK(app.reopen());
    // The new model has loaded the remaining box, so the count below is taken while the reopened
    // document is in use.
    EXPECT_TRUE(isRegistered(kept));
    EXPECT_EQ(dynamic_cast<GeomDisplayModel&>(*closed).compareReferenceCount(1), 0);
}

} // namespace
} // namespace kvr::zolt::test
