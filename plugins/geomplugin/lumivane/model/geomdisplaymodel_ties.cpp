// Keeps the tie edges, their connectors and the trash bin in step with the ties of the geometry core. The update runs
// after every operation, so it looks only at the ids that it is given and at the operation's events.
#include "lumivane/model/geomdisplaymodel.h"

#include "eom/connectors.h"
#include "geomutil/localization.h"
#include "geomutil/operationid.h"
#include "geomutil/options.h"
#include "geomutil/tiehelper.h"
#include "geomutil/undoredostack.h"
#include "gsc/connections.h"
#include "lumivane/model/modelsupport.h"
#include "lumivane/model/tiesupport.h"

#include <unordered_set>

namespace kvr::zolt::plugin::geometry {
namespace {

using Objects = GeomUndoRedoStack::Objects;

constexpr int defaultTieNameMessage = 60912;
constexpr int searchDistanceUnit = 132072;

// The commands that bring back or take away whole parts announce them with all that they hold.
bool isRestoringParts()
{
    // findOrMakeTieEdge makes no new connectors during this command, and createTieEdges does not
    // announce a new group below a part.
    return GeomOperationIdentifierManager::isOneOf({27});
}

bool isRemovingParts()
{
    return GeomOperationIdentifierManager::isOneOf({67, 108});
}

// An object model that replays a step by itself has trashed its objects already.
bool mustTrashObjects()
{
    // True outside undo and redo, and during them as well if the object model does not track the
    // operation itself.
    return GeomOperationIdentifierManager::isEOMUnsupportTracking() || !isUndoOrRedo();
}

bool isCreation(const gsc::GSCBBEvent& event)
{
    // An event is classified by its pair of ids: (0, 12) is a creation, (12, 0) a deletion and
    // (12, 12) a modification. A pair such as (12, 15) is none of the three.
    return event.firstId == 0 && event.secondId > 0;
}

bool isDeletion(const gsc::GSCBBEvent& event)
{
    return event.firstId > 0 && event.secondId == 0;
}

bool isModification(const gsc::GSCBBEvent& event)
{
    return event.firstId > 0 && event.firstId == event.secondId;
}

void moveToTrashBin(const Objects& objects)
{
    // An empty list does not reach the undo stack.
    if (!objects.empty())
        GeomUndoRedoStack::moveToTrashBin(objects);
}

// An interaction that acts in several instances outlives the tie.
void collectTieObjects(GeomDisplayTieEdge& tieEdge, Objects& trash)
{
    const TieConnectorPtr connector = tieEdge.getConnector();
    const auto interaction = connector ? quietCast<EOM::IEOMInteractionInterface>(connector->getParent()) : nullptr;
    if (!interaction)
        return;

    const EOM::IEOMInstanceSequence instances = orEmpty([&] { return interaction->getInstances(); });
    // With no instances, the interaction goes only if the tie is filed under a part. With exactly
    // one, that instance must still be live, and with two or more the interaction and its
    // connector stay.
    const bool goesWithTie = instances.empty() ? bool(quietCast<EOM::IEOMPartInterface>(tieEdge.getEOMObject()))
                                               : instances.size() == 1 && isLive(instances.front());
    if (goesWithTie)
        trash.appendAll({interaction, connector});
}

// The common parent is an output, filled by the same helper call that makes the connector. Both
// may come back empty.
TieConnectorPtr makeConnector(int tieId, const std::string& persistentId, GeomTieHelper::Object& commonParent)
{
    GeomTieHelper& helper = GeomTieHelper::instance();
    TieConnectorPtr connector;
    helper.updateTieAdapterPair(tieId, GeomLocalization::getLocaleResUById(defaultTieNameMessage), connector,
                                commonParent, {});
    if (connector) {
        connector->setSearchDistance({searchDistanceUnit, helper.getDefaultSearchDistance()});
        connector->setDescription({});
        // findAgain later searches for the connector by this id, so it has to match the one in the
        // core.
        connector->setPersistentId(persistentId);
    }
    return connector;
}

// A replayed step finds the connector as it should be.
GeomTieHelper::Object updateConnector(int tieId, TieConnectorPtr connector)
{
    // During a replay the parent is only read from the core's parts and the connector is not
    // written.
    if (isUndoOrRedo())
        return commonParentOf(connector, PartsFrom::Core);
    GeomTieHelper::Object commonParent;
    orEmpty([&] {
        GeomTieHelper::instance().updateTieAdapterPair(tieId, connector->getName(), connector, commonParent, {});
    });
    return commonParent;
}

} // namespace

// Runs the passes in a fixed order: new ties are filed, deleted ones withdrawn, then changed ones
// refreshed or moved. The deletion relies on the notes that the creation leaves in m_tieState.
// Failures of the first two passes are shown to the user but not returned; the result is that of
// the last pass. Ids that led to no tie edge are handed back in remainingIds.
QEFResult_22_3 GeomDisplayModel::updateGeomTies(const Ids& createdIds, const Ids& deletedIds, const Ids& modifiedIds,
                                                Ids& remainingIds)
try {
    // Without a query tool or while ties can't be updated, nothing is changed and remainingIds
    // stays as it was.
    if (!getGSCQueryToolFromGeomSession() || !GeomTieHelper::instance().canUpdateTie())
        return Result::notImplemented();

    GeomTieHelper::instance().resetUpdatedGeomTies();
    showResult(createTieEdges(createdIds, remainingIds), Severity::Error);
    showResult(deleteTieEdges(deletedIds), Severity::Error);

    // All three lists go in so that a tie handled by one of them is not picked up again through a
    // vertex association.
    Ids allIds = createdIds;
    allIds.appendAll(deletedIds);
    allIds.appendAll(modifiedIds);
    Ids changedIds;
    collectVertexAssociationTies(allIds, changedIds);
    changedIds.appendAll(modifiedIds);
    // With 3 created, 9 and 5 modified, and an association that touches 3, 5 and 7, only 7 is
    // extra. Joined with the modified ids and sorted, the list is 5, 7, 9.
    std::ranges::sort(changedIds.edit());
    const Result result = showResult(refreshModifiedTieEdges(changedIds), Severity::Error);

    syncSubEntityObjects();
    GeomTieHelper::instance().resetUpdatedGeomTies();
    return result;
} catch (...) {
    return currentExceptionResult();
}

QEFResult_22_3 GeomDisplayModel::createTieEdges(const Ids& createdIds, Ids& remainingIds)
{
    // Notes from an earlier update would make deleteTieEdges hold on to the wrong groups.
    m_tieState.clear();
    if (!m_geomSession)
        return {};

    Entities added;
    GuidSet newGroups;
    for (const int id : createdIds) {
        const auto [tieEdge, show, isSkipped] = findOrMakeTieEdge(id);
        // A tie that was skipped on purpose is not handed back, so the caller does not take it for
        // an id of another kind.
        if (!tieEdge && !isSkipped)
            remainingIds.append(id);
        const ObjectPtr tieObject = tieObjectOf(tieEdge);
        if (!tieObject)
            continue;

        // This has to be asked before fileTieEdge, which enters a missing group in the map.
        const bool groupExisted = m_entityByGuid.contains(tieObject->getGuid());
        if (groupExisted)
            m_tieState.insert(tieObject->getGuid());
        const EntityPtr news = fileTieEdge(id, tieObject, show, tieEdge, newGroups);
        // A new group below a part that is being restored is announced with the part, so a second
        // announcement is left out. Edges that join an existing group are still announced.
        const bool comesWithItsPart =
            !groupExisted && isRestoringParts() && isObjectOfType(tieObject, GeomPluginEntityType::Part);
        if (news && !comesWithItsPart)
            added.append(news);
    }
    return announce(added, CumulatedEventKind::Add);
}

// Tells three outcomes apart: an edge with its visibility, an empty value if the core has no tie
// under this id, and a skipped tie, whose edge is empty on purpose.
GeomDisplayModel::ArrivingTie GeomDisplayModel::findOrMakeTieEdge(int tieId)
{
    if (const EntityPtr registered = valueOrEmpty(m_tieEdgeById, tieId))
        return {.tieEdge = registered, .show = !GeomMacro::isFileOpening()};
    const auto tie = getGSCEntity<gsc::QEFIVTKTieInterface>(tieId, getGSCQueryToolFromGeomSession());
    if (!tie)
        return {};
    std::string persistentId;
    tie->GetPersistentID(persistentId);

    // A tie that has a connector already keeps the visibility that it had.
    TieConnectorPtr connector;
    // A lookup that succeeds but delivers no connector counts as new, too.
    const bool isNew =
        !orEmpty([&] { return GeomTieHelper::instance().findTieAdapterByTieId(tieId, connector); }) || !connector;
    if (isNew && isRestoringParts())
        return {.isSkipped = true};
    ObjectPtr commonParent;
    if (isNew)
        connector = orEmpty([&] { return makeConnector(tieId, persistentId, commonParent); });
    else
        commonParent = commonParentOf(connector, PartsFrom::Core);

    const auto tieEdge = quietCast<appfw::IEntityInterface>(connector);
    // The edge has to be registered here, since createTieEdges only files it and later passes find
    // it through m_tieEdgeById.
    if (tieEdge)
        registerTieEdge(tieId, tieEdge, tieEdge->getName(), commonParent);
    return {.tieEdge = tieEdge, .show = isNew};
}

QEFResult_22_3 GeomDisplayModel::deleteTieEdges(const Ids& deletedIds)
{
    // The notes on groups are dropped on each way out, also when an exception leaves the method.
    const ScopeExit forgetCreatedPass([this] { m_tieState.clear(); });
    Objects trash;
    Entities emptiedGroups;
    std::map<QEFUUID, Entities> removedByGroup;
    for (const int id : deletedIds) {
        const EntityPtr tieEdge = valueOrEmpty(m_tieEdgeById, id);
        const ObjectPtr tieObject = tieObjectOf(tieEdge);
        if (!tieObject)
            continue;

        // The key is taken before the edge is unregistered, as both maps below need it afterwards.
        const QEFUUID key = tieObject->getGuid();
        const bool goesWithItsPart = isRemovingParts() && isObjectOfType(tieObject, GeomPluginEntityType::Part);
        if (!goesWithItsPart) {
            removedByGroup[key].append(tieEdge);
            collectTieObjects(*objectAs<GeomDisplayTieEdge>(tieEdge), trash);
        }

        const EntityPtr emptiedGroup = unregisterTieEdge(id, tieEdge);
        // A group that the creation pass has filed edges into keeps its map entry even when empty.
        // Its removed edges are then announced one by one.
        if (!emptiedGroup || m_tieState.contains(key))
            continue;
        m_entityByGuid.erase(key);
        // The group stands for the ties that it had.
        if (removedByGroup.erase(key) > 0)
            emptiedGroups.append(emptiedGroup);
    }
    if (mustTrashObjects())
        moveToTrashBin(trash);

    // Emptied groups come first, followed by the edges whose groups remain.
    Entities removed = emptiedGroups;
    for (const auto& [key, tieEdges] : removedByGroup)
        removed.appendAll(tieEdges);
    return withdrawTieEntities(removed);
}

// A tie is drawn with its vertices, so it changes when one of its vertex associations does.
void GeomDisplayModel::collectVertexAssociationTies(const Ids& allIds, Ids& extraIds)
{
    QEFSequence<gsc::GSCBBEvent> events;
    if (!mustTrashObjects() || !getGSCBBEvents(events).isOk())
        return;

    GeomTieHelper& helper = GeomTieHelper::instance();
    const QueryToolPtr queryTool = getGSCQueryToolFromGeomSession();
    // Seeded with the ids already being handled, the set also keeps a tie with several changed
    // associations from being added twice.
    std::unordered_set<int> listed(allIds.begin(), allIds.end());
    Objects trash;
    for (const gsc::GSCBBEvent& event : events) {
        if (isModification(event) && event.secondType == gsc::VTKEntityType::VertexAssociation) {
            QEFSmartPointer<EOM::IEOMGeomTieInterface> object;
            // The association's own object is brought up to date first, apart from the ties that
            // are collected below.
            orEmpty([&] { helper.updateVertexAssoGeomTie(event.secondId, object); });
            Ids tieIds;
            if (const auto association =
                    getGSCEntity<gsc::QEFIVTKVertexAssociationInterface>(event.secondId, queryTool))
                association->GetTieIDs(tieIds);
            for (const int tieId : tieIds) {
                if (listed.insert(tieId).second)
                    extraIds.append(tieId);
            }
        } else if (isDeletion(event) && event.firstType == gsc::VTKEntityType::VertexAssociation) {
            // A deletion event has no second id, so the object is looked up by the persistent id
            // of the first side. Objects that are no longer live are not trashed again.
            if (const auto object = orEmpty([&] { return helper.getGeomTie(event.firstPersistentId); }); isLive(object))
                trash.append(object);
        }
    }
    moveToTrashBin(trash);
}

QEFResult_22_3 GeomDisplayModel::refreshModifiedTieEdges(const Ids& tieIds)
{
    Entities changed;
    Ids reparentedIds;
    for (const int id : tieIds) {
        const EntityPtr tieEdge = valueOrEmpty(m_tieEdgeById, id);
        const auto connector = quietCast<EOM::IEOMGeomTieConnectorRepInterface>(tieEdge);
        const ObjectPtr commonParent = connector ? updateConnector(id, connector) : nullptr;
        const ObjectPtr tieObject = tieObjectOf(tieEdge);
        // An id without a registered edge, or a tie without a common parent, is passed over
        // without an error.
        if (!commonParent || !tieObject)
            continue;

        if (haveSameGuid(commonParent, tieObject)) {
            objectAs<GeomDisplayTieEdge>(tieEdge)->refresh();
            changed.append(tieEdge);
        } else {
            // This compares the new parent with the one that the edge is still filed under, so it
            // has to run before the edge is moved.
            getTieCommonParentUndoAware(id, true);
            reparentedIds.append(id);
        }
    }
    if (!reparentedIds.empty())
        updateGeomTieInstances(reparentedIds, false);
    return announce(changed, CumulatedEventKind::Change);
}

// The sub-edges and sub-vertices along which ties run have geometry objects for as long as they exist.
void GeomDisplayModel::syncSubEntityObjects()
{
    // This reads the operation's events rather than the tie ids, because sub-edges and
    // sub-vertices are not in the id lists.
    QEFSequence<gsc::GSCBBEvent> events;
    if (!getGSCBBEvents(events).isOk())
        return;

    Objects trash;
    for (const gsc::GSCBBEvent& event : events) {
        GeometryPtr geometry;
        if (isCreation(event) && gsc::isSubEntity(event.secondType)) {
            getEntityByPersistentId(event.secondPersistentId, geometry);
            // An object is made only if none exists for the persistent id, so a replayed creation
            // does not produce a second one. The instance is just an output that the call
            // requires.
            if (InstancePtr instance; !geometry)
                orEmpty([&] {
                    GeomTieHelper::instance().getIEOMGeometryAndPartInstance(event.secondId, geometry, instance, {});
                });
        } else if (isDeletion(event) && gsc::isSubEntity(event.firstType)) {
            getEntityByPersistentId(event.firstPersistentId, geometry);
            // The check keeps an object that has already gone from being put in the trash bin
            // again.
            if (isLive(geometry))
                trash.append(geometry);
        }
    }
    moveToTrashBin(trash);
}

} // namespace kvr::zolt::plugin::geometry
