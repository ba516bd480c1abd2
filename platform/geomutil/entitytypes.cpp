#include "geomutil/entitytypes.h"

#include "gsc/types.h"

#include <map>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <vector>

namespace kvr::zolt::plugin::geometry {
namespace {

using enum GeomPluginEntityType;

// The plug-in's own types are registered at a fixed offset, which makes the hottest question an addition.
constexpr int firstOwnTypeId = 1000;
constexpr int firstForeignTypeId = 2000;

constexpr std::pair<GeomPluginEntityType, std::string_view> typeTags[] = {
    {Vertex, "VERTEX"},
    {Edge, "EDGE"},
    {Face, "FACE"},
    {Body, "BODY"},
    {GeneralBody, "GENERALBODY"},
    {SheetBody, "SHEETBODY"},
    {WireBody, "WIREBODY"},
    {AcornBody, "ACORNBODY"},
    {FacetGeneralBody, "FACETGENERAL"},
    {FacetSheetBody, "FACETSHEET"},
    {FacetSolidBody, "FACETSOLID"},
    {FacetWireBody, "FACETWIRE"},
    {Part, "PART"},
    {Assembly, "ASSEMBLY"},
    {CoordinateSystem, "COORDSYSTEM"},
    {Instance, "INSTANCE"},
    {SketchEdge, "SKETCHEDGE"},
    {SketchVertex, "SKETCHVERT"},
    {Sketch, "SKETCH"},
    {Datum, "DATUM"},
    {DatumPlane, "DATUMPLANE"},
    {DatumAxis, "DATUMAXIS"},
    {DatumPoint, "DATUMPOINT"},
    {EdgeUnknown, "EDGEUNKNOW"},
    {EdgeWireFrame, "EDGEWIREFRAME"},
    {EdgeLaminar, "EDGELAMINAR"},
    {EdgeNormal, "EDGENORMAL"},
    {EdgeGeneral, "EDGEGENERAL"},
    {SubEdgeWireFrame, "SUBEDGEWIREFRAME"},
    {SubEdgeLaminar, "SUBEDGELAMINAR"},
    {SubEdgeNormal, "SUBEDGENORMAL"},
    {SubEdgeGeneral, "SUBEDGEGENERAL"},
    {EdgeSuppress, "EDGESUPPRESS"},
    {VertexSuppress, "VERTEXSUPPRESS"},
    {MeshNode, "Simulation.FEM.Node"},
    {FeatureGroup, "FEATUREGROUP"},
    {DatumRoot, "DATUMROOT"},
    {SketchRoot, "SKETCHROOT"},
    {AssociatedSeedPoint, "ASSOCIATEDSEEDPOINT"},
    {BasicSeedPoint, "BASICSEEDPOINT"},
    {AssociatedSeedPointLine, "ASSOCIATEDSEEDPOINTLINE"},
    {AssociatedSeedPointTriangle, "ASSOCIATEDSEEDPOINTTRIANGLE"},
    {SeedPointRoot, "SEEDPOINTROOT"},
    {TieEdgeLine, "TIEEDGELINE"},
    {TieEdgeVertex, "TIEEDGEVERTEX"},
    {TieEdge, "TIEEDGE"},
    {TieEdgeGroup, "TIEEDGEGROUP"},
    {TieEdgeGlyph, "TIEEDGEGLYPH"},
    {Region, "REGION"},
    {VirtualRegion, "VIRTUALREGION"},
    {EdgeShared, "EDGESHARE"},
    {SubEdgeShared, "SUBEDGESHARED"},
    {FaceGroup, "FACEGROUP"},
    {FaceShared, "FACESHARED"},
    {PointMarkerGroup, "POINTMARKERGROUP"},
    {PointMarkerAll, "POINTMARKERALL"},
    {MarkerOn1DEntity, "MARKERON1DENTITY"},
    {MarkerOn1DEntityCenter, "MARKERON1DENTITYCENTER"},
    {MarkerOn2DEntityCentroid, "MARKERON2DENTITYCENTROID"},
    {MarkerOn2DEntityCenter, "MARKERON2DENTITYCENTER"},
    {MarkerAxisOn2DEntity, "MARKERAXISON2DENTITY"},
    {MarkerOnAxisCenter, "MARKERONAXISCENTER"},
    {MarkerOnAxisEnd, "MARKERONAXISEND"},
};

// Both directions between names and ids.
struct TypeNames
{
    std::map<std::string, int, std::less<>> idByName;
    std::map<int, std::string> nameById;

