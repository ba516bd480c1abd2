// BREP files whose structure asks more of the reader than their size: powers and chains of locations, counts that the
// file cannot hold, nesting of shapes, curves and surfaces; and BREP files holding numbers that no model holds, in each
// place where the reader reads one. Each is made here from a few lines and read by the real program, which must end in
// a model or in one line saying why, in bounded time and memory.

#include "tests/app/reading.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kvr::zolt::test::ChildRun;
using kvr::zolt::test::faultOf;
using kvr::zolt::test::inParallel;
using kvr::zolt::test::isRefusal;
using kvr::zolt::test::readingTimeLimit;
using kvr::zolt::test::readWithHost;
using kvr::zolt::test::runChild;

// The tables of a file, empty but for those given.
struct Tables
{
    std::string locations = "Locations 0\n";
    std::string curves2d = "Curve2ds 0\n";
    std::string curves = "Curves 0\n";
    std::string polygons3d = "Polygon3D 0\n";
    std::string polygonsOnTriangulations = "PolygonOnTriangulations 0\n";
    std::string surfaces = "Surfaces 0\n";
    std::string triangulations = "Triangulations 0\n";
    std::string version = "CASCADE Topology V1, (c) Matra-Datavision";
};

std::string vertexAt(const std::string& point, const std::string& tolerance = "1e-07")
{
    return "Ve\n" + tolerance + "\n" + point + "\n0 0\n\n0101101\n*\n";
}

const std::string vertex = vertexAt("1 2 3");

std::string brep(const Tables& tables, const std::string& shapes)
{
    return "\n" + tables.version + "\n" + tables.locations + tables.curves2d + tables.curves + tables.polygons3d +
           tables.polygonsOnTriangulations + tables.surfaces + tables.triangulations + "\n" + shapes;
}

// One vertex at (1, 2, 3), placed by the location given.
std::string aVertex(int location = 0)
{
    return "TShapes 1\n" + vertex + "\n+1 " + std::to_string(location) + "\n";
}

std::string inVertexFile(const Tables& tables)
{
    return brep(tables, aVertex());
}

// The vertex in `levels` compounds, each holding the next `times` times over, placed by `location`. A shape names
// those that it holds by their distance from the end of the table.
std::string nestedCompounds(int levels, int location = 0, int times = 1)
{
    const int count = levels + 1;
    std::string shapes = "TShapes " + std::to_string(count) + "\n" + vertex;
    for (int shape = 2; shape <= count; ++shape) {
        shapes += "Co\n\n1100000\n";
        for (int i = 0; i < times; ++i)
            shapes += "+" + std::to_string(count - shape + 2) + " " + std::to_string(location) + " ";
        shapes += "*\n";
    }
    return shapes + "\n+1 0\n";
}

// The vertex beside an empty compound held twice by each of `levels` nested compounds, in one compound: nothing to
// draw but the vertex, and 2^(levels + 1) + 1 occurrences to walk.
std::string emptyCompoundsBeside(int levels)
{
    const int count = levels + 3;
    std::string shapes = "TShapes " + std::to_string(count) + "\n" + vertex + "Co\n\n1100000\n*\n";
    // Shape `shape` names the one before it as count - shape + 2.
    for (int shape = 3; shape < count; ++shape) {
        const std::string before = "+" + std::to_string(count - shape + 2) + " 0 ";
        shapes += "Co\n\n1100000\n" + before + before + "*\n";
    }
    return shapes + "Co\n\n1100000\n+" + std::to_string(count) + " 0 +2 0 *\n\n+1 0\n";
}

// Elementary locations are translations along x; composite ones are chains of (location, power).
// A shift of `x` along x.
std::string shifted(const std::string& x)
{
    return "1\n1 0 0 " + x + "\n0 1 0 0\n0 0 1 0\n";
}

std::string elementary(int x)
{
    return shifted(std::to_string(x));
}

std::string composite(const std::vector<std::pair<int, long long>>& factors)
{
    std::string record = "2 ";
    for (const auto& [location, power] : factors)
        record += std::to_string(location) + " " + std::to_string(power) + " ";
    return record + "0\n";
}

std::string locationTable(const std::vector<std::string>& records)
{
    std::string table = "Locations " + std::to_string(records.size()) + "\n";
    for (const std::string& record : records)
        table += record;
    return table;
}

// Two translations, their product as location 3, then `links` composites, each of the one before and one of the two
// translations in turn. With the chain first, the reader copies it at each link.
std::vector<std::string> chainOfLocations(int links, bool chainFirst)
{
    std::vector<std::string> records{elementary(1), elementary(2), composite({{1, 1}, {2, 1}})};
    for (int link = 0; link < links; ++link) {
        const int previous = static_cast<int>(records.size());
        const int translation = 1 + link % 2;
        records.push_back(chainFirst ? composite({{previous, 1}, {translation, 1}})
                                     : composite({{translation, 1}, {previous, 1}}));
    }
    return records;
}

