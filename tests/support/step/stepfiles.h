// STEP files made at run time, by the tests and by the bench: a numbering writer of records, the makers of a few
// models, and a seed file of a box of 10 by 20 by 30 in a product of its own or at the end of a chain of assemblies, to
// which a test adds the records that it is about. It needs fmt alone.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace kvr::zolt::test::step {

// Numbers the records that it is given, and writes them as a file.
class StepWriter
{
public:
    std::string add(const std::string& record)
    {
        m_data += fmt::format("#{}={};\n", ++m_count, record);
        return reference(m_count);
    }
    // The number of the record that is added next, or of one `later` after it: for references to itself or ahead.
    std::string upcoming(int later = 0) const { return reference(m_count + 1 + later); }
    // A number for a record that is written later, once what it refers to is numbered.
    std::string reserve() { return reference(++m_count); }
    void fill(const std::string& number, const std::string& record) { m_data += number + "=" + record + ";\n"; }

    std::string text() const
    {
        return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\n"
               "FILE_NAME('seed','2026-01-01T00:00:00',(''),(''),'','','');\n"
               "FILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }'));\nENDSEC;\nDATA;\n" +
               m_data + "ENDSEC;\nEND-ISO-10303-21;\n";
    }

private:
    static std::string reference(int number) { return "#" + std::to_string(number); }

    std::string m_data;
    int m_count = 0;
};

using Records = std::function<void(StepWriter&)>;

inline std::string list(const std::vector<std::string>& items)
{
    return "(" + fmt::format("{}", fmt::join(items, ",")) + ")";
}

inline std::string point(StepWriter& step, double x, double y, double z)
{
    return step.add(fmt::format("CARTESIAN_POINT('',({:.1f},{:.1f},{:.1f}))", x, y, z));
}

inline std::string direction(StepWriter& step, double x, double y, double z)
{
    return step.add(fmt::format("DIRECTION('',({:.1f},{:.1f},{:.1f}))", x, y, z));
}

// A solid box with a corner at the origin, its faces planes bounded by lines.
inline std::string box(StepWriter& step, const std::array<double, 3>& size)
{
    using Corner = std::array<int, 3>;
    std::map<Corner, std::string> vertices;
    std::map<std::pair<Corner, Corner>, std::string> edges;
    const auto at = [&](const Corner& corner) {
        return point(step, corner[0] * size[0], corner[1] * size[1], corner[2] * size[2]);
    };
    // The edge from `from` to `to`, made once in the direction of the greater coordinate.
    const auto orientedEdge = [&](Corner from, Corner to) {
        const bool forward = from < to;
        if (!forward)
            std::swap(from, to);
        for (const Corner& corner : {from, to}) {
            if (!vertices.contains(corner))
                vertices[corner] = step.add("VERTEX_POINT(''," + at(corner) + ")");
        }
        auto& edge = edges[{from, to}];
        if (edge.empty()) {
            const std::string along = direction(step, to[0] - from[0], to[1] - from[1], to[2] - from[2]);
            const double length = std::abs(to[0] - from[0]) * size[0] + std::abs(to[1] - from[1]) * size[1] +
                                  std::abs(to[2] - from[2]) * size[2];
            const std::string vector = step.add(fmt::format("VECTOR('',{},{:.1f})", along, length));
            const std::string line = step.add("LINE(''," + at(from) + "," + vector + ")");
            edge = step.add("EDGE_CURVE(''," + vertices[from] + "," + vertices[to] + "," + line + ",.T.)");
        }
        return step.add("ORIENTED_EDGE('',*,*," + edge + (forward ? ",.T.)" : ",.F.)"));
    };
    std::vector<std::string> faces;
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (int side = 0; side < 2; ++side) {
            const auto corner = [&](int a, int b) {
                Corner c{};
                c[axis] = side;
                c[u] = a;
                c[v] = b;
                return c;
            };
            // Counter-clockwise seen from outside.
            std::vector<Corner> outline{corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
            if (side == 0)
                std::ranges::reverse(outline);
            std::vector<std::string> loop;
            for (std::size_t i = 0; i < outline.size(); ++i)
                loop.push_back(orientedEdge(outline[i], outline[(i + 1) % outline.size()]));
            const std::string bound =
                step.add("FACE_OUTER_BOUND(''," + step.add("EDGE_LOOP(''," + list(loop) + ")") + ",.T.)");
            std::array<double, 3> normal{}, across{};
            normal[axis] = side == 0 ? -1 : 1;
            across[u] = 1;
            const std::string placement = step.add("AXIS2_PLACEMENT_3D(''," + at(corner(0, 0)) + "," +
                                                   direction(step, normal[0], normal[1], normal[2]) + "," +
                                                   direction(step, across[0], across[1], across[2]) + ")");
            const std::string plane = step.add("PLANE(''," + placement + ")");
            faces.push_back(step.add("ADVANCED_FACE('',(" + bound + ")," + plane + ",.T.)"));
        }
    }
    return step.add("MANIFOLD_SOLID_BREP('box'," + step.add("CLOSED_SHELL(''," + list(faces) + ")") + ")");
}

