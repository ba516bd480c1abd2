/*
 * Writes the script text that selects ties or their groups. The names of the variables are fetched
 * first, then each member of the container that still resolves to an entity adds one entry to the
 * target list, and last the query on that list is assigned to the variable whose name is returned.
 */
#include "lumivane/ties/tieselection.h"

#include "appfw/entityframework.h"
#include "geomutil/serviceutility.h"
#include "lumivane/common/managerqueries.h"
#include "lumivane/common/scripttext.h"

namespace kvr::zolt::plugin::geometry {
namespace {

UnicodeString targetEntry(TieSelection selection, appfw::IEntityInterface& entity, const UnicodeString& modelVariable)
{
    UnicodeString path = scriptPath(entity.getPath());
    UnicodeString namePart;
    if (selection == TieSelection::Ties) {
        const UnicodeString name = entity.getName();
        // The name has a field of its own, so it is cut off the path: "/Part/Ties/Tie" with the
        // name "Tie" becomes "/Part/Ties". A path that does not end in the name stays whole.
        if (const UnicodeString tail = u"/" + name; path.endsWith(tail))
            path.truncate(path.length() - tail.length());
        namePart = u", \"name\" : " + quotedForScript(name);
    }
    return u"          {\"path\" : " + pathInModel(modelVariable, path) + namePart + u"},\n";
}

} // namespace

UnicodeString writeTieSelection(TieSelection selection, const QEFSmartPointer<appfw::IEntRefInterface>& container,
                                UnicodeString& script)
{
    script.remove();
    const UnicodeString baseName = u"entities";
    UnicodeString variable = baseName;
    const auto names = ServiceCacheGeomPlugin::scriptNameManager_;
    if (!names || !container)
        return variable;
    const QEFSequence<EntityReference> members = membersOf(*container);
    // An empty container answers with an empty name, whereas a missing container or name manager
    // answers with "entities"; the script is empty in both cases.
    if (members.empty())
        return {};

    UnicodeString modelVariable;
    {
        // Reads the old mode before the next line changes it, and puts it back at the end of the
        // block, as the name manager is shared.
        const ScopeExit restoreMode([&names, mode = names->getMode()] { names->setMode(mode); });
        names->setMode(true);
        names->createVariableName(baseName, {}, variable);
        names->getVariableName(u"model", modelVariable);
    }

    script = u"_target = [\n";
    const auto rootManager = ServiceCacheGeomPlugin::rootManager_;
    for (const EntityReference& member : members) {
        // A member without an entity is skipped. If that is so for all of them, the script still
        // runs the query, on an empty list.
        if (const appfw::EntityPtr entity = rootManager ? rootManager->getEntityForObject(member) : nullptr)
            script += targetEntry(selection, *entity, modelVariable);
    }
    script += u"        ]\n" + variable + u" = " + scriptModuleName() +
              u".attribute.getMeshDependentTies(target = _target)\n";
    return variable;
}

} // namespace kvr::zolt::plugin::geometry
