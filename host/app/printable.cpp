/*
 * Makes text fit to be shown within one line of a terminal. printable goes through it sequence by
 * sequence: sequenceLength measures and decodes the next one, isControl judges it, and what is
 * malformed or a control is replaced by its escape. The rest, quotes and backslashes included, is
 * copied unchanged.
 */
#include "host/app/printable.h"

#include <fmt/format.h>

namespace kvr::zolt::host {
namespace {

// The length of the UTF-8 sequence at the start of `text`, or 0 where its first byte starts none.
std::size_t sequenceLength(std::string_view text, char32_t& codePoint)
{
    // The text must not be empty; the loop in printable sees to that.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(0);
    const std::size_t length = first < 0x80           ? 1
                               : (first >> 5) == 0x6  ? 2
                               : (first >> 4) == 0xE  ? 3
                               : (first >> 3) == 0x1E ? 4
                                                      : 0;
    if (length == 0 || length > text.size())
        return 0;
    // The mask keeps the payload of the first byte: E2 80 A8 has length 3 and mask 0x0F, and gives
    // 0x2028.
    codePoint = length == 1 ? first : first & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    return length;
}

bool isControl(char32_t codePoint)
{
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F) || codePoint == 0x2028 || codePoint == 0x2029;
}

} // namespace

std::string printable(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        char32_t codePoint = 0;
        std::size_t length = sequenceLength(text, codePoint);
        const bool escaped = length == 0 || isControl(codePoint);
        // A malformed start costs one byte, so the loop moves on and tries again at the next.
        length = std::max<std::size_t>(length, 1);
        if (escaped) {
            // The debug form quotes what it escapes: the quotes are left out.
            const std::string quoted = fmt::format("{:?}", text.substr(0, length));
            shown.append(quoted, 1, quoted.size() - 2);
        } else {
            shown.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return shown;
}

} // namespace kvr::zolt::host
