// What the two solid-body managers do to whole bodies: delete them, with a history of their own for undo and redo,
// and clone and transform them through the plug-in's bulk services.
#pragma once

#include "appfw/transform.h"
#include "lumivane/common/sessiontools.h"

#include <string_view>
#include <vector>

namespace kvr::zolt::plugin::geometry {

class BodyCommands
{
public:
    // All that tells the two managers apart.
    struct Variant
    {
        std::string_view description;
        std::string_view file; // with the lines, the places under which failed core calls are reported
        int deleteLine;
        int redoLine;
        int undoLine;
        int tieLine;
        int nothingDoneCode;            // the answer when there is nothing to do, or no session to delete with
        bool followsSeedPoints;         // announces the bodies whose seed points go with deleted point bodies
        bool showsDeleteDomainInDetail; // when the domain of the delete event can be neither found nor registered
    };

    explicit BodyCommands(const Variant& variant) : m_variant(variant) {}

    const Variant& variant() const { return m_variant; }

    // `command` receives the manager when the bodies are gone.
    QEFResult_22_3 remove(const SessionTools& tools, const appfw::EntityListPtr& entities,
                          appfw::IURCommandInterface* manager, appfw::CommandPtr& command);
    QEFResult_22_3 undo(const SessionTools& tools);
    QEFResult_22_3 redo(const SessionTools& tools);

    // `command` receives the bulk service, also when that could do only part of the work. Without the common service
    // or the bulk service nothing is copied or moved, and they fail.
    QEFResult_22_3 clone(const CommonServicePtr& commonService, const appfw::EntityListPtr& entities,
                         QEFSequence<EntityReference>& copies, appfw::CommandPtr& command) const;
    QEFResult_22_3 transform(const CommonServicePtr& commonService, const appfw::EntityListPtr& entities,
                             const appfw::Transform& transform, appfw::CommandPtr& command) const;

private:
    struct Deletion
    {
        gsc::GSCLongList ids;
        bool hasPointBody = false;
        bool bodiesOnly = true;

        // The manager announces and trashes the listed bodies itself. But a listed face, edge or region changes or
        // ends a body that is not listed, and only the update knows which.
        ChangeFlag changeFlags(ChangeFlag forBodies) const { return bodiesOnly ? forBodies : ChangeFlag::All; }
    };

    QEFResult_22_3 nothingDone() const { return QEFResult_22_3(m_variant.nothingDoneCode); }
    // Why a step of `steps` is not replayed, when a tool is missing or there is none. Having none is no failure, but a
    // step that is left as it was must fail as its deletion would, so that the undo stack keeps it.
    QEFResult_22_3 notReplayed(const SessionTools& tools, const std::vector<Deletion>& steps) const;

    QEFResult_22_3 deleteInCore(const SessionTools& tools, const Deletion& deletion) const;
    QEFResult_22_3 removeBodiesFromTies(const SessionTools& tools, const gsc::GSCLongList& bodyIds) const;

    const Variant& m_variant;
    std::vector<Deletion> m_undoBodyIdLists; // the newest last
    std::vector<Deletion> m_redoBodyIdLists;
};

} // namespace kvr::zolt::plugin::geometry