// A solid right prism on a regular polygon of `sides` corners at `radius` about the z axis, from z = 0 to `height`:
// `sides` + 2 planar faces bounded by lines, as a board's part of many faces is written.
inline std::string prism(StepWriter& step, int sides, double radius, double height)
{
    const auto exact = [&](const char* kind, double x, double y, double z) {
        return step.add(fmt::format("{}('',({:.12f},{:.12f},{:.12f}))", kind, x, y, z));
    };
    const double turn = 2 * std::acos(-1.0) / sides;
    std::array<std::vector<std::string>, 2> points, vertices;
    for (int level = 0; level < 2; ++level) {
        for (int k = 0; k < sides; ++k) {
            points[level].push_back(
                exact("CARTESIAN_POINT", radius * std::cos(k * turn), radius * std::sin(k * turn), level * height));
            vertices[level].push_back(step.add("VERTEX_POINT(''," + points[level].back() + ")"));
        }
    }
    const auto edge = [&](int fromLevel, int from, int toLevel, int to) {
        const double dx = radius * (std::cos(to * turn) - std::cos(from * turn));
        const double dy = radius * (std::sin(to * turn) - std::sin(from * turn));
        const double dz = (toLevel - fromLevel) * height;
        const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
        const std::string along = exact("DIRECTION", dx / length, dy / length, dz / length);
        const std::string vector = step.add(fmt::format("VECTOR('',{},{:.12f})", along, length));
        const std::string line = step.add("LINE(''," + points[fromLevel][from] + "," + vector + ")");
        return step.add("EDGE_CURVE(''," + vertices[fromLevel][from] + "," + vertices[toLevel][to] + "," + line +
                        ",.T.)");
    };
    std::array<std::vector<std::string>, 2> rims;
    std::vector<std::string> uprights;
    for (int k = 0; k < sides; ++k) {
        for (int level = 0; level < 2; ++level)
            rims[level].push_back(edge(level, k, level, (k + 1) % sides));
        uprights.push_back(edge(0, k, 1, k));
    }
    const auto oriented = [&](const std::string& edgeCurve, bool forward) {
        return step.add("ORIENTED_EDGE('',*,*," + edgeCurve + (forward ? ",.T.)" : ",.F.)"));
    };
    const auto face = [&](const std::vector<std::string>& loop, const std::string& origin, std::array<double, 3> normal,
                          std::array<double, 3> across) {
        const std::string bound =
            step.add("FACE_OUTER_BOUND(''," + step.add("EDGE_LOOP(''," + list(loop) + ")") + ",.T.)");
        const std::string placement =
            step.add("AXIS2_PLACEMENT_3D(''," + origin + "," + exact("DIRECTION", normal[0], normal[1], normal[2]) +
                     "," + exact("DIRECTION", across[0], across[1], across[2]) + ")");
        return step.add("ADVANCED_FACE('',(" + bound + ")," + step.add("PLANE(''," + placement + ")") + ",.T.)");
    };
    std::vector<std::string> faces;
    // Each side counter-clockwise seen from outside: along the bottom, up, back along the top, down.
    for (int k = 0; k < sides; ++k) {
        const int next = (k + 1) % sides;
        const double outward = (k + 0.5) * turn;
        faces.push_back(face({oriented(rims[0][k], true), oriented(uprights[next], true), oriented(rims[1][k], false),
                              oriented(uprights[k], false)},
                             points[0][k], {std::cos(outward), std::sin(outward), 0},
                             {-std::sin(outward), std::cos(outward), 0}));
    }
    std::vector<std::string> bottom, top;
    for (int k = sides - 1; k >= 0; --k)
        bottom.push_back(oriented(rims[0][k], false));
    for (int k = 0; k < sides; ++k)
        top.push_back(oriented(rims[1][k], true));
    faces.push_back(face(bottom, points[0][0], {0, 0, -1}, {1, 0, 0}));
    faces.push_back(face(top, points[1][0], {0, 0, 1}, {1, 0, 0}));
    return step.add("MANIFOLD_SOLID_BREP('prism'," + step.add("CLOSED_SHELL(''," + list(faces) + ")") + ")");
}

