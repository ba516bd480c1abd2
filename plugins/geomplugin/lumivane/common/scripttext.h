// Writing the recorder's script lines. Names and paths come from users and from imported files, so every one of them
// goes into a line through quotedForScript.
#pragma once

#include "appfw/entity.h"
#include "appfw/scriptnames.h"

#include <optional>

namespace kvr::zolt::plugin::geometry {

// The text as a string literal of the script language, quotes included.
UnicodeString quotedForScript(const UnicodeString& text);

// An entity's path as scripts spell it, without the folders above the root assembly.
UnicodeString scriptPath(UnicodeString path);

// The module whose functions the lines call.
UnicodeString scriptModuleName();

// model.getName() + "/Part/Ties"
UnicodeString pathInModel(const UnicodeString& modelVariable, const UnicodeString& path);

// Writes the lines that find an entity by its path, and keeps the variables that hold such entities.
class PathScriptWriter
{
public:
    enum class Subject
    {
        Geometry, // solid = zolt.getSolid( pathName = "Model/Part/Body" )
        Attribute // tie = zolt.attribute.getMeshDependentTie( pathName = model.getName() + "/Part/Ties/Tie" )
    };

    // Empty when the recorder cannot be reached or knows no model.
    static std::optional<PathScriptWriter> open(const QEFSmartPointer<appfw::IScriptNameManagerInterface>& names,
                                                Subject subject = Subject::Geometry);

    // The variable that stands for the path already, else a new one.
    UnicodeString variableFor(const UnicodeString& path, const UnicodeString& baseName) const;
    // Lets the variable of a path follow its entity. An empty old path has no variable.
    void moveVariable(const UnicodeString& oldPath, const UnicodeString& newPath) const;

    UnicodeString lookupLine(const UnicodeString& variable, const UnicodeString& kind, const UnicodeString& path) const;
    // updatedSolidName_ = solid.update( name = "Bracket" )
    static UnicodeString renameLine(const UnicodeString& variable, const UnicodeString& kind,
                                    const UnicodeString& name);
    // The lines that replay changes that have just been made to the entity, of which only a new name counts.
    UnicodeString changeLines(appfw::IEntityInterface& entity, const appfw::NamedArguments& changes) const;

private:
    UnicodeString keyOf(const UnicodeString& path) const { return m_modelKey + u"/" + path; }

    QEFSmartPointer<appfw::IScriptNameManagerInterface> m_names;
    Subject m_subject = Subject::Geometry;
    UnicodeString m_modelVariable;
    UnicodeString m_modelKey;
    UnicodeString m_modelName;
    UnicodeString m_module;
};

} // namespace kvr::zolt::plugin::geometry
