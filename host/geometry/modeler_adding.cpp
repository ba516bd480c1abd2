// The modeler's operations that add to the model. Each checks all that it can refuse before it makes anything.
#include "host/geometry/bodies.h"
#include "host/geometry/journal.h"
#include "host/geometry/measuring.h"
#include "host/geometry/modeler.h"
#include "host/geometry/motion.h"
#include "host/geometry/reshaping.h"

#include <algorithm>
#include <unordered_map>

namespace kvr::zolt::host {

using namespace brep;

namespace {

int addMaster(Journal& journal, Type type, int parentId, const std::string& name)
{
    Store& store = journal.store();
    // The parent is looked up as an assembly before the master is created, so a wrong parent
    // leaves nothing behind. Without a parent the list of parents is empty.
    const int id = journal.create(type, MasterData{}, parentId ? Ids{store.get(parentId, Type::Assembly).id} : Ids{});
    store.rename(id, name);
    return id;
}

// Places the data of each new entity.
using Placer = std::function<Data(Data)>;

} // namespace

// What the placements of each part share of its faces and edges, made at its first placement and kept while the read
// that describes the part lasts.
struct Modeler::PartShapes
{
    struct Of
    {
        // One entry for each face and edge, in the order of the description, because addTopology
        // picks them by the same index.
        explicit Of(const std::shared_ptr<const kernel::BodyDescription>& description) : description(description)
        {
            for (const kernel::BodyDescription::Face& face : description->faces)
                faces.emplace_back(FaceData::Held{face.shape, face.facets});
            for (const kernel::BodyDescription::Edge& edge : description->edges)
                edges.emplace_back(EdgeData::Held{edge.shape, edge.polyline});
        }

        // Held weakly, so that these shapes don't keep the description alive, and so that an entry
        // whose description has gone can be recognised.
        std::weak_ptr<const kernel::BodyDescription> description;
        std::vector<Shared<FaceData::Held>> faces;
        std::vector<Shared<EdgeData::Held>> edges;
        // The records of the region, faces, fins, edges and vertices, in the part's coordinates: made at the first
        // placement, whose entities the store answers for from them as it does for those of the others.
        std::shared_ptr<const Topology> topology;
        // Set at the first attempt, whatever comes of it: if that yields no topology, later
        // placements don't try again.
        bool made = false;
    };

    // The reference stays good while other descriptions are added, since an unordered_map doesn't
    // move its elements.
    Of& of(const std::shared_ptr<const kernel::BodyDescription>& description)
    {
        // The key is a bare address, which a new description may get after an old one has been
        // freed. Only when the weak pointer still leads to the same description does the entry
        // count.
        auto found = byDescription.find(description.get());
        if (found != byDescription.end() && found->second.description.lock() == description)
            return found->second;
        // A stale entry has to go first, as try_emplace would leave it in place and return it.
        if (found != byDescription.end())
            byDescription.erase(found);
        // Those of descriptions that have gone go now and then, which keeps the cost of each linear.
        if (byDescription.size() >= 2 * keptAtLastLook) {
            std::erase_if(byDescription, [](const auto& entry) { return entry.second.description.expired(); });
            // With the initial 16 the first sweep comes at 32 entries. If 20 of them survive, the
            // next comes at 40; if 5 survive, the floor of 16 puts it at 32 again.
            keptAtLastLook = std::max<std::size_t>(byDescription.size(), 16);
        }
        return byDescription.try_emplace(description.get(), description).first->second;
    }

