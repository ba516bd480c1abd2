/*
 * Checks how the parts of a root assembly are loaded into the display model: which bodies get
 * registered, whether a stored object-model body is taken over or a new one made, and what is
 * shown, reported and listed. Geometry is made in the core first. A test then either opens the
 * document as a whole, or starts the session with just its structure, puts stored bodies under the
 * parts and issues the load itself. Results are read back through the registry, the object model
 * and the call log. Options, stored bodies and faults have to be in place before the load they are
 * meant to influence.
 */
#include "tests/model/modeltest.h"
#include "tests/support/step/board.h"

#include "appfw/baseplugin.h"
#include "appfw/viewport.h"

#include <sstream>

namespace kvr::zolt::test {
namespace {

class LoadingTest : public ModelTest
{
protected:
    // Hands the load the member list instead of a temporary, so that a test can look at what the
    // load left in it. Without part ids the list starts empty, and a restoring load then covers
    // the whole assembly, as the test with two hundred parts shows.
    QEFResult_22_3 load(LoadMode mode, QEFSequence<int> partIds = {})
    {
        listedParts = std::move(partIds);
        return model()->loadRootAssemblyParts(core.rootAssembly(), mode, listedParts);
    }

    // Stops short of loading bodies. Tests that store bodies or choose the load mode call this in
    // place of open(), and call it before store(), which needs the part's object.
    void startWithStructure()
    {
        ASSERT_OK(app.startSession());
        ASSERT_OK(app.mirrorStructure());
    }

    // Tells whether a visibility has been set for the body at all, not whether the body is
    // visible. The body must be registered, since its display entity is used without a check.
    bool hasVisibility(int bodyId)
    {
        const auto body = strictCast<appfw::IEntityInterface>(model()->getDisplayEntityByVTKId(bodyId));
        QEFAny_22_3 value;
        // Starts as true, so a query that leaves it untouched counts as "no visibility set".
        bool notSet = true;
        EXPECT_OK(app.framework().viewport().getViewProperty("visibility", body->getEntityReference(), value, notSet));
        return !notSet;
    }

    // Gives -1 when the body has no colour to report. That cannot be mistaken for a packed colour,
    // where pure red is 0xFF0000.
    int colorOf(int bodyId)
    {
        gsc::GSCColor color;
        return strictCast<gsc::QEFIVTKTopologyEntityInterface>(core.entity(bodyId))->GetColor(color).isOk()
                   ? color.packed()
                   : -1;
    }

    // Stores a body as a file would: its display object is bound to nothing.
    QEFSmartPointer<EOM::IEOMGeomBodyInterface> store(int partId, int bodyId, const std::string& persistentId)
    {
        const auto body = partObject(partId)->createGeomBody("Stored");
        // The persistent id is written twice, on the geometry below the body and, together with
        // the body id, in the persistent record. Both ids are parameters so that a test can store
        // a pair that disagrees with the core.
        body->getGeometry(typeId(GeomPluginEntityType::Body), bodyId)->setPersistentId(persistentId);
        EXPECT_OK(strictCast<CAEData::IGeomBodyInterface>(body->getPersistentObject())
                      ->setGeometryId({bodyId, persistentId}));
        return body;
    }

    // Stores the body with the part, id and persistent id the core has for it now, so a restoring
    // load can match it.
    QEFSmartPointer<EOM::IEOMGeomBodyInterface> store(int bodyId)
    {
        return store(core.partOf(bodyId), bodyId, core.persistentIdOf(bodyId));
    }

