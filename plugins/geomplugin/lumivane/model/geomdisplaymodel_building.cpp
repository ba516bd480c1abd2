// The display objects that the model makes itself, and their place in the entity tree. Bodies come from the object
// model, and faces, edges and vertices from their managers.
#include "lumivane/model/geomdisplaymodel.h"

#include "lumivane/common/displayobject.h"
#include "lumivane/model/modelsupport.h"

namespace kvr::zolt::plugin::geometry {

using gsc::VTKEntityType;

// Works in stages: construct, attach to the tree, register under the id. The entity is returned
// once it is constructed, even when a later stage fails; the failure is only traced.
appfw::EntityPtr GeomDisplayModel::createDisplayEntityForVTKId(int vtkId, const EntityPtr& parent)
{
    const auto queryTool = getGSCQueryToolFromGeomSession();
    if (!queryTool || vtkId <= 0)
        return {};
    CoreEntityPtr coreEntity;
    checkCoreCall(queryTool->GetEntityByID(vtkId, coreEntity), "spGSCQueryTool->GetEntityByID(vtkId, spVTKEntity)",
                  1575);
    if (!coreEntity)
        return {};

    VTKEntityType kind{};
    EntityPtr entity;
    Result result = coreEntity->GetEntityType(kind);
    // For faces, edges and vertices this succeeds without an entity, so the two steps below are
    // skipped and null is returned.
    if (result.isOk())
        result = constructDisplayEntity(kind, vtkId, parent, entity);
    if (entity)
        result = attachDisplayEntity(coreEntity, entity, parent);
    // Registration waits for attachment to succeed, so the model does not keep under its id an
    // object that has no place in the tree.
    if (entity && result.isOk())
        result = registerDisplayEntity(vtkId, entity);
    showResult(result, Severity::Trace, true);
    return entity;
}

QEFResult_22_3 GeomDisplayModel::constructDisplayEntity(VTKEntityType kind, int vtkId, const EntityPtr& parent,
                                                        EntityPtr& entity)
{
    const auto initializeUnderParent = [&](const QEFIService& object) {
        // Set before initialize runs, so the object has its parent by then. The parent may be
        // null, in which case attachDisplayEntity looks for one.
        strictCast<appfw::IEntityInterface>(object)->setParent(parent);
        return initializeDisplayEntity(object, entity);
    };

    try {
        switch (kind) {
        case VTKEntityType::Sketch2D:
            // A sketch without a parent is made as a sketch root instead of a sketch under a null
            // parent.
            return parent ? initializeUnderParent(createGeomDisplaySketch(this, vtkId))
                          : initializeDisplayEntity(createGeomDisplaySketchRoot(this, vtkId), entity);
        case VTKEntityType::DatumPoint:
        case VTKEntityType::DatumAxis:
        case VTKEntityType::DatumPlane:
            return initializeUnderParent(createGeomDisplayDatum(this, vtkId));
        case VTKEntityType::HardPoint:
            return initializeUnderParent(createGeomDisplaySeedPoint(this, vtkId));
        case VTKEntityType::Face:
        case VTKEntityType::Edge:
        case VTKEntityType::Vertex:
            return {};
        default:
            return geomError(GEOM_ERR_UNSUPPORTED_KIND);
        }
    } catch (...) {
        return geomError(GEOM_ERR_CREATE_DISPLAY_ENTITY_FAILED, vtkId);
    }
}

QEFResult_22_3 GeomDisplayModel::initializeDisplayEntity(const QEFIService& object, EntityPtr& entity)
{
    // The cast throws for an object that is no DisplayObject, and the handler in
    // constructDisplayEntity turns that into an error.
    auto& displayObject = dynamic_cast<DisplayObject&>(*object);
    const Result result = displayObject.initialize();
    // entity stays null when initialization fails, which is how createDisplayEntityForVTKId knows
    // to stop.
    if (result.isOk())
        entity = &displayObject.entity();
    return result;
}

QEFResult_22_3 GeomDisplayModel::attachDisplayEntity(const CoreEntityPtr& coreEntity, const EntityPtr& entity,
                                                     const EntityPtr& parent)
{
    if (!entity)
        return geomError(GEOM_ERR_GEOMETRY_MISSING);

    // Parts and assemblies are the base plug-in's: it places them, and lists their children.
    const EntityPtr owner = parent ? parent : findParentDisplayEntity(coreEntity);
    // Only a part or an assembly may be without an owner, and then only when there is a base model
    // to place it.
    if (!owner) {
        if (!isPartOrAssemblyType(entity->getEntityReference().typeId))
            return geomError(GEOM_ERR_NO_PARENT_ENTITY);
        return getBasePluginModel() ? Result() : geomError(GEOM_ERR_NO_BASE_MODEL);
    }
    if (isPartOrAssemblyType(owner->getEntityReference().typeId))
        return {};

    // The parent is set here only after the owner has taken the child.
    const Result result = owner->addChild(entity, entity->getName());
    return result.isOk() ? entity->setParent(owner) : result;
}

appfw::EntityPtr GeomDisplayModel::findParentDisplayEntity(const CoreEntityPtr& coreEntity)
{
    EntityPtr parent;
    // A failed search is traced and gives null, the same as finding no owner.
    showResult(coreEntity ? findOwnerEntity(coreEntity, parent) : geomError(GEOM_ERR_UNSUPPORTED_KIND),
               Severity::Trace);
    return parent;
}

QEFResult_22_3 GeomDisplayModel::findOwnerEntity(const CoreEntityPtr& coreEntity, EntityPtr& owner)
{
    const auto topology = quietCast<gsc::QEFIVTKTopologyEntityInterface>(coreEntity);
    if (!topology)
        return {};
    Ids parentIds;
    Result result = topology->GetParents(parentIds);
    // Only the first parent counts. An entity without parents, or whose first parent id is 0 or
    // less, ends the search with the result of GetParents and no owner set, so having no owner is
    // not an error here.
    if (!result.isOk() || parentIds.empty() || parentIds.front() <= 0 || !m_geomSession)
        return result;

    const int ownerId = parentIds.front();
    const auto coreOwner = quietCast<gsc::QEFIVTKEntityInterface>(m_geomSession->getVTKEntity(ownerId));
    VTKEntityType ownerKind{};
    if (coreOwner)
        result = coreOwner->GetEntityType(ownerKind);
    if (!coreOwner || !result.isOk())
        return result;

    if (ownerKind == VTKEntityType::Instance) {
        const auto queryTool = getGSCQueryToolFromGeomSession();
        int vtkId = 0;
        int assemblyId = 0;
        if (queryTool)
            result = coreEntity->GetVTKID(vtkId);
        if (result.isOk() && vtkId > 0)
            result = queryTool->GetTopologyParent(vtkId, VTKEntityType::Assembly, assemblyId);
        if (!result.isOk() || assemblyId <= 0)
            return result;
    } else if (ownerKind != VTKEntityType::Assembly && ownerKind != VTKEntityType::Part) {
        // An owner of another kind, such as a sketch, is looked up by its id among this model's
        // own display objects.
        owner = quietCast<appfw::IEntityInterface>(getDisplayEntityByVTKId(ownerId));
        return {};
    }

    if (!getApplicationEntityById(ownerId, owner).isOk())
        owner.reset();
    return {};
}

} // namespace kvr::zolt::plugin::geometry
