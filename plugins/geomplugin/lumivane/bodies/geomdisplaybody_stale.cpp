// A body from which beam spans were derived shows in its icon whether they are still up to date.
#include "lumivane/bodies/geomdisplaybody.h"

#include "geomutil/options.h"
#include "lumivane/common/eomaccess.h"

namespace kvr::zolt::plugin::geometry {

namespace {

bool isSurfaceBody(gsc::VTKEntityType kind)
{
    using enum gsc::VTKEntityType;
    return kind == SheetBody || kind == GeneralBody || kind == FacetSheetBody || kind == FacetGeneralBody;
}

bool hasBeamSpans(EOM::IEOMObjectInterface& body)
{
    return !orEmpty([&] { return body.getChildrenOfType(EOM::TypeName::BeamSpan); }).empty();
}

} // namespace

void GeomDisplayBody::showIcon(IconState state)
{
    m_iconState = state;
    notifyIconChanged();
}

// The deferred icon is meant: the body is now watched, and turns stale only when it changes.
void GeomDisplayBody::markStale()
{
    const auto body = getEOMGeomBody();
    if (!body || m_iconState != IconState::Plain)
        return;
    body->markStale();
    showIcon(IconState::Deferred);
}

void GeomDisplayBody::updateStaleState()
{
    const auto body = isSurfaceBody(m_bodyKind) ? getEOMGeomBody() : nullptr;
    if (body && body->getUpdateState() == EOM::UpdateState::Tracked)
        showIcon(body->isUpToDate() ? IconState::Deferred : IconState::Stale);
}

int GeomDisplayBody::getOperationState(std::uint64_t changeStamp, std::uint64_t updateStamp)
{
    m_previousEOMInfo.vtkId = 0;
    const auto body = getEOMGeomBody();
    const int state = operationStateOf(body, changeStamp, updateStamp);
    if (!body || body->isDeleted())
        return state;

    if (hasBeamSpans(*body)) {
        body->markStale();
        notifyIconChanged();
        return m_iconState == IconState::Stale ? 0 : state;
    }
    if (m_iconState != IconState::Plain)
        showIcon(IconState::Plain);
    return state;
}

void GeomDisplayBody::objectChanged()
{
    const auto body = getEOMGeomBody();
    if (body && (!hasBeamSpans(*body) || body->isDeleted()))
        return body->clearStale();
    if (m_iconState == IconState::Stale)
        return;
    // While the core tracks the change, the spans follow it.
    if (body && GeomSpecialStatusManager::isInGSCTracking() && !body->isUpToDate())
        return body->setUpToDate(true);
    showIcon(IconState::Stale);
}

} // namespace kvr::zolt::plugin::geometry
