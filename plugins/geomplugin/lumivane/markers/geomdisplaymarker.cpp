/*
 * Lets one point of an edge or face be snapped to, measured from and recorded. initialize asks the
 * session for its position and two vectors and keeps them with the result of that lookup;
 * getSnapPoint, getSnapPoints and measureDistance check the kept result before they use the
 * position. The type id decides which snap types are offered and which vector serves as direction.
 * Distances to nodes and other markers come from coordinates, those to a bare location or another
 * entity from the core's query tool, which needs temporary points.
 */
#include "lumivane/markers/geomdisplaymarker.h"

#include "geomutil/commonservice.h"
#include "geomutil/errors.h"
#include "geomutil/serviceutility.h"
#include "geomutil/utility.h"
#include "lumivane/common/managerqueries.h"
#include "lumivane/common/sessiontools.h"
#include "lumivane/common/snapping.h"
#include "lumivane/common/temporarypoint.h"

namespace kvr::zolt::plugin::geometry {
namespace {

using appfw::SnapType;
using Result = QEFResult_22_3;

constexpr char allMarkersTag[] = "POINTMARKERALL";
constexpr char sourceFile[] = "geomdisplaymarker.cpp";

// Each component is tested on its own: (1e-17, 0, 0) counts as zero, (1e-15, 0, 0) does not.
bool isZeroVector(const QEFDouble3DPoint& vector)
{
    constexpr double tolerance = 1e-16;
    return std::abs(vector.x) < tolerance && std::abs(vector.y) < tolerance && std::abs(vector.z) < tolerance;
}

} // namespace

// Succeeds even when the session knows no such marker; it then neither snaps nor measures.
Result GeomDisplayMarker::initialize()
{
    // Drops what an earlier call read, so that without a session no old place remains.
    m_position = m_firstVector = m_secondVector = {};
    const GeomSessionPtr session = geomSessionOf(m_displayModel);
    // The outcome is kept rather than returned; the snap and measure methods consult it later.
    m_located = session ? session->getMarkerGeometry(referenceOwnedBy({}), m_position, m_firstVector, m_secondVector)
                        : Result::notImplemented();
    return {};
}

std::string GeomDisplayMarker::getTypeTag()
{
    // setTypeId takes any id, so one that is no marker type falls back to the common tag.
    return Utility::isMarkerType(m_typeId) ? GeomUtilGetTypeNameById(m_typeId) : allMarkersTag;
}

appfw::RecordableCall GeomDisplayMarker::getRecordReference()
{
    // The label finds only the carrier. Type name and sub id have to go along, or two markers on
    // one curve could not be told apart on replay.
    appfw::RecordableCall call = makeGetByLabelingCommand(allMarkersTag, m_vtkId, "getMarkerEntityByLabeling");
    // A record of another kind is passed on without the extra arguments.
    if (call.kind == appfw::RecordableCall::Kind::Call) {
        call.arguments.append({"typeName", QEFAny_22_3(GeomUtilGetTypeNameById(m_typeId))});
        call.arguments.append({"subId", QEFAny_22_3(static_cast<unsigned>(m_subId))});
    }
    return call;
}

// The id is the carrier's, not the marker's own, hence the failure.
Result GeomDisplayMarker::getVTKIdFromReference(const EntityReference& reference, int& vtkId)
{
    // Written in spite of the failure, so the caller still learns the carrier's id.
    vtkId = reference.privateId;
    return Result::notImplemented();
}

bool GeomDisplayMarker::supportsSnapType(SnapType type)
{
    using enum GeomPluginEntityType;
    // No case below names the ends of an axis or the axis itself.
    const bool offersPlane = is(MarkerOn2DEntityCenter) || is(MarkerOnAxisCenter);
    switch (type) {
    case SnapType::Point:
        return is(MarkerOn1DEntity) || is(MarkerOn1DEntityCenter) || is(MarkerOn2DEntityCentroid) || offersPlane;
    case SnapType::Line:
        return is(MarkerOn1DEntity) || (is(MarkerOn1DEntityCenter) && !isZeroVector(m_secondVector));
    case SnapType::Plane:
        return offersPlane;
    }
    return false;
}

// A marker that was not found offers no point: it would take the cursor to the origin.
bool GeomDisplayMarker::getSnapPoint(QEFDouble3DPoint& point)
{
    // On failure the caller's point stays as it was.
    if (!m_located.isOk())
        return false;
    point = m_position;
    return true;
}

// The line through the centre of a circle is its axis, which is the second vector.
bool GeomDisplayMarker::getSnapDirection(const QEFDouble3DPoint&, QEFDouble3DPoint& direction)
{
    // Written before the check, so a false answer still overwrites the caller's direction.
    direction = is(GeomPluginEntityType::MarkerOn1DEntityCenter) ? m_secondVector : m_firstVector;
    return (supportsSnapType(SnapType::Line) || supportsSnapType(SnapType::Plane)) && !isZeroVector(direction);
}

// The centre of an axis gives the axis for both directions.
bool GeomDisplayMarker::getSecondSnapDirection(const QEFDouble3DPoint&, QEFDouble3DPoint& direction)
{
    // With a first vector of (0, 0, 1), an axis centre answers (0, 0, 1) here and in
    // getSnapDirection; a face centre answers with its second vector.
    direction = is(GeomPluginEntityType::MarkerOnAxisCenter) ? m_firstVector : m_secondVector;
    return supportsSnapType(SnapType::Plane) && !isZeroVector(direction);
}

// The marker is its own only candidate, wherever the pick line runs and whichever kinds are asked for, once found.
bool GeomDisplayMarker::getSnapPoints(const QEFDouble3DPoint&, const QEFDouble3DPoint&, double,
                                      const QEFSequence<appfw::SnapKind>& kinds,
                                      QEFSequence<appfw::SnapPointRecord>& points)
{
    // Emptied first, so an early return leaves no candidates of a previous query.
    points.clear();
    if (kinds.empty() || !m_located.isOk())
        return false;

    appfw::SnapPointRecord record = makeSnapPoint("Marker", appfw::SnapKind::NearestPoint, m_position);
    // The flags must be taken from the return values, as the directions are filled in either way.
    record.hasDirection = getSnapDirection(record.point, record.direction);
    record.hasSecondDirection = getSecondSnapDirection(record.point, record.secondDirection);
    record.projection = m_position;
    points.append(record);
    return record.valid;
}

bool GeomDisplayMarker::isSnapTarget(const EntityReference& target)
{
    // Compared by the carrier's id, since the marker has none of its own.
    return belongsToBody(target, m_vtkId);
}

Result GeomDisplayMarker::measureDistance(void*, const QEFSmartPointer<appfw::IMeasurableDistanceInterface>& other,
                                          gsc::GSCPointStruct& locationOnOther, gsc::GSCPointStruct& locationOnThis,
                                          double& distance)
{
    const CoreTools core;
    if (!m_displayModel || !core.isComplete())
        return Result::notImplemented();
    // Passes on why the lookup failed.
    if (!m_located.isOk())
        return m_located;

    locationOnThis = m_position;
    // Without another entity, locationOnOther is an input: the place to measure to.
    if (!other)
        return measureToLocation(core, locationOnOther, distance);

    const auto entity = reportingCast<appfw::IEntityInterface>(other);
    if (!entity)
        return Result::notImplemented();
    const EntityReference target = entity->getEntityReference();
    // Nothing is called on the initializer; its absence alone ends the measurement.
    if (!quietCast<QEFIGeomInitiliazerInterface>(GeomServiceUtility::getGeomInitializer()))
        return geomError(GEOM_ERR_QUERY_TOOL_UNAVAILABLE);

    const bool isNode = isOfType(target.typeId, GeomPluginEntityType::MeshNode);
    // A marker's private id is its carrier's, so the query tool would measure to the whole edge or
    // face. Markers therefore take the path by coordinates below.
    if (!isNode && !Utility::isMarkerType(target.typeId))
        return measureToEntity(core, target, locationOnOther, distance);

    // A local, so that locationOnOther and distance change only on success. From (0, 0, 0) to a
    // node at (3, 4, 0) the distance is 5.
    gsc::GSCPointStruct location;
    const Result result =
        isNode ? Utility::getNodeLocation(target, location) : Utility::getMarkerLocation(target, location);
    if (result.isOk()) {
        locationOnOther = location;
        distance = length(location - m_position);
    }
    return result;
}

Result GeomDisplayMarker::measureToLocation(const CoreTools& core, const gsc::GSCPointStruct& location,
                                            double& distance) const
{
    // Not const like the other point, because it is destroyed by hand below.
    TemporaryPoint here(core, m_position);
    if (!here)
        return here.result();
    const TemporaryPoint there(core, location);
    if (!there)
        return there.result();

    // Both results are dropped: the caller has the two places already.
    gsc::GSCPointStruct onThis;
    gsc::GSCPointStruct onOther;
    const Result result = core.queryTool->MeasureDistance(here.id(), there.id(), onThis, onOther, distance);
    // Locals go in reverse order of declaration, so without this call the other point would go
    // first.
    here.destroy(); // the marker's point goes first, as it came first
    return result;
}

Result GeomDisplayMarker::measureToEntity(const CoreTools& core, const EntityReference& target,
                                          gsc::GSCPointStruct& locationOnOther, double& distance) const
{
    // Only the marker needs a temporary point; the target is passed by its own id.
    const TemporaryPoint here(core, m_position);
    if (!here)
        return here.result();

    gsc::GSCPointStruct onThis;
    gsc::GSCPointStruct onOther;
    const Result result =
        ShowGSCErrorEx(core.queryTool->MeasureDistance(here.id(), target.privateId, onThis, onOther, distance),
                       "queryTool->MeasureDistance(vtkId, entRef.privateId, loc1, loc2, distance)", sourceFile, 436);
    // The point on this side is not handed back, as measureDistance has already set it to the
    // marker's position.
    if (result.isOk())
        locationOnOther = onOther;
    return result;
}

} // namespace kvr::zolt::plugin::geometry
