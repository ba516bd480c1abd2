// Loading a region and letting its data go; its tie to the owning body.
#include "lumivane/regions/regionitem.h"

#include "geomutil/errors.h"
#include "lumivane/bodies/geomdisplaybody.h"
#include "lumivane/common/sessiontools.h"
#include "lumivane/common/typefamilies.h"

namespace kvr::zolt::plugin::geometry {

// The cast gives null when there is no owning entity or it is not a body, so each use of
// m_owningBody has to test it first.
RegionItem::RegionItem(DisplayObject& object, const Traits& traits, const DisplayEntityPtr& owningEntity)
    : m_owningBody(dynamic_cast<GeomDisplayBody*>(owningEntity.get())), m_object(object), m_traits(traits)
{}

QEFSmartPointer<QEFIGeomSessionInterface> RegionItem::geometrySession() const
{
    return geomSessionOf(displayModel());
}

// Null both without a body and with one that is not deferred, so callers need a single test.
GeomDisplayBody* RegionItem::deferredBody() const
{
    return m_owningBody && m_owningBody->isDeferred() ? m_owningBody : nullptr;
}

appfw::EntityPtr RegionItem::bodyEntity() const
{
    return m_owningBody ? &m_owningBody->entity() : nullptr;
}

CAEData::GeometryIdRecord RegionItem::getEOMInfo() const
{
    return m_owningBody ? m_owningBody->getBodyEOMInfo() : CAEData::GeometryIdRecord();
}

QEFResult_22_3 RegionItem::initialize()
{
    // While the body is deferred, the core is not asked: id and kind are taken from the body and
    // no lists are built. The region is marked New all the same, and the error tells the caller
    // that it has no entity yet.
    if (GeomDisplayBody* body = deferredBody()) {
        m_persistentId = body->getPersistentId();
        m_entityKind = body->getBodyKind();
        m_updateState = ddm::UpdateState::New;
        return geomError(GEOM_ERR_NO_ENTITY_FOR_ID);
    }

    if (auto result = loadIdentity(); !result.isOk())
        return result;
    // Has to come before the lists are built, because they are built under this setting.
    if (const auto model = displayModel())
        m_alternateEdgeKinds = model->getAlternateEdgeKinds();
    buildDisplayIdLists();
    m_updateState = ddm::UpdateState::New;
    return {};
}

QEFResult_22_3 RegionItem::loadIdentity()
{
    // Ids of 0 or below are not looked up and end in the same error as an unknown id.
    const auto coreEntity = vtkId() > 0 ? getGSCEntity(vtkId()) : nullptr;
    if (!coreEntity)
        return geomError(GEOM_ERR_NO_ENTITY_FOR_ID);
    if (auto result = coreEntity->GetEntityType(m_entityKind); !result.isOk())
        return result;
    // An entity without this interface skips the loading. The check at the end then fails, unless
    // a persistent id is already held.
    if (const auto topology = quietCast<gsc::QEFIVTKTopologyEntityInterface>(coreEntity)) {
        if (auto result = loadPersistentId(*topology); !result.isOk()) {
            m_persistentId.clear();
            return result;
        }
    }
    return m_persistentId.empty() ? geomError(GEOM_ERR_NO_ENTITY_FOR_ID) : QEFResult_22_3();
}

void RegionItem::rebuild()
{
    buildDisplayIdLists();
    m_updateState = ddm::UpdateState::Changed;
}

void RegionItem::setAlternateEdgeKinds(bool on)
{
    // The sub-edge lists begin at categoryCount, which is 7. They are emptied here so that none
    // filled earlier outlives the setting, and the flag is changed before rebuild() so that the
    // new lists follow it.
    if (!on)
        emptyEdgeLists(EdgeList::categoryCount);
    m_alternateEdgeKinds = on;
    rebuild();
}

void RegionItem::releaseDisplayData()
{
    // The Unknown kind also marks data that has been let go. It is set last, so a second call
    // returns at once.
    if (m_entityKind == gsc::VTKEntityType::Unknown)
        return;
    emptyEdgeLists();
    m_faceIdLists = m_drawnFaceIdLists = {};
    m_vertexIds = m_drawnVertexIds = {};
    m_suppressedVertexIds = m_drawnSuppressedVertexIds = {};
    m_pointIndexMap = {};
    m_entityKind = gsc::VTKEntityType::Unknown;
}

// The body counts the regions that have not reported, so this one is marked first.
QEFResult_22_3 RegionItem::registerDisplayProperties()
{
    if (!std::exchange(m_displayPropertiesRegistered, true) && m_owningBody)
        m_owningBody->registerDisplayProperties();
    return {};
}

// A reference to a body that is not faceted means this region, whichever body it names.
QEFResult_22_3 RegionItem::getVTKIdFromReference(const EntityReference& reference, int& ownId) const
{
    ownId = 0;
    // The ids go into the error as unsigned numbers: -5 is reported as 4294967291. The output id
    // stays 0 on this path.
    if (!isUnfacetedBodyType(reference.typeId))
        return geomError(GEOM_ERR_GEOMETRY_MISSING, std::int64_t{static_cast<unsigned>(reference.privateId)},
                         std::int64_t{static_cast<unsigned>(reference.subId)});
    ownId = vtkId();
    return {};
}

QEFResult_22_3 RegionItem::resolveReference(const EntityReference& reference, EntityReference& resolved) const
{
    int ownId = 0;
    const auto result = getVTKIdFromReference(reference, ownId);
    // Owner and type are kept and the private id is replaced: for region 12, a reference to body
    // 40 comes back with 12. The sub-id is not carried over, and a failure gives an empty
    // reference.
    resolved = result.isOk() ? EntityReference{reference.owner, reference.typeId, ownId} : EntityReference();
    return result;
}

// A picked face, edge or vertex comes back as it is: the display finds its id through getSubItemIdList.
EntityReference RegionItem::getPickEntity(const EntityReference& picked, int subIndex) const
{
    EntityReference resolved;
    // The sub-index can show up in the error of a failed lookup but not in the resolved reference.
    // That error is dropped, as failing here just means that the pick is returned unchanged.
    const auto result = resolveReference({picked.owner, picked.typeId, picked.privateId, subIndex}, resolved);
    return result.isOk() ? resolved : picked;
}

QEFResult_22_3 RegionItem::report(const QEFResult_22_3& result, std::string_view call, int line) const
{
    // The file name comes from the traits, so an error raised in this shared code names the file
    // given by the concrete class. The line must therefore be passed in by the caller.
    return ShowGSCError(result, call, m_traits.sourceFile, line);
}

QEFResult_22_3 RegionItem::failure(int code, const std::string& message, int line) const
{
    return geomError(code, message, line, std::string(m_traits.sourceFile));
}

} // namespace kvr::zolt::plugin::geometry
