// Text from outside (file names, entity names, arguments) on its way to a terminal: control characters are written
// out as `tree` writes them, so that none can move the cursor, recolour the screen or break the line.
#pragma once

#include <string>
#include <string_view>

namespace kvr::zolt::host {

// C0 and C1 controls, DEL, the line and paragraph separators and bytes that are no UTF-8 become escapes such as \x1b,
// \r or \u2028. Everything else, quotes and backslashes included, stays as it is, so that the result is printable
// again unchanged.
std::string printable(std::string_view text);

} // namespace kvr::zolt::host
