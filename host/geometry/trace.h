// What operations touched, and the two summaries drawn from that: the net changes and the black-board events.
// Both cost what was touched, not what the model holds.
#pragma once

#include "host/geometry/changes.h"
#include "host/geometry/store.h"

#include <span>

namespace kvr::zolt::host::brep {

// An entity just before it was changed.
struct Touch
{
    int id = 0;
    Type type{};
    bool wasAlive = true;
    int ownerId = 0; // the part of a body, the sketch of a sketch entity, the body of what is in one
    int heirId = 0;  // an entity that takes over from it, and how
    gsc::BBChangeKind inheritance{};
};

Touch touchOf(const Store& store, const Entity& entity);

GeometryChanges netChanges(const Store& store, std::span<const Touch> touches);
QEFSequence<gsc::GSCBBEvent> blackBoardEvents(const Store& store, std::span<const Touch> touches);

} // namespace kvr::zolt::host::brep
