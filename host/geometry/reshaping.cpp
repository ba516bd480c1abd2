/*
 * Removes, joins and splits regions, faces, edges and vertices, keeping the stored topology in
 * step with the kernel's exact shapes. An operation that joins or splits computes the new shape,
 * creates the new entities beside the old ones, and only then calls replace, which hands over hard
 * points and history and erases the old. That order matters, because the new entities copy their
 * parents, faces and appearance from old ones that must still be linked. Faces and edges meet
 * through fins: a fin is a child of its face and a parent of its edge. Changes go through the
 * journal or its store, and unsuitable input is mostly refused before the first of them.
 */
#include "host/geometry/reshaping.h"

#include "host/geometry/bodies.h"
#include "host/geometry/measuring.h"

#include <fmt/format.h>

#include <algorithm>
#include <numbers>

namespace kvr::zolt::host::brep {
namespace {

// The face of each of the edge's fins, ascending: a seam names its face twice.
Ids facesUsing(const Store& store, const Entity& edge)
{
    Ids faceIds;
    for (const int finId : store.living(edge.parents(), Type::Fin))
        faceIds.push_back(store.firstAbove(store.get(finId), Type::Face));
    // Sorted so that callers can compare two lists as a whole, with repeats kept. An edge between
    // faces 4 and 9 gives {4, 9}, a seam of face 4 gives {4, 4}, and a wire edge gives an empty
    // list.
    std::ranges::sort(faceIds);
    return faceIds;
}

// The edge is connected last and is the fin's only child here, which is what lets joinFaces find
// it as the first child.
void addFin(Journal& journal, int faceId, int edgeId)
{
    journal.store().connect(journal.create(Type::Fin, {}, {faceId}), edgeId);
}

// The start vertex is connected before the end vertex, and FaceSplitter relies on that order. A
// closed edge, given as {7, 7}, gets its vertex once. vertexIds must not be empty.
int addEdge(Journal& journal, EdgeData data, const Ids& parentIds, const Ids& vertexIds)
{
    const int id = journal.create(Type::Edge, std::move(data), parentIds);
    journal.store().connect(id, vertexIds.front());
    if (vertexIds.back() != vertexIds.front())
        journal.store().connect(id, vertexIds.back());
    return id;
}

// A new edge that the same faces, or the same wire, use as they use the old one.
int addEdgeBeside(Journal& journal, const Entity& old, EdgeData data, int startId, int endId)
{
    Store& store = journal.store();
    // Only bodies are passed on as direct parents, which is how a wire edge hangs in the model. An
    // edge of faces gets its other parents through the fins added below.
    const int id = addEdge(journal, std::move(data), store.living(old.parents(), Type::Body), {startId, endId});
    store.edit(id).appearance = old.appearance();
    // A seam lists its face twice, so its successor also gets two fins.
    for (const int faceId : facesUsing(store, old))
        addFin(journal, faceId, id);
    return id;
}

// Hard points move over to the nearest of the new entities; all else that hangs on the old ones goes with them.
void replace(Journal& journal, const Ids& oldIds, const Ids& newIds)
{
    const Store& store = journal.store();
    for (const int oldId : oldIds) {
        const Entity& old = store.get(oldId);
        // Must come before the erasure, which would otherwise take the hard points along with the
        // old entity.
        for (const int pointId : store.living(old.children(), Type::HardPoint))
            journal.relink(pointId, oldId, nearestOf(store, newIds, store.get(pointId).as<PointData>().position));
        // One edge cut in two is recorded as Split for each piece, while two edges joined into one
        // are both recorded as Merged into it.
        for (const int newId : newIds)
            journal.bequeath(oldId, newId, newIds.size() > 1 ? gsc::BBChangeKind::Split : gsc::BBChangeKind::Merged);
        eraseWithDependents(journal, oldId);
        // The fins of an edge are its parents and not its children, so they are erased in a step
        // of their own. A replaced face has none among its parents.
        for (const int finId : store.living(old.parents(), Type::Fin))
            journal.erase(finId);
    }
}

// Faces that only the vanishing region has are moved first, so that they are not erased with it.
// With 3 kept and 5 going, a face of 5 alone moves to 3, while a face between both already has 3
// as a parent and must not be linked to it twice.
void mergeRegions(Journal& journal, int keptId, int goneId)
{
    const Store& store = journal.store();
    for (const int faceId : store.living(store.get(goneId).children(), Type::Face)) {
        if (std::ranges::count(store.get(faceId).parents(), keptId) == 0)
            journal.relink(faceId, goneId, keptId);
    }
    journal.bequeath(goneId, keptId, gsc::BBChangeKind::Merged);
    eraseWithDependents(journal, goneId);
}

// Hangs the faces directly on the body before the regions go, so that they still have a parent
// afterwards.
void dissolveRegions(Journal& journal, const Entity& body)
{
    const Store& store = journal.store();
    for (const int faceId : store.below(body, Type::Face))
        journal.link(body.id, faceId);
    for (const int regionId : store.living(body.children(), Type::Region))
        eraseWithDependents(journal, regionId);
}

void joinFaces(Journal& journal, const Entity& first, const Entity& second)
{
    const Store& store = journal.store();
    const Ids parentIds = store.living(first.parents());
    // The order counts as well as the members, since a shared face looks out of its first region.
    // Faces with parents {3, 5} and {5, 3} look opposite ways and are not joined.
    if (parentIds != store.living(second.parents()))
        throw GeometryError("the faces bound different regions");
    // The tessellation is not made anew: having the same parents, both faces draw on the mesh of
    // one body, so their facets can simply be put together.
    Facets facets = first.as<FaceData>().facets();
    facets.appendAll(second.as<FaceData>().facets());
    FaceData joined{kernel::joinFaces(first.as<FaceData>().shape(), second.as<FaceData>().shape()), std::move(facets)};

    const int joinedId = journal.create(Type::Face, std::move(joined), parentIds);
    const Ids oldIds = sortedSet({first.id, second.id});
    for (const int faceId : oldIds) {
        for (const int finId : store.living(store.get(faceId).children(), Type::Fin)) {
            const Entity& edge = store.get(store.get(finId).children().front());
            // An edge used by exactly the two old faces lies between them and gets no fin in the
            // joined face. For faces 4 and 9, an edge of {4, 9} is left out and one of {4, 12} is
            // carried over. The comparison works because both lists are ascending.
            if (facesUsing(store, edge) != oldIds)
                addFin(journal, joinedId, edge.id);
        }
    }
    replace(journal, oldIds, {joinedId});
}

// An open edge as seen from one of its ends.
struct Arm
{
    int farEndId = 0;
    Point direction;
    std::vector<QEFFloat3> polyline;
};

// Brings the edge into a form that starts at the given vertex, whichever way it is stored, so that
// removeVertex can treat both its edges alike.
Arm armFrom(const Store& store, const Entity& vertex, const Entity& edge)
{
    const Ids endIds = endsOf(store, edge);
    const EdgeData& data = edge.as<EdgeData>();
    if (endIds.size() != 2)
        throw GeometryError(fmt::format("vertex {} is the only one of a closed edge", vertex.id));
    const gsc::GSCFloatPointList polyline = data.modelPolyline();
    Arm arm{.polyline = {polyline.begin(), polyline.end()}};
    const bool leaves = endIds.front() == vertex.id;
    arm.farEndId = leaves ? endIds.back() : endIds.front();
    // The tangent follows the edge from 0 to 1. At the far end it points into the vertex and is
    // negated, so that the direction leads away from the vertex in both cases.
    arm.direction = kernel::evaluateEdgeAlong(data.shape(), leaves ? 0 : 1).tangent * (leaves ? 1 : -1);
    if (!leaves)
        std::ranges::reverse(arm.polyline);
    return arm;
}

// Matches the pieces into which the kernel has cut a face with the store's entities, by where they lie.
class FaceSplitter
{
public:
    FaceSplitter(Journal& journal, const Entity& face, kernel::BodyDescription pieces)
        : m_journal(journal), m_store(journal.store()), m_face(face), m_pieces(std::move(pieces))
    {}

