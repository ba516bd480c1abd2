/*
 * Turns one two-dimensional sketch into display data: profiles that say what can be drawn, a list
 * of points, and index lists into those points. Entities fall into groups, each with a key, and
 * the key in a profile leads back to its group through findGroup. After initialize,
 * getTessellation has to run before the primitive, sub-item and id queries, since it fills the
 * groups and the point block they read; the profiles are read from the sketch directly. Ordinary
 * and construction curves are drawn as segments, the sketch's points as markers.
 */
#include "lumivane/sketches/geomdisplaysketch.h"

#include "geomutil/errors.h"
#include "geomutil/markermanager.h"
#include "lumivane/common/appaccess.h"
#include "lumivane/common/names.h"
#include "lumivane/service/lumivane.h"

#include <algorithm>

namespace kvr::zolt::plugin::geometry {
namespace {

using gsc::VTKEntityType;
using Result = QEFResult_22_3;

constexpr float curveWidth = 1;
constexpr float pointSize = 4;

// Not the magenta in which the points are drawn.
constexpr PropertySheetColor vertexSheetColor{
    GeomPluginEntityType::SketchVertex, Colors::Yellow,
    "GeomDisplaySketch::getPropertSheetByProfile() is incorrectly called for None Vertex type entities", 262,
    sketchSourceFile};

// Used when an object or profile is of the wrong type; failures to reach the sketch or an id get
// other codes.
Result refusal(const char* message, int line)
{
    return geomError(Result::NotImplemented, message, line, sketchSourceFile);
}

// Ordinary and construction curves share one type, so a type alone does not identify a group and
// findGroup compares the key as well.
GeomPluginEntityType profileTypeOf(SketchGroup group)
{
    return group == SketchGroup::Points ? GeomPluginEntityType::SketchVertex : GeomPluginEntityType::SketchEdge;
}

ddm::DisplayProfileRecord profileOf(SketchGroup group)
{
    if (group != SketchGroup::Points)
        return lineProfile(curveWidth);
    // The marker manager is told that the marker is in use, but the profile names it by the display's own number.
    GeomMarkerManager().getDDMarkerIndex(GeomMarkersEnum::Dot);
    return pointProfile(ddm::MarkerType::Point, pointSize);
}

// Construction lines are drawn after everything else, as the core holds them under their ids.
void putConstructionLinesLast(SketchEntities& contents)
{
    // The returned range covers the construction lines, now at the end and still in their old
    // order: C1, O2, C3, P4 becomes O2, P4, C1, C3, and the range is C1, C3.
    const auto lines = std::ranges::stable_partition(
        contents.entities, [](const SketchEntity& entity) { return entity.group != SketchGroup::Construction; });

    // Not checked here because readEntities has already refused to go on without a query tool.
    const QueryToolPtr queryTool = getQueryTool();
    for (SketchEntity& line : lines) {
        CoreEntityPtr found;
        // A failed lookup does not stop the loop. The caller gets the last outcome once the points
        // have been handed out.
        contents.lastResult =
            ShowGSCError(queryTool->GetEntityByID(line.vtkId, found),
                         "spGSCQueryTool->GetEntityByID(sketchAxisSeq.r_at(iAxis), spEntity)", sketchSourceFile, 724);
        line.entity = quietCast<gsc::QEFIVTKLineSegment2DInterface>(found);
    }
}

} // namespace

Result GeomDisplaySketch::initialize()
{
    // The core entity has to be loaded first; the cast and the type test below depend on it.
    if (Result result = loadCoreEntity(); !result.isOk())
        return result;

    const auto sketch = quietCast<gsc::QEFIVTKSketch2DInterface>(m_gscEntity);
    // Another type is not refused here: the matrix keeps its value, and getDisplayProfiles and
    // getTessellation refuse later.
    if (sketch && m_vtkType == VTKEntityType::Sketch2D) {
        if (Result result = sketch->GetTransMatrix(m_transMatrix); !result.isOk())
            return result;
    }
    m_name = numberedName(LocalizedName::Sketch, m_vtkId);
    m_updateState = ddm::UpdateState::New;
    return {};
}

Result GeomDisplaySketch::readEntities(SketchPass pass, SketchEntities& contents)
{
    const auto sketch = quietCast<gsc::QEFIVTKSketch2DInterface>(m_gscEntity);
    if (!sketch || !getQueryTool())
        return geomError(GEOM_ERR_TESSELLATION_UNAVAILABLE);
    return readSketchEntities(*sketch, pass, contents);
}

Result GeomDisplaySketch::getDisplayProfiles(QEFSequence<EntityReference>& references,
                                             QEFSequence<ddm::DisplayProfileRecord>& profiles)
{
    if (m_vtkType == VTKEntityType::Unknown)
        return refusal("Error: Unknow VTK type. The body is not correctly initialized.", 149);
    if (m_vtkType != VTKEntityType::Sketch2D)
        return refusal("Error: Incorrect Body type for DisplayProfile.", 163);
    return buildSketchDisplayProfile(references, profiles);
}

Result GeomDisplaySketch::buildSketchDisplayProfile(QEFSequence<EntityReference>& references,
                                                    QEFSequence<ddm::DisplayProfileRecord>& profiles)
{
    SketchEntities contents;
    if (Result result = readEntities(SketchPass::Profiles, contents); !result.isOk())
        return result;

    references.reserve(references.size() + m_groups.size());
    profiles.reserve(profiles.size() + m_groups.size());
    for (const SketchGroup group : sketchGroups) {
        // A key of 0 means that the group has nothing to show. References and profiles are
        // appended in pairs, so equal positions belong together.
        if (const int key = contents.keyOf(group)) {
            references.append(profileReference(profileTypeOf(group), key));
            profiles.append(profileOf(group));
        }
    }
    return contents.lastResult;
}

Result GeomDisplaySketch::getTessellation(QEFSequence<QEFFloat3>& points)
{
    if (m_vtkType == VTKEntityType::Unknown)
        return refusal("Error: Unknown VTK type. The body is not correctly initialized.", 178);
    if (m_vtkType != VTKEntityType::Sketch2D)
        return refusal("Error: Incorrect Body type for tessellation.", 194);
    // Comes after the type checks, so a refused call keeps the earlier tessellation.
    clearTessellation();
    return tessellateSketchEntities(points);
}

void GeomDisplaySketch::clearTessellation()
{
    m_groups = {};
    m_pointBlock = {};
}

// The points come in two blocks. The first has those of every entity; the second repeats the sketch's points, and is
// the one that they are drawn from.
Result GeomDisplaySketch::tessellateSketchEntities(QEFSequence<QEFFloat3>& points)
{
    SketchEntities contents;
    if (Result result = readEntities(SketchPass::Tessellation, contents); !result.isOk())
        return result;
    putConstructionLinesLast(contents);

    // Segments must index the caller's whole list. With 10 points already there, a curve whose
    // samples start at 4 in the block gets indices from 14.
    const int offset = static_cast<int>(points.size());
    QEFSequence<QEFFloat3> curveBlock;
    QEFSequence<QEFFloat3> pointBlock;
    for (const SketchEntity& entity : contents.entities) {
        const QEFSequence<gsc::GSCPointStruct> samples = tessellateSketchEntity(entity, m_transMatrix);
        const PointRange inBlock = appendPoints(curveBlock, samples);
        DrawnGroup& group = drawn(entity.group);
        if (entity.group != SketchGroup::Points) {
            group.ids.append(entity.vtkId);
            // Ids and segment counts grow together, one of each per curve, which lets
            // getPrimitives use the number of ids as the primitive count.
            group.segmentCounts.append(appendSegments(group.segments, {offset + inBlock.first, inBlock.count}));
        } else if (!samples.empty()) {
            // A point without samples gets no id, so that ids stay in step with the point block.
            group.ids.append(entity.vtkId);
            appendPoints(pointBlock, samples);
        }
    }
    for (const SketchGroup group : sketchGroups)
        drawn(group).key = contents.keyOf(group);

    points.reserve(points.size() + curveBlock.size() + pointBlock.size());
    // The curve block has to go in first, because the segment indices were computed with it
    // starting at offset.
    appendPoints(points, curveBlock);
    m_pointBlock = appendPoints(points, pointBlock);
    return contents.lastResult;
}

const GeomDisplaySketch::DrawnGroup* GeomDisplaySketch::findGroup(const EntityReference& profile)
{
    for (const SketchGroup group : sketchGroups) {
        const int key = drawn(group).key;
        // Unused groups have key 0 and must not match a reference whose privateId is 0.
        if (key != 0 && key == profile.privateId && isOfType(profile.typeId, profileTypeOf(group)))
            return &drawn(group);
    }
    return nullptr;
}

Result GeomDisplaySketch::getPointPrimitives(const EntityReference& profile, int& primitiveCount,
                                             int& pointsPerPrimitive, QEFSequence<int>& indices,
                                             ddm::DisplayAttributeValue& style)
{
    if (!isOfType(profile.typeId, GeomPluginEntityType::SketchVertex))
        return refusal("Error: Incorrect Entity Type for Tessellation.", 218);
    // The key in the profile is not looked at: any vertex profile gets the whole point block.
    primitiveCount = m_pointBlock.count;
    pointsPerPrimitive = m_pointBlock.count > 0 ? 1 : 0;
    indices = m_pointBlock.indices();
    style.rgb = Colors::Magenta;
    return {};
}

Result GeomDisplaySketch::getPrimitives(const EntityReference& profile, int& primitiveCount,
                                        QEFSequence<int>& elementCounts, QEFSequence<int>& indices,
                                        ddm::DisplayAttributeValue& style)
{
    if (!isOfType(profile.typeId, GeomPluginEntityType::SketchEdge))
        return refusal("Error: Incorrect Body Type for tessellation", 243);

    elementCounts.clear();
    indices.clear();
    style.drawFlags |= constructionDrawFlag;
    if (const DrawnGroup* curves = findGroup(profile)) {
        primitiveCount = static_cast<int>(curves->ids.size());
        elementCounts = curves->segmentCounts;
        indices = curves->segments;
        style.rgb = curves == &drawn(SketchGroup::Ordinary) ? Colors::White : Colors::Cyan;
    }
    return {};
}

Result GeomDisplaySketch::registerDisplayProperties()
{
    // The flag is cleared before the attempt, so the view is adjusted at most once per request,
    // even if no display is available.
    if (!std::exchange(m_viewAdjustPending, false))
        return {};
    const auto display = appDataManager();
    QEFSmartPointer<ddm::QEFIViewManipulationAccessorInterface> view;
    if (display && display->getViewManipulationAccessor(view).isOk() && view)
        view->adjustView();
    return {};
}

Result GeomDisplaySketch::getPropertSheetByProfile(int typeId, int, ddm::DisplayAttributeValue& style)
{
    return vertexSheetColor.applyTo(style, typeId);
}

Result GeomDisplaySketch::getSubItemIdList(const EntityReference& profile, QEFSequence<int>& ids)
{
    // An unknown profile is not an error and leaves ids as the caller passed it.
    if (const DrawnGroup* group = findGroup(profile))
        ids = group->ids;
    return {};
}

Result GeomDisplaySketch::getVTKIdFromReference(const EntityReference& reference, int& vtkId)
{
    vtkId = 0;
    const DrawnGroup* group = findGroup(reference);

    // A point may also be named by its index in the point list.
    const bool isPointIndex = group == &drawn(SketchGroup::Points) && reference.subId >= m_pointBlock.first;
    // With one line of two samples and three points of one sample each, the first block takes
    // indices 0 to 4 and the point block starts at 5. A subId of 6 then gives position 1, and so
    // does a subId of 1. The two ways of naming a point do not collide, because the first block
    // also holds the points and so pushes the second beyond their positions.
    const int position = isPointIndex ? reference.subId - m_pointBlock.first : reference.subId;
    if (!group || position < 0 || position >= std::ssize(group->ids))
        return geomError(GEOM_ERR_GENERAL, "Error: Unable to get VTK ID from EntityReference", 426, sketchSourceFile);
    vtkId = group->ids[position];
    return {};
}

} // namespace kvr::zolt::plugin::geometry
