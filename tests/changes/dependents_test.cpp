// What has to follow the geometry through an update: application regions, thickness data, profiles and sensors.
#include "tests/support/hosttest.h"

#include "host/session/objects.h"

namespace kvr::zolt::test {
namespace {

using host::CallLog;
using host::createObject;
using host::ScopedFault;
using ObjectPtr = QEFSmartPointer<EOM::IEOMObjectInterface>;

// Fixture for application regions, which name geometry by id and have to follow it through splits,
// merges, deletions and undo. A test makes a region on some topology, changes that through edit()
// and compares the targets and the secondary geometries, which are the boundary of the targets.
class ApplicationRegions : public HostTest
{
protected:
    using Region = QEFSmartPointer<EOM::IEOMApplicationRegionInterface>;

    // Sets the targets only. The secondary geometries stay empty until an update that concerns the
    // region fills them.
    Region regionOn(const Ids& ids)
    {
        const Region region = createObject<EOM::IEOMApplicationRegionInterface>(EOM::TypeName::ApplicationRegion,
                                                                                host::currentObjectModel());
        CAEData::IGeometrySequence geometries;
        for (const int id : ids)
            geometries.append(
                strictCast<CAEData::IGeometryInterface>(session().geometryObject(id)->getPersistentObject()));
        region->setGeometries(geometries);
        return region;
    }

    static Ids idsOf(const CAEData::IGeometrySequence& geometries)
    {
        Ids ids;
        for (const auto& geometry : geometries) {
            GeometryIdRecord record;
            EXPECT_OK(geometry->getGeometryId(record));
            ids.push_back(record.vtkId);
        }
        return ids;
    }

    // The edges and vertices of the faces, each once.
    std::set<int> boundaryOf(const Ids& faces)
    {
        // A set, because neighbouring faces share edges and vertices: the two halves of a split
        // face have their seam in common.
        std::set<int> boundary;
        for (const int face : faces) {
            for (const Ids& ids : {make.edges(face), make.vertices(face)})
                boundary.insert(ids.begin(), ids.end());
        }
        return boundary;
    }