// A faceted solid box with a corner at the origin, each side cut into `cells` by `cells` squares and each square into
// two triangles: 12 * cells * cells faces, each of a plane of its own. With `sharedCorners` the triangles share their
// corners and are listed far from their neighbours, else each has three corners of its own, as exporters of meshes
// write them. Its record is the first of the file: hold it beside the box with "#1".
inline Records facetedBox(const std::array<double, 3>& size, int cells, bool sharedCorners = false)
{
    return [=](StepWriter& step) {
        const std::string solid = step.reserve();
        std::map<std::array<double, 3>, std::string> corners;
        const auto at = [&](const std::array<double, 3>& corner) {
            std::string& point = corners[corner];
            if (point.empty() || !sharedCorners)
                point = step.add(fmt::format("CARTESIAN_POINT('',({},{},{}))", corner[0], corner[1], corner[2]));
            return point;
        };
        std::vector<std::string> faces;
        for (int axis = 0; axis < 3; ++axis) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            for (int side = 0; side < 2; ++side) {
                const auto corner = [&](int a, int b) {
                    std::array<double, 3> c{};
                    c[axis] = side * size[axis];
                    c[u] = a * size[u] / cells;
                    c[v] = b * size[v] / cells;
                    return c;
                };
                std::array<double, 3> normal{}, across{};
                normal[axis] = side == 0 ? -1 : 1;
                across[u] = 1;
                const auto triangle = [&](const std::array<std::array<double, 3>, 3>& points) {
                    const std::string loop =
                        step.add("POLY_LOOP(''," + list({at(points[0]), at(points[1]), at(points[2])}) + ")");
                    const std::string bound = step.add("FACE_OUTER_BOUND(''," + loop + ",.T.)");
                    const std::string placement =
                        step.add("AXIS2_PLACEMENT_3D(''," + point(step, points[0][0], points[0][1], points[0][2]) +
                                 "," + direction(step, normal[0], normal[1], normal[2]) + "," +
                                 direction(step, across[0], across[1], across[2]) + ")");
                    faces.push_back(step.add("FACE_SURFACE('',(" + bound + ")," +
                                             step.add("PLANE(''," + placement + ")") + ",.T.)"));
                };
                for (int a = 0; a < cells; ++a) {
                    for (int b = 0; b < cells; ++b) {
                        // Counter-clockwise seen from outside.
                        std::array<std::array<double, 3>, 4> square{corner(a, b), corner(a + 1, b),
                                                                    corner(a + 1, b + 1), corner(a, b + 1)};
                        if (side == 0)
                            std::ranges::reverse(square);
                        triangle({square[0], square[1], square[2]});
                        triangle({square[0], square[2], square[3]});
                    }
                }
            }
        }
        // A step that is prime and larger than any count of faces here visits each face once, far from the last.
        constexpr std::size_t stride = 104'729;
        std::vector<std::string> listed;
        for (std::size_t i = 0; i < faces.size(); ++i)
            listed.push_back(faces[sharedCorners ? i * stride % faces.size() : i]);
        step.fill(solid, "FACETED_BREP('faceted'," + step.add("CLOSED_SHELL(''," + list(listed) + ")") + ")");
    };
}

