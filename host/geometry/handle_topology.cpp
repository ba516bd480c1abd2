// The handles of the entities in the topology graph, from assemblies down to vertices.
#include "host/geometry/bodies.h"
#include "host/geometry/handle.h"
#include "host/geometry/measuring.h"

#include <algorithm>

namespace kvr::zolt::host::brep {
namespace {

using namespace gsc;

// Holds its own BodyData, taken when the tessellation was asked for, so it goes on giving the same
// points and normals when the body is changed or removed later.
class BodyTessellation final : public QEFObject<QEFIGSCTessellationBodyInterface>
{
public:
    explicit BodyTessellation(BodyData body) : m_body(std::move(body)) {}

    QEFResult_22_3 GetPoints(GSCFloatPointList& points) override
    {
        HOST_FALLIBLE();
        points = m_body.points;
        return {};
    }

    QEFResult_22_3 GetNormals(GSCFloatPointList& normals) override
    {
        HOST_FALLIBLE();
        normals = m_body.normals;
        return {};
    }

private:
    const BodyData m_body;
};

// Like BodyTessellation, it keeps the facets as they were when it was made. FaceHandle makes one
// only when there are facets, so a caller never gets an empty one from there.
class FaceTessellation final : public QEFObject<QEFIGSCTessellationFaceInterface>
{
public:
    explicit FaceTessellation(Facets facets) : m_facets(std::move(facets)) {}

    QEFResult_22_3 GetGSCFacetStructList(Facets& facets) override
    {
        HOST_FALLIBLE();
        facets = m_facets;
        return {};
    }

private:
    const Facets m_facets;
};

class EdgeTessellation final : public QEFObject<QEFIGSCTessellationEdgeInterface>
{
public:
    explicit EdgeTessellation(GSCFloatPointList polyline) : m_polyline(std::move(polyline)) {}

    QEFResult_22_3 GetGSCEdgePointList(QEFSequence<GSCFloatPointList>& polylines) override
    {
        HOST_FALLIBLE();
        // The interface asks for a list of polylines, but an edge has just one. Clearing first
        // keeps the result at one entry, whatever the caller's list held.
        polylines.clear();
        polylines.append(m_polyline);
        return {};
    }

private:
    const GSCFloatPointList m_polyline;
};

// What all entities of the topology graph can do: tell and change their colour and walk or edit
// their links. A colour goes through the journal's restyle, while links are edited through write
// and so stay outside the undo history.
template <class Interface>
class TopologyHandle : public Handle<Interface>
{
public:
    using Handle<Interface>::Handle;

    QEFResult_22_3 GetColor(GSCColor& color) override
    {
        HOST_FALLIBLE();
        return this->read([&](const Entity& entity) {
            // Without a colour of its own the entity leaves the caller's value as it was, and the
            // failure below tells the caller that nothing was found.
            color = entity.appearance().color.value_or(color);
            return entity.appearance().color ? QEFResult_22_3() : failure(Failure::NoColor);
        });
    }

    QEFResult_22_3 SetColor(const GSCColor& color) override
    {
        HOST_FALLIBLE();
        return this->read([&](const Entity& entity) {
            // Runs under read because restyle makes the change itself. It takes the whole
            // appearance, so the present suppressed flag has to be passed along; otherwise giving
            // a colour could bring a suppressed entity back.
            this->m_journal.restyle(entity.id, {color, entity.appearance().suppressed});
        });
    }

    QEFResult_22_3 GetEntityInfo(GSCEntityInfo& info) override
    {
        HOST_FALLIBLE();
        return this->read([&](const Entity& entity) {
            info = {this->m_store.firstAbove(entity, Type::Part), persistentIdOf(entity.id), entity.type()};
        });
    }

    QEFResult_22_3 GetOwnerID(int& bodyId) override
    {
        HOST_FALLIBLE();
        return this->read([&](const Entity& entity) { bodyId = this->m_store.firstAbove(entity, Type::Body); });
    }

