// The undo state of the engineering object model, which must keep as many steps as the application does.
#pragma once

#include "eom/persistence.h"

namespace kvr::zolt::plugin::geometry {

// Succeeds only with a model.
QEFResult_22_3 getCurrentCaeModel(QEFSmartPointer<CAEData::IModelInterface>& model);

class EomUndoRedoSync
{
public:
    // Without a current model both flags stay as they are, and the second query answers false.
    void getEomUndoRedoState(bool& undoing, bool& redoing) const;
    bool queryEomUndoRedoFlag() const;

private:
    EomUndoRedoSync();
    friend const EomUndoRedoSync& ensureEomUndoRedoSynced();
};

// The first call in a process copies the application's undo setting into the object model.
const EomUndoRedoSync& ensureEomUndoRedoSynced();

} // namespace kvr::zolt::plugin::geometry
