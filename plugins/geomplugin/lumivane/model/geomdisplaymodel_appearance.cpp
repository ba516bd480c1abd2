// The colours that display objects draw with, and their visibility in the viewport.
#include "lumivane/model/geomdisplaymodel.h"

#include "geomutil/operationid.h"
#include "lumivane/bodies/geomdisplaybody.h"
#include "lumivane/common/primitives.h"
#include "lumivane/model/modelsupport.h"
#include "lumivane/regions/regioncategories.h"

namespace kvr::zolt::plugin::geometry {
namespace {

// Outside these operations a body that has a visibility keeps it.
bool mayChangeBodyVisibility()
{
    return GeomOperationIdentifierManager::isOneOf({53, 70, 93, 110});
}

} // namespace

int GeomDisplayModel::getPartColorIndex()
{
    // Without a colour manager the caller gets noColor rather than an error.
    const auto colorManager = getColorMgr();
    return colorManager ? colorManager->getColorIndex(u"Simulation.Part", true) : DisplayObject::noColor;
}

void GeomDisplayModel::unpackRGB(std::int64_t value, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue)
{
    const auto color = ddm::Rgb::fromPacked(static_cast<int>(forwardSessionRequest(value, 0, 0)));
    red = color.red;
    green = color.green;
    blue = color.blue;
}

QEFResult_22_3 GeomDisplayModel::getKindColor(int category, ddm::DisplayAttributeValue& style)
{
    // Among the categories only suppressed edges stand out; every other value is drawn black, so
    // the call cannot fail.
    style.rgb = category == EdgeList::Suppressed ? Colors::Suppressed : Colors::Black;
    return {};
}

QEFResult_22_3 GeomDisplayModel::setEntityVisibility(const EntityPtr& entity, const QEFAny_22_3& visible)
{
    if (!entity)
        return {};
    const auto viewport = m_viewport.get();
    if (!viewport)
        return geomError(GEOM_ERR_SERVICE_UNAVAILABLE);

    EntityReference reference = entity->getEntityReference();
    QEFAny_22_3 value = visible;
    // Outside the listed operations the requested value serves only a body whose visibility has
    // not been set or cannot be read. Otherwise the current value is written back: a request to
    // hide a visible body ends with true being set again. Entities other than bodies take the
    // requested value directly.
    if (auto* body = objectAs<GeomDisplayBody>(entity); body && !mayChangeBodyVisibility()) {
        // The visibility is read and written under the instance's reference when there is one,
        // else under the body's own owner.
        if (auto instance = body->getInstanceReferenceOwner())
            reference.owner = std::move(instance);
        QEFAny_22_3 current;
        bool notSet = false;
        if (viewport->getViewProperty(shell::ViewProperty::visibility, reference, current, notSet).isOk() && !notSet)
            value = std::move(current);
    }
    return viewport->setViewProperty(shell::ViewProperty::visibility, reference, value, false);
}

} // namespace kvr::zolt::plugin::geometry
