/*
 * Adds to the shared topology object what is particular to a vertex: its class data, its recorded
 * call, its deletion, its distance to a bare point and its snap points. The position is not stored
 * here; each call that needs it reads it from the core's vertex for m_vtkId.
 */
#include "lumivane/vertices/geomdisplayvertex.h"

namespace kvr::zolt::plugin::geometry {

namespace {

constexpr char sourceFile[] = "geomdisplayvertex.cpp";

// Built at the first call and the same object from then on, so a change made through the reference
// reaches every vertex.
TopologyClass& vertexClass()
{
    // To an axis and to the end of one, a vertex measures as to the face that carries them.
    static TopologyClass vertices{"VERTEX", gsc::VTKEntityType::Vertex, appfw::SnapType::Point,
                                  DistanceMeasurer({.sourceFile = sourceFile,
                                                    .markersByEntity = {GeomPluginEntityType::MarkerAxisOn2DEntity,
                                                                        GeomPluginEntityType::MarkerOnAxisEnd}})};
    return vertices;
}

constexpr bool isSketchPoint(gsc::VTKEntityType kind)
{
    return kind == gsc::VTKEntityType::Point2D;
}

} // namespace

GeomDisplayVertex::GeomDisplayVertex(QEFIFactoryAccess* factoryAccess, const DisplayModelPtr& model, int vtkId)
    : TopologyObject(factoryAccess, model, vtkId, vertexClass())
{}

appfw::RecordableCall GeomDisplayVertex::getRecordReference()
{
    // The method named here is the one by which GeomDisplayVertexManager finds a sketch point on
    // replay, so the two names must change together.
    constexpr TopologyRecording recording{"VERTEX", isSketchPoint, "getSketchVertexBy2DPointSeq", "sketchVertexType"};
    return recording.callFor(m_vtkId);
}

QEFResult_22_3 GeomDisplayVertex::deleteEntity(appfw::CommandPtr& command)
{
    static const SelfDeletion deletion{
        .parentTags = {"ACORNBODY"},
        .refusal = "Error: Unable to delete a vertex not of a AcornBody Body",
        .deleteCall = "spGSCModifyTool->GSCDeleteTopology(toDeleteBodyIdList)",
        .sourceFile = sourceFile,
    };
    // Hands over the id of the parent, not of the vertex, because the body is deleted as a whole;
    // 0 stands for no parent.
    return deleteSelf(deletion, m_parent ? m_parent->getEntityReference().privateId : 0, command);
}

QEFResult_22_3 GeomDisplayVertex::measureDistance(void* context, const MeasurablePtr& other,
                                                  gsc::GSCPointStruct& locationOnOther,
                                                  gsc::GSCPointStruct& locationOnThis, double& distance)
{
    // Without another object, locationOnOther is an input: the point to measure to, which is left
    // as it was given.
    if (other)
        return TopologyObject::measureDistance(context, other, locationOnOther, locationOnThis, distance);

    // From point to point there is nothing for the core to measure.
    const auto vertex = m_displayModel && CoreTools().isComplete() ? getVTKVertex() : nullptr;
    gsc::GSCPointStruct position;
    const Result result = vertex ? vertex->GetPointStruct(position) : Result::notImplemented();
    // From a vertex at (1, 2, 3) to the point (1, 2, 8) the distance is 5 and locationOnThis
    // becomes (1, 2, 3). On failure neither output is written, so callers must look at the result
    // first.
    if (result.isOk()) {
        distance = length(locationOnOther - position);
        locationOnThis = position;
    }
    return result;
}

bool GeomDisplayVertex::getSnapPoint(QEFDouble3DPoint& point)
{
    return readOrZero(getVTKVertex(), &gsc::QEFIVTKVertexInterface::GetPointStruct, point);
}

bool GeomDisplayVertex::getSnapPoints(const QEFDouble3DPoint&, const QEFDouble3DPoint&, double, const SnapKinds& kinds,
                                      SnapPoints& points)
{
    using enum appfw::SnapKind;
    points.clear();
    QEFDouble3DPoint position;
    // The list was emptied above, so an answer of false comes with no points left from an earlier
    // request.
    if (kinds.empty() || !getSnapPoint(position))
        return false;
    // The point is labelled NearestPoint only if that was asked for without FixedPoints. A request
    // for both, or for neither of them but some other kind, gets it as FixedPoints.
    const bool onlyNearest = kinds.contains(NearestPoint) && !kinds.contains(FixedPoints);
    points.append(makeSnapPoint("Vertex", onlyNearest ? NearestPoint : FixedPoints, position));
    return true;
}

} // namespace kvr::zolt::plugin::geometry
