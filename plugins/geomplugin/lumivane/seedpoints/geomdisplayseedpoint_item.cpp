// A seed point as a 3D item: a square, and for one that has an acorn also a triangle and a line.
#include "lumivane/seedpoints/geomdisplayseedpoint.h"

#include "geomutil/errors.h"
#include "gsc/connections.h"
#include "gsc/topology.h"
#include "lumivane/common/coreaccess.h"

namespace kvr::zolt::plugin::geometry {
namespace {

using enum GeomPluginEntityType;

constexpr char sourceFile[] = "geomdisplayseedpoint.cpp";
constexpr char triangleMarker[] = "DisplayMarkerSeedPointTriangle";
constexpr char squareMarker[] = "DisplayMarkerSquare";

// Sizes for the profiles. registerSeedPointMarkers uses the larger pair below for the states, so
// the triangle goes from 16 to 18 and the square from 4 to 5.
constexpr float triangleSize = 16;
constexpr float squareSize = 4;
// A marker grows a little in the states that have an attribute set, such as selected.
constexpr float triangleStateSize = 18;
constexpr float squareStateSize = 5;

void registerSeedPointMarkers(const DataManagerPtr& manager)
{
    for (const DisplayState& state : {DisplayState(manager, 1, 1), {manager, 0, 0}, {manager, 2, 4}}) {
        const int triangleId = markerIdOf(*manager, triangleMarker);
        const int squareId = markerIdOf(*manager, squareMarker);
        const DisplayState::NewSet triangle = state.createSet(triangleId);
        const DisplayState::NewSet square = state.createSet(squareId);
        state.assign(triangle, AssociatedSeedPointTriangle, triangleStateSize);
        state.assign(square, BasicSeedPoint, squareStateSize);
    }
}

// The position of the body's first vertex; none for a body without a vertex.
QEFResult_22_3 readAcornPoint(const QueryToolPtr& queryTool, int acornBodyId, std::vector<gsc::GSCPointStruct>& points)
{
    // An id that gives no body is an error, while a body without vertices is a success that leaves
    // points empty; getTessellation then goes on without an acorn point.
    if (!getGSCEntity<gsc::QEFIVTKBodyInterface>(acornBodyId, queryTool))
        return QEFResult_22_3::notImplemented();
    gsc::GSCLongList vertexIds;
    queryTool->GSCGetVTKTopologyChildren(acornBodyId, gsc::VTKEntityType::Vertex, vertexIds);
    if (vertexIds.empty())
        return {};
    const auto vertex = getGSCEntity<gsc::QEFIVTKVertexInterface>(vertexIds.front(), queryTool);
    return vertex ? vertex->GetPointStruct(points.emplace_back()) : QEFResult_22_3::notImplemented();
}

} // namespace

// Each record keeps what the one before it set.
QEFResult_22_3 GeomDisplaySeedPoint::getDisplayProfiles(QEFSequence<EntityReference>& references,
                                                        QEFSequence<ddm::DisplayProfileRecord>& profiles)
{
    if (m_vtkEntityType != gsc::VTKEntityType::HardPoint)
        return geomError(Result::NotImplemented, "Error: Incorrect Body type for DisplayProfile.", 175, sourceFile);

    const PersistentObjectPtr owner = getReferenceOwner();
    // References and profiles are appended in pairs, so entry i of one belongs to entry i of the
    // other. The type id put into the reference is what getPointPrimitives and getPrimitives
    // compare to tell triangle, line and square apart.
    const auto append = [&](GeomPluginEntityType type, const ddm::DisplayProfileRecord& record) {
        references.append({owner, GeomUtilGetRegisteredTypeId(type), m_vtkId});
        profiles.append(record);
    };

    // The square is built first because an acorn also sets its line width, but it is appended
    // last: with an acorn the order is triangle, line, square; without one there is only the
    // square.
    ddm::DisplayProfileRecord square = pointProfile(ddm::MarkerType::NamedMarker, squareSize, squareMarker);
    if (m_acornBodyId > 0) {
        ddm::DisplayProfileRecord record = pointProfile(ddm::MarkerType::NamedMarker, triangleSize, triangleMarker);
        record.lineWidth = square.lineWidth = 1;
        append(AssociatedSeedPointTriangle, record);

        record.primitiveKind = ddm::PrimitiveKind::Lines;
        record.mode = 1;
        record.lineStyle = ddm::LineStyle::Dashed;
        append(AssociatedSeedPointLine, record);
    }
    append(BasicSeedPoint, square);
    return {};
}

// The line and the markers do not share points: acorn, projection, acorn, projection.
QEFResult_22_3 GeomDisplaySeedPoint::getTessellation(QEFSequence<QEFFloat3>& points)
{
    const QueryToolPtr queryTool = getQueryTool();
    if (!queryTool)
        return geomError(GEOM_ERR_TESSELLATION_UNAVAILABLE);
    // The ranges are reset before the hard point is read, so a failure further down does not leave
    // indices into an earlier point list.
    m_linePoints = m_trianglePoints = m_squarePoints = {};

    const auto hardPoint = getGSCEntity<gsc::QEFIVTKHardPointInterface>(m_vtkId, queryTool);
    if (!hardPoint)
        return Result::notImplemented();
    gsc::GSCPointStruct projection;
    if (Result result = hardPoint->GetProjectPosition(projection); !result.isOk())
        return result;

    std::vector<gsc::GSCPointStruct> acorn;
    if (m_acornBodyId > 0) {
        if (Result result = readAcornPoint(queryTool, m_acornBodyId, acorn); !result.isOk())
            return result;
        m_linePoints = appendPoints(points, acorn);
        // The projection directly follows the acorn point, so raising the count is enough to take
        // it into the line's range. If points starts empty and the acorn has a vertex, the line
        // gets indices 0 and 1, the triangle 2 and the square 3.
        m_linePoints.count += appendPoint(points, projection).count;
    }
    // Without an acorn point this range is empty, and the square still gets its point.
    m_trianglePoints = appendPoints(points, acorn);
    m_squarePoints = appendPoint(points, projection);
    return {};
}

QEFResult_22_3 GeomDisplaySeedPoint::getPointPrimitives(const EntityReference& profile, int& primitiveCount,
                                                        int& pointsPerPrimitive, QEFSequence<int>& indices,
                                                        ddm::DisplayAttributeValue& style)
{
    pointsPerPrimitive = 1;
    indices.clear();
    setConnectionDrawFlags(style);
    // A profile that is neither marker, such as the line's, leaves with no indices; getPrimitives
    // serves the line.
    const bool isTriangle = isOfType(profile.typeId, AssociatedSeedPointTriangle);
    if (!isTriangle && !isOfType(profile.typeId, BasicSeedPoint))
        return {};

    // These ranges come from the last getTessellation, so that has to run before the indices mean
    // anything. One point makes one primitive, which is why the range's count is also the
    // primitive count.
    const PointRange markers = isTriangle ? m_trianglePoints : m_squarePoints;
    primitiveCount = markers.count;
    indices = markers.indices();
    style.rgb = connectionColor;
    return {};
}

QEFResult_22_3 GeomDisplaySeedPoint::getPrimitives(const EntityReference& profile, int& primitiveCount,
                                                   QEFSequence<int>& elementCounts, QEFSequence<int>& indices,
                                                   ddm::DisplayAttributeValue& style)
{
    if (isOfType(profile.typeId, AssociatedSeedPointLine)) {
        primitiveCount = appendSegments(indices, m_linePoints);
        // When m_linePoints yields no segment, elementCounts stays as it came, so no count is
        // given for a line that is not there.
        if (primitiveCount > 0)
            elementCounts.append(1);
    }
    style.rgb = connectionColor;
    setConnectionDrawFlags(style);
    return {};
}

QEFResult_22_3 GeomDisplaySeedPoint::getPropertSheetByProfile(int typeId, int, ddm::DisplayAttributeValue& style)
{
    constexpr PropertySheetColor entry{
        AssociatedSeedPoint, connectionColor,
        "GeomDisplaySeedPoint::getPropertSheetByProfile() is incorrectly called for None Vertex type entities", 351,
        sourceFile};
    return entry.applyTo(style, typeId);
}

QEFResult_22_3 GeomDisplaySeedPoint::registerDisplayProperties()
{
    DataManagerPtr manager;
    // This has to come before the static flag below: a call that finds no data manager returns
    // here and leaves the one registration to a later call.
    if (Result found = findDataManager(m_displayModel, manager, sourceFile, 657, 664); !found.isOk())
        return found;

    // Once for the whole process, and not tried again.
    if (static bool areMarkersRegistered = false; !std::exchange(areMarkersRegistered, true))
        registerSeedPointMarkers(manager);
    const EntityReference reference = getEntityReference();
    refreshItem(*manager, reference);

    // A seed point is shown as its source is. An undo brings it back before the display knows the source again, and a
    // source whose state cannot be read must not hide the seed point for good.
    const auto source = quietCast<appfw::IEntityInterface>(m_displayModel->getDisplayEntityByVTKId(m_sourceBodyId));
    ddm::DisplayAttributeValue sourceState;
    // Both misses end here as a success, without setting a state. Otherwise only the visible flag
    // is taken over; the source's other attributes are not passed on to the seed point.
    if (!source || !manager->getItemAttributes(source->getEntityReference(), sourceState).isOk())
        return {};
    return manager->setItemsState({reference}, sourceState.visible);
}

} // namespace kvr::zolt::plugin::geometry
