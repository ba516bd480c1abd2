// The names under which the rest of the application knows a display object, and the objects that own them.
#include "lumivane/common/displayobject.h"

#include "appfw/entityframework.h"
#include "appfw/entref.h"
#include "eom/geometry.h"
#include "eom/model.h"
#include "eom/structure.h"
#include "geomutil/errors.h"
#include "geomutil/serviceutility.h"
#include "lumivane/common/appaccess.h"
#include "lumivane/common/coreaccess.h"
#include "lumivane/common/eomaccess.h"

#include <optional>

namespace kvr::zolt::plugin::geometry {

namespace {

// Climbs one level: the entity's parent in the object model has to be a part, otherwise the owner
// is empty. The handler around the whole body turns an exception from the object model into an
// empty owner as well.
PersistentObjectPtr partAbove(const appfw::EntityPtr& entity)
try {
    const auto object = quietCast<EOM::IEOMCoreObjectInterface>(entity);
    return object ? persistentObjectOf(quietCast<EOM::IEOMPartInterface>(object->getParent())) : nullptr;
} catch (...) {
    return {};
}

// An empty result means that the object model does not know the owner as an entity, or threw while
// being asked. It lets referenceOfOwner go on to the root manager.
std::optional<EntityReference> referenceThroughObjectModel(const QEFIService& owner)
try {
    const auto factory = quietCast<EOM::IEOMObjectFactoryInterface>(GeomServiceUtility::getEOM());
    if (const auto entity = factory ? quietCast<appfw::IEntityInterface>(factory->getObject(owner)) : nullptr)
        return entity->getEntityReference();
    return {};
} catch (...) {
    return {};
}

// Takes the detour over the object behind the persistent record, because the root manager finds
// entities by object and not by record.
std::optional<EntityReference> referenceThroughRootManager(const QEFIService& owner)
{
    const auto rootManager = quietCast<appfw::IRootManagerInterface>(GeomServiceUtility::getEntityFW());
    const auto record = quietCast<CAEData::IPersistentObjectInterface>(owner);
    QEFIService object;
    if (!record || !record->getObject(object).isOk() || !rootManager)
        return {};
    if (const auto entity = rootManager->getEntityForObject(object))
        return entity->getEntityReference();
    return {};
}

// When neither way finds an entity the reference is a default one, and makeContainerFor then
// creates the container with those default ids.
EntityReference referenceOfOwner(const QEFIService& owner)
{
    if (const auto reference = referenceThroughObjectModel(owner))
        return *reference;
    return referenceThroughRootManager(owner).value_or(EntityReference{});
}

// Without the service that makes containers, `container` stays as it is.
void makeContainerFor(const EntityReference& member, const EntityReference& holder,
                      QEFSmartPointer<appfw::IEntRefInterface>& container,
                      WhenNoContainerIsMade whenNoneIsMade = WhenNoContainerIsMade::EmptyIt)
{
    const auto factory = keptContainerFactory();
    if (!factory)
        return;
    // The container combines the member's owner with the holder's ids; the holder's own owner is
    // not used. For a member of type 7 and id 12 owned by P, and a holder of type 3 and id 4, it
    // is created from P, 3 and 4, and then takes (7, 12) as its member.
    auto made = factory->createEntRef(member.owner, holder.typeId, holder.privateId, holder.subId, true);
    if (made)
        made->addMemberReference(member.typeId, member.privateId, member.subId);
    // `made` is empty here if the factory failed. EmptyIt passes that emptiness on to the caller,
    // KeepTheOld leaves the earlier container in place.
    if (made || whenNoneIsMade == WhenNoContainerIsMade::EmptyIt)
        container = std::move(made);
}

} // namespace

EntityReference DisplayObject::referenceOwnedBy(QEFIService owner)
{
    // After the object is detached m_vtkId is 0, and so is the private id of the reference.
    return {std::move(owner), getTypeId(), m_vtkId, getSubId()};
}

// Here the parent is a body or a geometry object, and the part is *its* parent.
PersistentObjectPtr DisplayObject::getReferenceOwner()
{
    // The core is asked only when there is no parent. A parent that does not lie under a part
    // gives an empty owner.
    return m_parent ? partAbove(m_parent) : persistentObjectOf(findPartInCore());
}

PersistentObjectPtr DisplayObject::parentPartOwner()
{
    // Differs from getReferenceOwner in that m_parent itself must be the part, not the object
    // above it.
    return persistentObjectOf(m_parent ? quietCast<EOM::IEOMPartInterface>(m_parent) : findPartInCore());
}

PersistentObjectPtr DisplayObject::parentInstanceOwner()
{
    return persistentObjectOf(quietCast<EOM::IEOMInstanceInterface>(m_parent));
}

PersistentObjectPtr DisplayObject::getInstanceReferenceOwner()
{
    // Goes by the core alone, from the VTK id to its part and on to the first instance, without a
    // look at m_parent or m_instance.
    return persistentObjectOf(firstInstanceOf(findPartInCore()));
}

PersistentObjectPtr DisplayObject::ownInstanceOwner()
{
    if (auto owner = persistentObjectOf(quietCast<EOM::IEOMInstanceInterface>(getInstance())))
        return owner;
    // The qualified name bypasses virtual dispatch. A class that implements
    // getInstanceReferenceOwner by calling this method would otherwise recurse without end.
    return DisplayObject::getInstanceReferenceOwner();
}

QEFSmartPointer<baseplugin::IInstanceInterface> DisplayObject::getInstance()
{
    // Once found, the instance is kept until clear() or a new assignment. An empty result is not
    // remembered, so the next call searches again, for example after a parent has been set.
    if (!m_instance)
        m_instance =
            quietCast<baseplugin::IInstanceInterface>(firstInstanceOf(quietCast<EOM::IEOMPartInterface>(m_parent)));
    return m_instance;
}

QEFSmartPointer<EOM::IEOMPartInterface> DisplayObject::findPartInCore()
{
    if (!m_displayModel)
        return {};
    // The core knows the part only by number, and the model translates that into the application's
    // object. Zero or less means that no part lies above this id.
    const int partId = topologyParentOf(getQueryTool(), m_vtkId, gsc::VTKEntityType::Part);
    if (partId <= 0)
        return {};
    return m_displayModel->getApplicationEntity(partId);
}

void DisplayObject::expandToEntityRefList(QEFSmartPointer<appfw::IEntRefInterface>& container)
{
    // The reference is asked through entity(), so a class decides which owner it carries. That
    // owner is then looked up to provide the holder's ids.
    const EntityReference own = entity().getEntityReference();
    makeContainerFor(own, referenceOfOwner(own.owner), container);
}

void DisplayObject::expandWithoutContainer(QEFSmartPointer<appfw::IEntRefInterface>& container,
                                           WhenNoContainerIsMade whenNoneIsMade)
{
    // The default holder stands in for an owner that cannot be looked up as an entity, so no
    // search takes place.
    makeContainerFor(entity().getEntityReference(), {}, container, whenNoneIsMade);
}

void DisplayObject::expandUnderParent(QEFSmartPointer<appfw::IEntRefInterface>& container)
{
    // Without a parent the caller's container stays unchanged.
    if (m_parent)
        makeContainerFor(entity().getEntityReference(), m_parent->getEntityReference(), container);
}

void DisplayObject::expandUnderParentInstance(QEFSmartPointer<appfw::IEntRefInterface>& container)
{
    // The member is rebuilt with the instance as its owner instead of taking what
    // getEntityReference says. An owner can only come out of m_parent, so m_parent is set inside
    // the branch.
    if (const PersistentObjectPtr owner = parentInstanceOwner())
        makeContainerFor(referenceOwnedBy(owner), m_parent->getEntityReference(), container);
}

bool DisplayObject::canMakeContainers()
{
    return static_cast<bool>(keptContainerFactory());
}

// Unlike the containers above, this asks for the service every time.
QEFSmartPointer<appfw::IEntRefInterface> DisplayObject::getEntityRef()
{
    const auto factory = quietCast<appfw::IEntRefContainerFactoryInterface>(GeomServiceUtility::getEntityRefListSvc());
    if (!factory)
        return {};
    // The object's own ids describe the container here, and no member is added.
    const EntityReference own = entity().getEntityReference();
    return factory->createEntRef(own.owner, own.typeId, own.privateId, own.subId, true);
}

PersistentObjectPtr DisplayObject::getPFWObject()
{
    QEFSmartPointer<EOM::IEOMGeometryInterface> geometry;
    // The owner is left empty, so the id manager has only type, id and sub id to go by.
    if (!idManager().getEntityByReference(referenceOwnedBy({}), geometry).isOk())
        return {};
    return persistentObjectOf(geometry);
}

std::string DisplayObject::getPersistentId()
{
    std::string persistentId;
    // A detached object, with id 0, has no persistent id and the manager is not asked. On failure
    // an empty string is returned, whatever the manager may have written.
    if (m_vtkId <= 0 || !idManager().getPersistentIdById(m_vtkId, persistentId).isOk())
        return {};
    return persistentId;
}

QEFResult_22_3 DisplayObject::forwardIdListToModel(const QEFSequence<int>& vtkIds, std::int64_t argument)
{
    const auto handler = quietCast<QEFIGeometryIdHandlerInterface>(m_displayModel);
    return handler ? handler->applyIdList(vtkIds, argument) : QEFResult_22_3::notImplemented();
}

QEFResult_22_3 DisplayObject::noDelegate()
{
    return geomError(GEOM_ERR_NO_DELEGATE);
}

} // namespace kvr::zolt::plugin::geometry
