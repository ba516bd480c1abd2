// What the manager template answers without changing anything: lookups, script text and the contiguous-pick menu.
// None of these reports a missing service; they answer empty instead.
#pragma once

#include "appfw/entitymanager.h"
#include "lumivane/common/sessiontools.h"

#include <functional>
#include <optional>

namespace kvr::zolt::plugin::geometry {

inline constexpr char geomPluginName[] = "KVR.GeomPlugin";
inline constexpr int NOT_A_MARKER_TYPE_ID = 83;

UnicodeString localizedTypeNameOf(const QEFIService& manager);

// Shows the framework's text for a cast to an interface that a service lacks.
void reportFailedCast(std::string_view interfaceName);
// The object as this interface; one that lacks it is reported and gives an empty pointer, as does no object. For
// what comes from outside, where the framework's cast would throw.
template <class Interface, class Pointer>
QEFSmartPointer<Interface> reportingCast(const Pointer& object)
{
    QEFSmartPointer<Interface> cast = quietCast<Interface>(object);
    if (object && !cast)
        reportFailedCast(Interface::identity.name);
    return cast;
}

// What `find` gives and the name of its interface; both are empty when it throws.
appfw::EntityPtr findWithoutThrowing(const std::function<appfw::EntityPtr()>& find, std::string& interfaceName);
// Ends a provider's lookup: a failure is shown and gives no entity, and an entity gives the name of its interface.
appfw::EntityPtr handOutEntity(const QEFResult_22_3& lookup, const appfw::EntityPtr& entity,
                               std::string& interfaceName);
appfw::EntityPtr findDisplayEntityById(const CommonServicePtr& commonService, int vtkId, std::string& interfaceName);
appfw::EntityPtr findEntityByName(const CommonServicePtr& commonService, const std::string& name);
// 0 when no entity has the labeling.
int findIdByLabeling(const GeomSessionPtr& session, const std::string& labeling);
std::optional<EntityReference> findReferenceByLabeling(const CommonServicePtr& commonService,
                                                       const std::string& labeling);
// The registered id of a marker type, whatever the case of its name.
int markerTypeIdFromName(const UnicodeString& typeName);

// Every member of a container, type by type.
QEFSequence<EntityReference> membersOf(appfw::IEntRefInterface& container);

// Replaces `script` by the lines that gather the members in a new collection, and answers its variable. A member for
// which `scriptMember` answers no expression is left out.
using MemberScript = std::function<UnicodeString(const EntityReference& member, UnicodeString& setup)>;
UnicodeString writeEntityCollection(const QEFSequence<EntityReference>& members, UnicodeString& script,
                                    const MemberScript& scriptMember);

// Bodies write their own script lines; everything else is written by the geometry session.
UnicodeString writeScriptReference(const CommonServicePtr& commonService, const EntityReference& reference,
                                   UnicodeString& script);
UnicodeString writeCollectionScript(const CommonServicePtr& commonService,
                                    const QEFSmartPointer<appfw::IEntRefInterface>& container, UnicodeString& script);

// The first picked entity decides for the whole list.
using PickedList = QEFSmartPointer<CAEData::IEntityReferenceListInterface>;
bool canPickContiguously(const CommonServicePtr& commonService, const PickedList& picked);
UnicodeString contiguousPickLabel(const PickedList& picked);
UnicodeString contiguousPickTooltip(const PickedList& picked);

} // namespace kvr::zolt::plugin::geometry
