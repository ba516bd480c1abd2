/*
 * Keeps a tree of items in step with the entities they come from. An update walks down from an
 * entity through visit(), which finds or makes the item and hands it to refreshGroup() or
 * refreshDrawable(); only the latter pulls geometry. m_items owns the items, keyed by their 3D
 * interface, while the parent and child links and m_itemsByReference are bare pointers, so an item
 * that goes must be taken out of all of them. Pulling can call back into the scene, which is why
 * items under way are held by shared pointers and checked for isDropped.
 */
#include "host/display/scene.h"

#include "geomutil/entitytypes.h"
#include "host/framework/lists.h"
#include "host/support/callmonitor.h"

#include <fmt/format.h>

#include <algorithm>

namespace kvr::zolt::host {
namespace {

using appfw::EntityPtr;

ddm::I3DItemInterface* sourceOf(const EntityPtr& entity)
{
    return queryInterface<ddm::I3DItemInterface>(entity);
}

QEFSequence<EntityPtr> childrenOf(const EntityPtr& entity)
{
    const appfw::EntityListPtr children = entity->getChildList();
    return children ? children->getEntities() : QEFSequence<EntityPtr>();
}

// The key of m_itemsByReference. Filing and looking up must both go through here, or items would
// not be found.
EntityReference withoutOwner(const EntityReference& reference)
{
    return {{}, reference.typeId, reference.privateId, reference.subId};
}

void forTree(SceneItem& item, const auto& act)
{
    act(item);
    for (SceneItem* child : item.children)
        forTree(*child, act);
}

void setTreeVisible(SceneItem& item, bool visible)
{
    forTree(item, [&](SceneItem& each) { each.drawing.attributes.visible = visible; });
}

// Clearing the parent as it is read makes a second call harmless.
void unlink(SceneItem& item)
{
    if (SceneItem* parent = std::exchange(item.parent, nullptr))
        parent->children.erase(&item);
}

// The containers hash pointers, so their own order can differ from run to run; the serial gives a
// steady one.
std::vector<const SceneItem*> inOrderOfArrival(std::vector<const SceneItem*> items)
{
    std::ranges::sort(items, {}, &SceneItem::serial);
    return items;
}

} // namespace

void Scene::update(const EntityPtr& entity)
{
    visit(entity, nullptr, false);
}

void Scene::repull(const EntityPtr& entity)
{
    visit(entity, nullptr, true);
}

// The group is hung below the entity's item without being in its child list, so the next
// refreshGroup() of that item finds it unlisted and drops it.
const SceneItem* Scene::showMarkers(const EntityPtr& entity, const EntityReference& carrier)
{
    const auto maker = quietCast<ddm::I3DItemExInterface>(entity);
    EntityPtr group;
    if (!maker || !maker->createMarkerGroup(makeEntRef(carrier), group).isOk())
        return nullptr;
    visit(group, lookUp(entity), false);
    return find(group);
}

// One entity that throws must not keep the others from being drawn.
void Scene::visit(const EntityPtr& entity, const ItemPtr& parent, bool forced)
try {
    // A callback may have dropped the parent while an earlier child was pulled; its remaining
    // children must not come back as items.
    if (!entity || (parent && parent->isDropped))
        return;
    ddm::I3DItemInterface* source = sourceOf(entity);
    if (source && source->getItemKind() != ddm::ItemKind::Undrawn) {
        refresh(itemFor(entity, parent), forced);
        return;
    }
    // What is not drawn itself is only passed through. The children get no parent here, so
    // itemFor() looks for one by way of their entities.
    for (const EntityPtr& child : childrenOf(entity))
        visit(child, nullptr, forced);
} catch (...) {
    CallMonitor::noteCaught();
    const ItemPtr item = lookUp(entity);
    report(item ? item->reference : EntityReference(), fmt::format("exception {}", currentExceptionResult().code()));
}

void Scene::refresh(const ItemPtr& item, bool forced)
{
    if (item->source->getItemKind() == ddm::ItemKind::Drawable)
        refreshDrawable(*item, forced);
    else
        refreshGroup(item, forced);
}

void Scene::refreshGroup(const ItemPtr& group, bool forced)
{
    // Regions take their colour from their body's attributes while they are pulled.
    const ddm::Rgb formerColor = group->drawing.attributes.rgb;
    pullAttributes(*group->source, group->drawing.attributes);
    // The force is handed down the whole subtree, so a new body colour has its regions pulled
    // again even if they report no change.
    forced = forced || group->drawing.attributes.rgb != formerColor;

    const QEFSequence<EntityPtr> children = childrenOf(group->entity);
    // A copy, because drop() takes items out of group->children. A child that is not in the scene
    // yet looks up as null, and erasing that does nothing.
    std::unordered_set<SceneItem*> unlisted = group->children;
    for (const EntityPtr& child : children)
        unlisted.erase(lookUp(child).get());
    for (SceneItem* item : unlisted)
        drop(*item);

    for (const EntityPtr& child : children)
        visit(child, group, forced);
}

void Scene::refreshDrawable(SceneItem& item, bool forced)
{
    // Starts as Changed, so an item that leaves the state untouched is pulled.
    ddm::UpdateState state = ddm::UpdateState::Changed;
    item.source->takeUpdateState(state);
    if (state == ddm::UpdateState::Unchanged && !item.needsPull && !forced)
        return;

    // An item whose pull went wrong is tried again at its next update.
    item.needsPull = true;
    const bool wasVisible = item.drawing.attributes.visible;
    pullAttributes(*item.source, item.drawing.attributes);
    // An item says how it starts out. From then on the display knows better: a region answers for its whole body.
    if (item.pullCount++ > 0)
        item.drawing.attributes.visible = wasVisible;
    // Must come before the pull: the lists are found in the pool by their content and body, and
    // both may be replaced by what is pulled.
    m_sharedLists.release(item.drawing);
    const std::vector<std::string> problems = pullGeometry(item.source, item.drawing);
    // An item dropped while it was pulled holds nothing any more.
    if (!item.isDropped)
        m_sharedLists.hold(item.drawing);
    for (const std::string& problem : problems)
        report(item.reference, problem);

    // Last, because the last region's call empties its body's caches; and it may bring the next update about.
    item.needsPull = false;
    // With needsPull cleared first, an update that this call sets off can stop at the early return
    // above instead of pulling the item once more.
    item.source->registerDisplayProperties();
    item.needsPull = !problems.empty();
}

// Without a parent the entity's own is taken, if that is a 3D item: an event may name a datum and not its folder.
Scene::ItemPtr Scene::itemFor(const EntityPtr& entity, ItemPtr parent)
{
    const EntityReference reference = entity->getEntityReference();
    if (!parent) {
        // Climbs as long as the entity above is a 3D item, making the items on the way, so a child
        // never arrives before its parent.
        if (const EntityPtr above = entity->getParent(); sourceOf(above))
            parent = itemFor(above, nullptr);
    }

    ItemPtr item = lookUp(entity);
    if (!item) {
        const bool visible = m_viewport->isVisible(reference);
        item = std::make_shared<SceneItem>(entity, sourceOf(entity), reference);
        item->serial = m_arrivals++;
        item->drawing.attributes.visible = visible;
        m_items.emplace(item->source.get(), item);
        file(*item);
    } else if (item->reference != reference) {
        // unfile() finds the entry by the old reference, so it has to run before the new one is
        // stored.
        unfile(*item);
        item->reference = reference;
        file(*item);
    }

    // A null parent means that none is known, and leaves an item where it already hangs.
    if (parent && parent.get() != item->parent) {
        unlink(*item);
        item->parent = parent.get();
        parent->children.insert(item.get());
    }
    return item;
}

void Scene::drop(const EntityPtr& entity)
{
    if (const ItemPtr item = lookUp(entity)) {
        drop(*item);
    } else if (entity) {
        // An entity without an item, such as a part, stands for what lies below it.
        for (const EntityPtr& child : childrenOf(entity))
            drop(child);
    }
}

void Scene::drop(SceneItem& item)
{
    // The set is emptied before the walk, because each child's unlink() erases from its parent's
    // set and would otherwise change it under the loop.
    for (SceneItem* child : std::exchange(item.children, {}))
        drop(*child);
    unlink(item);
    unfile(item);
    m_sharedLists.release(item.drawing);
    // A pull still under way may hold the item, and learns from this flag that it must not hold
    // lists for it again.
    item.isDropped = true;
    m_items.extract(item.source.get()); // the item dies once the map is in order again
}

void Scene::clear()
{
    m_itemsByReference.clear();
    // The lists need no release one by one, as the whole pool is cleared below.
    for (const auto& [source, item] : std::exchange(m_items, {}))
        item->isDropped = true;
    m_sharedLists.clear();
    m_problems.clear();
}

bool Scene::setVisible(const EntityReference& reference, bool visible)
{
    SceneItem* item = lookUp(reference);
    if (item)
        setTreeVisible(*item, visible);
    return item != nullptr;
}

void Scene::followViewport(const EntityReference& reference)
{
    // Several items can differ in their owner only. Each asks the viewport under its own full
    // reference, and passes the answer on to all below it.
    const auto [first, last] = m_itemsByReference.equal_range(withoutOwner(reference));
    for (auto entry = first; entry != last; ++entry)
        setTreeVisible(*entry->second, m_viewport->isVisible(entry->second->reference));
}

const SceneItem* Scene::find(const EntityPtr& entity) const
{
    return lookUp(entity).get();
}

const SceneItem* Scene::find(const EntityReference& reference) const
{
    return lookUp(reference);
}

std::vector<const SceneItem*> Scene::drawnUnder(const EntityPtr& entity) const
{
    std::vector<const SceneItem*> drawn;
    if (const ItemPtr top = lookUp(entity)) {
        forTree(*top, [&](const SceneItem& item) {
            // Only refreshDrawable() raises pullCount, so groups are left out.
            if (item.pullCount > 0)
                drawn.push_back(&item);
        });
    }
    return inOrderOfArrival(std::move(drawn));
}

std::vector<const SceneItem*> Scene::items() const
{
    std::vector<const SceneItem*> all;
    for (const auto& [source, item] : m_items)
        all.push_back(item.get());
    return inOrderOfArrival(std::move(all));
}

std::vector<const SceneItem*> Scene::shownItems() const
{
    std::vector<const SceneItem*> shown = items();
    std::erase_if(shown, [](const SceneItem* item) { return item->drawing.profiles.empty() || !item->isShown(); });
    return shown;
}

std::vector<EntityPtr> Scene::folders() const
{
    std::vector<EntityPtr> found;
    for (const SceneItem* item : items()) {
        // Both tests are needed: a body below a part has no parent item, since a part is none, but
        // its entity has a parent.
        if (!item->parent && !item->entity->getParent())
            found.push_back(item->entity);
    }
    return found;
}

EntityPtr Scene::pick(const SceneItem& item, const DrawnProfile& profile, int primitive) const
{
    if (primitive < 0 || primitive >= profile.primitiveCount)
        return {};

    // An item with sub-items that leaves the reference as it is expects the display to look the id up.
    EntityReference picked = item.source->getPickEntity(profile.reference, primitive);
    if (picked == profile.reference && queryInterface<ddm::I3DItemSubIndexInterface>(item.source)) {
        // With ids {11, 12, 15}, primitive 2 becomes private id 15. A primitive beyond the list
        // falls back to the whole item.
        if (std::size_t(primitive) >= profile.subItemIds.size())
            return item.entity;
        picked.privateId = profile.subItemIds[primitive];
    }

    // The pieces of a datum, seed point or tie are no entities of their own.
    return m_entities->managerOf(picked.typeId) ? m_entities->getEntityForObject(picked) : item.entity;
}

Scene::ItemPtr Scene::lookUp(const EntityPtr& entity) const
{
    // An entity that is no 3D item looks up null, which is not a key in the map, since items are
    // made only for entities with the interface.
    const auto found = m_items.find(sourceOf(entity));
    return found == m_items.end() ? nullptr : found->second;
}

SceneItem* Scene::lookUp(const EntityReference& reference) const
{
    const auto [first, last] = m_itemsByReference.equal_range(withoutOwner(reference));
    const auto exact =
        std::find_if(first, last, [&](const auto& entry) { return entry.second->reference == reference; });
    // With items filed for owners A and B, asking for B gives B's; asking for C gives whichever of
    // the two the map lists first.
    if (exact != last)
        return exact->second;
    return first != last ? first->second : nullptr;
}

void Scene::file(SceneItem& item)
{
    m_itemsByReference.emplace(withoutOwner(item.reference), &item);
}

void Scene::unfile(SceneItem& item)
{
    const auto [first, last] = m_itemsByReference.equal_range(withoutOwner(item.reference));
    // Erased by item and not by key, which would take out items of other owners too. The item must
    // be filed under its present reference.
    m_itemsByReference.erase(std::find_if(first, last, [&](const auto& entry) { return entry.second == &item; }));
}

void Scene::report(const EntityReference& item, std::string_view problem)
{
    m_problems.push_back(
        fmt::format("{} {}: {}", plugin::geometry::GeomUtilGetTypeNameById(item.typeId), item.privateId, problem));
}

} // namespace kvr::zolt::host
