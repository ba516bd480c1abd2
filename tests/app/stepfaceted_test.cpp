// Runs the real program on a faceted solid of many triangles beside the seed's box of 10 by 20 by 30: a box of the
// same size whose every triangle has a plane of its own, and either corners of its own or corners shared with its
// neighbours, which are listed far from it. Its shell opens whole, as one body, and a triangle costs about as much in a
// file of ten times as many: orienting the faces against each other by going over the remaining faces for each one
// takes minutes for ten thousand, and scatters a shell of triangles that share no edge into a body for each face.

#include "tests/app/reading.h"
#include "tests/support/step/stepfiles.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using kvr::zolt::test::ChildRun;
using kvr::zolt::test::faultOf;
using kvr::zolt::test::readWithHost;
using namespace kvr::zolt::test::step;

// Of the squares along each side of the small solid; the large one has about three times as many, and so ten times
// the triangles. The instrumented program takes ten times as long and three times the memory for each triangle.
#ifdef __SANITIZE_ADDRESS__
constexpr int fewCells = 5;
constexpr int manyCells = 16;
#else
constexpr int fewCells = 9;
constexpr int manyCells = 29;
#endif

// How much more a triangle may cost in the large file than in the small one, with room for a loaded machine.
constexpr double largestGrowthPerTriangle = 1.5;

int trianglesOf(int cells)
{
    return 12 * cells * cells;
}

// The box's 6 faces of 2 triangles, 12 edges and 8 vertices, and an area of 2200; and the faceted solid's.
std::string countsOf(int triangles, int edges, int vertices)
{
    return fmt::format("bodies=2 faces={} edges={} vertices={} triangles={} area=4400\n", 6 + triangles, 12 + edges,
                       8 + vertices, 12 + triangles);
}

struct Case
{
    std::string name;
    bool sharedCorners = false;
    std::function<std::string(int)> counts; // given the triangles
    std::string warnings;
};

class StepFaceted : public testing::Test
{
protected:
    StepFaceted() { fs::create_directories(folder); }
    ~StepFaceted() override { fs::remove_all(folder); }

    // Reads the file of a faceted solid of `cells` squares along each side, expects its counts, and answers the
    // processor time of the read, which other work on the machine changes less than the time on the clock.
    std::chrono::duration<double> read(const Case& testCase, int cells)
    {
        const std::string file = fmt::format("{}{}.step", testCase.name, cells);
        std::ofstream(folder / file, std::ios::binary)
            << seedFile({.records = facetedBox({10, 20, 30}, cells, testCase.sharedCorners), .alsoHeld = "#1"});
        const ChildRun run = readWithHost(file, folder);
        EXPECT_EQ(faultOf(run, file), "") << file;
        EXPECT_EQ(run.out, testCase.counts(trianglesOf(cells))) << file << ": " << run.describe();
        EXPECT_EQ(run.err, testCase.warnings) << file << ": " << run.describe();
        return run.processor;
    }

    const fs::path folder = fs::temp_directory_path() / ("stepfaceted_" + std::to_string(getpid()));
};

TEST_F(StepFaceted, OpensAFacetedSolidAsOneBodyInTimeLinearInItsTriangles)
{
    const std::vector<Case> cases{
        // Each triangle a face with 3 edges and 3 vertices of its own. The shell is open at every edge, and is shown
        // as a shell in place of a solid.
        {"apart", false, [](int triangles) { return countsOf(triangles, 3 * triangles, 3 * triangles); },
         "warning: 1 of the file's 2 solids could not be read\n"},
        // A closed surface of triangles: 3 edges for each 2 faces, and 2 vertices more than half the faces.
        {"shared", true, [](int triangles) { return countsOf(triangles, 3 * triangles / 2, triangles / 2 + 2); }, ""},
    };
    // The runs are one at a time, so that one does not slow another, and each size takes the fastest of three: the
    // small file's time less the fixed cost is a fraction of a second, which other work on the machine can halve.
    const auto fastest = [&](const Case& testCase, int cells) {
        double least = read(testCase, cells).count();
        for (int again = 0; again < 2; ++again)
            least = std::min(least, read(testCase, cells).count());
        return least;
    };
    for (const Case& testCase : cases) {
        // What a file costs however little it holds: starting the program and reading a solid of 12 triangles.
        const double fixed = fastest(testCase, 1);
        const auto perTriangle = [&](int cells) { return (fastest(testCase, cells) - fixed) / trianglesOf(cells); };
        const double few = perTriangle(fewCells), many = perTriangle(manyCells);
        EXPECT_LT(many, largestGrowthPerTriangle * few)
            << fmt::format("{}: {:.3f} ms for each of {} triangles, {:.3f} ms for each of {}", testCase.name, 1e3 * few,
                           trianglesOf(fewCells), 1e3 * many, trianglesOf(manyCells));
    }
}

} // namespace
