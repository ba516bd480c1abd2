/*
 * Checks that the application's tree of assemblies, parts and instances and the core's tree of
 * entities are built from each other and agree. Tests that start from the core make entities
 * through make, then call open() or buildObjectModelForGSCEntity() and read the objects. Tests
 * that start from the objects add assemblies and instances, call buildAssemblyDisplayTree(), and
 * read the links back from the core. In both directions an entity id in the core stands for a part
 * or assembly, the master, which can be placed by several instances.
 */
#include "tests/model/modeltest.h"

#include "appfw/baseplugin.h"
#include "gsc/assembly.h"
#include "lumivane/model/partrepresentations.h"

#include <optional>
#include <thread>

namespace kvr::zolt::test {
namespace {

using gsc::VTKEntityType;
using InstancePtr = QEFSmartPointer<EOM::IEOMInstanceInterface>;

class StructureTest : public ModelTest
{
protected:
    // Asks the core and not the object model, so childrenOf() and parentsOf() show the links that
    // a build has really made there.
    auto topology(int vtkId) { return strictCast<gsc::QEFIVTKTopologyEntityInterface>(core.entity(vtkId)); }

    // A failed query is recorded, but the test goes on with the ids as they are, so an unexpected
    // empty list may come with an earlier failure.
    QEFSequence<int> childrenOf(int vtkId)
    {
        QEFSequence<int> ids;
        EXPECT_OK(topology(vtkId)->GetChildren(ids));
        return ids;
    }

    QEFSequence<int> parentsOf(int vtkId)
    {
        QEFSequence<int> ids;
        EXPECT_OK(topology(vtkId)->GetParents(ids));
        return ids;
    }

    // Adds one more instance of a master. The instance is added to the parent's master, so the
    // parent must be an instance of an assembly; an empty parent means the root assembly. Without
    // an origin it is placed at zero.
    InstancePtr placeAgain(const ObjectPtr& master, const InstancePtr& parent, const std::array<double, 3>& origin = {})
    {
        const auto placement = create<EOM::IEOMCoordSystemInterface>(EOM::TypeName::CoordSystem, objects());
        placement->setOrigin(origin);
        const auto assembly =
            parent ? strictCast<EOM::IEOMAssemblyInterface>(parent->getMaster()) : objects()->getRootAssembly();
        return assembly->addInstance({}, master, placement, parent);
    }

    QEFSmartPointer<EOM::IEOMModelInterface> objects() { return app.objectModel().model(); }

