// Runs the real program on STEP files of faces that healing and meshing have to look over at length: plates of many
// round or square holes and a loop of many edges, each beside the seed's box of 10 by 20 by 30 (area 2200). Each is
// read in a time that grows with its count, where a search over every pair of edges or every pair of loops would take
// minutes.

#include "tests/app/reading.h"
#include "tests/support/step/stepfiles.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <numbers>
#include <regex>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using kvr::zolt::test::ChildRun;
using kvr::zolt::test::faultOf;
using kvr::zolt::test::inParallel;
using kvr::zolt::test::readWithHost;
using namespace kvr::zolt::test::step;

constexpr double boxArea = 2200;
constexpr double cell = plateCell;

// A plate of `columns` by `rows` cells of 10 by 10, a hole of `radius` at the centre of each.
Seed plate(int columns, int rows, double radius, Hole shape = Hole::round)
{
    return {.records = surfaceModel([=](StepWriter& step) {
                return std::vector<std::string>{perforatedFace(step, columns, columns * rows, radius, shape)};
            }),
            .alsoHeld = "#1"};
}

// A strip 10 high whose top is a saw of `teeth` edges each 1 along and 1 up or down, closed by its sides and its
// foot: teeth + 3 edges, and an area of 10.5 for each tooth.
Seed saw(int teeth)
{
    return {.records = surfaceModel([=](StepWriter& step) {
                std::vector<std::array<double, 2>> corners{{0, 0}};
                for (int i = 0; i <= teeth; ++i)
                    corners.push_back({1.0 * i, i % 2 == 0 ? 10.0 : 11.0});
                corners.push_back({1.0 * teeth, 0});
                return std::vector<std::string>{planeFace(step, {polygon(step, corners)})};
            }),
            .alsoHeld = "#1"};
}

struct Case
{
    std::string name;
    Seed seed;
    // Beside the box's 6 faces, 12 edges and 8 vertices.
    int faces = 0, edges = 0, vertices = 0;
    double area = 0;
    // How far the area of the mesh may lie from the exact one: a circle's mesh is a polygon inside it.
    double areaTolerance = 0;
    std::chrono::seconds allowed{};
    int holes = 0;
};

double roundHoles(int count, double radius)
{
    return std::numbers::pi * radius * radius * count;
}

// A plate of `count` holes on a square grid, with the counts and area that it adds beside the box.
Case plateOf(int side, Hole shape, double radius, std::chrono::seconds allowed)
{
    const int count = side * side;
    const int edgesPerHole = shape == Hole::round ? 1 : 4;
    const double holes = shape == Hole::round ? roundHoles(count, radius) : count * 4 * radius * radius;
    return {fmt::format("{}{}", shape == Hole::round ? "round" : "square", count),
            plate(side, side, radius, shape),
            1,
            4 + edgesPerHole * count,
            4 + edgesPerHole * count,
            count * cell * cell - holes,
            shape == Hole::round ? 0.01 * holes : 0,
            allowed,
            count};
}

