// Mirrors the parts, assemblies and instances of the geometry core in the object model, and keeps the names of the two
// sides in step. Nothing is taken back after a failure.
#include "lumivane/model/geomdisplaymodel.h"

#include "lumivane/common/names.h"
#include "lumivane/model/modelsupport.h"
#include "lumivane/model/partrepresentations.h"

namespace kvr::zolt::plugin::geometry {
namespace {

using gsc::VTKEntityType;
using Result = QEFResult_22_3;
using Instances = EOM::IEOMInstanceSequence;

constexpr std::string_view getEntityCallText = "spGSCQueryTool->GetEntityByID(vtkId, spVTKEntity)";

// Empty, after showing the failure, when it cannot be read.
template <class Named>
UnicodeString readName(Named& entity)
{
    UnicodeString name;
    return showResult(entity.GetName(name), Severity::Trace).isOk() ? name : UnicodeString();
}

// The core's name with what the application forbids replaced, on both sides.
template <class Named>
UnicodeString readSanitizedName(const CoreEntityPtr& entity)
{
    const auto named = quietCast<Named>(entity);
    UnicodeString name = named ? readName(*named) : UnicodeString();
    if (sanitizeName(name))
        named->SetName(name);
    return name;
}

UnicodeString getAssemblyName(const CoreEntityPtr& entity)
{
    return readSanitizedName<gsc::QEFIVTKAssemblyModelInterface>(entity);
}

UnicodeString getPartName(const CoreEntityPtr& entity)
{
    return readSanitizedName<gsc::QEFIVTKPartInterface>(entity);
}

Result setAssemblyName(const CoreEntityPtr& entity, const UnicodeString& name)
{
    const auto assembly = quietCast<gsc::QEFIVTKAssemblyModelInterface>(entity);
    return assembly && readName(*assembly) != name ? assembly->SetName(name) : Result();
}

Instances instancesOfMaster(const GeomDisplayModel::ObjectPtr& master)
{
    return orEmpty([&] {
        if (const auto assembly = quietCast<EOM::IEOMAssemblyInterface>(master))
            return assembly->getInstances();
        const auto part = quietCast<EOM::IEOMPartInterface>(master);
        return part ? part->getInstances() : Instances();
    });
}

// The name of the first core instance of a part or assembly; empty when there is none.
UnicodeString firstCoreInstanceName(const CoreEntityPtr& master)
{
    gsc::GSCInstanceList instances;
    if (const auto assembly = quietCast<gsc::QEFIVTKAssemblyModelInterface>(master))
        assembly->GetInstances(instances);
    else if (const auto part = quietCast<gsc::QEFIVTKPartInterface>(master))
        part->GetInstances(instances);
    if (instances.empty() || !instances.front())
        return {};

    UnicodeString name;
    instances.front()->GetName(name);
    if (sanitizeName(name))
        instances.front()->SetName(name);
    return name;
}

void nameFirstInstance(EOM::IEOMInstanceInterface& instance, EOM::IEOMObjectInterface& master,
                       const CoreEntityPtr& coreMaster)
{
    const UnicodeString coreName = firstCoreInstanceName(coreMaster);
    const UnicodeString name = coreName.isEmpty() ? master.getName() : coreName;
    if (instance.getName() != name)
        orEmpty([&] { instance.setName(name); });
}

void propagateChange(EOM::IEOMInstanceInterface& instance)
{
    instance.propagateOperation(0, instance.getModificationStamp());
}

} // namespace

Result GeomDisplayModel::buildObjectModelForGSCEntity(int vtkId, const InstancePtr& parent,
                                                      const gsc::GSCMatrix& transform, Instances& topInstances)
try {
    if (vtkId <= 0)
        return geomError(GEOM_ERR_OBJECT_NOT_FOUND);
    const auto queryTool = getGSCQueryToolFromGeomSession();
    if (!getActiveCoreSession() || !queryTool)
        return geomError(GEOM_ERR_VTK_ENTITY_NOT_FOUND);
    if (Result result = ensureEomModel(); !result.isOk())
        return result;

    CoreEntityPtr coreEntity;
    if (!checkCoreCall(queryTool->GetEntityByID(vtkId, coreEntity), getEntityCallText, 4227).isOk() || !coreEntity)
        return geomError(GEOM_ERR_OBJECT_NOT_FOUND);
    VTKEntityType kind{};
    if (Result result = coreEntity->GetEntityType(kind); !result.isOk())
        return result;
    if (kind != VTKEntityType::Assembly && kind != VTKEntityType::Part && !gsc::isInstance(kind))
        return geomError(GEOM_ERR_NOT_PART_OR_ASSEMBLY);

    InstancePtr instance;
    bool existed = false;
    const Result result = gsc::isInstance(kind) ? buildInstanceOfMaster(coreEntity, parent, transform, instance)
                                                : buildPartOrAssemblyInstance(coreEntity, parent, instance, existed);
    if (!parent && instance) {
        if (Result placed = placeInstance(*instance, transform); !placed.isOk())
            return placed;
        topInstances.append(instance);
    }
    return result;
} catch (...) {
    return currentExceptionResult();
}

Result GeomDisplayModel::buildPartOrAssemblyInstance(const CoreEntityPtr& coreEntity, const InstancePtr& parent,
                                                     InstancePtr& instance, bool& existed)
{
    VTKEntityType kind{};
    Result result = coreEntity->GetEntityType(kind);
    if (result.isOk())
        result = getOrCreatePartInstance(coreEntity, instance, existed);
    if (!result.isOk() || existed)
        return result;

    const ObjectPtr master = masterOf(instance);
    const bool isAssembly = kind == VTKEntityType::Assembly;
    if (isAssembly != isObjectOfType(master, GeomPluginEntityType::Assembly))
        return geomError(GEOM_ERR_OBJECT_NOT_FOUND);

    const Instances instances = instancesOfMaster(master);
    if (!m_multiInstanceEnabled && !instances.empty() && instances.front())
        nameFirstInstance(*instances.front(), *master, coreEntity);
    attachInstancesToParent(instances, parent);
    return isAssembly ? buildAssemblyMembers(coreEntity, instance) : Result();
}

// Members are placed where their assembly is: the master records are asked for, but give no placement.
Result GeomDisplayModel::buildAssemblyMembers(const CoreEntityPtr& assembly, const InstancePtr& instance)
{
    Result result;
    const Ids childIds = childIdsOf(assembly, result);
    if (!result.isOk())
        return result;

    Ids instanceIds;
    QEFSequence<gsc::GSCMasterRecord> records;
    result = getInstanceMasterRecords(childIds, instanceIds, records);
    if (!result.isOk() && instanceIds.size() == records.size())
        return result;

    for (const int childId : childIds) {
        Instances none;
        showResult(buildObjectModelForGSCEntity(childId, instance, gsc::identityMatrix, none), Severity::Warning);
    }
    return childIds.empty() ? result : Result();
}

Result GeomDisplayModel::buildInstanceOfMaster(const CoreEntityPtr& coreEntity, const InstancePtr& parent,
                                               const gsc::GSCMatrix& transform, InstancePtr& instance)
{
    const auto coreInstance = quietCast<gsc::QEFIVTKInstanceInterface>(coreEntity);
    if (!coreInstance)
        return geomError(GEOM_ERR_OBJECT_NOT_FOUND);

    int masterId = 0;
    coreInstance->GetMasterEntityId(masterId);
    CoreEntityPtr coreMaster;
    Result result = checkCoreCall(getGSCQueryToolFromGeomSession()->GetEntityByID(masterId, coreMaster),
                                  "spGSCQueryTool->GetEntityByID(vtkMasterEntityId, spMasterVTKEntity)", 4721);
    if (!result.isOk() || !coreMaster)
        return geomError(GEOM_ERR_OBJECT_NOT_FOUND);

    bool existed = false;
    result = buildPartOrAssemblyInstance(coreMaster, parent, instance, existed);
    if (!result.isOk())
        return result;

    // A master comes with its first instance.
    if (!existed)
        return placeInstance(*instance, transform);
    const ObjectPtr master = masterOf(std::exchange(instance, {}));
    return master ? createFurtherInstance(parent, master, transform, instance) : result;
}

Result GeomDisplayModel::getOrCreatePartInstance(const CoreEntityPtr& coreEntity, InstancePtr& instance, bool& existed)
{
    int vtkId = 0;
    Result result = coreEntity->GetVTKID(vtkId);
    if (!result.isOk())
        return result;

    instance = valueOrEmpty(m_eomObjectByVtkId, vtkId);
    existed = instance && GeomUtilIsInstance(instance->getTypeId());
    if (!instance) {
        result = createPartInstance(coreEntity, instance);
        if (result.isOk())
            m_eomObjectByVtkId.emplace(vtkId, instance);
    }
    return instance ? result : geomError(GEOM_ERR_NO_INSTANCE);
}

// The object model may adjust a name to keep it unique; the core then follows.
Result GeomDisplayModel::createPartInstance(const CoreEntityPtr& coreEntity, InstancePtr& instance)
{
    if (!m_geomSession || !m_eomModel)
        return geomError(GEOM_ERR_OBJECT_NOT_FOUND);
    VTKEntityType kind{};
    Result result = coreEntity->GetEntityType(kind);
    if (!result.isOk())
        return result;

    if (kind == VTKEntityType::Assembly) {
        const UnicodeString name = getAssemblyName(coreEntity);
        instance = orEmpty([&] { return m_eomModel->addAssembly(name); });
        if (const ObjectPtr assembly = masterOf(instance); assembly && assembly->getName() != name)
            result = setAssemblyName(coreEntity, assembly->getName());
    } else if (kind == VTKEntityType::Part) {
        const UnicodeString name = getPartName(coreEntity);
        instance = orEmpty([&] { return m_eomModel->addPart(name); });
        if (const ObjectPtr part = masterOf(instance))
            result = bindPart(coreEntity, part, name);
    } else {
        return geomError(GEOM_ERR_EOM_OBJECT_FAILED);
    }
    return instance ? result : geomError(GEOM_ERR_EOM_PART_NOT_CREATED);
}

Result GeomDisplayModel::bindPart(const CoreEntityPtr& corePart, const ObjectPtr& part, const UnicodeString& coreName)
{
    Result result;
    if (const auto named = quietCast<gsc::QEFIVTKPartInterface>(corePart); named && part->getName() != coreName)
        result = named->SetName(part->getName());

    if (const auto record = recordOf<CAEData::IPartInterface>(part)) {
        GeometryIdRecord id;
        result = corePart->GetVTKID(id.vtkId);
        getPersistentIdById(id.vtkId, id.persistentId);
        record->setGeometryId(id);
    }
    return result;
}

Result GeomDisplayModel::createFurtherInstance(const InstancePtr& parent, const ObjectPtr& master,
                                               const gsc::GSCMatrix& transform, InstancePtr& instance)
{
    if (!m_geomSession || !m_eomModel || !m_eomObjectFactory)
        return geomError(GEOM_ERR_OBJECT_NOT_FOUND);
    const auto assembly =
        parent ? quietCast<EOM::IEOMAssemblyInterface>(masterOf(parent)) : m_eomModel->getRootAssembly();
    if (!assembly)
        return geomError(GEOM_ERR_NO_INSTANCE);

    CoordSystemPtr placement;
    if (Result result = createCoordSystem(transform, placement); !result.isOk())
        return result;
    instance = orEmpty([&] { return assembly->addInstance({}, master, placement, parent); });
    return instance ? Result() : geomError(GEOM_ERR_NO_INSTANCE);
}

Result GeomDisplayModel::placeInstance(EOM::IEOMInstanceInterface& instance, const gsc::GSCMatrix& transform)
{
    CoordSystemPtr placement;
    const Result result = createCoordSystem(transform, placement);
    if (result.isOk())
        orEmpty([&] { instance.setCoordSystem(placement); });
    return result;
}

// The transform has the axes in its first three columns and the origin in the fourth.
Result GeomDisplayModel::createCoordSystem(const gsc::GSCMatrix& transform, CoordSystemPtr& system)
{
    if (!m_eomModel)
        return geomError(GEOM_ERR_EOM_UNAVAILABLE);
    system = quietCast<EOM::IEOMCoordSystemInterface>(
        orEmpty([&] { return m_eomObjectFactory->createObject(EOM::TypeName::CoordSystem, {}, m_eomModel); }));
    if (!system)
        return geomError(GEOM_ERR_COORD_SYSTEM_NOT_CREATED);

    const auto& [x, y, z, unused] = transform;
    system->setCoordSystemType(EOM::CoordSystemType::Rectangular);
    system->setOrigin({x[3], y[3], z[3]});
    system->setAxes({x[0], y[0], z[0], x[1], y[1], z[1], x[2], y[2], z[2]});
    return {};
}

void GeomDisplayModel::attachInstancesToParent(const Instances& instances, const InstancePtr& parent)
{
    if (!parent || instances.empty())
        return;

    for (const InstancePtr& instance : instances) {
        if (m_eomInstance && instance)
            orEmpty([&] { copyPartRepresentations(*m_eomInstance, *instance); });
    }
    orEmpty([&] { parent->adoptInstances(instances); });
    for (const InstancePtr& instance : instances) {
        if (!instance)
            continue;
        propagateChange(*instance);
        propagateChange(*parent);
    }
}

Result GeomDisplayModel::getInstanceMasterRecords(const Ids& vtkIds, Ids& instanceIds,
                                                  QEFSequence<gsc::GSCMasterRecord>& records)
{
    instanceIds.clear();
    records.clear();
    const auto coreSession = getActiveCoreSession();
    const auto queryTool = getGSCQueryToolFromGeomSession();
    if (!coreSession || !queryTool)
        return {};

    Ids masterIds;
    for (const int vtkId : vtkIds) {
        CoreEntityPtr entity;
        if (!checkCoreCall(queryTool->GetEntityByID(vtkId, entity), getEntityCallText, 4301).isOk() || !entity)
            return geomError(GEOM_ERR_OBJECT_NOT_FOUND);
        VTKEntityType kind{};
        if (Result result = entity->GetEntityType(kind); !result.isOk())
            return result;
        if (kind != VTKEntityType::PartInstance)
            continue;

        const auto instance = quietCast<gsc::QEFIVTKInstanceInterface>(entity);
        if (!instance)
            return geomError(GEOM_ERR_OBJECT_NOT_FOUND);
        int masterId = 0;
        instance->GetMasterEntityId(masterId);
        masterIds.append(masterId);
        instanceIds.append(vtkId);
    }
    return coreSession->GetMasterRecords(masterIds, records);
}

} // namespace kvr::zolt::plugin::geometry
