// Takes the notices of bodies announced as new or changed, taken whole by the display, or gone; tests read them in
// the call log.
#pragma once

#include "geomutil/sessionservices.h"

namespace kvr::zolt::host {

class UpdateStatus final : public QEFObject<plugin::geometry::QEFIGeomModelUpdateStatusManagerServiceInterface>
{
public:
    QEFResult_22_3 markEntitiesUpdated(plugin::geometry::EntityUpdateKind kind,
                                       const QEFSequence<int>& bodyIds) override;
    QEFResult_22_3 notifyUpdateStatus(int vtkId) override;
    QEFResult_22_3 markEntitiesDeleted(const QEFSequence<int>& bodyIds) override;
};

} // namespace kvr::zolt::host
