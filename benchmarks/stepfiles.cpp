/*
 * Builds three STEP files as strings: one box placed many times, many boxes placed once each, and
 * a plate full of holes. StepText appends records and hands back their "#n" references, and the
 * functions pass these strings on to link what they write. A file starts with its Context,
 * product() then wraps a shape, and place() ties a part to the assembly. A record can name only
 * records already written, since a reference exists once add() has returned. One StepText must
 * serve a whole file, as its numbers mean nothing in another.
 */
#include "stepfiles.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <vector>

namespace kvr::zolt::benchmarks {
namespace {

using Triple = std::array<double, 3>;

constexpr Triple boxSize{10, 20, 30};
// Placed boxes stand in rows this long, this far apart, so that none touches another.
constexpr int boxesPerRow = 100;
// Boxes 40 apart leave 30 free along x, where a box is 10 long, and 20 along y, where it is 20
// long.
constexpr double boxPitch = 40;
// Holes stand in the rows of a square grid.
constexpr double holePitch = 10;
// Must stay below half of holePitch. With 3 against 5, a hole keeps 2 to the border of its cell
// and so 4 to the next hole.
constexpr double holeRadius = 3;

std::string list(const std::vector<std::string>& items)
{
    return fmt::format("({})", fmt::join(items, ","));
}

// Numbers the records that it is given, and writes them as a file. Points and directions along an axis are made once.
class StepText
{
public:
    // In nested calls the inner record is written first, because the argument is a complete string
    // before this body runs. The outer record thus gets the higher number.
    std::string add(const std::string& record)
    {
        m_data += fmt::format("#{}={};\n", ++m_count, record);
        return fmt::format("#{}", m_count);
    }

    std::string point(const Triple& at)
    {
        return add(fmt::format("CARTESIAN_POINT('',({},{},{}))", at[0], at[1], at[2]));
    }

    // The map compares the three numbers exactly, so only equal triples share a record. add()
    // leaves m_directions alone, and the reference into the map stays valid while the new record
    // is written.
    std::string direction(const Triple& along)
    {
        std::string& made = m_directions[along];
        if (made.empty())
            made = add(fmt::format("DIRECTION('',({},{},{}))", along[0], along[1], along[2]));
        return made;
    }

    std::string axes(const Triple& at, const Triple& normal, const Triple& across)
    {
        return add("AXIS2_PLACEMENT_3D(''," + point(at) + "," + direction(normal) + "," + direction(across) + ")");
    }

