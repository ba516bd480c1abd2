// The recorder's variables: a two-way map between keys, which say what a variable holds, and variable names.
// Every lookup fails, and leaves its output alone, when there is no such entry.
#pragma once

#include "qef/qef.h"

namespace kvr::zolt::appfw {

class IScriptNameManagerInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IScriptNameManagerInterface, QEFIServiceInterface, "kvr.zolt.appfw.IScriptNameManager")
    // The variable of a key that the application presets, such as "model".
    virtual QEFResult_22_3 getVariableName(const UnicodeString& key, UnicodeString& variable) = 0;
    virtual QEFResult_22_3 getVariableKey(const UnicodeString& variable, UnicodeString& key) = 0;
    // A name not used before. With an empty key it cannot be found again. `variable` may be `baseName` itself.
    virtual QEFResult_22_3 createVariableName(const UnicodeString& baseName, const UnicodeString& key,
                                              UnicodeString& variable) = 0;
    virtual QEFResult_22_3 findVariableName(const UnicodeString& key, UnicodeString& variable) = 0;
    // Keeps a variable with its entity when the entity's path changes.
    virtual QEFResult_22_3 renameVariableKey(const UnicodeString& oldKey, const UnicodeString& newKey) = 0;
    // The recorder's own switch, which writers of selection scripts set while they name their variables.
    virtual bool getMode() = 0;
    virtual void setMode(bool mode) = 0;
};

} // namespace kvr::zolt::appfw
