/*
 * Finds the definition set of a load event and points an association at what it applies to. Each
 * public setter here passes through retarget(), which moves the back reference from the old
 * property to the new one and empties all target fields. A setter therefore has to store its own
 * target after that call, since anything stored earlier would be lost.
 */
#include "host/objectmodel/study.h"

namespace kvr::zolt::host::objectmodel {

QEFSmartPointer<EOM::IEOMLoadDefinitionSetInterface> LoadEvent::getLoadDefinitionSet()
{
    const auto sets = sequenceOf<EOM::IEOMLoadDefinitionSetInterface>(children());
    return sets.empty() ? nullptr : sets.front();
}

void Association::setMeshTarget(const ObjectPtr& target, const EOM::MeshIdList& elementIds, const ObjectPtr& property)
{
    // The first interface that matches decides the kind, so a target that offered both would count
    // as a mesh body.
    if (queryInterface<EOM::IEOMMeshBodyInterface>(target))
        retarget(EOM::AssociationKind::MeshBody, property);
    else if (queryInterface<EOM::IEOMApplicationRegionInterface>(target))
        retarget(EOM::AssociationKind::Region, property);
    else
        retarget(EOM::AssociationKind::MeshMember, property);
    m_target = target;
    m_elementIds = elementIds;
}

void Association::setBodyTarget(int dimension, const QEFSmartPointer<EOM::IEOMGeomBodyInterface>& body,
                                EOM::PropertyKind kind, const ObjectPtr& property)
{
    HOST_THROWING();
    // The dimension and the property kind go no further than this line; the association keeps
    // neither.
    HOST_LOGGED(dimension, kind);
    retarget(EOM::AssociationKind::GeomBody, property);
    m_target = body;
}

void Association::setGeometryTargets(const Geometries& geometries, EOM::PropertyKind kind, const ObjectPtr& property)
{
    HOST_THROWING();
    HOST_LOGGED(kind);
    retarget(EOM::AssociationKind::Geometries, property);
    m_geometries = geometries;
}

void Association::retarget(EOM::AssociationKind kind, const ObjectPtr& property)
{
    // The old property drops its referrer before the new one gains it, so setting the same
    // property again ends with the association still registered.
    if (m_property)
        requireNode(m_property).removeReferrer(*this);
    m_property = property;
    if (m_property)
        requireNode(m_property).addReferrer(*this);

    m_kind = kind;
    m_target.reset();
    m_geometries.clear();
    m_elementIds.clear();
}

} // namespace kvr::zolt::host::objectmodel
