/*
 * Answers questions about entities without changing them: their kind and relatives, measurements
 * on their exact shapes, and which of them lies at a given point. Most queries look up one entity
 * by id and run a lambda on it through about, which turns the outcome into a status. The searches
 * collect candidate ids, filter or sort them, and let answerFirst pick the winner. Answers go out
 * through reference parameters, and the geometric queries assign theirs only after the computation
 * has succeeded.
 */
#include "host/geometry/bodies.h"
#include "host/geometry/core.h"
#include "host/geometry/measuring.h"
#include "host/geometry/tools.h"
#include "host/support/callmonitor.h"

#include <algorithm>

namespace kvr::zolt::host::brep {
namespace {

using namespace gsc;

// The order of the ids decides: {12, 15} answers 12 and ignores 15. With no match the id becomes
// 0, so that no id from an earlier query is left in it.
QEFResult_22_3 answerFirst(const Ids& ids, int& id)
{
    id = ids.empty() ? 0 : ids.front();
    return ids.empty() ? failure(Failure::NoSuchEntity) : QEFResult_22_3();
}

class QueryTool final : public QEFObject<GSCIQueryToolInterface>
{
public:
    explicit QueryTool(GeometryCore& core) : m_core(core), m_store(core.store()) {}

    QEFResult_22_3 GetEntityByID(int vtkId, QEFSmartPointer<QEFIVTKEntityInterface>& handle) override
    {
        // Emptied first, so that a failed lookup does not leave the caller holding the entity of
        // an earlier query.
        handle.reset();
        HOST_FALLIBLE();
        return about(vtkId, [&](const Entity& entity) { handle = makeHandle(m_core.journal(), entity); });
    }

    QEFResult_22_3 GetEntityTypeByID(int vtkId, Type& type) override
    {
        HOST_FALLIBLE();
        return about(vtkId, [&](const Entity& entity) { type = entity.type(); });
    }

    QEFResult_22_3 GSCGetVTKTopologyChildren(int vtkId, Type type, GSCLongList& childIds) override
    {
        HOST_FALLIBLE();
        return about(vtkId, [&](const Entity& entity) { childIds = m_store.below(entity, type); });
    }

    QEFResult_22_3 GetTopologyIdsOfType(int vtkId, Type type, GSCLongList& suppressedIds) override
    {
        HOST_FALLIBLE();
        // The same walk as in GSCGetVTKTopologyChildren, but for suppressed entities only.
        return about(vtkId,
                     [&](const Entity& entity) { suppressedIds = m_store.below(entity, type, Suppressed::Only); });
    }

    QEFResult_22_3 GetTopologyParents(int vtkId, Type type, GSCLongList& parentIds) override
    {
        HOST_FALLIBLE();
        return about(vtkId, [&](const Entity& entity) { parentIds = m_store.above(entity, type); });
    }

    QEFResult_22_3 GetTopologyParent(int vtkId, Type type, int& parentId) override
    {
        HOST_FALLIBLE();
        return about(vtkId, [&](const Entity& entity) { parentId = m_store.firstAbove(entity, type); });
    }

    QEFResult_22_3 queryEntityFlag(int vtkId, bool& suppressed) override
    {
        HOST_FALLIBLE();
        return about(vtkId, [&](const Entity& entity) { suppressed = entity.appearance().suppressed; });
    }

    QEFResult_22_3 GetAttachedEntityIds(int vtkId, GSCLongList& attachedIds) override
    {
        HOST_FALLIBLE();
        return about(vtkId, [&](const Entity& entity) { attachedIds = hardPointsOn(entity); });
    }

    QEFResult_22_3 GetFacePairGroupsOfBody(int vtkId, GSCLongList& groupIds) override
    {
        HOST_FALLIBLE();
        return about(vtkId, [&](const Entity& entity) { groupIds = m_store.below(entity, Type::FacePairGroup); });
    }

    QEFResult_22_3 QueryDeleteState(bool& deleted) override
    {
        HOST_FALLIBLE();
        // Concerns the last operation as a whole and not a particular entity, so there is nothing
        // to look up.
        deleted = m_core.journal().lastOperationDeleted();
        return {};
    }

