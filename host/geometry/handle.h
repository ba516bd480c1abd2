// What the objects that stand for the core's entities have in common. A handle holds nothing but its entity's id.
#pragma once

#include "host/geometry/journal.h"
#include "host/geometry/tools.h"
#include "host/support/callmonitor.h"

namespace kvr::zolt::host::brep {

template <class Interface>
class Handle : public QEFObject<Interface>
{
public:
    // The journal is held by reference and must outlive every handle made from it.
    Handle(Journal& journal, int id) : m_journal(journal), m_store(journal.store()), m_id(id) {}

    QEFResult_22_3 GetVTKID(int& vtkId) override
    {
        HOST_FALLIBLE();
        return read([&](const Entity& entity) { vtkId = entity.id; });
    }

    QEFResult_22_3 GetEntityType(Type& type) override
    {
        HOST_FALLIBLE();
        return read([&](const Entity& entity) { type = entity.type(); });
    }

    QEFResult_22_3 SetEntityType(Type type) override
    {
        HOST_FALLIBLE();
        return write([&](Record& entity) {
            // Only a change from one instance kind to another is let through. All of these get the
            // same handle class, so an existing handle still fits its entity afterwards.
            if (!gsc::isInstance(entity.type) || !gsc::isInstance(type))
                entity.refuseKind();
            entity.type = type;
        });
    }

    QEFResult_22_3 GetPersistentID(std::string& persistentId) override
    {
        HOST_FALLIBLE();
        return read([&](const Entity& entity) { persistentId = persistentIdOf(entity.id); });
    }

protected:
    template <class Work>
    QEFResult_22_3 read(Work work) const
    {
        // The entity is looked up afresh on each call, so a handle may outlive its entity: the
        // lookup then finds nothing and the work is not run.
        return attemptOn(m_store.find(m_id), work);
    }

    // Outside the undo history.
    template <class Work>
    QEFResult_22_3 write(Work work)
    {
        // Goes through read first, so an entity that is gone is answered there and never reaches
        // edit.
        return read([&](const Entity&) { work(m_journal.store().edit(m_id)); });
    }

    template <class Other>
    QEFSequence<QEFSmartPointer<Other>> handlesOf(const Ids& ids) const
    {
        QEFSequence<QEFSmartPointer<Other>> handles;
        // Ids that are no longer living are skipped, so the list can be shorter than the ids
        // given.
        for (const int id : m_store.living(ids))
            handles.append(quietCast<Other>(makeHandle(m_journal, m_store.get(id))));
        return handles;
    }

    Journal& m_journal;
    const Store& m_store;
    const int m_id;
};

// Empty for an entity that is not in the topology graph.
QEFSmartPointer<gsc::QEFIVTKEntityInterface> makeTopologyHandle(Journal& journal, const Entity& entity);

} // namespace kvr::zolt::host::brep