// A solid prism of `sides` sides about the z axis, of radius 10 and height 5, its faces planes bounded by lines, its
// numbers written in full: sides + 2 faces, 3 * sides edges, 2 * sides vertices, and 4 * sides - 4 triangles. Its
// record is the first of the file: hold it beside the box with "#1".
inline Records prism(int sides)
{
    return [=](StepWriter& step) {
        using Vector = std::array<double, 3>;
        constexpr double radius = 10, height = 5;
        const std::string solid = step.reserve();
        const auto exactly = [&](const char* kind, const Vector& v) {
            return step.add(fmt::format("{}('',({:.15E},{:.15E},{:.15E}))", kind, v[0], v[1], v[2]));
        };
        const auto outwards = [&](double turn) {
            return Vector{std::cos(2 * std::numbers::pi * turn), std::sin(2 * std::numbers::pi * turn), 0};
        };
        // The bottom corners, then the top ones.
        std::vector<Vector> corners;
        std::vector<std::string> vertices;
        for (int level = 0; level < 2; ++level) {
            for (int i = 0; i < sides; ++i) {
                const Vector out = outwards(double(i) / sides);
                corners.push_back({radius * out[0], radius * out[1], level * height});
                vertices.push_back(step.add("VERTEX_POINT(''," + exactly("CARTESIAN_POINT", corners.back()) + ")"));
            }
        }
        const auto edge = [&](int from, int to) {
            const Vector& a = corners[from];
            const Vector along{corners[to][0] - a[0], corners[to][1] - a[1], corners[to][2] - a[2]};
            const double length = std::hypot(along[0], along[1], along[2]);
            const std::string direction =
                exactly("DIRECTION", {along[0] / length, along[1] / length, along[2] / length});
            const std::string line = step.add("LINE(''," + exactly("CARTESIAN_POINT", a) + "," +
                                              step.add(fmt::format("VECTOR('',{},{:.15E})", direction, length)) + ")");
            return step.add("EDGE_CURVE(''," + vertices[from] + "," + vertices[to] + "," + line + ",.T.)");
        };
        std::vector<std::string> bottom, top, up;
        for (int i = 0; i < sides; ++i) {
            bottom.push_back(edge(i, (i + 1) % sides));
            top.push_back(edge(sides + i, sides + (i + 1) % sides));
            up.push_back(edge(i, sides + i));
        }
        const auto oriented = [&](const std::string& edge, bool forward) {
            return step.add("ORIENTED_EDGE('',*,*," + edge + (forward ? ",.T.)" : ",.F.)"));
        };
        std::vector<std::string> faces;
        const auto face = [&](const std::vector<std::string>& loop, const Vector& at, const Vector& normal,
                              const Vector& across) {
            const std::string bound =
                step.add("FACE_OUTER_BOUND(''," + step.add("EDGE_LOOP(''," + list(loop) + ")") + ",.T.)");
            const std::string placement =
                step.add("AXIS2_PLACEMENT_3D(''," + exactly("CARTESIAN_POINT", at) + "," +
                         exactly("DIRECTION", normal) + "," + exactly("DIRECTION", across) + ")");
            faces.push_back(
                step.add("ADVANCED_FACE('',(" + bound + ")," + step.add("PLANE(''," + placement + ")") + ",.T.)"));
        };
        // Counter-clockwise seen from outside.
        std::vector<std::string> under, over;
        for (int i = sides - 1; i >= 0; --i)
            under.push_back(oriented(bottom[i], false));
        for (int i = 0; i < sides; ++i)
            over.push_back(oriented(top[i], true));
        face(under, {0, 0, 0}, {0, 0, -1}, {1, 0, 0});
        face(over, {0, 0, height}, {0, 0, 1}, {1, 0, 0});
        for (int i = 0; i < sides; ++i) {
            const int next = (i + 1) % sides;
            face({oriented(bottom[i], true), oriented(up[next], true), oriented(top[i], false), oriented(up[i], false)},
                 corners[i], outwards((i + 0.5) / sides), {0, 0, 1});
        }
        step.fill(solid, "MANIFOLD_SOLID_BREP('prism'," + step.add("CLOSED_SHELL(''," + list(faces) + ")") + ")");
    };
}

// A face in the plane z = 0, its normal up, bounded by loops of oriented edges: the first the outer one.
inline std::string planeFace(StepWriter& step, const std::vector<std::vector<std::string>>& loops)
{
    const std::string placement = step.add("AXIS2_PLACEMENT_3D(''," + point(step, 0, 0, 0) + "," +
                                           direction(step, 0, 0, 1) + "," + direction(step, 1, 0, 0) + ")");
    const std::string plane = step.add("PLANE(''," + placement + ")");
    std::vector<std::string> bounds;
    for (std::size_t i = 0; i < loops.size(); ++i) {
        const std::string loop = step.add("EDGE_LOOP(''," + list(loops[i]) + ")");
        const std::string kind = i == 0 ? "FACE_OUTER_BOUND" : "FACE_BOUND";
        bounds.push_back(step.add(kind + "(''," + loop + ",.T.)"));
    }
    return step.add("ADVANCED_FACE(''," + list(bounds) + "," + plane + ",.T.)");
}

