#include "host/geometry/store.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace kvr::zolt::host::brep {
namespace {

constexpr int decimal = 10;
constexpr int hexadecimal = 16;

// One word for all kinds of body, so that a labeling outlasts a change of kind.
std::string_view labelWord(const Entity& entity)
{
    static constexpr std::pair<Type, std::string_view> words[] = {
        {Type::Assembly, "Assembly"}, {Type::Part, "Part"}, {Type::Body, "Body"},     {Type::Region, "Region"},
        {Type::Face, "Face"},         {Type::Edge, "Edge"}, {Type::Vertex, "Vertex"}, {Type::SubEdge, "SubEdge"}};
    for (const auto& [type, word] : words) {
        if (entity.is(type))
            return word;
    }
    return "Entity";
}

// The number after the last underscore, or 0.
int trailingNumber(const std::string& text, int base)
{
    int number = 0;
    std::from_chars(text.data() + (text.rfind('_') + 1), text.data() + text.size(), number, base);
    return number;
}

// The types are numbered from the top of the graph down, and only assemblies and instances nest.
bool mayHold(Type holder, Type wanted)
{
    return isStructural(holder) && holder < std::max(wanted, Type::Part);
}

template <class Predicate>
Ids select(const Store& store, const Ids& ids, Predicate wanted)
{
    Ids selected;
    for (const int id : ids) {
        if (const Entity* entity = store.find(id); entity && wanted(*entity))
            selected.push_back(id);
    }
    return selected;
}

} // namespace

void Entity::refuseKind() const
{
    throw GeometryError(fmt::format("entity {} is not of a kind that allows this", id));
}

Entity* Store::slot(int id) const
{
    return id > 0 && id < std::ssize(m_entities) ? m_entities[static_cast<std::size_t>(id)].get() : nullptr;
}

const Entity* Store::find(int id) const
{
    const Entity* entity = slot(id);
    return entity && entity->alive ? entity : nullptr;
}

const Entity& Store::get(int id) const
{
    if (const Entity* entity = find(id))
        return *entity;
    throw GeometryError(fmt::format("there is no entity {}", id));
}

const Entity& Store::get(int id, Type type) const
{
    const Entity& entity = get(id);
    if (!entity.is(type))
        entity.refuseKind();
    return entity;
}

Ids Store::living(const Ids& ids) const
{
    return select(*this, ids, [](const Entity&) { return true; });
}

Ids Store::living(const Ids& ids, Type type) const
{
    return select(*this, ids, [type](const Entity& entity) { return entity.is(type); });
}

Ids Store::structural(const Ids& ids) const
{
    return select(*this, ids, [](const Entity& entity) { return isStructural(entity.type); });
}

Ids Store::below(const Entity& top, Type type, Suppressed suppressed) const
{
    Ids found;
    collectBelow(top, type, found);
    if (suppressed != Suppressed::With)
        std::erase_if(found, [&](int id) { return get(id).appearance.suppressed != (suppressed == Suppressed::Only); });
    return sortedSet(std::move(found));
}

void Store::collectBelow(const Entity& top, Type type, Ids& found) const
{
    const auto visit = [&](int id) {
        const Entity* entity = find(id);
        if (!entity)
            return;
        if (entity->is(type))
            found.push_back(id);
        if (mayHold(entity->type, type))
            collectBelow(*entity, type, found);
    };
    for (const int id : top.children)
        visit(id);
    if (gsc::isInstance(top.type))
        visit(top.as<InstanceData>().masterId);
}

Ids Store::above(const Entity& bottom, Type type) const
{
    if (type == Type::Body && bottom.is(type))
        return {bottom.id};
    Ids found;
    collectAbove(bottom, type, found);
    return found;
}

void Store::collectAbove(const Entity& bottom, Type type, Ids& found) const
{
    for (const int id : bottom.parents) {
        const Entity* parent = find(id);
        if (parent && !parent->is(type))
            collectAbove(*parent, type, found);
        else if (parent && std::ranges::find(found, id) == found.end())
            found.push_back(id);
    }
}

int Store::firstAbove(const Entity& bottom, Type type) const
{
    if (type == Type::Body && bottom.is(type))
        return bottom.id;
    for (const int id : bottom.parents) {
        const Entity* parent = find(id);
        if (const int found = !parent ? 0 : parent->is(type) ? id : firstAbove(*parent, type))
            return found;
    }
    return 0;
}

Ids Store::contentsOf(const Entity& body) const
{
    Ids found;
    collectContents(body, found);
    return sortedSet(std::move(found));
}

void Store::collectContents(const Entity& top, Ids& found) const
{
    found.push_back(top.id);
    for (const int id : top.children) {
        if (const Entity* child = find(id); child && child->type != Type::Tie)
            collectContents(*child, found);
    }
}

Ids Store::all(Type type) const
{
    Ids found;
    for (const std::unique_ptr<Entity>& entity : m_entities) {
        if (entity && entity->alive && entity->is(type))
            found.push_back(entity->id);
    }
    return found;
}

Entity& Store::add(Type type, Data data)
{
    if (m_entities.empty())
        m_entities.emplace_back(); // no entity has id 0
    const int id = static_cast<int>(m_entities.size());
    if (type == Type::SubEdge)
        m_subEdgeIds.push_back(id);
    return *m_entities.emplace_back(new Entity{.id = id, .type = type, .data = std::move(data)});
}

void Store::connect(int parentId, int childId)
{
    edit(parentId).children.push_back(childId);
    edit(childId).parents.push_back(parentId);
}

void Store::forget(int id)
{
    const std::unique_ptr<Entity> entity = std::move(m_entities[static_cast<std::size_t>(id)]);
    if (!entity)
        return;
    for (const int parentId : entity->parents) {
        if (Entity* parent = slot(parentId))
            std::erase(parent->children, id);
    }
    for (const int childId : entity->children) {
        if (Entity* child = slot(childId))
            std::erase(child->parents, id);
    }
}

void Store::clear()
{
    *this = Store();
}

std::string persistentIdOf(int id)
{
    return fmt::format("pid_{:08x}", id);
}

std::string labelingOf(const Entity& entity)
{
    return fmt::format("{}_{}", labelWord(entity), entity.id);
}

const Entity* findByPersistentId(const Store& store, const std::string& persistentId)
{
    const Entity* entity = store.find(trailingNumber(persistentId, hexadecimal));
    return entity && persistentIdOf(entity->id) == persistentId ? entity : nullptr;
}

const Entity* findByLabeling(const Store& store, const std::string& labeling)
{
    const Entity* entity = store.find(trailingNumber(labeling, decimal));
    return entity && labelingOf(*entity) == labeling ? entity : nullptr;
}

Ids sortedSet(Ids ids)
{
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

} // namespace kvr::zolt::host::brep
