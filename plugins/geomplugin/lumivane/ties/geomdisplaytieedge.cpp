// A tie edge as an entity: its references, its properties and its script lines.
#include "lumivane/ties/geomdisplaytieedge.h"

#include "geomutil/errors.h"
#include "geomutil/serviceutility.h"
#include "lumivane/common/appaccess.h"
#include "lumivane/common/eomaccess.h"
#include "lumivane/common/scripttext.h"

namespace kvr::zolt::plugin::geometry {
namespace {

constexpr int GeomPluginEntitySyncEvent = 12;

// Tells the property panels the value that the object model has taken.
void sendEntitySyncEvent(const char* key, const UnicodeString& text)
{
    const auto events = appEventManager();
    if (!events)
        return;
    std::int64_t domain = 0;
    events->getEventDomain("GeomPluginEventDomain", domain);
    events->sendEvent({domain, GeomPluginEntitySyncEvent, QEFAny_22_3(appfw::NamedArgument{key, QEFAny_22_3(text)})});
}

std::optional<PathScriptWriter> openScriptWriter(GeomDisplayTieEdge& tieEdge)
{
    QEFResult_22_3 lookup;
    const QEFIService names = tieEdge.getService(std::string(ServiceName::ScriptNameManager), lookup);
    return PathScriptWriter::open(strictCast<appfw::IScriptNameManagerInterface>(names),
                                  PathScriptWriter::Subject::Attribute);
}

} // namespace

QEFResult_22_3 readTieProperty(appfw::IEntityInterface& entity, std::string_view iconFile, const std::string& name,
                               QEFAny_22_3& value)
{
    if (name == "name")
        value = QEFAny_22_3(entity.getName());
    else if (name == "EntityIcon")
        value = QEFAny_22_3("pack://application:,,,/GeomPlugin;component/Resources/Images/" + std::string(iconFile));
    else if (name == "hasRendermode" || name == "hasColor")
        value = QEFAny_22_3(false);
    else
        return QEFResult_22_3::notImplemented();
    return {};
}

QEFResult_22_3 GeomDisplayTieEdge::initialize()
{
    m_updateState = ddm::UpdateState::New;
    return {};
}

UnicodeString GeomDisplayTieEdge::getName()
{
    const TieConnectorPtr connector = getConnector();
    return connector ? connector->getName() : UnicodeString();
}

EntityReference GeomDisplayTieEdge::getEntityReference()
{
    return referenceOwnedBy(m_parent ? m_parent->getEntityReference().owner : nullptr);
}

QEFResult_22_3 GeomDisplayTieEdge::expandToEntityRefList(QEFSmartPointer<appfw::IEntRefInterface>& container)
{
    expandUnderParent(container);
    return {};
}

// By way of the model, so that a tie edge that is no longer registered has none.
PersistentObjectPtr GeomDisplayTieEdge::getPFWObject()
{
    EntityPtr registered;
    if (m_displayModel)
        m_displayModel->findTieEdge(m_vtkId, registered);
    return persistentObjectOf(quietCast<EOM::IEOMGeomTieConnectorRepInterface>(registered));
}

QEFResult_22_3 GeomDisplayTieEdge::getProperties(const std::string& name, QEFAny_22_3& value)
{
    if (name != "Description")
        return readTieProperty(*this, "tie_MB_icon.png", name, value);
    const TieConnectorPtr connector = getConnector();
    if (!connector)
        return Result::notImplemented();
    value = QEFAny_22_3(connector->getDescription());
    return {};
}

// A name or a description that the tie edge cannot pass on is ignored, but a name that the object model refuses fails
// the change. None of these changes can be undone.
QEFResult_22_3 GeomDisplayTieEdge::setProperty(const std::string& name, const QEFAny_22_3& value,
                                               appfw::CommandPtr& command)
{
    command = {};
    if (name == "name")
        return showResult(rename(value), Severity::Trace);
    if (name == "Description")
        describe(value);
    else
        return showResult(DisplayObject::setProperty(name, value), Severity::Trace);
    return {};
}

// The group files the tie edge under the name that the object model has taken, which may differ from the one asked.
QEFResult_22_3 GeomDisplayTieEdge::rename(const QEFAny_22_3& value)
{
    const UnicodeString wanted = value.get<UnicodeString>().value_or(UnicodeString());
    const auto object = aggregatorAs<EOM::IEOMObjectInterface>();
    const EntityPtr group = m_parent;
    if (wanted.isEmpty() || !object || !group)
        return {};

    UnicodeString name = object->getName();
    {
        group->removeChild(this);
        const ScopeExit fileAgain([&] { group->addChild(this, name); });
        if (wanted == name)
            return {};
        const QEFResult_22_3 renamed = resultOf([&] {
            object->setName(wanted);
            return QEFResult_22_3();
        });
        if (!renamed.isOk())
            return renamed;
        name = object->getName();
    }
    sendEntitySyncEvent("name_sync", name);
    return {};
}

void GeomDisplayTieEdge::describe(const QEFAny_22_3& value)
{
    const auto description = value.get<UnicodeString>();
    const TieConnectorPtr connector = getConnector();
    if (!description || !connector)
        return;
    connector->setDescription(*description);
    sendEntitySyncEvent("description_sync", *description);
}

UnicodeString GeomDisplayTieEdge::getScriptReference(UnicodeString& script)
{
    script.remove();
    const auto writer = openScriptWriter(*this);
    if (!writer)
        return {};
    const UnicodeString path = getPath();
    const UnicodeString variable = writer->variableFor(path, getScriptTypeName());
    script = writer->lookupLine(variable, getScriptTypeName(), path);
    return variable;
}

UnicodeString GeomDisplayTieEdge::getPropertyChangeScript(const appfw::NamedArguments& changes)
{
    const auto writer = openScriptWriter(*this);
    return writer ? writer->changeLines(*this, changes) : UnicodeString();
}

} // namespace kvr::zolt::plugin::geometry
