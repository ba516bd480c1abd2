// The records and codes that the geometry service core exchanges with its callers.
// Every entity of the core is addressed by a positive int, its VTK id; 0 means none.
#pragma once

#include "qef/qef.h"

#include <array>
#include <cstdint>
#include <string>

namespace kvr::zolt::gsc {

enum class VTKEntityType : int
{
    Unknown = 0,
    Assembly = 1,
    Instance = 2, // not yet tied to a master
    PartInstance = 3,
    AssemblyInstance = 4,
    Part = 5,
    Body = 6, // in queries: a body of any kind
    SolidBody = 7,
    SheetBody = 8,
    WireBody = 9,
    AcornBody = 10,
    GeneralBody = 11,
    FacetSolidBody = 12,
    FacetSheetBody = 13,
    FacetWireBody = 14,
    FacetGeneralBody = 15,
    Region = 16,
    Face = 18,
    Fin = 20,
    Edge = 21,
    Vertex = 22,
    CoordinateSystem = 23,
    Point = 24, // Point to LastConstruction: free geometry that belongs to no body
    Line = 25,
    LastConstruction = 28,
    Sketch2D = 30,
    Point2D = 31,
    LineSegment2D = 34,
    Circle2D = 35,
    Arc2D = 36,
    Ellipse2D = 37,
    Spline2D = 38,
    DatumPoint = 43,
    DatumAxis = 44,
    DatumPlane = 45,
    HardPoint = 79,
    Tie = 80,
    SubEdge = 82,
    SubVertex = 83,
    VertexAssociation = 84,
    Profile1D = 85,
    FacePairGroup = 86
};

constexpr bool isInRange(VTKEntityType type, VTKEntityType first, VTKEntityType last)
{
    return first <= type && type <= last;
}
constexpr bool isInstance(VTKEntityType type)
{
    return isInRange(type, VTKEntityType::Instance, VTKEntityType::AssemblyInstance);
}
constexpr bool isBody(VTKEntityType type)
{
    return isInRange(type, VTKEntityType::Body, VTKEntityType::FacetGeneralBody);
}
constexpr bool isFacetBody(VTKEntityType type)
{
    return isInRange(type, VTKEntityType::FacetSolidBody, VTKEntityType::FacetGeneralBody);
}
constexpr bool isSolidBody(VTKEntityType type)
{
    return type == VTKEntityType::SolidBody || type == VTKEntityType::FacetSolidBody;
}
constexpr bool isWireBody(VTKEntityType type)
{
    return type == VTKEntityType::WireBody || type == VTKEntityType::FacetWireBody;
}
constexpr bool isSketchCurve(VTKEntityType type)
{
    return isInRange(type, VTKEntityType::LineSegment2D, VTKEntityType::Spline2D);
}
constexpr bool isDatum(VTKEntityType type)
{
    return isInRange(type, VTKEntityType::DatumPoint, VTKEntityType::DatumPlane);
}
constexpr bool isSubEntity(VTKEntityType type)
{
    return type == VTKEntityType::SubEdge || type == VTKEntityType::SubVertex;
}

// What an operation mark brackets. Every mark but Undo and Redo becomes one undo step.
enum class OperationMarkKind : int
{
    Edit = 1, // any change that has no kind of its own
    DeleteBodies = 9,
    CopyBodies = 17,
    Undo = 18,
    Redo = 19,
    DeleteFaces = 29,
    DeleteEdges = 30,
    DeleteVertices = 31,
    DeleteMixed = 32,
    DeleteHardPoints = 48,
    DeleteTies = 50,
    DeleteRegions = 68
};

// An edge by the number of its fins: none, one, two, more.
enum class EdgeFinType : int
{
    WireFrame = 0,
    Laminar = 1,
    Normal = 2,
    General = 3,
    Unknown = 4
};

using GSCLongList = QEFSequence<int>;
using GSCFloatPointList = QEFSequence<QEFFloat3>;
using GSCPointStruct = QEFDouble3DPoint;

// A place in a sketch plane, or in the parameter space of a surface.
struct GSCPoint2D
{
    double u = 0, v = 0;
    bool operator==(const GSCPoint2D&) const = default;
};

// Indexed [row][column]. The origin lies in column 3 unless an operation says otherwise.
using GSCMatrix = std::array<std::array<double, 4>, 4>;
inline constexpr GSCMatrix identityMatrix{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

struct GSCColor
{
    std::uint8_t red = 0, green = 0, blue = 0;

    // The packed form is 0xRRGGBB.
    static constexpr GSCColor fromPacked(int packed)
    {
        return {static_cast<std::uint8_t>(packed >> 16), static_cast<std::uint8_t>(packed >> 8),
                static_cast<std::uint8_t>(packed)};
    }
    constexpr int packed() const { return red << 16 | green << 8 | blue; }
    bool operator==(const GSCColor&) const = default;
};

// One triangle, counter-clockwise seen from outside, as indices into its body's points and normals.
struct GSCFacetStruct
{
    std::array<std::uint32_t, 3> points{};
    std::array<std::uint32_t, 3> normals{};
};

// All that is needed to draw a body whose geometry is not loaded.
struct GSCBodyDisplayRecord
{
    int vtkId = 0;
    GSCFloatPointList points;
    GSCLongList triangleIndices; // of a point-only body: its point indices
    GSCLongList edgeIndices;     // two per segment; those of shared edges follow a -1
    GSCFloatPointList normals;
    GSCLongList normalIndices;
};

enum class BBChangeKind : int
{
    Created = 1,
    Deleted = 2,
    Survived = 3,
    Split = 4,
    Merged = 8,
    Transferred = 10
};

// A black-board event: what one entity (first) became (second) in the last operation.
// Created is 0 to id, deleted id to 0, survived id to id; a split leaves one event per piece.
struct GSCBBEvent
{
    BBChangeKind changeKind{};
    int firstId = 0;
    std::string firstPersistentId;
    VTKEntityType firstType{};
    int secondId = 0;
    std::string secondPersistentId;
    VTKEntityType secondType{};
};

struct GSCEntityInfo
{
    int partId = 0;
    std::string persistentId;
    VTKEntityType type{};
};

struct GSCMasterRecord
{
    GSCMatrix placement = identityMatrix; // of the master's first instance
};

struct MeasurePickData
{
    GSCPointStruct point;
    int vtkId = 0;
};

// A surface at one place: three perpendicular unit vectors, and the curvatures along the last two.
struct GSCSurfaceEvaluation
{
    GSCPointStruct normal;
    GSCPointStruct firstDirection;
    GSCPointStruct secondDirection;
    double firstCurvature = 0;
    double secondCurvature = 0;
};

struct GSCRemoveVertexOption
{
    bool ignoreAngle = false;
    double maxAngle = 0; // radians; a vertex at a sharper bend stays
};

struct GSCOperationResult
{
    GSCLongList created;
    GSCLongList deleted;
    GSCLongList modified;
};

} // namespace kvr::zolt::gsc
