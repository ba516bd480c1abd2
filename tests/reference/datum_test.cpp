/*
 * Covers how datum points, axes and planes are shown, from their arrival in the model to their
 * removal. An edit in the modeler, or a direct call to the model, adds or removes display
 * entities; the tests then compare the events sent, the items in the scene and the primitives
 * drawn. Datums hang below a root folder that is made with the first of them and goes with the
 * last, and single ones have a second root. Further tests inject faults or withdraw services and
 * check what is reported and what is left.
 */
#include "lumivane/common/displayfolder.h"
#include "lumivane/common/managerqueries.h"
#include "tests/reference/referencetest.h"

namespace kvr::zolt::test {
namespace {

class Datums : public ReferenceTest
{
protected:
    // The datums are added by an edit after opening, so they reach the model as a change, and
    // their events are still waiting when a test begins.
    void SetUp() override
    {
        open();
        edit([&] {
            point = modeler.addDatumPoint({1, 2, 3});
            axis = modeler.addDatumAxis({0, 0, 0}, {0, 0, 9});
            plane = modeler.addDatumPlane({Point{0, 0, 1}, {4, 0, 1}, {4, 2, 1}, {0, 2, 1}});
        });
    }

    // The result of the search is dereferenced unchecked, so the id must belong to an item that is
    // in the scene.
    const SceneItem& item(int id) { return *scene().find(entity(id)); }
    // Each datum is drawn with a single profile, whose reference is also used to ask for its
    // primitives.
    const DrawnProfile& profile(int id) { return item(id).drawing.profiles.at(0); }
    std::vector<QEFFloat3> drawn(int id) { return pointsOf(item(id), profile(id)); }

    // The primitives that a datum has for its profile after the last tessellation.
    DrawnProfile primitivesOf(int id)
    {
        // The count starts at -1 so that a source which writes nothing can be told from one that
        // answers 0.
        DrawnProfile pulled{.reference = profile(id).reference, .primitiveCount = -1};
        int pointsPerPrimitive = 0;
        // A point answers through its own method, which gives no element counts; axis and plane
        // share the other one.
        EXPECT_OK(id == point ? item(id).source->getPointPrimitives(pulled.reference, pulled.primitiveCount,
                                                                    pointsPerPrimitive, pulled.indices, pulled.style)
                              : item(id).source->getPrimitives(pulled.reference, pulled.primitiveCount,
                                                               pulled.elementCounts, pulled.indices, pulled.style));
        return pulled;
    }

    int point = 0;
    int axis = 0;
    int plane = 0;
};

TEST_F(Datums, ArriveUnderOneRootAsAPointALineAndTwoTriangles)
{
    // The root is announced before its datums, in an event of its own, so a listener knows the
    // parent by the time the children come.
    EXPECT_THAT(takeEntityEvents(), ElementsAre(Added({FolderId::DatumRoot}), Added({point, axis, plane})));
    const EntityPtr root = entity(FolderId::DatumRoot);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getChildCount(), 3);
    EXPECT_EQ(layerKindOf(root), 3);

    EXPECT_THAT(drawn(point), ElementsAre(IsAt(1, 2, 3)));
    EXPECT_THAT(profile(point), HasColor(0xFFFFFF));
    EXPECT_THAT(drawn(axis), ElementsAre(IsAt(0, 0, 0), IsAt(0, 0, 9)));
    EXPECT_THAT(profile(axis), HasColor(0x00FFFF));
    // The four corners 0 to 3 are split into the triangles 0, 1, 3 and 1, 2, 3, which share the
    // diagonal between corners 1 and 3.
    EXPECT_THAT(drawn(plane),
                ElementsAre(IsAt(0, 0, 1), IsAt(4, 0, 1), IsAt(0, 2, 1), IsAt(4, 0, 1), IsAt(4, 2, 1), IsAt(0, 2, 1)));
    // One element count of 2 means both triangles belong to the same element.
    EXPECT_THAT(profile(plane).elementCounts, ElementsAre(2));
    EXPECT_EQ(profile(plane).style.opacity, 0.5);

