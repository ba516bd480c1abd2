// A framework with its display, and 3D items made by hand to feed it: a body whose one child draws a square.
#pragma once

#include "geomutil/entitytypes.h"
#include "host/display/display.h"

#include <gmock/gmock.h>

namespace kvr::zolt::host {

using appfw::EntityPtr;
using plugin::geometry::GeomPluginEntityType;

// The ids are looked up in the registration, so tests compare against this call and not against
// fixed numbers.
inline int idOf(GeomPluginEntityType type)
{
    return plugin::geometry::GeomUtilGetRegisteredTypeId(type);
}

// Answers what a test has put into it. With profiles it draws them; without, it is a group.
class HandMadeItem final : public QEFObject<appfw::IEntityInterface, ddm::I3DItemSubIndexInterface>
{
public:
    using Result = QEFResult_22_3;
    using Text = const std::string&;
    using Ints = QEFSequence<int>;
    using Style = ddm::DisplayAttributeValue;

    // Fills the reference at once; the owner stays empty and the last field is zero.
    HandMadeItem(GeomPluginEntityType type, int id) : reference{{}, idOf(type), id, 0} {}

    EntityReference reference;
    QEFSequence<EntityPtr> children;
    Drawing drawing;
    // Starts as New, so the first pull takes everything.
    ddm::UpdateState state = ddm::UpdateState::New;
    std::function<void()> onPulled; // as its points are asked for
    // Runs in registerDisplayProperties, which lets a test throw or delete at that step of a pull.
    std::function<void()> onRegistered;

    EntityReference getEntityReference() override { return reference; }
    // Built anew on each call, so a test may change children between two events.
    appfw::EntityListPtr getChildList() override { return makeEntityList(children); }
    ddm::ItemKind getItemKind() override
    {
        // Decided by the profiles at the time of the call: the body has none and is a group, a
        // square has three and is drawn.
        return drawing.profiles.empty() ? ddm::ItemKind::Group : ddm::ItemKind::Drawable;
    }
    // Reading the state also resets it to Unchanged. A test has to set Changed again before each
    // edit that it wants pulled.
    void takeUpdateState(ddm::UpdateState& out) override { out = std::exchange(state, ddm::UpdateState::Unchanged); }
    EntityReference getPickEntity(const EntityReference& picked, int) override { return picked; }

    Result getDisplayAttributes(QEFSequence<ddm::AttributeKind>& kinds, QEFSequence<Style>& values) override
    {
        // The two lists run in parallel, one value for each kind; the colour is the only kind
        // given.
        kinds = {ddm::AttributeKind::Color};
        values = {drawing.attributes};
        return {};
    }
    Result getDisplayProfiles(QEFSequence<EntityReference>& references,
                              QEFSequence<ddm::DisplayProfileRecord>& records) override
    {
        // Appends without clearing, so the lists have to arrive empty. A reference and a record at
        // the same position belong together.
        for (const DrawnProfile& profile : drawing.profiles) {
            references.append(profile.reference);
            records.append(profile.record);
        }
        return {};
    }
    Result getTessellation(QEFSequence<QEFFloat3>& points) override
    {
        // The hook comes before the copy, so it can drop the item or its body before any point has
        // been handed over.
        if (onPulled)
            onPulled();
        points = {drawing.points.begin(), drawing.points.end()};
        return {};
    }
    Result getPrimitives(const EntityReference& asked, int& count, Ints& counts, Ints& indices, Style& style) override
    {
        // Finds the profile by the type id alone, so two profiles of one type could not be told
        // apart. The result is dereferenced unchecked: ask only for types that getDisplayProfiles
        // has listed.
        const DrawnProfile& profile = *drawing.profileOfType(asked.typeId);
        // Copies four fields in one assignment; the order on both sides has to match.
        std::tie(count, counts, indices, style) =
            std::tie(profile.primitiveCount, profile.elementCounts, profile.indices, profile.style);
        return {};
    }
    Result getPointPrimitives(const EntityReference& asked, int& count, int&, Ints& indices, Style& style) override
    {
        // Points have no use for element counts, so these are thrown away. The unnamed argument is
        // left as the caller passed it.
        Ints counts;
        return getPrimitives(asked, count, counts, indices, style);
    }
    Result getSubItemIdList(const EntityReference& asked, Ints& ids) override
    {
        // Same precondition as in getPrimitives: the type must be one of the drawn profiles.
        ids = drawing.profileOfType(asked.typeId)->subItemIds;
        return {};
    }
    Result registerDisplayProperties() override
    {
        // An empty std::function would throw when called, so an item without a hook has to skip
        // it.
        if (onRegistered)
            onRegistered();
        return {};
    }

