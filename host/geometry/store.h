// The entities of the geometry core and the links between them, indexed by VTK id.
//
// Deleting an entity only marks it dead: it keeps its id, its data and its links, and every query passes it over.
// That is what makes undo cheap and exact. Reading takes no lock and writes nothing.
//
// A board places one part thousands of times. The entities below each placed body are answered for from one set of
// records of the part's until the first change to any of them, which gives that placement records of its own.
#pragma once

#include "host/geometry/kernel/shapes.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <ranges>
#include <span>
#include <variant>

namespace kvr::zolt::host::brep {

using Type = gsc::VTKEntityType;

// Matrices are held by pointer to keep the common entities small.
using SharedMatrix = std::shared_ptr<const gsc::GSCMatrix>;

// Of a part or an assembly.
struct MasterData
{
    Ids instanceIds;
};
struct InstanceData
{
    int masterId = 0;
    SharedMatrix placement;
};
// A value on the heap that its copies share, counted in its own block, so that it costs each holder a pointer. It is
// never changed in place.
template <class Value>
class Shared
{
public:
    Shared() = default;
    explicit Shared(Value value) : m_held(new Held{std::move(value)}) {}
    Shared(const Shared& other) noexcept : m_held(other.m_held)
    {
        if (m_held)
            m_held->holders.fetch_add(1, std::memory_order_relaxed);
    }
    Shared(Shared&& other) noexcept : m_held(std::exchange(other.m_held, nullptr)) {}
    Shared& operator=(Shared other) noexcept
    {
        std::swap(m_held, other.m_held);
        return *this;
    }
    ~Shared()
    {
        if (m_held && m_held->holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete m_held;
    }

    explicit operator bool() const { return m_held != nullptr; }
    const Value& operator*() const { return m_held->value; }
    const Value* operator->() const { return &m_held->value; }
    // The same object for every copy.
    const void* key() const { return m_held; }

private:
    struct Held
    {
        Value value;
        std::atomic<int> holders = 1;
    };
    Held* m_held = nullptr;
};

// Where a tessellation and exact shapes lie in the model. The placements of a part share the part's points, normals,
// polylines and shapes, in its own coordinates, each with its own matrix and location, and all the entities of one
// placement share that. The identity, which holds nothing, leaves a tessellation and shapes in model coordinates.
class Placing
{
public:
    Placing() = default;
    Placing(const gsc::GSCMatrix& matrix, kernel::Location shapes);

    bool isIdentity() const { return !m_held; }
    const gsc::GSCMatrix& matrix() const { return m_held ? m_held->matrix : gsc::identityMatrix; }
    // This placing followed by a motion, which moves its shapes' location.
    Placing followedBy(const gsc::GSCMatrix& motion, const kernel::Motion& moveShapes) const;
    // Into model coordinates: the same sequence for the identity.
    gsc::GSCFloatPointList points(const gsc::GSCFloatPointList& triples) const;
    gsc::GSCFloatPointList directions(const gsc::GSCFloatPointList& triples) const;
    // Made when asked for, so that a placement holds no shapes of its own: the same shape for the identity.
    kernel::Shape shape(const kernel::Shape& held) const
    {
        return m_held ? kernel::located(held, m_held->shapes) : held;
    }

    // The same object for every copy of one placing.
    const void* key() const { return m_held.key(); }

private:
    struct Where
    {
        gsc::GSCMatrix matrix;
        kernel::Location shapes;
    };
    Shared<Where> m_held;
};

// Its faces' facets index its points and normals.
struct BodyData
{
    gsc::GSCFloatPointList points; // where the placing puts them
    gsc::GSCFloatPointList normals;
    Placing placing{};

    gsc::GSCFloatPointList modelPoints() const { return placing.points(points); }
    gsc::GSCFloatPointList modelNormals() const { return placing.directions(normals); }
    BodyData inModel() const { return {modelPoints(), modelNormals()}; }
};
// An exact shape and its facets or polyline, where a placing puts them. What the placements of a part hold of it, they
// share, in the part's coordinates; what is in model coordinates has its own.
template <class Mesh>
struct PlacedShape
{
    struct Held
    {
        kernel::Shape shape;
        Mesh mesh;
    };

