/*
 * Measures the shortest distance between a display object and a bare location, a marker or another
 * entity, and yields the nearest point on each side. The core measures between VTK ids, so
 * locations and most markers are first turned into a temporary point. Mesh nodes, and by rule
 * types without a registered name, are left to the other object, which is asked to measure back
 * towards this one. Rules held by the measurer settle these choices and how failures are reported.
 * Results collect in a Measurement and reach the caller only on success.
 */
#include "lumivane/common/distancemeasurer.h"

#include "geomutil/commonservice.h"
#include "geomutil/entitytypes.h"
#include "geomutil/errors.h"
#include "geomutil/serviceutility.h"
#include "geomutil/utility.h"
#include "lumivane/common/managerqueries.h"
#include "lumivane/common/temporarypoint.h"

#include <algorithm>

namespace kvr::zolt::plugin::geometry {

namespace {

constexpr std::string_view meshNodeTypeName = "Simulation.FEM.Node";
// Text for error reports, shared by both ways that measure to a temporary point.
constexpr std::string_view measureToPointCall = "queryTool->MeasureDistance(m_vtkId, vtkId, loc1, loc2, distance)";

} // namespace

// The working state of one call: the core tools, the id measured from, and results that are not
// yet the caller's.
struct DistanceMeasurer::Measurement
{
    int vtkId = 0;
    CoreTools core;
    gsc::GSCPointStruct onThis;
    gsc::GSCPointStruct onOther;
    double distance = 0;

    QEFResult_22_3 to(int otherId)
    {
        return core.queryTool->MeasureDistance(vtkId, otherId, onThis, onOther, distance);
    }
};

// The location on the other object comes before the one on this object. Without `other`,
// locationOnOther is also an input: the point to measure to.
QEFResult_22_3 DistanceMeasurer::measure(QEFIGeometryDisplayEntityInterface& self, void* context,
                                         const MeasurablePtr& other, gsc::GSCPointStruct& locationOnOther,
                                         gsc::GSCPointStruct& locationOnThis, double& distance)
{
    Measurement measurement{.vtkId = self.getVTKId()};
    if (!self.getDisplayModel() || !measurement.core.isComplete())
        return QEFResult_22_3::notImplemented();

    // On failure the caller's locations and distance keep the values they came with.
    const auto deliver = [&](QEFResult_22_3 result) {
        if (result.isOk()) {
            locationOnThis = measurement.onThis;
            locationOnOther = measurement.onOther;
            distance = measurement.distance;
        }
        return result;
    };
    if (!other)
        return deliver(measureToLocation(measurement, locationOnOther));

    const auto entity = m_rules.refusesNonEntities ? reportingCast<appfw::IEntityInterface>(other)
                                                   : strictCast<appfw::IEntityInterface>(other);
    if (!entity)
        return QEFResult_22_3::notImplemented();
    const EntityReference target = entity->getEntityReference();
    const auto initializer = quietCast<QEFIGeomInitiliazerInterface>(GeomServiceUtility::getGeomInitializer());
    if (!initializer)
        return geomError(GEOM_ERR_QUERY_TOOL_UNAVAILABLE);

    // A registered name decides alone: only mesh nodes are foreign then. The rule
    // handsOverUnnamedTypes counts just for types for which the initializer has no name.
    std::string typeName;
    const bool isForeign = initializer->getRegisteredTypeName(target.typeId, typeName).isOk()
                               ? typeName == meshNodeTypeName
                               : m_rules.handsOverUnnamedTypes;
    if (!isForeign)
        return deliver(isMeasuredAtLocation(target.typeId) ? measureToMarker(measurement, target)
                                                           : measureToEntity(measurement, target));

    // The other object may answer by asking this one to measure again. The second entry is refused
    // here, which keeps the two from calling each other endlessly.
    if (m_handingOver)
        return QEFResult_22_3::notImplemented();
    // Has to be set before measureDistance is called on the other side, since that is when a call
    // can come back.
    const ScopedValue handingOver(m_handingOver, true);
    const MeasurablePtr handed = handedOver(self);
    if (!handed)
        return QEFResult_22_3::notImplemented();
    // For the other side, "this" and "other" change places.
    return other->measureDistance(context, handed, locationOnThis, locationOnOther, distance);
}

// Empty when nothing that can be measured is registered under the id.
MeasurablePtr DistanceMeasurer::handedOver(QEFIGeometryDisplayEntityInterface& self) const
{
    // Either the object itself is handed over or whatever the model has registered under its id.
    // The second way uses the model untested and relies on measure having checked it.
    if (!m_rules.handsOverRegisteredEntity)
        return strictCast<appfw::IMeasurableDistanceInterface>(&self);
    return quietCast<appfw::IMeasurableDistanceInterface>(
        self.getDisplayModel()->getDisplayEntityByVTKId(self.getVTKId()));
}

QEFResult_22_3 DistanceMeasurer::measureToLocation(Measurement& measurement, const gsc::GSCPointStruct& location) const
{
    // Whether a failure is shown depends on the rule; the result itself is returned in both cases.
    const auto report = [&](const QEFResult_22_3& result, std::string_view call) {
        return m_rules.reportsLocationFailures ? ShowGSCErrorEx(result, call, m_rules.sourceFile, m_rules.markerLine)
                                               : result;
    };
    // A named local, so that the point exists while the core measures to its id.
    const TemporaryPoint point(measurement.core, location);
    if (!point)
        return report(point.result(), "modifyTool->CreateVTKPoint(loc2, vtkId)");

    const auto result = report(measurement.to(point.id()), measureToPointCall);
    // The caller gets back exactly the location that was passed in, not the core's version of it.
    measurement.onOther = location;
    return result;
}

QEFResult_22_3 DistanceMeasurer::measureToMarker(Measurement& measurement, const EntityReference& marker) const
{
    gsc::GSCPointStruct location;
    // A marker is known by reference only, so its position must be found before a point can be
    // made there.
    if (auto result = Utility::getMarkerLocation(marker, location); !result.isOk())
        return result;
    const TemporaryPoint point(measurement.core, location);
    if (!point)
        return point.result();
    // Shown regardless of reportsLocationFailures, unlike a failed measurement to a bare location.
    return ShowGSCErrorEx(measurement.to(point.id()), measureToPointCall, m_rules.sourceFile, m_rules.markerLine);
}

QEFResult_22_3 DistanceMeasurer::measureToEntity(Measurement& measurement, const EntityReference& entity) const
{
    // The private id of the target serves directly as its VTK id, so no temporary point is needed.
    return ShowGSCErrorEx(measurement.to(entity.privateId),
                          "queryTool->MeasureDistance(m_vtkId, entRef.privateId, loc1, loc2, distance)",
                          m_rules.sourceFile, m_rules.entityLine);
}

bool DistanceMeasurer::isMeasuredAtLocation(int typeId) const
{
    // Marker types listed in markersByEntity are the exception: they are measured by their own id
    // through measureToEntity.
    return Utility::isMarkerType(typeId) &&
           std::ranges::none_of(m_rules.markersByEntity,
                                [&](GeomPluginEntityType type) { return isOfType(typeId, type); });
}

} // namespace kvr::zolt::plugin::geometry
