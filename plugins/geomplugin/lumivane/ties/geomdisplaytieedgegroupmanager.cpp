/*
 * Finds the group of ties that belongs to a reference, and puts such references in order. A lookup
 * goes through two models: the object model gives the object that the reference names, from which
 * the GUID of the common parent is derived, and the display model is then searched for the entity
 * with that GUID. If any step yields nothing, the caller gets no group.
 */
#include "lumivane/ties/geomdisplaytieedgegroupmanager.h"

#include "eom/model.h"
#include "eom/structure.h"
#include "lumivane/common/eomaccess.h"

namespace kvr::zolt::plugin::geometry {
namespace {

constexpr ConnectionCommands commands{.subject = ConnectionCommands::Subject::GroupsOfTies,
                                      .file = "geomdisplaytieedgegroupmanager.cpp",
                                      .deleteLine = 302,
                                      .undoLine = 211,
                                      .redoLine = 165};

// Ties have a part, or the instance of an assembly, as their common parent.
QEFUUID commonParentGuidOf(const QEFSmartPointer<EOM::IEOMObjectInterface>& owner)
{
    // The two cases run in opposite directions: an instance of a part gives way to the part, while
    // an assembly gives way to its first instance. An owner that neither case settles, such as an
    // assembly without instances, answers with its own GUID.
    if (const auto instance = quietCast<EOM::IEOMInstanceInterface>(owner)) {
        if (const auto part = quietCast<EOM::IEOMPartInterface>(instance->getMaster()))
            return part->getGuid();
    }
    if (const auto instance = firstInstanceOf(quietCast<EOM::IEOMAssemblyInterface>(owner)))
        return instance->getGuid();
    return owner->getGuid();
}

} // namespace

GeomDisplayTieEdgeGroupManager::GeomDisplayTieEdgeGroupManager(QEFIFactoryAccess* factoryAccess)
    : ConnectionManager(factoryAccess, "TIEEDGEGROUP", ManagerTraits::Attached, commands)
{}

appfw::EntityPtr GeomDisplayTieEdgeGroupManager::getInterfaceForEntity(const EntityReference& reference,
                                                                       std::string& interfaceName)
{
    interfaceName.clear();
    const DisplayModelPtr model = sessionTools().displayModel;
    const auto factory = quietCast<EOM::IEOMObjectFactoryInterface>(GeomServiceUtility::getEOM());
    // An id of 0, like a missing model or factory, leaves the owner null and so the GUID empty,
    // and the call ends before the display model is searched.
    const auto owner =
        model && factory && reference.privateId != 0 ? orEmpty([&] { return factory->getObject(reference); }) : nullptr;
    const auto guid = owner ? orEmpty([&] { return std::optional(commonParentGuidOf(owner)); }) : std::nullopt;
    if (!guid)
        return {};
    appfw::EntityPtr group;
    const QEFResult_22_3 lookup = model->findEntityByGuid(*guid, group);
    return handOutEntity(lookup, group, interfaceName);
}

bool GeomDisplayTieEdgeGroupManager::isLessReference(const EntityReference& a, const EntityReference& b)
{
    if (!isSameReference(a, b))
        return ConnectionManager::isLessReference(a, b);
    // Reached only by references that isSameReference takes for equal. Where either has no owner,
    // neither is less than the other, so an ordered container treats the two as one key.
    return a.owner && b.owner && isLessInterface(a.owner, b.owner);
}

} // namespace kvr::zolt::plugin::geometry
