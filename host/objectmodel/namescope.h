// A set of names that must differ, because scripts find their bearers by path.
#pragma once

#include "qef/qef.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace kvr::zolt::host::objectmodel {

class NameScope
{
public:
    // Takes the name, or "name 2", "name 3", ... when it is in use. The empty name is always free.
    UnicodeString claim(const UnicodeString& wanted);
    void release(const UnicodeString& name);

private:
    std::mutex m_mutex;
    std::unordered_map<std::string, int> m_lastNumberByName; // so that a thousand namesakes do not each count from 2
};

} // namespace kvr::zolt::host::objectmodel