// Two translations and their product as location 3, then `times` composites, each of the one before twice over: the
// last chains 2^(times + 1) placements.
std::vector<std::string> doubledLocations(int times)
{
    std::vector<std::string> records{elementary(1), elementary(2), composite({{1, 1}, {2, 1}})};
    for (int time = 0; time < times; ++time) {
        const int previous = static_cast<int>(records.size());
        records.push_back(composite({{previous, 1}, {previous, 1}}));
    }
    return records;
}

std::string placedBy(const std::vector<std::string>& records)
{
    return brep({.locations = locationTable(records)}, aVertex(static_cast<int>(records.size())));
}

// A chain of 900 placements, then links that each copy it once more.
std::string costlyCompositions(int copies)
{
    std::vector<std::string> records = chainOfLocations(898, false);
    const int chain = static_cast<int>(records.size());
    for (int copy = 0; copy < copies; ++copy)
        records.push_back(composite({{chain, 1}, {1 + copy % 2, 1}}));
    return placedBy(records);
}

// A 2D circle whose x direction has no length, which the reader gives up on after that direction, taking the words
// after it for the next entries: a 2D line, then a heading of curves that it skips, and the tables given. Read word for
// word without giving up, the same text is that circle and a Bezier curve whose poles are those tables.
std::string smuggled(const std::string& tables)
{
    std::istringstream words(tables);
    std::vector<std::string> poles{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
    if (poles.size() % 2 == 1)
        poles.emplace_back("0");
    std::string bezier = "6 0 " + std::to_string(poles.size() / 2 - 1) + "\n";
    for (const std::string& pole : poles)
        bezier += pole + " ";
    return brep({.curves2d = "Curve2ds 2\n2 0 0 0 0 1 0 0\n" + bezier + "\n"}, aVertex());
}

std::string repeated(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

// The tables between the curves and the shapes, empty.
const std::string emptyTables = "Polygon3D 0 PolygonOnTriangulations 0 Surfaces 0 Triangulations 0 ";

const std::string line3d = "1 0 0 0 1 0 0\n";
const std::string plane = "1 0 0 0 0 0 1 1 0 0 0 1 0\n";
// A face on triangulation 1 alone, and that triangulation but for its triangles.
const std::string face = "TShapes 1\nFa\n0  1e-07 0 0\n2  1\n0101000\n*\n\n+1 0\n";
const std::string triangle = "Triangulations 1\n3 1 0 0\n0 0 0 1 0 0 0 1 0\n";

// The face, its line naming triangulation 1 padded as given.
std::string faceNaming(const std::string& padding)
{
    return "TShapes 1\nFa\n0  1e-07 0 0\n2  1" + padding + "\n0101000\n*\n\n+1 0\n";
}

struct Case
{
    const char* name;
    std::string content;
    std::optional<std::string> reason; // none where the file opens
    // What it opens as where that is not the vertex or a face.
    std::string drawn = {};
    // What a warning says where it opens with one.
    std::string told = {};
};

std::vector<Case> cases()
{
    const std::string billion = "1000000000";
    return {
        {"power.brep", placedBy({elementary(1), elementary(2), composite({{1, 1}, {2, 1}}), composite({{3, 100000}})}),
         "raises a composite location to the power 100000"},
        {"smallpower.brep",
         placedBy({elementary(1), elementary(2), composite({{1, 1}, {2, 1}}), composite({{3, -40}})}), std::nullopt},
        // One placement raised to a power is one transformation, however great the power.
        {"hugepower.brep", placedBy({elementary(1), composite({{1, 2147483647}}), composite({{2, -2147483648LL}})}),
         std::nullopt},
        // Each link of these copies the chain before it.
        {"chain.brep", placedBy(chainOfLocations(12000, true)),
         "the locations of the BREP file take too long to compose"},
        {"cheapchain.brep", placedBy(chainOfLocations(12000, false)), "take too long to compose"},
        // Each of these is the one before twice over.
        {"doubled.brep", placedBy(doubledLocations(17)), std::nullopt},
        {"longchain.brep", placedBy(doubledLocations(18)), "a location of the BREP file chains more than 262144"},
        {"power3000.brep",
         placedBy({elementary(1), elementary(2), composite({{1, 1}, {2, 1}}), composite({{3, 3000}})}), std::nullopt},
        {"shortchain.brep", placedBy(chainOfLocations(500, true)), std::nullopt},
        {"costly.brep", costlyCompositions(20000), "the locations of the BREP file take too long to compose"},
        {"forwardlocation.brep", placedBy({elementary(1), elementary(2), "2 1 1 3 1 0\n"}),
         "the BREP file is damaged or incomplete"},

        {"locations.brep", brep({.locations = "Locations " + billion + "\n" + elementary(1)}, aVertex()),
         "declares 1000000000 locations, more than it holds"},
        {"shapes.brep", brep({}, "TShapes " + billion + "\n" + vertex + "\n+1 0\n"),
         "declares 1000000000 shapes, more than it holds"},
        {"curvetable.brep", inVertexFile({.curves = "Curves " + billion + "\n" + line3d}),
         "declares 1000000000 curves"},
        {"triangles.brep",
         inVertexFile({.triangulations = "Triangulations 1\n3 " + billion + " 0 0\n0 0 0 1 0 0 0 1 0 1 2 3\n"}),
         "declares 1000000000 triangles, more than it holds"},
        {"nodes.brep", inVertexFile({.triangulations = "Triangulations 1\n" + billion + " 1 1 0\n0 0 0\n"}),
         "declares 1000000000 triangulation nodes"},
        {"poles2d.brep",
         inVertexFile({.curves2d = "Curve2ds 1\n7 0 0 3 " + billion + " 2\n0 0 1 1 2 2 3 3\n0 4 1 4\n"}),
         "declares 1000000000 poles, more than it holds"},
        {"knots.brep", inVertexFile({.curves = "Curves 1\n7 0 0 1 2 " + billion + "\n0 0 0 1 1 1\n0 2 1 2\n"}),
         "declares 1000000000 knots"},
        {"bezier.brep", inVertexFile({.curves = "Curves 1\n6 0 " + billion + "\n0 0 0 1 1 1\n"}),
         "declares 1000000001 poles"},
        {"surfacepoles.brep",
         inVertexFile({.surfaces = "Surfaces 1\n9 0 0 0 0 1 1 100000 100000 2 2\n0 0 0 1 0 0\n0 2 1 2\n0 2 1 2\n"}),
         "declares 10000000000 poles"},
        {"polygon3d.brep", inVertexFile({.polygons3d = "Polygon3D 1\n" + billion + " 1\n0.1\n0 0 0 1 1 1\n0 1\n"}),
         "declares 1000000000 polygon nodes"},
        {"polygonon.brep",
         inVertexFile({.polygonsOnTriangulations = "PolygonOnTriangulations 1\n" + billion + " 1 2\np 0.1 0\n"}),
         "declares 1000000000 polygon nodes"},
        // The host looks the nodes of a triangle up in its triangulation.
        {"strangenode.brep", brep({.triangulations = triangle + "1 2 99999\n"}, face), "damaged or incomplete"},
        {"triangle.brep", brep({.triangulations = triangle + "1 2 3\n"}, face), std::nullopt},
        // A face may hold a triangulation and no surface.
        {"trianglesonly.brep",
         brep({.triangulations = triangle + "1 2 3\n"}, "TShapes 1\nFa\n2 1\n0101000\n*\n\n+1 0\n"), std::nullopt},
        // An edge that it bounds, stored as a polygon on that triangulation alone, without a curve, is drawn along the
        // polygon: the kernel alone reads 1 face, 1 edge and 2 vertices.
        {"polygonedge.brep",
         brep({.polygonsOnTriangulations = "PolygonOnTriangulations 1\n2 1 2\np 0.1 0\n",
               .triangulations = triangle + "1 2 3\n"},
              "TShapes 5\n" + vertexAt("0 0 0") + vertexAt("1 0 0") +
                  "Ed\n 1e-07 1 1 0\n6  1 1 0\n0\n\n0101000\n+5 0 -4 0 *\nWi\n\n0101100\n+3 0 *\n"
                  "Fa\n2 1\n0101000\n+2 0 *\n\n+1 0\n"),
         std::nullopt, "bodies=1 faces=1 edges=1 vertices=2 triangles=1 area=0.5\n"},

        {"nested.brep", brep({}, nestedCompounds(1000001)), "the BREP file nests its shapes more than 1000000 deep"},
        {"deep.brep", brep({}, nestedCompounds(9990)), std::nullopt},
        // 2^41 - 1 occurrences, 2^40 of them of the vertex, at 48 B each.
        {"fanout.brep", brep({}, nestedCompounds(40, 0, 2)),
         "its shapes are held 2199023255551 times over, which would take about 49152.0 GiB, more than the "},
        // What is checked is what the reader read, not what the words seem to say.
        {"smuggled.brep", smuggled(emptyTables + nestedCompounds(40, 0, 2)),
         "its shapes are held 2199023255551 times over, which would take about 49152.0 GiB, more than the "},
        // So does a B-spline curve of no poles, before its knots, which are then the next curve.
        {"nopoles.brep", inVertexFile({.curves = "Curves 2\n7 0 0 1 0 2\n" + line3d}), std::nullopt},
        {"smuggledoffsets.brep",
         smuggled("Polygon3D 0 PolygonOnTriangulations 0 Surfaces 1 " + repeated("11 1 ", 1200000) + plane +
                  "Triangulations 0 " + aVertex()),
         "nests its curves and surfaces more than 500000 deep"},
        {"placements.brep",
         brep({.locations = locationTable({elementary(1), elementary(2), composite({{1, 1}, {2, 1}, {1, 1}})})},
              nestedCompounds(100001, 3)),
         "placed through more than 300000 locations in a row"},
        // The reader builds each trimmed or offset curve or surface on the innermost one below it.
        {"trimmed.brep", inVertexFile({.curves = "Curves 1\n" + repeated("8 0 1\n", 100000) + line3d}), std::nullopt},
        {"offset2d.brep", inVertexFile({.curves2d = "Curve2ds 1\n" + repeated("9 1\n", 100000) + "1 0 0 1 0\n"}),
         std::nullopt},
        {"offsetsurface.brep", inVertexFile({.surfaces = "Surfaces 1\n" + repeated("11 1\n", 100000) + plane}),
         std::nullopt},
        {"extruded.brep",
         inVertexFile({.surfaces = "Surfaces 1\n" + repeated("10 0 1 0 1\n", 60) + "6 0 0 1\n" +
                                   repeated("8 0 1\n", 60) + line3d}),
         std::nullopt},
        // But it reads them one level deeper on its stack for each.
        {"deeptrimmed.brep", inVertexFile({.curves = "Curves 1\n" + repeated("8 0 1\n", 500001) + line3d}),
         "the BREP file nests its curves and surfaces more than 500000 deep"},
        {"fewtrimmed.brep", inVertexFile({.curves = "Curves 1\n" + repeated("8 0 1\n9 1\n0 0 1\n", 20) + line3d}),
         std::nullopt},
        // The reader stops reading the plane at its normal of no length, and takes the rest for what follows.
        {"zeronormal.brep", inVertexFile({.surfaces = "Surfaces 1\n1 0 0 0 0 0 0 1 0 0 0 1 0\n"}),
         "the BREP file is damaged: its shapes cannot be read"},
        // The reader reads no entry of a table of fewer than one, takes an index that names no curve or location for
        // none, and goes on over a kind of curve, surface or edge geometry that it does not know; a triangulation that
        // a face holds alone it looks up.
        {"nocurve.brep",
         brep({.curves = "Curves 1\n" + line3d}, "TShapes 1\nVe\n1e-07\n1 2 3\n0 1 9 7\n0 0\n\n0101101\n*\n\n+1 7\n"),
         std::nullopt},
        {"edgekind.brep",
         brep({.curves = "Curves 1\n" + line3d},
              "TShapes 3\n" + vertexAt("0 0 0") + vertexAt("1 0 0") +
                  "Ed\n 1e-07 1 1 0\n8\n1  1 0 0 1\n0\n\n0101000\n+3 0 -2 0 *\n\n+1 0\n"),
         std::nullopt, "bodies=1 faces=0 edges=1 vertices=2 triangles=0 area=0\n"},
        {"negativecount.brep", inVertexFile({.curves = "Curves -3\n"}), std::nullopt},
        {"unknowncurve.brep", inVertexFile({.curves = "Curves 3\n99\n8 0 1\n-4\n" + line3d}), std::nullopt},
        {"unknownsurface.brep", inVertexFile({.surfaces = "Surfaces 2\n12\n" + plane}), std::nullopt},
        {"notriangulation.brep", brep({}, "TShapes 1\nFa\n2 1\n0101000\n*\n\n+1 0\n"), "damaged or incomplete"},
        // The reader knows a compsolid by "CS", as it writes it.
        {"compsolid.brep",
         brep({.triangulations = triangle + "1 2 3\n"}, "TShapes 4\nFa\n2 1\n0101000\n*\nSh\n\n0101100\n+4 0 *\n"
                                                        "So\n\n0100000\n+3 0 *\nCS\n\n0100000\n+2 0 *\n\n+1 0\n"),
         std::nullopt},
        // It skips lines of up to 99 characters before the version, and gives up on a longer one.
        {"line99.brep", brep({.version = std::string(99, '#') + "\n" + Tables{}.version}, aVertex()), std::nullopt},
        {"line100.brep", brep({.version = std::string(100, '#') + "\n" + Tables{}.version}, aVertex()),
         "damaged or incomplete"},
        // And so the lines of a face, up to 255 characters, the second naming its triangulation.
        {"faceline.brep", brep({.triangulations = triangle + "1 2 3\n"}, faceNaming(std::string(251, ' '))),
         std::nullopt},
        {"longfaceline.brep", brep({.triangulations = triangle + "1 2 3\n"}, faceNaming(std::string(252, ' '))),
         "damaged or incomplete"},
        // A table of polygons or triangulations is known by a heading that holds its name.
        {"headings.brep",
         inVertexFile({.polygons3d = "Polygon3Ds 0\n",
                       .polygonsOnTriangulations = "#PolygonOnTriangulations 0\n",
                       .triangulations = "Triangulations: 0\n"}),
         std::nullopt},
        // A word of 254 characters is read whole, and a longer one overruns the reader's buffer.
        {"word254.brep", brep({}, "TShapes 1\n" + vertex + "\n+" + std::string(252, '0') + "1 0\n"), std::nullopt},
        {"word255.brep", brep({}, "TShapes 1\n" + vertex + "\n+" + std::string(253, '0') + "1 0\n"),
         "damaged or incomplete"},
        {"longword.brep", brep({}, "TShapes 1\n" + vertex + "\n+" + std::string(1000, '0') + "1 0\n"),
         "damaged or incomplete"},
    };
}

std::string contentsOf(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// The frame of a conic or of an elementary surface: its origin, then its main, x and y directions.
const std::string frame = "0 0 0 0 0 1 1 0 0 0 1 0 ";
const std::string frame2d = "0 0 1 0 0 1 ";

std::vector<Case> numberCases()
{
    const auto point = [](const std::string& xyz, const std::string& tolerance = "1e-07") {
        return brep({}, "TShapes 1\n" + vertexAt(xyz, tolerance) + "\n+1 0\n");
    };
    const auto located = [](const std::string& rows) { return placedBy({"1\n" + rows + "\n"}); };
    // The vertex on the first 2D curve, curve or surface, which it so names: a geometry that no shape names is not
    // judged, and one that the vertex names and that no model holds costs the vertex its place on it alone, which
    // opens, told; but the reader never ends a line trimmed at a bound that is not a number, nor a plane so trimmed.
    const auto onEntry = [](const std::string& representation, const Tables& tables) {
        return brep(tables, "TShapes 1\nVe\n1e-07\n1 2 3\n" + representation + "\n0 0\n\n0101101\n*\n\n+1 0\n");
    };
    const auto curve = [&](const std::string& record) {
        return onEntry("0.5 1 1 0", {.curves = "Curves 1\n" + record});
    };
    const auto curve2d = [&](const std::string& record) {
        return onEntry("0.5 2 1 0 0", {.curves2d = "Curve2ds 1\n" + record});
    };
    const auto surface = [&](const std::string& record) {
        return onEntry("0.5 3 0.5 1 0", {.surfaces = "Surfaces 1\n" + record});
    };
    const auto triangulation = [](const std::string& record, const std::string& version) {
        return brep({.triangulations = "Triangulations 1\n" + record, .version = version}, face);
    };
    const std::string v1 = Tables{}.version;
    const std::string v3 = "CASCADE Topology V3, (c) Open Cascade";
    const std::string huge = " of 1e+300 mm, larger than any model";
    const std::string infinite = " that is not a finite number";
    const std::string single = "could not be kept in single precision";

    const std::string solid = contentsOf(OCCT_DATA_DIR "/occ/solid.brep");
    const std::regex firstVertexX(R"((\nVe\n[^\n]+\n)[^ ]+)");
    return {
        // The reader takes as much of a word as reads as a number, in the C locale.
        {"letters.brep", point("abc 2 3"), std::nullopt},
        {"tail.brep", point("1.5nan 2 3"), std::nullopt},
        {"longreal.brep", point("1." + std::string(253, '0') + " 2 3"), std::nullopt},
        {"underflow.brep", point("1 1e-400 3"), std::nullopt},
        // The numbers of the shapes cost what needs them: a vertex beyond single precision is left out as it is
        // meshed, and a file left with nothing to draw is refused; a tolerance or a parameter costs nothing.
        {"overflow.brep", point("1e400 2 3"), single},
        {"nan.brep", point("1 -nan 3"), single},
        {"infinity.brep", point("1 2 +Infinity"), single},
        {"hexadecimal.brep", point("0x1p40 2 3"), std::nullopt},
        {"far.brep", point("1 2 -2e10"), std::nullopt},
        {"tolerance.brep", point("1 2 3", "1e300"), std::nullopt},
        // Real files hold tolerances as fine as the precision of their numbers.
        {"finetolerance.brep", point("1 2 3", "2.2e-16"), std::nullopt},
        {"solid.brep", std::regex_replace(solid, firstVertexX, "$011e300", std::regex_constants::format_first_only),
         std::nullopt, "bodies=1 faces=6 edges=16 vertices=11 triangles=244 area=25211.81\n",
         "2 of the 8 faces of a body of 'solid' could not be kept in single precision"},
        {"vertexparameter.brep",
         brep({.curves = "Curves 1\n" + line3d}, "TShapes 1\nVe\n1e-07\n1 2 3\nnan 1 1 0\n0 0\n\n0101101\n*\n\n+1 0\n"),
         std::nullopt},
        {"edgerange.brep",
         brep({.curves = "Curves 1\n" + line3d},
              "TShapes 1\nEd\n 1e-07 1 1 0\n1  1 0 0 inf\n0\n\n0101000\n*\n\n+1 0\n"),
         "shape 1 of the BREP file runs along its curve as far as inf"},
        {"facetolerance.brep",
         brep({.surfaces = "Surfaces 1\n" + plane}, "TShapes 1\nFa\n0  nan 1 0\n\n0101000\n*\n\n+1 0\n"),
         "could not be meshed"},

        // A placement places its shapes as far as it shifts them, finite, as Open CASCADE alone places them: what it
        // takes beyond single precision is left out as it is meshed.
        {"translation.brep", located("1 0 0 nan\n0 1 0 0\n0 0 1 0"), "location 1 has a coordinate" + infinite},
        {"fartranslation.brep", located("1 0 0 0\n0 1 0 2e10\n0 0 1 0"), std::nullopt},
        {"beyondtranslation.brep", located("1 0 0 0\n0 1 0 1e39\n0 0 1 0"), single},
        {"matrix.brep", located("1 0 0 0\n0 inf 0 0\n0 0 1 0"), "location 1 has a matrix entry" + infinite},
        // The reader divides a matrix by the cube root of its determinant, keeps that root as the scale of its
        // placement, and makes the rest orthogonal; a placement of no volume it refuses.
        {"scale.brep", located("1e20 0 0 0\n0 1e20 0 0\n0 0 1e20 0"), "location 1 has a scale of 1e+20 mm"},
        {"sheared.brep", located("1 0.5 0 0\n0 1 0 0\n0 0 1 0"), std::nullopt},
        {"singular.brep", located("0 0 0 0\n0 0 0 0\n0 0 0 0"), "damaged or incomplete"},
        {"poweredscale.brep", placedBy({"1\n2 0 0 0\n0 2 0 0\n0 0 2 0\n", composite({{1, 1000}})}),
         "location 2 has a scale of 1.07151e+301 mm"},
        // Powers and chains of placements move a shape as far as they add up to: a shift of 1e300 mm a billion times
        // over, or of 1e30 mm as often, beyond single precision, or 2e38 mm twice; a quarter turn with a shift comes
        // back after four.
        {"poweredtranslation.brep", placedBy({shifted("1e300"), composite({{1, 1'000'000'000}})}),
         "location 2 has a translation" + infinite},
        {"inversetranslation.brep", placedBy({shifted("1e30"), composite({{1, -2'147'483'647}})}), single},
        {"chainedtranslation.brep",
         placedBy({shifted("1e32"), composite({{1, 2'000'000}}), elementary(0), composite({{2, 1}, {3, 1}, {2, 1}})}),
         single},
        {"chainedwithin.brep",
         placedBy({shifted("1e32"), composite({{1, 1'000'000}}), elementary(0), composite({{2, 1}, {3, 1}, {2, 1}})}),
         std::nullopt},
        {"turnedback.brep", placedBy({"1\n0 -1 0 1000\n1 0 0 0\n0 0 1 0\n", composite({{1, 1'000'000'000}})}),
         std::nullopt},

        {"line.brep", curve("1 0 0 0 nan 0 0\n"), std::nullopt, "",
         "the curve of shape 1 of the BREP file has a direction of no length"},
        {"circle.brep", curve("2 " + frame + "1e300\n"), std::nullopt, "",
         "the curve of shape 1 of the BREP file has a radius" + huge},
        {"ellipse.brep", curve("3 " + frame + "1e300 1\n"), std::nullopt, "",
         "the curve of shape 1 of the BREP file has a semi-axis" + huge},
        {"parabola.brep", curve("4 " + frame + "1e300\n"), std::nullopt, "",
         "the curve of shape 1 of the BREP file has a focal length" + huge},
        // What the kernel does not make is not judged: a focal length below 0 makes no parabola, a flat 2D ellipse
        // a segment to its intersections.
        {"negativefocal.brep", curve("4 " + frame + "-1e300\n"), std::nullopt},
        {"flatellipse.brep", curve2d("3 " + frame2d + "5 0\n"), std::nullopt},
        {"thinellipse.brep", curve2d("3 " + frame2d + "5 5e-15\n"), std::nullopt},
        {"hyperbola.brep", curve("5 " + frame + "2 1e300\n"), std::nullopt, "",
         "the curve of shape 1 of the BREP file has a semi-axis" + huge},
        // Weights that differ by no number the kernel takes for a curve that is not rational, of no weights.
        {"bezier.brep", curve("6 1 1\n0 0 0 1 1 1 1 nan\n"), std::nullopt},
        {"bsplinepole.brep", curve("7 0 0 1 2 2\n0 0 0 1e300 1 1\n0 2 1 2\n"), std::nullopt, "",
         "the curve of shape 1 of the BREP file has a coordinate" + huge},
        {"knot.brep", curve("7 0 0 1 2 2\n0 0 0 1 1 1\n0 2 inf 2\n"), std::nullopt, "",
         "the curve of shape 1 of the BREP file has a knot" + infinite},
        // A multiplicity is an integer, which ends with its digits: the reader takes the rest as the next knot.
        {"multiplicity.brep", curve("7 0 0 1 2 2\n0 0 0 1 1 1\n0 2nan 2\n"), std::nullopt, "",
         "the curve of shape 1 of the BREP file has a knot" + infinite},
        {"trimmedcurve.brep", curve("8 0 nan\n" + line3d), "curve 1 has a parameter" + infinite},
        {"offsetcurve.brep", curve("9 1e300 0 0 1\n" + line3d), std::nullopt, "",
         "the curve of shape 1 of the BREP file has a distance from its basis" + huge},
        {"nestedcircle.brep", curve("8 0 1\n9 1 0 0 1\n2 " + frame + "1e300\n"), std::nullopt, "",
         "the curve of shape 1 of the BREP file has a radius" + huge},
        // The reader keeps no place of a vertex on a 2D curve of no surface.
        {"circle2d.brep", curve2d("2 " + frame2d + "1e300\n"), std::nullopt},
        {"offset2d.brep", curve2d("9 inf\n1 0 0 1 0\n"), std::nullopt},

        {"plane.brep", surface("1 nan 0 0 0 0 1 1 0 0 0 1 0\n"), std::nullopt, "",
         "the surface of shape 1 of the BREP file has a coordinate" + infinite},
        {"cylinder.brep", surface("2 " + frame + "1e300\n"), std::nullopt, "",
         "the surface of shape 1 of the BREP file has a radius" + huge},
        {"cone.brep", surface("3 " + frame + "1e300 0.5\n"), std::nullopt, "",
         "the surface of shape 1 of the BREP file has a radius" + huge},
        {"coneangle.brep", surface("3 " + frame + "1 inf\n"), std::nullopt, "",
         "surface 1 of the BREP file could not be made"},
        {"sphere.brep", surface("4 " + frame + "1e300\n"), std::nullopt, "",
         "the surface of shape 1 of the BREP file has a radius" + huge},
        {"torus.brep", surface("5 " + frame + "10 1e300\n"), std::nullopt, "",
         "the surface of shape 1 of the BREP file has a radius" + huge},
        {"extrusion.brep", surface("6 0 0 1\n2 " + frame + "1e300\n"), std::nullopt, "",
         "the surface of shape 1 of the BREP file has a radius" + huge},
        // The reader divides a direction by its length, which a component of 1e300 makes infinite.
        {"revolution.brep", surface("7 0 0 0 0 0 1e300\n" + line3d), std::nullopt, "",
         "the surface of shape 1 of the BREP file has a direction of no length"},
        {"beziersurface.brep", surface("8 0 0 1 1\n0 0 0 1 0 0 0 1 0 1 1 1e300\n"), std::nullopt, "",
         "the surface of shape 1 of the BREP file has a coordinate" + huge},
        {"bsplinesurface.brep", surface("9 1 0 0 0 1 1 2 2 2 2\n0 0 0 1 1 0 0 nan 0 1 0 1 1 1 0 1\n0 2 1 2\n0 2 1 2\n"),
         std::nullopt},
        {"trimmedsurface.brep", surface("10 0 1 0 inf\n" + plane), "surface 1 has a parameter" + infinite},
        {"offsetsurface.brep", surface("11 1e300\n" + plane), std::nullopt, "",
         "the surface of shape 1 of the BREP file has a distance from its basis" + huge},

        {"polygonnode.brep", inVertexFile({.polygons3d = "Polygon3D 1\n2 0\n0.1\n0 0 0 1 1e300 1\n"}),
         "3D polygon 1 has a coordinate" + huge},
        {"polygonparameter.brep", inVertexFile({.polygons3d = "Polygon3D 1\n2 1\n0.1\n0 0 0 1 1 1\n0 nan\n"}),
         "3D polygon 1 has a parameter" + infinite},
        {"polygondeflection.brep",
         inVertexFile({.polygonsOnTriangulations = "PolygonOnTriangulations 1\n2 1 2\np 1e300 0\n"}),
         "triangulation polygon 1 has a deflection" + huge},
        {"polygononparameter.brep",
         inVertexFile({.polygonsOnTriangulations = "PolygonOnTriangulations 1\n2 1 2\np 0.1 1 0 inf\n"}),
         "triangulation polygon 1 has a parameter" + infinite},
        {"node.brep", triangulation("3 1 0 0\n0 0 0 1 0 nan 0 1 0\n1 2 3\n", v1),
         "triangulation 1 has a coordinate" + infinite},
        {"uv.brep", triangulation("3 1 1 0\n0 0 0 1 0 0 0 1 0\n0 0 1 0 inf 1\n1 2 3\n", v1),
         "triangulation 1 has a parameter" + infinite},
        {"normal.brep", triangulation("3 1 0 1 0\n0 0 0 1 0 0 0 1 0\n1 2 3\n0 0 1 0 0 1 0 0 1e300\n", v3),
         "triangulation 1 has a normal" + huge},
        {"normals.brep", triangulation("3 1 0 1 0\n0 0 0 1 0 0 0 1 0\n1 2 3\n0 0 1 0 0 1 0 0 1\n", v3), std::nullopt},
    };
}

void expectEachOpensOrIsRefusedForWhatItAsks(const std::vector<Case>& all)
{
    const fs::path folder = fs::temp_directory_path() / ("lumivane-brep-" + std::to_string(getpid()));
    fs::create_directories(folder);

    std::vector<std::string> failures(all.size());
    inParallel(all.size(), [&](std::size_t job) {
        const Case& file = all[job];
        std::ofstream(folder / file.name, std::ios::binary) << file.content;
        const ChildRun run = readWithHost(file.name, folder);
        std::string fault = faultOf(run, file.name);
        const bool asDrawn = file.drawn.empty()
                                 ? run.out == "bodies=1 faces=0 edges=0 vertices=1 triangles=0 area=0\n" ||
                                       run.out.starts_with("bodies=1 faces=1 ")
                                 : run.out == file.drawn;
        if (fault.empty() && !file.reason && !asDrawn)
            fault = "opened as something else: " + run.out;
        if (fault.empty() && !file.reason && run.err.find(file.told) == std::string::npos)
            fault = "opened without telling \"" + file.told + "\": " + run.describe();
        if (fault.empty() && file.reason && (run.status != 1 || run.err.find(*file.reason) == std::string::npos))
            fault = "not refused for what it asks: " + run.describe();
        if (fault.empty() && !file.reason && run.status != 0)
            fault = "refused: " + run.describe();
        if (!fault.empty())
            failures[job] = std::string(file.name) + ": " + fault;
    });
    fs::remove_all(folder);
    std::erase(failures, "");
    EXPECT_THAT(failures, testing::IsEmpty());
}

TEST(BrepStructure, EachFileOpensOrIsRefusedForWhatItAsks)
{
    expectEachOpensOrIsRefusedForWhatItAsks(cases());
}

TEST(BrepStructure, EachNumberThatNoModelHoldsIsRefusedNamingItsEntry)
{
    expectEachOpensOrIsRefusedForWhatItAsks(numberCases());
}

// The walks go over each occurrence of a shape, however little it holds: an empty compound held 2^22 times beside the
// vertex, 8,388,609 occurrences, is predicted to take 2.1 s, past the bound of its size scaled to a twentieth (0.75
// s), which the prediction widens to three times that (under the address sanitizer, 2^20 times, 0.52 s, past 0.75
// s scaled to a fortieth). Held 2^40 times, it would take longer than a read may, and is refused at once, saying how
// long. A vertex held in one place 2^22 times is one body, whose 2^22 pieces for the mesher are predicted to take
// 192 MiB and 3.4 s with the walks (2^20 times under the address sanitizer); with 40 MiB available, 2^20 of them, 48
// MiB, are refused.
TEST(BrepStructure, WalksOfShapesHeldManyTimesOverArePredicted)
{
    const fs::path folder = fs::temp_directory_path() / ("lumivane-brep-walks-" + std::to_string(getpid()));
    fs::create_directories(folder);
    struct Walk
    {
        const char* name;
        std::string content;
        std::string environment;
        std::optional<std::string> reason; // none where the file opens as the vertex
    };
#ifdef __SANITIZE_ADDRESS__
    constexpr int opened = 20;
    const std::string scale = "LUMIVANE_TIME_BOUND_SCALE=0.025";
#else
    constexpr int opened = 22;
    const std::string scale = "LUMIVANE_TIME_BOUND_SCALE=0.05";
#endif
    const Walk walks[]{
        {"widened.brep", brep({}, emptyCompoundsBeside(opened)), scale, std::nullopt},
        {"endless.brep", brep({}, emptyCompoundsBeside(40)), scale,
         "its shapes are held 2199023255553 times over, which would take about 549756 s, more than the hour that a "
         "read may take\n"},
        {"onevertex.brep", brep({}, nestedCompounds(opened, 0, 2)), "LUMIVANE_MEMORY_AVAILABLE_MIB=1024", std::nullopt},
        {"pieces.brep", brep({}, nestedCompounds(20, 0, 2)), "LUMIVANE_MEMORY_AVAILABLE_MIB=40",
         "its shapes are held 2097151 times over, which would take about 48 MiB, more than the 40 MiB of memory "
         "available\n"},
    };
    std::vector<ChildRun> runs(std::size(walks));
    inParallel(runs.size(), [&](std::size_t i) {
        std::ofstream(folder / walks[i].name, std::ios::binary) << walks[i].content;
        runs[i] = runChild({LUMIVANE_HOST, walks[i].name, "--do", "stats"}, folder, readingTimeLimit,
                           {walks[i].environment, "ASAN_OPTIONS=detect_leaks=0"});
    });
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Walk& walk = walks[i];
        const ChildRun& run = runs[i];
        if (walk.reason) {
            EXPECT_TRUE(isRefusal(run, walk.name)) << run.describe();
            EXPECT_THAT(run.err, testing::EndsWith(*walk.reason)) << run.describe();
            EXPECT_LT(run.ran(), std::chrono::seconds(5)) << run.describe();
        } else {
            EXPECT_EQ(run.status, 0) << run.describe();
            EXPECT_EQ(run.out, "bodies=1 faces=0 edges=0 vertices=1 triangles=0 area=0\n") << run.describe();
        }
    }
    fs::remove_all(folder);
}

} // namespace
