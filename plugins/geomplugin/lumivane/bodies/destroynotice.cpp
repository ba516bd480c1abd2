/*
 * Publishes the deletion and addition notices for bodies, and turns lists of core ids into the
 * references or entities that such notices carry. Ids are first resolved to references through the
 * session; entities are then looked up from those references. Both notices share one set of
 * command arguments, in which the context tells deletion, undo and redo apart.
 */
#include "lumivane/bodies/destroynotice.h"

#include "appfw/entityframework.h"
#include "geomutil/serviceutility.h"
#include "lumivane/common/appaccess.h"

namespace kvr::zolt::plugin::geometry {
namespace {

appfw::NamedArguments commandArguments(DestroyContext context)
{
    return {{"commandName", QEFAny_22_3("Base_DestoryCommand")},
            {"commandContext", appfw::typedIdToAny(static_cast<std::uint32_t>(context))}};
}

} // namespace

void notifyDestroyCommandPreDelete(const appfw::EntityListPtr& entities, DestroyContext context)
{
    const QEFSequence<appfw::EntityPtr> listed = entities ? entities->getEntities() : QEFSequence<appfw::EntityPtr>();
    if (listed.empty())
        return;
    // The entities are copied into the record, which therefore does not depend on the caller's
    // list.
    const appfw::EntityCommandRecord record{{listed.begin(), listed.end()}, commandArguments(context)};
    publishEntityEvent(appfw::EntityPreDeleteCumulatedEvent, appfw::commandRecordToAny(record));
}

void notifyDestroyCommandAdded(const ReferenceConstListPtr& references, DestroyContext context)
{
    if (!references || references->getCount() == 0)
        return;
    const appfw::EntityAddEventPayload payload{references, commandArguments(context)};
    publishEntityEvent(appfw::EntityAddCumulatedEvent, QEFAny_22_3(payload));
}

void withdrawDestroyNotice(QEFIGeomSessionInterface& session, const gsc::GSCLongList& bodyIds)
{
    // When no list could be made the argument is null, which the notice treats like an empty list.
    notifyDestroyCommandAdded(makeEntityReferenceListFromIds(session, bodyIds), DestroyContext::Undo);
}

ReferenceConstListPtr makeEntityReferenceListFromIds(QEFIGeomSessionInterface& session, const gsc::GSCLongList& vtkIds)
{
    const auto factory = keptReferenceListFactory();
    const auto list = factory ? factory->createList() : nullptr;
    if (!list)
        return {};
    for (const int id : vtkIds) {
        EntityReference reference;
        // An id that the session cannot resolve is skipped, so three ids with one unknown give two
        // references. Callers cannot match the list to the ids by position.
        if (session.getEntityReferenceById(id, reference).isOk())
            list->addEntityReference(reference);
    }
    return list;
}

appfw::EntityListPtr makeEntityListFromIds(QEFIGeomSessionInterface& session, const gsc::GSCLongList& vtkIds)
{
    const ReferenceConstListPtr references = makeEntityReferenceListFromIds(session, vtkIds);
    const auto rootManager = quietCast<appfw::IRootManagerInterface>(GeomServiceUtility::getEntityFW());
    // Null means that the reference list or the root manager was not to be had.
    return references && rootManager ? rootManager->getEntitiesForReferences(references, "") : nullptr;
}

} // namespace kvr::zolt::plugin::geometry
