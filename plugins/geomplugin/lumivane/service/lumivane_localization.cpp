// Type and folder names in the application's language.
#include "lumivane/service/lumivane.h"

#include "appfw/frameworkaccess.h"
#include "geomutil/serviceutility.h"
#include "lumivane/common/managerqueries.h"

#include <array>
#include <mutex>
#include <numeric>
#include <utility>

namespace kvr::zolt::plugin::geometry {
namespace {

struct NameSource
{
    int messageId = 0;
    std::string_view english; // stands in when there is no translation table
};

// In the order of LocalizedName.
constexpr NameSource nameSources[] = {
    {60804, "Body"},
    {60805, "Solid"},
    {60806, "Surface"},
    {60807, "Curve"},
    {60808, "Point"},
    {60809, "GeneralBody"},
    {60811},
    {60812},
    {60814},
    {60813},
    {60850, "Feature"},
    {60851, "FeatureGroup"},
    {60852, "3D_Hole"},
    {60853, "2D_Hole"},
    {60854, "3D_Fillet"},
    {60855, "2D_Fillet"},
    {60856, "3D_Chamfer"},
    {60857, "2D_Chamfer"},
    {60858, "SketchRoot"},
    {60859, "Sketch2D"},
    {60860, "Datum"},
    {60901, "SeedPointRoot"},
    {60902, "SeedPoint"},
    {60912, "Tie"},
    {60911, "Ties"},
    {},
    {60931, "1D Profile"},
};
static_assert(std::size(nameSources) == static_cast<std::size_t>(LocalizedName::Profile1D) + 1);

constexpr std::size_t rowOf(LocalizedName name)
{
    return static_cast<std::size_t>(name);
}

// The rows in the order in which the translation table is asked for them: as they stand, but message 60813 before
// 60814, whose row lies above it.
constexpr auto askingOrder = [] {
    std::array<std::size_t, std::size(nameSources)> rows{};
    std::iota(rows.begin(), rows.end(), 0);
    std::swap(rows[rowOf(LocalizedName::FacetedGeneralBody)], rows[rowOf(LocalizedName::FacetedCurve)]);
    return rows;
}();

using TranslationTablePtr = QEFSmartPointer<QEFITextTranslationTableInterface>;

std::mutex s_mutex; // the workers of a parallel load name their bodies from these
TranslationTablePtr s_textTranslationTable;
QEFSequence<UnicodeString> s_localizedTypeNames;

// Needs the mutex. Empty while the plug-in cannot be found; the next call tries again.
const TranslationTablePtr& textTranslationTable()
{
    if (s_textTranslationTable)
        return s_textTranslationTable;
    const auto pluginManager = quietCast<appfw::QEFIPluginMgrInterface>(GeomServiceUtility::getPluginMgr());
    if (const auto plugin = pluginManager ? pluginManager->getPlugin(geomPluginName) : nullptr)
        s_textTranslationTable = plugin->getTextTranslationTable();
    return s_textTranslationTable;
}

} // namespace

UnicodeString Lumivane::localizedTypeName(const ManagerPtr& manager)
{
    if (!manager)
        return "Internal Error in GeomPlugin::Lumivane::localizedTypeName()";

    std::unique_lock lock(s_mutex);
    const TranslationTablePtr table = textTranslationTable();
    lock.unlock();

    const UnicodeString typeName = manager->getEntityTypeName();
    UnicodeString translation;
    if (table && manager->getPluginName() == geomPluginName &&
        table->translate("Types", toUtf8(typeName), 0, translation).isOk())
        return translation;
    return typeName;
}

UnicodeString Lumivane::localizedTypeNameByIndex(LocalizedName index)
{
    const std::lock_guard lock(s_mutex);
    buildLocalizedTypeNameTable();
    const auto row = static_cast<std::size_t>(index);
    return row < s_localizedTypeNames.size() ? s_localizedTypeNames[row] : "***";
}

// Needs the mutex. Once built in English the table stays so, even if a translation table turns up later.
void Lumivane::buildLocalizedTypeNameTable()
{
    if (!s_localizedTypeNames.empty())
        return;

    const TranslationTablePtr& table = textTranslationTable();
    std::vector<UnicodeString> names(std::size(nameSources));
    for (const std::size_t row : askingOrder) {
        const NameSource& source = nameSources[row];
        if (!table)
            names[row] = toUnicode(source.english);
        else if (source.messageId != 0)
            table->getText(source.messageId, names[row]);
    }
    s_localizedTypeNames = std::move(names);
}

void Lumivane::releaseTextTranslationTable()
{
    const std::lock_guard lock(s_mutex);
    s_textTranslationTable.reset();
}

void Lumivane::releaseLocalizedTypeNames()
{
    const std::lock_guard lock(s_mutex);
    s_localizedTypeNames.clear();
}

} // namespace kvr::zolt::plugin::geometry
