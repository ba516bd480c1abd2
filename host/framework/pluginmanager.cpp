#include "host/framework/pluginmanager.h"

#include "appfw/frameworkaccess.h"
#include "geomutil/localization.h"
#include "host/support/callmonitor.h"

#include <map>

namespace kvr::zolt::host {
namespace {

const std::map<std::string, const char*> typeTexts{
    {"BODY", "Solid"},
    {"GENERALBODY", "General Body"},
    {"SHEETBODY", "Surface"},
    {"WIREBODY", "Curve"},
    {"ACORNBODY", "Point"},
    {"FACETSOLID", "Faceted Solid"},
    {"FACETGENERAL", "Faceted General Body"},
    {"FACETSHEET", "Faceted Surface"},
    {"FACETWIRE", "Faceted Curve"},
    {"REGION", "Cell"},
    {"FACEGROUP", "Face"},
    {"FACE", "Face"},
    {"FACESHARED", "Shared Face"},
    {"EDGE", "Edge"},
    {"VERTEX", "Vertex"},
    {"SKETCH", "Sketch"},
    {"DATUM", "Datum"},
    {"ASSOCIATEDSEEDPOINT", "Seed Point"},
    {"TIEEDGE", "Tie"},
};

class TranslationTable final : public QEFObject<QEFITextTranslationTableInterface>
{
public:
    QEFResult_22_3 getText(int messageId, UnicodeString& text) override
    {
        HOST_FALLIBLE();
        text = plugin::geometry::GeomLocalization::getLocaleResUById(messageId);
        return text.isEmpty() ? QEFResult_22_3::notImplemented() : QEFResult_22_3();
    }

    QEFResult_22_3 translate(const std::string& context, std::string text, int, UnicodeString& translation) override
    {
        HOST_FALLIBLE();
        const auto entry = typeTexts.find(text);
        if (context != "Types" || entry == typeTexts.end())
            return QEFResult_22_3::notImplemented();
        translation = toUnicode(entry->second);
        return {};
    }
};

class GeometryPlugin final : public QEFObject<appfw::IPluginInterface>
{
public:
    QEFSmartPointer<QEFITextTranslationTableInterface> getTextTranslationTable() override
    {
        return makeObject<TranslationTable>();
    }
};

class PluginManager final : public QEFObject<appfw::QEFIPluginMgrInterface>
{
public:
    QEFSmartPointer<appfw::IPluginInterface> getPlugin(const std::string& name) override
    {
        return name == "KVR.GeomPlugin" ? makeObject<GeometryPlugin>() : nullptr;
    }
};

} // namespace

QEFIService makePluginManager()
{
    return makeObject<PluginManager>();
}

} // namespace kvr::zolt::host
