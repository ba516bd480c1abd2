#include "lumivane/common/scripttext.h"

#include "appfw/frameworkaccess.h"
#include "geomutil/serviceutility.h"

namespace kvr::zolt::plugin::geometry {
namespace {

UnicodeString textArgument(const appfw::NamedArguments& arguments, std::string_view name)
{
    UnicodeString text;
    for (const appfw::NamedArgument& argument : arguments)
        if (argument.name == name)
            text = argument.value.get<UnicodeString>().value_or(text);
    return text;
}

} // namespace

UnicodeString quotedForScript(const UnicodeString& text)
{
    UnicodeString escaped = text;
    escaped.findAndReplace(u"\\", u"\\\\"); // first, so that the escapes below are not escaped again
    escaped.findAndReplace(u"\"", u"\\\"");
    escaped.findAndReplace(u"\n", u"\\n");
    escaped.findAndReplace(u"\r", u"\\r");
    return u"\"" + escaped + u"\"";
}

UnicodeString scriptPath(UnicodeString path)
{
    path.findAndReplace(u"/Model Files/Root Assembly/", u"");
    return path;
}

UnicodeString scriptModuleName()
{
    const auto& framework = ServiceCacheGeomPlugin::frameworkAccess_;
    return framework ? framework->getScriptModuleName() : u"zolt";
}

UnicodeString pathInModel(const UnicodeString& modelVariable, const UnicodeString& path)
{
    return modelVariable + u".getName() + " + quotedForScript(u"/" + path);
}

std::optional<PathScriptWriter> PathScriptWriter::open(const QEFSmartPointer<appfw::IScriptNameManagerInterface>& names,
                                                       Subject subject)
{
    const auto framework = ServiceCacheGeomPlugin::frameworkAccess_;
    if (!names || !framework)
        return {};

    PathScriptWriter writer;
    names->getVariableName(u"model", writer.m_modelVariable);
    if (!names->getVariableKey(writer.m_modelVariable, writer.m_modelKey).isOk())
        return {};
    writer.m_names = names;
    writer.m_subject = subject;
    writer.m_modelName = framework->getCurrentModelName();
    writer.m_module = framework->getScriptModuleName();
    return writer;
}

UnicodeString PathScriptWriter::variableFor(const UnicodeString& path, const UnicodeString& baseName) const
{
    UnicodeString variable;
    if (!m_names->findVariableName(keyOf(path), variable).isOk())
        m_names->createVariableName(baseName, keyOf(path), variable);
    return variable;
}

void PathScriptWriter::moveVariable(const UnicodeString& oldPath, const UnicodeString& newPath) const
{
    m_names->renameVariableKey(oldPath.isEmpty() ? UnicodeString() : keyOf(oldPath), keyOf(newPath));
}

UnicodeString PathScriptWriter::lookupLine(const UnicodeString& variable, const UnicodeString& kind,
                                           const UnicodeString& path) const
{
    const bool isAttribute = m_subject == Subject::Attribute;
    const UnicodeString pathName = isAttribute ? pathInModel(m_modelVariable, scriptPath(path))
                                               : quotedForScript(m_modelName + u"/" + scriptPath(path));
    return variable + u" = " + m_module + (isAttribute ? u".attribute.get" : u".get") + kind + u"( pathName = " +
           pathName + u" )\n";
}

UnicodeString PathScriptWriter::renameLine(const UnicodeString& variable, const UnicodeString& kind,
                                           const UnicodeString& name)
{
    return u"updated" + kind + u"Name_ = " + variable + u".update( name = " + quotedForScript(name) + u" )\n";
}

// A replayed script must find the entity where it was before.
UnicodeString PathScriptWriter::changeLines(appfw::IEntityInterface& entity, const appfw::NamedArguments& changes) const
{
    const UnicodeString kind = entity.getScriptTypeName();
    const UnicodeString path = entity.getPath();
    const UnicodeString oldPath = textArgument(changes, "oldEntityPath");
    const UnicodeString& lookupPath = oldPath.isEmpty() ? path : oldPath;
    const UnicodeString variable = variableFor(lookupPath, kind);

    UnicodeString script = lookupLine(variable, kind, lookupPath);
    if (!textArgument(changes, "oldEntityName").isEmpty())
        moveVariable(oldPath, path);
    for (const appfw::NamedArgument& change : changes)
        if (change.name == "name")
            script += renameLine(variable, kind, entity.getName());
    return script;
}

} // namespace kvr::zolt::plugin::geometry
