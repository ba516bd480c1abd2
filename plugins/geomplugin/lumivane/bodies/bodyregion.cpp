/*
 * Reads a body's display attributes, compares a body with the core and writes colours back to it.
 * The functions keep no state of their own: callers pass in the lists, the shown colour or the
 * group to be filled. Colours travel as packed integers and become structured values only at the
 * viewport lists or the core. A missing body, viewport or core entity comes back as a failed
 * result.
 */
#include "lumivane/bodies/bodyregion.h"

#include "geomutil/errors.h"
#include "lumivane/common/appaccess.h"
#include "lumivane/common/coreaccess.h"
#include "lumivane/common/displayobject.h"

#include <cmath>

namespace kvr::zolt::plugin::geometry {

namespace {

int knownRenderMode(int mode)
{
    // Modes 0 to 4 pass through unchanged; anything else, such as -1 or 7, becomes 5.
    constexpr int otherRenderMode = 5;
    return mode >= 0 && mode < otherRenderMode ? mode : otherRenderMode;
}

// A transparency of -1 stands for none.
float opacityOf(double transparency)
{
    // Truncation makes every value above -2 and up to -1 count as none, so -1.0 and -1.4 both give
    // full opacity. Otherwise 0.25 gives 0.75.
    return std::trunc(transparency) == -1 ? 1.0f : static_cast<float>(1 - transparency);
}

} // namespace

QEFResult_22_3 readDisplayAttributes(int color, appfw::IEntityInterface* body, std::optional<bool> visibilityOverride,
                                     QEFSequence<ddm::AttributeKind>& kinds,
                                     QEFSequence<ddm::DisplayAttributeValue>& values)
{
    kinds.clear();
    values.clear();
    // Both lists grow only through here, which keeps each kind at the same index as its value.
    const auto append = [&](ddm::AttributeKind kind, ddm::DisplayAttributeValue value) {
        kinds.append(kind);
        values.append(std::move(value));
    };
    append(ddm::AttributeKind::Color, {.rgb = ddm::Rgb::fromPacked(color)});

    const auto viewport = shellViewport();
    if (!viewport || !body)
        return QEFResult_22_3::notImplemented();

    const EntityReference reference = body->getEntityReference();
    QEFResult_22_3 result;
    // Each read overwrites the shared result, so the function answers for the last property read,
    // the transparency. A failed read yields an empty value, and that attribute is then left out
    // of both lists.
    const auto read = [&](const char* property) {
        QEFAny_22_3 value;
        bool notSet = true;
        result = viewport->getViewProperty(property, reference, value, notSet);
        return result.isOk() ? value : QEFAny_22_3();
    };
    // With an override the viewport is not asked for the visibility at all.
    if (const auto visible =
            visibilityOverride ? visibilityOverride : read(shell::ViewProperty::visibility).get<bool>())
        append(ddm::AttributeKind::Visibility, {.visible = *visible});
    if (const auto mode = read(shell::ViewProperty::renderMode).get<int>())
        append(ddm::AttributeKind::RenderMode, {.renderMode = knownRenderMode(*mode)});
    if (const auto transparency = read(shell::ViewProperty::transparency).get<double>())
        append(ddm::AttributeKind::Opacity, {.opacity = opacityOf(*transparency)});
    return result;
}

QEFResult_22_3 makeMarkerGroup(generated::LumivaneCommon& maker, const DisplayModelPtr& model,
                               const QEFSmartPointer<appfw::IEntRefInterface>& request, appfw::EntityPtr& group)
{
    if (!request)
        return geomError(GEOM_ERR_OBJECT_NOT_FOUND);
    int ownerId = 0;
    if (!request->getPrivateId(ownerId).isOk() || ownerId == 0)
        return {};

    group = strictCast<appfw::IEntityInterface>(maker.createGeomDisplayMarkerGroup(model, ownerId));
    // The cast is to a reference, so a group that is no DisplayObject throws here instead of going
    // on as null.
    dynamic_cast<DisplayObject&>(*group).initialize();
    return {};
}

QEFResult_22_3 findBodyChanges(gsc::QEFIVTKTopologyEntityInterface& coreBody, DisplayObject& shown,
                               gsc::VTKEntityType shownKind, int& shownColor, std::string_view sourceFile, int line)
{
    gsc::VTKEntityType kind{};
    const QEFResult_22_3 kindResult = coreBody.GetEntityType(kind);
    // A kind that could not be read does not count as changed; its failure is answered at the end
    // if nothing else changed.
    const bool kindChanged = kindResult.isOk() && kind != shownKind;
    const auto model = shown.displayEntity().getDisplayModel();
    const bool partChanged = model && partIdOf(coreBody) != model->getPartVTKId(shown.getParentEntity());

    bool colorChanged = false;
    gsc::GSCColor color;
    if (QEFResult_22_3 result = coreBody.GetColor(color); result.isOk())
        colorChanged = std::exchange(shownColor, color.packed()) != color.packed();
    else {
        result.addParam("Get color from GSC entity failed.").addParam(line).addParam(std::string(sourceFile));
        GeomPluginErrorHandler::GetErrorHanlder()->showMessage(result, Severity::Warning, true);
    }

    if (kindChanged)
        return geomError(GEOM_STATUS_KIND_CHANGED);
    if (colorChanged)
        return geomError(GEOM_STATUS_COLOR_CHANGED);
    return partChanged ? geomError(GEOM_STATUS_PART_CHANGED) : kindResult;
}

QEFResult_22_3 writeCoreColor(int vtkId, int color)
{
    const auto entity = getGSCEntity<gsc::QEFIVTKTopologyEntityInterface>(vtkId);
    return entity ? entity->SetColor(gsc::GSCColor::fromPacked(color)) : QEFResult_22_3::notImplemented();
}

} // namespace kvr::zolt::plugin::geometry