    std::string text() const
    {
        return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\n"
               "FILE_NAME('bench','2026-01-01T00:00:00',(''),(''),'','','');\n"
               "FILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }'));\nENDSEC;\nDATA;\n" +
               m_data + "ENDSEC;\nEND-ISO-10303-21;\n";
    }

private:
    std::string m_data;
    int m_count = 0;
    std::map<Triple, std::string> m_directions;
};

// What every product of a file shares: the contexts, the units (millimetres) and the origin of its coordinates.
struct Context
{
    explicit Context(StepText& step)
    {
        const std::string application = step.add("APPLICATION_CONTEXT('automotive design')");
        step.add("APPLICATION_PROTOCOL_DEFINITION('international standard','automotive_design',2000," + application +
                 ")");
        product = step.add("PRODUCT_CONTEXT(''," + application + ",'mechanical')");
        definition = step.add("PRODUCT_DEFINITION_CONTEXT('part definition'," + application + ",'design')");
        // Records in outer parentheses are single instances of several types at once, whose names
        // the format wants in alphabetical order.
        const std::string length = step.add("( LENGTH_UNIT() NAMED_UNIT(*) SI_UNIT(.MILLI.,.METRE.) )");
        const std::string angle = step.add("( NAMED_UNIT(*) PLANE_ANGLE_UNIT() SI_UNIT($,.RADIAN.) )");
        const std::string solidAngle = step.add("( NAMED_UNIT(*) SI_UNIT($,.STERADIAN.) SOLID_ANGLE_UNIT() )");
        const std::string uncertainty = step.add("UNCERTAINTY_MEASURE_WITH_UNIT(LENGTH_MEASURE(1.E-07)," + length +
                                                 ",'distance_accuracy_value','')");
        representation = step.add("( GEOMETRIC_REPRESENTATION_CONTEXT(3) GLOBAL_UNCERTAINTY_ASSIGNED_CONTEXT((" +
                                  uncertainty + ")) GLOBAL_UNIT_ASSIGNED_CONTEXT(" + list({length, angle, solidAngle}) +
                                  ") REPRESENTATION_CONTEXT('',''))");
        origin = step.axes({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    }

    std::string product, definition, representation, origin;
};

struct Product
{
    std::string definition, representation;
};

// A product whose shape is represented by `kind` holding the items and the origin.
Product product(StepText& step, const Context& context, const std::string& name, const std::string& kind,
                std::vector<std::string> items)
{
    // Taken by value so that the origin can be added. This also keeps the list from being empty:
    // the assembly passes no items and is represented by its origin alone.
    items.push_back(context.origin);
    const std::string made = step.add(fmt::format("PRODUCT('{0}','{0}','',({1}))", name, context.product));
    const std::string formation = step.add("PRODUCT_DEFINITION_FORMATION('',''," + made + ")");
    const Product result{step.add("PRODUCT_DEFINITION('design',''," + formation + "," + context.definition + ")"),
                         step.add(kind + "(''," + list(items) + "," + context.representation + ")")};
    step.add("SHAPE_DEFINITION_REPRESENTATION(" +
             step.add("PRODUCT_DEFINITION_SHAPE('',''," + result.definition + ")") + "," + result.representation + ")");
    return result;
}

// Places the part in the assembly with its origin at `at`.
void place(StepText& step, const Context& context, const Product& assembly, const Product& part, const Triple& at)
{
    const std::string occurrence =
        step.add("NEXT_ASSEMBLY_USAGE_OCCURRENCE('','',''," + assembly.definition + "," + part.definition + ",$)");
    const std::string shape = step.add("PRODUCT_DEFINITION_SHAPE('',''," + occurrence + ")");
    // Both frames have the same z and x directions, so the transformation is a pure shift by `at`.
    // The part comes first in the relationship and the assembly second, in step with the origin
    // and the target frame here.
    const std::string placing = step.add("ITEM_DEFINED_TRANSFORMATION('',''," + context.origin + "," +
                                         step.axes(at, {0, 0, 1}, {1, 0, 0}) + ")");
    const std::string relationship = step.add(
        "( REPRESENTATION_RELATIONSHIP('',''," + part.representation + "," + assembly.representation +
        ") REPRESENTATION_RELATIONSHIP_WITH_TRANSFORMATION(" + placing + ") SHAPE_REPRESENTATION_RELATIONSHIP() )");
    step.add("CONTEXT_DEPENDENT_SHAPE_REPRESENTATION(" + relationship + "," + shape + ")");
}

// Index 250 gives column 50 and row 2, so x is 2000 and y is 80.
Triple placeOfBox(int index)
{
    return {boxPitch * (index % boxesPerRow), boxPitch * (index / boxesPerRow), 0};
}

// A solid box with a corner at the origin, its faces planes bounded by lines. Corner i lies at the far side of the
// axes whose bits i has set.
std::string box(StepText& step)
{
    // Each face counter-clockwise seen from outside, and the axis it faces along.
    struct Side
    {
        std::array<int, 4> corners;
        Triple normal;
    };
    // Neighbouring faces go through their shared edge in opposite directions: the first face ends
    // with 1 to 0, the third starts with 0 to 1. A change to a corner order must keep this, or the
    // shell is no longer consistently oriented.
    constexpr std::array<Side, 6> sides{{
        {{0, 2, 3, 1}, {0, 0, -1}},
        {{4, 5, 7, 6}, {0, 0, 1}},
        {{0, 1, 5, 4}, {0, -1, 0}},
        {{2, 6, 7, 3}, {0, 1, 0}},
        {{0, 4, 6, 2}, {-1, 0, 0}},
        {{1, 3, 7, 5}, {1, 0, 0}},
    }};
    const auto at = [](int corner) {
        return Triple{(corner & 1) * boxSize[0], (corner >> 1 & 1) * boxSize[1], (corner >> 2 & 1) * boxSize[2]};
    };
    std::array<std::string, 8> vertices;
    for (int corner = 0; corner < 8; ++corner)
        vertices[corner] = step.add("VERTEX_POINT(''," + step.point(at(corner)) + ")");

    // Each edge runs from its lower corner to its higher one, which lies along an axis from it.
    std::map<std::pair<int, int>, std::string> edges;
    // Two faces ask for the same edge, and sorting the corners gives them one key, so the box gets
    // 12 edges for 24 uses. The corners must differ in a single bit, which names the axis: from 2
    // to 6 the difference is 4, bit 2, so the edge runs along z for 30.
    const auto orientedEdge = [&](int from, int to) {
        const auto [low, high] = std::minmax(from, to);
        std::string& edge = edges[{low, high}];
        if (edge.empty()) {
            const int axis = std::countr_zero(unsigned(high - low));
            Triple along{};
            along[axis] = 1;
            const std::string line =
                step.add("LINE(''," + step.point(at(low)) + "," +
                         step.add(fmt::format("VECTOR('',{},{})", step.direction(along), boxSize[axis])) + ")");
            edge = step.add("EDGE_CURVE(''," + vertices[low] + "," + vertices[high] + "," + line + ",.T.)");
        }
        return step.add("ORIENTED_EDGE('',*,*," + edge + (from == low ? ",.T.)" : ",.F.)"));
    };

    std::vector<std::string> faces;
    for (const Side& side : sides) {
        std::vector<std::string> loop;
        for (std::size_t i = 0; i < side.corners.size(); ++i)
            loop.push_back(orientedEdge(side.corners[i], side.corners[(i + 1) % side.corners.size()]));
        const std::string bound =
            step.add("FACE_OUTER_BOUND(''," + step.add("EDGE_LOOP(''," + list(loop) + ")") + ",.T.)");
        // The first side of the face gives the plane its x axis. It lies in the face and is thus
        // perpendicular to the normal: for the face {2, 6, 7, 3} it points along z.
        const Triple first = at(side.corners[0]), second = at(side.corners[1]);
        Triple across{};
        for (int axis = 0; axis < 3; ++axis)
            across[axis] = second[axis] > first[axis] ? 1 : second[axis] < first[axis] ? -1 : 0;
        const std::string plane = step.add("PLANE(''," + step.axes(first, side.normal, across) + ")");
        faces.push_back(step.add("ADVANCED_FACE('',(" + bound + ")," + plane + ",.T.)"));
    }
    return step.add("MANIFOLD_SOLID_BREP('box'," + step.add("CLOSED_SHELL(''," + list(faces) + ")") + ")");
}

Product assemblyOf(StepText& step, const Context& context)
{
    return product(step, context, "assembly", "SHAPE_REPRESENTATION", {});
}

} // namespace

// The box is written once, and a placement adds only the records of place().
std::string placedBoxes(int placements)
{
    StepText step;
    const Context context(step);
    const Product assembly = assemblyOf(step, context);
    const Product part = product(step, context, "box", "ADVANCED_BREP_SHAPE_REPRESENTATION", {box(step)});
    for (int i = 0; i < placements; ++i)
        place(step, context, assembly, part, placeOfBox(i));
    return step.text();
}

std::string distinctBoxes(int products)
{
    StepText step;
    const Context context(step);
    const Product assembly = assemblyOf(step, context);
    for (int i = 0; i < products; ++i) {
        const Product part =
            product(step, context, fmt::format("box{}", i), "ADVANCED_BREP_SHAPE_REPRESENTATION", {box(step)});
        place(step, context, assembly, part, placeOfBox(i));
    }
    return step.text();
}

std::string perforatedPlate(int holes)
{
    // Columns are rounded up so that the grid has room: 250 holes give 16 columns and (250 + 15) /
    // 16 = 16 rows, with six cells of the last row left empty. At least one hole is needed, as the
    // next line divides by the columns.
    const int columns = int(std::ceil(std::sqrt(double(holes))));
    const int rows = (holes + columns - 1) / columns;
    StepText step;
    const Context context(step);

    // The outline runs counter-clockwise seen from above, along the edges of the grid.
    const std::array<Triple, 4> corners{
        {{0, 0, 0}, {columns * holePitch, 0, 0}, {columns * holePitch, rows * holePitch, 0}, {0, rows * holePitch, 0}}};
    std::array<std::string, 4> vertices;
    for (std::size_t i = 0; i < corners.size(); ++i)
        vertices[i] = step.add("VERTEX_POINT(''," + step.point(corners[i]) + ")");
    std::vector<std::string> outline;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Triple& from = corners[i];
        const Triple& to = corners[(i + 1) % corners.size()];
        const Triple offset{to[0] - from[0], to[1] - from[1], 0};
        const double length = std::hypot(offset[0], offset[1]);
        const std::string vector = step.add(
            fmt::format("VECTOR('',{},{})", step.direction({offset[0] / length, offset[1] / length, 0}), length));
        const std::string line = step.add("LINE(''," + step.point(from) + "," + vector + ")");
        const std::string edge =
            step.add("EDGE_CURVE(''," + vertices[i] + "," + vertices[(i + 1) % corners.size()] + "," + line + ",.T.)");
        outline.push_back(step.add("ORIENTED_EDGE('',*,*," + edge + ",.T.)"));
    }
    std::vector<std::string> bounds{
        step.add("FACE_OUTER_BOUND(''," + step.add("EDGE_LOOP(''," + list(outline) + ")") + ",.T.)")};