    for (const int id : {point, axis, plane}) {
        EXPECT_EQ(toUtf8(entity(id)->getName()), "Datum_" + std::to_string(id));
        EXPECT_EQ(entity(id)->getParent(), root);
        EXPECT_EQ(scene().pick(item(id), profile(id), 0), entity(id));
        EXPECT_EQ(replayed(entity(id)), entity(id));
    }
}

TEST_F(Datums, TheRootGoesWithItsLastDatumAndUndoBringsANewOne)
{
    // Watches the objects without relying on their ids, which are the same again after the undo.
    const Watch root(entity(FolderId::DatumRoot));
    const Watch datum(entity(axis));
    forgetEvents();

    edit([&] { modeler.remove({point}); });
    // Two datums remain, so the root stays and only the point is named.
    EXPECT_THAT(takeEntityEvents(), ElementsAre(Deleted({point})));
    EXPECT_THAT(scene().shownItems(), SizeIs(2));
    ASSERT_OK(app.undo());
    EXPECT_THAT(takeEntityEvents(), ElementsAre(Added({point})));

    edit([&] { modeler.remove({point, axis, plane}); });
    // When the last datums go, the event names the root alone and not the datums below it.
    EXPECT_THAT(takeEntityEvents(), ElementsAre(Deleted({FolderId::DatumRoot})));
    EXPECT_THAT(scene().items(), IsEmpty());
    EXPECT_FALSE(entity(FolderId::DatumRoot));

    ASSERT_OK(app.undo());
    EXPECT_THAT(takeEntityEvents(), ElementsAre(Added({FolderId::DatumRoot}), Added({point, axis, plane})));
    EXPECT_THAT(scene().shownItems(), SizeIs(3));
    // The undo made new objects under the old ids; the earlier root and axis are gone and were not
    // kept for it.
    EXPECT_TRUE(root.isFreed());
    EXPECT_TRUE(datum.isFreed());
}

TEST_F(Datums, TheRootStaysWhileItHasADatumHoweverManyIdsAreListed)
{
    const int single = modeler.addDatumPoint({});
    // Puts the datum below the second root, so the ids removed next belong to two different roots.
    ASSERT_OK(model()->createDatumRoot(single));
    forgetEvents();

    // Four ids are listed and the first root has three datums, but the point is repeated and
    // single hangs elsewhere. Comparing the length of the list with the number of children would
    // take the root away while the plane still needs it.
    ASSERT_OK(model()->removeDisplayEntities({point, point, single, axis}));
    // The repeated id is reported once.
    EXPECT_THAT(takeEntityEvents(), ElementsAre(Deleted({point, single, axis})));
    EXPECT_THAT(scene().shownItems(), ElementsAre(&item(plane)));
}

TEST_F(Datums, OneThatGoesEndsAWalkOverTheirRoot)
{
    const auto root = entityAs<appfw::IEntityListInterface>(FolderId::DatumRoot);
    const auto walk = root->first();
    ASSERT_OK(model()->removeDisplayEntities({point}));
    EntityPtr next;
    // Removing a child ends a walk begun before it, even though two datums are left; a new walk
    // finds them.
    EXPECT_FALSE(walk->next(next));
    EXPECT_TRUE(root->first()->next(next));
}

// The event reports its own failure; the folder's maker does not report it again, with or without a display.
TEST_F(Datums, AFolderWhoseEventFailsIsReportedOnce)
{
    for (const bool withDisplay : {true, false}) {
        SCOPED_TRACE(withDisplay);
        // Takes the root away as well, so that the adding below has to make it anew.
        ASSERT_OK(model()->removeDisplayEntities({point, axis, plane}));
        // Lives until the end of the round, so the service is withdrawn during the adding and back
        // for the next removal.
        std::optional<WithoutService> noDisplay;
        if (!withDisplay)
            noDisplay.emplace(app, ServiceName::Display3DDataManager);
        {
            // Hits the first event, which is the folder's, as it is sent before that of the
            // datums.
            const host::ScopedFault fault("sendEvent", 1);
            EXPECT_OK(model()->addDisplayEntities({point, axis, plane}));
        }
        // A failed event does not undo the folder: it stays registered and the adding succeeds.
        EXPECT_TRUE(entity(FolderId::DatumRoot));
        // Reads down to the lowest severity, since a second report could be a mere trace.
        const std::vector<int> codes = takeMessageCodes(Severity::Trace);
        EXPECT_EQ(std::ranges::count(codes, host::InjectedFault), 1);
    }
}

// Each (code, severity) that a folder's making showed, beyond what it has shown in every case.
std::vector<std::pair<int, Severity>> shownByFolder(std::vector<GeomMessage> messages)
{
    std::vector<std::pair<int, Severity>> shown;
    for (const GeomMessage& message : messages)
        shown.emplace_back(message.result.code(), message.severity);
    // A folder has no parent to be found: the search reports that, and so does the attempt to hang it.
    const std::vector<std::pair<int, Severity>> always{{GEOM_ERR_UNSUPPORTED_KIND, Severity::Trace},
                                                       {GEOM_ERR_NO_PARENT_ENTITY, Severity::Trace}};
    // Checks that both are present before they are taken out. All their repeats are taken out too,
    // so a repeat of one of them would not show in the result.
    EXPECT_THAT(shown, IsSupersetOf(always));
    std::erase_if(shown, [&](const auto& each) { return std::ranges::find(always, each) != always.end(); });
    return shown;
}

// The datum root shows each failure once. The second datum root shows what each of its steps answered, the display's
// answer only when it gave a node, and the datum's adding shows the folder's last answer again.
TEST_F(Datums, EachFolderShowsWhatItsStepsAnswered)
{
    const int single = modeler.addDatumPoint({});
    const auto trace = std::pair{host::InjectedFault, Severity::Trace};
    const auto warning = std::pair{host::InjectedFault, Severity::Warning};
    struct Case
    {
        bool second;
        const char* call;
        std::vector<std::pair<int, Severity>> shown;
    };
    // The order within a case matters. A failed event of the second root, for instance, shows a
    // warning first and then a trace, while the first root shows the warning alone.
    for (const auto& [second, call, shown] : {Case{false, "sendEvent", {warning}},
                                              {false, "getEntityNode", {trace}},
                                              {true, "createDisplayLayer", {trace, trace}},
                                              {true, "sendEvent", {warning, trace}},
                                              {true, "getEntityNode", {trace}}}) {
        SCOPED_TRACE(std::string(second ? "second " : "first ") + call);
        // The first root has to be gone before each case, or adding would not make a folder. The
        // second is removed at the end of its case for the same reason.
        if (!second) {
            ASSERT_OK(model()->removeDisplayEntities({point, axis, plane}));
        }
        // Drops what the preparation reported, so that only messages of the faulty call are
        // compared.
        takeMessages(Severity::Trace);
        {
            const host::ScopedFault fault(call, 1);
            // Whichever step fails, the call succeeds and the folder exists afterwards.
            EXPECT_OK(second ? model()->createDatumRoot(single) : model()->addDisplayEntities({point, axis, plane}));
        }
        EXPECT_TRUE(entity(second ? FolderId::SecondDatumRoot : FolderId::DatumRoot));
        EXPECT_THAT(shownByFolder(takeMessages(Severity::Trace)), ElementsAreArray(shown));
        if (second) {
            ASSERT_OK(model()->removeDatumRoot());
        }
    }
    takeMessages(Severity::Trace);
}

TEST_F(Datums, OneThatHasJustArrivedCanBeRemovedAndAddedAgain)
{
    ASSERT_OK(model()->removeDisplayEntities({axis}));
    // The axis is still in the core, but the lookup does not bring its entity back; that takes an
    // explicit adding.
    EXPECT_FALSE(model()->getDisplayEntityByVTKId(axis));
    ASSERT_OK(model()->addDisplayEntities({axis}));
    EXPECT_THAT(scene().shownItems(), SizeIs(3));
}

TEST_F(Datums, SingleOnesHaveASecondRootThatCanBeRemovedAndMadeAgain)
{
    const int single = modeler.addDatumPoint({});
    forgetEvents();
    // The second round shows that nothing of the removed root stands in the way of a new one.
    for (int round = 0; round < 2; ++round) {
        ASSERT_OK(model()->createDatumRoot(single));
        // Repeating the call for a datum already shown has no effect: the events below are those
        // of one call.
        ASSERT_OK(model()->createDatumRoot(single));
        EXPECT_THAT(takeEntityEvents(), ElementsAre(Added({FolderId::SecondDatumRoot}), Added({single})));
        // The three datums of SetUp() and the single one.
        EXPECT_THAT(scene().shownItems(), SizeIs(4));
        const Watch root(scene().folders().back());
        EXPECT_EQ(layerKindOf(scene().folders().back()), 4);

        ASSERT_OK(model()->removeDatumRoot());
        // One event names the datum and then its root, unlike the first root, which is named
        // without its datums.
        EXPECT_THAT(takeEntityEvents(), ElementsAre(Deleted({single, FolderId::SecondDatumRoot})));
        EXPECT_THAT(scene().shownItems(), SizeIs(3));
        // Their managers hold what they handed out last.
        entities({point, FolderId::DatumRoot});
        EXPECT_TRUE(root.isFreed());
    }
}

// Their managers delete only faces, edges and vertices, so a picked datum, sketch or folder stays.
TEST_F(Datums, NeitherTheyNorSketchesNorTheirFoldersAreDeleted)
{
    const int sketch = modeler.addSketch();
    modeler.addSketchEntity(sketch, gsc::VTKEntityType::Point2D, {{1, 2}});
    ASSERT_OK(session().showSketch(sketch));
    forgetEvents();

    for (const int id : {point, FolderId::DatumRoot, sketch, FolderId::SketchRoot}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(entity(id));
        // The removal is answered with success although nothing goes, so the result alone does not
        // tell whether an entity was deleted.
        EXPECT_OK(remove({id}));
    }
    EXPECT_THAT(takeEntityEvents(), IsEmpty());
    EXPECT_TRUE(core.entity(point) && core.entity(sketch));
    EXPECT_THAT(scene().shownItems(), SizeIs(4));
}

TEST_F(Datums, IndicesCountFromWhatThePointListAlreadyHolds)
{
    // Stands for points that other items have put into the shared list. Each tessellation appends
    // to it, so the order of the loop decides the indices: the point gets 3, the axis 4 and 5, and
    // the plane's corners 6 to 9.
    QEFSequence<QEFFloat3> points{{}, {}, {}};
    for (const int id : {point, axis, plane})
        ASSERT_OK(item(id).source->getTessellation(points));
    EXPECT_THAT(primitivesOf(point).indices, ElementsAre(3));
    EXPECT_THAT(primitivesOf(axis).indices, ElementsAre(4, 5));
    // The plane adds four points and uses two of them twice, which gives six indices.
    EXPECT_THAT(primitivesOf(plane).indices, ElementsAre(6, 7, 9, 7, 8, 9));
}

TEST_F(Datums, AFailedQueryIsAnsweredAndLeavesNoPrimitive)
{
    // The last value is the number of messages expected: a failing point only returns its error,
    // while the others also report it once.
    const std::tuple<int, const char*, std::size_t> cases[] = {
        {point, "GetPoint", 0}, {axis, "GetStartPoint", 1}, {axis, "GetEndPoint", 1}, {plane, "GetCornerPoints", 1}};
    for (const auto& [id, call, messageCount] : cases) {
        SCOPED_TRACE(call);
        const host::ScopedFault fault(call);
        QEFSequence<QEFFloat3> points;
        EXPECT_THAT(item(id).source->getTessellation(points), FailedWith(host::InjectedFault));
        EXPECT_THAT(takeMessages(), SizeIs(messageCount));
        // This holds for a failing GetEndPoint as well: no lone start point is left in the list.
        EXPECT_THAT(points, IsEmpty());
        // The datum was drawn before, so the primitives of that earlier tessellation have to be
        // cleared by the failed one.
        EXPECT_THAT(primitivesOf(id),
                    AllOf(Field(&DrawnProfile::primitiveCount, 0), Field(&DrawnProfile::elementCounts, IsEmpty()),
                          Field(&DrawnProfile::indices, IsEmpty())));
    }
}

TEST_F(Datums, ExpandToAContainerOfThemselvesUnlessNoneCanBeMade)
{
    QEFSmartPointer<appfw::IEntRefInterface> container;
    // The folder answers with a reference to itself and not with those of its datums.
    for (const int id : {axis, FolderId::DatumRoot}) {
        ASSERT_OK(entity(id)->expandToEntityRefList(container));
        EXPECT_THAT(membersOf(*container), ElementsAre(entity(id)->getEntityReference()));
    }

    for (const int id : {axis, FolderId::DatumRoot}) {
        // Fills the container first, so that the check below proves it was emptied and not just
        // never set.
        ASSERT_OK(entity(id)->expandToEntityRefList(container));
        const host::ScopedFault fault("createEntRef");
        // A container that cannot be made is no error; the caller has to test the pointer.
        EXPECT_OK(entity(id)->expandToEntityRefList(container));
        EXPECT_FALSE(container);
    }
}

// The service that makes containers is kept once found.
TEST_F(Datums, ExpandWithTheServiceFoundFirst)
{
    QEFSmartPointer<appfw::IEntRefInterface> container;
    // Makes the service known before it is withdrawn. Only the axis is expanded here, yet the root
    // manages without the service too, so what was found is not kept per entity.
    ASSERT_OK(entity(axis)->expandToEntityRefList(container));
    const WithoutService withdrawn(app, ServiceName::EntityReferenceList);
    for (const int id : {axis, FolderId::DatumRoot}) {
        // Without this the container of the previous call could pass for a new answer.
        container.reset();
        ASSERT_OK(entity(id)->expandToEntityRefList(container));
        ASSERT_TRUE(container);
        EXPECT_THAT(membersOf(*container), ElementsAre(entity(id)->getEntityReference()));
    }
}

} // namespace
} // namespace kvr::zolt::test
