// The entities of the geometry core and the links between them, indexed by VTK id.
//
// Deleting an entity only marks it dead: it keeps its id, its data and its links, and every query passes it over.
// That is what makes undo cheap and exact. Reading takes no lock and writes nothing.
#pragma once

#include "host/geometry/kernel/shapes.h"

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
struct BodyData
{
    gsc::GSCFloatPointList points;
    gsc::GSCFloatPointList normals;
};
struct FaceData
{
    kernel::Shape shape;
    QEFSequence<gsc::GSCFacetStruct> facets;
};
// Of an edge or a sub-edge, whose children are its start and its end.
struct EdgeData
{
    kernel::Shape shape;
    gsc::GSCFloatPointList polyline;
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

using Data = std::variant<std::monostate, MasterData, InstanceData, BodyData, FaceData, EdgeData, PointData,
                          OutlineData, SketchData, SketchEntityData, AssociationData>;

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

struct Entity
{
    int id = 0;
    Type type{};
    bool alive = true;
    Appearance appearance{};
    Ids parents{};
    Ids children{};
    std::string name{};
    Data data{};

    // Type::Body stands for every kind of body.
    bool is(Type wanted) const { return wanted == Type::Body ? gsc::isBody(type) : type == wanted; }

    template <class Kind>
    const Kind& as() const
    {
        if (const Kind* held = std::get_if<Kind>(&data))
            return *held;
        refuseKind();
    }

    [[noreturn]] void refuseKind() const;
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
    // The lookups see living entities only; get throws GeometryError where find answers null.
    const Entity* find(int id) const;
    const Entity& get(int id) const;
    const Entity& get(int id, Type type) const;

    // The living among the ids, in their order.
    Ids living(const Ids& ids) const;
    Ids living(const Ids& ids, Type type) const;
    Ids structural(const Ids& ids) const;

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

    // These bypass the undo history. They serve the journal, and whoever completes an entity that was just made.
    Entity& add(Type type, Data data);
    Entity& edit(int id) { return *m_entities[static_cast<std::size_t>(id)]; }
    void connect(int parentId, int childId);
    // Frees an entity that nothing can bring back. Its id is not used again.
    void forget(int id);
    void clear();

private:
    void collectBelow(const Entity& top, Type type, Ids& found) const;
    void collectAbove(const Entity& bottom, Type type, Ids& found) const;
    void collectContents(const Entity& top, Ids& found) const;
    Entity* slot(int id) const;

    std::vector<std::unique_ptr<Entity>> m_entities;
    Ids m_subEdgeIds;
};

// The two texts that name an entity. Each follows from the id, so that nothing has to be stored or searched.
std::string persistentIdOf(int id);
std::string labelingOf(const Entity& entity);
const Entity* findByPersistentId(const Store& store, const std::string& persistentId);
const Entity* findByLabeling(const Store& store, const std::string& labeling);

// Sorts the ids and drops the repeated ones.
Ids sortedSet(Ids ids);

} // namespace kvr::zolt::host::brep
