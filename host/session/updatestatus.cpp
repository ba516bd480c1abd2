#include "host/session/updatestatus.h"

#include "host/support/callmonitor.h"

#include <fmt/ranges.h>

namespace kvr::zolt::host {

std::set<int> UpdateStatus::pendingBodies()
{
    const std::lock_guard lock(m_mutex);
    return m_pending;
}

QEFResult_22_3 UpdateStatus::markEntitiesUpdated(plugin::geometry::EntityUpdateKind kind,
                                                 const QEFSequence<int>& bodyIds)
{
    HOST_FALLIBLE();
    HOST_LOGGED(kind, fmt::format("{}", bodyIds));
    const std::lock_guard lock(m_mutex);
    m_pending.insert(bodyIds.begin(), bodyIds.end());
    return {};
}

QEFResult_22_3 UpdateStatus::notifyUpdateStatus(int vtkId)
{
    HOST_FALLIBLE();
    HOST_LOGGED(vtkId);
    const std::lock_guard lock(m_mutex);
    m_pending.erase(vtkId);
    return {};
}

QEFResult_22_3 UpdateStatus::markEntitiesDeleted(const QEFSequence<int>& bodyIds)
{
    HOST_FALLIBLE();
    HOST_LOGGED(fmt::format("{}", bodyIds));
    const std::lock_guard lock(m_mutex);
    for (const int id : bodyIds)
        m_pending.erase(id);
    return {};
}

} // namespace kvr::zolt::host
