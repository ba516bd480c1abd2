#include "lumivane/common/steps.h"

#include "geomutil/errors.h"
#include "geomutil/facepairmanager.h"
#include "geomutil/operationid.h"
#include "geomutil/undoredostack.h"
#include "lumivane/common/boundary.h"

namespace kvr::zolt::plugin::geometry {

TopologyChange::TopologyChange(const SessionTools& tools, gsc::OperationMarkKind kind) : m_session(tools.session)
{
    tools.gscSession->OpenOperationMark(kind, m_operationMark);
    m_session->beforeTopologyChange(0);
}

// A destructor may run while another exception is on its way.
TopologyChange::~TopologyChange()
{
    if (!m_settled)
        withoutThrowing([this] { cancel(QEFResult_22_3::notImplemented()); });
}

QEFResult_22_3 TopologyChange::closeMark()
{
    return m_session->closeOperationMark(m_operationMark);
}

void TopologyChange::cancel(const QEFResult_22_3& reason)
{
    m_settled = true;
    m_session->cancelTopologyChange(reason, 0);
}

QEFResult_22_3 TopologyChange::finish(const QEFResult_22_3& result)
{
    m_settled = true;
    return m_session->afterTopologyChange(result, 0);
}

StepReplay::StepReplay(const SessionTools& tools, Replay direction, std::string_view file, int line,
                       Preparation preparation)
    : m_session(tools.session), m_direction(direction)
{
    gsc::QEFIGSCSessionInterface& core = *tools.gscSession;
    int sketchId = gsc::noSketch;
    core.ClearRerenderEntities();
    if (preparation == Preparation::PrepareCore)
        core.PrepareOperation();
    if (direction == Replay::Undo) {
        core.OpenOperationMark(gsc::OperationMarkKind::Undo, m_operationMark);
        m_result = ShowGSCError(core.Undo(1, sketchId), "spGSCSession->Undo(1, sketchID)", file, line);
    } else {
        core.OpenOperationMark(gsc::OperationMarkKind::Redo, m_operationMark);
        m_result = ShowGSCError(core.Redo(1, sketchId), "spGSCSession->Redo(1, sketchID)", file, line);
    }
}

StepReplay::~StepReplay()
{
    withoutThrowing([this] { closeMark(); });
}

void StepReplay::returnToActive() const
{
    if (m_result.isOk())
        GeomUndoRedoStack::returnToActive();
}

void StepReplay::updateThicknessData() const
{
    if (!m_result.isOk())
        return;
    // The undo stack counts a step while it is undone, but not yet while it is redone.
    const std::int64_t size = GeomUndoRedoStack::getUndoStackSize();
    if (m_direction == Replay::Undo)
        FacePairManager::instance().updateThicknessData(size, ThincknessFacePairDataType::AfterUndo);
    else
        FacePairManager::instance().updateThicknessData(size + 1, ThincknessFacePairDataType::AfterRedo);
}

void StepReplay::closeMark()
{
    if (!std::exchange(m_closed, true))
        m_session->closeOperationMark(m_operationMark);
}

QEFResult_22_3 missingReplayTools(const SessionTools& tools)
{
    return tools.gscSession && tools.displayModel ? QEFResult_22_3() : geomError(GEOM_ERR_GSC_TOOLS_UNAVAILABLE);
}

QEFResult_22_3 undoGeometryStep(const SessionTools& tools)
try {
    if (const QEFResult_22_3 missing = missingReplayTools(tools); !missing.isOk())
        return missing;

    const SessionUndoFlagGuard undoing(tools.session);
    StepReplay replay(tools, Replay::Undo, managerTemplateFile, 208);

    const GeomOperationIdentifierManager operation(OperationId::Undo);
    replay.returnToActive();
    tools.displayModel->setChangeFlags(ChangeFlag::All);
    const UndoRedoFlagGuard replaying(tools.displayModel);
    replay.updateThicknessData();
    replay.closeMark();
    return replay.result();
} catch (...) {
    return currentExceptionResult();
}

QEFResult_22_3 redoGeometryStep(const SessionTools& tools)
try {
    if (const QEFResult_22_3 missing = missingReplayTools(tools); !missing.isOk())
        return missing;

    StepReplay replay(tools, Replay::Redo, managerTemplateFile, 155);
    tools.displayModel->setChangeFlags(ChangeFlag::All);
    const UndoRedoFlagGuard replaying(tools.displayModel);

    const GeomOperationIdentifierManager operation(OperationId::Redo);
    replay.returnToActive();
    replay.updateThicknessData();
    replay.closeMark();
    return replay.result();
} catch (...) {
    return currentExceptionResult();
}

void forgetGeometryStep(const CommonServicePtr& commonService)
{
    if (const GeomSessionPtr session = geomSessionOf(commonService))
        session->onUndoCommandRemoved(1);
}

} // namespace kvr::zolt::plugin::geometry
