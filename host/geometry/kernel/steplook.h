// A look over a STEP file's bytes before Open CASCADE parses them: throws GeometryError for what the parse itself
// cannot take.
#pragma once

#include <string_view>

namespace kvr::zolt::host::kernel {

void checkStepSyntax(std::string_view text);

} // namespace kvr::zolt::host::kernel
