// Passes the simplified representations of one part on to another.
#pragma once

#include "eom/structure.h"

namespace kvr::zolt::plugin::geometry {

// Nothing happens unless both instances place parts. A finite-element representation is not copied: the target's own
// of the same name is made the active one.
void copyPartRepresentations(EOM::IEOMInstanceInterface& source, EOM::IEOMInstanceInterface& target);

} // namespace kvr::zolt::plugin::geometry
