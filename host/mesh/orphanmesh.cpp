#include "host/mesh/orphanmesh.h"

#include "geomutil/utility.h"
#include "host/objectmodel/study.h"

namespace kvr::zolt::host {

OrphanMesh::OrphanMesh(Mesh mesh, MeshBodyPtr meshBody) : m_mesh(std::move(mesh)), m_meshBody(std::move(meshBody))
{
    install(this);
    plugin::geometry::Utility::setNodeLocator([this](const EntityReference& node, gsc::GSCPointStruct& location) {
        const auto position = m_mesh.positionOf(node.privateId);
        if (!position)
            return QEFResult_22_3::notImplemented();
        location = *position;
        return QEFResult_22_3();
    });
}

OrphanMesh::~OrphanMesh()
{
    for (const auto& [id, topology] : m_topologies)
        topology.view->clearLists();
    plugin::geometry::Utility::setNodeLocator({});
    install(nullptr);
}

void OrphanMesh::registerView(const ViewPtr& view, GeometryPtr geometry)
{
    m_topologies[view->getTopoId()] = {view, std::move(geometry)};
}

void OrphanMesh::flush()
{
    for (const auto& [guid, association] : std::exchange(m_trimmedAssociations, {})) {
        if (association->getElementIds().empty())
            addToRemoveObjects(association);
    }
    for (const ObjectPtr& object : std::exchange(m_removalQueue, {})) {
        if (!object->isDeleted())
            object->getPersistentObject()->deleteObject();
    }
}

OrphanMesh::ViewPtr OrphanMesh::getMeshTopoService(int topoId)
{
    const auto found = m_topologies.find(topoId);
    return found == m_topologies.end() ? nullptr : found->second.view;
}

OrphanMesh::GeometryPtr OrphanMesh::getTopoIEOMGeometry(int topoId)
{
    const auto found = m_topologies.find(topoId);
    return found == m_topologies.end() ? nullptr : found->second.geometry;
}

bool OrphanMesh::getAssociationToRestElements(const AssociationPtr& association, RestElements& rest)
{
    rest.elementIds = association->getElementIds();
    return m_trimmedAssociations.contains(association->getGuid());
}

void OrphanMesh::updateAssociationToRestElements(const AssociationPtr& association, const RestElements& rest)
{
    objectmodel::requireNode<objectmodel::Association>(association).setElementIds(rest.elementIds);
    m_trimmedAssociations.emplace(association->getGuid(), association);
}

} // namespace kvr::zolt::host