    QEFResult_22_3 GetBodyDisplayRecords(const GSCLongList& bodyIds,
                                         QEFSequence<GSCBodyDisplayRecord>& records) override
    {
        HOST_FALLIBLE();
        records.clear();
        // Ids that are dead or not bodies are skipped. Three ids of which one is dead give two
        // records, so a record's position does not tell which id it belongs to.
        for (const int id : m_store.living(toIds(bodyIds), Type::Body))
            records.append(displayRecordOf(m_store, m_store.get(id)));
        return {};
    }

    QEFResult_22_3 MeasureDistance(int firstId, int secondId, Point& onFirst, Point& onSecond,
                                   double& distance) override
    {
        HOST_FALLIBLE();
        return attempt([&] {
            // Both lookups happen inside attempt, so an unknown id is reported in the same way as
            // a failed measurement. The outputs are written only after the measurement.
            const kernel::Proximity measured = measureDistance(m_store, m_store.get(firstId), m_store.get(secondId));
            onFirst = measured.onFirst;
            onSecond = measured.onSecond;
            distance = measured.distance;
        });
    }

    QEFResult_22_3 MeasureAngle(const MeasurePickData& first, const MeasurePickData& second, double& angle,
                                Point& intersection, Point& firstTangent, Point& secondTangent) override
    {
        HOST_FALLIBLE();
        return attempt([&] {
            const Angle measured = measureAngle(m_store, first, second);
            // The angle is handed out in radians.
            angle = measured.radians;
            intersection = measured.apex;
            firstTangent = measured.firstTangent;
            secondTangent = measured.secondTangent;
        });
    }

    QEFResult_22_3 MeasureCircle(const MeasurePickData& pick, Point& onEdge, Point& opposite, Point& center,
                                 double& diameter) override
    {
        HOST_FALLIBLE();
        return about(pick.vtkId, [&](const Entity& edge) {
            const kernel::CurvePoint picked = kernel::evaluateEdgeNear(curveOf(m_store, edge), pick.point);
            // A straight stretch has no centre of curvature. This has to be ruled out before the
            // optional is dereferenced below.
            if (!picked.centerOfCurvature)
                throw GeometryError("the edge is straight there");
            onEdge = picked.position;
            center = *picked.centerOfCurvature;
            // Mirrors the picked position through the centre. With the centre at (1, 0, 0) and the
            // position at (3, 0, 0), the opposite point is (-1, 0, 0) and the diameter 4. On an
            // edge that is not a circle, this describes the circle that fits the curve at the
            // pick.
            opposite = center * 2 - onEdge;
            diameter = length(opposite - onEdge);
        });
    }

    QEFResult_22_3 ProjectPointOnEntity(int vtkId, const Point& point, Point& projection) override
    {
        HOST_FALLIBLE();
        return about(vtkId,
                     [&](const Entity& entity) { projection = kernel::nearestPoint(shapeOf(m_store, entity), point); });
    }

    QEFResult_22_3 GetCenter(const GSCLongList& edgeIds, Point& center, QEFSequence<Point>& directions,
                             Point& onEdge) override
    {
        HOST_FALLIBLE();
        // An empty list has no front, so 0, the id that answerFirst uses for no entity, is looked
        // up instead.
        return about(edgeIds.empty() ? 0 : edgeIds.front(), [&](const Entity& first) {
            const std::optional<kernel::ConicFrame> common = kernel::conicFrame(curveOf(m_store, first));
            // Gathered apart from the output, so that an edge without the common centre leaves the
            // caller's directions as they were.
            QEFSequence<Point> axes;
            for (const int id : edgeIds) {
                const std::optional<kernel::ConicFrame> frame = kernel::conicFrame(curveOf(m_store, m_store.get(id)));
                // Each centre is compared with that of the first edge, not with its neighbour's,
                // so deviations cannot add up along the list. The first edge takes part as well:
                // if it has no conic frame, this throws before common is used below.
                if (!common || !frame || length(frame->center - common->center) > incidenceTolerance)
                    throw GeometryError("the edges have no common centre");
                axes.append(frame->axis);
            }
            onEdge = kernel::edgeMiddle(curveOf(m_store, first));
            center = common->center;
            directions = axes;
        });
    }