    // Filled by buildAssemblyDisplayTree() and reused by several calls within a test, so the tests
    // also rely on each call replacing what the last one left.
    QEFSequence<int> treeIds;
};

TEST_F(StructureTest, CoreInstancesOfOnePartShareOneMasterAndKeepTheirPlacements)
{
    // The core is filled before open(), so the instances checked below are those that opening made
    // from it.
    const int part = make.masterPart("Bolt");
    make.box({}, {1, 1, 1}, {.part = part});
    const int first = make.instance(0, part, {}, "Left|Bolt");
    make.instance(0, part, {10, 0, 0});
    open();

    const auto instances = partObject(part)->getInstances();
    ASSERT_THAT(instances, SizeIs(2));
    // The bar in "Left|Bolt" becomes an underscore in the object's name, and the core's instance
    // is renamed to match.
    EXPECT_EQ(instances[0]->getName(), u"Left_Bolt");
    EXPECT_EQ(core.nameOf(first), "Left_Bolt");
    EXPECT_THAT(instances[0]->getCoordSystem()->getOrigin(), ElementsAre(0, 0, 0));
    EXPECT_THAT(instances[1]->getCoordSystem()->getOrigin(), ElementsAre(10, 0, 0));
    // The part has one child for its one box, however often it is placed.
    EXPECT_THAT(partObject(part)->getChildren(), SizeIs(1));
}

TEST_F(StructureTest, OnlyInstancesAmongTheIdsGetTheRecordOfTheirMaster)
{
    const int part = make.masterPart("Bolt");
    const int box = make.box({}, {1, 1, 1}, {.part = part});
    const int first = make.instance(0, part, {5, 0, 0});
    const int second = make.instance(0, part, {10, 0, 0});
    open();

    // Both lists start with an entry that does not belong there, so a call that appended instead
    // of replacing would fail the size checks.
    QEFSequence<int> instanceIds{4711};
    QEFSequence<gsc::GSCMasterRecord> records{{}};
    ASSERT_OK(model()->getInstanceMasterRecords({second, box, part, first}, instanceIds, records));
    // The answer keeps the order of the request, here second before first, and leaves out the body
    // and the part without an error.
    EXPECT_THAT(instanceIds, ElementsAre(second, first));
    ASSERT_THAT(records, SizeIs(2));
    // The placement is that of the first instance for both records: second sits at x = 10, yet its
    // record has 5, the value in row 0, column 3 of the first one's matrix.
    for (const gsc::GSCMasterRecord& record : records)
        EXPECT_EQ(record.placement, core.placementOf(first));
    EXPECT_EQ(core.placementOf(first)[0][3], 5);

    ASSERT_OK(model()->getInstanceMasterRecords({}, instanceIds, records));
    EXPECT_THAT(instanceIds, IsEmpty());
    EXPECT_THAT(records, IsEmpty());
    // One id that the core does not know fails the call, even though the id before it is a good
    // instance.
    EXPECT_THAT(model()->getInstanceMasterRecords({first, 999'999}, instanceIds, records), FailedWith(80003));
    takeMessages();
}

TEST_F(StructureTest, ATransformGivesItsColumnsAsAxes)
{
    const int box = make.box();
    ASSERT_OK(app.startSession());

    // The fourth column is the origin (1, 2, 3), and the first three columns are the turned axes.
    const gsc::GSCMatrix quarterTurn{{{0, -1, 0, 1}, {1, 0, 0, 2}, {0, 0, 1, 3}, {0, 0, 0, 1}}};
    QEFSequence<InstancePtr> instances;
    // A body's id is refused and adds nothing to the list; the id of its part is accepted.
    EXPECT_THAT(model()->buildObjectModelForGSCEntity(box, {}, quarterTurn, instances), FailedWith(87010));
    ASSERT_OK(model()->buildObjectModelForGSCEntity(core.partOf(box), {}, gsc::identityMatrix, instances));
    ASSERT_OK(model()->buildObjectModelForGSCEntity(core.partOf(box), {}, quarterTurn, instances));

    // Each successful call appends its instance. The second call finds the one that the first
    // made, so the list holds it twice, and its identity placement is replaced by the quarter
    // turn.
    ASSERT_THAT(instances, ElementsAre(instances[0], instances[0]));
    EXPECT_THAT(instances[0]->getCoordSystem()->getOrigin(), ElementsAre(1, 2, 3));
    // The nine numbers are the columns one after another: (0, 1, 0), (-1, 0, 0), (0, 0, 1).
    // Reading the matrix by rows would give 0, -1, 0 first.
    EXPECT_THAT(instances[0]->getCoordSystem()->getAxes(), ElementsAre(0, 1, 0, -1, 0, 0, 0, 0, 1));
}

TEST_F(StructureTest, NestedPartsGetUniqueNamesAndTheCurrentInstancesRepresentations)
{
    const int original = core.partOf(make.box({}, {1, 1, 1}, {.part = make.part("Nut")}));
    open();
    create<EOM::IEOMConcentratedPartRepInterface>(EOM::TypeName::ConcentratedPartRep, partObject(original), "Mass")
        ->setValue(3, QEFAny_22_3(2.5));
    // Names the instance whose representations the parts built from here on receive. It has to be
    // set before the build, as the copying happens there.
    model()->setEOMInstance(partObject(original)->getInstances()[0]);

    const int assembly = make.assembly("Axle");
    const int part = make.part("Nut", assembly);
    QEFSequence<InstancePtr> instances;
    ASSERT_OK(model()->buildObjectModelForGSCEntity(assembly, {}, gsc::identityMatrix, instances));

    // "Nut" is taken by a part outside the new assembly, so names have to differ across the whole
    // model and not just among the members of one assembly.
    EXPECT_EQ(strictCast<appfw::IEntityInterface>(partObject(part))->getPath(),
              u"/Model Files/Root Assembly/Axle/Nut 2");
    EXPECT_EQ(core.nameOf(part), "Nut 2");
    const auto copies = partObject(part)->getChildrenOfType(EOM::TypeName::ConcentratedPartRep);
    ASSERT_THAT(copies, SizeIs(1));
    const auto copy = strictCast<EOM::IEOMConcentratedPartRepInterface>(copies[0]);
    EXPECT_EQ(copy->getValue(3).get<double>(), 2.5);
    // Only index 3 was set on the source. An unset value stays unset in the copy instead of
    // turning into a set default.
    EXPECT_FALSE(copy->isValueSet(4));
}

TEST_F(StructureTest, AnAssemblyTakesTheUniqueNameOfItsObjectAndTheCoreFollows)
{
    make.box({}, {1, 1, 1}, {.part = make.part("Nut", make.assembly("Axle"))});
    open();

    const int again = make.assembly("Axle");
    make.part("Bolt", again);
    QEFSequence<InstancePtr> instances;
    ASSERT_OK(model()->buildObjectModelForGSCEntity(again, {}, gsc::identityMatrix, instances));
    // The list has the instance of the assembly that was asked for; the part nested in it gets no
    // entry of its own.
    ASSERT_THAT(instances, SizeIs(1));
    EXPECT_EQ(instances[0]->getMaster()->getName(), u"Axle 2");
    EXPECT_EQ(core.nameOf(again), "Axle 2");
}

TEST_F(StructureTest, AFiniteElementRepresentationActivatesItsNamesakeAndIsNotCopied)
{
    const int from = core.partOf(make.box());
    const int to = core.partOf(make.box());
    open();
    // The source has "Fine" and "Coarse", the target only "Coarse", so one representation has a
    // namesake and the other has none.
    for (const auto& [part, name] : {std::pair(from, "Fine"), {from, "Coarse"}, {to, "Coarse"}})
        create<EOM::IEOMFEPartRepInterface>(EOM::TypeName::FEPartRep, partObject(part), name);

    // Starts after the representations are made, so that only calls made by the copying are
    // counted.
    const host::CallLog log;
    copyPartRepresentations(*partObject(from)->getInstances()[0], *partObject(to)->getInstances()[0]);

    EXPECT_THAT(log.argumentsOf("setActiveRepresentation"), ElementsAre("Coarse"));
    EXPECT_EQ(log.count("setProperty"), 1);
    // "Fine" has no namesake in the target and is not created there, which leaves the target with
    // its one representation.
    EXPECT_THAT(partObject(to)->getChildrenOfType(EOM::TypeName::FEPartRep), SizeIs(1));
}

TEST_F(StructureTest, AnAssemblyHoldingAPartTwiceGivesTwoPlacedCoreInstances)
{
    const int part = core.partOf(make.box());
    open();
    const auto assembly = objects()->addAssembly("Pair");
    // The instance that opening made is moved into the assembly and keeps its zero placement; the
    // next line adds a second one at x = 10.
    assembly->adoptInstances(partObject(part)->getInstances());
    placeAgain(partObject(part), assembly, {10, 0, 0});

    ASSERT_OK(model()->buildAssemblyDisplayTree({}, treeIds));

    ASSERT_THAT(treeIds, SizeIs(1));
    EXPECT_EQ(core.nameOf(treeIds[0]), "Pair");
    const auto instances = childrenOf(treeIds[0]);
    ASSERT_THAT(instances, SizeIs(2));
    EXPECT_EQ(core.typeOf(instances[0]), VTKEntityType::PartInstance);
    EXPECT_EQ(core.placementOf(instances[0]), gsc::identityMatrix);
    EXPECT_EQ(core.placementOf(instances[1])[0][3], 10);
    // The build leaves the part without a parent and only notes the link to the root.
    // applyPendingParentLinks() makes it afterwards, visible from both ends.
    EXPECT_THAT(parentsOf(part), IsEmpty());
    EXPECT_THAT(childrenOf(core.rootAssembly()), Not(Contains(part)));

    ASSERT_OK(model()->applyPendingParentLinks());
    EXPECT_THAT(parentsOf(part), ElementsAre(core.rootAssembly()));
    EXPECT_THAT(childrenOf(core.rootAssembly()), Contains(part));
}

TEST_F(StructureTest, ASubAssemblyThatIsUsedTwiceGetsItsMembersOnce)
{
    const int part = core.partOf(make.box());
    open();
    const auto car = objects()->addAssembly("Car");
    const auto wheel = objects()->addAssembly("Wheel");
    wheel->adoptInstances(partObject(part)->getInstances());
    car->adoptInstances({wheel});
    // The second wheel is another instance of the same master, so a walk over the tree reaches
    // that master twice.
    placeAgain(wheel->getMaster(), car);

    ASSERT_OK(model()->buildAssemblyDisplayTree({}, treeIds));

    const auto wheels = childrenOf(treeIds[0]);
    ASSERT_THAT(wheels, SizeIs(2));
    int masterId = 0;
    ASSERT_OK(strictCast<gsc::QEFIVTKInstanceInterface>(core.entity(wheels[1]))->GetMasterEntityId(masterId));
    // Adding the members on each visit would give two children here.
    EXPECT_THAT(childrenOf(masterId), SizeIs(1));
}

TEST_F(StructureTest, AMasterThatTheCoreLacksOrCannotMakeIsLinkedAndReported)
{
    open();
    // "Ghost" is a part that exists only as an object, so it fails without an injected fault. For
    // "Unmade" the first CreateAssemblyModel call goes through and the second fails.
    const struct
    {
        const char* member;
        bool isAssembly;
        int failedCall; // of CreateAssemblyModel, 0 for none
        int code;
    } cases[] = {
        {"Ghost", false, 0, 160003},
        {"Unmade", true, 2, host::InjectedFault},
    };
    for (const auto& [member, isAssembly, failedCall, code] : cases) {
        SCOPED_TRACE(member);
        objects()->addAssembly("Holder")->adoptInstances(
            {isAssembly ? objects()->addAssembly(member) : objects()->addPart(member)});
        // Stays empty for a case without a fault. It is declared outside the build's statement so
        // that the fault lasts until the end of the round.
        const std::optional<host::ScopedFault> fault =
            failedCall > 0 ? std::optional<host::ScopedFault>(std::in_place, "CreateAssemblyModel", failedCall)
                           : std::nullopt;

        EXPECT_THAT(model()->buildAssemblyDisplayTree({}, treeIds), FailedWith(code));
        ASSERT_THAT(treeIds, Not(IsEmpty()));
        // The last id is this round's holder. It keeps its one child although the build as a whole
        // answers with the error.
        EXPECT_THAT(childrenOf(treeIds.back()), SizeIs(1));
        EXPECT_THAT(takeMessageCodes(), Contains(code));
    }
}

TEST_F(StructureTest, AnInstanceIsAskedForItsMasterOnceByAnyNumberOfThreadsUntilCleared)
{
    const int part = core.partOf(make.box());
    open();
    const InstancePtr instance = partObject(part)->getInstances()[0];
    EOMInstanceMasterManager masters;
    std::vector<ObjectPtr> answers(8);
    {
        const host::CallLog log;
        std::vector<std::thread> threads;
        // Each thread writes to its own element, so the answers need no lock. The vector must not
        // grow while the threads run, since that would move the elements they refer to; the ninth
        // answer is added after the joins.
        for (ObjectPtr& answer : answers)
            threads.emplace_back([&] { answer = masters.getMasterEOMObject(instance); });
        for (std::thread& thread : threads)
            thread.join();
        // A new smart pointer to the same instance finds the kept answer, so it is the object that
        // counts and not the pointer. Nine requests in all lead to one getMaster call.
        answers.push_back(masters.getMasterEOMObject(InstancePtr(instance.get())));
        EXPECT_EQ(log.count("getMaster"), 1);
    }
    for (const ObjectPtr& answer : answers)
        EXPECT_TRUE(isSameObject(answer, partObject(part)));

    // The new log starts at zero, so its single call shows that clearing makes the manager ask
    // again.
    masters.clear();
    const host::CallLog log;
    EXPECT_TRUE(isSameObject(masters.getMasterEOMObject(instance), partObject(part)));
    EXPECT_EQ(log.count("getMaster"), 1);
}

TEST_F(StructureTest, AMissingRootAssemblyIsMadeAgainBelowTheTop)
{
    open();
    const int gone = core.rootAssembly();
    edit([&] { modeler.remove({gone}); });
    ASSERT_THAT(core.below(core.assemblyModel(), VTKEntityType::Assembly), IsEmpty());

    // Left in the list on purpose: with nothing to build, the call still has to empty it.
    treeIds = {4711};
    ASSERT_OK(model()->buildAssemblyDisplayTree({}, treeIds));
    EXPECT_THAT(treeIds, IsEmpty());
    const Ids roots = core.below(core.assemblyModel(), VTKEntityType::Assembly);
    ASSERT_THAT(roots, SizeIs(1));
    // The new root has another id, so an id of the root that was read earlier must not be kept
    // across a build.
    EXPECT_NE(roots[0], gone);
}

TEST_F(StructureTest, ReferencesNameEachMasterOnceAndGeometryAsItIs)
{
    const int box = make.box();
    const int part = core.partOf(box);
    open();
    const auto referenceOf = [](const QEFIService& object) {
        return strictCast<appfw::IEntityInterface>(object)->getEntityReference();
    };
    const auto references =
        host::makeReferenceList({referenceOf(partObject(part)->getInstances()[0]),
                                 referenceOf(placeAgain(partObject(part), {})), referenceOf(entity(box))});

    // Two instances of one part and a box are passed. The part is named once and the box by its
    // own id. With no references the whole tree is listed, one entry for each instance, so the
    // part appears twice.
    ASSERT_OK(model()->buildAssemblyDisplayTree(references, treeIds));
    EXPECT_THAT(treeIds, ElementsAre(part, box));
    ASSERT_OK(model()->buildAssemblyDisplayTree({}, treeIds));
    EXPECT_THAT(treeIds, ElementsAre(part, part));

    int vtkId = 0;
    EXPECT_OK(strictCast<QEFIGeometryIdHandlerInterface>(model())->getVTKIdFromReference(
        referenceOf(partObject(part)->getInstances()[1]), vtkId));
    // A reference to an instance leads to the id of its master.
    EXPECT_EQ(vtkId, part);
}

} // namespace
} // namespace kvr::zolt::test