    PlacedShape(kernel::Shape shape, Mesh mesh, Placing placing = {})
        : held(Held{std::move(shape), std::move(mesh)}), placing(std::move(placing))
    {}
    PlacedShape(Shared<Held> held, Placing placing) : held(std::move(held)), placing(std::move(placing)) {}

    // In model coordinates.
    kernel::Shape shape() const { return placing.shape(held->shape); }
    // Where the placing puts it.
    const kernel::Shape& heldShape() const { return held->shape; }

    Shared<Held> held;
    Placing placing;
};

struct FaceData : PlacedShape<QEFSequence<gsc::GSCFacetStruct>>
{
    using PlacedShape::PlacedShape;

    const QEFSequence<gsc::GSCFacetStruct>& facets() const { return held->mesh; }
};
// Of an edge or a sub-edge, whose children are its start and its end.
struct EdgeData : PlacedShape<gsc::GSCFloatPointList>
{
    using PlacedShape::PlacedShape;

    // Where the placing puts it.
    const gsc::GSCFloatPointList& polyline() const { return held->mesh; }
    gsc::GSCFloatPointList modelPolyline() const { return placing.points(polyline()); }
};
// Of a vertex, sub-vertex, hard point, datum point or temporary point.
struct PointData
{
    Point position;
};
// Of a datum axis, a datum plane or a temporary line.
struct OutlineData
{
    QEFSequence<Point> points;
};
struct SketchData
{
    SharedMatrix planeToModel;
};
struct SketchEntityData
{
    kernel::Shape shape; // in the sketch's own coordinates
    QEFSequence<double> coordinates;
    bool construction = false;
    bool reference = false;
};
struct AssociationData
{
    int vertexId = 0;
};

// A kind that few entities have, on the heap, so that it does not widen the record of every entity; made of its data
// where an entity is.
template <class Kind>
struct Rare : Shared<Kind>
{
    Rare(Kind kind) : Shared<Kind>(std::move(kind)) {}
};

using Data = std::variant<std::monostate, MasterData, InstanceData, BodyData, FaceData, EdgeData, PointData,
                          OutlineData, SketchData, Rare<SketchEntityData>, AssociationData>;

struct Appearance
{
    std::optional<gsc::GSCColor> color;
    bool suppressed = false;
};

// Attachments hang below what they depend on, and go as soon as any of it goes. A hard point's first parent is its
// target; a tie's parents are its bodies, then its curve; a face-pair group's are its faces.
constexpr bool isAttachment(Type type)
{
    return type == Type::HardPoint || type == Type::Tie || type == Type::FacePairGroup;
}

// The graph from the assembly model down to the vertices.
constexpr bool isStructural(Type type)
{
    return gsc::isInRange(type, Type::Assembly, Type::Vertex);
}

constexpr bool isTemporary(Type type)
{
    return type == Type::Point || type == Type::Line;
}

// The parents and the children of an entity, parents first, in one list. A board holds thousands of copies of a
// part, each with some thousand entities, and nearly all of those have no more than four links: a fin its face and its
// edge, an edge its two fins and two vertices, a vertex its three edges. So many are held in the list itself, in 24
// bytes, and only more on the heap.
class Links
{
public:
    enum Side
    {
        Parents,
        Children
    };

    Links() = default;
    Links(const Links& other);
    Links(Links&& other) noexcept;
    Links& operator=(Links other) noexcept;
    ~Links();

    std::span<const int> of(Side side) const
    {
        return {data() + (side == Children ? m_parents : 0), side == Children ? m_children : m_parents};
    }
    // A place beyond the end of the side is its end.
    void insert(Side side, std::size_t place, int id);
    void erase(Side side, std::size_t place);
    void assign(Side side, std::span<const int> ids);

private:
    static constexpr std::uint32_t held = 4;

