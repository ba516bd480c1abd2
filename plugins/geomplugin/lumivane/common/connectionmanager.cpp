/*
 * Deletes seed points, ties and the ties of groups through the geometry core, and replays such
 * deletions for undo and redo. A deletion gathers the ids, opens a TopologyChange, makes one core
 * call, closes the mark and lets the change finish the result. Undo and redo check their tools
 * first and then let a StepReplay carry the step while guards are held. Steps on ties that succeed
 * also publish an import-complete event, which steps on seed points never do.
 */
#include "lumivane/common/connectionmanager.h"

#include "geomutil/errors.h"
#include "geomutil/eventmanager.h"
#include "geomutil/operationid.h"
#include "geomutil/options.h"
#include "lumivane/common/appaccess.h"

namespace kvr::zolt::plugin::geometry {
namespace {

using gsc::GSCLongList;
using Subject = ConnectionCommands::Subject;

// Types are not looked at: the core knows what an id is.
GSCLongList listedIds(appfw::IEntityListInterface& list, bool ofChildren)
{
    // With ofChildren set, an entity's own id is left out and those of its children are taken, one
    // level deep, since the inner call passes false. A group with ties 7 and 8 gives 7 and 8; one
    // without a child list gives nothing.
    GSCLongList ids;
    for (const appfw::EntityPtr& entity : listedEntities(list)) {
        if (!ofChildren)
            ids.append(entity->getEntityReference().privateId);
        else if (const appfw::EntityListPtr children = entity->getChildList())
            ids.appendAll(listedIds(*children, false));
    }
    return ids;
}

// Deleting some of them counts as a success.
QEFResult_22_3 deleteHardPoints(const SessionTools& tools, const GSCLongList& ids, std::string_view file, int line)
{
    GSCLongList deletedIds;
    ShowGSCError(tools.modifyTool->GSCDeleteHardPoints(ids, deletedIds),
                 "spGSCModifyTool->GSCDeleteHardPoints(toDeleteHardPointIdList, successDeletedHPs)", file, line);
    // The core's own result goes to ShowGSCError and no further; what is returned depends on
    // deletedIds alone.
    return deletedIds.empty() ? QEFResult_22_3::notImplemented() : QEFResult_22_3();
}

QEFResult_22_3 deleteTies(const SessionTools& tools, const GSCLongList& ids, std::string_view file, int line)
{
    const QEFResult_22_3 result =
        ShowGSCError(tools.modifyTool->GSCDeleteTiedEdges(ids),
                     "spGSCModifyTool->GSCDeleteTiedEdges(toDeleteTiedEdgeIdList)", file, line);
    // Both follow-up calls run whether or not the core deleted the ties, and neither alters the
    // result kept above.
    tools.session->processPointBodyIds({});
    tools.displayModel->setChangeFlags(ChangeFlag::PublishEvents);
    return result;
}

void publishImportComplete()
{
    const auto events = appEventManager();
    if (!events)
        return;
    std::int64_t domain = 0;
    const QEFResult_22_3 found =
        GeomEventManager::findOrRegisterDomain(*events, ImportCompleteRecord::domainName, domain);
    if (!showResult(found, Severity::Warning, true).isOk())
        return;

    // The narrowing keeps the low 32 bits, so 0x100000005 goes into the payload as 5, while the
    // event itself carries the full 64-bit domain.
    const auto value = static_cast<std::int32_t>(domain);
    GeomEventManager::publishEvent(
        {domain, ImportCompleteRecord::eventNumber, QEFAny_22_3(ImportCompleteRecord{value, value, value})});
}

// A session that could not be had answers why; any other tool that is missing fails the replay as it does for
// every manager.
QEFResult_22_3 missingConnectionReplayTools(const SessionTools& tools)
{
    return tools.sessionResult.isOk() ? missingReplayTools(tools) : tools.sessionResult;
}

} // namespace

QEFResult_22_3 ConnectionCommands::remove(const SessionTools& tools, const appfw::EntityListPtr& entities,
                                          appfw::IURCommandInterface* manager, appfw::CommandPtr& command) const
{
    if (!entities || entities->getCount() == 0 || GeomSpecialStatusManager::isInFillerPreview())
        return QEFResult_22_3::notImplemented();
    if (!tools.gscSession || !tools.modifyTool)
        return geomError(GEOM_ERR_GSC_TOOLS_UNAVAILABLE);
    if (!tools.displayModel)
        return {};

    tools.gscSession->ClearRerenderEntities();
    tools.gscSession->PrepareOperation();
    const GeomOperationIdentifierManager operation(OperationId::Delete);
    const GSCLongList ids = listedIds(*entities, subject == Subject::GroupsOfTies);
    if (ids.empty())
        return {};

    const bool areTies = subject != Subject::HardPoints;
    TopologyChange change(tools,
                          areTies ? gsc::OperationMarkKind::DeleteTies : gsc::OperationMarkKind::DeleteHardPoints);
    const QEFResult_22_3 result = (areTies ? deleteTies : deleteHardPoints)(tools, ids, file, deleteLine);
    change.closeMark();
    if (result.isOk()) {
        command = manager;
        if (areTies)
            publishImportComplete();
    }
    // The change is finished for every subject, but only seed points return what comes of it; ties
    // answer with the core's result.
    const QEFResult_22_3 finished = change.finish(result);
    return areTies ? result : finished;
}

// Listeners hear of a step on ties before the display model follows an undo, but after it has followed a redo.
QEFResult_22_3 ConnectionCommands::undo(const SessionTools& tools) const
try {
    if (const QEFResult_22_3 missing = missingConnectionReplayTools(tools); !missing.isOk())
        return missing;

    // Locals go in reverse order: the display model's guard is released first, then the replay
    // ends, and this guard outlasts both.
    const SessionUndoFlagGuard undoing(tools.session);
    const GeomOperationIdentifierManager operation(OperationId::Undo);
    StepReplay replay(tools, Replay::Undo, file, undoLine, StepReplay::Preparation::PrepareCore);
    const UndoRedoFlagGuard replaying(tools.displayModel);
    replay.returnToActive();
    if (subject != Subject::HardPoints) {
        if (replay.result().isOk())
            publishImportComplete();
        tools.displayModel->setChangeFlags(ChangeFlag::PublishEvents);
    }
    replay.closeMark();
    return replay.result();
} catch (...) {
    // A function try block has destroyed its locals by the time the handler runs, so here and in
    // redo the guards and the replay are already gone.
    return currentExceptionResult();
}

// Undoing a deletion trashes nothing, so there is nothing to bring back here.
QEFResult_22_3 ConnectionCommands::redo(const SessionTools& tools) const
try {
    if (const QEFResult_22_3 missing = missingConnectionReplayTools(tools); !missing.isOk())
        return missing;

    const GeomOperationIdentifierManager operation(OperationId::Redo);
    StepReplay replay(tools, Replay::Redo, file, redoLine, StepReplay::Preparation::PrepareCore);
    {
        // The inner block releases the guard before the event goes out, so listeners to a redo run
        // without it, whereas in undo they run while it is held.
        const UndoRedoFlagGuard replaying(tools.displayModel);
        tools.displayModel->setChangeFlags(ChangeFlag::PublishEvents);
        replay.closeMark();
    }
    if (subject != Subject::HardPoints && replay.result().isOk())
        publishImportComplete();
    return replay.result();
} catch (...) {
    return currentExceptionResult();
}

} // namespace kvr::zolt::plugin::geometry
