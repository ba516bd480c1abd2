// The manager template's deletion of faces, edges and vertices, and what the other deletions share with it.
#pragma once

#include "lumivane/common/sessiontools.h"
#include "lumivane/generated/lumivanecommon.h"

namespace kvr::zolt::plugin::geometry {

// Deletes the listed topology in one step, and a body whole when all that it consists of is listed. A list that holds
// a body goes to a body manager instead. Unless nothing was deleted, `command` receives the manager.
QEFResult_22_3 removeTopology(QEFILumivaneServiceAccess& manager, const CommonServicePtr& commonService,
                              const appfw::EntityListPtr& entities, appfw::CommandPtr& command,
                              std::int64_t& removedCount);

// The entities that the list's iterator yields, without the empty ones and without markers.
std::vector<appfw::EntityPtr> listedEntities(appfw::IEntityListInterface& list);

// When one of the bodies or regions has face-pair groups, asks once whether those may go with it.
QEFResult_22_3 confirmFacePairDeletion(gsc::GSCIQueryToolInterface& queryTool, const gsc::GSCLongList& vtkIds);

// Publishes "GeomDeleteEntityEvent". A failed deletion keeps its result whatever happens here. A domain that can be
// neither found nor registered is shown, in detail or not.
QEFResult_22_3 publishDeleteEvent(const QEFSmartPointer<QEFIEventManagerInterface>& eventManager,
                                  const QEFResult_22_3& deletion, const QEFResult_22_3& withoutEventManager = {},
                                  bool showsDomainInDetail = true);

} // namespace kvr::zolt::plugin::geometry