    QEFResult_22_3 GetChildren(GSCLongList& childIds) override
    {
        HOST_FALLIBLE();
        // The children pass through the store's structural filter, whereas the parents below pass
        // through living, so the two lists are not picked by the same rule.
        return this->read([&](const Entity& entity) { childIds = this->m_store.structural(entity.children()); });
    }

    QEFResult_22_3 GetParents(GSCLongList& parentIds) override
    {
        HOST_FALLIBLE();
        return this->read([&](const Entity& entity) { parentIds = this->m_store.living(entity.parents()); });
    }

    QEFResult_22_3 AddChild(int childId) override
    {
        HOST_FALLIBLE();
        // Writes the link on this entity's side. The child's own list of parents is changed by
        // AddParent on the child, and a caller who wants both directions makes both calls.
        return this->write([&](Record& entity) { addOnce(entity.children(), childId); });
    }

    QEFResult_22_3 RemoveChild(int childId) override
    {
        HOST_FALLIBLE();
        // The id is not looked up, so a link to an entity that no longer exists can still be taken
        // out.
        return this->write([&](Record& entity) { entity.children().eraseAll(childId); });
    }

    QEFResult_22_3 AddParent(int parentId) override
    {
        HOST_FALLIBLE();
        return this->write([&](Record& entity) { addOnce(entity.parents(), parentId); });
    }

    QEFResult_22_3 RemoveParent(int parentId) override
    {
        HOST_FALLIBLE();
        return this->write([&](Record& entity) {
            // With allParents the condition holds for each id and the list ends up empty. From
            // parents 4 and 9, removing 9 leaves 4, and removing allParents leaves none.
            entity.parents().eraseIf([&](int id) { return id == parentId || parentId == allParents; });
        });
    }

protected:
    // Looks at direct children only. Use it where the link is immediate, such as body to region or
    // region to face.
    QEFResult_22_3 listChildren(Type type, GSCLongList& ids) const
    {
        return this->read([&](const Entity& entity) { ids = this->m_store.living(entity.children(), type); });
    }

    // Searches the whole depth below the entity, which a body needs to reach its faces, edges and
    // vertices through the levels in between.
    QEFResult_22_3 listBelow(Type type, GSCLongList& ids) const
    {
        return this->read([&](const Entity& entity) { ids = this->m_store.below(entity, type); });
    }

    // An entity counts as flagged when at least one sub-edge lies anywhere below it. The session's
    // list of flagged bodies starts from the sub-edges instead and climbs to their bodies.
    QEFResult_22_3 tellOfSubEdges(bool& carriesAny) const
    {
        return this->read(
            [&](const Entity& entity) { carriesAny = !this->m_store.below(entity, Type::SubEdge).empty(); });
    }

private:
    void addOnce(LinkSide<Links> ids, int id) const
    {
        // The id is looked up in the store before the list is touched, and an id already in the
        // list is not added again. New ids go to the end, so the order of the others is kept.
        if (std::ranges::count(ids, this->m_store.get(id).id) == 0)
            ids.push_back(id);
    }
};

template <class Interface>
class NamedHandle : public TopologyHandle<Interface>
{
public:
    using TopologyHandle<Interface>::TopologyHandle;

    QEFResult_22_3 GetName(UnicodeString& name) override
    {
        HOST_FALLIBLE();
        return this->read([&](const Entity& entity) { name = toUnicode(this->m_store.nameOf(entity)); });
    }

    QEFResult_22_3 SetName(const UnicodeString& name) override
    {
        HOST_FALLIBLE();
        // The store does the renaming, and the record from write only supplies the id. Names are
        // UTF-8 in the store and Unicode strings at the interface, so both directions convert.
        return this->write([&](Record& entity) { this->m_journal.store().rename(entity.id, toUtf8(name)); });
    }
};

// Serves assemblies and parts alike. Their instances are listed in MasterData and not among the
// children, so walking the links does not lead to them.
template <class Interface>
class MasterHandle final : public NamedHandle<Interface>
{
public:
    using NamedHandle<Interface>::NamedHandle;

