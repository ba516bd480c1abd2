/*
 * Deletes picked faces, edges and vertices in one step and publishes an event about it.
 * removeTopology groups the picks by parent body and hands the whole list to a body manager if it
 * meets a body. Otherwise TopologyDeletion sorts the picks into bodies to delete whole and single
 * entities, calls the core for each of the two lists that is not empty, and commits or cancels the
 * change. The count of removed picks tells whether a command is given out. Listing entities,
 * asking about face pairs and publishing the event are offered to other deletions too.
 */
#include "lumivane/common/deletion.h"

#include "appfw/frameworkaccess.h"
#include "geomutil/entitytypes.h"
#include "geomutil/errors.h"
#include "geomutil/eventmanager.h"
#include "geomutil/facepairmanager.h"
#include "geomutil/operationid.h"
#include "geomutil/options.h"
#include "geomutil/serviceutility.h"
#include "gsc/topology.h"
#include "lumivane/common/coreaccess.h"
#include "lumivane/common/steps.h"
#include "lumivane/common/typefamilies.h"
#include "lumivane/interfaces/managers.h"

#include <map>
#include <numbers>
#include <optional>
#include <unordered_set>

namespace kvr::zolt::plugin::geometry {
namespace {

using gsc::GSCLongList;
using gsc::OperationMarkKind;
using gsc::VTKEntityType;

constexpr int GeomDeleteEntityEvent = 200;
// The largest angle is pi / 18, which is 10 degrees in radians.
constexpr gsc::GSCRemoveVertexOption removeVertexOption{.ignoreAngle = false, .maxAngle = std::numbers::pi / 18};

// The picks by the id of their parent: faces 21 and 22 of body 5 and face 31 of body 6 give the
// groups 5: {21, 22} and 6: {31}.
struct Picks
{
    std::map<int, GSCLongList> groupsByBody;
    std::unordered_set<int> ids;
    VTKEntityType kind = VTKEntityType::Unknown; // of the last entity: it decides for the whole list
};

// Stops at the first body, which then gives the kind.
Picks groupPicks(gsc::GSCIQueryToolInterface& queryTool, appfw::IEntityListInterface& list)
{
    Picks picks;
    for (const appfw::EntityPtr& entity : listedEntities(list)) {
        const int id = entity->getEntityReference().privateId;
        // The kind is overwritten for each entity, even one that is then skipped for want of a
        // parent. An edge followed by a face makes the whole list count as faces.
        queryTool.GetEntityTypeByID(id, picks.kind);
        if (gsc::isBody(picks.kind))
            break;
        const appfw::EntityPtr parent = entity->getParent();
        // insert reports false for an id already seen, so an entity listed twice is grouped,
        // deleted and counted once.
        if (parent && picks.ids.insert(id).second)
            picks.groupsByBody[parent->getEntityReference().privateId].append(id);
    }
    return picks;
}

// What a body consists of, if that is of the picked kind. Faceted bodies are never deleted whole by this road.
GSCLongList constituents(gsc::QEFIVTKBodyInterface& body, VTKEntityType bodyKind, VTKEntityType pickedKind)
{
    using enum VTKEntityType;
    const bool hasFaces = bodyKind == Body || bodyKind == SolidBody || bodyKind == SheetBody || bodyKind == GeneralBody;

    GSCLongList ids;
    if (pickedKind == Face && hasFaces)
        body.GetFaces(ids);
    else if (pickedKind == Edge && bodyKind == WireBody)
        body.GetEdges(ids);
    else if (pickedKind == Vertex && bodyKind == AcornBody)
        body.GetVertices(ids);
    // An empty list makes plan delete the picks singly. It comes back for faceted bodies and for
    // mismatches such as edges picked on a solid.
    return ids;
}

// The constructor plans and run() carries the plan out; removedCount() has a meaning only after
// that. Tools and picks are held by reference, so both must outlive this object.
class TopologyDeletion
{
public:
    TopologyDeletion(const SessionTools& tools, const Picks& picks) : m_tools(tools), m_picks(picks)
    {
        using enum VTKEntityType;
        // With another kind both lists stay empty, so run() makes no deletion call and takes the
        // cancel path with a failure that was never set.
        if (picks.kind != Face && picks.kind != Edge && picks.kind != Vertex)
            return;
        for (const auto& [bodyId, picked] : picks.groupsByBody)
            plan(bodyId, picked);
    }

