/*
 * Follows seed points from their creation on a face or a tie through drawing, picking, recording,
 * deletion and undo. The tests change the model through the modeler or the application and then
 * compare several views of one seed point: the entity events, the children of the root folder, the
 * lists of the bodies and the drawn points. These views are updated separately, so each change is
 * checked in more than one. Injected failures of single core calls show what remains when the core
 * gives no answer.
 */
#include "tests/connections/connectiontest.h"

#include "lumivane/seedpoints/geomdisplayseedpoint.h"

namespace kvr::zolt::test {
namespace {

// A box of side 10, and a point body 5 above the middle of its top.
class SeedPoints : public ConnectionTest
{
protected:
    // Made from the acorn at (5, 5, 15), so the seed point has a place of its own and a projection
    // on the top face at (5, 5, 10). The one made from coordinates lies on the face and has no
    // acorn.
    int addAboveTop() { return modeler.addHardPoint(top, acorn); }
    int addOnTop(double x = 2) { return modeler.addHardPoint(top, {x, 2, 10}); }
    appfw::EntityPtr root()
    {
        return quietCast<appfw::IEntityInterface>(model()->getDisplayEntityByVTKId(FolderId::SeedPointRoot));
    }
    auto connector(int id) { return entityAs<EOM::IEOMVirtualConnectorInterface>(id); }