    // The steps depend on each other. Vertices come first, because edgesAlong looks up its ends in
    // m_vertexIds, and the middles of the border edges must be known before the pieces' edges are
    // matched. The faces come last, since their fins need the edge ids.
    Ids addPieces()
    {
        for (const Point& position : m_pieces.vertices)
            m_vertexIds.push_back(vertexAt(position));
        for (const int id : border(Type::Edge))
            m_borderMiddles.emplace_back(id, kernel::edgeMiddle(m_store.get(id).as<EdgeData>().shape()));
        std::vector<Ids> edgeIds;
        for (const kernel::BodyDescription::Edge& edge : m_pieces.edges)
            edgeIds.push_back(edgesAlong(edge));

        // The pieces number their points from zero, but share the body's mesh once appended. If
        // the body held 100 points, the pieces' point 0 becomes point 100, so their facets are
        // shifted to match.
        const MeshOffset offset =
            appendMesh(m_journal, m_store.firstAbove(m_face, Type::Body), {m_pieces.points, m_pieces.normals});
        Ids faceIds;
        for (const kernel::BodyDescription::Face& piece : m_pieces.faces) {
            const FaceData data{piece.shape, offset.shifted(piece.facets)};
            faceIds.push_back(m_journal.create(Type::Face, data, m_store.living(m_face.parents())));
            for (const int edge : piece.edges) {
                for (const int edgeId : edgeIds[edge])
                    addFin(m_journal, faceIds.back(), edgeId);
            }
        }
        return faceIds;
    }

private:
    // Suppressed entities are included, so that the cut reuses a suppressed vertex or edge instead
    // of laying a second one over it.
    Ids border(Type type) const { return m_store.below(m_face, type, Suppressed::With); }