    std::uint32_t size() const { return m_parents + m_children; }
    bool onHeap() const { return size() > held; }
    const int* data() const { return onHeap() ? heap() : m_words; }
    int* heap() const;
    std::uint32_t capacity() const { return onHeap() ? static_cast<std::uint32_t>(m_words[2]) : held; }
    void setHeap(int* ids, std::uint32_t capacity);
    // Where the side begins, and how many it holds.
    std::uint32_t& countOf(Side side) { return side == Children ? m_children : m_parents; }
    std::size_t startOf(Side side) const { return side == Children ? m_parents : 0; }

    // Four ids, or a pointer to more and the number that it has room for.
    alignas(int*) int m_words[held]{};
    std::uint32_t m_parents = 0;
    std::uint32_t m_children = 0;
};

// One side of an entity's links, read and changed as a list of ids.
template <class Held>
class LinkSide
{
public:
    LinkSide(Held& links, Links::Side side) : m_links(links), m_side(side) {}

    std::span<const int> ids() const { return m_links.of(m_side); }
    operator std::span<const int>() const { return ids(); }
    const int* begin() const { return ids().data(); }
    const int* end() const { return ids().data() + ids().size(); }
    std::size_t size() const { return ids().size(); }
    bool empty() const { return ids().empty(); }
    int front() const { return ids().front(); }
    int back() const { return ids().back(); }
    int operator[](std::size_t place) const { return ids()[place]; }

    // As a reference does, a side changes what it refers to, whether it is const or not.
    void insert(std::size_t place, int id) const { m_links.insert(m_side, place, id); }
    void erase(std::size_t place) const { m_links.erase(m_side, place); }
    void push_back(int id) const { insert(size(), id); }
    // Takes out every id for which the predicate holds.
    template <class Predicate>
    void eraseIf(Predicate unwanted) const
    {
        for (std::size_t place = size(); place-- > 0;) {
            if (unwanted(ids()[place]))
                erase(place);
        }
    }
    void eraseAll(int id) const
    {
        eraseIf([id](int held) { return held == id; });
    }
    const LinkSide& operator=(std::span<const int> ids) const
    {
        m_links.assign(m_side, ids);
        return *this;
    }

private:
    Held& m_links;
    const Links::Side m_side;
};

// The name of an entity, which most entities of a model do without: for them it costs a pointer. It is held in the
// entity, so that loading threads may each name their own entities at once.
class Name
{
public:
    Name() = default;
    Name(const Name& other) { *this = other.text(); }
    Name(Name&&) noexcept = default;
    Name& operator=(const Name& other) { return *this = other.text(); }
    Name& operator=(Name&&) noexcept = default;
    Name& operator=(const std::string& text)
    {
        m_text = text.empty() ? nullptr : std::make_unique<std::string>(text);
        return *this;
    }

    const std::string& text() const;

private:
    std::unique_ptr<std::string> m_text;
};

// The data comes first, so that the flags fill the room that its kinds leave after the byte that tells them apart. A
// record is 72 bytes: 32 of data (24 at most for a kind, 16 for a face or an edge, which share what their part holds)
// with the flags in its last 6, then 8 of id and type, 24 of links and 8 of name. With the id in front and a face's or
// an edge's shape and mesh held in the record, it was 88.
struct Record
{
    [[no_unique_address]] Data data{};
    bool alive = true;
    Appearance appearance{};
    int id = 0;
    Type type{};
    Links links{};
    Name name{};

    LinkSide<const Links> parents() const { return {links, Links::Parents}; }
    LinkSide<const Links> children() const { return {links, Links::Children}; }
    LinkSide<Links> parents() { return {links, Links::Parents}; }
    LinkSide<Links> children() { return {links, Links::Children}; }

    // Type::Body stands for every kind of body.
    bool is(Type wanted) const { return wanted == Type::Body ? gsc::isBody(type) : type == wanted; }

