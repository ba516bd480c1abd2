/*
 * Deletes regions in the core and replays that step for undo and redo. removeBulk() turns the
 * entities into core ids, has the deletion confirmed, runs it within a marked topology change and,
 * if it succeeds, gives out the manager itself as the command and publishes a delete event. Undo
 * and redo reverse nothing here: they flag the display model as changed and let the geometry
 * session take the step.
 */
#include "lumivane/regions/geomdisplayregionmanager.h"

#include "geomutil/errors.h"
#include "geomutil/operationid.h"
#include "geomutil/options.h"
#include "lumivane/common/appaccess.h"

namespace kvr::zolt::plugin::geometry {
namespace {

// Uses the tools unchecked, so the caller must have tested them, as removeBulk() does. The change
// is opened before the deletion, so that it covers it; a failure cancels it, and success closes
// the mark before finishing. The display model is flagged either way.
QEFResult_22_3 deleteRegions(const SessionTools& tools, const gsc::GSCLongList& regionIds)
{
    tools.gscSession->ClearRerenderEntities();
    TopologyChange change(tools, gsc::OperationMarkKind::DeleteRegions);
    const QEFResult_22_3 result =
        ShowGSCErrorEx(tools.modifyTool->GSCDeleteTopology(regionIds),
                       "spGSCModifyTool->GSCDeleteTopology(toDeleteBodyIdList)", "geomdisplayregionmanager.cpp", 135);
    if (!result.isOk()) {
        tools.displayModel->setChangeFlags(ChangeFlag::All);
        change.cancel(result);
        return result;
    }

    tools.session->processPointBodyIds({});
    tools.displayModel->setChangeFlags(ChangeFlag::All);
    bool deletedAnything = false;
    tools.queryTool->QueryDeleteState(deletedAnything);
    change.closeMark();
    return change.finish(result);
}

// `operation` lives until the session call in the return statement is over, so the step runs under
// its undo or redo id. An exception becomes a result and does not reach the caller.
QEFResult_22_3 replayRegionStep(const SessionTools& tools, Replay direction)
try {
    if (!tools.displayModel)
        return QEFResult_22_3::notImplemented();

    const bool undoing = direction == Replay::Undo;
    const GeomOperationIdentifierManager operation(undoing ? OperationId::RegionManagerUndo
                                                           : OperationId::RegionManagerRedo);
    tools.displayModel->setChangeFlags(ChangeFlag::All);
    return undoing ? tools.session->undoRegionStep() : tools.session->redoRegionStep();
} catch (...) {
    return currentExceptionResult();
}

} // namespace

GeomDisplayRegionManager::GeomDisplayRegionManager(QEFIFactoryAccess* factoryAccess)
    : GeomManagerCommonImpl(factoryAccess, "REGION", ManagerTraits::Region)
{}

QEFResult_22_3 GeomDisplayRegionManager::removeBulk(const appfw::EntityListPtr& entities, appfw::CommandPtr& command)
{
    const SessionTools tools = sessionTools();
    if (!entities || GeomSpecialStatusManager::isInFillerPreview() || !tools.session)
        return QEFResult_22_3::notImplemented();
    if (!tools.hasCoreTools())
        return geomError(GEOM_ERR_GSC_TOOLS_UNAVAILABLE);
    if (!tools.displayModel)
        return geomError(GEOM_ERR_DELETE_FAILED);

    gsc::GSCLongList regionIds;
    for (const appfw::EntityPtr& entity : listedEntities(*entities))
        regionIds.append(entity->getEntityReference().privateId);
    // Without confirmation nothing has been touched yet, and `command` keeps its value; a failed
    // deletion resets it.
    if (const QEFResult_22_3 confirmed = confirmFacePairDeletion(*tools.queryTool, regionIds); !confirmed.isOk())
        return confirmed;

    if (const QEFResult_22_3 deletion = deleteRegions(tools, regionIds); !deletion.isOk()) {
        command.reset();
        return deletion;
    }
    {
        // The block ends this id once the command is assigned, before the event goes out.
        const GeomOperationIdentifierManager operation(OperationId::RegionManagerDelete);
        command = this;
    }
    const auto eventManager = appEventManager();
    return publishDeleteEvent(eventManager, {}, QEFResult_22_3::notImplemented());
}

QEFResult_22_3 GeomDisplayRegionManager::redo()
{
    return replayRegionStep(sessionTools(), Replay::Redo);
}

QEFResult_22_3 GeomDisplayRegionManager::undo()
{
    const SessionTools tools = sessionTools();
    if (!tools.session)
        return QEFResult_22_3::notImplemented();
    // Needs a session, hence the test above, and must last until the replay has returned.
    const SessionUndoFlagGuard undoing(tools.session);
    return replayRegionStep(tools, Replay::Undo);
}

UnicodeString GeomDisplayRegionManager::getDescription()
{
    return "Interfaces for Undo/Redo GeomDisplayRegionManager commands";
}

appfw::EntityPtr GeomDisplayRegionManager::getEntityByName(const std::string& name)
{
    return findEntityByName(getGeomCommonSvc(), name);
}

} // namespace kvr::zolt::plugin::geometry
