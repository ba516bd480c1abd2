// What a display object tells property sheets and the script recorder.
#include "lumivane/common/displayobject.h"

#include "geomutil/serviceutility.h"
#include "lumivane/common/scripttext.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kvr::zolt::plugin::geometry {

namespace {

struct ScriptWords
{
    // Looked for anywhere in the type tag, not just at its start.
    std::string_view tagPart;
    // Base from which the script writer makes the variable name for a path.
    const char16_t* variable;
    // The word that the lookup line uses for the object.
    const char16_t* kind;
};

// "factedSurface" is in users' scripts.
constexpr ScriptWords wordsByTag[] = {
    {"SHEETBODY", u"surface", u"Surface"},
    {"GENERALBODY", u"surface", u"Surface"},
    {"WIREBODY", u"curve", u"Curve"},
    {"ACORNBODY", u"point", u"Point"},
    {"FACETSHEET", u"factedSurface", u"FacetedSurface"},
    {"FACETGENERAL", u"factedSurface", u"FacetedSurface"},
    {"FACETWIRE", u"facetedCurve", u"FacetedCurve"},
    {"FACETSOLID", u"facetedSolid", u"FacetedSolid"},
};

// The first matching row wins, so the order of the table counts for a tag that contains two of the
// parts. A tag that matches no row is written as a solid.
ScriptWords scriptWordsFor(std::string_view tag)
{
    for (const ScriptWords& words : wordsByTag)
        if (tag.find(words.tagPart) != tag.npos)
            return words;
    return {{}, u"solid", u"Solid"};
}

} // namespace

// The first real colour is also kept as the original. After setColor(0xFF0000) and
// setColor(0x00FF00), m_color is 0x00FF00 and m_originalColor is still 0xFF0000. Setting noColor
// first does not use up that chance.
void DisplayObject::setColor(int color)
{
    m_color = color;
    if (m_originalColor == noColor)
        m_originalColor = color;
}

QEFResult_22_3 DisplayObject::hasPropertyValue(const std::string& name, bool& hasValue)
{
    hasValue = false;
    if (name == "color")
        hasValue = m_color != noColor;
    else if (name == "originalColor")
        hasValue = m_originalColor != noColor;
    else
        return QEFResult_22_3::notImplemented();
    return {};
}

QEFResult_22_3 DisplayObject::setProperty(const std::string& name, const QEFAny_22_3& value)
{
    // A value that holds no int is refused in the same way as an unknown name. "originalColor"
    // ends here as well, since it only follows from setColor.
    const auto color = value.get<int>();
    if (name != "color" || !color)
        return QEFResult_22_3::notImplemented();
    // Goes through the interface so that a class with its own setColor gets the call.
    displayEntity().setColor(*color);
    return {};
}

// Stops at the first property that fails; those set before it keep their new values.
QEFResult_22_3 DisplayObject::setProperties(const appfw::NamedArguments& properties)
{
    for (const auto& [name, value] : properties) {
        appfw::CommandPtr command;
        if (auto result = entity().setProperty(name, value, command); !result.isOk())
            return result;
    }
    return {};
}

QEFResult_22_3 DisplayObject::getProperties(const std::string& name, QEFAny_22_3& value)
{
    // m_color decides whether there is a colour, but getColor() supplies it, so a class that
    // overrides getColor has its own value shown. In the notImplemented case `value` is left
    // untouched.
    if (name == "color" && m_color != noColor)
        value = QEFAny_22_3(getColor());
    else if (name == "originalColor" && m_originalColor != noColor)
        value = QEFAny_22_3(m_originalColor);
    else if (name == "name")
        value = QEFAny_22_3(entity().getName());
    else
        return QEFResult_22_3::notImplemented();
    return {};
}

// Returns the variable name and puts the line that looks the object up into `script`. Regions get
// neither, and `script` is emptied first so that an early return cannot leave old text in it.
UnicodeString DisplayObject::getScriptReference(UnicodeString& script)
{
    script.remove();
    const std::string tag = getTypeTag();
    if (tag.find("REGION") != tag.npos)
        return {};
    const auto writer = PathScriptWriter::open(ServiceCacheGeomPlugin::scriptNameManager_);
    if (!writer)
        return {};

    const ScriptWords words = scriptWordsFor(tag);
    const UnicodeString path = entity().getPath();
    // The variable has to be fixed first, because the lookup line is built around it.
    const UnicodeString variable = writer->variableFor(path, words.variable);
    script = writer->lookupLine(variable, words.kind, path);
    return variable;
}

UnicodeString DisplayObject::typeTagDisplayText()
{
    return m_displayModel ? m_displayModel->getTypeNameDisplayText(getTypeTag()) : UnicodeString();
}

UnicodeString DisplayObject::kindDisplayText(gsc::VTKEntityType kind)
{
    return m_displayModel ? m_displayModel->getEntityTypeDisplayText(kind) : UnicodeString();
}

bool DisplayObject::isCommonInterfaceName(const std::string& name)
{
    static constexpr std::array<std::string_view, 5> names{
        "kvr.zolt.ddm.I3DItem", "kvr.zolt.appfw.IEntity", "kvr.zolt.appfw.IEntityList",
        "kvr.zolt.appfw.IEntityIterator", "kvr.zolt.appfw.IRecordable"};
    // An empty name counts as common too.
    return name.empty() || std::ranges::find(names, name) != names.end();
}

} // namespace kvr::zolt::plugin::geometry
