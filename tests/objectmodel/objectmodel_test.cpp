/*
 * Tests the object model by itself, with no application around it. Parts, bodies and faces are
 * made through the model interface, while the history moves objects in and out of its trash bin
 * under step numbers. The tests hold on to the objects and look at them again after a step is
 * undone or redone, or after the model is closed. Naming, lookup by id and filling from several
 * threads are covered too.
 */
#include "host/objectmodel/objectmodel.h"

#include "appfw/baseplugin.h"
#include "eom/connectors.h"

#include <gmock/gmock.h>

#include <thread>

namespace kvr::zolt::host {
namespace {

using namespace EOM;
using Direction = objectmodel::History::Direction;

class ObjectModelTest : public testing::Test
{
protected:
    // The model's addPart() answers with an instance; the tests mostly want the part behind it,
    // which owns the bodies.
    QEFSmartPointer<IEOMPartInterface> addPart(const UnicodeString& name)
    {
        return strictCast<IEOMPartInterface>(model->addPart(name)->getMaster());
    }

    template <typename Interface>
    QEFSmartPointer<Interface> create(const UnicodeString& typeName, const QEFSmartPointer<IEOMObjectInterface>& parent,
                                      const UnicodeString& name = {})
    {
        return strictCast<Interface>(
            strictCast<IEOMObjectFactoryInterface>(objects.eom())->createObject(typeName, name, parent));
    }

    // Asking a body for an id it does not have yet makes the geometry. The persistent id is
    // derived from the number, for example "face7" for 7, so both lookups can be tested with one
    // face.
    static QEFSmartPointer<IEOMGeometryInterface> addFace(const QEFSmartPointer<IEOMGeomBodyInterface>& body, int vtkId)
    {
        const auto face = body->getGeometry(1, vtkId);
        face->setPersistentId("face" + std::to_string(vtkId));
        return face;
    }

    // Regions take these records instead of the geometry objects.
    static auto recordOf(const QEFSmartPointer<IEOMGeometryInterface>& geometry)
    {
        return strictCast<CAEData::IGeometryInterface>(geometry->getPersistentObject());
    }
    static std::string pathOf(const QEFIService& object)
    {
        return toUtf8(strictCast<appfw::IEntityInterface>(object)->getPath());
    }

