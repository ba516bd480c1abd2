// User-visible text is a UnicodeString; keys, tags and dotted names are UTF-8 in a std::string.
#pragma once

#include <unicode/unistr.h>

#include <functional>
#include <string>
#include <string_view>

namespace QEF {

using icu::UnicodeString;

std::string toUtf8(const UnicodeString& text);
UnicodeString toUnicode(std::string_view utf8);
// Changes ASCII letters only, whatever the locale.
std::string toUpper(std::string text);

} // namespace QEF

template <>
struct std::hash<icu::UnicodeString>
{
    std::size_t operator()(const icu::UnicodeString& text) const noexcept
    {
        return std::hash<std::u16string_view>()({text.getBuffer(), static_cast<std::size_t>(text.length())});
    }
};
