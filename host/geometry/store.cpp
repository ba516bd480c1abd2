/*
 * Resolves integer ids to records and builds the queries and edits of the graph on that.
 * Store::slot finds the run of an id, then either the entity's own record in a block or a record
 * shared by the placements of a part, whose ids and links are read shifted. Queries reach it
 * through find, any and get. Changes go through edit, which first turns a placement's shared
 * records into its own and raises m_layout, so that Entity values handed out earlier look their
 * record up again. New ids come from extendIds, after the record or placement behind them is
 * stored.
 */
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
    // Kinds without a word of their own share this one; the id in the label still tells them
    // apart.
    return "Entity";
}

// The number after the last underscore, or 0.
int trailingNumber(const std::string& text, int base)
{
    // Stays 0 when no digits can be read or the value overflows, and no entity has that id.
    // Without an underscore, rfind gives npos, npos + 1 wraps to 0 and the whole text is read.
    int number = 0;
    std::from_chars(text.data() + (text.rfind('_') + 1), text.data() + text.size(), number, base);
    return number;
}

// The types are numbered from the top of the graph down, and only assemblies and instances nest.
bool mayHold(Type holder, Type wanted)
{
    // Raising the bound to Part matters when wanted ranks above it: in a search for assemblies,
    // holder < Assembly would hold for no structural type, and nested assemblies would never be
    // entered.
    return isStructural(holder) && holder < std::max(wanted, Type::Part);
}

// Keeps the order of the ids and their repeats. Dead, forgotten and unknown ids drop out because
// find answers nothing for them.
template <class Predicate>
Ids select(const Store& store, const auto& ids, Predicate wanted)
{
    Ids selected;
    for (const int id : ids) {
        if (const auto entity = store.find(id); entity && wanted(*entity))
            selected.push_back(id);
    }
    return selected;
}

// Name::text returns a reference, so the empty name needs an object that outlives the call.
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
    // Holding nothing is what isIdentity tests, so an identity matrix with a shape location still
    // has to be held.
    if (matrix != gsc::identityMatrix || shapes)
        m_held = Shared<Where>({matrix, std::move(shapes)});
}

Placing Placing::followedBy(const gsc::GSCMatrix& motion, const kernel::Motion& moveShapes) const
{
    gsc::GSCMatrix product{};
    for (std::size_t row = 0; row < 4; ++row) {
        for (std::size_t column = 0; column < 4; ++column) {
            // The motion stands on the left, so a point is first placed by this placing and then
            // moved.
            for (std::size_t k = 0; k < 4; ++k)
                product[row][column] += motion[row][k] * matrix()[k][column];
        }
    }
    // A placing without a shape location keeps none: moveShapes is called only where there is one
    // to move.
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
    // The counts are already copied, so onHeap tells which form the other list has. The copy gets
    // room for exactly its ids: six ids in a room of eight are copied into a room of six.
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
    // The words are moved whole, whether they hold ids or a pointer. With its counts at 0 the
    // other list counts as inline, so its destructor does not free the block taken over here.
    std::memcpy(m_words, other.m_words, sizeof m_words);
}

// The argument is already a copy or a moved-from value, so swapping is enough; its destructor
// frees the former block, and self-assignment works.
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
    // The pointer lies in the bytes of an int array, so it is copied out and in rather than read
    // through a cast. Only meaningful while onHeap holds.
    int* ids = nullptr;
    std::memcpy(&ids, m_words, sizeof ids);
    return ids;
}

void Links::setHeap(int* ids, std::uint32_t capacity)
{
    std::memcpy(m_words, &ids, sizeof ids);
    // The third word is free beside the pointer and keeps the room, which capacity reads back.
    m_words[2] = static_cast<int>(capacity);
}

void Links::insert(Side side, std::size_t place, int id)
{
    const std::size_t size = this->size();
    // Turns a place within the side into one in the joint list. With 2 parents and 2 children,
    // child place 9 becomes 2 + min(9, 2) = 4, the end; a parent added at its side's end goes in
    // front of the children.
    place = startOf(side) + std::min<std::size_t>(place, countOf(side));
    int* ids = const_cast<int*>(data());
    // The fifth id is the first to need the heap: capacity is 4, so the room becomes max(8, 5) =
    // 8.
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
    // Raised last, because size, onHeap and capacity all derive from the counts and must describe
    // the old form until the ids are in place.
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
    // onHeap is derived from the size alone, so going from five ids to four has to move them
    // inline; otherwise data would read the pointer's bytes as ids.
    if (size - 1 == held) {
        // Back into the list itself.
        int kept[held];
        std::copy(ids, ids + held, kept);
        delete[] ids;
        std::ranges::copy(kept, m_words);
    }
    --countOf(side);
}

