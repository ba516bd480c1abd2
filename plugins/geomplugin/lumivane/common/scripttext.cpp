#include "lumivane/common/scripttext.h"

#include "appfw/frameworkaccess.h"
#include "geomutil/serviceutility.h"

namespace kvr::zolt::plugin::geometry {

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

std::optional<PathScriptWriter> PathScriptWriter::open(const QEFSmartPointer<appfw::IScriptNameManagerInterface>& names)
{
    const auto framework = ServiceCacheGeomPlugin::frameworkAccess_;
    if (!names || !framework)
        return {};

    PathScriptWriter writer;
    UnicodeString modelVariable;
    names->getVariableName(u"model", modelVariable);
    if (!names->getVariableKey(modelVariable, writer.m_modelKey).isOk())
        return {};
    writer.m_names = names;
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
    return variable + u" = " + m_module + u".get" + kind + u"( pathName = " +
           quotedForScript(m_modelName + u"/" + scriptPath(path)) + u" )\n";
}

UnicodeString PathScriptWriter::renameLine(const UnicodeString& variable, const UnicodeString& kind,
                                           const UnicodeString& name)
{
    return u"updated" + kind + u"Name_ = " + variable + u".update( name = " + quotedForScript(name) + u" )\n";
}

} // namespace kvr::zolt::plugin::geometry