    // Where the cut meets the border between two vertices, it divides the edge, for the neighbouring faces too.
    int vertexAt(const Point& position)
    {
        if (const Ids known = passingThrough(m_store, border(Type::Vertex), position); !known.empty())
            return known.front();
        const Ids crossed = passingThrough(m_store, border(Type::Edge), position);
        // On neither a vertex nor an edge of the border, the point lies inside the face. Its
        // vertex has no parent until an edge is connected to it.
        if (crossed.empty())
            return m_journal.create(Type::Vertex, PointData{position});
        const Ids halves = splitEdge(m_journal, m_store.get(crossed.front()), position);
        // The second half runs from the new vertex to the old end, and addEdge connects the start
        // first, so its first child is the new vertex.
        return m_store.get(halves.back()).children().front();
    }

    // Several, where a neighbour's split has divided the border; a new one for the cut itself.
    Ids edgesAlong(const kernel::BodyDescription::Edge& edge)
    {
        Ids edgeIds;
        for (const auto& [id, middle] : m_borderMiddles) {
            // Compares middles and not ends, because the cut may run between the same two vertices
            // as a border edge. A match keeps the existing edge, which the neighbouring face goes
            // on sharing.
            if (kernel::distanceTo(edge.shape, middle) < incidenceTolerance)
                edgeIds.push_back(id);
        }
        if (!edgeIds.empty())
            return edgeIds;
        const Ids endIds{m_vertexIds[edge.vertices.front()], m_vertexIds[edge.vertices.back()]};
        // Created without parents, since a cut inside a face belongs to no body directly. The fins
        // that addPieces adds tie it to the new faces.
        return {addEdge(m_journal, {edge.shape, edge.polyline}, {}, endIds)};
    }