    QEFResult_22_3 GetInstances(GSCInstanceList& instances) override
    {
        HOST_FALLIBLE();
        return this->read([&](const Entity& master) {
            instances = this->template handlesOf<QEFIVTKInstanceInterface>(master.as<MasterData>().instanceIds);
        });
    }

    QEFResult_22_3 AddInstanceID(int instanceId) override
    {
        HOST_FALLIBLE();
        // The order counts: the session takes a master's placement from the first instance in this
        // list that still exists, so new ones must go to the end.
        return this->write(
            [&](Record& master) { std::get<MasterData>(master.data).instanceIds.push_back(instanceId); });
    }
};

class InstanceHandle final : public NamedHandle<QEFIVTKInstanceInterface>
{
public:
    using NamedHandle::NamedHandle;

    QEFResult_22_3 GetMasterEntityId(int& masterId) override
    {
        HOST_FALLIBLE();
        return read([&](const Entity& instance) { masterId = instance.as<InstanceData>().masterId; });
    }

    QEFResult_22_3 SetMasterID(int masterId) override
    {
        HOST_FALLIBLE();
        return write([&](Record& instance) {
            // The data is replaced as a whole, so the old placement is carried over; without it
            // the instance would lose its position. The new master is looked up first. Neither
            // master's list of instances changes here; AddInstanceID is what adds to one.
            instance.data = InstanceData{m_store.get(masterId).id, instance.as<InstanceData>().placement};
        });
    }
};

// One class for every type that isBody accepts. Regions and ties are read as direct children,
// while faces, edges and vertices are searched for at any depth.
class BodyHandle final : public NamedHandle<QEFIVTKBodyInterface>
{
public:
    using NamedHandle::NamedHandle;

    QEFResult_22_3
    GetTessellationBodyInterface(QEFSmartPointer<QEFIGSCTessellationBodyInterface>& tessellation) override
    {
        HOST_FALLIBLE();
        return read(
            [&](const Entity& body) { tessellation = makeObject<BodyTessellation>(body.as<BodyData>().inModel()); });
    }

    QEFResult_22_3 IsMultiCellularSolid(bool& multiCellular) override
    {
        HOST_FALLIBLE();
        // A body from Fixtures::twoCells has two regions and answers true; a box has one and
        // answers false, and so does a body without regions.
        return read(
            [&](const Entity& body) { multiCellular = m_store.living(body.children(), Type::Region).size() > 1; });
    }

    QEFResult_22_3 GetRegionList(GSCLongList& regionIds) override
    {
        HOST_FALLIBLE();
        return listChildren(Type::Region, regionIds);
    }

    QEFResult_22_3 GetRegions(QEFSequence<QEFSmartPointer<QEFIVTKEntityInterface>>& regions) override
    {
        HOST_FALLIBLE();
        return read([&](const Entity& body) {
            regions = handlesOf<QEFIVTKEntityInterface>(m_store.living(body.children(), Type::Region));
        });
    }

    QEFResult_22_3 GetFaces(GSCLongList& faceIds) override
    {
        HOST_FALLIBLE();
        return listBelow(Type::Face, faceIds);
    }

    QEFResult_22_3 GetEdges(GSCLongList& edgeIds) override
    {
        HOST_FALLIBLE();
        return listBelow(Type::Edge, edgeIds);
    }

    QEFResult_22_3 GetVertices(GSCLongList& vertexIds) override
    {
        HOST_FALLIBLE();
        return listBelow(Type::Vertex, vertexIds);
    }

    QEFResult_22_3 GetTieIds(GSCLongList& tieIds) override
    {
        HOST_FALLIBLE();
        // Ties hang directly below the bodies they join, which is the same link that TieHandle
        // reads upwards.
        return listChildren(Type::Tie, tieIds);
    }