TEST(StepHealing, ReadsManyHolesAndLongLoopsInLinearTime)
{
    const fs::path folder = fs::temp_directory_path() / ("stephealing_" + std::to_string(getpid()));
    fs::create_directories(folder);
    // Generous for a loaded machine and the sanitizers; a pairwise search over the edges takes minutes.
#ifdef __SANITIZE_ADDRESS__
    constexpr std::chrono::seconds scale(4);
#else
    constexpr std::chrono::seconds scale(1);
#endif
    constexpr double radius = 3;
    const std::vector<Case> cases{
        {"holes", plate(25, 20, radius), 1, 4 + 500, 4 + 500, 500 * cell * cell - roundHoles(500, radius),
         0.01 * roundHoles(500, radius), 10 * scale},
        {"saw500", saw(497), 1, 500, 500, 497 * 10.5, 0, 5 * scale},
        {"saw5000", saw(4997), 1, 5000, 5000, 4997 * 10.5, 0, 15 * scale},
        plateOf(16, Hole::round, radius, 5 * scale),
        plateOf(50, Hole::round, radius, 20 * scale),
        plateOf(16, Hole::square, radius, 5 * scale),
        plateOf(50, Hole::square, radius, 20 * scale),
        // Delabella's first triangulation of this grid's nodes leaves a wide region bare, which the mending of the
        // border walked for longer than the reading allows.
        plateOf(60, Hole::round, radius, 20 * scale),
    };
    // A plate of ten times the holes takes at most this many times as long for each hole. A search over pairs of
    // holes or loops takes ten times as long for each.
    constexpr double perHoleGrowth = 2;
    const std::vector<std::array<std::size_t, 2>> growth{{3, 4}, {5, 6}};
    std::vector<ChildRun> runs(cases.size());
    inParallel(cases.size(), [&](std::size_t job) {
        const std::string file = cases[job].name + ".step";
        std::ofstream(folder / file, std::ios::binary) << seedFile(cases[job].seed);
        runs[job] = readWithHost(file, folder);
    });
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& expected = cases[i];
        const ChildRun& run = runs[i];
        const std::string file = expected.name + ".step";
        ASSERT_EQ(faultOf(run, file), "") << file;
        std::smatch counts;
        ASSERT_TRUE(std::regex_match(
            run.out, counts,
            std::regex(R"(bodies=(\d+) faces=(\d+) edges=(\d+) vertices=(\d+) triangles=\d+ area=([-+.e0-9]+)\n)")))
            << file << ": " << run.describe();
        EXPECT_EQ(counts[1], "2") << file;
        EXPECT_EQ(std::stoi(counts[2]), 6 + expected.faces) << file;
        EXPECT_EQ(std::stoi(counts[3]), 12 + expected.edges) << file;
        EXPECT_EQ(std::stoi(counts[4]), 8 + expected.vertices) << file;
        EXPECT_NEAR(std::stod(counts[5]), boxArea + expected.area, expected.areaTolerance + 1e-6) << file;
        EXPECT_EQ(run.err, "") << file;
        EXPECT_LT(run.ran(), expected.allowed) << file << ": " << run.describe();
    }
    for (const auto& [few, many] : growth) {
        const auto perHole = [&](std::size_t i) {
            return std::chrono::duration<double>(runs[i].ran()).count() / cases[i].holes;
        };
        EXPECT_LT(perHole(many), perHoleGrowth * perHole(few)) << cases[many].name << " against " << cases[few].name;
    }
    fs::remove_all(folder);
}

// A disc of radius 100 with a ring of 100 holes of radius 2 a tenth from its rim, beside the seed's box. The rim's
// polygon cuts into the holes' polygons, and its edge and theirs are discretised finer until they no longer cross. The
// counts are those that Open CASCADE's own healing gives; the area lies 13 below the exact 2200 + pi (100^2 - 100 2^2)
// = 32359.29, as polygons inside the circles do. Left as they cross, the polygons take 3997 triangles.
TEST(StepHealing, AFaceOfManyLoopsWhosePolygonsCrossIsMeshedOnceTheyDoNot)
{
    constexpr double radius = 100, holeRadius = 2, gap = 0.1;
    constexpr int holes = 100;
    const Seed seed{.records = surfaceModel([&](StepWriter& step) {
                        std::vector<std::vector<std::string>> loops{hole(step, 0, 0, radius, true)};
                        for (int i = 0; i < holes; ++i) {
                            const double angle = 2 * std::numbers::pi * (i + 0.5) / holes;
                            const double centre = radius - gap - holeRadius;
                            loops.push_back(hole(step, centre * std::cos(angle), centre * std::sin(angle), holeRadius));
                        }
                        return std::vector<std::string>{planeFace(step, loops)};
                    }),
                    .alsoHeld = "#1"};
    const fs::path folder = fs::temp_directory_path() / ("stephealing_" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "ring.step", std::ios::binary) << seedFile(seed);
    const ChildRun run = readWithHost("ring.step", folder);
    fs::remove_all(folder);
    EXPECT_EQ(run.status, 0) << run.describe();
    EXPECT_EQ(run.out, "bodies=2 faces=7 edges=113 vertices=109 triangles=3913 area=32346.18\n") << run.describe();
    EXPECT_EQ(run.err, "");
}

