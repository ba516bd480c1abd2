#include "lumivane/edges/geomdisplayedge.h"

#include "lumivane/common/sessiontools.h"

#include <algorithm>
#include <array>

namespace kvr::zolt::plugin::geometry {

namespace {

using enum GeomPluginEntityType;
using gsc::VTKEntityType;

constexpr char sourceFile[] = "geomdisplayedge.cpp";

// No fin, one, two, more.
constexpr std::array edgeTypeByFins{EdgeWireFrame, EdgeLaminar, EdgeNormal, EdgeGeneral};
constexpr std::array subEdgeTypeByFins{SubEdgeWireFrame, SubEdgeLaminar, SubEdgeNormal, SubEdgeGeneral};

TopologyClass& edgeClass()
{
    static TopologyClass edges{
        "EDGE", VTKEntityType::Edge, appfw::SnapType::Line,
        DistanceMeasurer(
            {.sourceFile = sourceFile, .markerLine = 306, .entityLine = 319, .handsOverUnnamedTypes = false})};
    return edges;
}

bool isSuppressedEdge(const CoreEntityPtr& entity)
{
    bool suppressed = false;
    if (auto* edge = queryInterface<gsc::QEFIVTKEdgeInterface>(entity))
        edge->IsSuppressed(suppressed);
    return suppressed;
}

GeomPluginEntityType classifyEdge(int vtkId)
{
    const QueryToolPtr queryTool = getQueryTool();
    const CoreEntityPtr entity = getGSCEntity(vtkId, queryTool);
    const VTKEntityType kind = entity ? coreKindOf(*entity) : VTKEntityType::Unknown;
    if (kind != VTKEntityType::Edge && kind != VTKEntityType::SubEdge)
        return Edge;

    auto* subEdge = queryInterface<gsc::QEFIVTKSubEdgeInterface>(entity);
    const CoreEntityPtr carrier = subEdge ? getGSCEntity(hostIdOf(*subEdge), queryTool) : entity;
    if (queryInterface<gsc::QEFIVTKFaceInterface>(carrier))
        return SubEdgeNormal; // the face lies on both its sides
    if (isSuppressedEdge(carrier))
        return EdgeSuppress;

    gsc::GSCLongList fins;
    if (!queryTool->GetTopologyParents(vtkId, VTKEntityType::Fin, fins).isOk())
        return Edge;
    const auto& typeByFins = subEdge ? subEdgeTypeByFins : edgeTypeByFins;
    return typeByFins[std::min(fins.size(), typeByFins.size() - 1)];
}

// The picked point, moved onto the edge where the core can do that.
gsc::MeasurePickData pickOn(gsc::GSCIQueryToolInterface& queryTool, int vtkId, const gsc::GSCPointStruct& picked)
{
    gsc::GSCPointStruct projection;
    return {queryTool.ProjectPointOnEntity(vtkId, picked, projection).isOk() ? projection : picked, vtkId};
}

} // namespace

GeomDisplayEdge::GeomDisplayEdge(QEFIFactoryAccess* factoryAccess, const DisplayModelPtr& model, int vtkId)
    : TopologyObject(factoryAccess, model, vtkId, edgeClass())
{}

int GeomDisplayEdge::getTypeId()
{
    return GeomUtilGetRegisteredTypeId(classifyEdge(m_vtkId));
}

bool GeomDisplayEdge::isRemovable(bool& needsConfirmation)
{
    needsConfirmation = false;
    const GeomSessionPtr session = m_vtkId > 0 ? geomSessionOf(m_displayModel) : nullptr;
    const auto entity = session ? strictCast<gsc::QEFIVTKEntityInterface>(session->getVTKEntity(m_vtkId)) : nullptr;
    if (!entity || !getQueryTool())
        return false;
    const VTKEntityType kind = coreKindOf(*entity);
    return !gsc::isSketchCurve(kind) && kind != VTKEntityType::SubEdge;
}

appfw::RecordableCall GeomDisplayEdge::getRecordReference()
{
    constexpr TopologyRecording recording{"EDGE", gsc::isSketchCurve, "getSketchEdgeBy2DPointSeq", "sketchEdgeType"};
    return recording.callFor(m_vtkId);
}

QEFResult_22_3 GeomDisplayEdge::measureAngle(const QEFSmartPointer<appfw::IMeasurableAngleInterface>& other, void*,
                                             const gsc::GSCPointStruct& pickOnThis, void*,
                                             const gsc::GSCPointStruct& pickOnOther, double& angle,
                                             gsc::GSCPointStruct& intersection, gsc::GSCPointStruct& tangentOnThis,
                                             gsc::GSCPointStruct& tangentOnOther)
{
    const QueryToolPtr queryTool = getQueryTool();
    if (!m_displayModel || !queryTool || !other)
        return Result::notImplemented();

    const int otherId = strictCast<appfw::IEntityInterface>(other)->getEntityReference().privateId;
    const gsc::MeasurePickData first = pickOn(*queryTool, m_vtkId, pickOnThis);
    const gsc::MeasurePickData second = pickOn(*queryTool, otherId, pickOnOther);
    gsc::GSCPointStruct apex, firstTangent, secondTangent;
    const Result result = queryTool->MeasureAngle(first, second, angle, apex, firstTangent, secondTangent);
    if (result.isOk()) {
        intersection = apex;
        tangentOnThis = firstTangent;
        tangentOnOther = secondTangent;
    }
    return ShowGSCErrorEx(result, "queryTool->MeasureAngle(data1, data2, angle, interpoints, tanDir1, tanDir2)",
                          sourceFile, 435);
}

QEFResult_22_3 GeomDisplayEdge::measureRadius(const gsc::GSCPointStruct& pick, double& radius,
                                              gsc::GSCPointStruct& center)
{
    const QueryToolPtr queryTool = getQueryTool();
    if (!m_displayModel || !queryTool)
        return Result::notImplemented();

    gsc::GSCPointStruct onEdge, opposite, circleCenter;
    double diameter = 0;
    const Result result =
        queryTool->MeasureCircle(pickOn(*queryTool, m_vtkId, pick), onEdge, opposite, circleCenter, diameter);
    radius = diameter / 2;
    center = circleCenter;
    return result;
}

} // namespace kvr::zolt::plugin::geometry
