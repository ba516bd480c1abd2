// The application's undo stack. It keeps each command alive, since a command is often a short-lived manager that alone
// knows what its step did, and the same object may stand for many steps.
#pragma once

#include "appfw/command.h"
#include "appfw/undostack.h"

#include <vector>

namespace kvr::zolt::host {

class UndoStack final : public QEFObject<appfw::IURUndoStackInterface>
{
public:
    // Records a step that has just been done and drops those that could be redone. An empty command is no step.
    void push(const appfw::CommandPtr& command);

    bool canUndo() const { return m_doneCount > 0; }
    bool canRedo() const { return m_doneCount < m_steps.size(); }
    // A step that fails stays where it is. Without a step they answer not-implemented.
    QEFResult_22_3 undo();
    QEFResult_22_3 redo();
    void clear();

    std::int64_t getSize() override { return std::int64_t(m_doneCount); }
    std::int64_t getUndoSetting() override;

private:
    void dropUndoneSteps();

    std::vector<appfw::CommandPtr> m_steps;
    std::size_t m_doneCount = 0;
};

} // namespace kvr::zolt::host
