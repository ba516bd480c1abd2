// What the tests of seed points and ties share.
#pragma once

#include "eom/connectors.h"
#include "host/framework/replay.h"
#include "lumivane/common/displayfolder.h"
#include "lumivane/interfaces/managers.h"
#include "tests/support/hosttest.h"

namespace kvr::zolt::test {

using enum GeomPluginEntityType;
using host::CallLog;
using host::ScopedFault;

class ConnectionTest : public HostTest
{
protected:
    // Two sheets that meet along (0, y, 0) - (10, y, 0). The first carries the tie.
    struct TiedSheets
    {
        int first;
        int second;
        int tie;
    };
    // With y = -5 the first sheet reaches from -5 to -3 and the second from -7 to -5, so they
    // touch at y = -5. The edge for the tie is picked at (5, -5, 0), the middle of that line.
    // Other y values keep the pair clear of the bodies a test already has.
    TiedSheets tieSheets(int firstPart, int secondPart, double y = 0)
    {
        const int first = make.sheet(1, {0, y, 0}, 10, 2, {.part = firstPart});
        const int second = make.sheet(1, {0, y - 2, 0}, 10, 2, {.part = secondPart});
        return {first, second, modeler.addTie(make.edgeAt(first, {5, y, 0}), {second})};
    }

    static Ids idsOf(const QEFSequence<appfw::EntityPtr>& entities)
    {
        Ids ids;
        for (const appfw::EntityPtr& each : entities)
            ids.push_back(each->getEntityReference().privateId);
        return ids;
    }
    static Ids childIdsOf(const appfw::EntityPtr& parent) { return idsOf(parent->getChildList()->getEntities()); }

    // The ids of what the display shows of a type.
    Ids shown(GeomPluginEntityType type)
    {
        // Keeps the order of the scene and leaves out items that exist but are hidden.
        Ids ids;
        for (const host::SceneItem* item : scene().items()) {
            if (item->reference.typeId == typeId(type) && item->isShown())
                ids.push_back(item->reference.privateId);
        }
        return ids;
    }

    // The points that the display has for one piece of a seed point or a tie.
    std::vector<QEFFloat3> drawn(int vtkId, GeomPluginEntityType piece)
    {
        // Empty both when the entity has no item and when its item lacks the piece. The indices of
        // a profile point into the one list of points that the whole item shares.
        const host::SceneItem* item = scene().find(entity(vtkId));
        std::vector<QEFFloat3> points;
        if (const host::DrawnProfile* profile = item ? item->drawing.profileOfType(typeId(piece)) : nullptr) {
            for (const int index : profile->indices)
                points.push_back(item->drawing.points[index]);
        }
        return points;
    }

    appfw::EntityPtr replayed(int vtkId)
    {
        // The replay gets only the recorded call, the script symbols and the root entity, so the
        // object has to be found again from there. Tests compare the result with the entity
        // itself.
        const appfw::EntityPtr roots[] = {app.objectModel().rootEntity()};
        return host::replay(entityAs<appfw::IRecordableInterface>(vtkId)->getRecordReference(),
                            *strictCast<appfw::IScriptSymbolsInterface>(service()), roots);
    }

    // The selection must not be empty, as its first entity decides which manager writes the
    // script. The text starts out stale, so a manager that writes nothing is noticed.
    std::string collectionScript(const host::Application::Entities& selection)
    {
        QEFSequence<EntityReference> references;
        for (const appfw::EntityPtr& each : selection)
            references.append(each->getEntityReference());
        UnicodeString script = "stale";
        app.managerOf(selection.front())->getCollectionScript(host::makeSelection(references), script);
        return toUtf8(script);
    }

    QEFSequence<int> seedPointsOf(int bodyId)
    {
        QEFSequence<int> ids;
        model()->getSeedPointIds(bodyId, ids);
        return ids;
    }
};

} // namespace kvr::zolt::test
