// The recorder's variables. The key "model" is preset; every other variable is its base name with a running number.
#pragma once

#include "appfw/scriptnames.h"

#include <map>

namespace kvr::zolt::host {

// The same pairs are looked up from both sides, by key and by variable, which is why the class
// keeps two maps.
class ScriptNames final : public QEFObject<appfw::IScriptNameManagerInterface>
{
public:
    // The constructor goes through reset, so a new object and a reset one start from the same
    // state.
    ScriptNames() { reset(); }
    void reset();

    QEFResult_22_3 getVariableName(const UnicodeString& key, UnicodeString& variable) override;
    QEFResult_22_3 getVariableKey(const UnicodeString& variable, UnicodeString& key) override;
    QEFResult_22_3 createVariableName(const UnicodeString& baseName, const UnicodeString& key,
                                      UnicodeString& variable) override;
    QEFResult_22_3 findVariableName(const UnicodeString& key, UnicodeString& variable) override;
    QEFResult_22_3 renameVariableKey(const UnicodeString& oldKey, const UnicodeString& newKey) override;
    bool getMode() override { return m_mode; }
    void setMode(bool mode) override { m_mode = mode; }

private:
    void bind(const UnicodeString& key, const UnicodeString& variable);

    // This map answers by key and the next one by variable, so a change to a pair has to reach
    // both.
    std::map<UnicodeString, UnicodeString> m_variableByKey;
    std::map<UnicodeString, UnicodeString> m_keyByVariable;
    // Each base name counts on its own: a new number under one leaves the others where they are.
    std::map<UnicodeString, int> m_lastNumberByBase;
    bool m_mode = false;
};

} // namespace kvr::zolt::host
