/*
 * Answers the host's session interface by passing each call on to the geometry core, its journal
 * or its store. Undo, redo, operation marks and events belong to the journal, lookups read the
 * store, and an entity that is not temporary is removed through the core's modeler. Results are
 * written to the caller's reference parameters, while the returned value says whether the call
 * worked. The session keeps no model state of its own.
 */
#include "host/geometry/core.h"
#include "host/geometry/journal.h"
#include "host/geometry/tools.h"
#include "host/support/callmonitor.h"

#include <algorithm>

namespace kvr::zolt::host::brep {
namespace {

using namespace gsc;

class CoreSession final : public QEFObject<QEFIGSCSessionInterface>
{
public:
    explicit CoreSession(GeometryCore& core) : m_core(core), m_journal(core.journal()), m_store(core.store()) {}

    // This core keeps no such list: its net changes say what is to be redrawn.
    QEFResult_22_3 ClearRerenderEntities() override
    {
        HOST_FALLIBLE();
        return {};
    }

    QEFResult_22_3 PrepareOperation() override
    {
        HOST_FALLIBLE();
        m_journal.startOperation();
        return {};
    }

    // Cannot be made to fail: callers go on whatever it answers, and would change the model outside a mark.
    QEFResult_22_3 OpenOperationMark(OperationMarkKind kind, int& mark) override
    {
        HOST_LOGGED(kind);
        mark = m_journal.openMark(kind);
        return {};
    }

    QEFResult_22_3 Undo(int steps, int&) override
    {
        HOST_FALLIBLE();
        return attempt([&] { m_journal.undo(steps); });
    }

    QEFResult_22_3 Redo(int steps, int&) override
    {
        HOST_FALLIBLE();
        return attempt([&] { m_journal.redo(steps); });
    }

    QEFResult_22_3 setRemoveVertexMode(bool removing) override
    {
        HOST_FALLIBLE();
        HOST_LOGGED(removing);
        return {};
    }

    QEFResult_22_3 getBBEvents(QEFSequence<GSCBBEvent>& events) override
    {
        HOST_FALLIBLE();
        events = m_journal.events();
        return {};
    }

    QEFResult_22_3 GetAssemblyModel(QEFSmartPointer<QEFIVTKAssemblyModelInterface>& model) override
    {
        HOST_FALLIBLE();
        model = quietCast<QEFIVTKAssemblyModelInterface>(m_core.entity(m_core.assemblyModel()));
        // Judged by the pointer after the cast, so a successful answer always comes with a model
        // that can be used.
        return model ? QEFResult_22_3() : failure(Failure::NoSuchEntity);
    }

    QEFResult_22_3 GetMasterRecords(const GSCLongList& masterIds, QEFSequence<GSCMasterRecord>& records) override
    {
        // Emptied before anything can end the call, so records left from an earlier call are not
        // mistaken for an answer.
        records.clear();
        HOST_FALLIBLE();
        return attempt([&] {
            for (const int id : masterIds) {
                const Ids& instanceIds = m_store.get(id).as<MasterData>().instanceIds;
                // A master's record uses the first of its instances that the store still finds.
                // With instance ids 7 and 9 and 7 gone, the placement of 9 is taken; with none
                // left, the placement of id 0.
                const auto first =
                    std::ranges::find_if(instanceIds, [&](int other) { return m_store.find(other).has_value(); });
                records.append({m_core.placementOf(first == instanceIds.end() ? 0 : *first)});
            }
        });
    }

    QEFResult_22_3 GetFlaggedEntityList(GSCLongList& bodyIds) override
    {
        HOST_FALLIBLE();
        Ids ids = m_store.subEdges();
        // Each sub-edge id is overwritten by the id of its body, so a body turns up once per
        // sub-edge. Sub-edges on bodies 5, 3 and 5 come out as 3 and 5.
        for (int& id : ids)
            id = m_core.bodyOf(id);
        bodyIds = sortedSet(std::move(ids));
        return {};
    }

    QEFResult_22_3 GetEntityByPersistentID(const std::string& persistentId,
                                           QEFSmartPointer<QEFIVTKEntityInterface>& handle) override
    {
        // Reset first, so a failed lookup leaves an empty handle and not the one the caller passed
        // in.
        handle.reset();
        HOST_FALLIBLE();
        return attemptOn(findByPersistentId(m_store, persistentId),
                         [&](const Entity& entity) { handle = makeHandle(m_core.journal(), entity); });
    }

    QEFResult_22_3 GetEntityLabeling(int vtkId, std::string& labeling) override
    {
        HOST_FALLIBLE();
        return attemptOn(m_store.find(vtkId), [&](const Entity& entity) { labeling = labelingOf(entity); });
    }

    QEFResult_22_3 GetEntityIDByName(const std::string& labeling, int& vtkId) override
    {
        HOST_FALLIBLE();
        return attemptOn(findByLabeling(m_store, labeling), [&](const Entity& entity) { vtkId = entity.id; });
    }

    // Freeing a temporary cannot be made to fail: no caller could do anything about it.
    QEFResult_22_3 DestroyVTKEntity(int vtkId) override
    {
        if (isTemporary(m_core.typeOf(vtkId))) {
            HOST_LOGGED(vtkId);
            // The member m_store is const, so a change has to reach the store through the journal.
            m_journal.store().forget(vtkId);
            return {};
        }
        // Stands below the temporary branch on purpose: above it, freeing a temporary could fail
        // too.
        HOST_FALLIBLE();
        return attempt([&] { m_core.modeler().remove({m_store.get(vtkId, Type::Assembly).id}); });
    }

private:
    // All three are references into the core, which must outlive the session.
    GeometryCore& m_core;
    Journal& m_journal;
    const Store& m_store;
};

} // namespace

QEFSmartPointer<QEFIGSCSessionInterface> makeCoreSession(GeometryCore& core)
{
    return makeObject<CoreSession>(core);
}

} // namespace kvr::zolt::host::brep
