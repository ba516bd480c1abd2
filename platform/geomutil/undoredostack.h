// The plug-in's view of the application's undo stack and of the trash bin that keeps deleted objects per step.
#pragma once

#include "geomutil/forward.h"

#include <cstdint>

namespace kvr::zolt::plugin::geometry {

class GeomUndoRedoStack
{
public:
    using Objects = QEFSequence<QEFSmartPointer<EOM::IEOMObjectInterface>>;

    class Store
    {
    public:
        virtual QEFResult_22_3 moveToTrashBin(const Objects& objects, const Objects& relatedObjects) = 0;
        virtual QEFResult_22_3 returnToActive() = 0;
        virtual std::int64_t getUndoStackSize() = 0;

    protected:
        ~Store() = default;
    };

    static QEFResult_22_3 moveToTrashBin(const Objects& objects, const Objects& relatedObjects = {});

    // Revives what was trashed when the step that is being undone or redone last ran.
    static QEFResult_22_3 returnToActive();

    // Counts the running step during its undo, but not during its first run or its redo.
    static std::int64_t getUndoStackSize();

    // For the host. Without a store the operations above answer not-implemented, and the size is 0.
    static void install(Store* store);
};

} // namespace kvr::zolt::plugin::geometry
