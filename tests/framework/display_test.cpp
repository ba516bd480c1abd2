/*
 * Drives a display through framework events and checks what its scene holds, counts, picks and
 * paints. The fixture keeps one body with one square below it; a test edits these items, publishes
 * an added, changed or deleted event, and the display then pulls the new state from them. Edits to
 * the items reach the scene only through such an event, so the announcement has to follow the
 * edit. Some items run a hook while they are being pulled, which lets a test throw or delete in
 * the middle of an update.
 */
#include "host/display/census.h"
#include "tests/framework/handmade.h"

namespace kvr::zolt::host {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Key;

// Provides the entities of one type: those it was given, else a new one that only bears the reference.
class Manager final : public QEFObject<appfw::IEntityManagerInterface, appfw::IInterfaceProviderInterface>
{
public:
    // Keyed by the private id alone, so the type in a reference plays no part in the lookup.
    std::map<int, EntityPtr> entities;

    EntityPtr getInterfaceForEntity(const EntityReference& reference, std::string&) override
    {
        if (entities.contains(reference.privateId))
            return entities[reference.privateId];
        // The type and id given here are placeholders, as the whole reference is replaced on the
        // next line. The item is not stored, so asking twice for an unknown id gives two objects
        // with equal references.
        const auto entity = makeObject<HandMadeItem>(GeomPluginEntityType::Edge, 0);
        entity->reference = reference;
        return entity;
    }

    UnicodeString getEntityTypeName() override { return {}; }
    UnicodeString getLocalizedTypeName() override { return {}; }
    std::string getManagerInterfaceName() override { return {}; }
    std::string getEntityInterfaceName() override { return {}; }
    std::string getTypeTag() override { return {}; }
    QEFResult_22_3 removeBulk(const appfw::EntityListPtr&, appfw::CommandPtr&) override { return {}; }
    std::string getPluginName() override { return {}; }
    int getManagerTraitA() override { return 0; }
    int getManagerTraitB(bool&) override { return 0; }
    int getManagerTraitC() override { return 0; }
    bool getManagerTraitD() override { return false; }
    UnicodeString getScriptReference(const EntityReference&, UnicodeString&) override { return {}; }
    UnicodeString getCollectionScript(const QEFSmartPointer<appfw::IEntRefInterface>&, UnicodeString&) override
    {
        return {};
    }
    std::string getProvidedInterfaceName() override { return {}; }
    bool isSameReference(const EntityReference&, const EntityReference&) override { return false; }
    bool isLessReference(const EntityReference&, const EntityReference&) override { return false; }
    int getReferenceId(const EntityReference&) override { return 0; }
    bool isSameInterface(const QEFIService&, const QEFIService&) override { return false; }
    bool isLessInterface(const QEFIService&, const QEFIService&) override { return false; }
    std::int64_t getInterfaceInstanceId(const QEFIService&) override { return 0; }
};

class DisplayTest : public FrameworkTest
{
protected:
    DisplayTest()
    {
        body->children = {square};
        // Only the body is known to the manager, under its id 1; the display reaches the square
        // through the child list of the body.
        manager->entities[1] = body;
        // BODY serves the events about the body, and EDGELAMINAR serves picks on the rim of a
        // square. Both tags lead to the same manager.
        for (const char* tag : {"BODY", "EDGELAMINAR"}) {
            framework.entities().registerType(tag, manager);
            framework.entities().registerProvider(tag, manager);
        }
    }

    // The payload type differs with the event number, hence the template. The pair must match, as
    // the payload travels inside a QEFAny_22_3.
    void publish(int number, const auto& payload)
    {
        framework.events().sendEvent(
            {framework.events().domain(appfw::entityEventDomain), number, QEFAny_22_3(payload)});
    }
    void announceAdded()
    {
        publish(appfw::EntityAddCumulatedEvent, appfw::EntityAddEventPayload{makeReferenceList({body->reference})});
    }
    void announceChanged()
    {
        publish(appfw::EntityChangeEvent, appfw::EntityChangeRecord{makeReferenceList({body->reference})});
    }
    void announceDeletion()
    {
        // This event carries the entity itself, where the other two carry a list of references.
        publish(appfw::EntityPreDeleteCumulatedEvent, appfw::EntityCommandRecord{{asService(body)}});
    }