    // Succeeds when any of the core's calls did, and when there was nothing to delete.
    QEFResult_22_3 run()
    {
        // The mark's kind is derived from the two lists, so planning has to be complete before the
        // change is opened.
        TopologyChange change(m_tools, markKind());
        if (!m_toDeleteBodies.empty())
            deleteBodies();
        if (!m_toDeleteEntityIdList.empty())
            m_picks.kind == VTKEntityType::Vertex ? removeVertices() : deleteEntities();

        // What is tested is whether the optional holds a value, not whether the count is above
        // zero: a core call that succeeded but removed 0 picks is still committed.
        QEFResult_22_3 result = m_removedCount ? commit(change) : cancel(change);
        result = change.finish(result);
        // Failing here drops the count even if the core deleted something, and with it the command
        // that removeTopology would give out.
        if (!result.isOk())
            m_removedCount.reset();
        return result;
    }

    // Empty when the model is as it was.
    std::optional<std::int64_t> removedCount() const { return m_removedCount; }

private:
    void plan(int bodyId, const GSCLongList& picked)
    {
        const auto body = getGSCEntity<gsc::QEFIVTKBodyInterface>(bodyId, m_tools.queryTool);
        if (!body)
            return;

        const VTKEntityType bodyKind = coreKindOf(*body);
        const GSCLongList all = constituents(*body, bodyKind, m_picks.kind);
        // With all 6 faces of a box picked the body goes as a whole; with 5 of them the faces go
        // singly. The check for an empty list is needed because all_of is true for an empty range.
        if (!all.empty() && std::ranges::all_of(all, [this](int id) { return m_picks.ids.contains(id); })) {
            m_toDeleteBodies.append(bodyId);
            if (bodyKind == VTKEntityType::AcornBody)
                m_pointBodyList.append(bodyId);
            return;
        }

        // The solid is about to become a sheet, and the selection filter would change with it.
        if (m_picks.kind == VTKEntityType::Face && bodyKind == VTKEntityType::SolidBody)
            m_tools.displayModel->cacheCurSelectFilter();
        m_toDeleteEntityIdList.appendAll(picked);
    }

    OperationMarkKind markKind() const
    {
        // Whole bodies together with single entities make a mixed mark; the picked kind matters
        // only when no body goes whole.
        if (!m_toDeleteBodies.empty())
            return m_toDeleteEntityIdList.empty() ? OperationMarkKind::DeleteBodies : OperationMarkKind::DeleteMixed;
        switch (m_picks.kind) {
        case VTKEntityType::Face:
            return OperationMarkKind::DeleteFaces;
        case VTKEntityType::Edge:
            return OperationMarkKind::DeleteEdges;
        case VTKEntityType::Vertex:
            return OperationMarkKind::DeleteVertices;
        default:
            return OperationMarkKind::DeleteBodies;
        }
    }

    void deleteBodies()
    {
        GSCLongList failed;
        const QEFResult_22_3 result = m_tools.modifyTool->GSCDeleteTopologies(m_toDeleteBodies, failed);
        ShowGSCErrorEx(result, "spGSCModifyTool->GSCDeleteTopologies(toDeleteBodies, failedToDeleteBodies)",
                       managerTemplateFile, 515);
        // Counted in picks, not bodies: if two bodies with 6 picked faces each are sent and one
        // fails, 12 - 6 = 6 are accounted for.
        account(result, picksOn(m_toDeleteBodies) - picksOn(failed));
    }

