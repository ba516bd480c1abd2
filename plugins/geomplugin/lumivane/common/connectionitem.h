// The base of seed points and tie edges. Each is aggregated by a connector of the object model, which carries its name
// and which it reaches by casting itself, and each has markers whose look in every display state it registers itself.
#pragma once

#include "ddm/attributeset.h"
#include "eom/object.h"
#include "lumivane/common/appaccess.h"
#include "lumivane/common/drawnitem.h"
#include "lumivane/common/primitives.h"

#include <optional>

namespace kvr::zolt::plugin::geometry {

using AttributeSetPtr = QEFSmartPointer<ddm::QEFI3DAttributesAdapterInterface>;

inline constexpr ddm::Rgb connectionColor{95, 245, 245};

void setConnectionDrawFlags(ddm::DisplayAttributeValue& style);

// Fails, naming the file and the one line or the other, when the model or its data manager is missing.
QEFResult_22_3 findDataManager(const DisplayModelPtr& model, DataManagerPtr& manager, std::string_view file,
                               int noModelLine, int noManagerLine);

// Has the display draw the item with the attribute sets that are now in force.
void refreshItem(ddm::QEFIDisplay3DDataManagerInterface& manager, const EntityReference& item);

// Everything but the marker.
void copyDisplayAttributes(ddm::QEFI3DAttributesAdapterInterface& source,
                           ddm::QEFI3DAttributesAdapterInterface& target);

// One of the display's states, such as selected, with the display's own attribute set for it.
class DisplayState
{
public:
    DisplayState(DataManagerPtr manager, int baseSetNumber, int state);

    // A new attribute set, which is of use only when the display has made it.
    struct NewSet
    {
        int id = 0;
        AttributeSetPtr attributes;
    };
    NewSet createSet(int requestedId = 0) const;

    // In this state the items of the type look as the display's own do, but for their size and their marker.
    void assign(const NewSet& set, GeomPluginEntityType type, float size, std::optional<int> markerId = {}) const;

private:
    DataManagerPtr m_manager;
    int m_state;
    AttributeSetPtr m_base;
};

// 0 when the display gives none.
int markerIdOf(ddm::QEFIDisplay3DDataManagerInterface& manager, const std::string& markerName);

template <class Base>
class ConnectionItem : public DrawnItem<Base>
{
public:
    using DrawnItem<Base>::DrawnItem;

    bool isRemovable(bool&) override { return true; }
    int getOperationState(std::uint64_t changeStamp, std::uint64_t updateStamp) override
    {
        const auto object = aggregatorAs<EOM::IEOMObjectInterface>();
        return !object || changeStamp <= updateStamp || object->isUpToDate();
    }

    // The markers and lines are no entities of their own: no reference to them resolves, and a pick names the whole.
    QEFResult_22_3 getVTKIdFromReference(const EntityReference& reference, int& vtkId) override
    {
        vtkId = reference.privateId;
        return QEFResult_22_3::notImplemented();
    }
    QEFResult_22_3 resolveReference(const EntityReference&, EntityReference& resolved) override
    {
        resolved = {};
        return QEFResult_22_3::notImplemented();
    }
    EntityReference getPickEntity(const EntityReference&, int) override { return {.privateId = this->m_vtkId}; }

protected:
    // Empty while nothing aggregates this object.
    template <class Interface>
    QEFSmartPointer<Interface> aggregatorAs()
    {
        return quietCast<Interface>(&this->entity());
    }
};

} // namespace kvr::zolt::plugin::geometry
