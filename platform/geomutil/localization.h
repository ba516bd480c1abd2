// The plug-in's user-visible texts: messages by id, labels by key.
#pragma once

#include "qef/qef.h"

#include <string_view>

namespace kvr::zolt::plugin::geometry {

class GeomLocalization
{
public:
    // Empty for an id without text.
    static UnicodeString getLocaleResUById(int messageId);

    // The key itself for a key without text.
    static UnicodeString getLocaleResByName(std::string_view key);
};

} // namespace kvr::zolt::plugin::geometry