    // Each hole is a full circle about the middle of its cell, which its one edge runs against.
    for (int hole = 0; hole < holes; ++hole) {
        // Half a cell is added to reach the middle: with 16 columns, hole 17 is in column 1 of row
        // 1, centred at (15, 15).
        const Triple center{holePitch * (hole % columns + 0.5), holePitch * (hole / columns + 0.5), 0};
        const std::string circle =
            step.add(fmt::format("CIRCLE('',{},{})", step.axes(center, {0, 0, 1}, {1, 0, 0}), holeRadius));
        // The circle starts on its local x axis, so the vertex must lie one radius from the centre
        // along x: (18, 15) for hole 17. The edge starts and ends there and so covers the full
        // circle.
        const std::string vertex =
            step.add("VERTEX_POINT(''," + step.point({center[0] + holeRadius, center[1], 0}) + ")");
        const std::string edge = step.add("EDGE_CURVE(''," + vertex + "," + vertex + "," + circle + ",.T.)");
        const std::string loop = step.add("EDGE_LOOP('',(" + step.add("ORIENTED_EDGE('',*,*," + edge + ",.F.)") + "))");
        bounds.push_back(step.add("FACE_BOUND(''," + loop + ",.T.)"));
    }
    const std::string plane = step.add("PLANE(''," + context.origin + ")");
    const std::string face = step.add("ADVANCED_FACE(''," + list(bounds) + "," + plane + ",.T.)");
    // A lone face encloses nothing, so it goes in an open shell and a surface model instead of the
    // closed shell and solid of box().
    const std::string model =
        step.add("SHELL_BASED_SURFACE_MODEL('',(" + step.add("OPEN_SHELL('',(" + face + "))") + "))");
    product(step, context, "plate", "MANIFOLD_SURFACE_SHAPE_REPRESENTATION", {model});
    return step.text();
}

} // namespace kvr::zolt::benchmarks
