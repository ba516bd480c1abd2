/*
 * Finds and makes objects of the engineering object model for display entities.
 * findOrMakeEOMGeometry joins the pieces: it turns a private id into a persistent id, searches the
 * model by that id, and asks the owner's body object for a geometry only when the search gives
 * nothing. The searches and the making run inside orEmpty, so an exception of the object model
 * there reads as nothing found.
 */
#include "lumivane/common/eomaccess.h"

#include "eom/model.h"
#include "geomutil/entitytypes.h"
#include "lumivane/common/coreaccess.h"

#include <limits>

namespace kvr::zolt::plugin::geometry {
namespace {

QEFSmartPointer<EOM::IEOMInstanceInterface> firstOf(const EOM::IEOMInstanceSequence& instances)
{
    return instances.empty() ? nullptr : instances.front();
}

} // namespace

QEFSmartPointer<CAEData::IPersistentObjectInterface>
persistentObjectOf(const QEFSmartPointer<EOM::IEOMCoreObjectInterface>& object)
{
    if (!object)
        return {};
    // Not wrapped in orEmpty, so an exception raised here reaches the caller, unlike in the
    // lookups below.
    return object->getPersistentObject();
}

QEFSmartPointer<EOM::IEOMInstanceInterface> firstInstanceOf(const QEFSmartPointer<EOM::IEOMPartInterface>& part)
{
    return part ? orEmpty([&] { return firstOf(part->getInstances()); }) : nullptr;
}

QEFSmartPointer<EOM::IEOMInstanceInterface> firstInstanceOf(const QEFSmartPointer<EOM::IEOMAssemblyInterface>& assembly)
{
    return assembly ? orEmpty([&] { return firstOf(assembly->getInstances()); }) : nullptr;
}

EOMGeometryPtr findEOMGeometry(const DisplayModelPtr& model, const std::string& persistentId)
{
    if (!model || persistentId.empty())
        return {};
    return orEmpty([&] {
        const auto objectModel = model->getEOMModel();
        return objectModel ? objectModel->findGeometryByPersistentId(persistentId) : EOMGeometryPtr();
    });
}

EOMGeometryPtr getEOMGeometryForTopology(QEFIGeometryDisplayEntityInterface& owner, int typeId, int vtkId,
                                         const std::string& persistentId)
{
    // An id of 0 or less is not looked up at all. The parent body must be the owner itself: a face
    // of body 7 asked for with owner 9 gives nothing.
    const int bodyId = vtkId > 0 ? topologyParentOf(getQueryTool(), vtkId, gsc::VTKEntityType::Body) : 0;
    if (bodyId == 0 || bodyId != owner.getVTKId())
        return {};
    return orEmpty([&] {
        const auto body = quietCast<EOM::IEOMGeomBodyInterface>(&owner);
        const auto geometry = body ? body->getGeometry(typeId, vtkId) : EOMGeometryPtr();
        // The persistent id is what findEOMGeometry searches by. Should setting it throw, the
        // answer is empty although the body had given a geometry.
        if (geometry)
            geometry->setPersistentId(persistentId);
        return geometry;
    });
}

EOMGeometryPtr findOrMakeEOMGeometry(QEFIGeometryDisplayEntityInterface& owner, const EntityReference& reference)
{
    const auto model = owner.getDisplayModel();
    if (reference.privateId <= 0 || !model || !model->getEOMModel())
        return {};

    gsc::VTKEntityType kind{};
    const std::string persistentId = getTopologyPersistentId(reference.privateId, kind);
    if (persistentId.empty())
        return {};
    if (auto geometry = findEOMGeometry(model, persistentId))
        return geometry;
    // A reference that carries no type takes the one registered for the kind that
    // getTopologyPersistentId has just reported, so this must come after that call.
    const int typeId = reference.typeId != 0 ? reference.typeId : GeomUtilGetRegisterEntityTypeIdByGSCTypeId(kind);
    return getEOMGeometryForTopology(owner, typeId, reference.privateId, persistentId);
}

int operationStateOf(const QEFSmartPointer<EOM::IEOMObjectInterface>& object, std::uint64_t changeStamp,
                     std::uint64_t updateStamp)
{
    // The largest value marks an object without changes; compared as a plain stamp it would look
    // newer than every update. With stamps of change 5 and update 7 the answer is 1 straight away;
    // with 8 and 7 the object itself is asked, which is why isUpToDate stands last.
    constexpr auto neverChanged = std::numeric_limits<std::uint64_t>::max();
    return !object || changeStamp == neverChanged || changeStamp <= updateStamp || object->isUpToDate();
}

} // namespace kvr::zolt::plugin::geometry