    // Shifts the body up by 5. Its topology stays the same, so this serves to concern a region
    // without changing its targets.
    void move(int body, OperationId operation = OperationId::Edit)
    {
        edit([&] { modeler.moveBodies({body}, host::placement({0, 0, 5})); }, operation);
    }
};

TEST_F(ApplicationRegions, OnASplitFaceEndOnBothHalvesAndAreOnlyParkedByUndo)
{
    const int box = make.box();
    open();
    const int top = make.faces(box).back();
    const Region region = regionOn({top});

    // Cuts the top of the unit box along x = 0.5.
    const Ids halves = edit([&] { return modeler.splitFace(top, {0.5, 0, 0}, {1, 0, 0}); });
    ASSERT_EQ(halves.size(), 2U);
    EXPECT_THAT(idsOf(region->getTargets()), UnorderedElementsAreArray(halves));
    // Both halves together have 4 + 2 = 6 vertices. Two sides of the square are cut in two, which
    // makes 6 outer edges, and the seam is the seventh.
    EXPECT_THAT(idsOf(region->getSecondaryGeometries()),
                AllOf(SizeIs(7 + 6), UnorderedElementsAreArray(boundaryOf(halves))));

    const std::uint64_t stamp = region->getModificationStamp();
    {
        const CallLog log;
        ASSERT_OK(app.undo());
        // Undo itself restores the region. Writing the geometries again on top of that would be
        // wrong, so neither setter may be called.
        EXPECT_THAT(log.calls({"setGeometries", "setSecondaryGeometries"}), IsEmpty());
    }
    // The stamp has to grow even though nothing was written, or users of the region would miss
    // that it changed.
    EXPECT_GT(region->getModificationStamp(), stamp);
    EXPECT_THAT(idsOf(region->getTargets()), ElementsAre(top));

    ASSERT_OK(app.redo());
    EXPECT_THAT(idsOf(region->getTargets()), UnorderedElementsAreArray(halves));
}

TEST_F(ApplicationRegions, ThatNoEventConcernsAreLeftAlone)
{
    const int sheet = make.sheet(3);
    open();
    const Region region = regionOn({make.faceAt(sheet, {0.5, 0.5, 0})});
    const std::uint64_t stamp = region->getModificationStamp();

    // A new colour leaves the topology alone. The unchanged stamp shows that the region was not
    // written at all, not even with equal values.
    edit([&] { modeler.recolor(sheet, {255, 0, 0}); });

    EXPECT_EQ(region->getModificationStamp(), stamp);
    EXPECT_THAT(region->getSecondaryGeometries(), IsEmpty());
}

TEST_F(ApplicationRegions, LoseDeletedFacesAndGetThemBackByUndo)
{
    const int sheet = make.sheet(3);
    open();
    const int left = make.faceAt(sheet, {0.5, 0.5, 0});
    const int right = make.faceAt(sheet, {2.5, 0.5, 0});
    // One region loses one of its two faces, the other its only one. The second is left empty and
    // without a body but is not deleted, so that undo can fill it again.
    const Region both = regionOn({left, right});
    const Region single = regionOn({right});

    edit([&] { modeler.remove({right}); });
    EXPECT_THAT(idsOf(both->getTargets()), ElementsAre(left));
    EXPECT_THAT(idsOf(both->getSecondaryGeometries()), UnorderedElementsAreArray(boundaryOf({left})));
    EXPECT_THAT(single->getTargets(), IsEmpty());
    EXPECT_FALSE(single->getGeomBody());

    ASSERT_OK(app.undo());
    // The order of the targets is checked as well: undo must bring back the list as it was.
    EXPECT_THAT(idsOf(both->getTargets()), ElementsAre(left, right));
    EXPECT_THAT(idsOf(single->getTargets()), ElementsAre(right));
    EXPECT_TRUE(single->getGeomBody());
}

TEST_F(ApplicationRegions, FollowAConsumedBodyIntoTheOneThatTakesItOver)
{
    const int keeper = make.box();
    const int consumed = make.box({3, 0, 0});
    open();
    const int face = make.faces(consumed).front();
    const Region region = regionOn({face});

    // The face keeps its id while its body is consumed, so the region stays on the same target and
    // changes only the body it belongs to.
    edit([&] { modeler.absorbBody(keeper, consumed); });

    EXPECT_FALSE(region->isDeleted());
    EXPECT_THAT(idsOf(region->getTargets()), ElementsAre(face));
    EXPECT_TRUE(isSameObject(region->getGeomBody(), session().bodyObject(keeper)->getPersistentObject()));
    EXPECT_THAT(idsOf(region->getSecondaryGeometries()), UnorderedElementsAreArray(boundaryOf({face})));
}

TEST_F(ApplicationRegions, OnAWholeBodyAreBoundedByAllItsTopology)
{
    const int box = make.box();
    open();
    const Region region = regionOn({box});

    // The move makes the update look at the region, which so far has targets only.
    move(box);

    // For a whole box these are its 8 vertices, 12 edges and 6 faces.
    EXPECT_THAT(region->getSecondaryGeometries(), SizeIs(8 + 12 + 6));
}

TEST_F(ApplicationRegions, AreExtendedByAddingOperationsAndSurviveVanishedGeometry)
{
    // The operation id decides how a region is treated; the same edits under the default id follow
    // other rules.
    constexpr OperationId adding{101};
    // Two collinear edges from x = 0 to 2, then one going up in y.
    const int wire = make.wire({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}});
    open();
    const int first = make.edgeAt(wire, {0.5, 0, 0});
    const int last = make.edgeAt(wire, {2, 0.5, 0});
    const Region region = regionOn({first, last});

    edit(
        [&] {
            // Removes one target outright and, in the same edit, the vertex at x = 1 between the
            // first two edges, which joins them into one.
            modeler.remove({last});
            modeler.removeVertices({make.vertexAt(wire, {1, 0, 0})}, {.ignoreAngle = true});
        },
        adding);

