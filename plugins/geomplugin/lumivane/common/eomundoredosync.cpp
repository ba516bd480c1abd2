/*
 * Copies the application's undo setting into the object model and answers whether that model is
 * undoing or redoing. The copying is done by the constructor of the single instance that
 * ensureEomUndoRedoSynced holds. The queries keep no state: they look up the current model anew on
 * each call.
 */
#include "lumivane/common/eomundoredosync.h"

#include "appfw/frameworkaccess.h"
#include "appfw/undostack.h"
#include "eom/model.h"
#include "geomutil/serviceutility.h"

namespace kvr::zolt::plugin::geometry {

namespace {

using UndoRedoPtr = QEFSmartPointer<EOM::IEOMUndoRedoInterface>;

UndoRedoPtr objectModelUndoRedo()
{
    return strictCast<EOM::IEOMUndoRedoInterface>(ServiceCacheAppFrame::eomObjectFactory_);
}

// The model serves only as a test that one is open; the undo object itself comes from the factory
// service.
UndoRedoPtr undoRedoOfCurrentModel()
{
    QEFSmartPointer<CAEData::IModelInterface> model;
    getCurrentCaeModel(model);
    return model ? objectModelUndoRedo() : UndoRedoPtr();
}

} // namespace

QEFResult_22_3 getCurrentCaeModel(QEFSmartPointer<CAEData::IModelInterface>& model)
{
    const auto persistence = ServiceCacheAppFrame::PFW_;
    if (!persistence)
        return QEFResult_22_3::notImplemented();

    QEFSmartPointer<CAEData::IPersistenceSessionInterface> session;
    if (auto result = persistence->getPersistenceSession(session); !result.isOk())
        return result;
    if (!session)
        return QEFResult_22_3::notImplemented();
    if (auto result = session->getCurrentModel(model); !result.isOk())
        return result;
    // A step that succeeds without delivering its pointer becomes notImplemented, so a caller that
    // has checked the result need not check the model too.
    return model ? QEFResult_22_3() : QEFResult_22_3::notImplemented();
}

EomUndoRedoSync::EomUndoRedoSync()
{
    // Both must start as false, since the query leaves them alone when there is no current model.
    // That case then counts as not undoing, and the setting is still copied.
    bool undoing = false;
    bool redoing = false;
    getEomUndoRedoState(undoing, redoing);

    const auto framework = ServiceCacheAppFrame::frameworkAccess_;
    if (!framework)
        return;
    const auto undoStack = framework->getUndoStack();
    if (!undoStack || undoing)
        return;

    const std::int64_t setting = undoStack->getUndoSetting();
    // Written only when the two settings differ.
    if (const auto undoRedo = objectModelUndoRedo(); undoRedo && undoRedo->getUndoSetting() != setting)
        undoRedo->setUndoSetting(setting);
}

void EomUndoRedoSync::getEomUndoRedoState(bool& undoing, bool& redoing) const
{
    if (const auto undoRedo = undoRedoOfCurrentModel())
        undoRedo->getUndoRedoState(undoing, redoing);
}

bool EomUndoRedoSync::queryEomUndoRedoFlag() const
{
    const auto undoRedo = undoRedoOfCurrentModel();
    return undoRedo && undoRedo->getUndoRedoFlag();
}

const EomUndoRedoSync& ensureEomUndoRedoSynced()
{
    // A local static is built once, on the first call, even when several threads arrive together.
    // If the constructor throws, the next call tries again.
    static const EomUndoRedoSync sync;
    return sync;
}

} // namespace kvr::zolt::plugin::geometry
