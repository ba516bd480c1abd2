#include "lumivane/bodies/bodycommands.h"

#include "eom/geometry.h"
#include "geomutil/entitytypes.h"
#include "geomutil/errors.h"
#include "geomutil/operationid.h"
#include "geomutil/options.h"
#include "geomutil/serviceutility.h"
#include "geomutil/undoredostack.h"
#include "lumivane/bodies/destroynotice.h"
#include "lumivane/common/appaccess.h"
#include "lumivane/common/deletion.h"
#include "lumivane/common/steps.h"

#include <set>

namespace kvr::zolt::plugin::geometry {
namespace {

using gsc::GSCLongList;

// An entity that is no body of the object model has nothing to put into the trash bin.
void collectBodyObject(const QEFIService& entity, GeomUndoRedoStack::Objects& objects)
{
    if (const auto body = quietCast<EOM::IEOMGeomBodyInterface>(entity))
        objects.append(body);
}

void markDeleted(QEFIGeometryDisplayModelInterface& model, const GSCLongList& bodyIds)
{
    model.markEntitiesUpdated(EntityUpdateKind::Deleted, bodyIds);
    model.markEntitiesDeleted(bodyIds);
}

bool tookSeedPointsAlong(const QEFResult_22_3& pointBodyResult)
{
    if (!pointBodyResult.isOk() || pointBodyResult.params().empty())
        return false;
    const auto* flag = std::get_if<std::int64_t>(&pointBodyResult.params().front());
    return flag && *flag != 0;
}

// Runs with the step's operation identifier in force; the display model is updated when the mark closes.
void completeReplay(StepReplay& replay, const DisplayModelPtr& model)
{
    const UndoRedoFlagGuard replaying(model);
    replay.returnToActive();
    replay.updateThicknessData();
    replay.closeMark();
}

template <class Entry>
void moveNewest(std::vector<Entry>& from, std::vector<Entry>& to)
{
    to.push_back(std::move(from.back()));
    from.pop_back();
}

QEFResult_22_3 handOutCommand(const QEFResult_22_3& result, const QEFIService& bulkService, appfw::CommandPtr& command)
{
    if (result.isOk() || result.code() == GEOM_STATUS_BULK_SKIPPED_ENTITIES ||
        result.code() == GEOM_STATUS_BULK_PARTLY_DONE)
        command = strictCast<appfw::IURCommandInterface>(bulkService);
    return result;
}

} // namespace

QEFResult_22_3 BodyCommands::remove(const SessionTools& tools, const appfw::EntityListPtr& entities,
                                    appfw::IURCommandInterface* manager, appfw::CommandPtr& command)
{
    if (!entities || GeomSpecialStatusManager::isInFillerPreview() || !tools.session)
        return nothingDone();
    if (!tools.hasCoreTools())
        return geomError(GEOM_ERR_GSC_TOOLS_UNAVAILABLE);
    if (!tools.displayModel)
        return geomError(GEOM_ERR_DELETE_FAILED);

    Deletion deletion;
    GeomUndoRedoStack::Objects objects;
    for (const appfw::EntityPtr& entity : listedEntities(*entities)) {
        const EntityReference reference = entity->getEntityReference();
        deletion.ids.append(reference.privateId);
        deletion.hasPointBody |= isOfType(reference.typeId, GeomPluginEntityType::AcornBody);
        deletion.bodiesOnly &= Utility::isBodyType(reference.typeId);
        collectBodyObject(entity, objects);
    }
    if (const QEFResult_22_3 confirmed = confirmFacePairDeletion(*tools.queryTool, deletion.ids); !confirmed.isOk())
        return confirmed;

    notifyDestroyCommandPreDelete(entities, DestroyContext::Deletion);
    const GeomOperationIdentifierManager operation(OperationId::BodyManagerDelete);
    const QEFResult_22_3 result = deleteInCore(tools, deletion);
    if (result.isOk()) {
        GeomUndoRedoStack::moveToTrashBin(objects);
        command = manager;
        m_undoBodyIdLists.push_back(deletion);
        m_redoBodyIdLists.clear();
        markDeleted(*tools.displayModel, deletion.ids);
    } else {
        withdrawDestroyNotice(*tools.session, deletion.ids);
    }
    return publishDeleteEvent(appEventManager(), result, nothingDone(), m_variant.showsDeleteDomainInDetail);
}

QEFResult_22_3 BodyCommands::deleteInCore(const SessionTools& tools, const Deletion& deletion) const
{
    tools.gscSession->ClearRerenderEntities();
    TopologyChange change(tools, gsc::OperationMarkKind::DeleteBodies);

    const QEFResult_22_3 tieResult = removeBodiesFromTies(tools, deletion.ids);
    const QEFResult_22_3 result =
        ShowGSCErrorEx(tools.modifyTool->GSCDeleteTopology(deletion.ids),
                       "spGSCModifyTool->GSCDeleteTopology(toDeleteBodyIdList)", m_variant.file, m_variant.deleteLine);
    const QEFResult_22_3 pointBodyResult =
        tools.session->processPointBodyIds(deletion.hasPointBody ? deletion.ids : GSCLongList());

    const bool changesOthers = tieResult.isOk() || (m_variant.followsSeedPoints && deletion.hasPointBody &&
                                                    tookSeedPointsAlong(pointBodyResult));
    tools.displayModel->setChangeFlags(
        deletion.changeFlags(changesOthers ? ChangeFlag::ChangeEvents : ChangeFlag::None));

    bool deletedAnything = false;
    tools.queryTool->QueryDeleteState(deletedAnything);
    change.closeMark();
    return change.finish(result);
}

QEFResult_22_3 BodyCommands::removeBodiesFromTies(const SessionTools& tools, const GSCLongList& bodyIds) const
{
    std::set<int> involvedTies;
    for (const int bodyId : bodyIds) {
        const GSCLongList ties = tools.displayModel->getBodyTieIds(bodyId);
        involvedTies.insert(ties.begin(), ties.end());
    }
    if (involvedTies.empty())
        return nothingDone();

    gsc::GSCOperationResult changes;
    return ShowGSCError(
        tools.modifyTool->GSCRemoveBodiesFromTies({involvedTies.begin(), involvedTies.end()}, bodyIds, changes),
        "spGSCModifyTool->GSCRemoveBodiesFromTies(involvedTies, bodyList, opeResult)", m_variant.file,
        m_variant.tieLine);
}

QEFResult_22_3 BodyCommands::notReplayed(const SessionTools& tools, const std::vector<Deletion>& steps) const
{
    if (steps.empty())
        return nothingDone();
    return geomError(tools.gscSession ? GEOM_ERR_DELETE_FAILED : GEOM_ERR_GSC_TOOLS_UNAVAILABLE);
}

QEFResult_22_3 BodyCommands::undo(const SessionTools& tools)
try {
    if (!tools.session)
        return notReplayed(tools, m_undoBodyIdLists);
    const SessionUndoFlagGuard undoing(tools.session);
    if (!tools.gscSession || !tools.displayModel || m_undoBodyIdLists.empty())
        return notReplayed(tools, m_undoBodyIdLists);

    const Deletion deletion = m_undoBodyIdLists.back();
    tools.displayModel->setChangeFlags(deletion.changeFlags(ChangeFlag::None));
    StepReplay replay(tools, Replay::Undo, m_variant.file, m_variant.undoLine);
    const GeomOperationIdentifierManager operation(OperationId::BodyManagerUndo);
    completeReplay(replay, tools.displayModel);
    if (!replay.result().isOk())
        return replay.result();

    moveNewest(m_undoBodyIdLists, m_redoBodyIdLists);
    notifyDestroyCommandAdded(makeEntityReferenceListFromIds(*tools.session, deletion.ids), DestroyContext::Undo);
    tools.displayModel->markEntitiesUpdated(EntityUpdateKind::Added, deletion.ids);
    return {};
} catch (...) {
    return currentExceptionResult();
}

QEFResult_22_3 BodyCommands::redo(const SessionTools& tools)
try {
    if (!tools.gscSession || !tools.displayModel || m_redoBodyIdLists.empty())
        return notReplayed(tools, m_redoBodyIdLists);

    const Deletion deletion = m_redoBodyIdLists.back();
    notifyDestroyCommandPreDelete(makeEntityListFromIds(*tools.session, deletion.ids), DestroyContext::Redo);
    GeomUndoRedoStack::Objects objects;
    for (const int bodyId : deletion.ids)
        collectBodyObject(tools.displayModel->getDisplayEntityByVTKId(bodyId), objects);

    tools.displayModel->setChangeFlags(deletion.changeFlags(ChangeFlag::None));
    StepReplay replay(tools, Replay::Redo, m_variant.file, m_variant.redoLine);
    const GeomOperationIdentifierManager operation(OperationId::BodyManagerRedo);
    completeReplay(replay, tools.displayModel);
    if (!replay.result().isOk()) {
        withdrawDestroyNotice(*tools.session, deletion.ids);
        return replay.result();
    }

    moveNewest(m_redoBodyIdLists, m_undoBodyIdLists);
    GeomUndoRedoStack::moveToTrashBin(objects);
    markDeleted(*tools.displayModel, deletion.ids);
    return {};
} catch (...) {
    return currentExceptionResult();
}

QEFResult_22_3 BodyCommands::clone(const CommonServicePtr& commonService, const appfw::EntityListPtr& entities,
                                   QEFSequence<EntityReference>& copies, appfw::CommandPtr& command) const
{
    if (!commonService)
        return geomError(GEOM_ERR_SERVICE_UNAVAILABLE);
    const auto bulkClone = quietCast<QEFIGeomBulkCloneInterface>(commonService->getBulkCloneService());
    if (!bulkClone)
        return geomError(GEOM_ERR_SERVICE_UNAVAILABLE);
    return handOutCommand(bulkClone->cloneEntities(entities, copies), bulkClone, command);
}

QEFResult_22_3 BodyCommands::transform(const CommonServicePtr& commonService, const appfw::EntityListPtr& entities,
                                       const appfw::Transform& transform, appfw::CommandPtr& command) const
{
    if (!commonService)
        return geomError(GEOM_ERR_SERVICE_UNAVAILABLE);
    const auto bulkTransform = quietCast<QEFIGeomBulkTransformInterface>(commonService->getBulkTransformService());
    if (!bulkTransform)
        return geomError(GEOM_ERR_SERVICE_UNAVAILABLE);
    const auto math = keptTransformMath();
    if (!math)
        return geomError(GEOM_ERR_SERVICE_UNAVAILABLE);
    return handOutCommand(bulkTransform->transformEntities(entities, math->getTransformSequence(transform)),
                          bulkTransform, command);
}

} // namespace kvr::zolt::plugin::geometry