    QEFResult_22_3 FindFaceInOwner(int ownerId, const Point& point, const Point& normal, int& faceId) override
    {
        HOST_FALLIBLE();
        return about(ownerId, [&](const Entity& owner) {
            Ids faceIds = through(owner, Type::Face, point);
            // Where several faces meet at the point, the one whose normal agrees best with the
            // given one comes first. On the top rim of a cube with normal (0, 0, 1), the top face
            // scores 1 and the side face 0, so the top wins. Equal scores keep the store's order.
            // The normal only ranks the faces: a single face is the answer even if it looks the
            // other way.
            std::ranges::stable_sort(faceIds, std::greater{}, [&](int id) {
                return dot(kernel::evaluateFaceNear(shapeOf(m_store, m_store.get(id)), point).normal, normal);
            });
            return answerFirst(faceIds, faceId);
        });
    }

    QEFResult_22_3 FindEdgeInOwner(int ownerId, const Point& point, int& edgeId) override
    {
        HOST_FALLIBLE();
        // Nothing ranks the edges here: of several through the point, the first that the store
        // lists is the answer.
        return about(ownerId,
                     [&](const Entity& owner) { return answerFirst(through(owner, Type::Edge, point), edgeId); });
    }

    QEFResult_22_3 GetVertexIDOfEntity(int ownerId, const Point& point, int& vertexId) override
    {
        HOST_FALLIBLE();
        return about(ownerId,
                     [&](const Entity& owner) { return answerFirst(through(owner, Type::Vertex, point), vertexId); });
    }

    QEFResult_22_3 GetHardPointBy3DPoint(int targetId, const Point& position, int& hardPointId) override
    {
        HOST_FALLIBLE();
        return about(targetId, [&](const Entity& target) {
            // Searches only the hard points that belong to the target, so one of another entity at
            // the same position is not found.
            return answerFirst(passingThrough(m_store, hardPointsOn(target), position), hardPointId);
        });
    }

    QEFResult_22_3 GetSketchEntity2DPointSeq(int vtkId, Type& type, QEFSequence<double>& coordinates) override
    {
        HOST_FALLIBLE();
        return about(vtkId, [&](const Entity& entity) {
            coordinates = entity.as<SketchEntityData>().coordinates;
            type = entity.type();
        });
    }

    QEFResult_22_3 GetSketchEntityBy2DPointSeq(int sketchId, Type type, const QEFSequence<double>& coordinates,
                                               int& vtkId) override
    {
        HOST_FALLIBLE();
        return about(sketchId, [&](const Entity& sketch) {
            Ids ids = m_store.living(sketch.children(), type);
            // Coordinates are compared one by one and in order, and the lengths must agree. A line
            // given as 0, 0, 1, 0 is not matched by 1, 0, 0, 0, although it covers the same
            // points.
            std::erase_if(ids, [&](int id) {
                return !std::ranges::equal(m_store.get(id).as<SketchEntityData>().coordinates, coordinates,
                                           [](double a, double b) { return std::abs(a - b) < incidenceTolerance; });
            });
            return answerFirst(ids, vtkId);
        });
    }

private:
    // The way in for queries about a single entity. The work may return nothing, or a status of
    // its own as the searches do with answerFirst.
    template <class Work>
    QEFResult_22_3 about(int id, Work work) const
    {
        return attemptOn(m_store.find(id), work);
    }

    // Keeps the order in which the store lists the entities below the owner, which decides between
    // several matches unless the caller sorts them.
    Ids through(const Entity& owner, Type type, const Point& point) const
    {
        return passingThrough(m_store, m_store.below(owner, type), point);
    }

    // An acorn's vertex has its hard point as a child too, but is not its target.
    Ids hardPointsOn(const Entity& target) const
    {
        Ids ids = m_store.living(target.children(), Type::HardPoint);
        // The first parent of a hard point is its target, so the others are filtered out. A tie is
        // exempt and answers with all its living hard points, whichever parent each names first.
        if (target.type() != Type::Tie)
            std::erase_if(ids, [&](int id) { return m_store.get(id).parents().front() != target.id; });
        return ids;
    }

    GeometryCore& m_core;
    // Held as const, so that a query cannot edit entities through it. Like m_core, it must outlive
    // the tool.
    const Store& m_store;
};

} // namespace

QEFSmartPointer<GSCIQueryToolInterface> makeQueryTool(GeometryCore& core)
{
    return makeObject<QueryTool>(core);
}

} // namespace kvr::zolt::host::brep
