/*
 * Gives the folder of ties its name, reference and properties, and keeps its place under a parent.
 * The parent that was asked for and the one that was settled on are held apart: a part is replaced
 * by its first instance, and while the settled parent is null the request is tried again by the
 * calls that need it. Children are filed by name, but told apart by id when one is removed.
 */
#include "lumivane/ties/geomdisplaytieedgegroup.h"

#include "lumivane/service/lumivane.h"
#include "lumivane/ties/geomdisplaytieedge.h"

#include <algorithm>

namespace kvr::zolt::plugin::geometry {

UnicodeString GeomDisplayTieEdgeGroup::getName()
{
    return Lumivane::localizedTypeNameByIndex(LocalizedName::Ties);
}

EntityReference GeomDisplayTieEdgeGroup::getEntityReference()
{
    settleParent();
    return referenceOwnedBy(parentInstanceOwner());
}

QEFResult_22_3 GeomDisplayTieEdgeGroup::expandToEntityRefList(QEFSmartPointer<appfw::IEntRefInterface>& container)
{
    // Without the service that makes containers the parent is not looked for either.
    if (!canMakeContainers())
        return {};
    settleParent();
    expandUnderParentInstance(container);
    return {};
}

QEFResult_22_3 GeomDisplayTieEdgeGroup::getProperties(const std::string& name, QEFAny_22_3& value)
{
    return readTieProperty(*this, "tie_MB_icon_container.png", name, value);
}

QEFResult_22_3 GeomDisplayTieEdgeGroup::setParent(const EntityPtr& parent)
{
    // Kept even when a part has no instance yet: settleParent asks again with it, and leaveParent
    // takes the group off this parent, not off the instance in m_parent.
    m_requestedParent = parent;
    if (!parent || !isOfType(parent->getEntityReference().typeId, GeomPluginEntityType::Part)) {
        m_parent = parent;
        return {};
    }

    QEFSequence<QEFSmartPointer<baseplugin::IInstanceInterface>> instances;
    strictCast<baseplugin::IPartInterface>(parent)->getInstances(instances);
    if (!instances.empty())
        m_parent = instances.front();
    return {};
}

void GeomDisplayTieEdgeGroup::settleParent()
{
    if (!m_parent && m_requestedParent)
        setParent(m_requestedParent);
}

// A tie that was renamed in the object model is still filed under its old name, and its new one may be another's key.
QEFResult_22_3 GeomDisplayTieEdgeGroup::removeChild(const EntityPtr& child)
{
    if (!child)
        return {};
    const int tieId = child->getEntityReference().privateId;
    const auto holdsTie = [tieId](const auto& entry) { return entry.second->getEntityReference().privateId == tieId; };

    auto entry = m_children.find(child->getName());
    // The id decides, not the name. If this tie is filed as "A" and now called "B", while another
    // is filed as "B", the lookup hits the other, holdsTie rejects it and the scan finds "A".
    if (entry == m_children.end() || !holdsTie(*entry))
        entry = std::ranges::find_if(m_children, holdsTie);
    if (entry != m_children.end())
        eraseChild(entry->first);
    return {};
}

void GeomDisplayTieEdgeGroup::leaveParent()
{
    // The exchange empties the member before the parent is called, so a second call, or one made
    // from within removeChild, finds null and does nothing.
    if (const EntityPtr parent = std::exchange(m_requestedParent, {}))
        parent->removeChild(this);
}

void GeomDisplayTieEdgeGroup::clear()
{
    leaveParent();
    DisplayFolder::clear();
}

} // namespace kvr::zolt::plugin::geometry
