#include "lumivane/common/recording.h"

#include "appfw/entityframework.h"
#include "lumivane/common/coreaccess.h"

#include <utility>

namespace kvr::zolt::plugin::geometry {

appfw::RecordableCall makeGetByFullNameCommand(const appfw::EntityPtr& entity)
{
    appfw::RecordableCall call{
        .modulePath = {"ROOTMGR"}, .functionPath = {"getByFullName"}, .kind = appfw::RecordableCall::Kind::Call};
    if (!entity)
        return call;

    UnicodeString fullName = entity->getPath();
    if (const auto named = quietCast<appfw::IEntityFullNameInterface>(entity))
        fullName = named->getFullName(fullName);
    call.arguments.append({"", QEFAny_22_3(fullName)});
    return call;
}

appfw::RecordableCall makeManagerCall(const std::string& typeTag, const std::string& operation,
                                      appfw::NamedArguments arguments)
{
    return {.modulePath = {"KVR", "GeomPlugin"},
            .functionPath = {typeTag, operation},
            .kind = appfw::RecordableCall::Kind::Call,
            .arguments = std::move(arguments)};
}

appfw::RecordableCall makeGetByLabelingCommand(const std::string& typeTag, int vtkId, const std::string& operation)
{
    const auto session = getCoreSession();
    std::string labeling;
    if (vtkId <= 0 || !session || !session->GetEntityLabeling(vtkId, labeling).isOk())
        return {};
    return makeManagerCall(typeTag, operation, {{"entityLabeling", QEFAny_22_3(labeling)}});
}

int scriptTypeOf(gsc::VTKEntityType sketchKind)
{
    constexpr int offset = 4;
    return static_cast<int>(sketchKind) - offset;
}

gsc::VTKEntityType sketchCurveKindOf(int scriptType)
{
    using enum gsc::VTKEntityType;
    for (const gsc::VTKEntityType kind : {Circle2D, Arc2D, Ellipse2D, Spline2D}) {
        if (scriptTypeOf(kind) == scriptType)
            return kind;
    }
    return LineSegment2D;
}

} // namespace kvr::zolt::plugin::geometry