// Styles `item` with the surface colour `colour`, a record such as "COLOUR_RGB('',1.,0.4,0.)", as exporters write
// it: the styled item is not held by any representation, and the colour pass finds it among the records.
inline std::string styled(StepWriter& step, const std::string& item, const std::string& colour)
{
    const std::string fill =
        step.add("FILL_AREA_STYLE('',(" + step.add("FILL_AREA_STYLE_COLOUR(''," + step.add(colour) + ")") + "))");
    const std::string side =
        step.add("SURFACE_SIDE_STYLE('',(" + step.add("SURFACE_STYLE_FILL_AREA(" + fill + ")") + "))");
    const std::string usage = step.add("SURFACE_STYLE_USAGE(.BOTH.," + side + ")");
    return step.add("STYLED_ITEM('',(" + step.add("PRESENTATION_STYLE_ASSIGNMENT((" + usage + "))") + ")," + item +
                    ")");
}

// The closed polygon through `corners` in the plane z = 0, one line for each side, as oriented edges in that order; or
// in the order of the corners' indices in `order`, which may pass a corner twice.
inline std::vector<std::string> polygon(StepWriter& step, const std::vector<std::array<double, 2>>& corners,
                                        std::vector<std::size_t> order = {})
{
    if (order.empty()) {
        for (std::size_t i = 0; i < corners.size(); ++i)
            order.push_back(i);
    }
    std::vector<std::string> vertices, edges;
    for (const auto& [x, y] : corners)
        vertices.push_back(step.add("VERTEX_POINT(''," + point(step, x, y, 0) + ")"));
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::size_t from = order[i], to = order[(i + 1) % order.size()];
        const double dx = corners[to][0] - corners[from][0], dy = corners[to][1] - corners[from][1];
        const double length = std::hypot(dx, dy);
        const std::string along = step.add(fmt::format("DIRECTION('',({},{},0.))", dx / length, dy / length));
        const std::string vector = step.add(fmt::format("VECTOR('',{},{})", along, length));
        const std::string line =
            step.add("LINE(''," + point(step, corners[from][0], corners[from][1], 0) + "," + vector + ")");
        const std::string edge =
            step.add("EDGE_CURVE(''," + vertices[from] + "," + vertices[to] + "," + line + ",.T.)");
        edges.push_back(step.add("ORIENTED_EDGE('',*,*," + edge + ",.T.)"));
    }
    return edges;
}

// A circle of `radius` about (x, y) in the plane z = 0, one edge from a vertex to itself, run clockwise seen from
// above as a hole in an upward face is; or counter-clockwise, as its outer loop is, where `outer`.
inline std::vector<std::string> hole(StepWriter& step, double x, double y, double radius, bool outer = false)
{
    const std::string vertex = step.add("VERTEX_POINT(''," + point(step, x + radius, y, 0) + ")");
    const std::string placement = step.add("AXIS2_PLACEMENT_3D(''," + point(step, x, y, 0) + "," +
                                           direction(step, 0, 0, 1) + "," + direction(step, 1, 0, 0) + ")");
    const std::string circle = step.add(fmt::format("CIRCLE('',{},{})", placement, radius));
    const std::string edge = step.add("EDGE_CURVE(''," + vertex + "," + vertex + "," + circle + ",.T.)");
    return {step.add("ORIENTED_EDGE('',*,*," + edge + (outer ? ",.T.)" : ",.F.)"))};
}

// The corners of a square of sides twice `radius` about (x, y), clockwise seen from above as a hole's.
inline std::vector<std::array<double, 2>> squareAbout(double x, double y, double radius)
{
    return {{x - radius, y - radius}, {x - radius, y + radius}, {x + radius, y + radius}, {x + radius, y - radius}};
}

// The shape of the holes of a plate: a circle, or a square of sides twice its radius.
enum class Hole
{
    round,
    square
};

inline constexpr double plateCell = 10;

// A plate in the plane z = 0 of cells of `plateCell` square in rows of `columns`, each of the first `holes` cells with
// a hole of `radius` about its centre, run clockwise: as many rows as those holes fill.
inline std::string perforatedFace(StepWriter& step, int columns, int holes, double radius, Hole shape = Hole::round)
{
    constexpr double cell = plateCell;
    const int rows = (holes + columns - 1) / columns;
    std::vector<std::vector<std::string>> loops{
        polygon(step, {{0, 0}, {cell * columns, 0}, {cell * columns, cell * rows}, {0, cell * rows}})};
    for (int i = 0; i < holes; ++i) {
        const double x = cell * (i % columns) + cell / 2, y = cell * (i / columns) + cell / 2;
        loops.push_back(shape == Hole::round ? hole(step, x, y, radius) : polygon(step, squareAbout(x, y, radius)));
    }
    return planeFace(step, loops);
}