    void removeVertices()
    {
        GSCLongList unremoved;
        GSCLongList modifiedBodies;
        m_tools.gscSession->setRemoveVertexMode(true);
        const QEFResult_22_3 result = m_tools.modifyTool->GSCEdgeRemoveVertices(
            m_toDeleteEntityIdList, removeVertexOption, unremoved, modifiedBodies);
        ShowGSCError(result,
                     "spGSCModifyTool->GSCEdgeRemoveVertices(toDeleteEntityIdList, removeVertexOption, "
                     "unRemoveVertexList, modifyBodyList)",
                     managerTemplateFile, 544);
        // The core lists what it could not remove, so 5 vertices sent and 2 handed back count as
        // 3.
        account(result, std::ssize(m_toDeleteEntityIdList) - std::ssize(unremoved));
    }

    void deleteEntities()
    {
        GSCLongList failed;
        const QEFResult_22_3 result = m_tools.modifyTool->GSCDeleteTopologies(m_toDeleteEntityIdList, failed);
        ShowGSCErrorEx(result, "spGSCModifyTool->GSCDeleteTopologies(toDeleteEntityIdList, failedToDeleteBodies)",
                       managerTemplateFile, 554);
        account(result, std::ssize(m_toDeleteEntityIdList) - std::ssize(failed));
    }

    std::int64_t picksOn(const GSCLongList& bodyIds) const
    {
        std::int64_t count = 0;
        for (const int bodyId : bodyIds) {
            // A body id without a group adds nothing to the count.
            if (const auto group = m_picks.groupsByBody.find(bodyId); group != m_picks.groupsByBody.end())
                count += std::ssize(group->second);
        }
        return count;
    }

    void account(const QEFResult_22_3& call, std::int64_t removed)
    {
        // One success is enough for a commit. If the bodies fail and 3 single faces are then
        // deleted, the count is 3 and the stored failure is not returned, since only cancel reads
        // it.
        if (call.isOk())
            m_removedCount = m_removedCount.value_or(0) + removed;
        else
            m_failure = call;
    }

    QEFResult_22_3 commit(TopologyChange& change)
    {
        // Anything but success returns before the point bodies are processed, the change flags set
        // and the mark closed; run() then finishes the change with that result and clears the
        // count.
        QEFResult_22_3 result;
        FacePairManager::instance().checkWhetherDeleteFacePairGroup(result, false);
        if (!result.isOk())
            return result;

        const GeomOperationIdentifierManager operation(OperationId::Delete);
        m_tools.session->processPointBodyIds(m_pointBodyList);
        m_tools.displayModel->setChangeFlags(ChangeFlag::All);
        change.closeMark();
        return result;
    }

    QEFResult_22_3 cancel(TopologyChange& change)
    {
        m_tools.displayModel->setChangeFlags(ChangeFlag::PublishEvents | ChangeFlag::TrashDeletedBodies);
        change.cancel(m_failure);
        return m_failure;
    }

