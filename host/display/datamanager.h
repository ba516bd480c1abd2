// The display as plug-ins see it: the 3D display data manager with its viewport, over the scene.
#pragma once

#include "ddm/datamanager.h"
#include "host/display/attributeset.h"
#include "host/display/scene.h"
#include "host/display/view.h"

#include <map>

namespace kvr::zolt::host {

// Implements three display interfaces in one object, so the viewport and the view accessor it
// hands out are the object itself. Behind them it holds the scene, the view and the attribute
// sets, which Display reaches through the plain accessors and plug-ins through the overrides. Sets
// are referred to by id: created or looked up first, then registered for a type and display state.
// Sets are added but not removed, so an id once given stays valid.
class DataManager final
    : public QEFObject<ddm::QEFIDisplay3DDataManagerInterface, ddm::QEFIDisplayViewportAdapterInterface,
                       ddm::QEFIViewManipulationAccessorInterface>
{
public:
    DataManager(EntityFramework& entities, Viewport& viewport);

    // A reference into this object, good for as long as the data manager lives.
    Scene& scene() { return m_scene; }
    View& view() { return m_view; }
    // Changes the view that view() returns and mapToViewport() uses, so call it before reading
    // either.
    void fitView();
    // The set that a plug-in has registered for a type and display state; null when there is none.
    const AttributeSet* typeAttributes(int typeId, int displayState) const;

    using ViewportPtr = QEFSmartPointer<ddm::QEFIDisplayViewportAdapterInterface>;
    using AttributesPtr = QEFSmartPointer<ddm::QEFI3DAttributesAdapterInterface>;

    QEFResult_22_3 getEntityNode(const EntityReference& entity, QEFIService& node, ViewportPtr& viewport) override;
    QEFResult_22_3 getViewportAdapter(ViewportPtr& viewport) override;
    QEFResult_22_3
    getViewManipulationAccessor(QEFSmartPointer<ddm::QEFIViewManipulationAccessorInterface>& accessor) override;
    QEFResult_22_3 setItemsState(const QEFSequence<EntityReference>& items, bool visible) override;
    QEFResult_22_3 getItemAttributes(const EntityReference& item, ddm::DisplayAttributeValue& attributes) override;
    QEFResult_22_3 getAttributesAdapter(int setId, AttributesPtr& set) override;
    QEFResult_22_3 createAttributesAdapter(int& setId, AttributesPtr& set) override;
    QEFResult_22_3 setTypeAttributes(int typeId, int displayState, int setId) override;
    QEFResult_22_3 getMarkerId(const std::string& markerName, int& markerId) override;
    QEFResult_22_3 refreshItems(const QEFSequence<EntityReference>& items, int mode, bool immediately) override;
    QEFResult_22_3 setDisplayDataItems(const QEFSmartPointer<appfw::IEntRefInterface>& entity,
                                       const QEFSequence<ddm::DisplayDataItem>& items) override;
    QEFResult_22_3 setTopologyColoring(const QEFSequence<int>& typeIds, float width) override;

    QEFResult_22_3 mapToViewport(const QEFFloat3& point, QEFFloat3& mapped) override;
    QEFResult_22_3 adjustView() override;

private:
    // Compares as signed numbers, so -1 is refused instead of turning into a huge index. With the
    // 13 initial sets, 0 to 12 pass.
    bool isSetId(int setId) const { return setId >= 0 && setId < std::ssize(m_sets); }

    Scene m_scene;
    View m_view = View::isometric();
    // Passed to each node that getEntityNode makes for an item.
    QEFSmartPointer<GraphicsNode> m_rootNode = makeObject<GraphicsNode>();
    std::vector<QEFSmartPointer<AttributeSet>> m_sets; // the id is the position
    // Type id and display state to a position in `m_sets`, checked before it is stored.
    std::map<std::pair<int, int>, int> m_setIdByTypeAndState;
    // Numbered from 1 in the order first asked for; removing a name would let a later one get a
    // number already in use.
    std::map<std::string, int> m_markerIds;
};

} // namespace kvr::zolt::host