    // Members are initialized in the order of declaration: the part comes before the bodies that
    // go into it, and the box before the face that is looked up on it.
    const int part = make.part("Block");
    const int box = make.box({}, {10, 10, 10}, {.part = part, .name = "Box"});
    const int acorn = make.pointBody({5, 5, 15}, {.part = part, .name = "Probe"});
    const int top = make.faceAt(box, {5, 5, 10});
};

TEST_F(SeedPoints, TheFirstIsAnnouncedByItsFolderAndTheSecondByItself)
{
    open();
    // The folder comes into being with the first seed point. Its event covers the child, so no
    // second event may follow for the seed point itself.
    EXPECT_FALSE(root());
    const int first = edit([&] { return addAboveTop(); });
    EXPECT_THAT(takeEntityEvents(), ElementsAre(Added({FolderId::SeedPointRoot})));
    const int second = edit([&] { return addOnTop(); });
    EXPECT_THAT(takeEntityEvents(), ElementsAre(Added({second})));

    EXPECT_EQ(root()->getName(), "SeedPointRoot_2147483630");
    // The folder lists the newest first, while the bodies list their seed points in order of
    // creation. The acorn knows only the one made from it.
    EXPECT_THAT(childIdsOf(root()), ElementsAre(second, first));
    EXPECT_EQ(root()->findChildByName("SeedPoint 2"), entity(second));
    EXPECT_EQ(entity(first)->getParent(), root());
    EXPECT_THAT(seedPointsOf(box), ElementsAre(first, second));
    EXPECT_THAT(seedPointsOf(acorn), ElementsAre(first));
    EXPECT_THAT(shown(AssociatedSeedPoint), ElementsAre(first, second));
}

TEST_F(SeedPoints, AreDrawnAsSquareTriangleAndLineAndFollowTheirBodies)
{
    const int projected = addAboveTop();
    const int plain = addOnTop();
    open();
    // The square sits at the projection on the face, the triangle at the acorn, and the line joins
    // the two. Without an acorn only the square is left, hence the single profile.
    EXPECT_THAT(drawn(projected, BasicSeedPoint), ElementsAre(IsAt(5, 5, 10)));
    EXPECT_THAT(drawn(projected, AssociatedSeedPointTriangle), ElementsAre(IsAt(5, 5, 15)));
    EXPECT_THAT(drawn(projected, AssociatedSeedPointLine), ElementsAre(IsAt(5, 5, 15), IsAt(5, 5, 10)));
    EXPECT_THAT(drawn(plain, BasicSeedPoint), ElementsAre(IsAt(2, 2, 10)));
    EXPECT_THAT(scene().find(entity(plain))->drawing.profiles, SizeIs(1));

    const host::SceneItem& item = *scene().find(entity(projected));
    for (const host::DrawnProfile& profile : item.drawing.profiles) {
        EXPECT_EQ(profile.style.rgb, (ddm::Rgb{95, 245, 245}));
        EXPECT_TRUE(isSameObject(profile.reference.owner, session().partObject(part)->getPersistentObject()));
        // Each piece has a reference of its own for drawing, and a pick on any of them must lead
        // back to the seed point.
        EXPECT_EQ(item.source->getPickEntity(profile.reference, 0), EntityReference{.privateId = projected});
    }

    // Lowering the box by 1 moves its top from 10 to 9. The acorn stays at 15, so just the lower
    // end of the line follows.
    ASSERT_OK(app.transform(entities({box}), {.translation = {0, 0, -1}}));
    EXPECT_THAT(drawn(projected, AssociatedSeedPointLine), ElementsAre(IsAt(5, 5, 15), IsAt(5, 5, 9)));
    ASSERT_OK(app.undo());
    EXPECT_THAT(drawn(plain, BasicSeedPoint), ElementsAre(IsAt(2, 2, 10)));
}

TEST_F(SeedPoints, IndexTheirOwnPointsInAListThatHoldsOthers)
{
    const int seed = addAboveTop();
    open();
    const auto item = entityAs<ddm::I3DItemInterface>(seed);
    // Three points of others are already in the list. The seed point appends its own behind them:
    // the line takes 3 and 4, the triangle 5 and the square 6. Indices counted from zero would
    // draw the points of others.
    QEFSequence<QEFFloat3> points(std::vector<QEFFloat3>(3));
    ASSERT_OK(item->getTessellation(points));

    int count = -1;
    int perPrimitive = 0;
    QEFSequence<int> counts, indices;
    ddm::DisplayAttributeValue style;
    item->getPrimitives({.typeId = typeId(AssociatedSeedPointLine)}, count, counts, indices, style);
    EXPECT_THAT(indices, ElementsAre(3, 4));
    // The same indices sequence serves each round, so a piece that the seed point lacks, such as
    // Vertex, must empty it and not leave the 6 of the round before.
    for (const auto& [piece, expected] :
         {std::pair(AssociatedSeedPointTriangle, Ids{5}), {BasicSeedPoint, {6}}, {Vertex, {}}}) {
        item->getPointPrimitives({.typeId = typeId(piece)}, count, perPrimitive, indices, style);
        EXPECT_THAT(indices, ElementsAreArray(expected));
    }
}

TEST_F(SeedPoints, APositionThatTheCoreCannotGiveIsNeitherDrawnNorRecorded)
{
    const int seed = addAboveTop();
    open();
    // Either position alone is enough to fail the whole tessellation. The list stays empty, so no
    // half of a seed point gets drawn.
    for (const char* call : {"GetProjectPosition", "GetPointStruct"}) {
        const ScopedFault fault(call);
        QEFSequence<QEFFloat3> points;
        EXPECT_THAT(entityAs<ddm::I3DItemInterface>(seed)->getTessellation(points), FailedWith(host::InjectedFault));
        EXPECT_THAT(points, IsEmpty());
    }
    const ScopedFault fault("GetProjectPosition");
    EXPECT_EQ(entityAs<appfw::IRecordableInterface>(seed)->getRecordReference().kind,
              appfw::RecordableCall::Kind::Empty);
}

TEST_F(SeedPoints, RegisterTheirMarkersOncePerProcess)
{
    // The registration happens once in a process, so an earlier test or a repeated run would have
    // used it up and the counts below would not hold.
    if (UnitTest::GetInstance()->test_to_run_count() > 1 || GTEST_FLAG_GET(repeat) != 1)
        GTEST_SKIP() << "needs a process of its own, which ctest gives it";
    addAboveTop();
    addOnTop();
    const CallLog log;
    open();
    ASSERT_OK(app.reopen());
    // Two marker types in three states each make six calls. The second seed point and the reopened
    // document add none.
    EXPECT_EQ(log.count("setTypeAttributes"), 6);
    EXPECT_EQ(log.count("refreshItems"), 4);
    for (const int state : {0, 1, 4}) {
        EXPECT_EQ(app.display().dataManager().typeAttributes(typeId(AssociatedSeedPointTriangle), state)->values.size,
                  18);
        EXPECT_EQ(app.display().dataManager().typeAttributes(typeId(BasicSeedPoint), state)->values.size, 5);
    }
}

TEST_F(SeedPoints, ANewOneOnAHiddenBodyIsHiddenToo)
{
    open();
    ASSERT_OK(app.setVisible(entity(box), false));
    const int seed = edit([&] { return addOnTop(); });
    EXPECT_FALSE(scene().find(entity(seed))->isShown());
}

TEST_F(SeedPoints, ARecordedCallFindsItAgainOnAFaceAndOnATie)
{
    const int onFace = addAboveTop();
    // A second seed point on the same face, so that the replay has to tell them apart by position.
    addOnTop();
    // At y = -5 the sheets keep clear of the box, which begins at y = 0.
    const TiedSheets sheets = tieSheets(part, part, -5);
    const int onTie = modeler.addHardPoint(sheets.tie, {3, -5, 0});
    open();
    EXPECT_EQ(replayed(onFace), entity(onFace));
    EXPECT_EQ(replayed(onTie), entity(onTie));
    EXPECT_EQ(
        entityAs<appfw::IRecordableInterface>(onTie)->getRecordReference().arguments[0].value.get<EntityReference>(),
        entity(sheets.tie)->getEntityReference());
    EXPECT_THAT(seedPointsOf(sheets.tie), ElementsAre(onTie));

    const auto seedManager = service()->getDisplaySeedPointManager();
    EXPECT_FALSE(seedManager->getSeedPointBy3DPoint({.privateId = top}, {5, 5}));
    // This point lies on the top face, but the seed points there are at (5, 5, 10) and (2, 2, 10).
    // A position without a seed point gives an empty pointer and not the nearest one.
    EXPECT_FALSE(seedManager->getSeedPointBy3DPoint({.privateId = top}, {9, 9, 10}));
}

TEST_F(SeedPoints, AScriptReachesThemThroughTheirAcornsAndLeavesTheOthersOut)
{
    // Braces evaluate from left to right, so the one without an acorn comes first in the
    // selection. The script skips it without a trace and still numbers its first point 1.
    const Ids seeds{addOnTop(), addAboveTop()};
    open();
    EXPECT_EQ(collectionScript(entities(seeds)), R"(entities_1 = zolt.EntityCollection()
point_1 = zolt.getPoint( pathName = "Model/Block/Probe" )

seedPoint = point_1.getAssociatedSeedPoint()
entities_1.append(seedPoint)
)");
}

TEST_F(SeedPoints, DeletingOneOfTwoIsUndoneAndRedoneAndClosingFreesAll)
{
    const int seed = addAboveTop();
    const int other = addOnTop();
    open();
    {
        // Held in a block of its own, so that the reference of the test is gone before the
        // document closes and cannot be what keeps the object alive.
        const appfw::EntityPtr object = entity(seed);
        // Used after the first deletion and after each redo, since both must leave the same state.
        // It also takes the events, so the next step starts with none.
        const auto expectDeleted = [&] {
            EXPECT_THAT(takeEntityEvents(), ElementsAre(Deleted({seed})));
            EXPECT_THAT(childIdsOf(root()), ElementsAre(other));
            EXPECT_FALSE(root()->getChildList()->contains(object));
            EXPECT_FALSE(model()->getDisplayEntityByVTKId(seed));
            EXPECT_THAT(seedPointsOf(box), ElementsAre(other));
            EXPECT_THAT(seedPointsOf(acorn), IsEmpty());
            EXPECT_THAT(shown(AssociatedSeedPoint), ElementsAre(other));
            EXPECT_TRUE(strictCast<EOM::IEOMObjectInterface>(object)->isDeleted());
        };
        ASSERT_OK(remove({seed}));
        expectDeleted();
        // Two rounds show that an undo still works after a redo. Each time the very same object
        // must return, as others may hold pointers to it.
        for (int round = 0; round < 2; ++round) {
            ASSERT_OK(app.undo());
            EXPECT_THAT(takeEntityEvents(), ElementsAre(Added({seed})));
            EXPECT_EQ(entity(seed), object);
            EXPECT_TRUE(root()->getChildList()->contains(object));
            EXPECT_THAT(drawn(seed, AssociatedSeedPointLine), ElementsAre(IsAt(5, 5, 15), IsAt(5, 5, 10)));
            ASSERT_OK(app.redo());
            expectDeleted();
        }
        // The deleted one waits in the trash for a redo that may never come, but not beyond the document.
        strictCast<QEFIServiceAccess>(object)->trackObject();
    }
    close();
}

TEST_F(SeedPoints, ADeletionSucceedsWhenAnyOfThemGoes)
{
    const int seed = addOnTop();
    open();
    {
        // With the only deletion refused, the call fails as a whole and must not leave an undo
        // step that would undo nothing.
        const ScopedFault fault("GSCDeleteHardPoints");
        EXPECT_THAT(remove({seed}), NotImplemented());
        EXPECT_THAT(takeMessages(), ElementsAre(Field(&GeomMessage::line, 176)));
        EXPECT_FALSE(app.framework().undoStack().canUndo());
    }
    const CallLog log;
    // The box is not deleted along with the seed point, yet the call succeeds because one of the
    // two went.
    ASSERT_OK(remove({seed, box}));
    EXPECT_THAT(log.argumentsOf("OpenOperationMark"), ElementsAre("48"));
    EXPECT_FALSE(entity(seed));
    EXPECT_TRUE(entity(box));
    EXPECT_THAT(takeEvents("Geomplugin.ImportComplete"), IsEmpty());
}

TEST_F(SeedPoints, GoWithTheirAcornOrTheirFaceAndComeBack)
{
    const int seed = addAboveTop();
    open();
    // The seed point depends on all three, so losing any one takes it off the display. Each round
    // ends with an undo, which gives the next one the full model again.
    for (const int doomed : {acorn, top, box}) {
        edit([&] { modeler.remove({doomed}); });
        EXPECT_THAT(shown(AssociatedSeedPoint), IsEmpty());
        ASSERT_OK(app.undo());
        EXPECT_THAT(drawn(seed, AssociatedSeedPointLine), ElementsAre(IsAt(5, 5, 15), IsAt(5, 5, 10)));
        EXPECT_EQ(connector(seed)->getName(), "SeedPoint");
        EXPECT_THAT(seedPointsOf(box), ElementsAre(seed));
    }
}

TEST_F(SeedPoints, FollowTheirFaceIntoAnotherBodyUnlessTheCoreDoesNotTell)
{
    const int seed = addOnTop();
    const int other = addOnTop(4);
    const int heir = make.box({20, 0, 0});
    open();
    {
        // The core cannot say which body the seed point now belongs to. The failure is reported,
        // the update still succeeds, and the seed point stays with the box.
        const ScopedFault fault("GetTargetVTKID");
        ASSERT_OK(model()->updateHardPoints({}, {}, {seed}));
        EXPECT_THAT(takeMessageCodes(), ElementsAre(host::InjectedFault));
        EXPECT_THAT(seedPointsOf(box), ElementsAre(seed, other));
    }

    ASSERT_OK(remove({other}));
    {
        // Brought back, it keeps the body that it had.
        const ScopedFault fault("GetTargetVTKID");
        ASSERT_OK(app.undo());
        EXPECT_THAT(takeMessageCodes(), Contains(host::InjectedFault));
        EXPECT_THAT(seedPointsOf(box), ElementsAre(seed, other));
    }

    // The box goes into the heir, and both seed points move to its list with it. They are moved
    // and not made anew, so the connector is not marked as deleted.
    edit([&] { modeler.absorbBody(heir, box); });
    EXPECT_THAT(seedPointsOf(heir), ElementsAre(seed, other));
    EXPECT_THAT(seedPointsOf(box), IsEmpty());
    EXPECT_TRUE(isSameObject(connector(seed)->getParent(), entity(heir)));
    EXPECT_FALSE(connector(seed)->isDeleted());

    ASSERT_OK(app.undo());
    EXPECT_THAT(seedPointsOf(box), ElementsAre(seed, other));
    EXPECT_TRUE(isSameObject(connector(seed)->getParent(), entity(box)));
    // The order in the scene may change on the way, so only the set of ids counts here.
    EXPECT_THAT(shown(AssociatedSeedPoint), UnorderedElementsAre(seed, other));
}

TEST_F(SeedPoints, OneThatIsCreatedAgainIsRelinkedAndListedOnce)
{
    const int seed = addAboveTop();
    open();
    // Strips the links and changes the name, then announces the seed point as new. The update must
    // restore the target but keep the name, and the folder must not list it twice. The other id
    // belongs to nothing in the model and is passed over without an event.
    connector(seed)->setTargets({});
    connector(seed)->setName("Renamed");
    ASSERT_OK(model()->updateHardPoints({}, {seed, 987654}, {}));

    EXPECT_THAT(takeEntityEvents(), ElementsAre(Added({seed})));
    ASSERT_THAT(connector(seed)->getTargets(), SizeIs(1));
    EXPECT_TRUE(isSameObject(connector(seed)->getTargets().front()->getParent(), entity(acorn)));
    EXPECT_THAT(childIdsOf(root()), ElementsAre(seed));
    EXPECT_EQ(root()->findChildByName("Renamed"), entity(seed));
    EXPECT_THAT(seedPointsOf(box), ElementsAre(seed));
}

TEST_F(SeedPoints, AnUnboundOneAnswersEmptyOrFails)
{
    open();
    QEFSmartPointer<EOM::IEOMExtensionInterface> extension;
    manager<EOM::IEOMExtensionFactoryInterface>(AssociatedSeedPoint)->createExtension(extension);
    // Only a reference: extension owns the object and has to live as long as it is used. The
    // object comes straight from the factory and was never bound to an entity, so each call has to
    // cope without one.
    auto& seed = dynamic_cast<GeomDisplaySeedPoint&>(*extension);

    QEFSequence<EntityReference> references;
    QEFSequence<ddm::DisplayProfileRecord> profiles;
    EXPECT_THAT(seed.getDisplayProfiles(references, profiles), NotImplemented());
    EXPECT_THAT(seed.registerDisplayProperties(), FailedWith(GEOM_ERR_GENERAL));
    EXPECT_EQ(seed.getRecordReference().kind, appfw::RecordableCall::Kind::Empty);
    EXPECT_FALSE(seed.getReferenceOwner());
    EXPECT_EQ(seed.getOperationState(2, 1), 1);
    EXPECT_OK(seed.initialize());
}

} // namespace
} // namespace kvr::zolt::test
