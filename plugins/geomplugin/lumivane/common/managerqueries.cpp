/*
 * Answers the managers' questions about entities, script text and contiguous picking. Most
 * functions receive the common service, get the geometry session from it and give an empty answer
 * as soon as a link in that chain is absent. Labelings are resolved in steps, from name to id to
 * reference. Script text comes either from the entity itself or from the session, depending on the
 * type. Nothing is remembered between calls.
 */
#include "lumivane/common/managerqueries.h"

#include "appfw/entityframework.h"
#include "appfw/scriptnames.h"
#include "geomutil/entitytypes.h"
#include "geomutil/errors.h"
#include "geomutil/localization.h"
#include "geomutil/serviceutility.h"
#include "lumivane/common/coreaccess.h"
#include "lumivane/common/scripttext.h"
#include "lumivane/common/typefamilies.h"
#include "lumivane/service/lumivane.h"

namespace kvr::zolt::plugin::geometry {
namespace {

// One row ties a family of types to the resource names of its menu texts.
struct ContiguousPickTexts
{
    bool (*appliesTo)(int typeId);
    std::string_view labelKey;
    std::string_view tooltipKey;
};

// Searched from the top, and the first row whose test accepts the type wins. A type that no row
// accepts gets an empty text.
constexpr ContiguousPickTexts contiguousPickTexts[] = {
    {Utility::isVertexType, "LABEL_ContiguousPick_Vertex", "TOOLTIP_ContiguousPick_Vertex"},
    {Utility::isEdgeType, "LABEL_ContiguousPick_Edge", "TOOLTIP_ContiguousPick_Edge"},
    {Utility::isFaceType, "LABEL_ContiguousPick_Face", "TOOLTIP_ContiguousPick_Face"},
};

std::optional<EntityReference> firstOf(const PickedList& picked)
{
    // No list, no iterator and an empty list all end in the same empty answer.
    const auto iterator = picked ? picked->getIterator() : nullptr;
    EntityReference first;
    if (!iterator || !iterator->next(first))
        return std::nullopt;
    return first;
}

// The member pointer selects the column, so label and tooltip share one search and cannot disagree
// about the family.
UnicodeString contiguousPickText(const PickedList& picked, std::string_view ContiguousPickTexts::*key)
{
    const std::optional<EntityReference> first = firstOf(picked);
    for (const ContiguousPickTexts& texts : contiguousPickTexts) {
        if (first && texts.appliesTo(first->typeId))
            return GeomLocalization::getLocaleResByName(texts.*key);
    }
    return {};
}

UnicodeString scriptReferenceOfEntity(const EntityReference& reference, UnicodeString& script)
{
    const auto& rootManager = ServiceCacheGeomPlugin::rootManager_;
    const appfw::EntityPtr entity = rootManager ? rootManager->getEntityForObject(reference) : nullptr;
    // Without a root manager or an entity the answer is empty and the script keeps its former
    // text.
    return entity ? entity->getScriptReference(script) : UnicodeString();
}

UnicodeString newVariable(const UnicodeString& baseName)
{
    // Preset with the base name, which therefore serves as the variable when there is no name
    // manager.
    UnicodeString variable = baseName;
    if (const auto& names = ServiceCacheGeomPlugin::scriptNameManager_)
        names->createVariableName(baseName, {}, variable);
    return variable;
}

} // namespace

UnicodeString localizedTypeNameOf(const QEFIService& manager)
{
    return Lumivane::localizedTypeName(strictCast<appfw::IEntityManagerInterface>(manager));
}

void reportFailedCast(std::string_view interfaceName)
{
    GeomPluginErrorHandler::GetErrorHanlder()->writeQEFLog(failedCastText(interfaceName), Severity::Warning);
}

appfw::EntityPtr findWithoutThrowing(const std::function<appfw::EntityPtr()>& find, std::string& interfaceName)
{
    // Cleared before the search, so that a throw cannot leave the name of an earlier entity beside
    // an empty answer.
    interfaceName.clear();
    try {
        if (const appfw::EntityPtr entity = find()) {
            interfaceName = entity->getInterfaceName();
            return entity;
        }
    } catch (const QEFException_22& exception) {
        exception.applyErrorPolicy("QEFException");
    } catch (...) {
        // The caller sees an empty entity, as for any other failure.
    }
    return {};
}

appfw::EntityPtr handOutEntity(const QEFResult_22_3& lookup, const appfw::EntityPtr& entity, std::string& interfaceName)
{
    // The name is left alone on failure, so callers have to clear it beforehand, as
    // findDisplayEntityById does.
    if (!showResult(lookup, Severity::Trace, true).isOk() || !entity)
        return {};
    interfaceName = entity->getInterfaceName();
    return entity;
}

appfw::EntityPtr findDisplayEntityById(const CommonServicePtr& commonService, int vtkId, std::string& interfaceName)
{
    interfaceName.clear();
    if (!commonService)
        return {};
    appfw::EntityPtr entity;
    const QEFResult_22_3 lookup = commonService->getEntityById(vtkId, entity);
    return handOutEntity(lookup, entity, interfaceName);
}

appfw::EntityPtr findEntityByName(const CommonServicePtr& commonService, const std::string& name)
{
    return commonService ? commonService->getEntityByName(name) : nullptr;
}

int findIdByLabeling(const GeomSessionPtr& session, const std::string& labeling)
{
    const auto gscSession = session ? session->getGSCSession() : nullptr;
    int vtkId = 0;
    // The id counts only if the lookup succeeded and gave a positive number; a success with -4
    // gives 0, just like a failure.
    return gscSession && gscSession->GetEntityIDByName(labeling, vtkId).isOk() && vtkId > 0 ? vtkId : 0;
}

std::optional<EntityReference> findReferenceByLabeling(const CommonServicePtr& commonService,
                                                       const std::string& labeling)
{
    const GeomSessionPtr session = geomSessionOf(commonService);
    const int vtkId = findIdByLabeling(session, labeling);
    EntityReference reference;
    // The session is used without a check of its own because findIdByLabeling answers 0 when there
    // is none. The test of the id must therefore stay first.
    if (vtkId == 0 || !session->getEntityReferenceById(vtkId, reference).isOk())
        return std::nullopt;
    return reference;
}

int markerTypeIdFromName(const UnicodeString& typeName)
{
    const int typeId = GeomUtilGetTypeIdByName(toUpper(toUtf8(typeName)));
    // A name that is registered but belongs to some other family, such as faces, is turned away
    // like an unknown one.
    return isMarkerOrGroupType(typeId) ? typeId : NOT_A_MARKER_TYPE_ID;
}

QEFSequence<EntityReference> membersOf(appfw::IEntRefInterface& container)
{
    QEFSequence<int> typeIds;
    container.getMemberTypeIds(typeIds);

    QEFSequence<EntityReference> members;
    // Members come out grouped by type, in the order in which the container names its types. A
    // type without an iterator is skipped, and any result other than success ends that type's run.
    for (const int typeId : typeIds) {
        QEFSmartPointer<appfw::IEntRefContentIteratorInterface> iterator;
        container.getMemberIterator(typeId, iterator);
        for (EntityReference member; iterator && iterator->next(member).isOk();)
            members.append(member);
    }
    return members;
}

UnicodeString writeEntityCollection(const QEFSequence<EntityReference>& members, UnicodeString& script,
                                    const MemberScript& scriptMember)
{
    const UnicodeString variable = newVariable("entities");
    // For two members with the expressions a and b, and the variable named entities, the script
    // creates the collection and then has the lines entities.append(a) and entities.append(b).
    script = variable + " = " + scriptModuleName() + ".EntityCollection()\n";
    for (const EntityReference& member : members) {
        UnicodeString setup;
        const UnicodeString expression = scriptMember(member, setup);
        // The setup lines go in front of the append that uses them. A member without an expression
        // loses its setup lines too, so no unused variables are written for it.
        if (!expression.isEmpty())
            script += setup + variable + ".append(" + expression + ")\n";
    }
    return variable;
}

UnicodeString writeScriptReference(const CommonServicePtr& commonService, const EntityReference& reference,
                                   UnicodeString& script)
{
    // This test comes before the session is sought, so bodies can be written without one.
    if (Utility::isBodyType(reference.typeId))
        return scriptReferenceOfEntity(reference, script);

    const GeomSessionPtr session = geomSessionOf(commonService);
    if (!session)
        return {};
    UnicodeString variable = "entity";
    session->writeEntityScript(reference, variable, script);
    return variable;
}

UnicodeString writeCollectionScript(const CommonServicePtr& commonService,
                                    const QEFSmartPointer<appfw::IEntRefInterface>& container, UnicodeString& script)
{
    const QEFSequence<EntityReference> members = container ? membersOf(*container) : QEFSequence<EntityReference>();
    // Must precede the call of front below, which needs at least one member. The script is left
    // untouched in this case.
    if (members.empty())
        return {};
    // Only the first type decides.
    if (isUnfacetedBodyType(members.front().typeId))
        return writeEntityCollection(members, script, scriptReferenceOfEntity);

    // A mixed list goes entirely one way. With a face in front, bodies further back are written by
    // the session as well; with an unfaceted body in front, each member is written through its own
    // display entity.
    const GeomSessionPtr session = geomSessionOf(commonService);
    if (!session)
        return {};
    UnicodeString variable = newVariable("geomes");
    session->writeCollectionScript(members, variable, script);
    return variable;
}

bool canPickContiguously(const CommonServicePtr& commonService, const PickedList& picked)
{
    const std::optional<EntityReference> first = firstOf(picked);
    const GeomSessionPtr session = geomSessionOf(commonService);
    const auto queryTool = session ? session->getGSCQueryTool() : nullptr;
    // Nothing picked or no query tool means no, whereas an entity for which no body is found still
    // means yes below.
    if (!first || !queryTool)
        return false;

    const int bodyId = topologyParentOf(queryTool, first->privateId, gsc::VTKEntityType::Body);
    const CoreEntityPtr body = bodyId > 0 ? getGSCEntity(bodyId, queryTool) : nullptr;
    // Only a facet body rules the pick out. If the parent lookup gives 0, there is no body to
    // object and the answer is true.
    return !body || !gsc::isFacetBody(coreKindOf(*body));
}

UnicodeString contiguousPickLabel(const PickedList& picked)
{
    return contiguousPickText(picked, &ContiguousPickTexts::labelKey);
}

UnicodeString contiguousPickTooltip(const PickedList& picked)
{
    return contiguousPickText(picked, &ContiguousPickTexts::tooltipKey);
}

} // namespace kvr::zolt::plugin::geometry
