// BREP files whose structure asks more of the reader than their size: powers and chains of locations, counts that the
// file cannot hold, nesting of shapes, curves and surfaces. Each is made here from a few lines and read by the real
// program, which must end in a model or in one line saying why, in bounded time and memory.

#include "tests/app/reading.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace {

namespace fs = std::filesystem;
using kvr::zolt::test::ChildRun;
using kvr::zolt::test::faultOf;
using kvr::zolt::test::inParallel;
using kvr::zolt::test::readWithHost;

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
};

const std::string vertex = "Ve\n1e-07\n1 2 3\n0 0\n\n0101101\n*\n";

std::string brep(const Tables& tables, const std::string& shapes)
{
    return "\nCASCADE Topology V1, (c) Matra-Datavision\n" + tables.locations + tables.curves2d + tables.curves +
           tables.polygons3d + tables.polygonsOnTriangulations + tables.surfaces + tables.triangulations + "\n" +
           shapes;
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

// Elementary locations are translations along x; composite ones are chains of (location, power).
std::string elementary(int x)
{
    return "1\n1 0 0 " + std::to_string(x) + "\n0 1 0 0\n0 0 1 0\n";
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

std::string repeated(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

const std::string line3d = "1 0 0 0 1 0 0\n";
const std::string plane = "1 0 0 0 0 0 1 1 0 0 0 1 0\n";

struct Case
{
    const char* name;
    std::string content;
    std::optional<std::string> reason; // none where the file opens
};

std::vector<Case> cases()
{
    const std::string billion = "1000000000";
    const std::string face = "TShapes 1\nFa\n0  1e-07 0 0\n2  1\n0101000\n*\n\n+1 0\n";
    const std::string triangle = "Triangulations 1\n3 1 0 0\n0 0 0 1 0 0 0 1 0\n";
    return {
        {"power.brep", placedBy({elementary(1), elementary(2), composite({{1, 1}, {2, 1}}), composite({{3, 100000}})}),
         "raises a composite location to the power 100000"},
        {"smallpower.brep",
         placedBy({elementary(1), elementary(2), composite({{1, 1}, {2, 1}}), composite({{3, -40}})}), std::nullopt},
        // One placement raised to a power is one transformation, however great the power.
        {"hugepower.brep", placedBy({elementary(1), composite({{1, 2147483647}}), composite({{2, -2147483648LL}})}),
         std::nullopt},
        {"chain.brep", placedBy(chainOfLocations(12000, true)), "a location of the BREP file chains more than 1000"},
        {"cheapchain.brep", placedBy(chainOfLocations(12000, false)), "chains more than 1000 placements"},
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

        {"nested.brep", brep({}, nestedCompounds(100000)), "the BREP file nests its shapes more than 10000 deep"},
        {"deep.brep", brep({}, nestedCompounds(9990)), std::nullopt},
        {"fanout.brep", brep({}, nestedCompounds(40, 0, 2)), "holds its shapes more than 10000000 times over"},
        {"placements.brep",
         brep({.locations = locationTable({elementary(1), elementary(2), composite({{1, 1}, {2, 1}, {1, 1}})})},
              nestedCompounds(5000, 3)),
         "placed through more than 10000 locations in a row"},
        {"trimmed.brep", inVertexFile({.curves = "Curves 1\n" + repeated("8 0 1\n", 100000) + line3d}),
         "the BREP file nests its curves and surfaces more than 100 deep"},
        {"offset2d.brep", inVertexFile({.curves2d = "Curve2ds 1\n" + repeated("9 1\n", 100000) + "1 0 0 1 0\n"}),
         "nests its curves and surfaces more than 100 deep"},
        {"offsetsurface.brep", inVertexFile({.surfaces = "Surfaces 1\n" + repeated("11 1\n", 100000) + plane}),
         "nests its curves and surfaces more than 100 deep"},
        {"extruded.brep",
         inVertexFile({.surfaces = "Surfaces 1\n" + repeated("10 0 1 0 1\n", 60) + "6 0 0 1\n" +
                                   repeated("8 0 1\n", 60) + line3d}),
         "nests its curves and surfaces more than 100 deep"},
        {"fewtrimmed.brep", inVertexFile({.curves = "Curves 1\n" + repeated("8 0 1\n9 1\n0 0 1\n", 20) + line3d}),
         std::nullopt},
        // The reader stops reading the plane at its normal of no length, and takes the rest for what follows.
        {"zeronormal.brep", inVertexFile({.surfaces = "Surfaces 1\n1 0 0 0 0 0 0 1 0 0 0 1 0\n"}),
         "the BREP file is damaged: its shapes cannot be read"},
        {"longword.brep", brep({}, "TShapes 1\n" + vertex + "\n+" + std::string(1000, '0') + "1 0\n"),
         "damaged or incomplete"},
    };
}

TEST(BrepStructure, EachFileOpensOrIsRefusedForWhatItAsks)
{
    const fs::path folder = fs::temp_directory_path() / ("lumivane-brep-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::vector<Case> all = cases();

    std::vector<std::string> failures(all.size());
    inParallel(all.size(), [&](std::size_t job) {
        const Case& file = all[job];
        std::ofstream(folder / file.name, std::ios::binary) << file.content;
        const ChildRun run = readWithHost(file.name, folder);
        std::string fault = faultOf(run, file.name);
        if (fault.empty() && !file.reason && run.out != "bodies=1 faces=0 edges=0 vertices=1 triangles=0 area=0\n" &&
            !run.out.starts_with("bodies=1 faces=1 "))
            fault = "opened as something else: " + run.out;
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

} // namespace
