// Looks over a BREP file before Open CASCADE reads it. The reader allocates whatever a count in the file declares,
// recurses once per level of a composite location's power and of a nested curve or surface, and composes locations at
// a cost that grows with the square of their chains; the shapes it builds are then walked and freed once per level of
// their nesting. It also takes any number, and a radius of 1e300 or a position that is not a number never leaves the
// mesher or the trimming of a face. What the reader could not take within small and linear bounds of time, memory and
// stack, and every number that no model holds, is refused here with a GeometryError that says why. Called by the file
// reader, on the whole text of the file.
#pragma once

#include "host/support/readingguard.h"

#include <string_view>

namespace kvr::zolt::host::kernel {

// Throws GeometryError for a file that the reader cannot take safely or that holds a number no model holds; leaves a
// file without the topology header alone, so that the reader says what it says of it. Gives what the model that the
// file holds makes, to predict what reading it takes.
ModelWeight checkBrepFile(std::string_view text);

} // namespace kvr::zolt::host::kernel
