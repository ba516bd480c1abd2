// What depends on the geometry and has to follow an update: application regions, thickness data, beam profiles, and
// the sensors and mappings of changed parts.
#include "lumivane/model/geomdisplaymodel.h"

#include "appfw/undostack.h"
#include "eom/model.h"
#include "geomutil/errors.h"
#include "geomutil/facepairmanager.h"
#include "geomutil/operationid.h"
#include "geomutil/serviceutility.h"
#include "geomutil/undoredostack.h"
#include "gsc/connections.h"
#include "lumivane/model/applicationregions.h"
#include "lumivane/model/modelsupport.h"

#include <algorithm>
#include <unordered_set>

namespace kvr::zolt::plugin::geometry {

using gsc::GSCBBEvent;
using enum BlackBoard::Lookup;

namespace {

using Objects = EOM::IEOMObjectSequence;
using InstancePtr = QEFSmartPointer<EOM::IEOMInstanceInterface>;
using ProfilesByPersistentId = std::unordered_map<std::string, QEFSmartPointer<EOM::IEOMProfile1DInterface>>;

// Undo and redo replay thickness data from what their step packaged, and one operation looks after its own.
bool operationMovesThickness()
{
    constexpr OperationId managesItsOwnThickness{106};
    const OperationId operation = GeomOperationIdentifierManager::getOperationIdentifier();
    return operation >= OperationId::FirstDo && operation != managesItsOwnThickness;
}

// Those of the instance and of the instances round it, innermost first.
void collectDressupMappings(InstancePtr instance, const QEFSmartPointer<EOM::IEOMAssemblyInterface>& rootAssembly,
                            Objects& mappings)
{
    // Ends at the first parent that is not an instance, or at the root assembly, whose own
    // mappings are not read. Without a root assembly nothing is collected.
    while (instance && rootAssembly) {
        mappings.appendAll(instance->getChildrenOfType(EOM::TypeName::DressupMapping));
        instance = quietCast<EOM::IEOMInstanceInterface>(instance->getParent());
        // Tested only after stepping outwards, so the mappings of the starting instance are read
        // in any case.
        if (instance && instance->getGuid() == rootAssembly->getGuid())
            return;
    }
}

// The instance followed by what depends on it; nothing when nothing does. Without a root, mappings are not sought.
Objects changedObjectsOf(const InstancePtr& instance, const QEFSmartPointer<EOM::IEOMAssemblyInterface>& mappingRoot)
{
    const auto part = quietCast<EOM::IEOMPartInterface>(instance->getMaster());
    // An instance whose master is not a part has nothing to report, whatever hangs below it.
    if (!part)
        return {};

    Objects objects{instance};
    objects.appendAll(instance->getChildrenOfType(EOM::TypeName::ClearanceSensor));
    objects.appendAll(instance->getChildrenOfType(EOM::TypeName::MotionEnvelopeSensor));
    collectDressupMappings(instance, mappingRoot, objects);
    const bool hasRepresentation = part->hasObjectOfType(EOM::TypeName::ConcentratedPartRep);
    // The list starts with the instance, so a size of 1 means that nothing was found. One sensor
    // makes it 2 and the list is returned; with a concentrated representation the instance is
    // returned even alone.
    return objects.size() > 1 || hasRepresentation ? objects : Objects();
}

void logInstanceFailure(const InstancePtr& instance, const QEFUserException_22& exception)
{
    GeomPluginErrorHandler& handler = *GeomPluginErrorHandler::GetErrorHanlder();
    handler.writeQEFLog("Part instance ID: " + std::to_string(instance->getInstanceID()) + "\n", Severity::Info);
    handler.writeQEFLog(std::string("GeomDisplayModel::insertChangedPartInstance exception: ") + exception.what() +
                            "\n",
                        Severity::Info);
}

void sortAndDropRepeats(Objects& objects)
{
    auto& list = objects.edit();
    // Only neighbours are compared below, so sorting has to bring equal objects together first.
    // Null entries are never taken for repeats.
    std::ranges::sort(list, objectIdLess);
    const auto repeats =
        std::ranges::unique(list, [](const auto& a, const auto& b) { return a && a->isSameObject(b); });
    list.erase(repeats.begin(), repeats.end());
}

// Of several profiles with one persistent id, the first.
ProfilesByPersistentId profilesOf(const QEFSmartPointer<EOM::IEOMModelInterface>& model)
{
    ProfilesByPersistentId profiles;
    if (const auto container = model ? model->getProfile1DContainer() : nullptr) {
        for (const auto& profile : orEmpty([&] { return container->getProfiles(); })) {
            if (profile)
                profiles.emplace(profile->getPersistentId(), profile);
        }
    }
    return profiles;
}

// The core knows the profile by its id and the object model by its persistent id, so the one is
// translated into the other. This needs a profile the core can still find; for deleted ones
// trashProfiles takes the persistent id from the events.
QEFSmartPointer<EOM::IEOMProfile1DInterface> findProfile1D(int vtkId, const QueryToolPtr& queryTool,
                                                           const ProfilesByPersistentId& profiles)
{
    const auto coreProfile = getGSCEntity<gsc::QEFIVTK1DProfileInterface>(vtkId, queryTool);
    std::string persistentId;
    if (!coreProfile || !coreProfile->GetPersistentID(persistentId).isOk())
        return {};
    return valueOrEmpty(profiles, persistentId);
}

} // namespace

QEFResult_22_3 GeomDisplayModel::updateApplicationRegions(const EOMBodyPtr& body, UpdateMode updateMode)
{
    // When an operation consumes bodies, the regions still hang below the bodies it started from,
    // so they are sought through the events and not below the new body.
    const Objects regions = updateMode == UpdateMode::ConsumesBodies
                                ? regionsOfPredecessors(body)
                                : orEmpty([&] { return body->getChildrenOfType(EOM::TypeName::ApplicationRegion); });
    // Parked regions wait in m_auxIGeometries, from which updateAuxIGeometries later refreshes
    // their display.
    const auto park = [this](const ObjectPtr& region) {
        region->notifyModified();
        m_auxIGeometries.append(region);
    };
    // The object model restores its regions by itself.
    if (m_undoRedoInProgress) {
        // Here all regions are parked, without the check for geometry domains that the loop below
        // makes.
        std::ranges::for_each(regions, park);
        return {};
    }

    ApplicationRegionUpdate update(*this, getGSCQueryToolFromGeomSession(), m_bbEvents);
    QEFResult_22_3 result;
    Objects lost;
    for (const ObjectPtr& object : regions) {
        const auto region = quietCast<EOM::IEOMApplicationRegionInterface>(object);
        if (!region || region->getDomainKind() != EOM::DomainKind::Geometry)
            continue;
        bool affected = false;
        result = update.updateGeomEOMRegion(region, affected);
        // Parking does not wait for the result, so a region can be both parked and trashed. That
        // is why updateAuxIGeometries passes over deleted regions.
        if (affected)
            park(region);
        if (!result.isOk()) {
            region->notifyModified();
            lost.append(region);
        }
    }
    // The failed regions are handed over together after the loop, so the list being walked is
    // finished with by then.
    addToFirstTrashList(lost);
    return result;
}

// The regions of all the bodies that have become this one, itself included.
GeomDisplayModel::Objects GeomDisplayModel::regionsOfPredecessors(const EOMBodyPtr& body)
{
    const auto entity = quietCast<appfw::IEntityInterface>(body);
    const EntityReference reference = entity ? entity->getEntityReference() : EntityReference();
    BlackBoard::Events origins;
    // Looks for events that have this body as their outcome. If bodies 4 and 5 became 9, asking
    // for 9 finds 4 to 9 and 5 to 9, and the regions of 4 and 5 are gathered. An event with the
    // body on both sides brings in its own regions.
    if (reference.typeId != 0 && reference.privateId != 0)
        m_bbEvents.collectBBEventsForEntity(reference.privateId, BySecondId, origins);

    Objects regions;
    for (const GSCBBEvent& origin : origins) {
        // Declared inside the loop, so that a failed lookup cannot pass on the geometry of the
        // previous origin. The regions belong to the parent of the geometry, not to the geometry.
        GeometryPtr geometry;
        getEntityByPersistentId(origin.firstPersistentId, geometry);
        if (const ObjectPtr predecessor = geometry ? geometry->getParent() : nullptr)
            regions.appendAll(
                orEmpty([&] { return predecessor->getChildrenOfType(EOM::TypeName::ApplicationRegion); }));
    }
    return regions;
}

QEFResult_22_3 GeomDisplayModel::updateAuxIGeometries(Objects& regions)
try {
    // Filled before the undo check, so the caller gets the parked regions during undo and redo
    // too, though nothing is refreshed then. The parked list itself is not emptied here.
    regions = m_auxIGeometries;
    if (m_undoRedoInProgress)
        return {};

    ApplicationRegionUpdate update(*this, getGSCQueryToolFromGeomSession(), m_bbEvents);
    for (const ObjectPtr& object : regions) {
        const auto region = quietCast<EOM::IEOMApplicationRegionInterface>(object);
        if (!region || region->isDeleted())
            continue;
        // A failure is shown and the loop goes on, so one region does not hold up the others. Only
        // an exception ends the method with a failure.
        showResult(update.updateAuxIGeometryDisplay(region), Severity::Trace);
        region->notifyModified();
        showResult(updateAuxIGeometryObjects(region), Severity::Trace);
    }
    return {};
} catch (...) {
    return currentExceptionResult();
}

// Works in two passes over the events: the first finds the faces with thickness data and the faces
// they turned into, the second removes or merges their pairs. The old and new data are then
// packaged for undo and redo.
void GeomDisplayModel::updateFacePairThickness()
{
    if (!operationMovesThickness())
        return;
    QEFSequence<GSCBBEvent> allEvents;
    getGSCBBEvents(allEvents);

    FacePairManager& facePairs = FacePairManager::instance();
    Ids faceIds;
    std::map<int, ThincknessFacePairData> thickness;
    std::unordered_set<int> successors;
    for (const GSCBBEvent& event : allEvents) {
        // Skips events without an original face, events of other entity types, and faces that kept
        // their id.
        if (event.firstId == 0 || event.firstType != gsc::VTKEntityType::Face || event.secondId == event.firstId)
            continue;
        GeometryPtr geometry;
        getEntityByPersistentId(event.firstPersistentId, geometry);
        // A deleted face puts 0 among the successors. This does no harm, because the second pass
        // deals with 0 before it consults the set.
        if (facePairs.getRefThicknessFacesInRegion(geometry, faceIds, thickness))
            successors.insert(event.secondId);
    }

    ThincknessFacePairDataList before, after;
    for (const int faceId : faceIds) {
        const auto data = thickness.find(faceId);
        BlackBoard::Events events;
        // A face without thickness data keeps an empty event list, so data is not dereferenced for
        // it below.
        if (data != thickness.end())
            m_bbEvents.collectBBEventsForEntity(faceId, ByFirstId, events);
        for (const GSCBBEvent& event : events) {
            // For face 12, an event to 0 removes its pair, and an event to 30 merges the pair into
            // 30 if the first pass noted 30 as a successor. An event from 12 to 12 changes
            // nothing.
            if (event.secondId == 0)
                facePairs.removeFacePair(faceId, data->second, before, after);
            else if (event.secondId != faceId && successors.contains(event.secondId))
                facePairs.mergeFacePair(faceId, data->second, event.secondId, before, after);
        }
    }
    // The two lists describe the same changes before and after, so they are packaged only when
    // their sizes match. The step number is one above the current stack size: with 7 steps on the
    // stack the data is filed under 8.
    if (!before.empty() && before.size() == after.size())
        facePairs.packageThicknessData(GeomUndoRedoStack::getUndoStackSize() + 1, before, after);
}

void GeomDisplayModel::insertChangedPartInstance(const QEFSequence<InstancePtr>& instances)
{
    if (instances.empty())
        return;
    const auto model = quietCast<EOM::IEOMModelInterface>(GeomServiceUtility::getEOMCurrentModel());
    // With no mappings in the model the root stays null, which spares every instance the walk
    // through its parents.
    const bool mappingsWanted = model && !orEmpty([&] { return model->getDressupMappingList(); }).empty();
    const auto mappingRoot = mappingsWanted ? model->getRootAssembly() : nullptr;

    for (const InstancePtr& instance : instances) {
        try {
            // Nested instances can bring in the same outer mapping several times;
            // flushChangedParts drops the repeats.
            if (instance)
                m_changedInstances.appendAll(changedObjectsOf(instance, mappingRoot));
        } catch (const QEFUserException_22& exception) {
            logInstanceFailure(instance, exception);
        } catch (...) {
            // One broken instance must not keep the others from being reported.
        }
    }
}

QEFResult_22_3 GeomDisplayModel::flushChangedParts(Objects& objects)
try {
    // Repeated parts go first, so that each part is asked for its instances once. The second
    // clean-up is still needed, because different instances can share dependents.
    sortAndDropRepeats(m_changedParts);
    QEFSequence<InstancePtr> instances;
    for (const ObjectPtr& object : m_changedParts) {
        if (const auto part = quietCast<EOM::IEOMPartInterface>(object))
            instances.appendAll(orEmpty([&] { return part->getInstances(); }));
    }

    insertChangedPartInstance(instances);
    sortAndDropRepeats(m_changedInstances);
    // The caller gets the list, but both members stay filled until clearChangedPartLists. A second
    // flush before that gathers the same instances again and drops them as repeats.
    objects = m_changedInstances;
    return {};
} catch (...) {
    return currentExceptionResult();
}

// Both lists have to go together: a part left behind would bring its instances back at the next
// flush.
void GeomDisplayModel::clearChangedPartLists()
{
    m_changedInstances.clear();
    m_changedParts.clear();
}

QEFResult_22_3 GeomDisplayModel::processEventLists(const Ids&, const Ids& deletedIds, const Ids& modifiedIds)
try {
    // An exception while trashing also skips the tracking of modified profiles, since both share
    // one handler.
    trashProfiles(deletedIds);
    trackProfiles(modifiedIds);
    return {};
} catch (...) {
    return currentExceptionResult();
}

// The core no longer knows these profiles, but its events still have their persistent ids.
void GeomDisplayModel::trashProfiles(const Ids& ids)
{
    m_bbEvents.clear();
    // Runs on every way out, early returns and exceptions included, so the events gathered here do
    // not reach the next operation.
    const ScopeExit forgetOperation([this] { m_bbEvents.clear(); });
    if (!getGSCQueryToolFromGeomSession() || ids.empty())
        return;

    const ProfilesByPersistentId profiles = profilesOf(getEOMModel());
    Objects partners;
    for (const int id : ids) {
        BlackBoard::Events events;
        m_bbEvents.collectBBEventsForEntity(id, ByFirstId, events);
        // The first event of the id supplies the persistent id. An id without events, or without a
        // matching profile in the model, is passed over.
        if (const auto partner = events.empty() ? nullptr : valueOrEmpty(profiles, events.front().firstPersistentId))
            partners.append(partner);
    }
    if (!partners.empty())
        GeomUndoRedoStack::moveToTrashBin(partners);
}

void GeomDisplayModel::trackProfiles(const Ids& ids)
{
    const auto commands = quietCast<appfw::ICmdProcessorInterface>(GeomServiceUtility::getCmdProcessor());
    if (!commands || ids.empty())
        return;

    // Built once before the loop, so that the container is not searched again for each id.
    const ProfilesByPersistentId profiles =
        profilesOf(quietCast<EOM::IEOMModelInterface>(GeomServiceUtility::getEOMCurrentModel()));
    const QueryToolPtr queryTool = getGSCQueryToolFromGeomSession();
    for (const int id : ids) {
        if (const auto partner = findProfile1D(id, queryTool, profiles))
            commands->trackObjectChange(partner);
    }
}

} // namespace kvr::zolt::plugin::geometry
