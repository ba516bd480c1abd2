// The model as id manager and id handler, asked directly and through the display objects that forward to it, and its
// lookups of entities by object-model object.
#include "geomutil/commonservice.h"
#include "tests/model/modeltest.h"

namespace kvr::zolt::test {
namespace {

// Opens a document with one box and one sheet before each test. Tests that must prepare something
// before the opening use ModelTest directly instead.
class Lookups : public ModelTest
{
protected:
    void SetUp() override
    {
        box = make.box();
        sheet = make.sheet();
        open();
    }

    // The model itself, the box's display object and the region of the box.
    std::vector<std::pair<std::string, QEFIService>> askers()
    {
        return {{"model", model()}, {"body", entity(box)}, {"region", entity(box)->getChildList()->getEntities()[0]}};
    }

    int box = 0;
    int sheet = 0;
};

TEST_F(Lookups, APersistentIdLeadsBackToItsId)
{
    // A face rather than a body, so the id asked about belongs to none of the askers themselves.
    const int face = make.faces(box)[0];
    for (const auto& [name, asker] : askers()) {
        SCOPED_TRACE(name);
        const auto ids = strictCast<QEFIObjectIdManagerInterface>(asker);
        std::string persistentId;
        ASSERT_OK(ids->getPersistentIdByReference({.privateId = face}, persistentId));
        EXPECT_EQ(persistentId, core.persistentIdOf(face));

        int vtkId = 0;
        ASSERT_OK(ids->getIdByPersistentId(persistentId, vtkId));
        EXPECT_EQ(vtkId, face);
        EXPECT_THAT(ids->getIdByPersistentId("no such id", vtkId), FailedWith(87003));
        // The string still holds the persistent id of the face from above. Finding it empty proves
        // that a failed lookup clears its output instead of leaving an old answer.
        EXPECT_THAT(ids->getPersistentIdByReference({.privateId = 999'999}, persistentId), Not(Succeeded()));
        EXPECT_EQ(persistentId, "");
    }
}

// Binds the sheet under the id of the box, then binds null to the same id. The null does not leave
// the id empty: it takes the binding back, and the box is found again.
TEST_F(Lookups, AnEntityBoundToAnIdIsWhatTheIdThenStandsFor)
{
    const auto common = strictCast<QEFIGeomCommonServiceInterface>(GeomServiceUtility::getGeomCommonSvc());
    // Asks the common service anew at each call, so the answer reflects the binding made just
    // before.
    const auto found = [&] {
        appfw::EntityPtr entity;
        EXPECT_OK(common->getEntityById(box, entity));
        return entity;
    };
    const auto ids = strictCast<QEFIObjectIdManagerInterface>(entity(sheet));

    ASSERT_OK(ids->bindEntityToId(box, entity(sheet)));
    EXPECT_TRUE(isSameObject(found(), entity(sheet)));
    ASSERT_OK(ids->bindEntityToId(box, {}));
    EXPECT_TRUE(isSameObject(found(), entity(box)));
}

TEST_F(Lookups, AnIdListReachesTheSessionUnread)
{
    for (const auto& [name, asker] : askers()) {
        SCOPED_TRACE(name);
        const host::CallLog log;
        // The list holds a negative id and a zero, which must arrive unfiltered and in order. The
        // flag 1 << 40 is 1099511627776 and does not fit into 32 bits, so any narrowing on the way
        // would change the logged text.
        EXPECT_OK(strictCast<QEFIGeometryIdHandlerInterface>(asker)->applyIdList({3, -4, 0}, 1LL << 40));
        EXPECT_THAT(log.argumentsOf("applyIdList"), ElementsAre("[3, -4, 0], 1099511627776"));
    }
}

TEST_F(Lookups, WithoutASessionTheSessionsQuestionsFail)
{
    // Taken before the close; it keeps the model alive so that it can still be asked afterwards.
    const auto closed = strictCast<QEFIObjectIdManagerInterface>(model());
    forgetEvents();
    app.close();

    // Filled beforehand to show that the output is cleared even when there is no session to ask.
    std::string persistentId = "old";
    EXPECT_THAT(closed->getPersistentIdByReference({.privateId = box}, persistentId), FailedWith(85012));
    EXPECT_EQ(persistentId, "");
    int vtkId = 0;
    EXPECT_THAT(closed->getIdByPersistentId("any", vtkId), FailedWith(85012));
    EXPECT_THAT(closed->bindEntityToId(box, {}), FailedWith(85012));
    EXPECT_THAT(strictCast<QEFIGeometryIdHandlerInterface>(closed)->applyIdList({box}, 0), FailedWith(85012));
}

// The group of a part's ties is kept under the guid of the part.
TEST_F(ModelTest, AnObjectModelObjectLeadsToTheEntityKeptUnderItsGuid)
{
    const int first = make.sheet(1, {0, 0, 0}, 10, 2);
    const int second = make.sheet(1, {0, -2, 0}, 10, 2);
    // The tie starts at an edge of the first sheet, and so its group belongs to the first sheet's
    // part.
    const int tie = modeler.addTie(make.edgeAt(first, {5, 0, 0}), {second});
    open();
    const appfw::EntityPtr group = entity(tie)->getParent();
    const auto partOf = [&](int body) { return quietCast<EOM::IEOMObjectInterface>(entity(body)->getParent()); };

    // Preset to an unrelated entity, so that a result left unwritten cannot pass for an answer.
    appfw::EntityPtr found = entity(first);
    ASSERT_OK(model()->findEntityByEntityGuid(partOf(first), found));
    EXPECT_TRUE(isSameObject(found, group));
    // The second part is only the target of the tie and has no group under its guid. It is treated
    // just like a null object: "not implemented", with the output cleared.
    for (const auto& object : {partOf(second), ObjectPtr()}) {
        found = entity(first);
        EXPECT_THAT(model()->findEntityByEntityGuid(object, found), NotImplemented());
        EXPECT_FALSE(found);
    }
}

// What lies in no body is looked for by its persistent id.
TEST_F(ModelTest, AnIdOutsideEveryBodyLeadsToTheGeometryOfItsPersistentId)
{
    const int datum = modeler.addDatumPoint({});
    open();
    // Nothing in the object model carries the persistent id of the datum point yet, so there is no
    // object to find.
    EXPECT_FALSE(geometryObject(datum));

    const auto connector =
        create<EOM::IEOMGeometryInterface>(EOM::TypeName::VirtualConnector, app.objectModel().model(), u"Stand-in");
    // This is the sole link between the connector and the datum point. Once it is set, both the
    // geometry lookup and the lookup of the persistent record lead to the connector.
    connector->setPersistentId(core.persistentIdOf(datum));
    EXPECT_TRUE(isSameObject(geometryObject(datum), connector));
    QEFSmartPointer<CAEData::IPersistentObjectInterface> record;
    ASSERT_OK(strictCast<QEFIObjectIdManagerInterface>(model())->getEntityById({.privateId = datum}, record));
    EXPECT_TRUE(isSameObject(record, connector->getPersistentObject()));
}

TEST_F(Lookups, AnUnregisteredBodyIsStillTheParentThroughItsObject)
{
    const int face = make.faces(box)[0];
    // Held from before the unregistering, to compare with what is found afterwards.
    const appfw::EntityPtr body = entity(box);
    // What was registered since the last update stays.
    model()->updateFromGeometryChanges({}, {}, {}, UpdateMode::Ordinary);
    ASSERT_OK(model()->unregisterDisplayEntity(box));
    // If the body were still registered, the lookup below would prove nothing about the way
    // through the object model.
    ASSERT_FALSE(isRegistered(box));

    const appfw::EntityPtr parent = model()->getParentDisplayEntity(face);
    EXPECT_TRUE(isSameObject(parent, body));
    EXPECT_TRUE(isSameObject(parent, session().getEOMObjectById(box)));
}

// Nothing of the system marks an entity for a later deletion, so there is never one to carry out.
TEST_F(Lookups, PendingDeletionsFindNoneToDo)
{
    EXPECT_TRUE(model()->hasNoPendingDeletes());
    // Watches the calls by which something could be deleted. The check on the box further down
    // confirms that it is still registered.
    const host::CallLog log;
    EXPECT_OK(model()->deletePendingEntities());
    EXPECT_THAT(log.calls({"deleteEntity", "removeBulk", "GSCDeleteTopology"}), IsEmpty());
    EXPECT_TRUE(model()->hasNoPendingDeletes());
    EXPECT_TRUE(isRegistered(box));
}

TEST_F(ModelTest, PendingDeletionsNeedTheEventManager)
{
    // Takes the service away before the opening and for the rest of the test, so it is missing
    // when the deletion asks for it.
    const WithoutService without(app, ServiceName::EventManager);
    make.box();
    open();
    EXPECT_THAT(model()->deletePendingEntities(), FailedWith(81001));
}

} // namespace
} // namespace kvr::zolt::test
