// Files each tie edge in the group of its common parent, and moves it to another when the tied bodies change part.
#include "lumivane/model/geomdisplaymodel.h"

#include "eom/connectors.h"
#include "geomutil/options.h"
#include "gsc/connections.h"
#include "lumivane/common/eomaccess.h"
#include "lumivane/model/tiesupport.h"
#include "lumivane/ties/geomdisplaytieedgegroup.h"

namespace kvr::zolt::plugin::geometry {
namespace {

// Maintains one group per common parent, keyed by the parent's GUID in m_entityByGuid, and hangs
// the tie edges below it. Filing an edge creates its group on demand and yields the entity to
// announce, while unregistering one yields the group if it has become empty. A move to another
// parent is done in two passes: all affected edges are taken out and announced as leaving, then
// each is found again through the geometry core, registered and filed anew. The GUID set passed
// through the second pass keeps a new group from being announced along with its own edges.
QEFSmartPointer<EOM::IEOMInstanceInterface> instanceOfObject(const GeomTieHelper::Object& object)
{
    if (auto instance = quietCast<EOM::IEOMInstanceInterface>(object))
        return instance;
    return firstInstanceOf(quietCast<EOM::IEOMPartInterface>(object));
}

TieConnectorPtr connectorOf(const appfw::EntityPtr& tieEdge)
{
    return quietCast<EOM::IEOMGeomTieConnectorRepInterface>(tieEdge);
}

PartsFrom partsFrom(bool useCorePart)
{
    return useCorePart ? PartsFrom::Core : PartsFrom::ObjectModel;
}

// Empty unless the core's tie leads to this connector and to no other.
TieConnectorPtr findAgain(const TieConnectorPtr& connector, int tieId, const QueryToolPtr& queryTool)
{
    // If the core no longer has the tie, the id stays empty and the search is made with an empty
    // string.
    std::string persistentId;
    if (const auto tie = getGSCEntity<gsc::QEFIVTKTieInterface>(tieId, queryTool))
        tie->GetPersistentID(persistentId);
    QEFSequence<TieConnectorPtr> found;
    const bool isUnique =
        orEmpty([&] { return GeomTieHelper::instance().findTieAdapterByPersistId(persistentId, found); }) &&
        found.size() == 1;
    // Two connectors with the same persistent id are ambiguous, so neither is used.
    return isUnique && haveSameGuid(found.front(), connector) ? found.front() : nullptr;
}

} // namespace

// Returns what the listeners have to be told. With ties 4 and 5 going to the same new group, the
// first call returns the group and the second returns nothing, because the group stands for both.
// In a group that existed before, the edge itself is returned.
appfw::EntityPtr GeomDisplayModel::fileTieEdge(int tieId, const ObjectPtr& tieObject, bool show,
                                               const EntityPtr& tieEdge, GuidSet& newGroups)
{
    EntityPtr attached;
    attachTieEdgeToGroup(tieId, tieObject, show, tieEdge, attached);
    // The empty test must come first, since nothing is attached when the tie object is empty and
    // its GUID could not be read.
    if (!attached || newGroups.contains(tieObject->getGuid()))
        return {};
    if (attached != tieEdge)
        newGroups.insert(tieObject->getGuid());
    return attached;
}

QEFResult_22_3 GeomDisplayModel::attachTieEdgeToGroup(int tieId, const ObjectPtr& tieObject, bool show,
                                                      const EntityPtr& tieEdge, EntityPtr& attached)
{
    const auto parent = quietCast<appfw::IEntityInterface>(tieObject);
    if (!parent || !tieEdge)
        return {};

    Result result;
    // The lookup has to precede the insertion below, as it decides whether the group or the edge
    // is reported as attached.
    EntityPtr group = valueOrEmpty(m_entityByGuid, tieObject->getGuid());
    const bool isNewGroup = !group;
    if (isNewGroup) {
        result = makeTieEdgeGroup(tieId, parent, group, show);
        m_entityByGuid[tieObject->getGuid()] = group;
    }

    if (objectAs<GeomDisplayTieEdge>(tieEdge))
        tieEdge->setParent(group);
    group->addChild(tieEdge, tieEdge->getName());
    if (show)
        result = setEntityVisibility(tieEdge, QEFAny_22_3(true));
    // A new group is reported in place of the edge that it already holds.
    attached = isNewGroup ? group : tieEdge;
    return result;
}

// A group has no id of its own, and keeps that of its first tie even when the tie is gone.
QEFResult_22_3 GeomDisplayModel::makeTieEdgeGroup(int tieId, const EntityPtr& parent, EntityPtr& group, bool show)
{
    group = strictCast<appfw::IEntityInterface>(createGeomDisplayTieEdgeGroup(this, tieId));
    objectAs<GeomDisplayTieEdgeGroup>(group)->initialize();
    group->setParent(parent);
    parent->addChild(group, group->getName());

    Result result;
    if (show)
        result = setEntityVisibility(group, QEFAny_22_3(true));
    // While a file is being opened, an empty value follows and replaces the visibility set above.
    if (GeomMacro::isFileOpening())
        result = setEntityVisibility(group, {});
    return result;
}

appfw::EntityPtr GeomDisplayModel::unregisterTieEdge(int tieId, const EntityPtr& tieEdge)
{
    // From here on the id no longer leads to the edge, so callers must fetch the edge and its
    // connector first.
    m_tieEdgeById.erase(tieId);
    const EntityPtr group = tieEdge->getParent();
    if (!group)
        return {};
    group->removeChild(tieEdge);
    // The group is returned only when its last child has gone. Removing its entry from
    // m_entityByGuid is left to the caller.
    return group->getChildCount() == 0 ? group : nullptr;
}

// The listeners still find a group in its place.
QEFResult_22_3 GeomDisplayModel::withdrawTieEntities(const Entities& entities)
{
    const Result result = announce(entities, CumulatedEventKind::PreDelete);
    for (const EntityPtr& entity : entities) {
        // Plain edges need no step here, because unregisterTieEdge has already removed them from
        // their groups.
        if (auto* group = objectAs<GeomDisplayTieEdgeGroup>(entity))
            group->leaveParent();
    }
    return result;
}

// Returns true when the tie has no connector, when commonParentOf raises the flag, or when the
// common parent differs from the object that the edge is filed under. Without a connector the flag
// stays true as well.
bool GeomDisplayModel::getTieCommonParent(int tieId, bool useCorePart, bool& flag)
{
    flag = true;
    const EntityPtr tieEdge = valueOrEmpty(m_tieEdgeById, tieId);
    const TieConnectorPtr connector = connectorOf(tieEdge);
    if (!connector)
        return true;
    const ObjectPtr commonParent = commonParentOf(connector, partsFrom(useCorePart), flag);
    return flag || !haveSameGuid(commonParent, tieObjectOf(tieEdge));
}

bool GeomDisplayModel::getTieCommonParentUndoAware(int tieId, bool useCorePart)
{
    // During undo or redo the interaction is not touched.
    if (isUndoOrRedo() || !quietCast<EOM::IEOMModelInterface>(GeomServiceUtility::getEOMCurrentModel()))
        return false;
    const EntityPtr tieEdge = valueOrEmpty(m_tieEdgeById, tieId);
    const TieConnectorPtr connector = connectorOf(tieEdge);
    if (!connector)
        return false;

    bool broken = false;
    const ObjectPtr commonParent = commonParentOf(connector, partsFrom(useCorePart), broken);
    const ObjectPtr tieObject = tieObjectOf(tieEdge);
    // A missing parent that is not flagged as broken gives false, so the return value does not
    // tell whether the tie has to move.
    if (broken || !commonParent || !tieObject)
        return broken;
    // The interaction swaps the instance of the old tie object for that of the new common parent.
    if (const auto interaction = quietCast<EOM::IEOMInteractionInterface>(connector->getParent()))
        orEmpty(
            [&] { interaction->updateMemberInstance(instanceOfObject(tieObject), instanceOfObject(commonParent)); });
    return false;
}

QEFResult_22_3 GeomDisplayModel::updateGeomTieInstances(const Ids& tieIds, bool updateInstances)
try {
    if (!getGSCQueryToolFromGeomSession())
        return {};

    // Unregistering erases the id from m_tieEdgeById, so the connectors are kept here for the
    // second pass.
    std::map<int, TieConnectorPtr> connectors;
    Entities removed;
    for (const int id : tieIds) {
        const EntityPtr tieEdge = valueOrEmpty(m_tieEdgeById, id);
        const TieConnectorPtr connector = connectorOf(tieEdge);
        if (!connector)
            continue;
        connectors[id] = connector;
        removed.append(tieEdge);
        if (const EntityPtr emptiedGroup = unregisterTieEdge(id, tieEdge)) {
            // Without this erase, attachTieEdgeToGroup would find the emptied group and file edges
            // into it again.
            if (const ObjectPtr tieObject = tieObjectOf(tieEdge))
                m_entityByGuid.erase(tieObject->getGuid());
            removed.append(emptiedGroup);
        }
    }
    // The old entities are announced before the new ones are built, so the listeners hear of the
    // departure first.
    const Result withdrawal = withdrawTieEntities(removed);

    Entities added;
    GuidSet newGroups;
    for (const int id : tieIds) {
        const TieConnectorPtr connector = valueOrEmpty(connectors, id);
        if (const EntityPtr news = connector ? rebuildTieEdge(id, connector, updateInstances, newGroups) : nullptr)
            added.append(news);
    }
    // The result of the withdrawal is returned only if nothing came back; otherwise that of the
    // second announcement replaces it.
    return added.empty() ? withdrawal : announce(added, CumulatedEventKind::Add);
} catch (...) {
    return currentExceptionResult();
}

appfw::EntityPtr GeomDisplayModel::rebuildTieEdge(int tieId, const TieConnectorPtr& oldConnector, bool updateInstance,
                                                  GuidSet& newGroups)
{
    const TieConnectorPtr connector = findAgain(oldConnector, tieId, getGSCQueryToolFromGeomSession());
    const auto tieEdge = quietCast<appfw::IEntityInterface>(connector);
    // A tie that can't be found again unambiguously stays unregistered and is not announced.
    if (!tieEdge)
        return {};

    // This must precede the computation of the common parent, which reads the object model.
    if (updateInstance)
        orEmpty([&] { GeomTieHelper::instance().updateGeomTieInstance(connector); });
    const ObjectPtr commonParent = commonParentOf(connector, PartsFrom::ObjectModel);
    registerTieEdge(tieId, tieEdge, connector->getName(), commonParent);
    return fileTieEdge(tieId, commonParent, true, tieEdge, newGroups);
}

} // namespace kvr::zolt::plugin::geometry
