// The tree of 3D items that the display holds, each with what was pulled from it. It reads items through their
// interfaces only, and an update costs what changed. An item may call back, and even drop others, while it is pulled.
#pragma once

#include "host/display/drawing.h"
#include "host/display/graphicsnode.h"
#include "host/display/sharedlists.h"
#include "host/framework/entityframework.h"
#include "host/framework/viewport.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace kvr::zolt::host {

struct SceneItem
{
    // Visible itself, and under no hidden item.
    bool isShown() const { return drawing.attributes.visible && (!parent || parent->isShown()); }

    appfw::EntityPtr entity;
    QEFSmartPointer<ddm::I3DItemInterface> source;
    EntityReference reference;
    Drawing drawing;                            // a group has attributes only
    mutable QEFSmartPointer<GraphicsNode> node; // made when it is first asked for
    SceneItem* parent = nullptr;
    std::unordered_set<SceneItem*> children;
    std::size_t serial = 0; // order of arrival
    int pullCount = 0;
    bool needsPull = true;
    bool isDropped = false;
};

class Scene
{
public:
    Scene(EntityFramework& entities, Viewport& viewport) : m_entities(&entities), m_viewport(&viewport) {}

    // Pulls what is new or changed at and below an entity, and drops the children that an item no longer lists. The
    // entity need not be a 3D item itself, as a part is not.
    void update(const appfw::EntityPtr& entity);
    // Pulls everything at and below an entity again, changed or not.
    void repull(const appfw::EntityPtr& entity);
    // Shows the snap markers of a face, edge or body by the marker group that an item makes for it, until that item
    // next changes. Null when it makes none.
    const SceneItem* showMarkers(const appfw::EntityPtr& entity, const EntityReference& carrier);
    void drop(const appfw::EntityPtr& entity);
    void clear();
    // Applies to all below the item too. False for an unknown item.
    bool setVisible(const EntityReference& reference, bool visible);
    // Takes an entity's visibility from the viewport again, under whichever owner it was written.
    void followViewport(const EntityReference& reference);

    const SceneItem* find(const appfw::EntityPtr& entity) const;
    // The item of this reference or, failing that, one that differs in its owner only.
    const SceneItem* find(const EntityReference& reference) const;
    // The drawn items at and below an entity's item, such as the regions of a body, in order of arrival.
    std::vector<const SceneItem*> drawnUnder(const appfw::EntityPtr& entity) const;
    // All items, and those of them that are shown and have profiles, in order of arrival.
    std::vector<const SceneItem*> items() const;
    std::vector<const SceneItem*> shownItems() const;
    // The entities of the items that have no parent entity: the folders of sketches, datums and seed points.
    std::vector<appfw::EntityPtr> folders() const;

    // The entity behind a primitive, by the road that a pick takes; empty when there is no such primitive.
    appfw::EntityPtr pick(const SceneItem& item, const DrawnProfile& profile, int primitive) const;

    // The lists that the drawings hold, each content once.
    const SharedLists& sharedLists() const { return m_sharedLists; }

    // One line for each failed call and each index out of range met since the last time.
    std::vector<std::string> takeProblems() { return std::exchange(m_problems, {}); }

private:
    using ItemPtr = std::shared_ptr<SceneItem>;

    void visit(const appfw::EntityPtr& entity, const ItemPtr& parent, bool forced);
    void refresh(const ItemPtr& item, bool forced);
    void refreshGroup(const ItemPtr& group, bool forced);
    void refreshDrawable(SceneItem& item, bool forced);
    ItemPtr itemFor(const appfw::EntityPtr& entity, ItemPtr parent);
    ItemPtr lookUp(const appfw::EntityPtr& entity) const;
    SceneItem* lookUp(const EntityReference& reference) const;
    void file(SceneItem& item);
    void unfile(SceneItem& item);
    void drop(SceneItem& item);
    void report(const EntityReference& item, std::string_view problem);

    QEFSmartPointer<EntityFramework> m_entities;
    QEFSmartPointer<Viewport> m_viewport;
    std::unordered_map<ddm::I3DItemInterface*, ItemPtr> m_items;
    std::unordered_multimap<EntityReference, SceneItem*, ReferenceHash> m_itemsByReference; // owners left out
    std::size_t m_arrivals = 0;
    SharedLists m_sharedLists;
    std::vector<std::string> m_problems;
};

} // namespace kvr::zolt::host