    // Input and output of the latest load() call; the next call overwrites it.
    QEFSequence<int> listedParts;
};

TEST_F(LoadingTest, ABoxBecomesOneObjectWithItsBodyInTheObjectModel)
{
    const int part = make.part("Base/Plate");
    const int box = make.box({}, {1, 1, 1}, {.part = part, .name = "Block:1"});
    open();

    const appfw::EntityPtr body = entity(box);
    ASSERT_TRUE(body);
    // The slash in "Base/Plate" and the colon in "Block:1" both turn into underscores. Left alone,
    // the slash would read as one more level of the path.
    EXPECT_EQ(body->getPath(), u"/Model Files/Root Assembly/Base_Plate/Block_1");
    EXPECT_EQ(core.nameOf(box), "Block_1");
    EXPECT_TRUE(isSameObject(body, app.objectModel().findByVtkId(box)));
    EXPECT_TRUE(isSameObject(body, model()->getParentDisplayEntity(make.faces(box)[0])));
    EXPECT_EQ(model()->getPartVTKId(body->getParent()), part);
    EXPECT_TRUE(isRegistered(make.regions(box)[0]));
    EXPECT_NE(colorOf(box), -1);
}

// What one load mode is expected to do to a part that already has a stored body.
struct ModeCase
{
    LoadMode mode;
    // False means that the id ends up bound to a different object than the stored one.
    bool usesStoredBody;
    bool showsBody;
    bool reportsBody;
    // True if the list passed in grows from one entry to two.
    bool listsPart;
};

class LoadModeTest : public LoadingTest, public WithParamInterface<ModeCase>
{};

TEST_P(LoadModeTest, FindsOrMakesShowsAndReports)
{
    const ModeCase expected = GetParam();
    const int box = make.box();
    const int part = core.partOf(box);
    startWithStructure();
    const auto stored = store(box);

    // Created after the set-up, so the count below covers the load alone.
    const host::CallLog log;
    ASSERT_OK(load(expected.mode, {part}));

    // Fatal on purpose: hasVisibility() below dereferences the registered entity.
    ASSERT_TRUE(isRegistered(box));
    EXPECT_EQ(bodyObject(box) == stored, expected.usesStoredBody);
    EXPECT_EQ(hasVisibility(box), expected.showsBody);
    EXPECT_EQ(log.count("markEntitiesUpdated"), expected.reportsBody ? 1 : 0);
    EXPECT_EQ(listedParts.size(), expected.listsPart ? 2u : 1u);
}

// Importing and rebuilding make a new body, while restoring and reloading take over the stored
// one. The four flags are independent: a rebuilt part is shown but not reported, a reloaded one
// reported but not shown. The test names use the numeric value of the mode, so the values must
// differ and must not be negative, as a minus sign is not allowed in a test name.
INSTANTIATE_TEST_SUITE_P(, LoadModeTest,
                         Values(ModeCase{LoadMode::ImportAll, false, true, true, true},
                                ModeCase{LoadMode::RestoreAll, true, true, true, false},
                                ModeCase{LoadMode::RestoreParts, true, false, false, false},
                                ModeCase{LoadMode::ImportParts, false, true, true, true},
                                ModeCase{LoadMode::RebuildParts, false, true, false, false},
                                ModeCase{LoadMode::ReloadParts, true, false, true, false}),
                         [](const auto& info) { return "Mode" + std::to_string(static_cast<int>(info.param.mode)); });

// The same unload request is made twice. The first leaves the box alone because opening has just
// registered it; the second takes effect because an update lies in between.
TEST_F(LoadingTest, UnloadingSparesWhatWasRegisteredSinceTheLastUpdate)
{
    const int box = make.box();
    const int other = make.box();
    open();

    ASSERT_OK(load(LoadMode::UnloadParts, {core.partOf(box)}));
    EXPECT_TRUE(isRegistered(box));

    // All lists are empty, so no geometry changes. The call is made just to end the protection of
    // freshly registered bodies.
    model()->updateFromGeometryChanges({}, {}, {}, UpdateMode::Ordinary);
    ASSERT_OK(load(LoadMode::UnloadParts, {core.partOf(box)}));
    EXPECT_FALSE(isRegistered(box));
    // The other box was registered at the same time but its part was not named in the request.
    EXPECT_TRUE(isRegistered(other));
}

// The parameter says whether the load happens while a file is being opened.
class ReopeningTest : public LoadingTest, public WithParamInterface<bool>
{
protected:
    // The ids of a logged list such as "0, [4, 9]".
    static Ids idsIn(const std::string& logged)
    {
        Ids ids;
        // Starts behind the bracket, so "0, [4, 9]" leaves "4, 9]". Were there no bracket, npos +
        // 1 would wrap to 0 and the whole text would be read.
        std::istringstream list(logged.substr(logged.find('[') + 1));
        // For "4, 9]" this reads 4, ignore() drops the comma, the next read skips the blank and
        // gives 9, ignore() drops the bracket, and the following read fails and ends the loop. An
        // empty list "[]" fails on the first read and gives no ids.
        for (int id = 0; list >> id; list.ignore())
            ids.push_back(id);
        return ids;
    }
};

TEST_P(ReopeningTest, TwoHundredStoredPartsLoadInParallel)
{
    constexpr int partCount = 200;
    Ids boxes;
    for (int i = 0; i < partCount; ++i)
        boxes.push_back(make.box({2.0 * i, 0, 0}));
    startWithStructure();
    std::vector<QEFSmartPointer<EOM::IEOMGeomBodyInterface>> stored;
    for (const int box : boxes)
        stored.push_back(store(box));
    // Sits under the part of the eighth box, but neither its id nor its persistent id belongs to a
    // body of the core. The load has to delete it rather than bind it.
    const auto surplus = store(core.partOf(boxes[7]), 1'000'000, "gone");

    options.fileOpening = GetParam();
    const host::CallLog log;
    ASSERT_OK(load(LoadMode::RestoreAll));

    // 200 bodies and 200 regions make 400. The surplus body would show up here as an excess.
    EXPECT_EQ(model()->getRegisteredEntityCount(), 2 * partCount); // a body and its region
    const auto reports = log.argumentsOf("markEntitiesUpdated");
    // One call for the whole load, not one for each part or worker. The ids in it may come in any
    // order, hence the unordered comparison.
    ASSERT_THAT(reports, SizeIs(1));
    EXPECT_THAT(idsIn(reports[0]), UnorderedElementsAreArray(boxes)) << "each body is reported once";
    for (int i = 0; i < partCount; ++i) {
        // Index i ties a box to the object stored for it, so a mix-up between parts loaded side by
        // side would be seen.
        ASSERT_EQ(bodyObject(boxes[i]), stored[i]);
        // While a file is being opened the load sets no visibility of its own.
        EXPECT_EQ(hasVisibility(boxes[i]), !options.fileOpening);
    }
    EXPECT_TRUE(surplus->isDeleted());
    EXPECT_THAT(listedParts, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, ReopeningTest, Bool(),
                         [](const auto& info) { return info.param ? "WhileOpeningAFile" : "Otherwise"; });

// The placements of a board are parts of their own, whose bodies answer for their entities from their one part's
// records: restored in parallel, each is read from those records by the worker that loads it.
TEST_F(LoadingTest, PlacementsOfOnePartLoadInParallel)
{
    constexpr int placements = 64;
    const Ids bodies = step::importBoard(core, placements);
    // The loops below index by placement, so a short list has to end the test here.
    ASSERT_THAT(bodies, SizeIs(placements));
    startWithStructure();
    std::vector<QEFSmartPointer<EOM::IEOMGeomBodyInterface>> stored;
    for (const int body : bodies)
        stored.push_back(store(body));

    ASSERT_OK(load(LoadMode::RestoreAll));
    EXPECT_EQ(model()->getRegisteredEntityCount(), 2 * placements); // a body and its region
    // Every placement has to get its own stored body back, although they all share the records of
    // one part.
    for (int i = 0; i < placements; ++i)
        ASSERT_EQ(bodyObject(bodies[i]), stored[i]);
}

// Two stored bodies compete for one box. The first has the right id but the persistent id of a
// face; the second has an id the core does not know but the persistent id of the box. For an old
// file the persistent id decides, so the second is bound and the first deleted.
TEST_F(LoadingTest, AnOldFileFindsItsStaleBodiesByPersistentId)
{
    const int box = make.box();
    startWithStructure();
    const auto stale = store(core.partOf(box), box, core.persistentIdOf(make.faces(box)[0]));
    const auto renumbered = store(core.partOf(box), 1'000'000, core.persistentIdOf(box));

    // Must be set before the load, which chooses its way of matching by it.
    options.openedDBVersion = 1;
    ASSERT_OK(load(LoadMode::RestoreAll));

    EXPECT_TRUE(stale->isDeleted());
    EXPECT_EQ(bodyObject(box), renumbered);
}

TEST_F(LoadingTest, BadRequestsAreRefusedAndBadPartsSkipped)
{
    const int box = make.box();
    const int emptyPart = make.part("Empty");
    startWithStructure();

    // Values on both sides of the valid range, which the load has to refuse before it touches a
    // part.
    for (const int mode : {-1, 7, 8})
        EXPECT_THAT(load(LoadMode{mode}), FailedWith(80003));
    EXPECT_THAT(model()->loadRootAssemblyParts(0, LoadMode::RestoreAll, listedParts), FailedWith(80003));
    EXPECT_THAT(model()->buildPartDisplay(emptyPart), FailedWith(84034));

    // The good part stands between an unknown one and an empty one. It is still loaded, although
    // the call as a whole fails with the code that building the empty part gave above.
    EXPECT_THAT(load(LoadMode::ImportParts, {999'999, core.partOf(box), emptyPart}), FailedWith(84034));
    EXPECT_THAT(takeMessageCodes(), ElementsAre(160009));
    EXPECT_TRUE(isRegistered(box));
}

TEST_F(LoadingTest, ABodyWhoseRecordCannotBeWrittenIsNeitherRegisteredNorInTheTree)
{
    const int box = make.box();
    startWithStructure();

    // Set without calling store() first, since store() writes its record through the same call.
    // The load itself still succeeds; the body is left out of both the registry and the tree, so
    // the two stay in step.
    const host::ScopedFault fault("setGeometryId");
    ASSERT_OK(load(LoadMode::ImportAll));

    EXPECT_EQ(model()->getRegisteredEntityCount(), 0);
    EXPECT_FALSE(strictCast<appfw::IEntityInterface>(partObject(core.partOf(box)))->hasChildren());
}

TEST_F(LoadingTest, AnExceptionInAWorkerStaysInTheLoad)
{
    const int box = make.box();
    startWithStructure();
    store(box);
    {
        const host::ScopedFault fault("getInstances");
        // The result of the load is not looked at; what counts is that nothing is thrown out of
        // it.
        EXPECT_NO_THROW(load(LoadMode::RestoreAll));
    }
    // The fault has ended with the block above, so the same part can now be built normally. This
    // shows that the failed load left nothing behind that blocks a later one.
    ASSERT_OK(model()->buildPartDisplay(core.partOf(box)));
    EXPECT_TRUE(isRegistered(box));
}

// A model that stayed in a restoring mode would look for a new body among the stored ones, and make none.
TEST_F(LoadingTest, ALoadThatThrowsDoesNotKeepLaterBodiesFromBeingMade)
{
    const int part = core.partOf(make.box());
    open();
    // Two entry points that can be interrupted: a load in a restoring mode and the building of a
    // single part.
    const std::function<void()> loads[] = {[&] { load(LoadMode::ReloadParts, {part}); },
                                           [&] { model()->buildPartDisplay(part); }};
    for (const auto& loadAgain : loads) {
        {
            const host::ScopedFault fault("getInstances");
            EXPECT_NO_THROW(loadAgain());
        }
        // Made after the fault has been lifted, and in the very part whose load was interrupted.
        // The second round runs on the same model and so also meets the box from the first.
        EXPECT_TRUE(isRegistered(edit([&] { return make.box({}, {1, 1, 1}, {.part = part}); })));
    }
}

TEST_F(LoadingTest, AnImportGetsItsGeometryObjectsAtOnceWhenTheSwitchIsOn)
{
    const int face = make.faces(make.box())[0];
    options.createIGeometry = true;
    open();

    // Nothing in the test has asked for this face before, so its object must have been made by the
    // opening.
    EXPECT_TRUE(app.objectModel().findGeometry(face));
}

TEST_F(LoadingTest, ARenumberedPartIsReboundAndItsStaleBodiesAreUnregistered)
{
    const int box = make.box();
    const int other = make.box();
    open();
    model()->updateFromGeometryChanges({}, {}, {}, UpdateMode::Ordinary);
    // Fetched before the rebinding, while the part can still be found under its old id.
    const auto part = strictCast<appfw::IEntityInterface>(partObject(core.partOf(box)));

    // The part is named by its persistent id and gets 4711 as its new id; the box is passed as a
    // body that has become stale.
    ASSERT_OK(model()->rebindPartVTKId(4711, {box}, core.persistentIdOf(core.partOf(box))));
    EXPECT_EQ(model()->getPartVTKId(part), 4711);
    EXPECT_FALSE(isRegistered(box));

    const host::CallLog log;
    QEFSequence<int> bodyIds;
    // Takes the whole part of the other box: the ids of its bodies come back in the list, they
    // leave the registry, and they are passed on to removeIdLists.
    model()->removePendingDelete(core.partOf(other), bodyIds);
    EXPECT_THAT(bodyIds, ElementsAre(other));
    EXPECT_FALSE(isRegistered(other));
    EXPECT_THAT(log.argumentsOf("removeIdLists"), Contains(std::to_string(other)));
}

// The registry knows only some of these objects when the document closes.
TEST_F(LoadingTest, BodiesThatWereUnloadedRebuiltOrReloadedDoNotOutliveTheDocument)
{
    for (const LoadMode mode : {LoadMode::UnloadParts, LoadMode::RebuildParts, LoadMode::ReloadParts}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Each round makes new bodies of two kinds and opens a document of its own, which the
        // check at the end of the round closes.
        const QEFSequence<int> parts{core.partOf(make.twoCells()), core.partOf(make.sheet())};
        open();
        // Without this update the unload would spare the bodies just registered, and that mode
        // would test nothing.
        model()->updateFromGeometryChanges({}, {}, {}, UpdateMode::Ordinary);
        ASSERT_OK(load(mode, parts));
        EXPECT_TRUE(closingFreesTheModel());
    }
}

// Two uncoloured bodies of one part take the colour of the part's instance. The red box brings its
// own colour and keeps it.
TEST_F(LoadingTest, WithoutAutomaticColouringAPartHasOneColour)
{
    const int part = make.part("Pair");
    const int first = make.box({}, {1, 1, 1}, {.part = part});
    const int second = make.box({2, 0, 0}, {1, 1, 1}, {.part = part});
    const int red = make.box({4, 0, 0}, {1, 1, 1}, {.color = gsc::GSCColor{255, 0, 0}});
    options.autoColor = false;
    open();

    QEFAny_22_3 instanceColor;
    ASSERT_OK(strictCast<plugin::baseplugin::IInstanceInterface>(partObject(part)->getInstances()[0])
                  ->getAttribute("color", instanceColor));
    EXPECT_EQ(colorOf(first), instanceColor.get<int>());
    EXPECT_EQ(colorOf(second), colorOf(first));
    EXPECT_EQ(colorOf(red), 0xFF0000);
}

TEST_F(LoadingTest, PersistedBodiesKeepWhatDrawsThemWithoutGeometry)
{
    const int cells = make.twoCells({}, {1, 1, 1}, {.color = gsc::GSCColor{0, 0, 255}});
    open();
    const auto body = bodyObject(cells);
    // The list starts with a null entry, which has to be skipped without failing the call.
    ASSERT_OK(model()->persistBodyAttributes({{}, body}));

    EXPECT_EQ(body->getUserAttribute("PersistColor").get<int>(), 0x0000FF);
    EXPECT_EQ(body->getUserAttribute("PersistIsMultiCellularSolid").get<bool>(), true);
    EXPECT_EQ(body->getUserAttribute("PersistBodyType").get<int>(), 7);
    QEFSequence<QEFFloat3> points, normals;
    QEFSequence<int> triangles, edges, normalIndices;
    body->getDisplayTessellation(points, triangles, edges, normals, normalIndices);
    // Two cells with a common wall have 2 * 6 - 1 = 11 faces. Each face gives 2 triangles of 3
    // indices, so 66 indices in all.
    EXPECT_EQ(triangles.size(), 11u * 2 * 3);
    // A -1 cannot be a point index, so whoever reads the edge list has to treat it as a marker.
    EXPECT_TRUE(edges.contains(-1));
}

} // namespace
} // namespace kvr::zolt::test