    EXPECT_FALSE(region->isDeleted());
    // A point at x = 1.5 lay outside the first edge, so finding its edge among the targets shows
    // that the region grew with the merge.
    EXPECT_THAT(idsOf(region->getTargets()), Contains(make.edgeAt(wire, {1.5, 0, 0})));
}

// A region goes over to what its geometry merged into only when nothing else went into that.
TEST_F(ApplicationRegions, FollowAMergeOnlyWhenTheyHadAllThatWasMerged)
{
    const int cells = make.twoCells();
    open();
    const Ids cellIds = make.regions(cells);
    // One region holds a single cell and the other both, which is the difference that the merge
    // turns on.
    const Region merged = regionOn({cellIds[1]});
    const Region whole = regionOn(cellIds);

    // Without the wall at x = 1 the second cell merges into the first.
    edit([&] { modeler.remove({make.faceAt(cells, {1, 0.5, 0.5})}); });
    ASSERT_THAT(make.regions(cells), ElementsAre(cellIds[0]));
    // The first cell went into the result too, so the region on the second cell may not claim it.
    // It ends up empty but is kept for undo.
    EXPECT_THAT(merged->getTargets(), IsEmpty());
    EXPECT_FALSE(merged->isDeleted());
    EXPECT_THAT(idsOf(whole->getTargets()), ElementsAre(cellIds[0]));

    ASSERT_OK(app.undo());
    EXPECT_THAT(idsOf(merged->getTargets()), ElementsAre(cellIds[1]));
    EXPECT_THAT(idsOf(whole->getTargets()), ElementsAreArray(cellIds));
}

TEST_F(ApplicationRegions, AreNotExtendedWhenAnAddingOperationSplitsTheirGeometry)
{
    constexpr OperationId adding{101};
    const int box = make.box();
    open();
    const int top = make.faces(box).back();
    const Region region = regionOn({top});

    // The same split as in the first test, but under operation 101 the region stays on its one id
    // instead of taking both halves.
    const Ids halves = edit([&] { return modeler.splitFace(top, {0.5, 0, 0}, {1, 0, 0}); }, adding);
    ASSERT_EQ(halves.size(), 2U);
    EXPECT_THAT(idsOf(region->getTargets()), ElementsAre(top));
}

TEST_F(ApplicationRegions, AreTrashedWhenTheyCannotBeFollowed)
{
    const int box = make.box();
    open();
    const int top = make.faces(box).back();
    const Region blind = regionOn({top});
    {
        // If the events cannot be read, there is no telling what became of the targets, and the
        // region is deleted rather than left on doubtful geometry.
        const ScopedFault fault("getBBEvents");
        move(box);
    }
    EXPECT_TRUE(blind->isDeleted());
    EXPECT_THAT(takeMessageCodes(), ElementsAre(host::InjectedFault));

    const Region unwritable = regionOn({top});
    // Set after regionOn(), which calls setGeometries itself and would otherwise run into the
    // fault. The split then forces a write.
    const ScopedFault fault("setGeometries");
    edit([&] { modeler.splitFace(top, {0.5, 0, 0}, {1, 0, 0}); });
    EXPECT_TRUE(unwritable->isDeleted());
    EXPECT_THAT(takeMessages(), ElementsAre(Property(&GeomMessage::describe, HasSubstr("QEFException"))));
}

// Fixture for the thickness kept per face pair, here one pair made of a face and the sheet face
// opposite it. The tests check the table by face after a split, a removal, undo and redo.
class Thickness : public HostTest
{
protected:
    // The pair is entered before the model is opened. The geometry object of the face is requested
    // for its effect alone; its pointer is not needed.
    void SetUp() override
    {
        app.facePairs().add(face, opposite, 2.5);
        open();
        session().geometryObject(face);
    }

    const std::map<int, ThincknessFacePairData>& thickness() { return app.facePairs().thicknessByFace(); }
    // An entry repeats its own face id inside the data. After a split each half therefore needs
    // its own id there, with the same opposite face and thickness.
    auto onFace(int id) { return Pair(id, ThincknessFacePairData{id, opposite, 2.5}); }

