// The brackets in which managers change topology and replay such steps. Each is a scope object, so that no flag and
// no open mark outlives the operation, however it ends.
#pragma once

#include "lumivane/common/sessiontools.h"

#include <string_view>

namespace kvr::zolt::plugin::geometry {

// Opens an operation mark and a change of topology. A change that is neither finished nor cancelled is rolled back.
class [[nodiscard]] TopologyChange
{
public:
    TopologyChange(const SessionTools& tools, gsc::OperationMarkKind kind);
    TopologyChange(const TopologyChange&) = delete;
    TopologyChange& operator=(const TopologyChange&) = delete;
    ~TopologyChange();

    // The session updates the display model here, under the change flags and the operation identifier in force.
    QEFResult_22_3 closeMark();
    void cancel(const QEFResult_22_3& reason);
    // A failed result rolls the change back.
    QEFResult_22_3 finish(const QEFResult_22_3& result);

private:
    const GeomSessionPtr m_session;
    int m_operationMark = 0;
    bool m_settled = false;
};

enum class Replay
{
    Undo,
    Redo,
};

// Has the core undo or redo one step within a mark, and reports a failure under the given place.
// After a failure the remaining calls change nothing, but the mark is closed all the same.
class [[nodiscard]] StepReplay
{
public:
    enum class Preparation
    {
        None,
        PrepareCore // the core is told that an operation follows
    };

    StepReplay(const SessionTools& tools, Replay direction, std::string_view file, int line,
               Preparation preparation = Preparation::None);
    StepReplay(const StepReplay&) = delete;
    StepReplay& operator=(const StepReplay&) = delete;
    ~StepReplay();

    const QEFResult_22_3& result() const { return m_result; }

    // Brings back the objects that the step's last run put into the trash bin.
    void returnToActive() const;
    void updateThicknessData() const;
    void closeMark();

private:
    const GeomSessionPtr m_session;
    const Replay m_direction;
    QEFResult_22_3 m_result;
    int m_operationMark = 0;
    bool m_closed = false;
};

// Keeps the geometry session's undo flag on.
class [[nodiscard]] SessionUndoFlagGuard
{
public:
    explicit SessionUndoFlagGuard(GeomSessionPtr session) : m_session(std::move(session))
    {
        m_session->setUndoInProgress(true);
    }
    SessionUndoFlagGuard(const SessionUndoFlagGuard&) = delete;
    SessionUndoFlagGuard& operator=(const SessionUndoFlagGuard&) = delete;
    ~SessionUndoFlagGuard() { m_session->setUndoInProgress(false); }

private:
    const GeomSessionPtr m_session;
};

// Keeps the display model's undo/redo flag on.
class [[nodiscard]] UndoRedoFlagGuard
{
public:
    explicit UndoRedoFlagGuard(DisplayModelPtr model) : m_model(std::move(model))
    {
        m_model->setUndoRedoInProgress(true);
    }
    UndoRedoFlagGuard(const UndoRedoFlagGuard&) = delete;
    UndoRedoFlagGuard& operator=(const UndoRedoFlagGuard&) = delete;
    ~UndoRedoFlagGuard() { m_model->setUndoRedoInProgress(false); }

private:
    const DisplayModelPtr m_model;
};

// Fails without the core session or the display model. A step that could not be replayed must fail, or the undo
// stack would count it as replayed, and every later undo would take back another step of the core than its own.
QEFResult_22_3 missingReplayTools(const SessionTools& tools);

// The undo, redo and remove callback of a manager that has none of its own. Without a session, a core session or a
// display model they do nothing and fail as a deletion without the core's tools does.
QEFResult_22_3 undoGeometryStep(const SessionTools& tools);
QEFResult_22_3 redoGeometryStep(const SessionTools& tools);
void forgetGeometryStep(const CommonServicePtr& commonService);

// The source file under which the manager template reports.
inline constexpr std::string_view managerTemplateFile = "geommanagercommonimpl_cpp.h";

} // namespace kvr::zolt::plugin::geometry
