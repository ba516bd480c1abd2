// A tie edge as a 3D item. Its points are those of the curve, then the vertices, then the glyph's.
#include "lumivane/ties/geomdisplaytieedge.h"

#include "geomutil/errors.h"
#include "gsc/connections.h"
#include "gsc/tessellation.h"
#include "gsc/topology.h"
#include "lumivane/common/appaccess.h"
#include "lumivane/common/coreaccess.h"

namespace kvr::zolt::plugin::geometry {
namespace {

using enum GeomPluginEntityType;

// Goes into the error reports together with the fixed call texts below, and is not the name of the
// file this code stands in.
constexpr char sourceFile[] = "geomdisplaytieedge.cpp";
constexpr float curveWidth = 3;
constexpr float vertexSize = 6;
constexpr float glyphSize = 36;

// "DisplayMaker" is how the display spells these markers.
void registerTieMarkers(const DataManagerPtr& manager)
{
    // Each display state is paired with the glyph it takes: true picks the selected marker, false
    // the preselected one.
    const std::pair<DisplayState, bool> statesAndWhetherSelected[] = {{{manager, 1, 1}, false},
                                                                      {{manager, 0, 0}, true},
                                                                      {{manager, 2, 4}, false},
                                                                      {{manager, 12, 2}, true},
                                                                      {{manager, 11, 3}, false}};
    const int selectedGlyph = markerIdOf(*manager, "DisplayMaker_Tie_Glyph_Select");
    const int preselectedGlyph = markerIdOf(*manager, "DisplayMaker_Tie_Glyph_Pre_Select");
    for (const auto& [state, isSelected] : statesAndWhetherSelected) {
        // Vertex and glyph need a set each, because they differ in size, 6 against 36, and only
        // the glyph is given a marker id.
        const DisplayState::NewSet vertex = state.createSet();
        const DisplayState::NewSet glyph = state.createSet();
        state.assign(vertex, TieEdgeVertex, vertexSize);
        state.assign(glyph, TieEdgeGlyph, glyphSize, isSelected ? selectedGlyph : preselectedGlyph);
    }
}

// The markers' records keep the line settings of the curve's.
ddm::DisplayProfileRecord markerProfile(ddm::MarkerType type, float size, const char* name)
{
    ddm::DisplayProfileRecord record = pointProfile(type, size, name);
    record.lineWidth = curveWidth;
    record.lineStyle = ddm::LineStyle::Dashed;
    return record;
}

} // namespace

QEFResult_22_3 GeomDisplayTieEdge::getDisplayAttributes(QEFSequence<ddm::AttributeKind>& kinds,
                                                        QEFSequence<ddm::DisplayAttributeValue>& values)
{
    // Emptied before anything can fail, so an early return leaves no stale values. The two
    // sequences are parallel: a kind and its value share a position.
    kinds.clear();
    values.clear();
    const auto viewport = shellViewport();
    if (!viewport)
        return Result::notImplemented();

    QEFAny_22_3 value;
    bool notSet = true;
    const Result result =
        viewport->getViewProperty(shell::ViewProperty::visibility, getEntityReference(), value, notSet);
    if (const auto visible = value.get<bool>(); visible && result.isOk()) {
        kinds.append(ddm::AttributeKind::Visibility);
        values.append({.visible = *visible});
    }
    return result;
}

QEFResult_22_3 GeomDisplayTieEdge::getDisplayProfiles(QEFSequence<EntityReference>& references,
                                                      QEFSequence<ddm::DisplayProfileRecord>& profiles)
{
    // The ids are read afresh here and getTessellation uses them as they stand, so profiles have
    // to be requested first. Before that both lists are empty and only the glyph could be drawn.
    readTopology();
    if (m_tieCurveIds.empty())
        return geomError(GEOM_ERR_OBJECT_NOT_FOUND);

    const PersistentObjectPtr owner = getInstanceReferenceOwner();
    const auto append = [&](GeomPluginEntityType type, ddm::DisplayProfileRecord record) {
        // The profiles share owner and id, so the type id alone tells them apart;
        // getPointPrimitives picks its markers by it.
        references.append({owner, GeomUtilGetRegisteredTypeId(type), m_vtkId});
        profiles.append(std::move(record));
    };
    append(TieEdgeLine, lineProfile(curveWidth, ddm::LineStyle::Dashed));
    // A tie without vertices gets no vertex profile, whereas the glyph's is listed even though its
    // point is only asked for during tessellation.
    if (!m_vertexIds.empty())
        append(TieEdgeVertex, markerProfile(ddm::MarkerType::NamedMarker, vertexSize, "DisplayMaker_Tie_Vertex"));
    append(TieEdgeGlyph, markerProfile(ddm::MarkerType::NamedGlyph, glyphSize, "DisplayMaker_Tie_Glyph_Normal"));
    return {};
}

void GeomDisplayTieEdge::readTopology()
{
    // Cleared before the lookup, so that a tie the core no longer has leaves both lists empty and
    // getDisplayProfiles reports it as not found.
    m_tieCurveIds.clear();
    m_vertexIds.clear();
    const QueryToolPtr queryTool = getQueryTool();
    const auto tie = getGSCEntity<gsc::QEFIVTKTieInterface>(m_vtkId, queryTool);
    if (!tie)
        return;

    // Adds the single entry of the curve list, which is therefore empty only when the tie itself
    // was not found.
    tie->getTieCurveId(m_tieCurveIds.edit().emplace_back());
    gsc::GSCLongList associationIds;
    tie->getVertexAssociationIds(associationIds);
    for (const int id : associationIds) {
        if (const auto association = getGSCEntity<gsc::QEFIVTKVertexAssociationInterface>(id, queryTool))
            association->getVertexId(m_vertexIds.edit().emplace_back());
    }
}

// What the core cannot give is left out, and the rest is drawn all the same.
QEFResult_22_3 GeomDisplayTieEdge::getTessellation(QEFSequence<QEFFloat3>& points)
{
    // Returns before any state is touched, so the primitives of the previous tessellation remain.
    if (!getQueryTool())
        return geomError(GEOM_ERR_TESSELLATION_UNAVAILABLE);
    m_curveSegmentCounts.clear();
    m_segmentIndices.clear();

    Result firstFailure;
    const auto keep = [&](const Result& result) {
        // Keeps the first failure and goes on: with results success, A, B the caller gets A,
        // though the later parts were still tried.
        if (firstFailure.isOk())
            firstFailure = result;
    };
    for (const int id : m_tieCurveIds)
        keep(appendCurve(id, points));
    // Taken from the current size because the curve's points come first. If points was empty and
    // the curve added 10, the vertices start at index 10; with two of them, the glyph's point is
    // number 12. Nothing else may be appended between the vertices, since the range is just a
    // start and a count.
    m_vertexPoints = {.first = static_cast<int>(points.size())};
    for (const int id : m_vertexIds)
        keep(appendVertex(id, points));
    keep(appendGlyph(points));
    return firstFailure;
}

QEFResult_22_3 GeomDisplayTieEdge::appendCurve(int edgeId, QEFSequence<QEFFloat3>& points)
{
    const auto edge = getGSCEntity<gsc::QEFIVTKEdgeInterface>(edgeId);
    if (!edge)
        return {};
    QEFSmartPointer<gsc::QEFIGSCTessellationEdgeInterface> tessellation;
    Result result = ShowGSCError(edge->GetTessellationEdgeInterface(tessellation),
                                 "spVTKEdge->GetTessellationEdgeInterface(spEdgeTess)", sourceFile, 306);
    QEFSequence<gsc::GSCFloatPointList> polylines;
    if (result.isOk() && tessellation)
        result = ShowGSCError(tessellation->GetGSCEdgePointList(polylines),
                              "spEdgeTess->GetGSCEdgePointList(edgePointList)", sourceFile, 312);
    // An edge without a tessellation or polylines returns success here and adds no count, so each
    // count belongs to an edge that was drawn.
    if (!result.isOk() || polylines.empty())
        return result;

    // All polylines of an edge form one primitive, with segments built separately for each so that
    // no segment bridges the gap between two. Polylines adding 3 and 2 segments give a single
    // count of 5.
    int segmentCount = 0;
    for (const gsc::GSCFloatPointList& polyline : polylines)
        segmentCount += appendSegments(m_segmentIndices, appendPoints(points, polyline));
    m_curveSegmentCounts.append(segmentCount);
    return {};
}

QEFResult_22_3 GeomDisplayTieEdge::appendVertex(int vertexId, QEFSequence<QEFFloat3>& points)
{
    const auto vertex = getGSCEntity<gsc::QEFIVTKVertexInterface>(vertexId);
    if (!vertex)
        return {};
    gsc::GSCPointStruct position;
    const Result result =
        ShowGSCError(vertex->GetPointStruct(position), "spVertex->GetPointStruct(gscVertex)", sourceFile, 350);
    // The count grows only with a point that was really appended, so a failed vertex leaves no
    // hole in the range.
    if (result.isOk())
        m_vertexPoints.count += appendPoint(points, position).count;
    return result;
}

QEFResult_22_3 GeomDisplayTieEdge::appendGlyph(QEFSequence<QEFFloat3>& points)
{
    // Reset first, so that a missing tie or a failed call leaves an empty range instead of an
    // index into the points of an earlier tessellation.
    m_glyphPoint = {};
    const auto tie = getGSCEntity<gsc::QEFIVTKTieInterface>(m_vtkId);
    if (!tie)
        return {};
    gsc::GSCPointStruct middle;
    const Result result = ShowGSCError(tie->GetTieCurveMiddlePoint(middle),
                                       "spVTKTieEdge->GetTieCurveMiddlePoint(gscVertex)", sourceFile, 376);
    if (result.isOk())
        m_glyphPoint = appendPoint(points, middle);
    return result;
}

QEFResult_22_3 GeomDisplayTieEdge::getPrimitives(const EntityReference&, int& primitiveCount,
                                                 QEFSequence<int>& elementCounts, QEFSequence<int>& indices,
                                                 ddm::DisplayAttributeValue& style)
{
    // The profile is not looked at, because the curve is the only part made of segments. The
    // answer is what the last getTessellation stored, so that must run first.
    primitiveCount = static_cast<int>(m_curveSegmentCounts.size());
    elementCounts = m_curveSegmentCounts;
    indices = m_segmentIndices;
    style.rgb = connectionColor;
    setConnectionDrawFlags(style);
    return {};
}

// The glyph brings its own colours.
QEFResult_22_3 GeomDisplayTieEdge::getPointPrimitives(const EntityReference& profile, int& primitiveCount,
                                                      int& pointsPerPrimitive, QEFSequence<int>& indices,
                                                      ddm::DisplayAttributeValue& style)
{
    const bool isGlyph = isOfType(profile.typeId, TieEdgeGlyph);
    // Any profile other than the glyph's gets the vertex range. Both ranges index the points of
    // the last tessellation.
    const PointRange markers = isGlyph ? m_glyphPoint : m_vertexPoints;
    primitiveCount = markers.count;
    pointsPerPrimitive = 1;
    indices = markers.indices();
    if (!isGlyph)
        style.rgb = Colors::White;
    setConnectionDrawFlags(style);
    return {};
}

QEFResult_22_3 GeomDisplayTieEdge::getPropertSheetByProfile(int typeId, int, ddm::DisplayAttributeValue& style)
{
    // Vertices are the one type with a colour entry here. It is the same white that
    // getPointPrimitives sets, and the two should change together.
    constexpr PropertySheetColor entry{
        TieEdgeVertex, Colors::White,
        "GeomDisplayTieEdge::getPropertSheetByProfile() is incorrectly called for None Vertex type entities", 466,
        sourceFile};
    return entry.applyTo(style, typeId);
}

QEFResult_22_3 GeomDisplayTieEdge::registerDisplayProperties()
{
    DataManagerPtr manager;
    if (Result found = findDataManager(m_displayModel, manager, sourceFile, 823, 830); !found.isOk())
        return found;
    // The flag lives on the display model and is set by the same call that returns its earlier
    // value, so the first tie edge registers the markers for all ties of that model. The refresh
    // below still runs for each tie edge.
    if (const bool wereRegistered = m_displayModel->markTieGlyphsRegistered(true); !wereRegistered)
        registerTieMarkers(manager);
    refreshItem(*manager, getEntityReference());
    return {};
}

} // namespace kvr::zolt::plugin::geometry
