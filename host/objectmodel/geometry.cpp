#include "host/objectmodel/geometry.h"

#include "host/objectmodel/structure.h"

namespace kvr::zolt::host::objectmodel {
namespace {

const ObjectType& bodyType()
{
    static const ObjectType type{.id = ObjectType::named(u"Simulation.GeomBody").id};
    return type;
}

// A trashed geometry keeps its place in a list, unseen, and so is there again when it is revived.
CAEData::IGeometrySequence withoutTrashed(CAEData::IGeometrySequence geometries)
{
    std::erase_if(geometries.edit(), [](const auto& geometry) {
        const Node* node = nodeOfRecord(geometry);
        return node && node->isTrashed();
    });
    return geometries;
}

} // namespace

Body::Body() : Extended(bodyType()) {}

void Body::assignName(const UnicodeString& name)
{
    HOST_THROWING();
    rename(name);
}

QEFSmartPointer<EOM::IEOMGeometryInterface> Body::getGeometry(int typeId, int vtkId)
{
    HOST_THROWING();
    const auto isOwn = [this](const Node& node) { return node.parent() == this && !node.isTrashed(); };
    if (auto known = Project::find<EOM::IEOMGeometryInterface>(project().byVtkId, vtkId, isOwn))
        return known;

    const auto geometry = create<GeometryObject<EOM::IEOMGeometryInterface>>(*this, {}, ObjectType{.id = typeId});
    geometry->bindVtkId(vtkId);
    return geometry;
}

void Body::setDisplayTessellation(const Vectors& points, const QEFSequence<int>& triangleIndices,
                                  const QEFSequence<int>& edgeIndices, const Vectors& normals,
                                  const QEFSequence<int>& normalIndices)
{
    HOST_THROWING();
    m_points = points;
    m_triangleIndices = triangleIndices;
    m_edgeIndices = edgeIndices;
    m_normals = normals;
    m_normalIndices = normalIndices;
}

void Body::getDisplayTessellation(Vectors& points, QEFSequence<int>& triangleIndices, QEFSequence<int>& edgeIndices,
                                  Vectors& normals, QEFSequence<int>& normalIndices)
{
    HOST_THROWING();
    points = m_points;
    triangleIndices = m_triangleIndices;
    edgeIndices = m_edgeIndices;
    normals = m_normals;
    normalIndices = m_normalIndices;
}

NameScope* Body::nameScope()
{
    auto* part = dynamic_cast<Part*>(parent());
    return part ? &part->bodyNames() : nullptr;
}

void Body::releaseLinks()
{
    while (!referrers().empty())
        dynamic_cast<ApplicationRegion&>(*referrers().back()).leaveBody();
}

void ApplicationRegion::setGeometries(const CAEData::IGeometrySequence& geometries)
{
    HOST_THROWING();
    changeUndoably(m_targets, geometries);
    followFirstTarget();
}

void ApplicationRegion::addGeometry(const GeometryRecord& geometry)
{
    HOST_THROWING();
    add(m_targets, geometry);
    followFirstTarget();
}

CAEData::IGeometrySequence ApplicationRegion::getTargets()
{
    HOST_THROWING();
    return withoutTrashed(m_targets);
}

void ApplicationRegion::setSecondaryGeometries(const CAEData::IGeometrySequence& geometries)
{
    HOST_THROWING();
    changeUndoably(m_secondaries, geometries);
}

void ApplicationRegion::addSecondaryGeometry(const GeometryRecord& geometry)
{
    HOST_THROWING();
    add(m_secondaries, geometry);
}

CAEData::IGeometrySequence ApplicationRegion::getSecondaryGeometries()
{
    HOST_THROWING();
    return withoutTrashed(m_secondaries);
}

void ApplicationRegion::setGeomBody(const QEFSmartPointer<CAEData::IGeomBodyInterface>& body)
{
    HOST_THROWING();
    changeBody(nodeOfRecord(body));
}

QEFSmartPointer<CAEData::IGeomBodyInterface> ApplicationRegion::getGeomBody()
{
    HOST_THROWING();
    return m_body ? quietCast<CAEData::IGeomBodyInterface>(m_body->record()) : nullptr;
}

void ApplicationRegion::resetGeomBody()
{
    HOST_THROWING();
    changeBody(nullptr);
}

void ApplicationRegion::setNodeIds(const MeshBodyPtr& meshBody, const EOM::MeshIdList& ids)
{
    HOST_THROWING();
    m_kind = EOM::DomainKind::Nodes;
    m_meshBody = meshBody;
    m_meshIds = ids;
}

void ApplicationRegion::setElementIds(const MeshBodyPtr& meshBody, const EOM::MeshIdList& ids)
{
    HOST_THROWING();
    m_kind = EOM::DomainKind::Elements;
    m_meshBody = meshBody;
    m_meshIds = ids;
}

void ApplicationRegion::releaseLinks()
{
    m_meshBody.reset();
    leaveBody();
}

void ApplicationRegion::add(CAEData::IGeometrySequence& list, const GeometryRecord& geometry)
{
    if (!geometry || list.contains(geometry))
        return;
    if (project().history.isRecording())
        changeUndoably(list, list);
    list.append(geometry);
}

void ApplicationRegion::followFirstTarget()
{
    m_kind = EOM::DomainKind::Geometry;
    if (const Node* first = m_targets.empty() ? nullptr : nodeOfRecord(m_targets[0]))
        changeBody(dynamic_cast<Body*>(first->parent()));
}

void ApplicationRegion::changeBody(Node* body)
{
    if (body == m_body)
        return;
    // Held through its record, a body that is discarded meanwhile reads as none.
    const auto recordOf = [](const Node* node) { return node ? node->record() : nullptr; };
    auto exchange = [this, recordOf, other = recordOf(body)]() mutable {
        moveOnto(nodeOfRecord(std::exchange(other, recordOf(m_body))));
    };
    exchange();
    recordChange(std::move(exchange));
}

void ApplicationRegion::moveOnto(Node* body)
{
    if (m_body)
        m_body->removeReferrer(*this);
    m_body = body;
    if (m_body)
        m_body->addReferrer(*this);
}

} // namespace kvr::zolt::host::objectmodel
