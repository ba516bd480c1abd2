// Contiguous picking. Faces and edges continue each other where they meet without a sharp bend.
#include "host/session/geomsession.h"

#include "gsc/topology.h"
#include "host/geometry/core.h"
#include "host/support/callmonitor.h"

#include <numbers>
#include <unordered_set>

namespace kvr::zolt::host {

using namespace plugin::geometry;
using gsc::VTKEntityType;

namespace {

const double smoothCosine = std::cos(std::numbers::pi / 6);

template <class Interface>
Point directionAt(const GeometryCore& core, int id, const Point& point)
{
    Point direction;
    strictCast<Interface>(core.entity(id))->GetDirectionAtPoint(point, direction);
    return direction;
}

bool facesContinue(const GeometryCore& core, int face, int otherFace, int edge)
{
    Point middle;
    strictCast<gsc::QEFIVTKEdgeInterface>(core.entity(edge))->GetMidPoint(middle);
    const auto normalOf = [&](int id) { return directionAt<gsc::QEFIVTKFaceInterface>(core, id, middle); };
    return dot(normalOf(face), normalOf(otherFace)) > smoothCosine;
}

// Edges may run either way.
bool edgesContinue(const GeometryCore& core, int edge, int otherEdge, int vertex)
{
    Point position;
    strictCast<gsc::QEFIVTKVertexInterface>(core.entity(vertex))->GetPointStruct(position);
    const auto tangentOf = [&](int id) { return directionAt<gsc::QEFIVTKEdgeInterface>(core, id, position); };
    return std::abs(dot(tangentOf(edge), tangentOf(otherEdge))) > smoothCosine;
}

// How a pick spreads: from an entity across its borders to others of its kind.
struct Spread
{
    VTKEntityType kind;
    VTKEntityType borderKind;
    bool (*continues)(const GeometryCore&, int id, int neighbour, int border);
};

struct Step
{
    Ids added;   // the seeds and neighbours that were not known yet
    Ids reached; // the neighbours among them
    Ids boundary;
};

Step spreadOnce(const GeometryCore& core, const Spread& spread, const QEFSequence<int>& seeds,
                std::unordered_set<int> known)
{
    Step step;
    for (const int seed : seeds) {
        if (core.typeOf(seed) == spread.kind && known.insert(seed).second)
            step.added.push_back(seed);
    }
    for (const int seed : seeds) {
        if (core.typeOf(seed) != spread.kind)
            continue;
        for (const int border : core.below(seed, spread.borderKind)) {
            bool crossed = false;
            for (const int neighbour : core.above(border, spread.kind)) {
                if (neighbour == seed || !spread.continues(core, seed, neighbour, border))
                    continue;
                crossed = true;
                if (known.insert(neighbour).second)
                    step.reached.push_back(neighbour);
            }
            if (!crossed)
                step.boundary.push_back(border);
        }
    }
    step.added.insert(step.added.end(), step.reached.begin(), step.reached.end());
    return step;
}

QEFSequence<int>& listOf(ContiguousEdgeLists& lists, GeomPluginEntityType type)
{
    switch (type) {
    case GeomPluginEntityType::EdgeWireFrame:
        return lists.wireFrame;
    case GeomPluginEntityType::EdgeLaminar:
        return lists.laminar;
    case GeomPluginEntityType::EdgeNormal:
        return lists.normal;
    case GeomPluginEntityType::EdgeGeneral:
        return lists.general;
    case GeomPluginEntityType::EdgeSuppress:
        return lists.suppressed;
    default:
        return lists.unknown;
    }
}

} // namespace

QEFResult_22_3 GeomSession::propagateContiguousFaces(const IdList& seeds, IdList& faces, IdList& boundary, bool& done,
                                                     IdList& nextSeeds)
{
    done = true;
    HOST_FALLIBLE();
    const Step step = spreadOnce(m_core, {VTKEntityType::Face, VTKEntityType::Edge, facesContinue}, seeds,
                                 {faces.begin(), faces.end()});
    faces.appendAll(step.added);
    boundary = step.boundary;
    nextSeeds = step.reached;
    done = nextSeeds.empty();
    return {};
}

QEFResult_22_3 GeomSession::propagateContiguousEdges(const IdList& seeds, ContiguousEdgeLists& edges, IdList& boundary,
                                                     bool& done, IdList& nextSeeds)
{
    done = true;
    HOST_FALLIBLE();
    std::unordered_set<int> known;
    for (const IdList& list :
         {edges.wireFrame, edges.laminar, edges.normal, edges.general, edges.unknown, edges.suppressed})
        known.insert(list.begin(), list.end());

    const Step step =
        spreadOnce(m_core, {VTKEntityType::Edge, VTKEntityType::Vertex, edgesContinue}, seeds, std::move(known));
    for (const int edge : step.added)
        listOf(edges, edgeTypeOf(edge)).append(edge);
    boundary = step.boundary;
    nextSeeds = step.reached;
    done = nextSeeds.empty();
    return {};
}

// The seeds and the vertices one edge away from them.
QEFResult_22_3 GeomSession::pickContiguousVertices(const IdList& seeds, IdList& vertices)
{
    HOST_FALLIBLE();
    vertices = seeds;
    std::unordered_set<int> known(seeds.begin(), seeds.end());
    for (const int seed : seeds) {
        for (const int edge : m_core.above(seed, VTKEntityType::Edge)) {
            for (const int vertex : m_core.below(edge, VTKEntityType::Vertex)) {
                if (known.insert(vertex).second)
                    vertices.append(vertex);
            }
        }
    }
    return {};
}

} // namespace kvr::zolt::host
