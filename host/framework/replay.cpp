#include "host/framework/replay.h"

#include "lumivane/interfaces/managers.h"

#include <algorithm>
#include <optional>

namespace kvr::zolt::host {
namespace {

using namespace plugin::geometry;
using appfw::EntityPtr;

template <typename T>
std::optional<T> argument(const appfw::RecordableCall& call, std::string_view name)
{
    const auto found = std::ranges::find(call.arguments, name, &appfw::NamedArgument::name);
    return found == call.arguments.end() ? std::nullopt : found->value.get<T>();
}

// Calls the operation when the manager has it and every argument is there.
template <typename Interface, typename... Parameters>
EntityPtr invoke(const QEFIService& manager, EntityPtr (Interface::*operation)(Parameters...), const auto&... arguments)
{
    const auto target = quietCast<Interface>(manager);
    return target && (arguments && ...) ? (target.get()->*operation)(Parameters(*arguments)...) : EntityPtr();
}

EntityPtr findByLabeling(const QEFIService& manager, const std::optional<std::string>& labeling)
{
    for (const EntityPtr& entity :
         {invoke(manager, &QEFIDisplayRegionManagerInterface::getEntityByLabeling, labeling),
          invoke(manager, &QEFIDisplayFaceManagerInterface::getEntityByLabeling, labeling),
          invoke(manager, &QEFIDisplayEdgeManagerInterface::getEntityByLabeling, labeling),
          invoke(manager, &QEFIDisplayVertexManagerInterface::getEntityByLabeling, labeling)}) {
        if (entity)
            return entity;
    }
    return {};
}

EntityPtr callManager(const QEFIService& manager, const std::string& operation, const appfw::RecordableCall& call)
{
    using Reals = QEFSequence<double>;
    const auto labeling = argument<std::string>(call, "entityLabeling");
    if (operation == "getEntityByLabeling")
        return findByLabeling(manager, labeling);
    if (operation == "getMarkerEntityByLabeling") {
        const auto typeName = argument<std::string>(call, "typeName");
        return invoke(manager, &QEFIDisplayMarkerManagerInterface::getMarkerEntityByLabeling, labeling,
                      typeName ? std::optional(toUnicode(*typeName)) : std::nullopt,
                      argument<std::uint32_t>(call, "subId"));
    }
    if (operation == "getSketchEdgeBy2DPointSeq")
        return invoke(manager, &QEFIDisplayEdgeManagerInterface::getSketchEdgeBy2DPointSeq,
                      argument<int>(call, "sketchEdgeType"), argument<Reals>(call, "point2DSeq"));
    if (operation == "getSketchVertexBy2DPointSeq")
        return invoke(manager, &QEFIDisplayVertexManagerInterface::getSketchVertexBy2DPointSeq,
                      argument<int>(call, "sketchVertexType"), argument<Reals>(call, "point2DSeq"));
    if (operation == "getSeedPointBy3DPoint")
        return invoke(manager, &QEFIDisplaySeedPointManagerInterface::getSeedPointBy3DPoint,
                      argument<EntityReference>(call, "targetEntityRef"), argument<Reals>(call, "projectPosition"));
    return {};
}

EntityPtr findByFullName(const UnicodeString& fullName, std::span<const EntityPtr> roots)
{
    for (const EntityPtr& root : roots) {
        const UnicodeString path = root->getPath();
        if (fullName == path)
            return root;
        if (!fullName.startsWith(path + u'/'))
            continue;
        if (const EntityPtr entity = root->findChildByName(UnicodeString(fullName, path.length() + 1)))
            return entity;
    }
    return {};
}

} // namespace

EntityPtr replay(const appfw::RecordableCall& call, appfw::IScriptSymbolsInterface& symbols,
                 std::span<const EntityPtr> roots)
{
    const auto& function = call.functionPath;
    if (function.size() == 1 && function[0] == "getByFullName") {
        const auto fullName = argument<UnicodeString>(call, "");
        return fullName ? findByFullName(*fullName, roots) : EntityPtr();
    }
    if (function.size() != 2)
        return {};

    for (const appfw::ScriptSymbol& symbol : symbols.getScriptSymbols()) {
        const auto manager = symbol.value.get<QEFSmartPointer<appfw::IEntityManagerInterface>>();
        if (symbol.name == function[0] && manager)
            return callManager(*manager, function[1], call);
    }
    return {};
}

} // namespace kvr::zolt::host
