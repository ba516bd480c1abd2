// Mirrors the assembly structure of the object model in the geometry core: an assembly for each assembly master, and an
// instance for each instance below one. A part that gets an instance leaves its parents until applyPendingParentLinks.
#include "lumivane/model/geomdisplaymodel.h"

#include "lumivane/common/eomaccess.h"
#include "lumivane/model/modelsupport.h"

#include <algorithm>

namespace kvr::zolt::plugin::geometry {
namespace {

using gsc::VTKEntityType;
using Result = QEFResult_22_3;
using Type = GeomPluginEntityType;

constexpr std::string_view getParentCallText = "spGSCQueryTool->GetEntityByID(parentVtkId, spParentVTKEntity)";

// The core takes the axes in the first three rows and the origin in the fourth.
gsc::GSCMatrix placementOf(EOM::IEOMInstanceInterface& instance)
{
    // Starting from the identity leaves an instance without a coordinate system unmoved.
    gsc::GSCMatrix placement = gsc::identityMatrix;
    if (const auto system = orEmpty([&] { return instance.getCoordSystem(); })) {
        const auto axes = system->getAxes();
        // The axes lie one after another in a flat array: axis 1 takes elements 3 to 5 and fills
        // the start of row 1.
        for (int axis = 0; axis < 3; ++axis)
            std::copy_n(axes.begin() + 3 * axis, 3, placement[axis].begin());
        std::ranges::copy(system->getOrigin(), placement[3].begin());
    }
    return placement;
}

// 0 when the record cannot be read.
int storedVtkIdOf(CAEData::IPartInterface& record)
{
    GeometryIdRecord id;
    record.getGeometryId(id);
    return id.vtkId;
}

// Links instance and master in both directions. The steps stop at the first failure, so the
// instance gets its kind only once both sides of the link are made.
template <class Master>
Result bindToMaster(gsc::QEFIVTKInstanceInterface& instance, int instanceId, Master& master, int masterId,
                    VTKEntityType instanceKind)
{
    Result result = instance.SetMasterID(masterId);
    if (result.isOk())
        result = master.AddInstanceID(instanceId);
    if (result.isOk())
        instance.SetEntityType(instanceKind);
    return result;
}

// The parent's side of a link between a part and one of its parents.
QEFSmartPointer<gsc::QEFIVTKTopologyEntityInterface> findParent(gsc::GSCIQueryToolInterface& queryTool, int parentId,
                                                                int line, Result& running)
{
    // The outcome of this lookup replaces what running held. A null parent can come with a good
    // result, when the entity exists but is not a topology entity, so callers test the pointer.
    CoreEntityPtr parent;
    running = checkCoreCall(queryTool.GetEntityByID(parentId, parent), getParentCallText, line);
    return running.isOk() ? quietCast<gsc::QEFIVTKTopologyEntityInterface>(parent) : nullptr;
}

QEFSmartPointer<gsc::QEFIVTKAssemblyModelInterface> firstAssemblyIn(gsc::QEFIVTKAssemblyModelInterface& top,
                                                                    const QueryToolPtr& queryTool)
{
    gsc::GSCLongList childIds;
    if (!top.GetChildren(childIds).isOk())
        return {};
    for (const int childId : childIds) {
        auto child = getGSCEntity<gsc::QEFIVTKAssemblyModelInterface>(childId, queryTool);
        // The cast does not settle the matter; the child must also report Assembly as its kind.
        if (VTKEntityType kind{}; child && child->GetEntityType(kind).isOk() && kind == VTKEntityType::Assembly)
            return child;
    }
    return {};
}

} // namespace

Result GeomDisplayModel::buildAssemblyDisplayTree(const ReferenceListPtr& references, Ids& vtkIds)
try {
    vtkIds.clear();
    // This drops the recorded parents of the previous build, so applyPendingParentLinks has to run
    // between two builds, or those parts could not be put back under their parents.
    m_pendingParentLinks.clear();

    Result result = ensureEomModel();
    // The root itself is not used here. The call makes sure that one exists, and it fails without
    // a core session or its tools, which getOrCreateMasterAssembly takes for granted.
    if (CoreAssemblyPtr root; result.isOk())
        result = getFileRootAssembly(root);
    if (!result.isOk())
        return result;
    return references && references->getCount() != 0 ? buildTreeFromReferences(*references, vtkIds)
                                                     : buildTreeFromModel(vtkIds);
} catch (...) {
    return currentExceptionResult();
}

Result GeomDisplayModel::buildTreeFromReferences(CAEData::IEntityReferenceListInterface& references, Ids& vtkIds)
{
    Result result;
    // listed keeps a master from being named twice in vtkIds, while filled keeps its members from
    // being added twice to its core assembly. Of two references to instances of one assembly, the
    // second is skipped by listed alone.
    GuidSet listed;
    GuidSet filled;
    const auto iterator = references.getIterator();
    for (EntityReference reference; iterator && iterator->next(reference);) {
        if (!GeomUtilIsInstance(reference.typeId)) {
            // Geometry that is not an instance needs no tree; its id goes straight into the list,
            // repeated if the reference is repeated.
            if (reference.privateId != 0 && GeomUtilIsGeometryType(reference.typeId))
                vtkIds.append(reference.privateId);
            continue;
        }

        InstancePtr instance;
        result = getInstanceForReference(reference, instance);
        const ObjectPtr master = result.isOk() ? orEmpty([&] { return instance->getMaster(); }) : nullptr;
        // A master counts as listed only after addTopLevelMaster succeeded, so a later instance of
        // the same master gets another try.
        if (master && !listed.contains(master->getGuid()) &&
            addTopLevelMaster(instance, master, vtkIds, filled, result))
            listed.insert(master->getGuid());
    }
    return result;
}

// Unlike a list of references, this names a master once for each of its instances.
Result GeomDisplayModel::buildTreeFromModel(Ids& vtkIds)
{
    Result result;
    // Three instances of one assembly add its id three times, but its members are added only for
    // the first.
    GuidSet filled;
    for (const InstancePtr& instance : orEmpty([&] { return m_eomModel->getInstances(); })) {
        if (const ObjectPtr master = instance ? orEmpty([&] { return instance->getMaster(); }) : nullptr)
            addTopLevelMaster(instance, master, vtkIds, filled, result);
    }
    return result;
}

bool GeomDisplayModel::addTopLevelMaster(const InstancePtr& instance, const ObjectPtr& master, Ids& vtkIds,
                                         GuidSet& filled, Result& running)
{
    if (isObjectOfType(master, Type::Part)) {
        const auto record = recordOf<CAEData::IPartInterface>(master);
        if (record)
            vtkIds.append(storedVtkIdOf(*record));
        return static_cast<bool>(record);
    }

    int assemblyId = 0;
    CoreAssemblyPtr assembly;
    running = getOrCreateMasterAssembly(master->getGuid(), instance->getName(), assemblyId, assembly);
    if (!running.isOk() || !assembly || assemblyId <= 0)
        return false;
    // The master is marked before its members are visited, so meeting it again further down does
    // not fill it a second time.
    if (filled.insert(master->getGuid()).second)
        addMembers(orEmpty([&] { return instance->getChildrenOfType(EOM::TypeName::Instance); }), assembly, filled,
                   running);
    vtkIds.append(assemblyId);
    return true;
}

void GeomDisplayModel::addMembers(const Objects& members, const CoreAssemblyPtr& assembly, GuidSet& filled,
                                  Result& running)
{
    for (const ObjectPtr& member : members) {
        // Members that are not instances are passed over. A failure is shown as a warning and the
        // loop goes on, so one bad member does not keep out those after it.
        if (const auto instance = quietCast<EOM::IEOMInstanceInterface>(member))
            running = showResult(addInstanceToAssembly(instance, assembly, filled), Severity::Warning);
    }
}

Result GeomDisplayModel::addInstanceToAssembly(const InstancePtr& instance, const CoreAssemblyPtr& assembly,
                                               GuidSet& filled)
{
    const auto modifyTool = getGSCModifyToolFromGeomSession();
    // The query tool is not used here, but detachPartForTree and getOrCreateMasterAssembly need
    // it.
    if (!modifyTool || !getGSCQueryToolFromGeomSession())
        return geomError(GEOM_ERR_OBJECT_NOT_FOUND);

    int assemblyId = 0;
    QEFSmartPointer<gsc::QEFIVTKInstanceInterface> coreInstance;
    Result result = assembly->GetVTKID(assemblyId);
    if (result.isOk())
        result = modifyTool->CreateInstance(placementOf(*instance), coreInstance);
    if (!result.isOk())
        return result;
    if (!coreInstance)
        return geomError(GEOM_ERR_NO_INSTANCE);

    int instanceId = 0;
    coreInstance->GetVTKID(instanceId);
    const UnicodeString name = instance->getName();
    if (!name.isEmpty())
        coreInstance->SetName(name);

    // An instance whose master cannot be had in the core is linked all the same.
    Result masterFound;
    if (const ObjectPtr master = orEmpty([&] { return instance->getMaster(); }); isObjectOfType(master, Type::Part)) {
        const auto record = recordOf<CAEData::IPartInterface>(master);
        if (!record)
            return geomError(GEOM_ERR_NO_PERSISTENT_PART);
        const int partId = storedVtkIdOf(*record);
        CorePartPtr part;
        masterFound = detachPartForTree(partId, part);
        if (masterFound.isOk())
            result = bindToMaster(*coreInstance, instanceId, *part, partId, VTKEntityType::PartInstance);
    } else if (isObjectOfType(master, Type::Assembly)) {
        int masterId = 0;
        CoreAssemblyPtr coreMaster;
        masterFound = getOrCreateMasterAssembly(master->getGuid(), name, masterId, coreMaster);
        if (masterFound.isOk() && coreMaster && masterId > 0) {
            // The filled set is shared across the whole build, so a subassembly used in several
            // places gets its members once, from the first instance met.
            if (filled.insert(master->getGuid()).second)
                addMembers(orEmpty([&] { return instance->getChildren(); }), coreMaster, filled, result);
            result = bindToMaster(*coreInstance, instanceId, *coreMaster, masterId, VTKEntityType::AssemblyInstance);
        }
    } else if (master) {
        // A master that is neither part nor assembly ends the work here with success and without a
        // link to the assembly. An instance with no master at all goes on to be linked.
        return {};
    }

    if (result.isOk())
        result = coreInstance->AddParent(assemblyId);
    if (result.isOk())
        result = assembly->AddChild(instanceId);
    // A missing master is reported even though the linking went well: if detachPartForTree fails,
    // result is still good from CreateInstance, the instance is linked, and the caller gets the
    // failure held in masterFound.
    return masterFound.isOk() ? result : masterFound;
}

// A reference to an instance yields that instance; one to a part or assembly yields the first
// instance of it. An exception leaves instance null, and the last line turns that into
// GEOM_ERR_NO_INSTANCE.
Result GeomDisplayModel::getInstanceForReference(const EntityReference& reference, InstancePtr& instance)
{
    instance.reset();
    try {
        const auto record = strictCast<CAEData::IPersistentObjectInterface>(reference.owner);
        const ObjectPtr object = record && m_eomObjectFactory ? m_eomObjectFactory->getObject(record) : nullptr;
        if (GeomUtilIsInstance(reference.typeId)) {
            instance = strictCast<EOM::IEOMInstanceInterface>(object);
        } else if (isOfType(reference.typeId, Type::Part)) {
            instance = firstInstanceOf(strictCast<EOM::IEOMPartInterface>(object));
        } else if (isOfType(reference.typeId, Type::Assembly)) {
            instance = firstInstanceOf(strictCast<EOM::IEOMAssemblyInterface>(object));
        }
    } catch (...) {
        // The same as a reference that names no instance.
    }
    return instance ? Result() : geomError(GEOM_ERR_NO_INSTANCE);
}

// The first assembly below the top of the core's graph. Both are made when they are missing.
Result GeomDisplayModel::getFileRootAssembly(CoreAssemblyPtr& root)
{
    const auto coreSession = getActiveCoreSession();
    const auto modifyTool = getGSCModifyToolFromGeomSession();
    const auto queryTool = getGSCQueryToolFromGeomSession();
    if (!coreSession || !modifyTool || !queryTool)
        return geomError(GEOM_ERR_VTK_ENTITY_NOT_FOUND);

    const auto create = [&](CoreAssemblyPtr& assembly) {
        return modifyTool->CreateAssemblyModel(assembly).isOk() && assembly;
    };
    CoreAssemblyPtr top;
    if (!(coreSession->GetAssemblyModel(top).isOk() && top) && !create(top))
        return geomError(GEOM_ERR_NO_ROOT_ASSEMBLY);

    root = firstAssemblyIn(*top, queryTool);
    if (root)
        return {};

    int rootId = 0;
    if (!create(root) || !root->GetVTKID(rootId).isOk() || rootId <= 0) {
        root.reset();
        return geomError(GEOM_ERR_NO_ROOT_ASSEMBLY);
    }
    // Without this link firstAssemblyIn would not find the new assembly next time, and another
    // would be made.
    top->AddChild(rootId);
    return {};
}

Result GeomDisplayModel::getOrCreateMasterAssembly(const QEFUUID& masterGuid, const UnicodeString& name, int& vtkId,
                                                   CoreAssemblyPtr& assembly)
{
    // A known master keeps its assembly until applyPendingParentLinks clears the map. The name
    // given is used only when the assembly is made, so later instances do not rename it.
    if (const auto known = m_assemblyIdByMaster.find(masterGuid); known != m_assemblyIdByMaster.end()) {
        vtkId = known->second;
        CoreEntityPtr entity;
        const Result result = checkCoreCall(getGSCQueryToolFromGeomSession()->GetEntityByID(vtkId, entity),
                                            "spGSCQueryTool->GetEntityByID(assemblyVtkId, spVTKEntity)", 6441);
        assembly = quietCast<gsc::QEFIVTKAssemblyModelInterface>(entity);
        return result;
    }

    Result result = getGSCModifyToolFromGeomSession()->CreateAssemblyModel(assembly);
    if (result.isOk())
        result = assembly ? assembly->GetVTKID(vtkId) : geomError(GEOM_ERR_ASSEMBLY_NOT_CREATED);
    if (!result.isOk())
        return result;

    // Entered before the name is set, so a name that is refused does not lead to a second assembly
    // for the same master.
    m_assemblyIdByMaster.emplace(masterGuid, vtkId);
    return name.isEmpty() ? result : assembly->SetName(name);
}

Result GeomDisplayModel::detachPartForTree(int partVtkId, CorePartPtr& part)
{
    // A part met again must not have its parents read once more: they are already cut off, and the
    // empty list would replace the recorded one.
    part = valueOrEmpty(m_pendingParentLinks, partVtkId).part;
    if (part)
        return {};

    const auto queryTool = getGSCQueryToolFromGeomSession();
    CoreEntityPtr entity;
    Result result = checkCoreCall(queryTool->GetEntityByID(partVtkId, entity),
                                  "spGSCQueryTool->GetEntityByID(partVtkId, spVTKEntity)", 6366);
    if (result.isOk())
        part = quietCast<gsc::QEFIVTKPartInterface>(entity);
    if (!part)
        return geomError(GEOM_ERR_CORE_PART_NOT_FOUND);

    ParentLinks& links = m_pendingParentLinks[partVtkId];
    links.part = part;
    result = part->GetParents(links.parentIds);
    // Both sides of each link are cut, here at the parent and below at the part. For part 40 with
    // parents 7 and 9, both drop 40 from their children, part 40 drops its parents, and 7 and 9
    // stay in links for applyPendingParentLinks.
    for (const int parentId : links.parentIds) {
        if (const auto parent = parentId > 0 ? findParent(*queryTool, parentId, 6392, result) : nullptr)
            parent->RemoveChild(partVtkId);
    }
    return links.parentIds.empty() ? result : part->RemoveParent(gsc::allParents);
}

Result GeomDisplayModel::applyPendingParentLinks()
{
    m_assemblyIdByMaster.clear();
    const auto pending = std::exchange(m_pendingParentLinks, {});
    const auto queryTool = getGSCQueryToolFromGeomSession();
    if (!queryTool)
        return {};

    Result result;
    for (const auto& [partId, links] : pending) {
        // Parents gained since the build are dropped, so the part ends up with the recorded ones
        // and not with both.
        links.part->RemoveParent(gsc::allParents);
        for (const int parentId : links.parentIds) {
            if (parentId <= 0)
                continue;
            links.part->AddParent(parentId);
            if (const auto parent = findParent(*queryTool, parentId, 5592, result))
                result = parent->AddChild(partId);
        }
    }
    return result;
}

} // namespace kvr::zolt::plugin::geometry
