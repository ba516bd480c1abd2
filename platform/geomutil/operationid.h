// Names the running geometry operation for the time of a scope. The value is process-wide, so the workers of a
// parallel load see it too.
#pragma once

#include <initializer_list>

namespace kvr::zolt::plugin::geometry {

// Identifiers come in threes: undo n, redo n + 40, do n + 80. Commands that live elsewhere in the application
// are known here by number alone.
enum class OperationId : int
{
    None = 0,
    Undo = 3,
    Redo = 43,
    Delete = 83,
    BodyManagerUndo = 4,
    BodyManagerRedo = 44,
    BodyManagerDelete = 84,
    CloneUndo = 5,
    CloneRedo = 45,
    Clone = 85,
    TransformUndo = 7,
    TransformRedo = 47,
    Transform = 87,
    ReparentUndo = 8,
    ReparentRedo = 48,
    Reparent = 88,
    EditUndo = 9,
    EditRedo = 49,
    Edit = 89,
    RegionManagerUndo = 30, // out of step with its two companions
    RegionManagerRedo = 69,
    RegionManagerDelete = 109,

    FirstRedo = 41,
    FirstDo = 81,
};

constexpr OperationId undoOf(OperationId operation)
{
    return OperationId{static_cast<int>(operation) - 80};
}

constexpr OperationId redoOf(OperationId operation)
{
    return OperationId{static_cast<int>(operation) - 40};
}

class GeomOperationIdentifierManager
{
public:
    explicit GeomOperationIdentifierManager(OperationId operation);
    ~GeomOperationIdentifierManager();
    GeomOperationIdentifierManager(const GeomOperationIdentifierManager&) = delete;
    GeomOperationIdentifierManager& operator=(const GeomOperationIdentifierManager&) = delete;

    static OperationId getOperationIdentifier();
    static bool isOneOf(std::initializer_list<int> identifiers);
    static bool isUndo();
    static bool isRedo();

    // Bodies are changing part, or such a step is being undone or redone.
    static bool isReparenting();

    // The object model does not replay this undo or redo by itself, so objects must be trashed as in a first run.
    static bool isEOMUnsupportTracking();

private:
    OperationId m_previous;
};

} // namespace kvr::zolt::plugin::geometry
