// Exact geometry, behind a face that shows nothing of Open CASCADE: making shapes, and describing them as bodies.
// Whatever cannot be done throws GeometryError.
#pragma once

#include "host/geometry/basics.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class TopLoc_Location;
class TopoDS_Shape;

namespace kvr::zolt::host::kernel {

using Shape = std::shared_ptr<const TopoDS_Shape>;
// Where a placement puts the shapes of its part: one location for all of them, so that they stay the same shapes as
// each other. Null leaves them where they are.
using Location = std::shared_ptr<const TopLoc_Location>;

// The topology and tessellation of one body. Its entities name each other by their index in these lists.
struct BodyDescription
{
    struct Face
    {
        Shape shape;
        QEFSequence<gsc::GSCFacetStruct> facets; // uses points and normals that no other face uses
        std::vector<int> edges;                  // one per fin: a seam is there twice
    };
    struct Edge
    {
        Shape shape;
        gsc::GSCFloatPointList polyline;
        std::vector<int> vertices; // start, then end; a closed edge has one
    };

    std::vector<std::vector<int>> regions; // their faces; a face looks out of the first region that has it
    std::vector<Face> faces;
    std::vector<Edge> edges;
    std::vector<Point> vertices;
    gsc::GSCFloatPointList points;
    gsc::GSCFloatPointList normals;
    // Not drawn, and not among `faces`, `edges` and `vertices`: faces that no way of meshing covered, edges that the
    // sampler could not draw, and those and vertices whose points single precision cannot hold.
    std::size_t unmeshedFaces = 0;
    std::size_t farFaces = 0;
    // Drawn, and among `faces`: faces whose mesh strays from their surface or from a border that does not close, to
    // an area more than `largestAreaError` from their own, and faces that their body lists more than once.
    std::size_t strayFaces = 0;
    std::size_t repeatedFaces = 0;
    std::size_t unsampledEdges = 0;
    std::size_t farEdges = 0;
    std::size_t farVertices = 0;
};

// How far the area of a face as it is drawn may be from its exact area, as a share of that, untold.
constexpr double largestAreaError = 0.02;

// An assembly, or a part with its bodies and where the file places them.
struct ImportedNode
{
    // A part placed many times is described once, in its own coordinates, and each of its placements holds no more
    // than where it goes.
    struct Body
    {
        std::shared_ptr<const BodyDescription> description;
        gsc::GSCMatrix placement = gsc::identityMatrix; // into model coordinates
        Location location;                              // the same for exact shapes; null for the identity
        std::optional<gsc::GSCColor> color;
    };

    std::string name;
    std::vector<ImportedNode> children;
    std::vector<Body> bodies;
};

struct ImportedFile
{
    std::vector<ImportedNode> roots; // each holds some geometry, and there is at least one
    std::vector<std::string> losses; // one line for each kind of entity of the file that could not be read
};

// Reading stops once the time allowed has passed (by default that of the file's reading bounds, in
// host/support/readingguard.h, as the weigh of its model widens them), and throws GeometryError with the reason
// `overtime` gives there.
ImportedFile readFile(const std::filesystem::path& file, std::optional<std::chrono::milliseconds> allowed = {});
// An imported body in model coordinates. Its faces share their facets with the description.
BodyDescription placedDescription(const ImportedNode::Body& body);

// Faces come in the order of their outlines, which run counter-clockwise. Edges run towards the greater x, y, z.
BodyDescription describePolygons(const std::vector<std::vector<Point>>& outlines);
BodyDescription describePolyline(const std::vector<Point>& points);
BodyDescription describeCylinder(double radius, double height);
// The pieces into which a plane cuts a face.
BodyDescription describeSplitFace(const Shape& face, const Point& onPlane, const Point& normal);

Shape makeVertex(const Point& position);
Shape makeSegment(const Point& start, const Point& end);
Shape makeArc(const Point& start, const Point& through, const Point& end);
// A full circle in a plane of constant z.
Shape makeCircle(const Point& start, const Point& opposite);
Shape makeEllipse(const Point& center, const Point& majorEnd, const Point& minorEnd);
Shape makeSpline(const std::vector<Point>& through);
Shape makeCompound(const std::vector<Shape>& shapes);

Shape reversedFace(const Shape& face);
// The two edges before and after a point inside an edge.
std::array<Shape, 2> splitEdge(const Shape& edge, const Point& at);
// One edge that runs along the first to the joint and on along the second.
Shape joinEdges(const Shape& first, const Shape& second, const Point& joint);
// One face in place of two neighbours that lie on one surface.
Shape joinFaces(const Shape& first, const Shape& second);

// Points along an edge from its start to its end, close enough to draw it.
std::vector<Point> sampleEdge(const Shape& edge);

// A shape of a part where a placement puts it.
Shape located(const Shape& shape, const Location& location);

// Gives moved copies of shapes, which share their geometry with the originals. All that one motion moves from one place
// gets one location, shapes and the locations of placements alike, so that a face's edges stay the same shapes as its
// body's edges, moved alike.
class Motion
{
public:
    // The matrix must be rigid.
    explicit Motion(const gsc::GSCMatrix& matrix);

    Shape operator()(const Shape& shape) const;
    // Where the shapes that the location puts are moved to.
    Location operator()(const Location& location) const;

private:
    struct Followers;
    std::shared_ptr<Followers> m_followers;
};

inline Motion motionOf(const gsc::GSCMatrix& matrix)
{
    return Motion(matrix);
}

} // namespace kvr::zolt::host::kernel