    const SessionTools& m_tools;
    const Picks& m_picks;
    GSCLongList m_toDeleteBodies;
    GSCLongList m_pointBodyList; // among m_toDeleteBodies
    GSCLongList m_toDeleteEntityIdList;
    std::optional<std::int64_t> m_removedCount;
    QEFResult_22_3 m_failure;
};

QEFSmartPointer<QEFIEventManagerInterface> executiveEventManager()
{
    const auto executive = quietCast<appfw::IFrameworkAccessInterface>(GeomServiceUtility::getAppExecutive());
    return executive ? executive->getEventManager() : nullptr;
}

} // namespace

QEFResult_22_3 removeTopology(QEFILumivaneServiceAccess& manager, const CommonServicePtr& commonService,
                              const appfw::EntityListPtr& entities, appfw::CommandPtr& command,
                              std::int64_t& removedCount)
{
    // Cleared first, so that each early return, and the road to the body manager, leaves the count
    // at 0.
    removedCount = 0;
    if (!entities || GeomSpecialStatusManager::isInFillerPreview() || entities->getCount() == 0)
        return {};
    const SessionTools tools(commonService);
    if (!tools.hasCoreTools())
        return geomError(GEOM_ERR_GSC_TOOLS_UNAVAILABLE);
    if (!tools.displayModel)
        return {};

    tools.gscSession->ClearRerenderEntities();
    // The kind has to be known before a TopologyDeletion is built, because a list with a body is
    // passed on unchanged and the groups gathered up to then go unused.
    const Picks picks = groupPicks(*tools.queryTool, *entities);
    if (gsc::isBody(picks.kind))
        return strictCast<QEFIDisplayBodyManagerInterface>(manager.createGeomDisplayBodyManager())
            ->removeBulk(entities, command);

    TopologyDeletion deletion(tools, picks);
    QEFResult_22_3 result = deletion.run();
    // A command for a step that changed nothing would undo the user's previous step.
    command = deletion.removedCount() ? quietCast<appfw::IURCommandInterface>(&manager) : nullptr;
    removedCount = deletion.removedCount().value_or(0);

    // This is called after a failed deletion as well. It can also turn a success into a failure
    // when the event's domain is not found, and then the count is not attached below, though
    // `command` and removedCount stay set.
    result = publishDeleteEvent(executiveEventManager(), result);
    if (result.isOk())
        result.setInnerQEFResult(QEFResult_22_3().addParam(removedCount));
    return result;
}

std::vector<appfw::EntityPtr> listedEntities(appfw::IEntityListInterface& list)
{
    // A list without an iterator gives an empty vector, because the loop tests the iterator before
    // each step.
    std::vector<appfw::EntityPtr> entities;
    const auto iterator = list.first();
    for (appfw::EntityPtr entity; iterator && iterator->next(entity);) {
        // A marker's carrier must not be deleted in its place.
        if (entity && !isMarkerOrGroupType(entity->getEntityReference().typeId))
            entities.push_back(entity);
    }
    return entities;
}

QEFResult_22_3 confirmFacePairDeletion(gsc::GSCIQueryToolInterface& queryTool, const GSCLongList& vtkIds)
{
    const auto hasFacePairGroups = [&](int id) {
        GSCLongList groups;
        queryTool.GetFacePairGroupsOfBody(id, groups);
        return !groups.empty();
    };
    QEFResult_22_3 result;
    // any_of stops at the first body with groups, so the manager is called at most once however
    // many bodies have them.
    if (std::ranges::any_of(vtkIds, hasFacePairGroups))
        FacePairManager::instance().checkWhetherDeleteFacePairGroup(result, true);
    return result;
}

QEFResult_22_3 publishDeleteEvent(const QEFSmartPointer<QEFIEventManagerInterface>& eventManager,
                                  const QEFResult_22_3& deletion, const QEFResult_22_3& withoutEventManager,
                                  bool showsDomainInDetail)
{
    // Without an event manager nothing is published, and the caller's substitute result is
    // returned only if the deletion succeeded.
    if (!eventManager)
        return deletion.isOk() ? withoutEventManager : deletion;

    std::int64_t domain = 0;
    const QEFResult_22_3 found = GeomEventManager::findOrRegisterDomain(*eventManager, "GeomDeleteEntityEvent", domain);
    if (found.isOk())
        GeomEventManager::publishEvent({domain, GeomDeleteEntityEvent});
    showResult(found, Severity::Warning, showsDomainInDetail);
    // After a successful deletion the outcome of the domain lookup becomes the result, so a caller
    // sees a failed lookup as its own failure.
    return deletion.isOk() ? found : deletion;
}

} // namespace kvr::zolt::plugin::geometry