    // The display has no use for the rest.
    Result getItemNormals(Ints&, QEFSequence<QEFFloat3>&) override { return {}; }
    Result appendItemReferences(QEFSequence<EntityReference>&) override { return {}; }
    UnicodeString getName() override { return {}; }
    UnicodeString getEntityTypeName() override { return {}; }
    UnicodeString getScriptTypeName() override { return {}; }
    UnicodeString getPropertyChangeScript(const appfw::NamedArguments&) override { return {}; }
    UnicodeString getScriptReference(UnicodeString&) override { return {}; }
    Result expandToEntityRefList(QEFSmartPointer<appfw::IEntRefInterface>&) override { return {}; }
    UnicodeString getTypeDisplayText() override { return {}; }
    EntityPtr getParent() override { return {}; }
    appfw::EntityListPtr getChildListOfType(Text) override { return {}; }
    EntityPtr findChildByName(const UnicodeString&) override { return {}; }
    Result addChild(const EntityPtr&, const UnicodeString&) override { return {}; }
    Result removeChild(const EntityPtr&) override { return {}; }
    Result setParent(const EntityPtr&) override { return {}; }
    Result deleteEntity(appfw::CommandPtr&) override { return {}; }
    UnicodeString getPath() override { return {}; }
    std::string getInterfaceName() override { return {}; }
    QEFSequence<std::string> getChildTypeNames() override { return {}; }
    QEFIService supportsInterface(Text) override { return {}; }
    Result hasPropertyValue(Text, bool&) override { return {}; }
    Result hasOwnPropertyValue(Text, bool&) override { return {}; }
    Result setProperty(Text, const QEFAny_22_3&, appfw::CommandPtr&) override { return {}; }
    Result getProperty(const appfw::NamedArguments&, appfw::CommandPtr&) override { return {}; }
    Result getProperties(Text, QEFAny_22_3&) override { return {}; }
    std::int64_t getChildCount() override { return 0; }
    std::int64_t getGrandchildCount() override { return 0; }
    bool hasChildren() override { return false; }
    bool hasGrandchildren() override { return false; }
    std::int64_t getChildCountOfType(Text) override { return 0; }
    std::int64_t getGrandchildCountOfType(Text) override { return 0; }
    bool hasChildrenOfType(Text) override { return false; }
    bool hasGrandchildrenOfType(Text) override { return false; }
};

// A 2 x 2 square on z = 0: the red face 10, its blue rim as the edges 20 to 23, and one yellow vertex 30 at the origin.
inline QEFSmartPointer<HandMadeItem> makeSquare(int id)
{
    using enum ddm::PrimitiveKind;
    // The id goes only to the region. The faces, edges and vertex below carry the same ids in
    // every square, so two squares act as two regions that share them.
    const auto square = makeObject<HandMadeItem>(GeomPluginEntityType::Region, id);
    // The corners run counterclockwise when seen from positive z, and the index lists below refer
    // to them as 0 to 3.
    square->drawing.points = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    // The face is one primitive of two triangles, 0 1 2 and 0 2 3, which share a diagonal. The rim
    // is four primitives of one segment each, so that each has its own sub-item id: the third
    // joins the corners 2 and 3 and is edge 22. The vertex is a single index. Each profile has
    // another type, as the lookup by type needs, and tests rely on the order face, rim, vertex.
    square->drawing.profiles = {{.reference = {.typeId = idOf(GeomPluginEntityType::Face)},
                                 .record = {.primitiveKind = Triangles, .mode = 1},
                                 .style = {.rgb = {255, 0, 0}},
                                 .primitiveCount = 1,
                                 .elementCounts = {2},
                                 .indices = {0, 1, 2, 0, 2, 3},
                                 .subItemIds = {10}},
                                {.reference = {.typeId = idOf(GeomPluginEntityType::EdgeLaminar)},
                                 .record = {.primitiveKind = Lines, .mode = 1, .lineWidth = 3},
                                 .style = {.rgb = {0, 0, 255}},
                                 .primitiveCount = 4,
                                 .elementCounts = {1, 1, 1, 1},
                                 .indices = {0, 1, 1, 2, 2, 3, 3, 0},
                                 .subItemIds = {20, 21, 22, 23}},
                                {.reference = {.typeId = idOf(GeomPluginEntityType::Vertex)},
                                 .record = {.primitiveKind = Points, .markerSize = 8},
                                 .style = {.rgb = {255, 255, 0}},
                                 .primitiveCount = 1,
                                 .indices = {0},
                                 .subItemIds = {30}}};
    return square;
}

class FrameworkTest : public testing::Test
{
protected:
    template <typename Interface>
    QEFSmartPointer<Interface> service(std::string_view name)
    {
        // The caller names the interface it expects; the registry itself is searched by name only.
        return strictCast<Interface>(registry->find(name));
    }

    // Must stay declared before framework, whose initializer dereferences it. Members are
    // destroyed in reverse, so the registry also outlasts the framework.
    QEFSmartPointer<QEFServiceRegistry> registry = makeObject<QEFServiceRegistry>();
    Framework framework{*registry};
};

} // namespace kvr::zolt::host
