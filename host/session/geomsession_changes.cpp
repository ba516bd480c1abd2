// The bracket round a change of topology, and the sequence that brings the display model up to date when it closes.
#include "host/session/geomsession.h"

#include "eom/structure.h"
#include "geomutil/errors.h"
#include "gsc/topology.h"
#include "host/session/application.h"
#include "host/support/callmonitor.h"

#include <fmt/ranges.h>

#include <algorithm>

namespace kvr::zolt::host {

using namespace plugin::geometry;

namespace {

QEFSequence<int> tiesOf(const QEFSequence<int>& bodyIds, QEFIGeometryDisplayModelInterface& model)
{
    // A tie can be listed under more than one body, and the set reduces it to one entry. If one
    // body lists 7 and 9 and another 9 and 12, the result is 7, 9, 12.
    std::set<int> tieIds;
    for (const int bodyId : bodyIds) {
        for (const int tieId : model.getBodyTieIds(bodyId))
            tieIds.insert(tieId);
    }
    return {tieIds.begin(), tieIds.end()};
}

} // namespace

QEFResult_22_3 GeomSession::beforeTopologyChange(int)
{
    // Cleared before anything else, so that a flag left from an earlier step cannot make rollBack
    // treat this one as delivered.
    m_stepDelivered = false;
    HOST_FALLIBLE();
    return {};
}

QEFResult_22_3 GeomSession::cancelTopologyChange(const QEFResult_22_3&, int)
{
    HOST_LOGGED();
    // The result passed in is not consulted: cancelling rolls back whatever the outcome was.
    rollBack();
    return {};
}

QEFResult_22_3 GeomSession::afterTopologyChange(const QEFResult_22_3& outcome, int)
{
    // A step that cannot be completed is rolled back like one that failed.
    const QEFResult_22_3 result = CallMonitor::fails(__func__) ? QEFResult_22_3(InjectedFault) : outcome;
    HOST_LOGGED(outcome.code());
    if (result.isOk())
        m_core.confirm();
    else
        rollBack();
    // Whether confirmed or rolled back, the step is settled now, and a later rollBack must not
    // take it back in the display model.
    m_stepDelivered = false;
    return result;
}

QEFResult_22_3 GeomSession::closeOperationMark(int mark)
{
    HOST_LOGGED();
    // Counted before the mark closes, because the difference is what shows whether closing it
    // added a step.
    const std::size_t earlierSteps = m_core.undoStepCount();
    if (!m_core.closeMark(mark))
        return geomError(GEOM_ERR_OBJECT_NOT_FOUND, mark);

    // The marks round an undo or a redo add no step.
    objectmodel::History& history = m_application.objectModel().history();
    // Going from 4 to 5 steps means a new step, which the history records as number 5. An
    // unchanged count leaves the flag false and skips both beginStep calls.
    m_stepDelivered = m_core.undoStepCount() > earlierSteps;
    if (m_stepDelivered) {
        history.beginStep(static_cast<std::int64_t>(m_core.undoStepCount()));
        // The face pairs count by the undo stack and not by the core's steps. The new command is
        // not on the stack yet, hence the added one.
        m_application.facePairs().beginStep(GeomUndoRedoStack::getUndoStackSize() + 1);
    }
    // Runs on every way out, including the rethrow below, so the history is not left inside a step
    // when the update fails.
    const ScopeExit endStep([&] { history.endStep(); });
    try {
        updateDisplayModel();
        return {};
    } catch (...) {
        CallMonitor::noteCaught();
        // A new step is rolled back by its caller. An undo or a redo stands, and the undo stack has to follow it.
        if (m_stepDelivered)
            throw;
        return showResult(currentExceptionResult(), Severity::Error);
    }
}

// A step that the display model has heard of is taken back there as an undo is.
void GeomSession::rollBack()
{
    // Read before the rollback lowers the count, since abandonStep further down needs the number
    // of the step that was taken back.
    const std::size_t steps = m_core.undoStepCount();
    m_core.rollBack();
    // The exchange comes first so that the flag is cleared on either path. If the display model
    // never heard of the step, the pending changes are taken and dropped, or the next update would
    // deliver them.
    if (!std::exchange(m_stepDelivered, false) || m_core.undoStepCount() == steps) {
        m_core.takeChanges();
        return;
    }

    const GeomOperationIdentifierManager operation(OperationId::Undo);
    m_model->setUndoRedoInProgress(true);
    const ScopeExit done([&] { m_model->setUndoRedoInProgress(false); });
    // This has to precede the update, because mirrorNewParts builds a part afresh unless
    // partObject already finds one.
    GeomUndoRedoStack::returnToActive();
    updateDisplayModel();
    // Both numbers have to equal those that closeOperationMark gave to beginStep, or the
    // superseded steps would not be restored for the right step.
    m_application.objectModel().history().abandonStep(static_cast<std::int64_t>(steps));
    m_application.facePairs().abandonStep(GeomUndoRedoStack::getUndoStackSize() + 1);
}

QEFResult_22_3 GeomSession::processPointBodyIds(const IdList& bodyIds)
{
    HOST_FALLIBLE();
    HOST_LOGGED(fmt::format("{}", bodyIds));
    // An empty list gives a result without a parameter; otherwise the parameter is 1 if at least
    // one body holds seed points, and 0 if none does.
    if (bodyIds.empty())
        return {};
    const auto holdsSeedPoints = [this](int bodyId) {
        IdList seedPointIds;
        return m_model->getSeedPointIds(bodyId, seedPointIds);
    };
    return QEFResult_22_3().addParam(std::ranges::any_of(bodyIds, holdsSeedPoints) ? 1 : 0);
}

QEFResult_22_3 GeomSession::setModified(bool modified)
{
    HOST_FALLIBLE();
    m_modified = modified;
    return {};
}

void GeomSession::setUndoInProgress(bool inProgress)
{
    HOST_LOGGED(inProgress);
    m_undoInProgress = inProgress;
}

// The core and the object model drop undone steps themselves, when the next step is done.
QEFResult_22_3 GeomSession::onUndoCommandRemoved(int steps)
{
    HOST_FALLIBLE();
    HOST_LOGGED(steps);
    return {};
}

QEFResult_22_3 GeomSession::undoRegionStep()
{
    HOST_FALLIBLE();
    return undoStep();
}

QEFResult_22_3 GeomSession::redoRegionStep()
{
    HOST_FALLIBLE();
    return redoStep();
}

QEFResult_22_3 GeomSession::undoStep()
{
    // The previous value returns when the scope ends, also after an exception. Redo leaves the
    // flag alone.
    const ScopedValue undoing(m_undoInProgress, true);
    return replayStep(gsc::OperationMarkKind::Undo);
}

QEFResult_22_3 GeomSession::redoStep()
{
    return replayStep(gsc::OperationMarkKind::Redo);
}

QEFResult_22_3 GeomSession::replayStep(gsc::OperationMarkKind kind)
{
    const bool undo = kind == gsc::OperationMarkKind::Undo;
    const int mark = m_core.openMark(kind);
    int sketchId = gsc::noSketch;
    const QEFResult_22_3 result = undo ? m_core.session()->Undo(1, sketchId) : m_core.session()->Redo(1, sketchId);

    // Stays set until the method returns, so it covers the display update that closing the mark
    // sets off below.
    m_model->setUndoRedoInProgress(true);
    const ScopeExit done([&] { m_model->setUndoRedoInProgress(false); });
    if (result.isOk()) {
        using enum ThincknessFacePairDataType;
        GeomUndoRedoStack::returnToActive();
        // Both directions must reach the same package. For step 5, an undo finds 5 commands still
        // on the stack and uses 5, while a redo finds 4 and adds one.
        m_application.facePairs().updateThicknessData(GeomUndoRedoStack::getUndoStackSize() + (undo ? 0 : 1),
                                                      undo ? AfterUndo : AfterRedo);
    }
    // The mark is closed even if the core refused, so that it does not stay open. The caller gets
    // the core's result; trouble in the display update is reported separately by
    // closeOperationMark.
    closeOperationMark(mark);
    return result;
}

QEFResult_22_3 GeomSession::runOperation(OperationId operation, gsc::OperationMarkKind kind,
                                         const std::function<QEFResult_22_3()>& change)
{
    const GeomOperationIdentifierManager identifier(operation);
    const int mark = m_core.openMark(kind);
    beforeTopologyChange(0);

    QEFResult_22_3 result;
    try {
        result = change();
        // The mark is closed only after success; otherwise afterTopologyChange rolls back. An
        // exception from the display update in here is caught below as well, and so also leads to
        // a rollback.
        if (result.isOk())
            closeOperationMark(mark);
    } catch (const GeometryError& refusal) {
        result = geomError(GEOM_ERR_GENERAL, refusal.what());
    } catch (...) {
        CallMonitor::noteCaught();
        result = currentExceptionResult();
    }
    return afterTopologyChange(result, 0);
}

void GeomSession::updateDisplayModel()
{
    // Taking the changes hands them over once, so each update sees only what is new. The order
    // below matters: new parts are mirrored before their bodies are delivered, and deleted parts
    // go last, while bodies, ties and datums are still being taken out.
    const GeometryChanges changes = m_core.takeChanges();
    // Managers leave other flags behind.
    const ScopeExit resetFlags([&] { m_model->setChangeFlags(ChangeFlag::All); });
    mirrorNewParts(changes.parts.created);
    forgetStaleHighlights(changes.regions);
    updateBodies(changes);
    updateConnections(changes);
    updateReferenceGeometry(changes);
    trashParts(changes.parts.deleted);
    finishUpdate();
}

// A part that a redo brings back has been revived already.
void GeomSession::mirrorNewParts(const IdList& partIds)
{
    for (const int partId : partIds) {
        QEFSequence<QEFSmartPointer<EOM::IEOMInstanceInterface>> instances;
        // A part that cannot be built is shown as an error and the loop goes on, so one failure
        // does not stop the rest of the update.
        if (!partObject(partId))
            showResult(m_model->buildObjectModelForGSCEntity(partId, {}, gsc::identityMatrix, instances),
                       Severity::Error);
    }
}

void GeomSession::trashParts(const IdList& partIds)
{
    for (const int partId : partIds) {
        const auto part = partObject(partId);
        if (!part)
            continue;
        // The instances are collected while the part still holds them, and go to the trash bin in
        // the same call as the part.
        const EOM::IEOMInstanceSequence instances = part->getInstances();
        GeomUndoRedoStack::moveToTrashBin({part}, {instances.begin(), instances.end()});
    }
}

// The display model takes back only the lists of a deleted body, and those stand under its id only while it has no
// regions.
void GeomSession::forgetStaleHighlights(const gsc::GSCOperationResult& regions)
{
    for (const int regionId : regions.deleted)
        m_highlightMap->forget(regionId);
    // A created region means that its body is no longer without regions, so whatever was kept
    // under the body's own id is stale.
    for (const int regionId : regions.created)
        m_highlightMap->forget(m_core.bodyOf(regionId));
}

void GeomSession::updateBodies(const GeometryChanges& changes)
{
    const auto& [created, deleted, modified] = changes.bodies;
    // The binding above names created before deleted, while this call takes deleted first. The
    // lists share one type, so the compiler would not notice a swap; the calls for ties, hard
    // points and profiles each have their own order too.
    m_model->updateFromGeometryChanges(deleted, created, modified,
                                       changes.consumesBodies ? UpdateMode::ConsumesBodies : UpdateMode::Ordinary);
    m_model->moveEntitiesToTrashBin();
    EOM::IEOMObjectSequence regions;
    m_model->updateAuxIGeometries(regions);
    m_model->clearAuxIGeometryList();
}

void GeomSession::updateConnections(const GeometryChanges& changes)
{
    IdList remainingIds;
    m_model->updateGeomTies(changes.ties.created, changes.ties.deleted, changes.ties.modified, remainingIds);
    // Asked after updateGeomTies, so the bodies already list their new ties and no longer the
    // deleted ones. Ties of bodies that changed parent need this even if the ties themselves did
    // not change.
    if (const IdList movedTies = tiesOf(changes.reparentedBodies, *m_model); !movedTies.empty())
        m_model->updateGeomTieInstances(movedTies, true);
    m_model->updateHardPoints(changes.hardPoints.deleted, changes.hardPoints.created, changes.hardPoints.modified);
}

void GeomSession::updateReferenceGeometry(const GeometryChanges& changes)
{
    m_model->removeDisplayEntities(changes.datums.deleted);
    m_model->addDisplayEntities(changes.datums.created);
    // Deletion is tested first, so a sketch that is in both lists is closed and not drawn again.
    if (changes.sketches.deleted.contains(m_activeSketch))
        showSketch(0);
    else if (changes.sketches.modified.contains(m_activeSketch))
        showSketch(m_activeSketch);
    m_model->processEventLists(changes.profiles.created, changes.profiles.deleted, changes.profiles.modified);
}

void GeomSession::finishUpdate()
{
    // Each list is read out before it is cleared; clearing first would lose what the two members
    // have to offer until the next update.
    m_model->flushChangedParts(m_changedDependents);
    m_model->clearChangedPartLists();
    m_model->getCreatedBodies(m_changedAssociations);
    m_model->clearCreatedBodyList();
}

} // namespace kvr::zolt::host
