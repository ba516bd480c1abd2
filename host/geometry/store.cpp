#include "host/geometry/store.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstring>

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
Ids select(const Store& store, std::span<const int> ids, Predicate wanted)
{
    Ids selected;
    for (const int id : ids) {
        if (const Entity* entity = store.find(id); entity && wanted(*entity))
            selected.push_back(id);
    }
    return selected;
}

const std::string noName;

template <class Transform>
gsc::GSCFloatPointList transformed(const gsc::GSCFloatPointList& triples, const gsc::GSCMatrix& matrix,
                                   Transform transform)
{
    std::vector<QEFFloat3> moved;
    moved.reserve(triples.size());
    for (const QEFFloat3& triple : triples)
        moved.push_back(toFloat3(transform(matrix, toDouble3(triple))));
    return moved;
}

} // namespace

Placing::Placing(const gsc::GSCMatrix& matrix, kernel::Location shapes)
{
    if (matrix != gsc::identityMatrix || shapes)
        m_held = Shared<Where>({matrix, std::move(shapes)});
}

Placing Placing::followedBy(const gsc::GSCMatrix& motion, const kernel::Motion& moveShapes) const
{
    gsc::GSCMatrix product{};
    for (std::size_t row = 0; row < 4; ++row) {
        for (std::size_t column = 0; column < 4; ++column) {
            for (std::size_t k = 0; k < 4; ++k)
                product[row][column] += motion[row][k] * matrix()[k][column];
        }
    }
    return Placing(product, m_held && m_held->shapes ? moveShapes(m_held->shapes) : nullptr);
}

gsc::GSCFloatPointList Placing::points(const gsc::GSCFloatPointList& triples) const
{
    return m_held ? transformed(triples, m_held->matrix, transformPoint) : triples;
}

gsc::GSCFloatPointList Placing::directions(const gsc::GSCFloatPointList& triples) const
{
    return m_held ? transformed(triples, m_held->matrix, transformDirection) : triples;
}

Links::Links(const Links& other) : m_parents(other.m_parents), m_children(other.m_children)
{
    int* into = m_words;
    if (onHeap()) {
        into = new int[size()];
        setHeap(into, size());
    }
    std::copy(other.data(), other.data() + size(), into);
}

Links::Links(Links&& other) noexcept
    : m_parents(std::exchange(other.m_parents, 0)), m_children(std::exchange(other.m_children, 0))
{
    std::memcpy(m_words, other.m_words, sizeof m_words);
}

Links& Links::operator=(Links other) noexcept
{
    std::swap(m_words, other.m_words);
    std::swap(m_parents, other.m_parents);
    std::swap(m_children, other.m_children);
    return *this;
}

Links::~Links()
{
    if (onHeap())
        delete[] heap();
}

int* Links::heap() const
{
    int* ids = nullptr;
    std::memcpy(&ids, m_words, sizeof ids);
    return ids;
}

void Links::setHeap(int* ids, std::uint32_t capacity)
{
    std::memcpy(m_words, &ids, sizeof ids);
    m_words[2] = static_cast<int>(capacity);
}

void Links::insert(Side side, std::size_t place, int id)
{
    const std::size_t size = this->size();
    place = startOf(side) + std::min<std::size_t>(place, countOf(side));
    int* ids = const_cast<int*>(data());
    if (size + 1 > capacity()) {
        // Doubling keeps a long list's growth linear.
        const std::uint32_t room = std::max(2 * capacity(), held + 1);
        int* grown = new int[room];
        std::copy(ids, ids + place, grown);
        std::copy(ids + place, ids + size, grown + place + 1);
        grown[place] = id;
        if (onHeap())
            delete[] ids;
        setHeap(grown, room);
    } else {
        std::copy_backward(ids + place, ids + size, ids + size + 1);
        ids[place] = id;
    }
    ++countOf(side);
}

void Links::erase(Side side, std::size_t place)
{
    if (place >= countOf(side))
        return;
    const std::size_t size = this->size();
    place += startOf(side);
    int* ids = const_cast<int*>(data());
    std::copy(ids + place + 1, ids + size, ids + place);
    if (size - 1 == held) {
        // Back into the list itself.
        int kept[held];
        std::copy(ids, ids + held, kept);
        delete[] ids;
        std::ranges::copy(kept, m_words);
    }
    --countOf(side);
}

void Links::assign(Side side, std::span<const int> ids)
{
    const std::vector<int> parents(of(Parents).begin(), of(Parents).end());
    const std::vector<int> children(of(Children).begin(), of(Children).end());
    Links assigned;
    for (const int id : side == Parents ? ids : std::span<const int>(parents))
        assigned.insert(Parents, assigned.m_parents, id);
    for (const int id : side == Children ? ids : std::span<const int>(children))
        assigned.insert(Children, assigned.m_children, id);
    *this = std::move(assigned);
}

const std::string& Name::text() const
{
    return m_text ? *m_text : noName;
}

void Entity::refuseKind() const
{
    throw GeometryError(fmt::format("entity {} is not of a kind that allows this", id));
}

Entity* Store::slot(int id) const
{
    const auto place = static_cast<std::size_t>(id);
    if (id <= 0 || place >= m_count)
        return nullptr;
    Entity& entity = m_blocks[place / entitiesPerBlock][place % entitiesPerBlock];
    return entity.id != 0 ? &entity : nullptr;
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

Ids Store::living(std::span<const int> ids) const
{
    return select(*this, ids, [](const Entity&) { return true; });
}

Ids Store::living(std::span<const int> ids, Type type) const
{
    return select(*this, ids, [type](const Entity& entity) { return entity.is(type); });
}

Ids Store::structural(std::span<const int> ids) const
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
    for (const int id : top.children())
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
    for (const int id : bottom.parents()) {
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
    for (const int id : bottom.parents()) {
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
    for (const int id : top.children()) {
        if (const Entity* child = find(id); child && child->type != Type::Tie)
            collectContents(*child, found);
    }
}

Ids Store::all(Type type) const
{
    Ids found;
    for (std::size_t id = 1; id < m_count; ++id) {
        if (const Entity* entity = find(static_cast<int>(id)); entity && entity->is(type))
            found.push_back(entity->id);
    }
    return found;
}

Entity& Store::add(Type type, Data data)
{
    if (m_count / entitiesPerBlock == m_blocks.size())
        m_blocks.push_back(std::make_unique<Entity[]>(entitiesPerBlock));
    const int id = static_cast<int>(m_count);
    if (type == Type::SubEdge)
        m_subEdgeIds.push_back(id);
    Entity& entity = m_blocks[m_count / entitiesPerBlock][m_count % entitiesPerBlock];
    entity = Entity{.data = std::move(data), .id = id, .type = type};
    ++m_count;
    return entity;
}

void Store::connect(int parentId, int childId)
{
    edit(parentId).children().push_back(childId);
    edit(childId).parents().push_back(parentId);
}

void Store::forget(int id)
{
    Entity* entity = slot(id);
    if (!entity)
        return;
    const Entity gone = std::exchange(*entity, Entity{});
    for (const int parentId : gone.parents()) {
        if (Entity* parent = slot(parentId))
            parent->children().eraseAll(id);
    }
    for (const int childId : gone.children()) {
        if (Entity* child = slot(childId))
            child->parents().eraseAll(id);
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
    // A body's vertices are gathered once through every fin: the list that the product keeps should not keep that room.
    if (ids.capacity() > 2 * ids.size())
        ids.shrink_to_fit();
    return ids;
}

} // namespace kvr::zolt::host::brep