// Faces as a surface model of their own, its record the first of the file: hold it beside the box with "#1".
inline Records surfaceModel(const std::function<std::vector<std::string>(StepWriter&)>& faces)
{
    return [=](StepWriter& step) {
        const std::string model = step.reserve();
        const std::string shell = step.add("OPEN_SHELL(''," + list(faces(step)) + ")");
        step.fill(model, "SHELL_BASED_SURFACE_MODEL('',(" + shell + "))");
    };
}

inline constexpr const char* millimetre = "( LENGTH_UNIT() NAMED_UNIT(*) SI_UNIT(.MILLI.,.METRE.) )";

// What the seed is made of, and what is added to it.
struct Seed
{
    int levels = 0;                      // of assemblies above the product that holds the box
    int times = 1;                       // that each assembly holds the next
    int mappings = 0;                    // of representations above the box's, each mapping the one below twice
    int nestedMappings = 0;              // of representations above those, each mapping the one below once
    bool turned = false;                 // each of the `mappings` turns its second copy by an angle of its own
    std::string lengthUnit = millimetre; // the record, or a reference to one that `records` adds
    // Records before all others, numbered from #1.
    Records records = [](StepWriter&) {};
    // Records after all others, given the product definitions from the outermost down.
    std::function<void(StepWriter&, const std::vector<std::string>&)> occurrences = [](auto&, auto&) {};
    // A record that the box's representation holds beside the box.
    std::string alsoHeld;
    // False leaves the box out, and the representation holds `alsoHeld` alone.
    bool withBox = true;
    // A change to the whole text.
    std::function<std::string(std::string)> edit = [](std::string text) { return text; };
    // Relates the box's representation to that of a second box, as often as there are entries; true relates it
    // the other way round.
    std::vector<bool> relationships;
};

struct Context
{
    std::string application, product, definition, representation, origin;
};

inline Context contextOf(StepWriter& step, const std::string& lengthUnit)
{
    Context context;
    context.application = step.add("APPLICATION_CONTEXT('automotive design')");
    step.add("APPLICATION_PROTOCOL_DEFINITION('international standard','automotive_design',2000," +
             context.application + ")");
    context.product = step.add("PRODUCT_CONTEXT(''," + context.application + ",'mechanical')");
    context.definition = step.add("PRODUCT_DEFINITION_CONTEXT('part definition'," + context.application + ",'design')");
    const std::string length = lengthUnit.starts_with("#") ? lengthUnit : step.add(lengthUnit);
    const std::string angle = step.add("( NAMED_UNIT(*) PLANE_ANGLE_UNIT() SI_UNIT($,.RADIAN.) )");
    const std::string solidAngle = step.add("( NAMED_UNIT(*) SI_UNIT($,.STERADIAN.) SOLID_ANGLE_UNIT() )");
    const std::string uncertainty =
        step.add("UNCERTAINTY_MEASURE_WITH_UNIT(LENGTH_MEASURE(1.E-07)," + length + ",'distance_accuracy_value','')");
    context.representation = step.add("( GEOMETRIC_REPRESENTATION_CONTEXT(3) GLOBAL_UNCERTAINTY_ASSIGNED_CONTEXT((" +
                                      uncertainty + ")) GLOBAL_UNIT_ASSIGNED_CONTEXT(" +
                                      list({length, angle, solidAngle}) + ") REPRESENTATION_CONTEXT('',''))");
    context.origin = step.add("AXIS2_PLACEMENT_3D(''," + point(step, 0, 0, 0) + "," + direction(step, 0, 0, 1) + "," +
                              direction(step, 1, 0, 0) + ")");
    return context;
}

// A representation that maps `mapped` once at each of `offsets` along x.
// Every copy after the first is turned about the x axis, so that its z axis leans by `tilt` towards -y.
inline std::string mappedAt(StepWriter& step, const Context& context, const std::string& mapped,
                            const std::vector<double>& offsets, double tilt = 0)
{
    const std::string map = step.add("REPRESENTATION_MAP(" + context.origin + "," + mapped + ")");
    std::vector<std::string> items;
    for (const double x : offsets) {
        const double lean = items.empty() ? 0 : -tilt;
        const std::string target = step.add("AXIS2_PLACEMENT_3D(''," + point(step, x, 0, 0) + "," +
                                            direction(step, 0, lean, 1) + "," + direction(step, 1, 0, 0) + ")");
        items.push_back(step.add("MAPPED_ITEM(''," + map + "," + target + ")"));
    }
    items.push_back(context.origin);
    return step.add("SHAPE_REPRESENTATION(''," + list(items) + "," + context.representation + ")");
}

