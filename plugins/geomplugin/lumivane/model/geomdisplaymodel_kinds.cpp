// From the geometry core's kinds to the plug-in's types, and to the texts that users see for them.
#include "lumivane/model/geomdisplaymodel.h"

#include "gsc/topology.h"
#include "lumivane/common/names.h"
#include "lumivane/model/modelsupport.h"
#include "lumivane/service/lumivane.h"

#include <algorithm>
#include <optional>

namespace kvr::zolt::plugin::geometry {
namespace {

using gsc::VTKEntityType;
using Type = GeomPluginEntityType;

// Scans the rows in order and returns the value of the first one whose key matches, or nullopt, so
// that callers choose their own fallback. The type_identity_t keeps the key argument out of
// template deduction: Key comes from the table alone, and a std::string can be looked up in a
// table keyed by string_view.
template <class Key, class Value, std::size_t size>
std::optional<Value> lookUp(const std::pair<Key, Value> (&table)[size], const std::type_identity_t<Key>& key)
{
    const auto row = std::ranges::find(table, key, &std::pair<Key, Value>::first);
    return row == std::end(table) ? std::nullopt : std::optional(row->second);
}

// Faces and edges depend on the entity; faceted bodies are not listed.
constexpr std::pair<VTKEntityType, Type> typeOfKind[] = {
    {VTKEntityType::Assembly, Type::Assembly},
    {VTKEntityType::Instance, Type::Instance},
    {VTKEntityType::PartInstance, Type::Instance},
    {VTKEntityType::AssemblyInstance, Type::Instance},
    {VTKEntityType::Part, Type::Part},
    {VTKEntityType::SolidBody, Type::Body},
    {VTKEntityType::SheetBody, Type::SheetBody},
    {VTKEntityType::WireBody, Type::WireBody},
    {VTKEntityType::AcornBody, Type::AcornBody},
    {VTKEntityType::GeneralBody, Type::GeneralBody},
    {VTKEntityType::Vertex, Type::Vertex},
    {VTKEntityType::CoordinateSystem, Type::CoordinateSystem},
};

// EdgeFinType::Unknown has no row, so getEdgeTypeByFin turns it into EdgeUnknown through its
// fallback.
constexpr std::pair<gsc::EdgeFinType, Type> typeOfFins[] = {
    {gsc::EdgeFinType::WireFrame, Type::EdgeWireFrame},
    {gsc::EdgeFinType::Laminar, Type::EdgeLaminar},
    {gsc::EdgeFinType::Normal, Type::EdgeNormal},
    {gsc::EdgeFinType::General, Type::EdgeGeneral},
};

constexpr int solidBodyMessage = 154002; // also for every kind that is not listed
// SolidBody needs no row, because getEntityTypeDisplayText falls back to solidBodyMessage. A new
// kind that is not added here is therefore shown with the text for solids, without a warning.
constexpr std::pair<VTKEntityType, int> messageOfKind[] = {
    {VTKEntityType::SheetBody, 154003},
    {VTKEntityType::WireBody, 154005},
    {VTKEntityType::AcornBody, 154006},
    {VTKEntityType::GeneralBody, 154004},
    {VTKEntityType::FacetSolidBody, 154017},
    {VTKEntityType::FacetSheetBody, 154018},
    {VTKEntityType::FacetWireBody, 154020},
    {VTKEntityType::FacetGeneralBody, 154019},
    {VTKEntityType::Region, 60921},
    {VTKEntityType::Face, 154008},
    {VTKEntityType::Edge, 154007},
    {VTKEntityType::Vertex, 154011},
    {VTKEntityType::CoordinateSystem, 154009},
    {VTKEntityType::Sketch2D, 154010},
    {VTKEntityType::HardPoint, 60902},
};

// Tags are compared whole and with their case, so "FEATUREGROUP" finds 154013 but "FeatureGroup"
// finds nothing.
constexpr std::pair<std::string_view, int> messageOfTag[] = {
    {"SKETCHROOT", 154012}, {"FEATUREGROUP", 154013}, {"DATUMROOT", 154014},
    {"TIEEDGE", 154015},    {"TIEEDGEGROUP", 154016},
};

// A faceted solid shares the name of an exact one, while the other faceted kinds have names of
// their own. getBodyDisplayName uses OtherBody for a kind without a row.
constexpr std::pair<VTKEntityType, LocalizedName> nameOfBodyKind[] = {
    {VTKEntityType::SolidBody, LocalizedName::Solid},
    {VTKEntityType::SheetBody, LocalizedName::Surface},
    {VTKEntityType::WireBody, LocalizedName::Curve},
    {VTKEntityType::AcornBody, LocalizedName::Point},
    {VTKEntityType::GeneralBody, LocalizedName::GeneralBody},
    {VTKEntityType::FacetSolidBody, LocalizedName::Solid},
    {VTKEntityType::FacetSheetBody, LocalizedName::FacetedSurface},
    {VTKEntityType::FacetWireBody, LocalizedName::FacetedCurve},
    {VTKEntityType::FacetGeneralBody, LocalizedName::FacetedGeneralBody},
};

// Already written with ".", so the replacement in registerTypeDisplayEntry leaves it as it is.
constexpr const char16_t* bodyTypeName = u"Simulation.GeomBody";
// An array of pairs and not a map, because bodyTypeName is the key of nine rows: one type is
// registered under several names, one call per row. registerTypeDisplayNames walks the rows in
// this order.
constexpr std::pair<const char16_t*, LocalizedName> typeDisplayNames[] = {
    {bodyTypeName, LocalizedName::Solid},
    {bodyTypeName, LocalizedName::Surface},
    {bodyTypeName, LocalizedName::Curve},
    {bodyTypeName, LocalizedName::Point},
    {bodyTypeName, LocalizedName::GeneralBody},
    {bodyTypeName, LocalizedName::OtherBody},
    {bodyTypeName, LocalizedName::FacetedSurface},
    {bodyTypeName, LocalizedName::FacetedCurve},
    {bodyTypeName, LocalizedName::FacetedGeneralBody},
    {u"FEATURE", LocalizedName::Feature},
    {u"FEATUREGROUP", LocalizedName::FeatureGroup},
    {u"ASSOCIATEDSEEDPOINT", LocalizedName::SeedPoint},
    {u"SEEDPOINTROOT", LocalizedName::SeedPointRoot},
    {EOM::TypeName::GeomTieConnectorRep, LocalizedName::Tie},
    {u"REGION", LocalizedName::Unused},
};
// These types get "Simulation.Part" as their owner type, in addition to their rows in
// typeDisplayNames.
constexpr const char16_t* typesOwnedByParts[] = {bodyTypeName, u"FEATURE", u"FEATUREGROUP", u"ASSOCIATEDSEEDPOINT",
                                                 u"SEEDPOINTROOT"};

UnicodeString messageText(int messageId)
{
    return GeomPluginErrorHandler::GetErrorHanlder()->getGeomPluginMessageText(messageId);
}

// The persistence framework writes the object model's "::" as ".".
void registerTypeDisplayEntry(CAEData::IPFWInterface& framework, UnicodeString typeName, LocalizedName name)
{
    constexpr int firstNumber = 1;
    // typeName is taken by value, so the replacement changes a copy and not the caller's text.
    typeName.findAndReplace(u"::", u".");
    // The outcome goes to showResult at Trace level and is not returned, so
    // registerTypeDisplayNames cannot tell from its own result that an entry failed.
    showResult(framework.registerTypeDisplayName(typeName, u"Simulation.Model",
                                                 Lumivane::localizedTypeNameByIndex(name), firstNumber, true),
               Severity::Trace);
}

} // namespace

// Faces and edges are classified by asking the core about the entity, and all other kinds by
// typeOfKind alone, so vtkId matters just for those two. A kind without a row is reported as a
// warning and gives 0.
int GeomDisplayModel::getRegisteredTypeIdByVTKType(VTKEntityType kind, int vtkId)
{
    if (kind == VTKEntityType::Face) {
        // Stays false when the face is not found, and the id is then that of a plain Face.
        bool shared = false;
        if (const auto face = getGSCEntity<gsc::QEFIVTKFaceInterface>(vtkId, getGSCQueryToolFromGeomSession()))
            face->IsShared(shared);
        return GeomUtilGetRegisteredTypeId(shared ? Type::FaceShared : Type::Face);
    }
    if (kind == VTKEntityType::Edge) {
        // Preset because getEdgeTypeByFin leaves the type alone when the edge is missing or the
        // core call fails. Its result is ignored here, and such an edge gets the id of
        // EdgeUnknown.
        Type type = Type::EdgeUnknown;
        getEdgeTypeByFin(vtkId, type);
        return GeomUtilGetRegisteredTypeId(type);
    }
    if (const auto type = lookUp(typeOfKind, kind))
        return GeomUtilGetRegisteredTypeId(*type);

    showResult(geomError(GEOM_ERR_UNSUPPORTED_KIND), Severity::Warning, true);
    return 0;
}

// Writes to type only after a successful core call, so a caller that ignores the result must set a
// default first. A missing edge gives a default-constructed result, not an error made here.
QEFResult_22_3 GeomDisplayModel::getEdgeTypeByFin(int edgeVtkId, Type& type)
{
    const auto edge = getGSCEntity<gsc::QEFIVTKEdgeInterface>(edgeVtkId, getGSCQueryToolFromGeomSession());
    if (!edge)
        return {};

    auto fins = gsc::EdgeFinType::Unknown;
    const Result result = checkCoreCall(edge->GetTypebyFin(fins), "spVTKEdge->GetTypebyFin(edgeSubType)", 3145);
    if (result.isOk())
        type = lookUp(typeOfFins, fins).value_or(Type::EdgeUnknown);
    return result;
}

// Region gives message 60921, for example, while SolidBody has no row and gives 154002 through the
// fallback.
UnicodeString GeomDisplayModel::getEntityTypeDisplayText(VTKEntityType kind)
{
    return messageText(lookUp(messageOfKind, kind).value_or(solidBodyMessage));
}

// Unlike getEntityTypeDisplayText there is no default message: an unknown tag gives an empty
// string.
UnicodeString GeomDisplayModel::getTypeNameDisplayText(const std::string& typeTag)
{
    const auto messageId = lookUp(messageOfTag, typeTag);
    return messageId ? messageText(*messageId) : UnicodeString();
}

// Tries the name held by the core, then the localized name of the body's kind, then the fixed text
// "Body", so the result is not empty. createEntityDisplayObjects uses it to name new bodies in the
// object model.
UnicodeString GeomDisplayModel::getBodyDisplayName(const CoreEntityPtr& body)
{
    // The emptiness test is needed besides isOk, since a body can be read without trouble and
    // still have no name.
    if (UnicodeString name; readBodyName(body, name).isOk() && !name.isEmpty())
        return name;

    UnicodeString kindName;
    if (VTKEntityType kind{}; body && body->GetEntityType(kind).isOk())
        kindName = Lumivane::localizedTypeNameByIndex(lookUp(nameOfBodyKind, kind).value_or(LocalizedName::OtherBody));
    return kindName.isEmpty() ? u"Body" : kindName;
}

// Reading can also write: when sanitizeName reports true, the name is set on the core body again,
// so that core and plug-in agree. The returned result is that of GetName; the outcome of SetName
// is not passed on.
QEFResult_22_3 GeomDisplayModel::readBodyName(const CoreEntityPtr& body, UnicodeString& name)
{
    // Cleared before the early return, so that a caller does not take old text for the name of
    // this body.
    name.remove();
    const auto coreBody = quietCast<gsc::QEFIVTKBodyInterface>(body);
    if (!coreBody || !getGSCQueryToolFromGeomSession())
        return {};

    const Result result = coreBody->GetName(name);
    if (sanitizeName(name))
        coreBody->SetName(name);
    return result;
}

// Needs a session that provides the persistence framework; without one nothing is registered and
// an error is returned. Once the framework is there the result is a default one, whatever becomes
// of the single entries.
QEFResult_22_3 GeomDisplayModel::registerTypeDisplayNames()
{
    QEFSmartPointer<CAEData::IPFWInterface> framework;
    if (m_geomSession)
        m_geomSession->getPFW(framework);
    if (!framework)
        return geomError(GEOM_ERR_DELETE_FAILED);

    for (const auto& [typeName, name] : typeDisplayNames)
        registerTypeDisplayEntry(*framework, typeName, name);
    for (const char16_t* typeName : typesOwnedByParts)
        showResult(framework->registerOwnerType(typeName, u"Simulation.Part"), Severity::Trace);
    // Gets a display name like the rows above, but no owner type.
    registerTypeDisplayEntry(*framework, EOM::TypeName::Profile1D, LocalizedName::Profile1D);
    return {};
}

} // namespace kvr::zolt::plugin::geometry
