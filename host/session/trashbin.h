// The plug-in's undo stack: files trashed objects in the object model's history, under the core's undo step.
#pragma once

#include "geomutil/undoredostack.h"

namespace kvr::zolt::host {

class Application;

class TrashBin final : public plugin::geometry::GeomUndoRedoStack::Store
{
public:
    using Objects = plugin::geometry::GeomUndoRedoStack::Objects;

    explicit TrashBin(Application& application);
    ~TrashBin();

    QEFResult_22_3 moveToTrashBin(const Objects& objects, const Objects& relatedObjects) override;
    QEFResult_22_3 returnToActive() override;
    std::int64_t getUndoStackSize() override;

private:
    // The step that the core has just done, redone or undone, counted from 1.
    std::int64_t currentStep() const;

    Application& m_application;
};

} // namespace kvr::zolt::host
