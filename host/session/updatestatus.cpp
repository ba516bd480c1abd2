/*
 * Answers each notice with success and changes no state, so its only effects are the log entry and
 * the failure of a call that a fault chose.
 */
#include "host/session/updatestatus.h"

#include "host/support/callmonitor.h"

#include <fmt/ranges.h>

namespace kvr::zolt::host {

QEFResult_22_3 UpdateStatus::markEntitiesUpdated(plugin::geometry::EntityUpdateKind kind,
                                                 const QEFSequence<int>& bodyIds)
{
    HOST_FALLIBLE();
    // The ids become one text, such as [4, 7], and the kind is logged as its number.
    HOST_LOGGED(kind, fmt::format("{}", bodyIds));
    return {};
}

QEFResult_22_3 UpdateStatus::notifyUpdateStatus(int vtkId)
{
    HOST_FALLIBLE();
    HOST_LOGGED(vtkId);
    return {};
}

QEFResult_22_3 UpdateStatus::markEntitiesDeleted(const QEFSequence<int>& bodyIds)
{
    HOST_FALLIBLE();
    HOST_LOGGED(fmt::format("{}", bodyIds));
    return {};
}

} // namespace kvr::zolt::host