    // Null where it is of another kind.
    template <class Kind>
    const Kind* find() const
    {
        if constexpr (std::is_same_v<Kind, SketchEntityData>) {
            const auto* held = std::get_if<Rare<Kind>>(&data);
            return held ? &**held : nullptr;
        } else {
            return std::get_if<Kind>(&data);
        }
    }
    template <class Kind>
    const Kind& as() const
    {
        if (const Kind* held = find<Kind>())
            return *held;
        refuseKind();
    }

    [[noreturn]] void refuseKind() const;
};
// A board holds thousands of copies of a part, each with some thousand of these.
static_assert(sizeof(Record) <= 72);

// What a part's data in its own coordinates becomes where the placing puts it: a position moved, a face's, an edge's
// or a body's shapes and mesh kept, with the placing.
Data placedBy(const Placing& placing, Data data);

// The records of the region, faces, fins, edges and vertices of a part's body, in the part's coordinates, numbered as
// they were made after a body of the id before the first: each placement of the part answers for its own from them,
// its ids the same number further on.
struct Topology
{
    int firstId = 0;
    std::vector<Record> records;
    Ids bodyChildIds;

    int bodyId() const { return firstId - 1; }
};

// The entities of a placed body that it answers for from its part's records, where its placing puts them.
struct PlacedTopology
{
    std::shared_ptr<const Topology> topology;
    Placing placing;
    int shift = 0; // from the part's ids to the placement's

    // As the placement's own record would hold it.
    Data placed(const Data& data) const;
};

// Moves an id by a placement's shift.
struct Shift
{
    int by = 0;
    int operator()(int id) const { return id + by; }
};
// One side of an entity's links, as ids.
using LinkIds = std::ranges::transform_view<std::span<const int>, Shift>;

class Store;

// An entity as the store answers for it, by value: its own record, or its part's where a placement answers for it
// from that. It reads what the store holds when it is asked, so that it tells of changes made since it was handed out.
class Entity
{
public:
    Entity(const Store& store, int id, const Record& record, const PlacedTopology* placed, std::uint64_t layout)
        : id(id), m_store(&store), m_record(&record), m_placed(placed), m_layout(layout)
    {}

    int id = 0;

    Type type() const { return record().type; }
    bool alive() const { return record().alive; }
    const Appearance& appearance() const { return record().appearance; }
    const std::string& name() const { return record().name.text(); }
    LinkIds parents() const { return side(Links::Parents); }
    LinkIds children() const { return side(Links::Children); }

    bool is(Type wanted) const { return record().is(wanted); }
    template <class Kind>
    bool holds() const
    {
        return std::holds_alternative<Kind>(record().data);
    }
    // What lies where a placement puts it comes by value, placed; the rest as it is held.
    template <class Kind>
    decltype(auto) as() const
    {
        const Kind* held = record().template find<Kind>();
        if (!held)
            refuseKind();
        if constexpr (std::is_same_v<Kind, FaceData> || std::is_same_v<Kind, EdgeData> ||
                      std::is_same_v<Kind, PointData>) {
            const PlacedTopology* placed = placing();
            return placed ? std::get<Kind>(placed->placed(*held)) : Kind(*held);
        } else {
            return static_cast<const Kind&>(*held);
        }
    }
    Data data() const;

    [[noreturn]] void refuseKind() const;

private:
    const Record& record() const;
    const PlacedTopology* placing() const;
    LinkIds side(Links::Side side) const;

    const Store* m_store;
    const Record* m_record;
    const PlacedTopology* m_placed;
    std::uint64_t m_layout; // the store's, when it was handed out
};

enum class Suppressed
{
    Without,
    With,
    Only
};

class Store
{
public:
    // The lookups see living entities only; get throws GeometryError where find answers nothing.
    std::optional<Entity> find(int id) const;
    Entity get(int id) const;
    Entity get(int id, Type type) const;
    // Living or dead, while it is not forgotten.
    std::optional<Entity> any(int id) const;

