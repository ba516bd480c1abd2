// Ids that name nothing, given to every manager and every lookup of the model.
#include "appfw/entitymanager.h"
#include "ddm/contiguouspick.h"
#include "host/session/sample.h"
#include "lumivane/interfaces/idmanager.h"
#include "tests/support/hosttest.h"

#include <climits>

namespace kvr::zolt::test {
namespace {

// Asks what an application asks of whatever a manager hands out.
void useEntity(const appfw::EntityPtr& entity)
{
    // A null entity is an accepted answer to an id that names nothing, so the calls below run just
    // when a manager did hand something out. Their results are dropped: they only have to return.
    if (!entity)
        return;
    UnicodeString script;
    entity->getEntityReference();
    entity->getPath();
    entity->getTypeDisplayText();
    entity->getScriptReference(script);
    strictCast<appfw::IRecordableInterface>(entity)->getRecordReference();
}

// Gathers its ids while the bodies still exist, deletes those bodies, and counts the drawn faces
// before and after each test. That count is a check which the tests get without writing it.
class IdsOfNothing : public HostTest
{
protected:
    void SetUp() override
    {
        const host::Sample sample = host::openSample(app);
        // Must run before the removal, since the parts of a body can be asked for only while it is
        // there. The list mixes zero, negatives, both ends of int and ids that were valid a moment
        // ago. The tie and the seed point are not removed by name below, yet the lookups expect
        // them to be gone too.
        ids = {0,
               -1,
               INT_MIN,
               INT_MAX,
               sample.cells,
               -sample.wall,
               sample.tie,
               sample.seedPoints[0],
               make.regions(sample.cells)[0],
               make.faces(sample.cells)[0],
               make.edges(sample.wall)[0],
               make.vertices(sample.wall)[0]};
        ASSERT_OK(remove({sample.cells, sample.wall}));
        // Counted after the removal, so the baseline is the model without the two bodies.
        before = census().faces.size();
    }

    void TearDown() override
    {
        // Catches a call that quietly deleted or added a drawn face, even when it reported
        // nothing.
        EXPECT_EQ(census().faces.size(), before);
        // Messages about the odd ids are expected and drained unread before the base class tears
        // down.
        takeMessages();
        HostTest::TearDown();
    }

    Ids ids;
    std::size_t before = 0;
};

TEST_F(IdsOfNothing, CrashNoManager)
{
    // Walks the registered script symbols instead of a fixed list, so a manager that is registered
    // later is tested as well. The symbol's name doubles as the name of the entity type.
    for (const appfw::ScriptSymbol& symbol :
         strictCast<appfw::IScriptSymbolsInterface>(service())->getScriptSymbols()) {
        SCOPED_TRACE(symbol.name);
        const auto manager = symbol.value.get<QEFSmartPointer<appfw::IEntityManagerInterface>>().value();
        for (const int id : ids) {
            const EntityReference reference{{}, GeomUtilGetTypeIdByName(symbol.name), id, id};
            std::string interfaceName;
            UnicodeString script;
            const appfw::EntityPtr found =
                strictCast<appfw::IInterfaceProviderInterface>(manager)->getInterfaceForEntity(reference,
                                                                                               interfaceName);
            useEntity(found);
            manager->getScriptReference(reference, script);
            manager->getCollectionScript(host::makeSelection({reference}), script);
            // Not all managers need to offer this interface; one without it is passed over.
            if (const auto menu = quietCast<ddm::IContiguousPickContextMenuControlerInterface>(manager))
                menu->isContiguousPickAvailable(host::makeReferenceList({reference}));
            // The answer is not checked here. If this removed a drawn face, the count in TearDown
            // would differ.
            if (found)
                app.remove({found});
        }
    }

    for (const int id : ids) {
        // The type says body although some ids belonged to faces, edges or vertices, so the owner
        // can be wrong in kind as well as gone.
        const EntityReference owner{{}, typeId(GeomPluginEntityType::Body), id};
        EXPECT_FALSE(service()->getDisplayFaceManager()->findFaceInOwner(owner, {}, {}));
        EXPECT_FALSE(service()->getDisplayEdgeManager()->findEdgeInOwner(owner, {}));
        EXPECT_FALSE(service()->getDisplayVertexManager()->getVertexOfEntity(owner, {}));
        EXPECT_FALSE(service()->getDisplaySeedPointManager()->getSeedPointBy3DPoint(owner, {0, 0, 0}));
    }
}

TEST_F(IdsOfNothing, AreFoundByNoLookupOfTheModel)
{
    const auto idManager = strictCast<QEFIObjectIdManagerInterface>(model());
    for (const int id : ids) {
        SCOPED_TRACE(id);
        const EntityReference reference{{}, typeId(GeomPluginEntityType::Face), id};
        appfw::EntityPtr found;
        QEFSequence<int> list;
        std::string persistentId;
        QEFSmartPointer<EOM::IEOMGeometryInterface> geometry;
        bool flag = false;

        EXPECT_FALSE(model()->getDisplayEntityByVTKId(id));
        EXPECT_FALSE(model()->getParentDisplayEntity(id));
        EXPECT_FALSE(model()->getApplicationEntity(id));
        EXPECT_FALSE(model()->createDisplayEntityForVTKId(id, {}));
        EXPECT_FALSE(model()->findSeedPoint(id, found));
        // The result is ignored, but the output must still be null after this lookup and the one
        // for seed points, which share the variable.
        model()->findTieEdge(id, found);
        EXPECT_FALSE(found);
        EXPECT_THAT(model()->getBodyTieIds(id), IsEmpty());
        EXPECT_FALSE(model()->isBodyFlagged(id) || model()->isEdgeFlagged(id));
        idManager->getEntityByReference(reference, geometry);
        EXPECT_FALSE(geometry);
        EXPECT_FALSE(idManager->getPersistentIdById(id, persistentId).isOk());

        // From here on the calls carry no expectation of their own: they must return and leave the
        // face count as it was.
        model()->getSeedPointIds(id, list);
        model()->collectTiedBodies(id, list);
        model()->getTieCommonParent(id, true, flag);
        model()->getTieCommonParentUndoAware(id, false);
        model()->refreshBodyAndNotify(id);
        model()->notifyUpdateStatus(id);
        model()->buildPartDisplay(id);
    }
}

TEST_F(IdsOfNothing, ChangeNothingInAnUpdate)
{
    QEFSequence<int> remaining;
    // The same list fills all three arguments, so an id arrives in conflicting roles within one
    // call.
    model()->updateFromGeometryChanges(ids, ids, ids, UpdateMode::Ordinary);
    model()->updateGeomTies(ids, ids, ids, remaining);
    model()->updateGeomTieInstances(ids, true);
    model()->updateHardPoints(ids, ids, ids);
    model()->addDisplayEntities(ids);
    model()->removeDisplayEntities(ids);
    model()->processEventLists(ids, ids, ids);
}

} // namespace
} // namespace kvr::zolt::test