// Products nested `levels` deep, each holding one occurrence of the next, the last holding the box.
inline std::string seedFile(const Seed& seed)
{
    StepWriter step;
    seed.records(step);
    const Context context = contextOf(step, seed.lengthUnit);
    std::vector<std::string> definitions, representations;
    for (int level = 0; level <= seed.levels; ++level) {
        const std::string product = step.add(fmt::format("PRODUCT('P{0}','P{0}','',({1}))", level, context.product));
        const std::string formation = step.add("PRODUCT_DEFINITION_FORMATION('',''," + product + ")");
        definitions.push_back(step.add("PRODUCT_DEFINITION('design',''," + formation + "," + context.definition + ")"));
        const std::string shape = step.add("PRODUCT_DEFINITION_SHAPE('',''," + definitions.back() + ")");
        const std::string items = level < seed.levels ? ""
                                                      : (seed.withBox ? box(step, {10, 20, 30}) + "," : "") +
                                                            (seed.alsoHeld.empty() ? "" : seed.alsoHeld + ",");
        representations.push_back(
            step.add((level < seed.levels ? "SHAPE_REPRESENTATION('',(" : "ADVANCED_BREP_SHAPE_REPRESENTATION('',(") +
                     items + context.origin + ")," + context.representation + ")"));
        std::string shown = representations.back();
        for (int mapping = 0; level == seed.levels && mapping < seed.mappings; ++mapping)
            shown = mappedAt(step, context, shown, {0, 50.0 * (1 << mapping)}, seed.turned ? 0.1 * (mapping + 1) : 0);
        for (int mapping = 0; level == seed.levels && mapping < seed.nestedMappings; ++mapping)
            shown = mappedAt(step, context, shown, {0});
        step.add("SHAPE_DEFINITION_REPRESENTATION(" + shape + "," + shown + ")");
    }
    for (int placed = 0; placed < seed.levels * seed.times; ++placed) {
        const int level = placed % seed.levels;
        const std::string occurrence = step.add(fmt::format("NEXT_ASSEMBLY_USAGE_OCCURRENCE('N{}','','',{},{},$)",
                                                            level, definitions[level], definitions[level + 1]));
        const std::string shape = step.add("PRODUCT_DEFINITION_SHAPE('',''," + occurrence + ")");
        const std::string placing =
            step.add("ITEM_DEFINED_TRANSFORMATION('',''," + context.origin + "," + context.origin + ")");
        const std::string relationship = step.add(
            "( REPRESENTATION_RELATIONSHIP('',''," + representations[level + 1] + "," + representations[level] +
            ") REPRESENTATION_RELATIONSHIP_WITH_TRANSFORMATION(" + placing + ") SHAPE_REPRESENTATION_RELATIONSHIP() )");
        step.add("CONTEXT_DEPENDENT_SHAPE_REPRESENTATION(" + relationship + "," + shape + ")");
    }
    if (!seed.relationships.empty()) {
        const std::string second = step.add("ADVANCED_BREP_SHAPE_REPRESENTATION('',(" + box(step, {1, 2, 3}) + "," +
                                            context.origin + ")," + context.representation + ")");
        for (const bool reversed : seed.relationships) {
            const auto [from, to] =
                reversed ? std::pair(second, representations.back()) : std::pair(representations.back(), second);
            step.add("SHAPE_REPRESENTATION_RELATIONSHIP('',''," + from + "," + to + ")");
        }
    }
    seed.occurrences(step, definitions);
    return seed.edit(step.text());
}

inline std::string repeated(const std::string& item, std::size_t times, const std::string& separator = ",")
{
    std::string text;
    text.reserve(times * (item.size() + separator.size()));
    for (std::size_t i = 0; i < times; ++i)
        text += (i > 0 ? separator : "") + item;
    return text;
}

inline constexpr const char* oneBox = "bodies=1 faces=6 edges=12 vertices=8 triangles=12 area=2200\n";

// An assembly that holds `count` occurrences side by side, 20 apart along x: of one product that holds the box, or of
// as many products of their own, each holding a line of length 10 along y, or a box of its own.
struct Breadth
{
    enum class Placing
    {
        OneProduct,
        EachItsOwn
    };
    Placing placing = Placing::OneProduct;
    int count = 1;
    // Products of their own each hold a box in place of the line.
    bool boxes = false;
    // Relationships written from the assembly's representation to the placed one's, the other way round from the
    // occurrences: the placement is then the inverse of the transformation.
    bool reversed = false;
    // One product holds a prism of so many sides, of radius 5 and height 2, in place of the box: sides + 2 faces.
    int prismSides = 0;
    // Placements in rows of so many, 20 apart along y; none lays them all in one row.
    int columns = 0;
    // Every so many occurrences, the last of each so many, are written damaged: the record that ties the relationship
    // to the occurrence's shape without that shape, which leaves the placement out. None writes none so.
    int damagedEvery = 0;
};

