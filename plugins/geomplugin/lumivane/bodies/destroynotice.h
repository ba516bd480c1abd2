// The notices by which a body manager tells the application that bodies are about to go, or have come back.
// Nothing is published for an empty list, or when a service that it takes is missing.
#pragma once

#include "lumivane/common/sessiontools.h"

namespace kvr::zolt::plugin::geometry {

enum class DestroyContext : std::uint32_t
{
    Deletion = 0,
    Undo = 1,
    Redo = 2,
};

using ReferenceConstListPtr = QEFSmartPointer<CAEData::IEntityReferenceConstListInterface>;

void notifyDestroyCommandPreDelete(const appfw::EntityListPtr& entities, DestroyContext context);
void notifyDestroyCommandAdded(const ReferenceConstListPtr& references, DestroyContext context);
// The core kept bodies whose end was already announced: to the listeners, that deletion is undone.
void withdrawDestroyNotice(QEFIGeomSessionInterface& session, const gsc::GSCLongList& bodyIds);

ReferenceConstListPtr makeEntityReferenceListFromIds(QEFIGeomSessionInterface& session, const gsc::GSCLongList& vtkIds);
appfw::EntityListPtr makeEntityListFromIds(QEFIGeomSessionInterface& session, const gsc::GSCLongList& vtkIds);

} // namespace kvr::zolt::plugin::geometry