    // The living among the ids, in their order.
    Ids living(std::span<const int> ids) const;
    Ids living(const LinkIds& ids) const;
    Ids living(std::span<const int> ids, Type type) const;
    Ids living(const LinkIds& ids, Type type) const;
    Ids structural(const LinkIds& ids) const;

    // At any depth, and through instances to their masters; ascending.
    Ids below(const Entity& top, Type type, Suppressed suppressed = Suppressed::Without) const;
    // The nearest of the type on every way up, in the order of the parents. A body is its own body.
    Ids above(const Entity& bottom, Type type) const;
    int firstAbove(const Entity& bottom, Type type) const;
    // The body and everything in or on it but its ties; ascending.
    Ids contentsOf(const Entity& body) const;
    Ids all(Type type) const;
    // A short list, since the product asks for the bodies that have sub-edges again and again.
    Ids subEdges() const { return living(m_subEdgeIds); }

    // An entity without a name has the empty name.
    const std::string& nameOf(const Entity& entity) const { return entity.name(); }
    void rename(int id, const std::string& name) { edit(id).name = name; }

    // These bypass the undo history. They serve the journal, and whoever completes an entity that was just made.
    Record& add(Type type, Data data);
    // A placement's entities become records of its own first.
    Record& edit(int id);
    void connect(int parentId, int childId);
    // Gives the body, just made, the part's topology where the placing puts it, under the ids that follow. It answers
    // for those entities from the part's records until one of them is changed.
    void place(int bodyId, std::shared_ptr<const Topology> topology, const Placing& placing);
    // Takes out the records made after the body, the body's own topology, where nothing outside links to them; null
    // where something does. It serves a store that holds nothing else.
    std::shared_ptr<const Topology> takeTopology(int bodyId);
    // Frees an entity that nothing can bring back. Its id is not used again.
    void forget(int id);
    void clear();

private:
    friend class Entity;

    // A run of ids: of records of their own, one after the other, or of a placement.
    struct Run
    {
        int firstId = 0;
        int count = 0;
        std::size_t first = 0; // the place of its first record, or of its placement
        bool placed = false;
    };
    struct Slot
    {
        Record* record = nullptr;
        const PlacedTopology* placed = nullptr;
    };

    void collectBelow(const Entity& top, Type type, Ids& found) const;
    void collectAbove(const Entity& bottom, Type type, Ids& found) const;
    void collectContents(const Entity& top, Ids& found) const;
    // Of an id of the store's.
    std::size_t runOf(int id) const;
    Slot slot(int id) const;
    std::optional<Entity> entityAt(int id, bool dead) const;
    Record& recordAt(std::size_t place) const;
    Record& append(Record record);
    void extendIds(int count, std::size_t first, bool placed);
    void copyOut(Run& run);

    // By value, in blocks that never move, so that a record stays where it is while others are added, and costs no
    // block of the heap of its own. A record that holds an id of 0 holds nothing: one that is forgotten.
    static constexpr std::size_t recordsPerBlock = 1024;
    std::vector<std::unique_ptr<Record[]>> m_blocks;
    std::size_t m_records = 0;
    // Where the runs stand among those of every 1,024 ids, so that a lookup looks at a few runs.
    static constexpr int idsPerChunk = 1024;
    std::vector<Run> m_runs;
    std::vector<std::uint32_t> m_firstRunOfChunk;
    std::deque<PlacedTopology> m_placements; // they never move either
    int m_count = 1;                         // no entity has id 0
    std::uint64_t m_layout = 0;              // counts the placements that became records of their own
    Ids m_subEdgeIds;
};

// The two texts that name an entity. Each follows from the id, so that nothing has to be stored or searched.
std::string persistentIdOf(int id);
std::string labelingOf(const Entity& entity);
std::optional<Entity> findByPersistentId(const Store& store, const std::string& persistentId);
std::optional<Entity> findByLabeling(const Store& store, const std::string& labeling);

// Sorts the ids and drops the repeated ones.
Ids sortedSet(Ids ids);

} // namespace kvr::zolt::host::brep