inline std::string wideAssembly(const Breadth& breadth)
{
    StepWriter step;
    const Context context = contextOf(step, millimetre);
    struct Product
    {
        std::string definition, representation;
    };
    const auto product = [&](const std::string& name, const std::string& item, const char* representation) {
        const std::string formation =
            step.add("PRODUCT_DEFINITION_FORMATION('',''," +
                     step.add("PRODUCT('" + name + "','" + name + "','',(" + context.product + "))") + ")");
        const std::string definition =
            step.add("PRODUCT_DEFINITION('design',''," + formation + "," + context.definition + ")");
        const std::string shape = step.add("PRODUCT_DEFINITION_SHAPE('',''," + definition + ")");
        const std::string held = step.add(std::string(representation) + "('',(" + item + (item.empty() ? "" : ",") +
                                          context.origin + ")," + context.representation + ")");
        step.add("SHAPE_DEFINITION_REPRESENTATION(" + shape + "," + held + ")");
        return Product{definition, held};
    };
    const auto line = [&](double x) {
        const std::string polyline =
            step.add("POLYLINE(''," + list({point(step, x, 0, 0), point(step, x, 10, 0)}) + ")");
        return step.add("GEOMETRIC_CURVE_SET(''," + list({polyline}) + ")");
    };
    const auto boxed = [&](const std::string& name) {
        return product(name, box(step, {10, 20, 30}), "ADVANCED_BREP_SHAPE_REPRESENTATION");
    };
    const Product assembly = product("A", "", "SHAPE_REPRESENTATION");
    const bool one = breadth.placing == Breadth::Placing::OneProduct;
    // A line is drawn where it stands in its product, a box where its occurrence places it.
    const bool lines = !one && !breadth.boxes;
    const Product shared = !one                     ? Product{}
                           : breadth.prismSides > 0 ? product("P", prism(step, breadth.prismSides, 5, 2),
                                                              "ADVANCED_BREP_SHAPE_REPRESENTATION")
                                                    : boxed("P");
    for (int i = 0; i < breadth.count; ++i) {
        const std::string name = fmt::format("P{}", i);
        const Product placed =
            one     ? shared
            : lines ? product(name, line(20.0 * i), "GEOMETRICALLY_BOUNDED_WIREFRAME_SHAPE_REPRESENTATION")
                    : boxed(name);
        const std::string occurrence = step.add(fmt::format("NEXT_ASSEMBLY_USAGE_OCCURRENCE('N{}','','',{},{},$)", i,
                                                            assembly.definition, placed.definition));
        const int column = breadth.columns > 0 ? i % breadth.columns : i;
        const int row = breadth.columns > 0 ? i / breadth.columns : 0;
        const std::string target =
            step.add("AXIS2_PLACEMENT_3D(''," + point(step, lines ? 0 : 20.0 * column, lines ? 0 : 20.0 * row, 0) +
                     "," + direction(step, 0, 0, 1) + "," + direction(step, 1, 0, 0) + ")");
        const std::string placing =
            step.add("ITEM_DEFINED_TRANSFORMATION('',''," + context.origin + "," + target + ")");
        const std::string relationship = step.add(
            "( REPRESENTATION_RELATIONSHIP('',''," +
            (breadth.reversed ? assembly.representation + "," + placed.representation
                              : placed.representation + "," + assembly.representation) +
            ") REPRESENTATION_RELATIONSHIP_WITH_TRANSFORMATION(" + placing + ") SHAPE_REPRESENTATION_RELATIONSHIP() )");
        const std::string shape = step.add("PRODUCT_DEFINITION_SHAPE('',''," + occurrence + ")");
        const bool damaged = breadth.damagedEvery > 0 && (i + 1) % breadth.damagedEvery == 0;
        step.add("CONTEXT_DEPENDENT_SHAPE_REPRESENTATION(" + relationship + "," + (damaged ? "$" : shape) + ")");
    }
    return step.text();
}

// Records in the order given.
inline Records records(std::vector<std::string> texts)
{
    return [=](StepWriter& step) {
        for (const std::string& text : texts)
            step.add(text);
    };
}

} // namespace kvr::zolt::test::step
