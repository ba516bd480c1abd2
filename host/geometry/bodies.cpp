/*
 * Works out a body's kind, shared edges and display record from the store, and changes bodies and
 * their meshes through the journal. The facets of all faces of a body index its one point array
 * and one normal array, so code that moves entries must renumber the facets along with them.
 * Additions go to the end of the arrays and the new facets are shifted by the returned offset.
 * Entries that fall out of use stay until settle compacts the mesh.
 */
#include "host/geometry/bodies.h"

#include <algorithm>

namespace kvr::zolt::host::brep {
namespace {

// Gathers the entries of an array that are asked for, in the order of first use.
class Compactor
{
public:
    explicit Compactor(const gsc::GSCFloatPointList& all) : m_all(all), m_places(all.size(), unused) {}

    // Replaces old indices by new ones, handed out as entries are first met. For a fresh object
    // (7, 2, 7) becomes (0, 1, 0), and a following (2, 5, 7) becomes (1, 2, 0). Each index must
    // lie within the array given to the constructor.
    void renumber(std::array<std::uint32_t, 3>& indices)
    {
        for (std::uint32_t& index : indices) {
            if (m_places[index] == unused) {
                m_places[index] = static_cast<std::uint32_t>(m_used.size());
                m_used.push_back(m_all[index]);
            }
            index = m_places[index];
        }
    }

    bool usesAll() const { return m_used.size() == m_all.size(); }
    gsc::GSCFloatPointList take() { return std::move(m_used); }

private:
    // Marks an old entry that has no new place yet, so it can never serve as a real index.
    static constexpr std::uint32_t unused = UINT32_MAX;