    QEFResult_22_3 IsFlagged(bool& flagged) override
    {
        HOST_FALLIBLE();
        return tellOfSubEdges(flagged);
    }
};

class RegionHandle final : public TopologyHandle<QEFIVTKRegionInterface>
{
public:
    using TopologyHandle::TopologyHandle;

    QEFResult_22_3 GetFaceIds(GSCLongList& faceIds) override
    {
        HOST_FALLIBLE();
        return listChildren(Type::Face, faceIds);
    }

    QEFResult_22_3 GetSharedEdgeIds(GSCLongList& edgeIds) override
    {
        HOST_FALLIBLE();
        return read([&](const Entity& region) { edgeIds = sharedEdgesOf(m_store, region); });
    }
};

class FaceHandle final : public TopologyHandle<QEFIVTKFaceInterface>
{
public:
    using TopologyHandle::TopologyHandle;

    QEFResult_22_3
    GetTessellationFaceInterface(QEFSmartPointer<QEFIGSCTessellationFaceInterface>& tessellation) override
    {
        HOST_FALLIBLE();
        return read([&](const Entity& face) {
            const Facets& facets = face.as<FaceData>().facets();
            // A face without facets gives an empty pointer and NoTessellation, which also clears
            // whatever pointer the caller passed in.
            tessellation = facets.empty() ? nullptr : makeObject<FaceTessellation>(facets);
            return tessellation ? QEFResult_22_3() : failure(Failure::NoTessellation);
        });
    }

    QEFResult_22_3 IsShared(bool& shared) override
    {
        HOST_FALLIBLE();
        // A face is shared when two or more living regions have it as a child, as with the face
        // between the two boxes of Fixtures::twoCells.
        return read([&](const Entity& face) { shared = m_store.living(face.parents(), Type::Region).size() > 1; });
    }

    QEFResult_22_3 GetSubEdgeIds(GSCLongList& subEdgeIds) override
    {
        HOST_FALLIBLE();
        return listChildren(Type::SubEdge, subEdgeIds);
    }

    QEFResult_22_3 HasMemberFaces(bool& hasMembers) override
    {
        HOST_FALLIBLE();
        // The entity itself is not needed, but read makes sure that the face still exists before
        // memberFaces looks it up.
        return read([&](const Entity&) { hasMembers = !memberFaces().empty(); });
    }

    QEFResult_22_3 GetMemberFaceIDs(GSCLongList& faceIds) override
    {
        HOST_FALLIBLE();
        return read([&](const Entity&) { faceIds = memberFaces(); });
    }

    QEFResult_22_3 GetMidPoint(Point& point) override
    {
        HOST_FALLIBLE();
        // The centre of a bent or ring-shaped face can lie off the face, so the point of the face
        // nearest to it is answered.
        return attempt([&] { point = kernel::nearestPoint(shape(), kernel::faceCenter(shape())); });
    }

    QEFResult_22_3 GetDirectionAtPoint(const Point& point, Point& direction) override
    {
        HOST_FALLIBLE();
        // The point need not lie exactly on the face: the normal is taken at the place on the face
        // nearest to it.
        return attempt([&] { direction = kernel::evaluateFaceNear(shape(), point).normal; });
    }

    QEFResult_22_3 GetParametersAtPoint(const Point& point, GSCPoint2D& parameters) override
    {
        HOST_FALLIBLE();
        return attempt([&] { parameters = kernel::nearestParameters(shape(), point); });
    }

    QEFResult_22_3 EvaluateAtParameters(const GSCPoint2D& parameters, GSCSurfaceEvaluation& evaluation) override
    {
        HOST_FALLIBLE();
        // Takes the same kind of parameters that GetParametersAtPoint gives out, so the two calls
        // in a row lead from a point in space to the surface near it.
        return attempt([&] { evaluation = kernel::evaluateFace(shape(), parameters); });
    }

private:
    kernel::Shape shape() const { return m_store.get(m_id).as<FaceData>().shape(); }

