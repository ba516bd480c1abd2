// The 3D display data manager, which pulls geometry from 3D items and keeps it for drawing, and its adapters.
#pragma once

#include "ddm/displayrecords.h"
#include "eom/entityreference.h"
#include "qef/qef.h"

#include <cstdint>

namespace kvr::zolt::appfw {
class IEntRefInterface;
}

namespace kvr::zolt::ddm {

class QEFI3DAttributesAdapterInterface;

// Extra data about some sub-items of an entity.
struct DisplayDataItem
{
    std::int64_t value = 0;
    int kind = 0;
    EntityReference reference;
    QEFSequence<int> ids;
};

class QEFIDisplayLayerAdapterInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIDisplayLayerAdapterInterface, QEFIServiceInterface, "kvr.zolt.ddm.QEFIDisplayLayerAdapter")
    // The layer itself, which offers gfx::QEFIGfxLayerInterface.
    virtual QEFResult_22_3 getGfxLayer(QEFIService& layer) = 0;
};

class QEFIDisplayViewportAdapterInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIDisplayViewportAdapterInterface, QEFIServiceInterface, "kvr.zolt.ddm.QEFIDisplayViewportAdapter")
    // x and y in pixels; z grows away from the viewer.
    virtual QEFResult_22_3 mapToViewport(const QEFFloat3& point, QEFFloat3& mapped) = 0;
};

class QEFIViewManipulationAccessorInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIViewManipulationAccessorInterface, QEFIServiceInterface,
                  "kvr.zolt.ddm.QEFIViewManipulationAccessor")
    // Fits the view to what is shown.
    virtual QEFResult_22_3 adjustView() = 0;
};

class QEFIDisplay3DDataManagerInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIDisplay3DDataManagerInterface, QEFIServiceInterface, "kvr.zolt.ddm.QEFIDisplay3DDataManager")
    // The graphics node of a displayed entity, and the viewport that shows it.
    virtual QEFResult_22_3 getEntityNode(const EntityReference& entity, QEFIService& node,
                                         QEFSmartPointer<QEFIDisplayViewportAdapterInterface>& viewport) = 0;
    virtual QEFResult_22_3 getViewportAdapter(QEFSmartPointer<QEFIDisplayViewportAdapterInterface>& viewport) = 0;
    virtual QEFResult_22_3
    getViewManipulationAccessor(QEFSmartPointer<QEFIViewManipulationAccessorInterface>& accessor) = 0;

    // Shows or hides items.
    virtual QEFResult_22_3 setItemsState(const QEFSequence<EntityReference>& items, bool visible) = 0;
    // The display state of an item: its colour, opacity, visibility and render mode. Fails for an unknown item.
    virtual QEFResult_22_3 getItemAttributes(const EntityReference& item, DisplayAttributeValue& attributes) = 0;

    // One of the display's own attribute sets, by its number.
    virtual QEFResult_22_3 getAttributesAdapter(int setId, QEFSmartPointer<QEFI3DAttributesAdapterInterface>& set) = 0;
    // A new attribute set. `setId` receives its number, whatever it held.
    virtual QEFResult_22_3 createAttributesAdapter(int& setId,
                                                   QEFSmartPointer<QEFI3DAttributesAdapterInterface>& set) = 0;
    // Items of this registered type use that set while they are in this display state.
    virtual QEFResult_22_3 setTypeAttributes(int typeId, int displayState, int setId) = 0;
    virtual QEFResult_22_3 getMarkerId(const std::string& markerName, int& markerId) = 0;
    // Has items redrawn with the attribute sets now in force; it does not pull them again.
    virtual QEFResult_22_3 refreshItems(const QEFSequence<EntityReference>& items, int mode, bool immediately) = 0;

    virtual QEFResult_22_3 setDisplayDataItems(const QEFSmartPointer<appfw::IEntRefInterface>& entity,
                                               const QEFSequence<DisplayDataItem>& items) = 0;
    // Colours the edges of entities of these registered types by their topology; a width of 0 ends it.
    virtual QEFResult_22_3 setTopologyColoring(const QEFSequence<int>& typeIds, float width) = 0;
};

} // namespace kvr::zolt::ddm