    const gsc::GSCFloatPointList m_all;
    std::vector<std::uint32_t> m_places;
    std::vector<QEFFloat3> m_used;
};

void compactMesh(Journal& journal, const Entity& body)
{
    const Store& store = journal.store();
    Compactor points(body.as<BodyData>().points);
    Compactor normals(body.as<BodyData>().normals);
    std::vector<std::pair<int, Facets>> faces;
    for (const int id : store.below(body, Type::Face)) {
        Facets& facets = faces.emplace_back(id, store.get(id).as<FaceData>().facets()).second;
        for (gsc::GSCFacetStruct& facet : facets.edit()) {
            points.renumber(facet.points);
            normals.renumber(facet.normals);
        }
    }
    // When every entry is in use, renumbering would merely reorder the arrays. The edited copies
    // are then dropped and the journal records nothing.
    if (points.usesAll() && normals.usesAll())
        return;
    for (auto& [id, facets] : faces) {
        const FaceData& face = store.get(id).as<FaceData>();
        // The new indices fit only the new arrays, so the faces and the body have to be revised
        // together. The placing is carried over because the shape and the arrays are still the
        // held ones, not in model coordinates.
        journal.revise(id, FaceData(face.heldShape(), std::move(facets), face.placing));
    }
    journal.revise(body.id, BodyData{points.take(), normals.take(), body.as<BodyData>().placing});
}

// True when the structural children are living faces and nothing else, and no edge has more than
// two living parents. Suppressed edges are tested too.
bool isManifoldSheet(const Store& store, const Entity& body)
{
    return store.structural(body.children()) == store.living(body.children(), Type::Face) &&
           std::ranges::all_of(store.below(body, Type::Edge, Suppressed::With),
                               [&](int id) { return store.living(store.get(id).parents()).size() <= 2; });
}

bool boundsSeveralRegions(const Store& store, int edgeId)
{
    return store.above(store.get(edgeId), Type::Region).size() > 1;
}

// The polyline is added as new points, even where an end coincides with an earlier one. With 10
// points present, a polyline of 3 takes places 10 to 12 and gives the pairs 10 11 and 11 12. A
// single point gives no pair.
void appendSegments(gsc::GSCBodyDisplayRecord& record, const gsc::GSCFloatPointList& polyline)
{
    const int first = static_cast<int>(record.points.size());
    record.points.appendAll(polyline);
    for (int end = first + 1; end < std::ssize(record.points); ++end) {
        record.edgeIndices.append(end - 1);
        record.edgeIndices.append(end);
    }
}

} // namespace

// The order of the tests decides: a region outweighs loose faces, and a face outweighs loose
// edges. A body with none of these is an acorn body, faceted or not, so an empty body must be
// caught beforehand, as settle does.
Type kindOf(const Store& store, const Entity& body, bool faceted)
{
    const auto has = [&](Type type) { return !store.living(body.children(), type).empty(); };
    if (has(Type::Region))
        return faceted ? Type::FacetSolidBody : Type::SolidBody;
    if (has(Type::Face) && isManifoldSheet(store, body))
        return faceted ? Type::FacetSheetBody : Type::SheetBody;
    if (has(Type::Face))
        return faceted ? Type::FacetGeneralBody : Type::GeneralBody;
    if (has(Type::Edge))
        return faceted ? Type::FacetWireBody : Type::WireBody;
    return Type::AcornBody;
}

Ids endsOf(const Store& store, const Entity& edge)
{
    return store.living(edge.children(), edge.type() == Type::SubEdge ? Type::SubVertex : Type::Vertex);
}

Ids sharedEdgesOf(const Store& store, const Entity& region)
{
    const Entity& body = store.get(store.firstAbove(region, Type::Body));
    // With a single region no edge can bound a second one, so the walk over the edges is saved.
    if (store.living(body.children(), Type::Region).size() == 1)
        return {};
    Ids edgeIds = store.below(region, Type::Edge);
    std::erase_if(edgeIds, [&](int id) { return !boundsSeveralRegions(store, id); });
    return edgeIds;
}

gsc::GSCBodyDisplayRecord displayRecordOf(const Store& store, const Entity& body)
{
    // Separates the index pairs of the unshared edges from those of the shared ones that come
    // after it. No point has a negative index.
    constexpr int sharedEdgesFollow = -1;
    gsc::GSCBodyDisplayRecord record{
        .vtkId = body.id, .points = body.as<BodyData>().modelPoints(), .normals = body.as<BodyData>().modelNormals()};
    for (const int id : store.below(body, Type::Face)) {
        std::vector<int>& pointIndices = record.triangleIndices.edit();
        std::vector<int>& normalIndices = record.normalIndices.edit();
        for (const gsc::GSCFacetStruct& facet : store.get(id).as<FaceData>().facets()) {
            pointIndices.insert(pointIndices.end(), facet.points.begin(), facet.points.end());
            normalIndices.insert(normalIndices.end(), facet.normals.begin(), facet.normals.end());
        }
    }
    // Here triangleIndices holds one index for each vertex instead of triples, and normalIndices
    // gets no counterpart. The index is taken before the point is appended, so it names the place
    // the point is about to fill.
    if (body.type() == Type::AcornBody) {
        for (const int id : store.below(body, Type::Vertex)) {
            record.triangleIndices.append(static_cast<int>(record.points.size()));
            record.points.append(toFloat3(store.get(id).as<PointData>().position));
        }
    }

    Ids sharedIds;
    for (const int id : store.below(body, Type::Edge)) {
        if (boundsSeveralRegions(store, id))
            sharedIds.push_back(id);
        else
            appendSegments(record, store.get(id).as<EdgeData>().modelPolyline());
    }
    // Depends on the number of regions alone, so the separator is written even when the regions
    // share no edge.
    if (store.living(body.children(), Type::Region).size() > 1)
        record.edgeIndices.append(sharedEdgesFollow);
    for (const int id : sharedIds)
        appendSegments(record, store.get(id).as<EdgeData>().modelPolyline());
    return record;
}

Facets MeshOffset::shifted(Facets facets) const
{
    for (gsc::GSCFacetStruct& facet : facets.edit()) {
        for (std::uint32_t& index : facet.points)
            index += points;
        for (std::uint32_t& index : facet.normals)
            index += normals;
    }
    return facets;
}

MeshOffset appendMesh(Journal& journal, int bodyId, const BodyData& mesh)
{
    // What is added makes the body differ from the other placements of its part.
    BodyData body = journal.store().get(bodyId).as<BodyData>().inModel();
    // The sizes before appending are where the new entries start. On a body with 100 points and 80
    // normals, point 0 of the added mesh becomes 100 and normal 0 becomes 80.
    const MeshOffset offset{static_cast<std::uint32_t>(body.points.size()),
                            static_cast<std::uint32_t>(body.normals.size())};
    body.points.appendAll(mesh.points);
    body.normals.appendAll(mesh.normals);
    journal.revise(bodyId, std::move(body));
    return offset;
}

void turnOver(Journal& journal, int faceId)
{
    const Store& store = journal.store();
    const int bodyId = store.firstAbove(store.get(faceId), Type::Body);
    const FaceData& face = store.get(faceId).as<FaceData>();
    Facets facets = face.facets();
    // Gathers just the normals of this face. They are negated as copies, because other faces may
    // index the same entries.
    Compactor normals(store.get(bodyId).as<BodyData>().modelNormals());
    for (gsc::GSCFacetStruct& facet : facets.edit()) {
        // Swapping two corners reverses the winding, and the normals must be swapped alike to stay
        // with their corners.
        std::swap(facet.points[1], facet.points[2]);
        std::swap(facet.normals[1], facet.normals[2]);
        normals.renumber(facet.normals);
    }
    BodyData turned{.normals = normals.take()};
    for (QEFFloat3& normal : turned.normals.edit())
        normal = {-normal.x, -normal.y, -normal.z};
    // The points offset stays 0, since the facets go on using the points the body already has.
    const MeshOffset offset{.normals = appendMesh(journal, bodyId, turned).normals};
    journal.revise(faceId, FaceData{kernel::reversedFace(face.shape()), offset.shifted(std::move(facets))});
}

void settle(Journal& journal, int bodyId)
{
    const Store& store = journal.store();
    const auto body = store.find(bodyId);
    if (!body)
        return;
    if (store.structural(body->children()).empty())
        return eraseWithDependents(journal, bodyId);
    compactMesh(journal, *body);
    // Whether the body is faceted is read from its present kind, so settling never turns a faceted
    // body into an exact one or back.
    if (const Type kind = kindOf(store, *body, gsc::isFacetBody(body->type())); kind != body->type())
        journal.retype(bodyId, kind);
}

void eraseWithDependents(Journal& journal, int id)
{
    const Store& store = journal.store();
    const auto entity = store.find(id);
    if (!entity)
        return;
    // Erased before the children are looked at, so that it no longer counts as a living parent of
    // theirs.
    journal.erase(id);
    const auto isAlive = [&](int parentId) { return store.find(parentId).has_value(); };
    for (const int childId : entity->children()) {
        const auto child = store.find(childId);
        // An attachment goes with whichever parent goes first; another child stays while one
        // parent lives. The child is looked up anew because the deletion of an earlier sibling may
        // have taken it along.
        if (child && (isAttachment(child->type()) || std::ranges::none_of(child->parents(), isAlive)))
            eraseWithDependents(journal, childId);
    }
}

} // namespace kvr::zolt::host::brep