    int add(std::string_view name, int typeId)
    {
        idByName.emplace(name, typeId);
        nameById.emplace(typeId, name);
        return typeId;
    }
    int idOf(std::string_view name) const
    {
        const auto found = idByName.find(name);
        return found == idByName.end() ? 0 : found->second;
    }
    std::string nameOf(int typeId) const
    {
        const auto found = nameById.find(typeId);
        return found == nameById.end() ? std::string() : found->second;
    }
};

const TypeNames& ownTypes()
{
    static const TypeNames names = [] {
        TypeNames table;
        for (const auto& [type, tag] : typeTags)
            table.add(tag, GeomUtilGetRegisteredTypeId(type));
        return table;
    }();
    return names;
}

struct ForeignTypes : TypeNames
{
    std::shared_mutex mutex;
};

ForeignTypes& foreignTypes()
{
    static ForeignTypes types;
    return types;
}

std::optional<GeomPluginEntityType> typeOfKind(gsc::VTKEntityType kind)
{
    using Kind = gsc::VTKEntityType;
    if (gsc::isInstance(kind))
        return Instance;
    if (gsc::isSketchCurve(kind))
        return SketchEdge;
    if (gsc::isDatum(kind))
        return Datum;

    switch (kind) {
    case Kind::Assembly:
        return Assembly;
    case Kind::Part:
        return Part;
    case Kind::Body:
    case Kind::SolidBody:
        return Body;
    case Kind::SheetBody:
        return SheetBody;
    case Kind::WireBody:
        return WireBody;
    case Kind::AcornBody:
        return AcornBody;
    case Kind::GeneralBody:
        return GeneralBody;
    case Kind::FacetSolidBody:
        return FacetSolidBody;
    case Kind::FacetSheetBody:
        return FacetSheetBody;
    case Kind::FacetWireBody:
        return FacetWireBody;
    case Kind::FacetGeneralBody:
        return FacetGeneralBody;
    case Kind::Region:
        return Region;
    case Kind::Face:
        return Face;
    case Kind::Edge:
    case Kind::SubEdge:
        return Edge;
    case Kind::Vertex:
    case Kind::SubVertex:
        return Vertex;
    case Kind::CoordinateSystem:
        return CoordinateSystem;
    case Kind::Sketch2D:
        return Sketch;
    case Kind::Point2D:
        return SketchVertex;
    case Kind::HardPoint:
        return AssociatedSeedPoint;
    case Kind::Tie:
        return TieEdge;
    default:
        return std::nullopt;
    }
}

template <typename... Types>
bool isOfAnyType(int typeId, Types... types)
{
    return (isOfType(typeId, types) || ...);
}

} // namespace

int GeomUtilGetRegisteredTypeId(GeomPluginEntityType type)
{
    return firstOwnTypeId + static_cast<int>(type);
}

int GeomUtilGetRegisterEntityTypeIdByGSCTypeId(gsc::VTKEntityType kind)
{
    const auto type = typeOfKind(kind);
    return type ? GeomUtilGetRegisteredTypeId(*type) : 0;
}

int GeomUtilGetTypeIdByName(std::string_view name)
{
    if (const int typeId = ownTypes().idOf(name))
        return typeId;
    const std::shared_lock lock(foreignTypes().mutex);
    return foreignTypes().idOf(name);
}

std::string GeomUtilGetTypeNameById(int typeId)
{
    if (typeId < firstForeignTypeId)
        return ownTypes().nameOf(typeId);
    const std::shared_lock lock(foreignTypes().mutex);
    return foreignTypes().nameOf(typeId);
}

int GeomUtilRegisterTypeName(std::string_view name)
{
    if (const int typeId = GeomUtilGetTypeIdByName(name))
        return typeId;

    ForeignTypes& types = foreignTypes();
    const std::unique_lock lock(types.mutex);
    const int registeredMeanwhile = types.idOf(name);
    return registeredMeanwhile ? registeredMeanwhile
                               : types.add(name, firstForeignTypeId + static_cast<int>(types.idByName.size()));
}

bool GeomUtilIsInstance(int typeId)
{
    return isOfType(typeId, Instance);
}

bool GeomUtilIsGeometryType(int typeId)
{
    return Utility::isBodyType(typeId) || isOfAnyType(typeId, Region, VirtualRegion) || Utility::isFaceType(typeId) ||
           Utility::isEdgeType(typeId) || Utility::isVertexType(typeId);
}

bool isOfTypeBetween(int typeId, GeomPluginEntityType first, GeomPluginEntityType last)
{
    return GeomUtilGetRegisteredTypeId(first) <= typeId && typeId <= GeomUtilGetRegisteredTypeId(last);
}

bool Utility::isBodyType(int typeId)
{
    return isOfTypeBetween(typeId, Body, FacetWireBody);
}

bool Utility::isFaceType(int typeId)
{
    return isOfAnyType(typeId, Face, FaceShared, FaceGroup);
}

bool Utility::isEdgeType(int typeId)
{
    return isOfTypeBetween(typeId, EdgeUnknown, EdgeSuppress) ||
           isOfAnyType(typeId, Edge, EdgeShared, SubEdgeShared, SketchEdge);
}

bool Utility::isVertexType(int typeId)
{
    return isOfAnyType(typeId, Vertex, VertexSuppress, SketchVertex);
}

bool Utility::isMarkerType(int typeId)
{
    return isOfTypeBetween(typeId, MarkerOn1DEntity, MarkerOnAxisEnd);
}

} // namespace kvr::zolt::plugin::geometry