// Builds a new list and moves it in at the end, so ids may be a view of this very list. The other
// side is carried over unchanged.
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

void Record::refuseKind() const
{
    throw GeometryError(fmt::format("entity {} is not of a kind that allows this", id));
}

// A point is moved at once, while edges, faces and bodies only take the placing and apply it when
// model coordinates are asked for. The placing replaces the one in the data and is not combined
// with it, so the data must be in the part's coordinates. Other kinds pass through as they are.
Data placedBy(const Placing& placing, Data data)
{
    if (placing.isIdentity())
        return data;
    if (auto* point = std::get_if<PointData>(&data))
        point->position = transformPoint(placing.matrix(), point->position);
    else if (auto* edge = std::get_if<EdgeData>(&data))
        edge->placing = placing;
    else if (auto* face = std::get_if<FaceData>(&data))
        face->placing = placing;
    else if (auto* body = std::get_if<BodyData>(&data))
        body->placing = placing;
    return data;
}

Data PlacedTopology::placed(const Data& data) const
{
    return placedBy(placing, data);
}

void Entity::refuseKind() const
{
    throw GeometryError(fmt::format("entity {} is not of a kind that allows this", id));
}

const Record& Entity::record() const
{
    // The cached pointer serves as long as no placement was copied out since. After that the id is
    // looked up again, and if it was forgotten meanwhile the record first handed out answers.
    if (m_layout == m_store->m_layout)
        return *m_record;
    const Record* now = m_store->slot(id).record;
    return now ? *now : *m_record;
}

const PlacedTopology* Entity::placing() const
{
    return m_layout == m_store->m_layout ? m_placed : m_store->slot(id).placed;
}

LinkIds Entity::side(Links::Side side) const
{
    // A lazy view into the record's own list, shifted as it is read. Changing those links can move
    // or free the ids under it, so copy the ids before editing while walking them.
    return LinkIds(record().links.of(side), Shift{placing() ? placing()->shift : 0});
}

Data Entity::data() const
{
    const PlacedTopology* placed = placing();
    return placed ? placed->placed(record().data) : record().data;
}

Record& Store::recordAt(std::size_t place) const
{
    // With 1,024 records to a block, place 2500 is record 452 of block 2.
    return m_blocks[place / recordsPerBlock][place % recordsPerBlock];
}

std::size_t Store::runOf(int id) const
{
    const auto chunk = static_cast<std::size_t>(id / idsPerChunk);
    // The run that holds the chunk's first id, which may have begun in an earlier chunk.
    const auto first = m_runs.begin() + m_firstRunOfChunk[chunk];
    // One past the run that holds the next chunk's first id, since that run may already begin in
    // this chunk.
    const auto last =
        chunk + 1 < m_firstRunOfChunk.size() ? m_runs.begin() + m_firstRunOfChunk[chunk + 1] + 1 : m_runs.end();
    // Finds the first run that begins after the id; the one before it holds the id. With runs from
    // 1, 1000 and 1500, id 1400 stops at the third and belongs to the second.
    const auto after = std::upper_bound(first, last, id, [](int id, const Run& run) { return id < run.firstId; });
    return static_cast<std::size_t>(after - m_runs.begin()) - 1;
}

Store::Slot Store::slot(int id) const
{
    // Guards runOf, which expects an id that was handed out.
    if (id <= 0 || id >= m_count)
        return {};
    const Run& run = m_runs[runOf(id)];
    const auto offset = static_cast<std::size_t>(id - run.firstId);
    if (!run.placed) {
        Record& record = recordAt(run.first + offset);
        return record.id != 0 ? Slot{&record, nullptr} : Slot{};
    }
    const PlacedTopology& placed = m_placements[run.first];
    // For a topology whose firstId is 2, placed under body 500, the shift is 499, so id 501 is
    // record 501 - 499 - 2 = 0.
    const std::size_t place = static_cast<std::size_t>(id - placed.shift - placed.topology->firstId);
    // The record is shared by other placements of the part, so it must not be written through this
    // pointer; edit copies the placement out first.
    return {const_cast<Record*>(&placed.topology->records[place]), &placed};
}

std::optional<Entity> Store::entityAt(int id, bool dead) const
{
    const Slot found = slot(id);
    if (!found.record || (!dead && !found.record->alive))
        return std::nullopt;
    return Entity(*this, id, *found.record, found.placed, m_layout);
}

std::optional<Entity> Store::find(int id) const
{
    return entityAt(id, false);
}

std::optional<Entity> Store::any(int id) const
{
    return entityAt(id, true);
}

Entity Store::get(int id) const
{
    if (auto entity = find(id))
        return *entity;
    throw GeometryError(fmt::format("there is no entity {}", id));
}

Entity Store::get(int id, Type type) const
{
    Entity entity = get(id);
    if (!entity.is(type))
        entity.refuseKind();
    return entity;
}

