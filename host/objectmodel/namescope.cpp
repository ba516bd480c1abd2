#include "host/objectmodel/namescope.h"

namespace kvr::zolt::host::objectmodel {

UnicodeString NameScope::claim(const UnicodeString& wanted)
{
    if (wanted.isEmpty())
        return wanted;

    const std::string base = toUtf8(wanted);
    const std::scoped_lock lock(m_mutex);
    const auto [entry, wasFree] = m_lastNumberByName.try_emplace(base, 1);
    if (wasFree)
        return wanted;

    for (int& number = entry->second;;) {
        const std::string candidate = base + ' ' + std::to_string(++number);
        if (m_lastNumberByName.try_emplace(candidate, 1).second)
            return toUnicode(candidate);
    }
}

void NameScope::release(const UnicodeString& name)
{
    const std::scoped_lock lock(m_mutex);
    m_lastNumberByName.erase(toUtf8(name));
}

} // namespace kvr::zolt::host::objectmodel