    const int sheet = make.sheet(2);
    // Relies on sheet being declared above it, as members are initialised in the order of their
    // declaration. All of them are ready before SetUp() runs.
    const int face = make.faceAt(sheet, {0.5, 0.5, 0});
    const int opposite = make.faces(make.sheet(1, {0, 0, 1})).front();
};

TEST_F(Thickness, GoesToBothHalvesOfASplitFaceAndBack)
{
    const Ids halves = edit([&] { return modeler.splitFace(face, {0.5, 0, 0}, {1, 0, 0}); });
    EXPECT_THAT(thickness(), UnorderedElementsAre(onFace(halves[0]), onFace(halves[1])));

    ASSERT_OK(app.undo());
    EXPECT_THAT(thickness(), ElementsAre(onFace(face)));
    ASSERT_OK(app.redo());
    EXPECT_THAT(thickness(), UnorderedElementsAre(onFace(halves[0]), onFace(halves[1])));
}

TEST_F(Thickness, GoesWithItsFaceUnlessTheOperationLooksAfterIt)
{
    edit([&] { modeler.remove({face}); });
    EXPECT_THAT(thickness(), IsEmpty());
    ASSERT_OK(app.undo());
    EXPECT_THAT(thickness(), ElementsAre(onFace(face)));

    // Operation 106 sees to the thickness itself, so the entry must outlive its face here.
    edit([&] { modeler.remove({face}); }, OperationId{106});
    EXPECT_THAT(thickness(), ElementsAre(onFace(face)));
}

class Profiles : public HostTest
{
protected:
    // The partner is tied to the profile by the persistent id alone. Calling this twice for one
    // profile gives two objects with the same id.
    ObjectPtr partnerOf(int profileId)
    {
        const auto partner = createObject<EOM::IEOMProfile1DInterface>(
            EOM::TypeName::Profile1D, host::currentObjectModel()->getProfile1DContainer());
        partner->setPersistentId(core.persistentIdOf(profileId));
        return partner;
    }
};

TEST_F(Profiles, TakeTheirPartnersIntoTheTrashAndReportTheirChanges)
{
    // The first profile gets two partners, the second one partner and the third none.
    const Ids profiles{modeler.addProfile(), modeler.addProfile(), modeler.addProfile()};
    const int box = make.box();
    open();
    const ObjectPtr first = partnerOf(profiles[0]);
    const ObjectPtr twin = partnerOf(profiles[0]);
    const ObjectPtr second = partnerOf(profiles[1]);

    // Just one of the two partners with the same id goes along. The profile without a partner must
    // not disturb the removal.
    edit([&] { modeler.remove({profiles[0], profiles[2]}); });
    EXPECT_TRUE(first->isDeleted());
    EXPECT_FALSE(twin->isDeleted());
    EXPECT_FALSE(second->isDeleted());

    // Logging starts after the edit, so the count covers the event list below alone. Of its two
    // ids the profile is reported through its partner and the box is not.
    const CallLog log;
    EXPECT_OK(model()->processEventLists({}, {}, {profiles[1], box}));
    EXPECT_EQ(log.count("trackObjectChange"), 1);
}

TEST_F(Profiles, LeaveNoEventsBehindForTheNextUpdate)
{
    const int profile = modeler.addProfile();
    const int box = make.box();
    open();
    // The pointer is dropped here; the partner is created in the container of profiles.
    partnerOf(profile);
    const int top = make.faces(box).back();
    const auto region =
        createObject<EOM::IEOMApplicationRegionInterface>(EOM::TypeName::ApplicationRegion, host::currentObjectModel());
    region->addGeometry(strictCast<CAEData::IGeometryInterface>(session().geometryObject(top)->getPersistentObject()));

    // Two edits in a row: the first concerns the profile alone. If its events were still around in
    // the second, the region might not be carried over to both halves.
    edit([&] { modeler.remove({profile}); });
    edit([&] { modeler.splitFace(top, {0.5, 0, 0}, {1, 0, 0}); });

    EXPECT_THAT(region->getTargets(), SizeIs(2));
}

// Fixture for the list of part instances touched by an update, together with the sensors, mappings
// and associations that depend on them. Tests attach dependents to instances, parts or bodies,
// move bodies and read the lists from the session.
class ChangedParts : public HostTest
{
protected:
    void SetUp() override { open(); }