    std::unordered_map<const kernel::BodyDescription*, Of> byDescription;
    std::size_t keptAtLastLook = 16;
};

namespace {

// Creates all entities first and connects them afterwards, since the description names faces,
// edges and vertices by index and the id lists translate these into ids. The body must exist
// already. Without shared shapes, each face and edge gets its own from the description.
void addTopology(Journal& journal, int bodyId, const kernel::BodyDescription& description, const Placer& place,
                 const Modeler::PartShapes::Of* shared = nullptr)
{
    Store& store = journal.store();
    Ids regionIds, faceIds, edgeIds, vertexIds;
    for (std::size_t i = 0; i < description.regions.size(); ++i)
        regionIds.push_back(journal.create(Type::Region, {}));
    for (std::size_t i = 0; i < description.faces.size(); ++i) {
        const kernel::BodyDescription::Face& face = description.faces[i];
        // With shared shapes the new face refers to the entry of the same index, and only what the
        // placer makes of it is its own. The edges below do the same.
        faceIds.push_back(journal.create(
            Type::Face, place(shared ? FaceData(shared->faces[i], {}) : FaceData(face.shape, face.facets))));
    }
    for (std::size_t i = 0; i < description.edges.size(); ++i) {
        const kernel::BodyDescription::Edge& edge = description.edges[i];
        edgeIds.push_back(journal.create(
            Type::Edge, place(shared ? EdgeData(shared->edges[i], {}) : EdgeData(edge.shape, edge.polyline))));
    }
    for (const Point& position : description.vertices)
        vertexIds.push_back(journal.create(Type::Vertex, place(PointData{position})));

    for (std::size_t i = 0; i < regionIds.size(); ++i) {
        for (const int face : description.regions[i])
            store.connect(regionIds[i], faceIds[face]);
    }
    for (std::size_t i = 0; i < faceIds.size(); ++i) {
        // Each use of an edge by a face gets a fin of its own, with the face above it and the edge
        // below. An edge between two faces therefore has two fins as parents.
        for (const int edge : description.faces[i].edges)
            store.connect(journal.create(Type::Fin, {}, {faceIds[i]}), edgeIds[edge]);
    }
    for (std::size_t i = 0; i < edgeIds.size(); ++i) {
        for (const int vertex : description.edges[i].vertices)
            store.connect(edgeIds[i], vertexIds[vertex]);
    }
    // Has to come after all other connections: whatever has no parent by now hangs directly from
    // the body. These are the regions, the faces in no region, the edges of no face and the
    // vertices of no edge. In a wire of one edge with two vertices, the edge goes under the body
    // and the vertices stay under the edge.
    for (const Ids* ids : {&regionIds, &faceIds, &edgeIds, &vertexIds}) {
        for (const int id : *ids) {
            if (store.get(id).parents().empty())
                store.connect(bodyId, id);
        }
    }
}

int addPlacedBody(Journal& journal, int partId, const kernel::BodyDescription& description, const Placer& place,
                  bool faceted = false, const Modeler::PartShapes::Of* shared = nullptr)
{
    Store& store = journal.store();
    const Entity& part = store.get(partId, Type::Part);
    const int id = journal.create(Type::Body, place(BodyData{description.points, description.normals}), {part.id});
    addTopology(journal, id, description, place, shared);
    // The kind depends on what the body contains, so it is created as a plain body and gets its
    // real type once the topology is in place.
    store.edit(id).type = kindOf(store, store.get(id), faceted);
    return id;
}

// The association that another tie of the body already has at the vertex, or 0.
int associationAt(const Store& store, int vertexId)
{
    const Entity& body = store.get(store.firstAbove(store.get(vertexId), Type::Body));
    // A tie is a child of the body that carries its curve, so the ties of the vertex's own body
    // are the ones to search.
    for (const int tieId : store.living(body.children(), Type::Tie)) {
        for (const int id : store.living(store.get(tieId).children(), Type::VertexAssociation)) {
            if (store.get(id).as<AssociationData>().vertexId == vertexId)
                return id;
        }
    }
    return 0;
}

int attachHardPoint(Journal& journal, int targetId, const Point& near, Ids furtherParentIds)
{
    const Store& store = journal.store();
    // A copy and not a reference, because a tie is exchanged for its curve below.
    Entity target = store.get(targetId);
    if (target.type() == Type::Tie) {
        // The tie stays a parent of the hard point, although the point is projected onto the
        // curve.
        furtherParentIds.push_back(targetId);
        target = tieCurveOf(store, target);
    }
    // Refuses what lies under no body, such as a datum or a sketch, and attachments, which cannot
    // carry a further one.
    if (store.firstAbove(target, Type::Body) == 0 || isAttachment(target.type()))
        target.refuseKind();
    // The target goes before the tie or the acorn's vertex, so that the way up through the first
    // parent leads to the body that the hard point sits on.
    furtherParentIds.insert(furtherParentIds.begin(), target.id);
    const PointData projection{kernel::nearestPoint(shapeOf(store, target), near)};
    return journal.create(Type::HardPoint, projection, furtherParentIds);
}

kernel::Shape sketchShape(Type type, const std::vector<Point>& points)
{
    if (type == Type::Point2D && points.size() == 1)
        return kernel::makeVertex(points[0]);
    if (type == Type::LineSegment2D && points.size() == 2)
        return kernel::makeSegment(points[0], points[1]);
    // Must be asked before the general arc, which also takes three points. Start (1,0), way (-1,0)
    // and end (1,0) give a circle; with the end at (0,-1) the same start gives an arc.
    if (type == Type::Arc2D && points.size() == 3 && points[0] == points[2])
        return kernel::makeCircle(points[0], points[1]);
    if (type == Type::Arc2D && points.size() == 3)
        return kernel::makeArc(points[0], points[1], points[2]);
    if (type == Type::Ellipse2D && points.size() == 3)
        return kernel::makeEllipse(points[0], points[1], points[2]);
    if (type == Type::Spline2D && points.size() >= 2)
        return kernel::makeSpline(points);
    // Reached by a wrong number of points as well as by a type that is no sketch entity.
    throw GeometryError("these points define no sketch entity of this kind");
}

} // namespace

Modeler::Modeler(Journal& journal)
    : m_journal(journal), m_store(journal.store()), m_partShapes(std::make_shared<PartShapes>())
{}

void Modeler::forgetPartShapes()
{
    // Entities made so far hold their shared shapes themselves. A later placement of the same
    // description starts a new entry and shares nothing with the earlier ones.
    m_partShapes->byDescription.clear();
}

int Modeler::addAssembly(int parentId, const std::string& name)
{
    return addMaster(m_journal, Type::Assembly, parentId, name);
}

int Modeler::addPart(int parentId, const std::string& name)
{
    return addMaster(m_journal, Type::Part, parentId, name);
}

int Modeler::addInstance(int assemblyId, int masterId, const gsc::GSCMatrix& placement, const std::string& name)
{
    const Entity& assembly = m_store.get(assemblyId, Type::Assembly);
    const Entity& master = m_store.get(masterId);
    // A copy, to which the new instance's id is added before it is handed back to the journal as a
    // revision.
    MasterData placed = master.as<MasterData>();
    // A master that is the assembly itself, or has it somewhere below, would make the structure
    // endless.
    if (masterId == assemblyId || std::ranges::count(m_store.below(master, Type::Assembly), assemblyId) > 0)
        throw GeometryError("an assembly cannot hold itself");

    const Type type = master.type() == Type::Part ? Type::PartInstance : Type::AssemblyInstance;
    // The placement is checked here, while nothing has been created yet.
    const InstanceData instance{masterId, std::make_shared<gsc::GSCMatrix>(requireRigid(placement))};
    const int id = m_journal.create(type, instance, {assembly.id});
    m_store.rename(id, name);
    placed.instanceIds.push_back(id);
    // The link goes both ways: the instance names its master, and the master lists its instances.
    // Both have to be kept in step.
    m_journal.revise(masterId, std::move(placed));
    return id;
}

int Modeler::addBody(int partId, const kernel::BodyDescription& description, const gsc::GSCMatrix& placement,
                     bool faceted)
{
    // Made before the first entity, so that a placement that fails here leaves the model as it
    // was.
    const Motion motion(placement);
    return addPlacedBody(
        m_journal, partId, description, [&](Data data) { return motion(data); }, faceted);
}

// As the file places it, where it may lie farther out than a motion may take a body: its shapes and its tessellation
// shared with the other placements of its part, where the placing puts them.
int Modeler::addBody(int partId, const kernel::ImportedNode::Body& imported)
{
    // A body without a location gets the default placing.
    const Placing placing = imported.location ? Placing(imported.placement, imported.location) : Placing();
    PartShapes::Of& shared = m_partShapes->of(imported.description);
    const auto place = [&](Data data) { return placedBy(placing, std::move(data)); };
    // An undoable placement records the making of each of its entities, which a placement of the part's records does
    // without.
    if (m_journal.isRecording())
        return addPlacedBody(m_journal, partId, *imported.description, place, false, &shared);
    // The first placement outside a recording builds the topology once, in a store and a journal
    // of its own, so that none of these entities appear in the model or among its changes. The
    // placer hands the data back unchanged, which leaves the records in the part's coordinates for
    // every placement to start from.
    if (!shared.made) {
        shared.made = true;
        Store made;
        Journal making(made);
        const int bodyId = making.create(Type::Body, {});
        addTopology(
            making, bodyId, *imported.description, [](Data data) { return data; }, &shared);
        shared.topology = made.takeTopology(bodyId);
    }
    // Without records to place, the entities are made one by one, still sharing the shapes of the
    // faces and edges.
    if (!shared.topology)
        return addPlacedBody(m_journal, partId, *imported.description, place, false, &shared);
    // The body entity is made for each placement, with its points and normals placed; all that
    // lies below it comes from the shared records.
    const BodyData body{imported.description->points, imported.description->normals};
    const int id = m_journal.create(Type::Body, place(body), {m_store.get(partId, Type::Part).id});
    m_store.place(id, shared.topology, placing);
    // Comes after the placing of the records, since the kind is read from what the body contains.
    m_store.edit(id).type = kindOf(m_store, m_store.get(id), false);
    return id;
}

int Modeler::addSubEdge(int hostId, const Point& start, const Point& end)
{
    const Entity& host = m_store.get(hostId);
    if (host.type() != Type::Edge && host.type() != Type::Face)
        host.refuseKind();
    // The segment runs between the points as given; they are not projected onto the host.
    const int id = m_journal.create(Type::SubEdge, sampledEdge(kernel::makeSegment(start, end)), {hostId});
    for (const Point& position : {start, end})
        m_journal.create(Type::SubVertex, PointData{position}, {id});
    return id;
}

int Modeler::addTie(int curveId, const Ids& otherBodyIds)
{
    const Entity& curve = m_store.get(curveId);
    if (curve.type() != Type::Edge && curve.type() != Type::SubEdge)
        curve.refuseKind();
    // The order of the parents is a rule that others rely on: first the body that carries the
    // curve, then the other bodies, last the curve. With curve 7 on body 1 and other bodies 2, 1,
    // 2, the parents become 1, 2, 7. tieCurveOf reads the last one, and releaseFromTies the first
    // body.
    Ids parentIds{m_store.firstAbove(curve, Type::Body)};
    for (const int id : otherBodyIds) {
        if (std::ranges::count(parentIds, m_store.get(id, Type::Body).id) == 0)
            parentIds.push_back(id);
    }
    parentIds.push_back(curveId);

    const Ids vertexIds = endsOf(m_store, curve);
    const int tieId = m_journal.create(Type::Tie, {}, parentIds);
    for (const int vertexId : vertexIds) {
        // A vertex has one association within its body, however many ties end there. A second tie
        // along a neighbouring edge is connected to the existing one.
        if (const int known = associationAt(m_store, vertexId)) {
            m_store.connect(tieId, known);
            m_journal.revise(known, AssociationData{vertexId}); // reported as modified: it has one tie more
        } else {
            m_journal.create(Type::VertexAssociation, AssociationData{vertexId}, {tieId});
        }
    }
    return tieId;
}

int Modeler::addHardPoint(int targetId, const Point& near)
{
    return attachHardPoint(m_journal, targetId, near, {});
}

int Modeler::addHardPoint(int targetId, int acornBodyId)
{
    // The acorn body must have a living vertex. Its position is the point to project, and the
    // vertex becomes a further parent of the hard point.
    const int vertexId = m_store.living(m_store.get(acornBodyId, Type::AcornBody).children(), Type::Vertex).front();
    return attachHardPoint(m_journal, targetId, m_store.get(vertexId).as<PointData>().position, {vertexId});
}

int Modeler::addFacePairGroup(const Ids& faceIds)
{
    // Looked up for the check alone: an id that is no face is refused before the group is made.
    for (const int id : faceIds)
        m_store.get(id, Type::Face);
    return m_journal.create(Type::FacePairGroup, {}, sortedSet(faceIds));
}

int Modeler::addProfile()
{
    return m_journal.create(Type::Profile1D, {});
}

int Modeler::addDatumPoint(const Point& position)
{
    return m_journal.create(Type::DatumPoint, PointData{position});
}

int Modeler::addDatumAxis(const Point& start, const Point& end)
{
    // Both datum outlines are told apart by their number of points when their shape is built: two
    // for an axis, four for a plane.
    return m_journal.create(Type::DatumAxis, OutlineData{{start, end}});
}

int Modeler::addDatumPlane(const std::array<Point, 4>& corners)
{
    return m_journal.create(Type::DatumPlane, OutlineData{{corners.begin(), corners.end()}});
}

int Modeler::addSketch(const gsc::GSCMatrix& planeToModel)
{
    return m_journal.create(Type::Sketch2D, SketchData{std::make_shared<gsc::GSCMatrix>(requireRigid(planeToModel))});
}

int Modeler::addSketchEntity(int sketchId, Type type, const std::vector<gsc::GSCPoint2D>& points, SketchRole role)
{
    const Entity& sketch = m_store.get(sketchId, Type::Sketch2D);
    // An ordinary entity has neither flag set.
    SketchEntityData data{.construction = role == SketchRole::Construction, .reference = role == SketchRole::Reference};
    std::vector<Point> inPlane;
    for (const auto& [u, v] : points) {
        // The shape is built in the plane z = 0 of the sketch, while the coordinates are kept as a
        // flat list: (1,2) and (3,4) become 1, 2, 3, 4.
        inPlane.push_back({u, v, 0});
        data.coordinates.appendAll({u, v});
    }
    // Throws on points that don't fit the type, before the entity is created.
    data.shape = sketchShape(type, inPlane);
    return m_journal.create(type, std::move(data), {sketch.id});
}

} // namespace kvr::zolt::host
