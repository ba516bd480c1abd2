/*
 * Files trashed objects, and brings them back, under the number that the core's own count of undo
 * steps gives, so the history and the core must move step by step together.
 */
#include "host/session/trashbin.h"

#include "host/session/application.h"
#include "host/support/callmonitor.h"

namespace kvr::zolt::host {

using namespace plugin::geometry;

TrashBin::TrashBin(Application& application) : m_application(application)
{
    GeomUndoRedoStack::install(this);
}

TrashBin::~TrashBin()
{
    GeomUndoRedoStack::install(nullptr);
}

std::int64_t TrashBin::currentStep() const
{
    const auto standingSteps = static_cast<std::int64_t>(m_application.core().undoStepCount());
    // Undoing step 3 leaves 2 standing, so the step concerned is 2 + 1; doing or redoing it leaves
    // 3, which is its number already.
    return GeomOperationIdentifierManager::isUndo() ? standingSteps + 1 : standingSteps;
}

QEFResult_22_3 TrashBin::moveToTrashBin(const Objects& objects, const Objects& relatedObjects)
{
    HOST_FALLIBLE();
    HOST_LOGGED(objects.size(), relatedObjects.size());
    // Both lists go under the same step, so one number covers them on return.
    m_application.objectModel().history().moveToTrashBin(currentStep(), objects);
    m_application.objectModel().history().moveToTrashBin(currentStep(), relatedObjects);
    return {};
}

QEFResult_22_3 TrashBin::returnToActive()
{
    HOST_FALLIBLE();
    using enum objectmodel::History::Direction;
    m_application.objectModel().history().returnToActive(currentStep(),
                                                         GeomOperationIdentifierManager::isUndo() ? Undo : Redo);
    return {};
}

std::int64_t TrashBin::getUndoStackSize()
{
    return m_application.framework().undoStack().getSize();
}

} // namespace kvr::zolt::host
