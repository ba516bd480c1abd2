#include "lumivane/common/names.h"

#include "lumivane/service/lumivane.h"

#include <string_view>

namespace kvr::zolt::plugin::geometry {

UnicodeString numberedName(LocalizedName name, int vtkId)
{
    return Lumivane::localizedTypeNameByIndex(name) + u"_" + toUnicode(vtkId > 0 ? std::to_string(vtkId) : "");
}

bool sanitizeName(UnicodeString& name)
{
    constexpr std::u16string_view forbidden = u"|!/\\*?:\"><";
    bool changed = false;
    for (int i = 0; i < name.length(); ++i) {
        if (forbidden.find(name[i]) == forbidden.npos)
            continue;
        name.setCharAt(i, u'_');
        changed = true;
    }
    return changed;
}

} // namespace kvr::zolt::plugin::geometry
