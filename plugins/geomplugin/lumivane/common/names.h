// Names that the geometry core or an imported file gives, made fit for the application's entity tree.
#pragma once

#include "qef/qef.h"

namespace kvr::zolt::plugin::geometry {

// Replaces the characters that paths and file names reserve by underscores; true when there was one.
bool sanitizeName(UnicodeString& name);

} // namespace kvr::zolt::plugin::geometry