    Display display{framework, *registry};
    // Refers into display, so it must stay declared after it.
    Scene& scene = display.scene();
    QEFSmartPointer<Manager> manager = makeObject<Manager>();
    QEFSmartPointer<HandMadeItem> body = makeObject<HandMadeItem>(GeomPluginEntityType::Body, 1);
    QEFSmartPointer<HandMadeItem> square = makeSquare(2);
};

TEST_F(DisplayTest, FollowsEventsAndPullsOnlyWhatChanged)
{
    announceAdded();
    ASSERT_TRUE(scene.find(square));
    EXPECT_EQ(scene.find(square)->drawing, square->drawing);

    const auto sibling = makeSquare(3);
    body->children.append(sibling);
    announceChanged();
    // The first pull set the state of the square to Unchanged, so a change of the body that only
    // adds a sibling must not pull the square again.
    EXPECT_EQ(scene.find(square)->pullCount, 1);

    square->state = ddm::UpdateState::Changed;
    square->drawing.points.edit()[2].z = 1;
    // Dropping the sibling from the child list is enough to remove it from the scene at the next
    // change event.
    body->children = {square};
    announceChanged();
    EXPECT_EQ(scene.find(square)->drawing.points[2].z, 1);
    EXPECT_FALSE(scene.find(sibling));

    body->drawing.attributes.rgb = {1, 2, 3};
    announceChanged();
    // The second pull came from the Changed state above. The third comes from the new colour of
    // the body, although the square itself still says Unchanged.
    EXPECT_EQ(scene.find(square)->pullCount, 3);
    ddm::DisplayAttributeValue attributes;
    EXPECT_TRUE(display.dataManager().getItemAttributes(body->reference, attributes).isOk());
    // The channels are packed with red highest: 1, 2, 3 gives 0x010203.
    EXPECT_EQ(attributes.rgb.packed(), 0x010203);

    announceDeletion();
    EXPECT_THAT(scene.items(), IsEmpty());
    EXPECT_FALSE(display.dataManager().getItemAttributes(body->reference, attributes).isOk());
    EXPECT_THAT(scene.takeProblems(), IsEmpty());
}

TEST_F(DisplayTest, SurvivesItemsThatThrowOrDropTheirBodyWhileBeingPulled)
{
    const auto second = makeSquare(3);
    body->children = {square, second, makeSquare(4)};
    // The throw must be caught and noted for this item alone, so that the pull goes on to the
    // second square.
    square->onRegistered = [] { throw std::runtime_error("broken"); };
    // Deletes the body while its children are still being walked. Nothing may remain in the scene,
    // and the only problem is the one from the square that threw.
    second->onRegistered = [&] { announceDeletion(); };
    announceAdded();
    EXPECT_THAT(scene.items(), IsEmpty());
    EXPECT_THAT(scene.takeProblems(), ElementsAre(HasSubstr("REGION 2: exception")));
}

TEST_F(DisplayTest, HoldsNoListOfAnItemDroppedWhileItIsPulled)
{
    // The hook runs inside getTessellation, before the points are handed over, so the item is
    // dropped while it is half read. Its list must not stay among the shared ones.
    square->onPulled = [&] { announceDeletion(); };
    announceAdded();
    EXPECT_THAT(scene.items(), IsEmpty());
    EXPECT_EQ(scene.sharedLists().size(), 0U);
}

TEST_F(DisplayTest, LeavesOutAProfileWithABadIndexList)
{
    // The square has four points, so index 4 is past the end; -1 is below the range, and two
    // indices make no triangle.
    for (const QEFSequence<int>& indices : {QEFSequence{0, 1, 4}, QEFSequence{0, 1, -1}, QEFSequence{0, 1}}) {
        square->drawing.profiles[0].indices = indices;
        announceChanged();
        // Only the bad face is left out; the rim and the vertex remain.
        EXPECT_EQ(scene.find(square)->drawing.profiles.size(), 2u);
        EXPECT_EQ(scene.takeProblems().size(), 1u);
    }
}

TEST_F(DisplayTest, CountsSharedEntitiesOnceAndHiddenOnesNever)
{
    // Both squares carry the same face 10 and edges 20 to 23. The census has to report the two
    // triangles and the area of 2 x 2 = 4 once, not twice.
    body->children.append(makeSquare(3));
    announceAdded();
    const Census census(scene);
    EXPECT_THAT(census.bodies, ElementsAre(Key(1)));
    EXPECT_THAT(census.edges, ElementsAre(Key(20), Key(21), Key(22), Key(23)));
    EXPECT_EQ(census.triangles, 2u);
    EXPECT_DOUBLE_EQ(census.area, 4);

    // Set on the body, yet it takes the face of the squares below it out of the census.
    framework.viewport().setViewProperty("visibility", body->reference, QEFAny_22_3(false), false);
    EXPECT_THAT(Census(scene).faces, IsEmpty());
    announceDeletion();
    announceAdded();
    // The body comes back still hidden, because the property belongs to its reference and outlives
    // the deletion.
    EXPECT_THAT(Census(scene).faces, IsEmpty());
    framework.viewport().setViewProperty("visibility", body->reference, QEFAny_22_3(true), false);
    EXPECT_THAT(Census(scene).faces, ElementsAre(Key(10)));
}

TEST_F(DisplayTest, ResolvesAPickThroughTheManagerOfTheProfileType)
{
    announceAdded();
    const SceneItem& item = *scene.find(square);
    const DrawnProfile& rim = item.drawing.profiles[1];
    // Element 2 of the rim has the sub-item id 22, out of 20 to 23. The manager does not know that
    // id, so it answers with a new item that bears the reference.
    EXPECT_EQ(scene.pick(item, rim, 2)->getEntityReference(), (EntityReference{{}, rim.reference.typeId, 22, 0}));
    // The rim has the elements 0 to 3, so 4 and -1 are just outside and give no entity.
    EXPECT_FALSE(scene.pick(item, rim, 4));
    EXPECT_FALSE(scene.pick(item, rim, -1));
}

TEST_F(DisplayTest, MovesANodeIntoALayerOnlyOnceItHasLeftItsParent)
{
    announceAdded();
    QEFIService service;
    DataManager::ViewportPtr viewport;
    display.dataManager().getEntityNode(body->reference, service, viewport);
    const auto node = strictCast<gfx::QEFIGfxNodeInterface>(service);
    // Reuses the service variable; node already holds its own pointer by then.
    display.createLayer(3)->getGfxLayer(service);
    const auto layer = strictCast<gfx::QEFIGfxLayerInterface>(service);

    EXPECT_FALSE(layer->addNode(node).isOk());
    QEFSmartPointer<gfx::QEFIGfxNodeInterface> parent;
    node->getParentNode(parent);
    // The layer refuses a node that still has a parent, so the removal has to come before the
    // second addNode.
    parent->removeChild(node);
    EXPECT_TRUE(layer->addNode(node).isOk());
    EXPECT_EQ(scene.find(body)->node->layerKind(), 3);
}

TEST_F(DisplayTest, DrawsEdgesOverFacesAndMarkersOverBoth)
{
    const auto hidden = makeSquare(3);
    // A smaller square at z = -0.2, behind the first one, whose own edges must not show through
    // the front face.
    hidden->drawing.points = {{0.2f, 0.8f, -0.2f}, {1, 0.8f, -0.2f}, {1, 1.6f, -0.2f}, {0.2f, 1.6f, -0.2f}};
    body->children.append(hidden);
    announceAdded();
    View& view = display.view();
    view.width = 320;
    view.height = 200;
    const Picture picture = display.takePicture();

    // The middle of the front square. The face is checked by bounds, the edge and the marker by
    // their exact colours.
    const ddm::Rgb face = picture.at(view.map({1, 1, 0}));
    EXPECT_GT(face.red, 200);
    EXPECT_LT(face.blue, 100);
    EXPECT_EQ(picture.at(view.map({1, 0, 0})).packed(), 0x0000FF);
    // Face, rim and vertex meet at the origin, and the marker has to win there.
    EXPECT_EQ(picture.at(view.map({0, 0, 0})).packed(), 0xFFFF00);
    // The middle of the lower edge of the hidden square, from x = 0.2 to 1. The colour must be
    // that of the front face.
    EXPECT_EQ(picture.at(view.map({0.6f, 0.8f, -0.2f})), face);
    EXPECT_THROW(picture.writePng("/no/such/folder/picture.png"), std::runtime_error);
}

} // namespace
} // namespace kvr::zolt::host
