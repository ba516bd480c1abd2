// What faces, edges, vertices and markers share in answering the transform tools.
#pragma once

#include "appfw/transform.h"
#include "lumivane/common/coreaccess.h"

#include <string>

namespace kvr::zolt::plugin::geometry {

using SnapKinds = QEFSequence<appfw::SnapKind>;
using SnapPoints = QEFSequence<appfw::SnapPointRecord>;

// Whether the core's parent links lead from the one id up to the other. False for what is no topology.
bool isDescendantOf(int ancestorId, int startId);

// The answer of isSnapTarget: whether the target is a body, and the topology of this id belongs to it.
bool belongsToBody(const EntityReference& target, int vtkId);

// Asks a core entity, which may be missing, for a point or a direction. A failure answers false and leaves zero.
template <class Pointer, class Operation, class... Inputs>
bool readOrZero(const Pointer& entity, Operation operation, QEFDouble3DPoint& output, const Inputs&... inputs)
{
    QEFDouble3DPoint answer;
    const bool isRead = entity && ((*entity).*operation)(inputs..., answer).isOk();
    output = isRead ? answer : QEFDouble3DPoint();
    return isRead;
}

// A valid candidate that has a point and no direction yet.
appfw::SnapPointRecord makeSnapPoint(std::string kindName, appfw::SnapKind kind, const QEFDouble3DPoint& point);

// The line of sight under the cursor.
struct PickLine
{
    // A candidate that knows its projection onto this line and its distance from it.
    appfw::SnapPointRecord snapPointAt(std::string kindName, appfw::SnapKind kind, const QEFDouble3DPoint& point) const;

    QEFDouble3DPoint start;
    QEFDouble3DPoint end;
};

} // namespace kvr::zolt::plugin::geometry
