#include "lumivane/common/scripttext.h"

#include "appfw/frameworkaccess.h"
#include "geomutil/serviceutility.h"

#include <string_view>
#include <utility>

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

// \xhh, or \uhhhh beyond 0xFF.
void appendCodeEscape(UnicodeString& out, char16_t unit)
{
    constexpr std::u16string_view digits = u"0123456789abcdef";
    const int width = unit > 0xFF ? 4 : 2;
    out += unit > 0xFF ? u"\\u" : u"\\x";
    for (int shift = 4 * (width - 1); shift >= 0; shift -= 4)
        out += digits[(unit >> shift) & 0xF];
}

// Control characters, C0 and C1, and the two line separators could end a line of the script or hide in it. They get
// the escapes of the script language, in the form that its own printing uses.
void appendEscaped(UnicodeString& out, char16_t unit)
{
    constexpr std::pair<char16_t, std::u16string_view> namedEscapes[] = {
        {u'\\', u"\\\\"}, {u'"', u"\\\""}, {u'\n', u"\\n"}, {u'\r', u"\\r"}, {u'\t', u"\\t"}};
    constexpr char16_t lastControl = 0x1F;
    constexpr char16_t deleteCharacter = 0x7F;
    constexpr char16_t firstC1Control = 0x80;
    constexpr char16_t lastC1Control = 0x9F;
    constexpr char16_t lineSeparator = 0x2028;
    constexpr char16_t paragraphSeparator = 0x2029;

    for (const auto& [character, escape] : namedEscapes)
        if (unit == character) {
            out.append(escape.data(), static_cast<int32_t>(escape.size()));
            return;
        }
    const bool isC1Control = unit >= firstC1Control && unit <= lastC1Control;
    if (unit <= lastControl || unit == deleteCharacter || isC1Control || unit == lineSeparator ||
        unit == paragraphSeparator)
        appendCodeEscape(out, unit);
    else
        out += unit;
}

} // namespace

UnicodeString quotedForScript(const UnicodeString& text)
{
    UnicodeString quoted(u'"');
    for (int32_t index = 0; index < text.length(); ++index)
        appendEscaped(quoted, text.charAt(index));
    return quoted + u'"';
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