    Journal& m_journal;
    const Store& m_store;
    const Entity m_face;
    const kernel::BodyDescription m_pieces;
    Ids m_vertexIds;
    std::vector<std::pair<int, Point>> m_borderMiddles;
};

} // namespace

// A shared face looks out of its first region, and so must turn when that one goes.
void removeRegion(Journal& journal, const Entity& region)
{
    const Store& store = journal.store();
    for (const int faceId : store.living(region.children(), Type::Face)) {
        // With regions {3, 5}, removing 3 turns the face so that it looks out of 5, while removing
        // 5 leaves it as it is. This has to be settled before the erasure, while the region still
        // counts as living.
        const Ids regionIds = store.living(store.get(faceId).parents());
        if (regionIds.size() > 1 && regionIds.front() == region.id)
            turnOver(journal, faceId);
    }
    eraseWithDependents(journal, region.id);
}

// The body and the regions are read first, as the face's links are needed to find them. A face of
// one region leaves that region open, so the body's regions are dissolved. A face between two
// makes them one, of which the first is kept. A face without a region is simply erased.
void removeFace(Journal& journal, const Entity& face)
{
    const Store& store = journal.store();
    const Entity& body = store.get(store.firstAbove(face, Type::Body));
    const Ids regionIds = store.living(face.parents(), Type::Region);
    eraseWithDependents(journal, face.id);
    if (regionIds.size() == 1)
        dissolveRegions(journal, body);
    else if (regionIds.size() > 1)
        mergeRegions(journal, regionIds.front(), regionIds.back());
}

void removeEdge(Journal& journal, const Entity& edge)
{
    const Store& store = journal.store();
    const Ids faceIds = facesUsing(store, edge);
    // A wire edge bounds nothing and can just go. Otherwise exactly two different faces are
    // needed: {4, 9} are joined, while a rim {4}, a seam {4, 4} or an edge of three faces is
    // refused.
    if (faceIds.empty())
        return eraseWithDependents(journal, edge.id);
    if (faceIds.size() != 2 || faceIds.front() == faceIds.back())
        throw GeometryError(fmt::format("edge {} does not lie between two faces", edge.id));
    joinFaces(journal, store.get(faceIds.front()), store.get(faceIds.back()));
}

void removeVertex(Journal& journal, const Entity& vertex, const gsc::GSCRemoveVertexOption& option)
{
    const Store& store = journal.store();
    const Ids edgeIds = store.living(vertex.parents(), Type::Edge);
    // Both edges must be used by the same faces, or the joined edge could not take the place of
    // both.
    if (edgeIds.size() != 2 || facesUsing(store, store.get(edgeIds[0])) != facesUsing(store, store.get(edgeIds[1])))
        throw GeometryError(fmt::format("vertex {} does not lie between two edges", vertex.id));
    const Entity& first = store.get(edgeIds.front());
    const Entity& second = store.get(edgeIds.back());
    const Arm back = armFrom(store, vertex, first);
    const Arm onward = armFrom(store, vertex, second);
    // Both directions lead away from the vertex, so a straight passage measures pi between them
    // and the difference is the bend. Arms 170 degrees apart bend by 10 degrees, which passes if
    // maxAngle, in radians, is at least that.
    if (!option.ignoreAngle && std::numbers::pi - angleBetween(back.direction, onward.direction) > option.maxAngle)
        throw GeometryError(fmt::format("vertex {} is a corner", vertex.id));

    // Runs from the far end of the first edge through the vertex to the far end of the second.
    // Both arms start at the vertex, so its second copy is skipped: {v, a} and {v, b} become {a,
    // v, b}.
    gsc::GSCFloatPointList polyline{back.polyline.rbegin(), back.polyline.rend()};
    polyline.appendAll({onward.polyline.begin() + 1, onward.polyline.end()});
    EdgeData joined{
        kernel::joinEdges(first.as<EdgeData>().shape(), second.as<EdgeData>().shape(), vertex.as<PointData>().position),
        std::move(polyline)};
    replace(journal, edgeIds, {addEdgeBeside(journal, first, std::move(joined), back.farEndId, onward.farEndId)});
}

Ids splitEdge(Journal& journal, const Entity& edge, const Point& at)
{
    const kernel::Shape shape = edge.as<EdgeData>().shape();
    const auto [before, after] = kernel::splitEdge(shape, at);
    const Ids endIds = endsOf(journal.store(), edge);
    // Without an end vertex there is nothing to connect the pieces to. The check precedes the
    // first journal entry, so a refusal changes nothing.
    if (endIds.empty())
        edge.refuseKind();
    // Uses the nearest point on the edge instead of the given one, which may lie slightly beside
    // it.
    const int jointId = journal.create(Type::Vertex, PointData{kernel::nearestPoint(shape, at)});
    // On a closed edge with the single vertex 7, front and back are both 7, giving pieces from 7
    // to the joint and from the joint to 7. Callers rely on the pieces following the edge's
    // direction.
    const Ids pieceIds{addEdgeBeside(journal, edge, sampledEdge(before), endIds.front(), jointId),
                       addEdgeBeside(journal, edge, sampledEdge(after), jointId, endIds.back())};
    replace(journal, {edge.id}, pieceIds);
    return pieceIds;
}

Ids splitFace(Journal& journal, const Entity& face, const Point& onPlane, const Point& normal)
{
    kernel::BodyDescription pieces = kernel::describeSplitFace(face.as<FaceData>().shape(), onPlane, normal);
    // One piece means that the plane misses the face. Nothing has been journaled yet, so the model
    // is unchanged.
    if (pieces.faces.size() < 2)
        throw GeometryError(fmt::format("the plane does not cut face {}", face.id));
    const Ids pieceIds = FaceSplitter(journal, face, std::move(pieces)).addPieces();
    replace(journal, {face.id}, pieceIds);
    return pieceIds;
}

// Samples the exact shape afresh and rounds the points to single precision.
EdgeData sampledEdge(const kernel::Shape& shape)
{
    std::vector<QEFFloat3> polyline;
    std::ranges::transform(kernel::sampleEdge(shape), std::back_inserter(polyline), toFloat3);
    return {shape, std::move(polyline)};
}

} // namespace kvr::zolt::host::brep
