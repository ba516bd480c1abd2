#include "tests/model/modeltest.h"

#include "lumivane/model/geomdisplaymodel.h"

#include <climits>

namespace kvr::zolt::test {
namespace {

using gsc::VTKEntityType;

TEST_F(ModelTest, AnIdKeepsItsFirstObjectAndIsAlsoFoundNegated)
{
    const int box = make.box();
    const int sheet = make.sheet();
    open();

    EXPECT_OK(model()->registerDisplayEntity(box, entity(sheet)));
    EXPECT_EQ(model()->getDisplayEntityByVTKId(box)->getVTKId(), box);
    EXPECT_TRUE(isSameObject(model()->getDisplayEntityByVTKId(-box), entity(box)));
    EXPECT_FALSE(isSameObject(model()->getDisplayEntityByVTKId(-sheet), entity(sheet)));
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
    EXPECT_EQ(geometryObject(face), geometry);
    EXPECT_TRUE(bodyObject(box)->isSameObject(geometry->getParent()));
    EXPECT_EQ(geometry->getPersistentId(), core.persistentIdOf(face));
    EXPECT_TRUE(geometry->isSameObject(model()->openEOMObjectByGUID(geometry->getGuid())));
    EXPECT_FALSE(model()->openEOMObjectByGUID({1, 2}));
    EXPECT_FALSE(geometryObject(999'999));
}

TEST_F(ModelTest, AMovedFaceTakesItsApplicationRegionAlong)
{
    const int from = make.box();
    const int to = make.box({2, 0, 0});
    open();
    const auto regionOn = [&](const Ids& faceIds) {
        const auto region =
            create<EOM::IEOMApplicationRegionInterface>(EOM::TypeName::ApplicationRegion, app.objectModel().model());
        for (const int face : faceIds)
            region->addGeometry(strictCast<CAEData::IGeometryInterface>(geometryObject(face)->getPersistentObject()));
        return region;
    };
    const Ids faces = make.faces(from);
    const auto carried = regionOn({faces[0], faces[1]});
    const auto staying = regionOn({faces[2]});
    const auto moved = geometryObject(faces[0]);

    model()->addPendingEntity(to, moved);
    model()->addPendingEntity(to, geometryObject(faces[1]));
    model()->addPendingEntity(999'999, geometryObject(faces[2]));
    ASSERT_OK(model()->moveEntitiesToTrashBin());

    EXPECT_TRUE(bodyObject(to)->isSameObject(moved->getParent()));
    EXPECT_EQ(bodyObject(to)->getChildrenOfType(EOM::TypeName::ApplicationRegion), EOM::IEOMObjectSequence{carried});
    EXPECT_EQ(bodyObject(from)->getChildrenOfType(EOM::TypeName::ApplicationRegion), EOM::IEOMObjectSequence{staying});
}

TEST_F(ModelTest, TheTrashListsAreHandedOverOnceAndApart)
{
    const Ids faces = make.faces(make.box());
    open();
    const EOM::IEOMObjectSequence gone{geometryObject(faces[0]), geometryObject(faces[1])};
    model()->addToFirstTrashList(gone);
    model()->addToSecondTrashList({geometryObject(faces[2])});

    const host::CallLog log;
    ASSERT_OK(model()->moveEntitiesToTrashBin());
    ASSERT_OK(model()->moveEntitiesToTrashBin());

    EXPECT_THAT(log.argumentsOf("moveToTrashBin"), ElementsAre("2, 0", "0, 1"));
    EXPECT_TRUE(gone[1]->isDeleted());
}

TEST_F(ModelTest, EachKindOfEventNamesItsEntitiesAndTellsTheStatusManager)
{
    const int box = make.box();
    open();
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
        EXPECT_OK(model()->notifyCumulatedEntityEvent({{}, entity(box)}, kind));
        EXPECT_THAT(takeEntityEvents(), ElementsAre(event));
        EXPECT_EQ(log.calls({"markEntitiesUpdated", "markEntitiesDeleted"}), notices);
    }

    EXPECT_OK(model()->notifyCumulatedEntityEvent({}, CumulatedEventKind::Add));
    EXPECT_THAT(model()->notifyCumulatedEntityEvent({appfw::EntityPtr()}, CumulatedEventKind::Add), FailedWith(88018));
    EXPECT_THAT(takeMessageCodes(), ElementsAre(88018));
    EXPECT_THAT(takeEntityEvents(), IsEmpty());
}

TEST_F(ModelTest, RefreshingEverythingAnnouncesNoReplacedRegion)
{
    const int box = make.box();
    const int sheet = make.sheet();
    open();

    ASSERT_OK(model()->refreshAllDisplayEntities());
    EXPECT_THAT(takeEntityEvents(), ElementsAre(Changed({box, sheet})));
}

TEST_F(ModelTest, TiedBodiesAreListedDepthFirstAndOnce)
{
    Ids sheets;
    for (int i = 0; i < 5; ++i)
        sheets.push_back(make.sheet(1, {1.0 * i, 0, 0}));
    modeler.addTie(make.edges(sheets[0])[0], {sheets[1], sheets[2]});
    modeler.addTie(make.edges(sheets[3])[0], {sheets[1]});
    modeler.addTie(make.edges(sheets[3])[1], {sheets[0]});
    ASSERT_OK(app.startSession());

    QEFSequence<int> tied;
    ASSERT_OK(model()->collectTiedBodies(sheets[4], tied));
    EXPECT_THAT(tied, IsEmpty());
    ASSERT_OK(model()->collectTiedBodies(sheets[0], tied));
    EXPECT_THAT(tied, ElementsAre(sheets[0], sheets[1], sheets[2], sheets[3]));
}

TEST_F(ModelTest, FacesAndEdgesAreTypedByHowTheyAreShared)
{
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
    EXPECT_EQ(concrete.getRegisteredTypeIdByVTKType(VTKEntityType::Edge, sheet), typeId(EdgeUnknown));
    EXPECT_EQ(concrete.getRegisteredTypeIdByVTKType(VTKEntityType::FacetSolidBody, cells), 0);
    EXPECT_THAT(takeMessageCodes(), ElementsAre(87009));
}

TEST_F(ModelTest, TheModelMakesNeitherBodiesNorFaces)
{
    const int box = make.box();
    open();
    takeMessages();

    EXPECT_FALSE(model()->createDisplayEntityForVTKId(make.faces(box)[0], {}));
    EXPECT_THAT(takeMessageCodes(Severity::Trace), IsEmpty());
    EXPECT_FALSE(model()->createDisplayEntityForVTKId(box, {}));
    EXPECT_THAT(takeMessageCodes(Severity::Trace), ElementsAre(87009));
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

    EXPECT_OK(model()->setEntityVisibility(entity(box), QEFAny_22_3(false)));
    EXPECT_EQ(isVisible(), true);
    const GeomOperationIdentifierManager operation(OperationId{93});
    EXPECT_OK(model()->setEntityVisibility(entity(box), QEFAny_22_3(false)));
    EXPECT_EQ(isVisible(), false);
}

TEST_F(ModelTest, TypeNamesReachThePersistenceFrameworkWithPoints)
{
    const host::CallLog log;
    ASSERT_OK(app.startSession());

    const auto names = log.argumentsOf("registerTypeDisplayName");
    ASSERT_THAT(names, SizeIs(16));
    EXPECT_EQ(names[0], "Simulation.GeomBody, Simulation.Model, Solid, 1, 1");
    EXPECT_THAT(names[13], StartsWith("Interactions.GeomTieConnectorRep, Simulation.Model, Tie,"));
    EXPECT_THAT(names[15], StartsWith("Shared.Profile1D,"));
    EXPECT_EQ(log.count("registerOwnerType"), 5);
}

TEST_F(ModelTest, TheDisplayRestoresTheSelectFilter)
{
    open();
    options.selectFilter = {1};
    model()->cacheCurSelectFilter();
    options.selectFilter = {2};

    const auto events = strictCast<QEFIEventManagerInterface>(GeomServiceUtility::getEventMgr());
    std::int64_t domain = 0;
    ASSERT_OK(events->getEventDomain("KVR.Services.Display3DDataManager", domain));
    ASSERT_OK(events->publishEvent({domain, 100}));
    EXPECT_THAT(options.selectFilter, ElementsAre(1));
}

TEST_F(ModelTest, AFailedObjectModelIsReportedAndTriedAgain)
{
    {
        const host::ScopedFault fault("getModel");
        EXPECT_THAT(app.startSession(), FailedWith(160001));
    }
    ASSERT_OK(app.startSession());
    EXPECT_EQ(model()->getEOMModel(), app.objectModel().model());
}

TEST_F(ModelTest, ClosingTheDocumentFreesTheModel)
{
    const int box = make.box();
    make.sheet();
    open();
    const auto trashed = bodyObject(box);
    model()->addToFirstTrashList({trashed});
    ASSERT_OK(model()->moveEntitiesToTrashBin());
    const DisplayModelPtr closed = model();
    forgetEvents();
    app.close();

    EXPECT_EQ(closed->getRegisteredEntityCount(), 0);
    EXPECT_THAT(closed->closeDocument(), FailedWith(85012));
    EXPECT_EQ(dynamic_cast<GeomDisplayModel&>(*closed).compareReferenceCount(1), 0);
}

} // namespace
} // namespace kvr::zolt::test