    // Must stay the first member, because the two below are initialised from it.
    ObjectModel objects;
    QEFSmartPointer<IEOMModelInterface> model = objects.model();
    objectmodel::History& history = objects.history();
};

TEST_F(ObjectModelTest, EveryInstanceOfAnAssemblyListsItsMembers)
{
    const auto wheel = model->addAssembly("Wheel");
    const auto bolt = model->addPart("Bolt");
    wheel->adoptInstances({bolt});
    const auto secondWheel = model->getRootAssembly()->addInstance("Spare", wheel->getMaster(), {}, {});

    // Only the instances at the top are listed; the bolt is left out, being a member of the wheel.
    EXPECT_EQ(model->getInstances(), (IEOMInstanceSequence{wheel, secondWheel}));
    EXPECT_EQ(secondWheel->getChildrenOfType(TypeName::Instance), IEOMObjectSequence{bolt});
    // The path runs through the first instance, "Wheel", while a search by way of "Spare" reaches
    // the very same bolt.
    EXPECT_EQ(pathOf(bolt->getMaster()), "/Model Files/Root Assembly/Wheel/Bolt");
    EXPECT_TRUE(isSameObject(objects.rootEntity()->findChildByName("Spare/Bolt"), bolt));
    // An assembly cannot become a member of itself, as the tree would then have no end.
    EXPECT_THROW(wheel->adoptInstances({wheel}), QEFUserException_22);
}

TEST_F(ObjectModelTest, NamesThatScriptsRelyOnAreUnique)
{
    const auto part = addPart("Plate");
    const auto other = addPart("Plate");
    EXPECT_EQ(toUtf8(other->getName()), "Plate 2");

    part->createGeomBody("Solid");
    // Body names have to be unique only within their part, so "Solid" is free here until the body
    // moves to a part that has one.
    const auto moved = other->createGeomBody("Solid");
    EXPECT_EQ(toUtf8(moved->getName()), "Solid");
    part->adoptGeomBodies({moved});
    EXPECT_EQ(toUtf8(moved->getName()), "Solid 2");

    const auto tie = create<IEOMObjectInterface>(TypeName::GeomTieConnectorRep, part, "Tie");
    // Setting the name an object already has is no clash with itself.
    tie->setName("Tie");
    EXPECT_EQ(toUtf8(tie->getName()), "Tie");
    // Connectors, unlike bodies, share their names across parts.
    EXPECT_EQ(toUtf8(create<IEOMObjectInterface>(TypeName::GeomTieConnectorRep, other, "Tie")->getName()), "Tie 2");
}

TEST_F(ObjectModelTest, TrashedObjectsVanishUntilTheirOwnStepIsUndone)
{
    const auto part = addPart("Part");
    const auto first = part->createGeomBody("First");
    const auto second = part->createGeomBody("Second");
    const auto face = addFace(first, 7);
    history.moveToTrashBin(1, {first});
    // The first body is already in the bin under step 1 and stays there: undoing step 2 brings
    // back only the second.
    history.moveToTrashBin(2, {second, first});

    // A face goes with its body and is found by neither lookup until the body returns.
    EXPECT_TRUE(face->isDeleted());
    EXPECT_FALSE(model->findGeometryByPersistentId("face7"));
    EXPECT_FALSE(objects.findByVtkId(7));

    history.returnToActive(2, Direction::Undo);
    EXPECT_EQ(part->getChildren(), IEOMObjectSequence{second});
    history.returnToActive(1, Direction::Undo);
    // The same object comes back, not a new one made for the id.
    EXPECT_EQ(model->findGeometryByPersistentId("face7"), face);
    EXPECT_EQ(first->getGeometry(2, 7), face);
}

TEST_F(ObjectModelTest, UndoAndRedoCarryRegionsOwnersAndCreatedObjects)
{
    const auto part = addPart("Part");
    const auto from = part->createGeomBody("From");
    const auto to = part->createGeomBody("To");
    const auto face = addFace(from, 7);
    const auto half = addFace(to, 8);
    const auto region = create<IEOMApplicationRegionInterface>(TypeName::ApplicationRegion, model);
    region->setGeometries({recordOf(face)});

    history.beginStep(1);
    face->moveTo(to);
    region->addGeometry(recordOf(half));
    const auto seed = create<IEOMVirtualConnectorInterface>(TypeName::VirtualConnector, to);
    history.endStep();

    // Undo comes twice to show that repeating it changes nothing; the redo then has to restore the
    // state after the step.
    for (const Direction direction : {Direction::Undo, Direction::Undo, Direction::Redo}) {
        history.returnToActive(1, direction);
        const bool undone = direction == Direction::Undo;
        const auto& body = undone ? from : to;
        EXPECT_TRUE(body->isSameObject(face->getParent()));
        // The region is listed below the body that holds its geometry, so it moves along with the
        // face.
        EXPECT_EQ(body->getChildrenOfType(TypeName::ApplicationRegion), IEOMObjectSequence{region});
        EXPECT_EQ(region->getTargets().size(), undone ? 1u : 2u);
        EXPECT_EQ(seed->isDeleted(), undone);
    }
}

TEST_F(ObjectModelTest, OnlyAStepThatStandsEndsTheRedoOfUndoneOnes)
{
    const auto copy = addPart("Part")->createGeomBody("Copy");
    history.moveToTrashBin(1, {copy});

    history.beginStep(1);
    // A step that is abandoned leaves the objects of the undone step 1 in reach of a redo.
    history.abandonStep(1);
    history.returnToActive(1, Direction::Redo);
    EXPECT_FALSE(copy->isDeleted());

    history.moveToTrashBin(1, {copy});
    // This step is not abandoned and takes over number 1, so what was binned under that number
    // before can no longer return.
    history.beginStep(1);
    history.returnToActive(1, Direction::Undo);
    EXPECT_TRUE(copy->isDeleted());
}

TEST_F(ObjectModelTest, ObjectsHeldBeyondClosingAreDeletedAndHarmless)
{
    const auto instance = model->addPart("Part");
    const auto part = strictCast<IEOMPartInterface>(instance->getMaster());
    const auto face = addFace(part->createGeomBody("Body"), 7);
    const auto record = recordOf(face);
    // Opening again closes the old content while the pointers above still hold its objects.
    objects.open();

    GeometryIdRecord binding;
    EXPECT_TRUE(face->isDeleted());
    EXPECT_FALSE(instance->getMaster());
    // The record answers with an error, whereas making a body in the old part throws.
    EXPECT_FALSE(record->getGeometryId(binding).isOk());
    EXPECT_THROW(part->createGeomBody("Late"), QEFUserException_22);
    EXPECT_FALSE(objects.findByVtkId(7));
}

TEST_F(ObjectModelTest, PartsAreFilledOnManyThreadsAtOnce)
{
    constexpr int threadCount = 4;
    constexpr int bodiesPerPart = 200;
    {
        // The threads join when this block ends, so the checks below see finished parts.
        std::vector<std::jthread> threads;
        for (int i = 0; i < threadCount; ++i) {
            // The capture is evaluated on the main thread, so the parts are made one after another
            // and only bodies and faces are added in parallel.
            threads.emplace_back([i, part = addPart("Part")] {
                // Each thread has its own range of ids: thread 0 uses 1 to 200, thread 1 uses 201
                // to 400, and so on up to 800.
                for (int body = 1; body <= bodiesPerPart; ++body)
                    addFace(part->createGeomBody("Body"), i * bodiesPerPart + body);
            });
        }
    }
    for (int vtkId = 1; vtkId <= threadCount * bodiesPerPart; ++vtkId) {
        const auto face = model->findGeometryByPersistentId("face" + std::to_string(vtkId));
        ASSERT_TRUE(face);
        EXPECT_EQ(face->getTransientId(), vtkId);
    }
}

} // namespace
} // namespace kvr::zolt::host
