// The plug-in's entity types and the registered type ids that entity references carry for them.
// A registered id holds for one process and is never the type's own number. Any thread may ask.
#pragma once

#include <string>
#include <string_view>

namespace kvr::zolt::gsc {
enum class VTKEntityType : int;
}

namespace kvr::zolt::plugin::geometry {

enum class GeomPluginEntityType : int
{
    Vertex = 0,
    Edge = 1,
    Face = 2,
    Body = 3,
    GeneralBody = 4,
    SheetBody = 5,
    WireBody = 6,
    AcornBody = 7,
    FacetGeneralBody = 8,
    FacetSheetBody = 9,
    FacetSolidBody = 10,
    FacetWireBody = 11,
    Part = 12,
    Assembly = 13,
    CoordinateSystem = 14,
    Instance = 15,
    SketchEdge = 17,
    SketchVertex = 18,
    Sketch = 19,
    Datum = 21,
    DatumPlane = 22,
    DatumAxis = 23,
    DatumPoint = 24,
    EdgeUnknown = 25,
    EdgeWireFrame = 26,
    EdgeLaminar = 27,
    EdgeNormal = 28,
    EdgeGeneral = 29,
    SubEdgeWireFrame = 30,
    SubEdgeLaminar = 31,
    SubEdgeNormal = 32,
    SubEdgeGeneral = 33,
    EdgeSuppress = 34,
    VertexSuppress = 35,
    MeshNode = 36,
    FeatureGroup = 37,
    DatumRoot = 40,
    SketchRoot = 41,
    AssociatedSeedPoint = 45,
    BasicSeedPoint = 46,
    AssociatedSeedPointLine = 47,
    AssociatedSeedPointTriangle = 48,
    SeedPointRoot = 49,
    TieEdgeLine = 50,
    TieEdgeVertex = 51,
    TieEdge = 54,
    TieEdgeGroup = 55,
    TieEdgeGlyph = 56,
    Region = 57,
    VirtualRegion = 58,
    EdgeShared = 59,
    SubEdgeShared = 60,
    FaceGroup = 61,
    FaceShared = 62,
    PointMarkerGroup = 72,
    PointMarkerAll = 73,
    MarkerOn1DEntity = 74,
    MarkerOn1DEntityCenter = 75,
    MarkerOn2DEntityCentroid = 76,
    MarkerOn2DEntityCenter = 77,
    MarkerAxisOn2DEntity = 78,
    MarkerOnAxisCenter = 79,
    MarkerOnAxisEnd = 80,
};

int GeomUtilGetRegisteredTypeId(GeomPluginEntityType type);

// The registered id that goes with a kind of the geometry core; 0 for a kind that has none.
int GeomUtilGetRegisterEntityTypeIdByGSCTypeId(gsc::VTKEntityType kind);

// The registered id of a type tag such as "SHEETBODY"; 0 for a name nobody registered.
int GeomUtilGetTypeIdByName(std::string_view name);

// The type tag of a registered id; empty for an unknown id.
std::string GeomUtilGetTypeNameById(int typeId);

// The id of a type that is not the plug-in's own, given out on the first request for its name.
int GeomUtilRegisterTypeName(std::string_view name);

bool GeomUtilIsInstance(int typeId);

// Whether the private id of a reference of this type is the VTK id of a body, region, face, edge or vertex.
bool GeomUtilIsGeometryType(int typeId);

inline bool isOfType(int typeId, GeomPluginEntityType type)
{
    return typeId == GeomUtilGetRegisteredTypeId(type);
}

// Whether a registered id belongs to one of the types numbered first to last, both included.
bool isOfTypeBetween(int typeId, GeomPluginEntityType first, GeomPluginEntityType last);

namespace Utility {

// Each takes a registered type id and accepts every variety: faceted, shared, suppressed, sketched, sub-edge.
bool isBodyType(int typeId);
bool isFaceType(int typeId);
bool isEdgeType(int typeId);
bool isVertexType(int typeId);

// The seven kinds of marker that have a position; neither the group nor "POINTMARKERALL".
bool isMarkerType(int typeId);

} // namespace Utility
} // namespace kvr::zolt::plugin::geometry
