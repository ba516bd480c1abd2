// The display bodies of single instances. While any are in use the ordinary registry is set aside, and they are
// registered in a fresh one.
#include "lumivane/model/geomdisplaymodel.h"

#include "lumivane/bodies/geomdisplaybody.h"
#include "lumivane/common/eomaccess.h"
#include "lumivane/model/modelsupport.h"

namespace kvr::zolt::plugin::geometry {
namespace {

// A body's first child is the geometry object that stands for the body itself.
int storedVtkIdOf(EOM::IEOMObjectInterface& body)
{
    const EOM::IEOMObjectSequence children = orEmpty([&] { return body.getChildren(); });
    const auto geometry = children.empty() ? nullptr : quietCast<EOM::IEOMGeometryInterface>(children.front());
    return geometry ? geometry->getTransientId() : 0;
}

void setUpInstanceBody(GeomDisplayBody& body, EOM::IEOMObjectInterface& object, const DisplayModelPtr& model, int vtkId)
{
    body.setModelAndId(model, vtkId);
    body.setGeometryLoaded(object.isGeometryLoaded());
    const auto part = quietCast<EOM::IEOMPartInterface>(object.getParent());
    if (!part)
        return;

    body.setParent(quietCast<appfw::IEntityInterface>(part));
    if (const auto instance = firstInstanceOf(part))
        body.setInstance(instance);
    appfw::CommandPtr unused;
    body.setProperty("name", QEFAny_22_3(object.getName()), unused);
    body.attachToPart(part);
}

} // namespace

appfw::EntityPtr GeomDisplayModel::getOrCreateInstanceBody(const ObjectPtr& object, const QEFUUID& instanceKey)
{
    const auto record = object ? quietCast<CAEData::IGeomBodyInterface>(object->getPersistentObject()) : nullptr;
    if (!record)
        return {};

    QEFIService unused;
    record->getObject(unused);
    const int vtkId = storedVtkIdOf(*object);
    record->setGeometryId({.vtkId = vtkId});
    record->setVTKId(vtkId);

    const BodyPtr body = objectAs<GeomDisplayBody>(quietCast<QEFIGeometryDisplayEntityInterface>(object));
    if (!body)
        return {};
    const QEFUUID bodyKey = object->getGuid();
    if (!std::exchange(m_registrySetAside, true))
        m_vtkIdRegistry.swapEntries(m_savedVtkIdRegistry);

    auto& bodies = m_instanceBodies[instanceKey];
    if (const auto known = bodies.find(bodyKey); known != bodies.end())
        return known->second;

    setUpInstanceBody(*body, *object, this, vtkId);
    bodies.emplace(bodyKey, body);
    m_vtkIdRegistry.insert(vtkId, body);
    return body;
}

appfw::EntityPtr GeomDisplayModel::removeInstanceBody(const ObjectPtr& object, const QEFUUID& instanceKey)
{
    const auto bodies = m_instanceBodies.find(instanceKey);
    if (!object || bodies == m_instanceBodies.end() || bodies->second.erase(object->getGuid()) == 0)
        return {};

    // An instance's last body takes the whole registry of instance bodies with it.
    if (bodies->second.empty() && std::exchange(m_registrySetAside, false)) {
        m_vtkIdRegistry.swapEntries(m_savedVtkIdRegistry);
        m_savedVtkIdRegistry.takeAll();
    }
    return {};
}

} // namespace kvr::zolt::plugin::geometry