Ids Store::living(std::span<const int> ids) const
{
    return select(*this, ids, [](const Entity&) { return true; });
}

Ids Store::living(const LinkIds& ids) const
{
    return select(*this, ids, [](const Entity&) { return true; });
}

Ids Store::living(std::span<const int> ids, Type type) const
{
    return select(*this, ids, [type](const Entity& entity) { return entity.is(type); });
}

Ids Store::living(const LinkIds& ids, Type type) const
{
    return select(*this, ids, [type](const Entity& entity) { return entity.is(type); });
}

Ids Store::structural(const LinkIds& ids) const
{
    return select(*this, ids, [](const Entity& entity) { return isStructural(entity.type()); });
}

Ids Store::below(const Entity& top, Type type, Suppressed suppressed) const
{
    Ids found;
    collectBelow(top, type, found);
    // Tests the flag of the found entities only, not of those passed on the way. Without drops the
    // suppressed ones, Only drops the rest.
    if (suppressed != Suppressed::With)
        std::erase_if(found,
                      [&](int id) { return get(id).appearance().suppressed != (suppressed == Suppressed::Only); });
    // An entity reached by several ways, such as a part through two instances, was collected once
    // for each.
    return sortedSet(std::move(found));
}

void Store::collectBelow(const Entity& top, Type type, Ids& found) const
{
    const auto visit = [&](int id) {
        const auto entity = find(id);
        if (!entity)
            return;
        if (entity->is(type))
            found.push_back(id);
        // Also goes on below a match, since an assembly may hold further assemblies.
        if (mayHold(entity->type(), type))
            collectBelow(*entity, type, found);
    };
    for (const int id : top.children())
        visit(id);
    // A master is not among the instance's children, so it is visited separately and can itself be
    // a match.
    if (gsc::isInstance(top.type()))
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

// Stops at the first match on each way up, and a dead parent ends its way. The search through
// found drops repeats without disturbing the order of the parents.
void Store::collectAbove(const Entity& bottom, Type type, Ids& found) const
{
    for (const int id : bottom.parents()) {
        const auto parent = find(id);
        if (parent && !parent->is(type))
            collectAbove(*parent, type, found);
        else if (parent && std::ranges::find(found, id) == found.end())
            found.push_back(id);
    }
}

// Depth first, in the order of the parents, ending at the first match; 0, which is no entity's id,
// when there is none.
int Store::firstAbove(const Entity& bottom, Type type) const
{
    if (type == Type::Body && bottom.is(type))
        return bottom.id;
    for (const int id : bottom.parents()) {
        const auto parent = find(id);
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
        // A tie hangs below the bodies it joins, so it does not count as the content of one.
        if (const auto child = find(id); child && child->type() != Type::Tie)
            collectContents(*child, found);
    }
}

Ids Store::all(Type type) const
{
    Ids found;
    // Looks at each id ever given out, so the cost grows with the whole store; the result is
    // ascending.
    for (int id = 1; id < m_count; ++id) {
        if (const auto entity = find(id); entity && entity->is(type))
            found.push_back(id);
    }
    return found;
}

Record& Store::append(Record record)
{
    // True when the blocks are full, as at record 1024 with one block. Only the pointers to blocks
    // move when the vector grows, so references to records stay valid.
    if (m_records / recordsPerBlock == m_blocks.size())
        m_blocks.push_back(std::make_unique<Record[]>(recordsPerBlock));
    Record& held = recordAt(m_records++);
    held = std::move(record);
    return held;
}

// The ids from m_count on, as many as are asked for.
void Store::extendIds(int count, std::size_t first, bool placed)
{
    Run* last = m_runs.empty() ? nullptr : &m_runs.back();
    // The last run can grow only if the new record directly follows its records. Once a placement
    // was copied out behind it, the next record lies further on and needs a new run.
    if (last && !placed && !last->placed && last->first + static_cast<std::size_t>(last->count) == first)
        last->count += count;
    else
        m_runs.push_back({.firstId = m_count, .count = count, .first = first, .placed = placed});
    // Notes the run for each chunk that begins among the new ids, and for the very first id. The
    // run must already be in m_runs, since its index is taken from the size.
    for (int id = m_count; id < m_count + count; ++id) {
        if (id % idsPerChunk == 0 || m_firstRunOfChunk.empty())
            m_firstRunOfChunk.push_back(static_cast<std::uint32_t>(m_runs.size() - 1));
    }
    m_count += count;
}

Record& Store::add(Type type, Data data)
{
    const int id = m_count;
    if (type == Type::SubEdge)
        m_subEdgeIds.push_back(id);
    // Read before append, which raises m_records.
    const std::size_t place = m_records;
    Record& record = append(Record{.data = std::move(data), .id = id, .type = type});
    extendIds(1, place, false);
    return record;
}

void Store::place(int bodyId, std::shared_ptr<const Topology> topology, const Placing& placing)
{
    const int shift = bodyId - topology->bodyId();
    // The topology's ids are fixed relative to its body, so they must be the next ones free.
    if (bodyId + 1 != m_count)
        throw GeometryError("a placement's topology follows its body");
    Ids childIds;
    for (const int id : topology->bodyChildIds)
        childIds.push_back(id + shift);
    edit(bodyId).children() = childIds;
    const auto count = static_cast<int>(topology->records.size());
    // A run without ids would break the lookup by first id, so a body with nothing below it gets
    // no placement.
    if (count == 0)
        return;
    m_placements.push_back({.topology = std::move(topology), .placing = placing, .shift = shift});
    extendIds(count, m_placements.size() - 1, true);
}

// Copies its records out as they would have been made of their own, and lets every entity handed out read them there.
void Store::copyOut(Run& run)
{
    // The placement stays in m_placements after the copy, which keeps the shared records alive for
    // pointers handed out before.
    const PlacedTopology& placed = m_placements[run.first];
    const std::size_t first = m_records;
    for (const Record& record : placed.topology->records) {
        Record& copy = append(Record{.data = placed.placed(record.data),
                                     .alive = record.alive,
                                     .appearance = record.appearance,
                                     .id = record.id + placed.shift,
                                     .type = record.type,
                                     .name = record.name});
        for (const int id : record.parents())
            copy.parents().push_back(id + placed.shift);
        for (const int id : record.children())
            copy.children().push_back(id + placed.shift);
    }
    run = {.firstId = run.firstId, .count = run.count, .first = first, .placed = false};
    // Makes earlier Entity values look up their record anew, now without a shift.
    ++m_layout;
}

// Changing one entity copies out its whole placement, since a run is either shared or not. Dead
// entities can be edited too; an unknown or forgotten id throws.
Record& Store::edit(int id)
{
    Slot found = slot(id);
    if (found.placed) {
        copyOut(m_runs[runOf(id)]);
        // The first slot still points at the part's shared record.
        found = slot(id);
    }
    if (!found.record)
        throw GeometryError(fmt::format("there is no entity {}", id));
    return *found.record;
}

// Keeps both directions in step. Connecting the same pair twice records the link twice.
void Store::connect(int parentId, int childId)
{
    edit(parentId).children().push_back(childId);
    edit(childId).parents().push_back(parentId);
}

void Store::forget(int id)
{
    if (!slot(id).record)
        return;
    Record& held = edit(id);
    // Leaves a record with id 0, which slot takes for nothing. The links are kept aside, because
    // the neighbours still have to drop this id.
    const Record gone = std::exchange(held, Record{});
    for (const int parentId : gone.parents()) {
        if (slot(parentId).record)
            edit(parentId).children().eraseAll(id);
    }
    for (const int childId : gone.children()) {
        if (slot(childId).record)
            edit(childId).parents().eraseAll(id);
    }
}

std::shared_ptr<const Topology> Store::takeTopology(int bodyId)
{
    auto topology = std::make_shared<Topology>();
    topology->firstId = bodyId + 1;
    // Includes the body itself, to which its topology links upwards.
    const auto inside = [&](int id) { return id >= bodyId && id < m_count; };
    for (int id = bodyId + 1; id < m_count; ++id) {
        Record& record = edit(id);
        if (!std::ranges::all_of(record.parents(), inside) || !std::ranges::all_of(record.children(), inside))
            return nullptr;
        // The records keep their ids; place and slot work out the shift against firstId.
        topology->records.push_back(std::move(record));
    }
    const Record& body = edit(bodyId);
    topology->bodyChildIds.assign(body.children().begin(), body.children().end());
    return topology;
}

void Store::clear()
{
    *this = Store();
}

std::string persistentIdOf(int id)
{
    // Id 255 becomes pid_000000ff.
    return fmt::format("pid_{:08x}", id);
}

std::string labelingOf(const Entity& entity)
{
    return fmt::format("{}_{}", labelWord(entity), entity.id);
}

std::optional<Entity> findByPersistentId(const Store& store, const std::string& persistentId)
{
    auto entity = store.find(trailingNumber(persistentId, hexadecimal));
    // Rebuilding the text rejects near misses: pid_ff also reads as 255 but is not the id's text.
    return entity && persistentIdOf(entity->id) == persistentId ? entity : std::nullopt;
}

std::optional<Entity> findByLabeling(const Store& store, const std::string& labeling)
{
    auto entity = store.find(trailingNumber(labeling, decimal));
    // Rejects a label whose word does not fit, such as Edge_12 where 12 is a face.
    return entity && labelingOf(*entity) == labeling ? entity : std::nullopt;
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
