// Names for the application's entity tree.
#pragma once

#include "qef/qef.h"

namespace kvr::zolt::plugin::geometry {

enum class LocalizedName : int;

// "Datum_42". An id that is not positive gives no digits.
UnicodeString numberedName(LocalizedName name, int vtkId);

// Replaces the characters that paths and file names reserve by underscores; true when there was one.
bool sanitizeName(UnicodeString& name);

} // namespace kvr::zolt::plugin::geometry
