// Carries a constraint or load from the nodes and elements of the source orphan mesh over to a view's geometry.
// Nothing is caught here, and what was changed before an exception stays changed.
#pragma once

#include "lumivane/interfaces/meshtopology.h"

#include <functional>
#include <optional>

namespace kvr::zolt::plugin::geometry {

// The view that takes the condition over.
struct TransferTarget
{
    int topoId = 0;
    QEFSequence<int> boundaryIds;      // an edge's vertices, a face's edges
    std::function<MeshIds()> nodeIds;  // what leaves the node regions
    std::optional<MeshIds> elementIds; // of a face, and of nothing else
};

// False for an object that is neither.
bool transferConstraintOrLoad(const TransferTarget& target, const MeshConditionPtr& condition);

// Sends "wrap" or "eraseEntity" to the application's entity of an object, if it has one.
void tellEntity(const QEFIService& object, const std::string& operation);

} // namespace kvr::zolt::plugin::geometry