// A plate of 100 by 100 with a hundred square holes of 6 by 6 in a grid, beside the seed's box, whose loops the
// healing must turn or part, and does so with or without its search over every pair of loops: a hole run the way of
// an outer loop, an outer loop run the way of a hole, a hole that lies beyond the plate, which becomes a face of its
// own in a body of its own, or in place of a square a figure of eight through one corner twice, whose lobe of 6 runs
// as a hole does and whose lobe of 2 runs the other way, which the healing parts into two holes.
TEST(StepHealing, LoopsRunTheWrongWayOrLyingOutsideAreHealedAsEver)
{
    enum class Fault
    {
        holeRunsOutward,
        outlineRunsInward,
        holeOutside,
        figureOfEight,
        bowTie
    };
    const auto plateWith = [](Fault fault) {
        return Seed{.records = surfaceModel([=](StepWriter& step) {
                        std::vector<std::array<double, 2>> outline{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
                        if (fault == Fault::outlineRunsInward)
                            std::ranges::reverse(outline);
                        std::vector<std::vector<std::string>> loops{polygon(step, outline)};
                        for (int i = 0; i < 100; ++i) {
                            const double x = 10 * (i % 10) + 5 + (fault == Fault::holeOutside && i == 55 ? 200 : 0);
                            const double y = 10 * (i / 10) + 5;
                            std::vector<std::array<double, 2>> square = squareAbout(x, y, 3);
                            if (fault == Fault::holeRunsOutward && i == 55)
                                std::ranges::reverse(square);
                            if (fault == Fault::bowTie && i == 55)
                                std::swap(square[2], square[3]);
                            if (fault == Fault::figureOfEight && i == 55)
                                loops.push_back(polygon(
                                    step, {{x, y}, {x - 3, y - 2}, {x - 3, y + 2}, {x + 2, y - 1}, {x + 2, y + 1}},
                                    {0, 1, 2, 0, 3, 4}));
                            else
                                loops.push_back(polygon(step, square));
                        }
                        return std::vector<std::string>{planeFace(step, loops)};
                    }),
                    .alsoHeld = "#1"};
    };
    const struct
    {
        std::string name;
        Fault fault;
        std::string bodiesAndFaces;
        double area;
    } cases[] = {
        {"outward", Fault::holeRunsOutward, "bodies=2 faces=7", boxArea + 100 * 100 - 100 * 36},
        {"inward", Fault::outlineRunsInward, "bodies=2 faces=7", boxArea + 100 * 100 - 100 * 36},
        {"outside", Fault::holeOutside, "bodies=3 faces=8", boxArea + 100 * 100 - 99 * 36 + 36},
        {"eight", Fault::figureOfEight, "bodies=2 faces=7", boxArea + 100 * 100 - 99 * 36 - 6 - 2},
        // Two triangles of 9 each, crossing at the middle.
        {"bowtie", Fault::bowTie, "bodies=2 faces=7", boxArea + 100 * 100 - 99 * 36 - 2 * 9},
    };
    const fs::path folder = fs::temp_directory_path() / ("stephealing_" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::vector<ChildRun> runs(std::size(cases));
    inParallel(runs.size(), [&](std::size_t job) {
        const std::string file = cases[job].name + ".step";
        std::ofstream(folder / file, std::ios::binary) << seedFile(plateWith(cases[job].fault));
        runs[job] = readWithHost(file, folder);
    });
    fs::remove_all(folder);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        std::smatch stats;
        ASSERT_TRUE(std::regex_match(runs[i].out, stats, std::regex(R"((bodies=\d+ faces=\d+) .* area=(\S+)\n)")))
            << cases[i].name << ": " << runs[i].describe();
        EXPECT_EQ(stats[1], cases[i].bodiesAndFaces) << cases[i].name;
        EXPECT_NEAR(std::stod(stats[2]), cases[i].area, 1e-6) << cases[i].name;
    }
}

} // namespace
