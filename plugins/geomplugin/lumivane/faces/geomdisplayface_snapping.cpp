// The points and directions that a face offers to the transform tools.
#include "lumivane/faces/geomdisplayface.h"

#include "lumivane/common/appaccess.h"
#include "lumivane/common/temporaryline.h"

#include <limits>

namespace kvr::zolt::plugin::geometry {

namespace {

using CoreFace = gsc::QEFIVTKFaceInterface;
using ViewportPtr = QEFSmartPointer<ddm::QEFIDisplayViewportAdapterInterface>;
using appfw::SnapPointRecord;

// How far from the cursor, in pixels, a member face can still be snapped to.
constexpr float snapRadius = 8;

// The empty optional can be handed straight to addDirections, which then reports failure, so
// callers need no check of their own.
std::optional<gsc::GSCPoint2D> parametersAt(CoreFace& face, const QEFDouble3DPoint& point)
{
    gsc::GSCPoint2D parameters;
    return face.GetParametersAtPoint(point, parameters).isOk() ? std::optional(parameters) : std::nullopt;
}

// Leaves the record without directions when the surface cannot be evaluated.
bool addDirections(CoreFace& face, const std::optional<gsc::GSCPoint2D>& parameters, SnapPointRecord& record)
{
    gsc::GSCSurfaceEvaluation surface;
    if (!parameters || !face.EvaluateAtParameters(*parameters, surface).isOk())
        return false;
    // Both flags are set together, and only after a successful evaluation, so a record has either
    // both directions or neither.
    record.hasDirection = record.hasSecondDirection = true;
    record.direction = surface.firstDirection;
    record.secondDirection = surface.normal;
    return true;
}

ViewportPtr viewportAdapter()
{
    ViewportPtr viewport;
    if (const auto display = appDataManager())
        display->getViewportAdapter(viewport);
    return viewport;
}

QEFFloat3 mapPointToViewport(const ViewportPtr& viewport, const QEFDouble3DPoint& point)
{
    QEFFloat3 mapped;
    if (viewport)
        viewport->mapToViewport(toFloat3(point), mapped);
    return mapped;
}

// Keeps the face beside its point, because the directions must later be evaluated on the member
// that was hit and not on the face that owns the members. An empty nearest means that nothing was
// found.
struct Candidate
{
    QEFSmartPointer<CoreFace> face;
    std::optional<SnapPointRecord> nearest;
};

// Of the members under the cursor the one nearest to the viewer. Its distance is that in the viewport.
Candidate frontmostMember(CoreFace& face, const TemporaryLine& line)
{
    gsc::GSCLongList memberIds;
    face.GetMemberFaceIDs(memberIds);
    const QueryToolPtr queryTool = getQueryTool();
    const ViewportPtr viewport = viewportAdapter();

    Candidate best;
    // Starts at the largest float so that the first member within the radius is taken.
    float bestDepth = std::numeric_limits<float>::max();
    for (const int memberId : memberIds) {
        const auto member = getGSCEntity<CoreFace>(memberId, queryTool);
        auto nearest = member ? line.nearestPointOf(memberId) : std::nullopt;
        if (!nearest)
            continue;
        const QEFFloat3 onFace = mapPointToViewport(viewport, nearest->point);
        const QEFFloat3 onLine = mapPointToViewport(viewport, nearest->projection);
        // Replaces the distance from the line query by one in viewport units, which is what
        // snapRadius is compared with. Points at (100, 50, 0) and (103, 54, 0) are 5 apart and
        // pass, while (106, 58, 0) is 10 away and fails.
        nearest->distance = std::hypot(onFace.x - onLine.x, onFace.y - onLine.y, onFace.z - onLine.z);
        // A smaller z counts as nearer to the viewer. Depth decides, not distance: a member 7 away
        // at depth 0.2 beats one 1 away at depth 0.5. On equal depth the earlier member stays.
        if (nearest->distance < snapRadius && onFace.z < bestDepth) {
            best = {member, std::move(nearest)};
            bestDepth = onFace.z;
        }
    }
    return best;
}

std::optional<SnapPointRecord> computeNearestSnapPoint(CoreFace& face, int faceId, const PickLine& pickLine)
{
    const TemporaryLine line(face, pickLine);
    bool hasMembers = false;
    face.HasMemberFaces(hasMembers);
    // A face without members skips the viewport test, so snapRadius does not limit it and its
    // distance stays as the line query gave it.
    auto [found, nearest] = hasMembers ? frontmostMember(face, line) : Candidate{&face, line.nearestPointOf(faceId)};
    // A nearest point whose directions cannot be evaluated is dropped altogether.
    return nearest && addDirections(*found, parametersAt(*found, nearest->point), *nearest) ? nearest : std::nullopt;
}

void appendFixedSnapPoints(CoreFace& face, const PickLine& pickLine, SnapPoints& points)
{
    gsc::GSCPointStruct middle;
    const auto parameters = face.GetMidPoint(middle).isOk() ? parametersAt(face, middle) : std::nullopt;
    if (!parameters)
        return;
    // Unlike an edge's, a face's mid point is of the nearest-point kind.
    SnapPointRecord record = pickLine.snapPointAt("MidPoint", appfw::SnapKind::NearestPoint, middle);
    // The result is ignored on purpose of the flow here: the mid point is offered even without
    // directions, unlike the nearest point.
    addDirections(face, parameters, record);
    points.append(record);
}

} // namespace

bool GeomDisplayFace::getSnapPoint(QEFDouble3DPoint& point)
{
    return readOrZero(getVTKFace(), &CoreFace::GetMidPoint, point);
}

bool GeomDisplayFace::getSnapDirection(const QEFDouble3DPoint& point, QEFDouble3DPoint& direction)
{
    const auto face = getVTKFace();
    SnapPointRecord record;
    // When the face is missing or cannot be evaluated, direction receives the value of a fresh
    // record and the result is false.
    const bool evaluated = face && addDirections(*face, parametersAt(*face, point), record);
    direction = record.direction;
    return evaluated;
}

bool GeomDisplayFace::getSecondSnapDirection(const QEFDouble3DPoint& point, QEFDouble3DPoint& direction)
{
    return readOrZero(getVTKFace(), &CoreFace::GetDirectionAtPoint, direction, point);
}

bool GeomDisplayFace::getSnapPoints(const QEFDouble3DPoint& pickStart, const QEFDouble3DPoint& pickEnd, double,
                                    const SnapKinds& kinds, SnapPoints& points)
{
    // Cleared before anything can fail, so a false result goes with an empty list. When both kinds
    // are asked for, the nearest point precedes the mid point.
    points.clear();
    const auto face = getVTKFace();
    if (face && kinds.contains(appfw::SnapKind::NearestPoint)) {
        if (const auto nearest = computeNearestSnapPoint(*face, m_vtkId, {pickStart, pickEnd}))
            points.append(*nearest);
    }
    if (face && kinds.contains(appfw::SnapKind::FixedPoints))
        appendFixedSnapPoints(*face, {pickStart, pickEnd}, points);
    return !points.empty();
}

} // namespace kvr::zolt::plugin::geometry
