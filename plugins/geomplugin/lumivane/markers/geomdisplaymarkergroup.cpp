/*
 * Turns the session's marker records for one carrier into points and lines to draw. initialize
 * sorts the records into fixed slots, one for each pair of kind and sub id, and must run before
 * the display methods have anything to show. getDisplayProfiles names the filled slots,
 * getTessellation lists their points, and getPrimitives finds the slot of a named profile again
 * and answers with indices into those points. The indices are places in the session's list, so the
 * order of the tessellation has to agree with it.
 */
#include "lumivane/markers/geomdisplaymarkergroup.h"

#include "geomutil/errors.h"
#include "lumivane/common/coreaccess.h"
#include "lumivane/common/primitives.h"
#include "lumivane/common/sessiontools.h"

#include <algorithm>
#include <utility>

namespace kvr::zolt::plugin::geometry {
namespace {

using Result = QEFResult_22_3;

// In the order of their profiles.
enum Slot : std::size_t
{
    // The values index both slotNames and m_markers, so a change of order here must be made in
    // slotNames too.
    FirstOnCurve,
    SecondOnCurve,
    CurveCenter,
    Centroid,
    FaceCenter,
    AxisCenter,
    FirstAxisEnd,
    SecondAxisEnd,
    Axis
};

// What tells the markers of one carrier apart; those that share a kind differ in sub id alone.
struct SlotName
{
    GeomPluginEntityType kind;
    int subId;
};

// slotOf returns the row number as the slot: MarkerOnAxisEnd with sub id 2 is row 7,
// SecondAxisEnd.
constexpr std::array<SlotName, GeomDisplayMarkerGroup::slotCount> slotNames{{
    {GeomPluginEntityType::MarkerOn1DEntity, 1},
    {GeomPluginEntityType::MarkerOn1DEntity, 2},
    {GeomPluginEntityType::MarkerOn1DEntityCenter, 1},
    {GeomPluginEntityType::MarkerOn2DEntityCentroid, 1},
    {GeomPluginEntityType::MarkerOn2DEntityCenter, 1},
    {GeomPluginEntityType::MarkerOnAxisCenter, 1},
    {GeomPluginEntityType::MarkerOnAxisEnd, 1},
    {GeomPluginEntityType::MarkerOnAxisEnd, 2},
    {GeomPluginEntityType::MarkerAxisOn2DEntity, 1},
}};

// A face that has an axis has no curve markers and no centre, so the ends of the axis are points 1 and 2.
constexpr Slot tessellationOrder[] = {FirstOnCurve,  SecondOnCurve, CurveCenter, FaceCenter, AxisCenter,
                                      SecondAxisEnd, FirstAxisEnd,  Axis,        Centroid};
// Counts on AxisCenter filling point 0, with SecondAxisEnd at 1 and FirstAxisEnd at 2.
constexpr PointRange axisEnds{.first = 1, .count = 2};

constexpr float markerSize = 6;
constexpr float axisWidth = 1;

std::optional<std::size_t> slotOf(const EntityReference& marker)
{
    // Kind and sub id must both match; MarkerOnAxisEnd with sub id 3 has no slot.
    const auto found = std::ranges::find_if(slotNames, [&](const SlotName& name) {
        return name.subId == marker.subId && isOfType(marker.typeId, name.kind);
    });
    if (found == slotNames.end())
        return std::nullopt;
    return found - slotNames.begin();
}

ddm::DisplayProfileRecord profileOf(std::size_t slot)
{
    ddm::DisplayProfileRecord profile = pointProfile(ddm::MarkerType::Point, markerSize);
    profile.mode = 1; // has the display ask getPrimitives for the points too
    if (slot == Axis) {
        profile.primitiveKind = ddm::PrimitiveKind::Lines;
        profile.lineWidth = axisWidth;
        profile.lineStyle = ddm::LineStyle::Dashed;
    }
    return profile;
}

} // namespace

Result GeomDisplayMarkerGroup::initialize()
{
    // Markers that the carrier has lost since the last reading must not stay.
    m_markers = {};
    QEFSequence<MarkerLocationRecord> records;
    if (const GeomSessionPtr session = geomSessionOf(m_displayModel))
        session->getMarkerLocations({.privateId = m_vtkId}, records);

    for (int index = 0; index < std::ssize(records); ++index) {
        if (const auto slot = slotOf(records[index].reference))
            m_markers[*slot] = Marker{index, records[index].location};
    }
    // An empty list leaves the state alone, so a group without markers is not announced as new.
    if (!records.empty())
        m_updateState = ddm::UpdateState::New;
    // Only the carrier's id decides; having no markers is no failure.
    return m_vtkId > 0 ? Result() : Result::notImplemented();
}

Result GeomDisplayMarkerGroup::expandToEntityRefList(QEFSmartPointer<appfw::IEntRefInterface>& container)
{
    expandUnderParentInstance(container);
    return {};
}

Result GeomDisplayMarkerGroup::getPropertSheetByProfile(int, int, ddm::DisplayAttributeValue& style)
{
    style.rgb = Colors::White;
    return {};
}

void GeomDisplayMarkerGroup::takeUpdateState(ddm::UpdateState& state)
{
    // Reading resets the state: New is handed out once, then Unchanged until initialize finds
    // markers again.
    state = std::exchange(m_updateState, ddm::UpdateState::Unchanged);
}

Result GeomDisplayMarkerGroup::getDisplayAttributes(QEFSequence<ddm::AttributeKind>& kinds,
                                                    QEFSequence<ddm::DisplayAttributeValue>& values)
{
    kinds.clear();
    values.clear();
    return {};
}

Result GeomDisplayMarkerGroup::getDisplayProfiles(QEFSequence<EntityReference>& references,
                                                  QEFSequence<ddm::DisplayProfileRecord>& profiles)
{
    // The slots hold copies that can outlast the carrier, so it is looked up again.
    if (!getGSCEntity<gsc::QEFIVTKTopologyEntityInterface>(m_vtkId))
        return geomError(GEOM_ERR_TESSELLATION_UNAVAILABLE);

    for (std::size_t slot = 0; slot < slotCount; ++slot) {
        if (!m_markers[slot])
            continue;
        // slotOf needs this kind and sub id to find the slot again when getPrimitives is asked.
        references.append({{}, GeomUtilGetRegisteredTypeId(slotNames[slot].kind), m_vtkId, slotNames[slot].subId});
        profiles.append(profileOf(slot));
    }
    return {};
}

Result GeomDisplayMarkerGroup::getTessellation(QEFSequence<QEFFloat3>& points)
{
    if (!geomSessionOf(m_displayModel))
        return {};
    for (const Slot slot : tessellationOrder) {
        // Empty slots take up no point: a curve with two markers and a centre yields points 0, 1
        // and 2.
        if (m_markers[slot])
            appendPoint(points, m_markers[slot]->position);
    }
    return {};
}

Result GeomDisplayMarkerGroup::getItemNormals(QEFSequence<int>& indices, QEFSequence<QEFFloat3>& normals)
{
    indices.clear();
    normals.clear();
    return {};
}

Result GeomDisplayMarkerGroup::getPrimitives(const EntityReference& profile, int& primitiveCount,
                                             QEFSequence<int>& elementCounts, QEFSequence<int>& indices,
                                             ddm::DisplayAttributeValue& style)
{
    style.rgb = Colors::White;
    style.overridesColor = true;
    elementCounts.clear();
    indices.clear();

    if (const auto slot = slotOf(profile); slot && m_markers[*slot]) {
        primitiveCount = 1;
        elementCounts = {1};
        // A curve centre that is third in the list gives index 2. The axis ignores its own index
        // and joins the two end points.
        indices = (*slot == Axis ? axisEnds : PointRange{m_markers[*slot]->index, 1}).indices();
    }
    return {};
}

} // namespace kvr::zolt::plugin::geometry