    // Collects the faces that are joined to this one across suppressed edges, directly or through
    // other faces. With faces 10, 11 and 12 in a row and both edges between them suppressed,
    // starting from 11 finds 10 and 12, and the answer is 10, 11, 12.
    Ids memberFaces() const
    {
        Ids members{m_id};
        // The list is both the result and the queue of faces still to be visited. It grows inside
        // the loop, so it is walked by index: iterators would not survive the growth.
        for (std::size_t next = 0; next < members.size(); ++next) {
            for (const int edgeId : m_store.below(m_store.get(members[next]), Type::Edge, Suppressed::Only)) {
                for (const int faceId : m_store.above(m_store.get(edgeId), Type::Face)) {
                    // Each edge also leads back to the face it was reached from. Without this
                    // check the list would never stop growing.
                    if (std::ranges::count(members, faceId) == 0)
                        members.push_back(faceId);
                }
            }
        }
        // A face with no joined neighbour has found only itself and answers an empty list, which
        // is what HasMemberFaces tests. The others are sorted, so the order does not depend on the
        // face asked.
        return members.size() > 1 ? sortedSet(std::move(members)) : Ids{};
    }
};

// Serves edges and sub-edges. The tessellation comes from the stored polyline, while middle,
// direction and parameters are worked out by the kernel from the exact curve.
template <class Interface>
class CurveHandle : public TopologyHandle<Interface>
{
public:
    using TopologyHandle<Interface>::TopologyHandle;

    QEFResult_22_3
    GetTessellationEdgeInterface(QEFSmartPointer<QEFIGSCTessellationEdgeInterface>& tessellation) override
    {
        HOST_FALLIBLE();
        return this->read([&](const Entity& edge) {
            tessellation = makeObject<EdgeTessellation>(edge.as<EdgeData>().modelPolyline());
        });
    }

    QEFResult_22_3 GetTypebyFin(EdgeFinType& type) override
    {
        HOST_FALLIBLE();
        return this->read([&](const Entity& edge) {
            // The number of fins above the edge is used as the enum's value, and anything beyond
            // General becomes General. So the values of EdgeFinType must keep matching the counts,
            // with General as the upper limit.
            const auto byCount = static_cast<EdgeFinType>(this->m_store.above(edge, Type::Fin).size());
            type = std::min(byCount, EdgeFinType::General);
        });
    }

    QEFResult_22_3 IsSuppressed(bool& suppressed) override
    {
        HOST_FALLIBLE();
        return this->read([&](const Entity& edge) { suppressed = edge.appearance().suppressed; });
    }

    QEFResult_22_3 IsFlagged(bool& flagged) override
    {
        HOST_FALLIBLE();
        return this->tellOfSubEdges(flagged);
    }

    QEFResult_22_3 GetSubEdgeIds(GSCLongList& subEdgeIds) override
    {
        HOST_FALLIBLE();
        return this->listChildren(Type::SubEdge, subEdgeIds);
    }

    QEFResult_22_3 GetEndVertices(QEFSmartPointer<QEFIVTKVertexInterface>& start,
                                  QEFSmartPointer<QEFIVTKVertexInterface>& end) override
    {
        HOST_FALLIBLE();
        return this->read([&](const Entity& edge) {
            auto ends = this->template handlesOf<QEFIVTKVertexInterface>(endsOf(this->m_store, edge));
            // A closed edge may have no end vertices, and handlesOf drops those not living.
            // Filling up to two entries with empty pointers keeps front and back valid: with one
            // vertex, start is set and end is empty; with none, both are empty.
            ends.resize(2);
            start = ends.front();
            end = ends.back();
        });
    }

    QEFResult_22_3 GetMidPoint(Point& point) override
    {
        HOST_FALLIBLE();
        return attempt([&] { point = kernel::edgeMiddle(shape()); });
    }

