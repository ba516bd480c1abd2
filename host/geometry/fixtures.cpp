/*
 * Builds small models by turning simple shapes into a kernel::BodyDescription and handing it to
 * the core's modeler. Every method that makes a body ends in add, which finds or makes the part,
 * places the body and gives it its name and colour. Shapes with a corner or base are described at
 * the origin and moved by their placement. The queries walk down from an id through the core, and
 * the lookups by point narrow that down to one entity.
 */
#include "host/geometry/fixtures.h"

#include "host/geometry/measuring.h"

#include <fmt/format.h>

namespace kvr::zolt::host {

using brep::Type;

namespace {

using Outline = std::vector<Point>;

constexpr int boxFaceCount = 6;

// Counter-clockwise as seen from the side that the cross product of the two sides points to.
Outline rectangle(const Point& corner, const Point& firstSide, const Point& secondSide)
{
    // With corner (0, 0, 0) and sides along x and y of length 1 this gives (0,0,0), (1,0,0),
    // (1,1,0), (0,1,0), which faces +z.
    return {corner, corner + firstSide, corner + firstSide + secondSide, corner + secondSide};
}

// The order of the outlines is relied on: describeBox and twoCells name faces by their index here.
// Opposite faces take their two sides in swapped order, so that both face outwards: z cross y
// points to -x, y cross z to +x.
std::vector<Outline> boxOutlines(const Point& corner, const Point& size)
{
    // Written as a negation so that a NaN size is refused too, since every comparison with NaN is
    // false.
    if (!(size.x > 0 && size.y > 0 && size.z > 0))
        throw GeometryError("a box needs a positive size");
    const Point x{size.x, 0, 0}, y{0, size.y, 0}, z{0, 0, size.z};
    return {rectangle(corner, z, y),     rectangle(corner + x, y, z), rectangle(corner, x, z),
            rectangle(corner + y, z, x), rectangle(corner, y, x),     rectangle(corner + z, x, y)};
}

kernel::BodyDescription describeBox(const Point& size)
{
    kernel::BodyDescription box = kernel::describePolygons(boxOutlines({}, size));
    // One region bounded by all six faces, given by their index in the outlines.
    box.regions = {{0, 1, 2, 3, 4, 5}};
    return box;
}

// Divides a flat triangle into the square of `divisions` smaller ones, row by row from its first corner.
void subdivide(const gsc::GSCFacetStruct& facet, std::uint32_t divisions, const gsc::GSCFloatPointList& corners,
               std::vector<QEFFloat3>& points, std::vector<gsc::GSCFacetStruct>& facets)
{
    const Point apex = toDouble3(corners[facet.points[0]]);
    const Point left = toDouble3(corners[facet.points[1]]);
    // Row r starts r steps down the side from the first to the second corner and goes across
    // parallel to the side from the second to the third, so it has r + 1 points.
    const Point down = (left - apex) * (1.0 / divisions);
    const Point across = (toDouble3(corners[facet.points[2]]) - left) * (1.0 / divisions);
    for (std::uint32_t row = 0; row <= divisions; ++row) {
        for (std::uint32_t place = 0; place <= row; ++place) {
            const auto here = static_cast<std::uint32_t>(points.size());
            points.push_back(toFloat3(apex + down * row + across * place));
            if (place == 0)
                continue;
            // The point one row up and one place to the left. The row above has as many points as
            // this row's number, so the way back is row + 1: in row 2, place 1 is the facet's
            // point 4, and 4 - 2 - 1 gives point 1.
            const std::uint32_t aboveLeft = here - row - 1;
            facets.push_back({{aboveLeft, here - 1, here}, facet.normals});
            // The last point of a row has no neighbour up and to the right, so row r adds 2r - 1
            // triangles, and all rows together add the square of divisions.
            if (place < row)
                facets.push_back({{aboveLeft, here, aboveLeft + 1}, facet.normals});
        }
    }
}

} // namespace

Fixtures::Fixtures(GeometryCore& core) : m_core(core) {}

Fixtures::~Fixtures() = default;

int Fixtures::part(const std::string& name, int assemblyId)
{
    return m_core.modeler().addPart(assemblyId ? assemblyId : m_core.rootAssembly(), name);
}

int Fixtures::assembly(const std::string& name, int parentId)
{
    return m_core.modeler().addAssembly(parentId ? parentId : m_core.rootAssembly(), name);
}

int Fixtures::masterPart(const std::string& name)
{
    // The 0 goes to the modeler as it is, not replaced by the root assembly as in part, which
    // keeps the master out of every assembly.
    return m_core.modeler().addPart(0, name);
}

int Fixtures::instance(int assemblyId, int masterId, const Point& at, const std::string& name)
{
    return m_core.modeler().addInstance(assemblyId ? assemblyId : m_core.rootAssembly(), masterId, placement(at), name);
}

int Fixtures::box(const Point& corner, const Point& size, const BodyOptions& options)
{
    // Sizes are compared exactly. If describing the box throws, the slot stays empty and the next
    // call with this size tries again.
    std::unique_ptr<kernel::BodyDescription>& box = m_boxes[{size.x, size.y, size.z}];
    if (!box)
        box = std::make_unique<kernel::BodyDescription>(describeBox(size));
    return add(*box, corner, options);
}

int Fixtures::denseBox(std::size_t triangles, const BodyOptions& options)
{
    const double perFacet = static_cast<double>(triangles) / (2 * boxFaceCount);
    // Each of the 12 triangles of a plain box becomes divisions squared. For 100 triangles, 100 /
    // 12 is about 8.33, its root 2.89 is rounded up to 3, and the box gets 12 * 9 = 108. The lower
    // bound of 1 keeps a request for 0 a plain box.
    const auto divisions = static_cast<std::uint32_t>(std::max(std::ceil(std::sqrt(perFacet)), 1.0));
    kernel::BodyDescription box = describeBox({1, 1, 1});
    // The old corners are taken out because the old facets still index them, while box.points is
    // filled anew from index 0.
    const gsc::GSCFloatPointList corners = std::exchange(box.points, {});
    for (kernel::BodyDescription::Face& face : box.faces) {
        // The loop walks the list taken out of the face, so adding to face.facets cannot disturb
        // it.
        for (const gsc::GSCFacetStruct& facet : std::exchange(face.facets, {}))
            subdivide(facet, divisions, corners, box.points.edit(), face.facets.edit());
    }
    return add(box, {}, options);
}

int Fixtures::twoCells(const Point& corner, const Point& cellSize, const BodyOptions& options)
{
    std::vector<Outline> outlines = boxOutlines({}, cellSize);
    const std::vector<Outline> neighbour = boxOutlines({cellSize.x, 0, 0}, cellSize);
    // The neighbour's first outline, its -x face, is left out: the +x face of the first box lies
    // in the same place and serves both. That leaves 6 + 5 = 11 faces.
    outlines.insert(outlines.end(), neighbour.begin() + 1, neighbour.end());
    kernel::BodyDescription cells = kernel::describePolygons(outlines);
    constexpr int sharedFace = 1;
    // Face 1 is the first box's +x face. The neighbour's remaining faces, +x to +z, have moved to
    // indices 6 to 10.
    cells.regions = {{0, sharedFace, 2, 3, 4, 5}, {sharedFace, 6, 7, 8, 9, 10}};
    return add(cells, corner, options);
}

int Fixtures::cylinder(const Point& base, double radius, double height, const BodyOptions& options)
{
    return add(kernel::describeCylinder(radius, height), base, options);
}

int Fixtures::sheet(int quads, const Point& corner, double quadWidth, double depth, const BodyOptions& options)
{
    std::vector<Outline> outlines;
    for (int i = 0; i < quads; ++i) {
        // Neighbours must compute the very same corners to be joined.
        const double left = i * quadWidth, right = (i + 1) * quadWidth;
        outlines.push_back({{left, 0, 0}, {right, 0, 0}, {right, depth, 0}, {left, depth, 0}});
    }
    return add(kernel::describePolygons(outlines), corner, options);
}

int Fixtures::polygons(const std::vector<Outline>& outlines, const BodyOptions& options)
{
    return add(kernel::describePolygons(outlines), {}, options);
}

int Fixtures::generalBody(const Point& corner, double size, const BodyOptions& options)
{
    const Point spine{0, size, 0};
    // All three squares have the spine as a side. The first two lie flat to the left and right of
    // it and face +z; the third stands upright and faces +x.
    return add(kernel::describePolygons({rectangle({}, spine, {-size, 0, 0}), rectangle({}, {size, 0, 0}, spine),
                                         rectangle({}, spine, {0, 0, size})}),
               corner, options);
}

int Fixtures::wire(const std::vector<Point>& points, const BodyOptions& options)
{
    return add(kernel::describePolyline(points), {}, options);
}

int Fixtures::pointBody(const Point& position, const BodyOptions& options)
{
    return add({.vertices = {position}}, {}, options);
}

Ids Fixtures::regions(int id) const
{
    return m_core.below(id, Type::Region);
}

Ids Fixtures::faces(int id) const
{
    return m_core.below(id, Type::Face);
}

Ids Fixtures::edges(int id) const
{
    return m_core.below(id, Type::Edge);
}

Ids Fixtures::vertices(int id) const
{
    return m_core.below(id, Type::Vertex);
}

int Fixtures::faceAt(int id, const Point& point) const
{
    return entityAt(id, Type::Face, point);
}

int Fixtures::edgeAt(int id, const Point& point) const
{
    return entityAt(id, Type::Edge, point);
}

int Fixtures::vertexAt(int id, const Point& point) const
{
    return entityAt(id, Type::Vertex, point);
}

int Fixtures::add(const kernel::BodyDescription& description, const Point& offset, const BodyOptions& options)
{
    // Checked before a part is made, so a refused body leaves no empty part behind and uses up no
    // number.
    if (description.vertices.empty())
        throw GeometryError("a body needs some geometry");
    Modeler& modeler = m_core.modeler();
    // The count goes up only when a part has to be made, so the first one is "Part 1" whatever
    // bodies went into given parts before.
    const int partId = options.part ? options.part : part(fmt::format("Part {}", ++m_unnamedPartCount));
    const int id = modeler.addBody(partId, description, placement(offset), options.faceted);
    modeler.rename(id, options.name);
    if (options.color)
        modeler.recolor(id, *options.color);
    return id;
}

int Fixtures::entityAt(int id, Type type, const Point& point) const
{
    // Several entities can pass through one point, such as two faces at their common edge, and
    // then the first found is answered. To pick out one face, give a point inside it.
    const Ids found = brep::passingThrough(m_core.store(), m_core.below(id, type), point);
    if (found.empty())
        throw GeometryError(
            fmt::format("nothing of entity {} passes through ({}, {}, {})", id, point.x, point.y, point.z));
    return found.front();
}

} // namespace kvr::zolt::host
