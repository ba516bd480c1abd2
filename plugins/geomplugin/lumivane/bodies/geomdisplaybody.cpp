// A body as an entity: its kind and name, its properties, its script lines and its change notices.
#include "lumivane/bodies/geomdisplaybody.h"

#include "geomutil/errors.h"
#include "geomutil/serviceutility.h"
#include "lumivane/common/appaccess.h"
#include "lumivane/common/coreaccess.h"
#include "lumivane/common/eomaccess.h"
#include "lumivane/common/scripttext.h"

namespace kvr::zolt::plugin::geometry {

GeomDisplayBody::GeomDisplayBody(QEFIFactoryAccess* factoryAccess, const DisplayModelPtr& model, int vtkId)
    : ModelDisplayCommonImpl(factoryAccess, model, vtkId)
{}

GeomDisplayBody::~GeomDisplayBody()
{
    // Others may still hold a region, so the body lets go of its regions while its own members
    // still exist.
    releaseRegions();
}

int GeomDisplayBody::getTypeId()
{
    return GeomUtilGetRegisteredTypeId(BodyKind::findOrSolid(m_bodyKind).entityType);
}

std::string GeomDisplayBody::getTypeTag()
{
    return BodyKind::findOrSolid(m_bodyKind).tag;
}

UnicodeString GeomDisplayBody::getName()
{
    const auto body = getEOMGeomBody();
    return body ? body->getName() : UnicodeString();
}

UnicodeString GeomDisplayBody::getScriptTypeName()
{
    const auto coreEntity = getGSCEntity(m_vtkId);
    gsc::VTKEntityType type{};
    // The kind is asked of the core at each call, not taken from the loaded one. Without a core
    // entity, or for a kind that is none of the nine, the generic name is used.
    const BodyKind* kind = coreEntity && coreEntity->GetEntityType(type).isOk() ? BodyKind::find(type) : nullptr;
    return kind ? kind->scriptTypeName : u"Body";
}

UnicodeString GeomDisplayBody::getPropertyChangeScript(const appfw::NamedArguments& changes)
{
    Result lookup;
    const auto names = getService(std::string(ServiceName::ScriptNameManager), lookup);
    const auto writer = PathScriptWriter::open(quietCast<appfw::IScriptNameManagerInterface>(names));
    return writer ? writer->changeLines(*this, changes) : UnicodeString();
}

QEFResult_22_3 GeomDisplayBody::getInstanceIntAttribute(const std::string& name, int& value)
{
    QEFAny_22_3 attribute;
    if (const auto instance = getInstance())
        instance->getAttribute(name, attribute);
    // The attribute stays empty without an instance, and a value that is no int counts as missing
    // too; both end in the failure below.
    const auto number = attribute.get<int>();
    if (!number)
        return Result::notImplemented();
    value = *number;
    return {};
}

QEFResult_22_3 GeomDisplayBody::removeChild(const EntityPtr& child)
{
    // No child stands for the body itself, which is then removed under id 0.
    if (!child)
        return removeEntity(0);
    // A child that may not be detached, or is not filed under its name, keeps its parent, and the
    // answer is still success.
    if (!isDetachableChild(child) || !eraseChild(child->getName()))
        return {};
    // The cursor may have stood on the erased child, so it goes back to the start.
    m_childCursor = m_children.begin();
    return child->setParent({});
}

// Unlike other display objects, a body accepts every property, and ignores those it does not know.
QEFResult_22_3 GeomDisplayBody::setProperty(const std::string& name, const QEFAny_22_3& value,
                                            appfw::CommandPtr& command)
{
    // A property change hands out no command; clearing it keeps the caller from using one left
    // over from before.
    command = {};
    if (name == "name")
        return showResult(rename(value), Severity::Trace);
    // A colour that does not arrive as an int is ignored like an unknown property.
    if (const auto color = value.get<int>(); color && name == "color")
        applyColor(*color);
    return {};
}

QEFResult_22_3 GeomDisplayBody::rename(const QEFAny_22_3& name)
{
    const auto utf8 = name.get<std::string>();
    // The name may come as UTF-8 or as a UnicodeString. Any other type gives an empty name, which
    // the check below turns into a successful no-op.
    const UnicodeString newName = utf8 ? toUnicode(*utf8) : name.get<UnicodeString>().value_or(UnicodeString());
    const auto body = getEOMGeomBody();
    if (newName.isEmpty() || !body || newName == body->getName())
        return {};
    return resultOf([&] {
        // The object model is renamed first, because the sync takes the name from there and gives
        // it to the core.
        body->setName(newName);
        return syncApplicationEntityName();
    });
}

QEFResult_22_3 GeomDisplayBody::getProperties(const std::string& name, QEFAny_22_3& value)
{
    // The two icon properties come from the body's own state; every other name goes to the base
    // class.
    if (name == "EntityIcon")
        value = QEFAny_22_3(getIconURI(m_iconState, m_bodyKind));
    else if (name == "EntityIconState")
        value = QEFAny_22_3(static_cast<int>(m_iconState));
    else
        return ModelDisplayCommonImpl::getProperties(name, value);
    return {};
}

QEFResult_22_3 GeomDisplayBody::applyIdList(const Ids& vtkIds, std::int64_t argument)
{
    return forwardIdListToModel(vtkIds, argument);
}

void GeomDisplayBody::notifyChanged()
{
    const auto coreBody = getGSCEntity<gsc::QEFIVTKBodyInterface>(m_vtkId);
    const auto body = getEOMGeomBody();
    UnicodeString coreName;
    // Nothing is renamed here: the core's name is only announced, and only when both names can be
    // had, the core's is not empty and they differ.
    if (coreBody && body && coreBody->GetName(coreName).isOk() && !coreName.isEmpty() && coreName != body->getName())
        publishChange({"name", QEFAny_22_3(coreName)});
}

void GeomDisplayBody::notifyIconChanged()
{
    // The URI depends on both the icon state and the kind, so it is worked out at the time of
    // publishing.
    publishChange({"EntityIcon", QEFAny_22_3(getIconURI(m_iconState, m_bodyKind))});
}

void GeomDisplayBody::publishChange(appfw::NamedArgument change)
{
    // Without a reference list there is no way to name the body in the record, and the change goes
    // unannounced.
    const auto references = newReferenceList();
    if (!references)
        return;
    references->addEntityReference(getEntityReference());
    // The same one-entry list fills the first and the last field of the record.
    const appfw::EntityChangeRecord record{references, {std::move(change)}, references};
    publishEntityEvent(appfw::EntityChangeEvent, QEFAny_22_3(record));
}

} // namespace kvr::zolt::plugin::geometry
