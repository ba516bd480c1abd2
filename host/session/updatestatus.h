// Knows the bodies that were announced as new or changed and that the display has not yet taken whole.
#pragma once

#include "geomutil/sessionservices.h"

#include <mutex>
#include <set>

namespace kvr::zolt::host {

class UpdateStatus final : public QEFObject<plugin::geometry::QEFIGeomModelUpdateStatusManagerServiceInterface>
{
public:
    std::set<int> pendingBodies();

    QEFResult_22_3 markEntitiesUpdated(plugin::geometry::EntityUpdateKind kind,
                                       const QEFSequence<int>& bodyIds) override;
    QEFResult_22_3 notifyUpdateStatus(int vtkId) override;
    QEFResult_22_3 markEntitiesDeleted(const QEFSequence<int>& bodyIds) override;

private:
    std::mutex m_mutex;
    std::set<int> m_pending;
};

} // namespace kvr::zolt::host