    ObjectPtr instanceOf(int body) { return host::firstInstanceAbove(session().bodyObject(body)); }
    ObjectPtr add(const char16_t* type, const ObjectPtr& owner)
    {
        return createObject<EOM::IEOMObjectInterface>(type, owner);
    }
    void move(const Ids& bodies)
    {
        edit([&] { modeler.moveBodies(bodies, host::placement({0, 0, 5})); });
    }

    // The part sits inside an assembly, so its instance has another level above it to which
    // dependents can belong.
    const int part = make.part("Inner", make.assembly("Outer"));
    const int first = make.box({}, {1, 1, 1}, {.part = part});
    // Shares its part, and so its instance, with the first box, whereas the third box has a part
    // of its own.
    const int second = make.box({2, 0, 0}, {1, 1, 1}, {.part = part});
    const int lone = make.box({4, 0, 0});
};

TEST_F(ChangedParts, NameEachInstanceOnceWithWhatDependsOnIt)
{
    const ObjectPtr instance = instanceOf(first);
    const ObjectPtr clearance = add(EOM::TypeName::ClearanceSensor, instance);
    const ObjectPtr envelope = add(EOM::TypeName::MotionEnvelopeSensor, instance);
    // Attached one level up, to show that dependents of the surrounding assembly are found too.
    const ObjectPtr outerMapping = add(EOM::TypeName::DressupMapping, instance->getParent());
    const ObjectPtr association = add(EOM::TypeName::Association, session().bodyObject(second));

    // Two of the three bodies lie in the same instance, which must still be named once. The lone
    // box is moved as well but is absent, as nothing depends on it.
    move({first, second, lone});
    EXPECT_THAT(session().changedDependents(), UnorderedElementsAre(instance, clearance, envelope, outerMapping));
    // The association hangs on the second body and is kept in a list of its own, apart from the
    // other dependents.
    EXPECT_THAT(session().changedAssociations(), ElementsAre(association));

    // The lists start afresh with each update: nothing from the previous move remains.
    move({lone});
    EXPECT_THAT(session().changedDependents(), IsEmpty());
    // A representation in the part is reason enough to list the instance, even without a sensor.
    add(EOM::TypeName::ConcentratedPartRep, session().bodyObject(lone)->getParent());
    move({lone});
    EXPECT_THAT(session().changedDependents(), ElementsAre(instanceOf(lone)));
}

// The part is asked for a representation also when the sensor alone would list the instance.
TEST_F(ChangedParts, LogAnInstanceThatFailsAndGoOn)
{
    const auto broken = strictCast<EOM::IEOMInstanceInterface>(instanceOf(first));
    const auto sound = strictCast<EOM::IEOMInstanceInterface>(instanceOf(lone));
    add(EOM::TypeName::ClearanceSensor, broken);
    const ObjectPtr sensor = add(EOM::TypeName::ClearanceSensor, sound);

    // Two calls made for an instance while it is entered. Either may fail without keeping the next
    // instance from being entered.
    for (const std::string call : {"getMaster", "hasObjectOfType"}) {
        SCOPED_TRACE(call);
        {
            // The fault strikes the first call only, and the broken instance comes first in the
            // list, so the sound one is spared.
            const ScopedFault fault(call, 1);
            // The empty entry between the two is passed over and leaves no message.
            model()->insertChangedPartInstance({broken, nullptr, sound});
        }
        EOM::IEOMObjectSequence objects;
        EXPECT_OK(model()->flushChangedParts(objects));
        EXPECT_THAT(objects, UnorderedElementsAre(ObjectPtr(sound), sensor));
        // Two messages are logged per failure: first the id of the instance, then the exception
        // with the name of the call.
        EXPECT_THAT(
            takeMessages(Severity::Info),
            ElementsAre(
                Field(&GeomMessage::text, "Part instance ID: " + std::to_string(broken->getInstanceID()) + "\n"),
                Field(&GeomMessage::text, "GeomDisplayModel::insertChangedPartInstance exception: " + call + "\n")));
        // Empties the lists so that the second round does not find the entries of the first.
        model()->clearChangedPartLists();
    }
}

} // namespace
} // namespace kvr::zolt::test
