/*
 * Keeps done and undone steps in one vector, split by a count: the first m_doneCount entries can
 * be undone, the rest redone. Undo and redo just move that border, while push and clear cut off
 * what lies behind it.
 */
#include "host/framework/undostack.h"

#include <limits>

namespace kvr::zolt::host {

void UndoStack::push(const appfw::CommandPtr& command)
{
    if (!command)
        return;
    dropUndoneSteps();
    m_steps.push_back(command);
    ++m_doneCount;
}

QEFResult_22_3 UndoStack::undo()
{
    if (!canUndo())
        return QEFResult_22_3::notImplemented();
    const QEFResult_22_3 result = m_steps[m_doneCount - 1]->undo();
    if (result.isOk())
        --m_doneCount;
    return result;
}

QEFResult_22_3 UndoStack::redo()
{
    if (!canRedo())
        return QEFResult_22_3::notImplemented();
    const QEFResult_22_3 result = m_steps[m_doneCount]->redo();
    if (result.isOk())
        ++m_doneCount;
    return result;
}

void UndoStack::clear()
{
    // With the count at zero every step counts as undone, so the call below empties the whole
    // stack.
    m_doneCount = 0;
    dropUndoneSteps();
}

// No step is ever dropped for its age.
std::int64_t UndoStack::getUndoSetting()
{
    return std::numeric_limits<int>::max();
}

void UndoStack::dropUndoneSteps()
{
    while (canRedo()) {
        // Fetched before pop_back, which may release the last reference to the command.
        const auto callback = quietCast<appfw::IURRemoveCallbackInterface>(m_steps.back());
        m_steps.pop_back();
        if (callback)
            callback->onRemove();
    }
}

} // namespace kvr::zolt::host
