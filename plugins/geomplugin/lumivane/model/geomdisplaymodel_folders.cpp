// The folders of sketches and datums: made on first need, announced before their contents, and each shown in a display
// layer of its own. The layers outlive their folders.
#include "lumivane/model/geomdisplaymodel.h"

#include "ddm/gfx.h"
#include "lumivane/common/appaccess.h"
#include "lumivane/common/displayfolder.h"
#include "lumivane/model/modelsupport.h"
#include "lumivane/sketches/geomdisplaysketch.h"

#include <algorithm>
#include <unordered_set>

namespace kvr::zolt::plugin::geometry {
namespace {

using Result = QEFResult_22_3;
using Entities = GeomDisplayModel::Entities;
using LayerPtr = GeomDisplayModel::LayerPtr;
using NodePtr = QEFSmartPointer<gfx::QEFIGfxNodeInterface>;
using appfw::EntityPtr;

// How far moving a root's graphics node into or out of its layer got.
enum class NodeMove
{
    NoDisplay, // no layer or no 3D display: nothing was asked
    NoNode,    // the display was asked, and gave no node
    Moved,     // the node was found, and the layer asked
};

// `running` takes the results of finding the node and of `act`.
template <class Act>
NodeMove withRootNode(const EntityPtr& root, const LayerPtr& layer, Result& running, Act act)
{
    const auto display = appDataManager();
    if (!layer || !display)
        return NodeMove::NoDisplay;

    QEFIService nodeService;
    QEFSmartPointer<ddm::QEFIDisplayViewportAdapterInterface> viewport;
    running = display->getEntityNode(root->getEntityReference(), nodeService, viewport);
    const NodePtr node = quietCast<gfx::QEFIGfxNodeInterface>(nodeService);
    if (!running.isOk() || !node)
        return NodeMove::NoNode;

    QEFIService layerService;
    layer->getGfxLayer(layerService);
    if (const auto gfxLayer = quietCast<gfx::QEFIGfxLayerInterface>(layerService))
        running = act(*gfxLayer, node);
    return NodeMove::Moved;
}

// What the display answered, once the move got as far as `shownFrom`; nothing when it was not asked, so that no earlier
// failure is shown again.
void showNodeMove(NodeMove move, const Result& running, NodeMove shownFrom = NodeMove::NoNode)
{
    if (move >= shownFrom)
        showResult(running, Severity::Trace);
}

NodeMove attachRootNode(const EntityPtr& root, const LayerPtr& layer, Result& running)
{
    return withRootNode(root, layer, running, [](gfx::QEFIGfxLayerInterface& gfxLayer, const NodePtr& node) {
        NodePtr parentNode;
        node->getParentNode(parentNode);
        if (parentNode)
            parentNode->removeChild(node);
        return gfxLayer.addNode(node);
    });
}

NodeMove detachRootNode(const EntityPtr& root, const LayerPtr& layer, Result& running)
{
    return withRootNode(root, layer, running, [](gfx::QEFIGfxLayerInterface& gfxLayer, const NodePtr& node) {
        return gfxLayer.removeNode(node);
    });
}

Entities childrenOf(const EntityPtr& folder)
{
    return folder->getChildList()->getEntities();
}

// A folder and its children hold each other: one that is let go with them in it would never be freed.
void releaseFolder(const EntityPtr& folder)
{
    if (!folder)
        return;
    for (const EntityPtr& child : childrenOf(folder))
        folder->removeChild(child);
}

void setViewAdjustPending(const EntityPtr& entity, bool pending)
{
    if (auto* sketch = objectAs<GeomDisplaySketch>(entity))
        sketch->setViewAdjustPending(pending);
}

// What the application is told of a removal: a folder stands for its children when all of them go.
Entities namedForRemoval(const Entities& removed, const EntityPtr& folder)
{
    Entities named{folder};
    std::int64_t removedChildCount = 0;
    for (const EntityPtr& entity : removed) {
        if (entity->getParent() == folder)
            ++removedChildCount;
        else
            named.append(entity);
    }
    return removedChildCount == folder->getChildCount() ? named : removed;
}

void detachFromParent(const EntityPtr& entity, Result& running)
{
    const auto parent = quietCast<QEFIGeometryDisplayEntityInterface>(entity->getParent());
    const auto child = quietCast<QEFIGeometryDisplayEntityInterface>(entity);
    if (parent && child)
        running = showResult(parent->removeEntity(child->getVTKId()), Severity::Error);
}

} // namespace

Result GeomDisplayModel::createSketchRoot(int sketchVtkId, bool adjustView)
{
    Result result;
    if (sketchVtkId != m_currentSketchId) {
        result = makeSketchRoot();
        if (result.isOk())
            return addSketch(sketchVtkId, adjustView);
    }

    const DisplayEntityPtr shown = getDisplayEntityByVTKId(sketchVtkId);
    if (!shown)
        return result;
    const EntityPtr sketch = strictCast<appfw::IEntityInterface>(shown);
    setViewAdjustPending(sketch, adjustView);
    shown->refresh();
    return notifyCumulatedEntityEvent({sketch}, CumulatedEventKind::Change);
}

// The former folder goes without an event, unless it is the empty one that a failed attempt has left.
Result GeomDisplayModel::makeSketchRoot()
{
    EntityPtr root;
    Result result = makeFolder(createGeomDisplaySketchRoot(this, FolderId::SketchRoot), root);
    if (!result.isOk())
        return result;
    if (m_sketchRoot && !m_sketchRoot->hasChildren())
        removeSketchRoot();
    releaseFolder(std::exchange(m_sketchRoot, root));
    m_currentSketchId = 0;

    notifyCumulatedEntityEvent({root}, CumulatedEventKind::Add);
    ensureLayer(m_sketchLayer, DisplayLayerKind::Sketch);
    attachRootNode(root, m_sketchLayer, result);
    return result;
}

// Only a sketch that was made counts as the current one, so that a failed attempt can be repeated.
Result GeomDisplayModel::addSketch(int sketchVtkId, bool adjustView)
{
    const EntityPtr sketch = createDisplayEntityForVTKId(sketchVtkId, m_sketchRoot);
    if (!sketch)
        return {};
    m_currentSketchId = sketchVtkId;

    // A sketch whose folder went without an event is still registered.
    replaceDisplayEntity(sketchVtkId, sketch);
    setViewAdjustPending(sketch, adjustView);
    return notifyCumulatedEntityEvent({sketch}, CumulatedEventKind::Add);
}

Result GeomDisplayModel::removeSketchRoot()
{
    if (!m_sketchRoot)
        return {};
    Result detached;
    detachRootNode(m_sketchRoot, m_sketchLayer, detached);
    showResult(detached, Severity::Trace);

    const Result result = removeFolder(m_sketchRoot);
    m_currentSketchId = 0;
    return result;
}

Result GeomDisplayModel::createDatumRoot(int datumVtkId)
{
    if (getDisplayEntityByVTKId(datumVtkId))
        return {};

    Result result;
    if (!m_secondDatumRoot)
        result = showResult(makeSecondDatumRoot(), Severity::Trace);
    if (const EntityPtr datum = createDisplayEntityForVTKId(datumVtkId, m_secondDatumRoot))
        result = showResult(notifyCumulatedEntityEvent({datum}, CumulatedEventKind::Add), Severity::Trace);
    return result;
}

Result GeomDisplayModel::removeDatumRoot()
{
    if (!m_secondDatumRoot)
        return {};
    Result detached;
    showNodeMove(detachRootNode(m_secondDatumRoot, m_secondDatumLayer, detached), detached, NodeMove::Moved);
    return removeFolder(m_secondDatumRoot);
}

Result GeomDisplayModel::addDisplayEntities(const Ids& vtkIds)
try {
    Entities added;
    added.reserve(vtkIds.size());
    for (const int vtkId : vtkIds) {
        if (!m_datumRoot)
            makeDatumRoot();
        if (EntityPtr entity = m_datumRoot ? createDisplayEntityForVTKId(vtkId, m_datumRoot) : nullptr)
            added.append(std::move(entity));
    }
    return added.empty() ? Result() : notifyCumulatedEntityEvent(added, CumulatedEventKind::Add);
} catch (...) {
    return currentExceptionResult();
}

Result GeomDisplayModel::removeDisplayEntities(const Ids& vtkIds)
try {
    const Entities removed = unregisterListed(vtkIds);
    const EntityPtr root = m_datumRoot;
    if (removed.empty() || !root)
        return {};

    const Entities named = namedForRemoval(removed, root);
    Result result = showResult(notifyCumulatedEntityEvent(named, CumulatedEventKind::PreDelete), Severity::Error);
    for (const EntityPtr& entity : removed)
        detachFromParent(entity, result);

    if (named.front() == root) {
        showNodeMove(detachRootNode(root, m_datumLayer, result), result);
        releaseFolder(std::exchange(m_datumRoot, {}));
    }
    return result;
} catch (...) {
    return currentExceptionResult();
}

// Answers each entity once, however often it is listed.
Entities GeomDisplayModel::unregisterListed(const Ids& vtkIds)
{
    Entities entities;
    std::unordered_set<int> seen;
    for (const int vtkId : vtkIds) {
        if (const DisplayEntityPtr entity = seen.insert(vtkId).second ? getDisplayEntityByVTKId(vtkId) : nullptr) {
            entities.append(strictCast<appfw::IEntityInterface>(entity));
            m_vtkIdRegistry.discard(vtkId);
        }
    }
    return entities;
}

// Each failure is shown once: the event shows its own.
Result GeomDisplayModel::makeDatumRoot()
{
    return makeDatumFolder(FolderId::DatumRoot, m_datumRoot, m_datumLayer, DisplayLayerKind::Datum,
                           FolderReports::EachFailureOnce);
}

// Each step's answer is shown as it comes, and the caller shows the last one again.
Result GeomDisplayModel::makeSecondDatumRoot()
{
    return makeDatumFolder(FolderId::SecondDatumRoot, m_secondDatumRoot, m_secondDatumLayer,
                           DisplayLayerKind::SecondDatum, FolderReports::EachStep);
}

Result GeomDisplayModel::makeDatumFolder(int folderId, EntityPtr& root, LayerPtr& layer, DisplayLayerKind layerKind,
                                         FolderReports reports)
{
    Result result = makeFolder(createGeomDisplayDatumRoot(this, folderId), root);
    if (!result.isOk())
        return result;

    const bool eachStep = reports == FolderReports::EachStep;
    const auto stepResult = [eachStep](const Result& answer) {
        return eachStep ? showResult(answer, Severity::Trace) : answer;
    };
    // A folder has no parent to be found, which this always reports.
    showResult(attachDisplayEntity({}, root, {}), Severity::Trace);
    result = stepResult(notifyCumulatedEntityEvent({root}, CumulatedEventKind::Add));
    if (const auto created = ensureLayer(layer, layerKind))
        result = stepResult(*created);
    showNodeMove(attachRootNode(root, layer, result), result, eachStep ? NodeMove::Moved : NodeMove::NoNode);
    return result;
}

// Without an event manager nobody would learn of the folder.
Result GeomDisplayModel::makeFolder(const QEFIService& folder, EntityPtr& root)
{
    const Result result = ensureEventManager();
    return result.isOk() ? initializeDisplayEntity(folder, root) : result;
}

Result GeomDisplayModel::removeFolder(EntityPtr& root)
{
    const Entities children = childrenOf(root);
    Entities named = children;
    named.append(root);
    const Result result = showResult(notifyCumulatedEntityEvent(named, CumulatedEventKind::PreDelete), Severity::Trace);

    // A child that stayed registered would pass for shown, and the next refresh would announce it again.
    for (const EntityPtr& child : children)
        m_vtkIdRegistry.discard(child->getEntityReference().privateId);
    releaseFolder(std::exchange(root, {}));
    return result;
}

std::optional<Result> GeomDisplayModel::ensureLayer(LayerPtr& layer, DisplayLayerKind kind)
{
    if (layer || !m_geomSession)
        return std::nullopt;
    return m_geomSession->createDisplayLayer(kind, layer);
}

} // namespace kvr::zolt::plugin::geometry
