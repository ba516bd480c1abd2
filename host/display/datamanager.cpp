/*
 * Answers the plug-ins' calls to the display. Questions about items go to the scene and questions
 * about positions to the view, while attribute sets and marker ids are kept here. A set gets its
 * id when it is created, may then be registered for a type and display state, and is found again
 * by typeAttributes(). Some calls change nothing: they are logged and report success.
 */
#include "host/display/datamanager.h"

#include "appfw/entref.h"
#include "host/support/callmonitor.h"

#include <fmt/ranges.h>

namespace kvr::zolt::host {

// The display's own sets stand for states such as selected and pointed at; each has a shade of its own.
DataManager::DataManager(EntityFramework& entities, Viewport& viewport) : m_scene(entities, viewport)
{
    // These take ids 0 to 12, so the first set a plug-in creates gets 13.
    constexpr int ownSetCount = 13;
    for (int id = 0; id < ownSetCount; ++id) {
        // Green runs from 96 to 240 in steps of 12. It must fit in 8 bits: id 13 would still give
        // 252, but id 14 would wrap from 264 to 8.
        const ddm::Rgb shade{255, std::uint8_t(96 + 12 * id), 0};
        m_sets.push_back(makeObject<AttributeSet>());
        m_sets.back()->values = {.color = shade,
                                 .size = 8,
                                 .linesShown = true,
                                 .lineColor = shade,
                                 .lineWidth = 3,
                                 .facesShown = true,
                                 .faceColor = shade};
    }
}

// Gathers the points of every shown item into one list; with nothing shown, the view is given an
// empty one.
void DataManager::fitView()
{
    std::vector<QEFFloat3> points;
    for (const SceneItem* item : m_scene.shownItems())
        points.insert(points.end(), item->drawing.points.begin(), item->drawing.points.end());
    m_view.fit(points);
}

const AttributeSet* DataManager::typeAttributes(int typeId, int displayState) const
{
    const auto entry = m_setIdByTypeAndState.find({typeId, displayState});
    // Needs no range check, as setTypeAttributes stores only ids that isSetId() accepts.
    return entry == m_setIdByTypeAndState.end() ? nullptr : m_sets[entry->second].get();
}

// No node is no failure: a folder is taken out of its layer after the event that has already dropped it.
QEFResult_22_3 DataManager::getEntityNode(const EntityReference& entity, QEFIService& node, ViewportPtr& viewport)
{
    HOST_FALLIBLE();
    const SceneItem* item = m_scene.find(entity);
    // Made at the first request and kept on the item, so that later requests get the same node.
    if (item && !item->node)
        item->node = makeObject<GraphicsNode>(m_rootNode);
    node = item ? item->node : nullptr;
    viewport = this;
    return {};
}

// The data manager is its own viewport adapter, and its own view accessor below.
QEFResult_22_3 DataManager::getViewportAdapter(ViewportPtr& viewport)
{
    HOST_FALLIBLE();
    viewport = this;
    return {};
}

QEFResult_22_3
DataManager::getViewManipulationAccessor(QEFSmartPointer<ddm::QEFIViewManipulationAccessorInterface>& accessor)
{
    HOST_FALLIBLE();
    accessor = this;
    return {};
}

// An unknown item does not stop the rest: the others are still switched, and the failure is
// reported at the end. An empty list succeeds.
QEFResult_22_3 DataManager::setItemsState(const QEFSequence<EntityReference>& items, bool visible)
{
    HOST_FALLIBLE();
    bool allKnown = true;
    for (const EntityReference& item : items)
        allKnown &= m_scene.setVisible(item, visible);
    return allKnown ? QEFResult_22_3() : QEFResult_22_3::notImplemented();
}

QEFResult_22_3 DataManager::getItemAttributes(const EntityReference& item, ddm::DisplayAttributeValue& attributes)
{
    HOST_FALLIBLE();
    const SceneItem* found = m_scene.find(item);
    if (!found)
        return QEFResult_22_3::notImplemented();
    attributes = found->drawing.attributes;
    return {};
}

// Hands out the stored set itself, so what the caller sets on it shows up in typeAttributes().
QEFResult_22_3 DataManager::getAttributesAdapter(int setId, AttributesPtr& set)
{
    HOST_FALLIBLE();
    HOST_LOGGED(setId);
    if (!isSetId(setId))
        return QEFResult_22_3::notImplemented();
    set = m_sets[setId];
    return {};
}

QEFResult_22_3 DataManager::createAttributesAdapter(int& setId, AttributesPtr& set)
{
    HOST_FALLIBLE();
    // The id is the position the new set is about to take, so it must be read before the set is
    // appended.
    setId = int(m_sets.size());
    set = m_sets.emplace_back(makeObject<AttributeSet>());
    return {};
}

QEFResult_22_3 DataManager::setTypeAttributes(int typeId, int displayState, int setId)
{
    HOST_FALLIBLE();
    if (!isSetId(setId))
        return QEFResult_22_3::notImplemented();
    // A second registration for the same type and state replaces the first.
    m_setIdByTypeAndState[{typeId, displayState}] = setId;
    return {};
}

QEFResult_22_3 DataManager::getMarkerId(const std::string& markerName, int& markerId)
{
    HOST_FALLIBLE();
    // Inserts only a new name, numbered by the size before the insertion: the first name gets 1,
    // the second 2, and asking for the first again gives 1.
    markerId = m_markerIds.emplace(markerName, int(m_markerIds.size()) + 1).first->second;
    return {};
}

// Refreshes nothing; the scene is updated through the entity events that Display follows.
QEFResult_22_3 DataManager::refreshItems(const QEFSequence<EntityReference>& items, int mode, bool immediately)
{
    HOST_FALLIBLE();
    HOST_LOGGED(items.size(), mode, immediately);
    return {};
}

QEFResult_22_3 DataManager::setDisplayDataItems(const QEFSmartPointer<appfw::IEntRefInterface>& entity,
                                                const QEFSequence<ddm::DisplayDataItem>& items)
{
    HOST_FALLIBLE();
    for (const ddm::DisplayDataItem& item : items) {
        // A null entity is logged as id 0.
        HOST_LOGGED(entity ? entity->getReference().privateId : 0, item.kind, item.reference.privateId);
    }
    return {};
}

QEFResult_22_3 DataManager::setTopologyColoring(const QEFSequence<int>& typeIds, float width)
{
    HOST_FALLIBLE();
    HOST_LOGGED(fmt::format("{}", typeIds), width);
    return {};
}

// Uses the view as it is now, so the result for a point can change after fitView().
QEFResult_22_3 DataManager::mapToViewport(const QEFFloat3& point, QEFFloat3& mapped)
{
    HOST_FALLIBLE();
    mapped = m_view.map(point);
    return {};
}

QEFResult_22_3 DataManager::adjustView()
{
    HOST_FALLIBLE();
    fitView();
    return {};
}

} // namespace kvr::zolt::host