    QEFResult_22_3 GetDirectionAtPoint(const Point& point, Point& direction) override
    {
        HOST_FALLIBLE();
        // As with faces, a point off the curve is accepted and the tangent is taken at the nearest
        // place on it.
        return attempt([&] { direction = kernel::evaluateEdgeNear(shape(), point).tangent; });
    }

    QEFResult_22_3 GetParameterAtPoint(const Point& point, double& parameter) override
    {
        HOST_FALLIBLE();
        return attempt([&] { parameter = kernel::nearestParameter(shape(), point); });
    }

    // The tangent comes before the position. Both are of type Point, so a caller who swaps them
    // gets no error.
    QEFResult_22_3 EvaluateAtParameter(double parameter, Point& tangent, Point& position) override
    {
        HOST_FALLIBLE();
        return attempt([&] {
            const kernel::CurvePoint evaluated = kernel::evaluateEdge(shape(), parameter);
            tangent = evaluated.tangent;
            position = evaluated.position;
        });
    }

private:
    // Looked up on each call, so evaluations follow later changes to the model. It throws when the
    // entity is gone, so the callers wrap it in attempt.
    kernel::Shape shape() const { return curveOf(this->m_store, this->m_store.get(this->m_id)); }
};

class SubEdgeHandle final : public CurveHandle<QEFIVTKSubEdgeInterface>
{
public:
    using CurveHandle::CurveHandle;

    QEFResult_22_3 GetHostEntityID(int& hostId) override
    {
        HOST_FALLIBLE();
        // The host is the first parent. It can be an edge or a face, since both list sub-edges
        // among their children.
        return read([&](const Entity& subEdge) { hostId = subEdge.parents().front(); });
    }

    QEFResult_22_3 GetEndVertexIds(GSCLongList& vertexIds) override
    {
        HOST_FALLIBLE();
        // The ends are sub-vertices, which are children of the sub-edge itself and not vertices of
        // the body.
        return listChildren(Type::SubVertex, vertexIds);
    }
};

// Used for vertices and sub-vertices, both of which must therefore carry PointData.
class VertexHandle final : public TopologyHandle<QEFIVTKVertexInterface>
{
public:
    using TopologyHandle::TopologyHandle;

    QEFResult_22_3 GetPointStruct(Point& position) override
    {
        HOST_FALLIBLE();
        return read([&](const Entity& vertex) { position = vertex.as<PointData>().position; });
    }
};

} // namespace

QEFSmartPointer<QEFIVTKEntityInterface> makeTopologyHandle(Journal& journal, const Entity& entity)
{
    // Bodies and instances come in several types, so they are recognised by a test before the
    // switch goes through the single types.
    if (isBody(entity.type()))
        return makeObject<BodyHandle>(journal, entity.id);
    if (isInstance(entity.type()))
        return makeObject<InstanceHandle>(journal, entity.id);
    switch (entity.type()) {
    case Type::Assembly:
        return makeObject<MasterHandle<QEFIVTKAssemblyModelInterface>>(journal, entity.id);
    case Type::Part:
        return makeObject<MasterHandle<QEFIVTKPartInterface>>(journal, entity.id);
    case Type::Region:
        return makeObject<RegionHandle>(journal, entity.id);
    case Type::Face:
        return makeObject<FaceHandle>(journal, entity.id);
    case Type::Fin:
        // A fin has no questions of its own and gets just what all topology entities share.
        return makeObject<TopologyHandle<QEFIVTKTopologyEntityInterface>>(journal, entity.id);
    case Type::Edge:
        return makeObject<CurveHandle<QEFIVTKEdgeInterface>>(journal, entity.id);
    case Type::SubEdge:
        return makeObject<SubEdgeHandle>(journal, entity.id);
    case Type::Vertex:
    case Type::SubVertex:
        return makeObject<VertexHandle>(journal, entity.id);
    default:
        // The empty pointer tells makeHandle to go on with the entities beside the topology, so a
        // topology type without a case here would end up with a handle that has neither links nor
        // colour.
        return nullptr;
    }
}

} // namespace kvr::zolt::host::brep
