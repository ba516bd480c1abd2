#include "host/framework/scriptnames.h"

#include "host/support/callmonitor.h"

namespace kvr::zolt::host {
namespace {

QEFResult_22_3 lookUp(const std::map<UnicodeString, UnicodeString>& map, const UnicodeString& from, UnicodeString& to)
{
    const auto entry = map.find(from);
    if (entry == map.end())
        return QEFResult_22_3::notImplemented();
    to = entry->second;
    return {};
}

} // namespace

void ScriptNames::reset()
{
    m_variableByKey.clear();
    m_keyByVariable.clear();
    m_lastNumberByBase.clear();
    bind("model", "model");
}

QEFResult_22_3 ScriptNames::getVariableName(const UnicodeString& key, UnicodeString& variable)
{
    HOST_FALLIBLE();
    return lookUp(m_variableByKey, key, variable);
}

QEFResult_22_3 ScriptNames::getVariableKey(const UnicodeString& variable, UnicodeString& key)
{
    HOST_FALLIBLE();
    return lookUp(m_keyByVariable, variable, key);
}

QEFResult_22_3 ScriptNames::createVariableName(const UnicodeString& baseName, const UnicodeString& key,
                                               UnicodeString& variable)
{
    HOST_FALLIBLE();
    const int number = ++m_lastNumberByBase[baseName];
    variable = baseName + toUnicode("_" + std::to_string(number));
    if (!key.isEmpty())
        bind(key, variable);
    return {};
}

QEFResult_22_3 ScriptNames::findVariableName(const UnicodeString& key, UnicodeString& variable)
{
    HOST_FALLIBLE();
    return lookUp(m_variableByKey, key, variable);
}

QEFResult_22_3 ScriptNames::renameVariableKey(const UnicodeString& oldKey, const UnicodeString& newKey)
{
    HOST_FALLIBLE();
    const auto entry = m_variableByKey.extract(oldKey);
    if (!entry)
        return QEFResult_22_3::notImplemented();
    bind(newKey, entry.mapped());
    return {};
}

void ScriptNames::bind(const UnicodeString& key, const UnicodeString& variable)
{
    UnicodeString& bound = m_variableByKey[key];
    m_keyByVariable.erase(bound);
    bound = variable;
    m_keyByVariable[variable] = key;
}

} // namespace kvr::zolt::host
