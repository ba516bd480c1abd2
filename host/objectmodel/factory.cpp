#include "host/objectmodel/factory.h"

#include "host/objectmodel/structure.h"
#include "host/objectmodel/study.h"

#include <array>
#include <optional>

namespace kvr::zolt::host::objectmodel {
namespace {

using plugin::geometry::GeomPluginEntityType;

class CoordSystem : public Object<EOM::IEOMCoordSystemInterface>
{
public:
    using Object::Object;

    void setCoordSystemType(EOM::CoordSystemType type) override { HOST_LOGGED(static_cast<int>(type)); }
    void setOrigin(const std::array<double, 3>& origin) override { m_origin = origin; }
    std::array<double, 3> getOrigin() override { return m_origin; }
    void setAxes(const std::array<double, 9>& axes) override { m_axes = axes; }
    std::array<double, 9> getAxes() override { return m_axes; }

private:
    std::array<double, 3> m_origin{};
    std::array<double, 9> m_axes{1, 0, 0, 0, 1, 0, 0, 0, 1};
};

// A representation is an entity, so that it can be told to refresh, but has no place in the tree.
template <typename Interface>
using Representation = Object<Interface, TreeEntity<appfw::IEntityInterface>>;

class ConcentratedPartRep : public Representation<EOM::IEOMConcentratedPartRepInterface>
{
public:
    using Object::Object;

    bool isValueSet(int index) override { return m_values.at(index).has_value(); }
    QEFAny_22_3 getValue(int index) override { return m_values.at(index).value_or(QEFAny_22_3()); }
    void setValue(int index, const QEFAny_22_3& value) override { m_values.at(index) = value; }

private:
    void releaseLinks() override { m_values = {}; }

    std::array<std::optional<QEFAny_22_3>, valueCount> m_values;
};

template <typename Class>
ObjectPtr make(Node& parent, const UnicodeString& name, ObjectType type)
{
    return create<Class>(parent, name, type)->object();
}

constexpr auto makePlain = make<Object<EOM::IEOMObjectInterface>>;

ObjectPtr makeDressupMapping(Node& parent, const UnicodeString& name, ObjectType type)
{
    const ObjectPtr mapping = makePlain(parent, name, type);
    parent.project().model->addDressupMapping(mapping);
    return mapping;
}

ObjectPtr makeSeedConnector(Node& parent, const UnicodeString& name, ObjectType type)
{
    type.id = plugin::geometry::GeomUtilGetRegisteredTypeId(GeomPluginEntityType::AssociatedSeedPoint);
    return create<SeedConnector>(parent, name, type);
}

struct Maker
{
    std::u16string_view typeName;
    ObjectPtr (*make)(Node& parent, const UnicodeString& name, ObjectType type);
};

constexpr Maker makers[] = {
    {EOM::TypeName::ApplicationRegion, make<ApplicationRegion>},
    {EOM::TypeName::ApplyAppRegConstraint, make<Apply<EOM::IEOMApplyAppRegConstraintInterface>>},
    {EOM::TypeName::ApplyAppRegLoad, make<Apply<EOM::IEOMApplyAppRegLoadInterface>>},
    {EOM::TypeName::Association, make<Association>},
    {EOM::TypeName::BeamSpan, makePlain},
    {EOM::TypeName::ClearanceSensor, makePlain},
    {EOM::TypeName::ConcentratedPartRep, make<ConcentratedPartRep>},
    {EOM::TypeName::CoordSystem, make<CoordSystem>},
    {EOM::TypeName::DressupMapping, makeDressupMapping},
    {EOM::TypeName::FEPartRep, make<Representation<EOM::IEOMFEPartRepInterface>>},
    {EOM::TypeName::GeomTie, make<Partner<EOM::IEOMGeomTieInterface>>},
    {EOM::TypeName::GeomTieConnectorRep, make<TieConnector>},
    {EOM::TypeName::Interaction, make<Interaction>},
    {EOM::TypeName::LoadDefinitionSet, make<LoadDefinitionSet>},
    {EOM::TypeName::Material, make<Object<EOM::IEOMMaterialInterface>>},
    {EOM::TypeName::MeshBody, make<Object<EOM::IEOMMeshBodyInterface>>},
    {EOM::TypeName::ModelConstraintEvent, make<ConstraintEvent>},
    {EOM::TypeName::ModelLoadEvent, make<LoadEvent>},
    {EOM::TypeName::MotionEnvelopeSensor, makePlain},
    {EOM::TypeName::Profile1D, make<Partner<EOM::IEOMProfile1DInterface>>},
    {EOM::TypeName::ShellSectionProperty, make<ShellSection>},
    {EOM::TypeName::VirtualConnector, makeSeedConnector},
};

} // namespace

ObjectPtr createByTypeName(const UnicodeString& typeName, const UnicodeString& name, Node& parent)
{
    const Maker* maker = std::ranges::find(makers, viewOf(typeName), &Maker::typeName);
    if (maker == std::end(makers))
        refuse("Objects of type " + toUtf8(typeName) + " cannot be created.");

    const ObjectPtr object = maker->make(parent, name, ObjectType::named(maker->typeName));
    if (History& history = parent.project().history; history.isRecording())
        history.recordCreation(object);
    return object;
}

} // namespace kvr::zolt::host::objectmodel
