// Runs the real program on wide STEP assemblies: one product placed many times side by side, half of them damaged or
// none, and many products of their own side by side, under one assembly. Each file opens with the counts of all that it
// holds, and an occurrence costs about as much in a file of ten times as many: a reading whose work grows with the
// square of the occurrences takes several times as long for each of them.

#include "tests/app/reading.h"
#include "tests/support/step/stepfiles.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using kvr::zolt::test::ChildRun;
using kvr::zolt::test::faultOf;
using kvr::zolt::test::readWithHost;
using namespace kvr::zolt::test::step;

// What each occurrence adds to the counts of the file.
struct Each
{
    int bodies = 0, faces = 0, edges = 0, vertices = 0, triangles = 0;
    double area = 0;
};

// The box of 10 by 20 by 30, of two triangles a face; and a line with its two ends.
constexpr Each box{.bodies = 1, .faces = 6, .edges = 12, .vertices = 8, .triangles = 12, .area = 2200};
constexpr Each line{.bodies = 1, .edges = 1, .vertices = 2};

std::string countsOf(const Each& each, int count)
{
    return fmt::format("bodies={} faces={} edges={} vertices={} triangles={} area={:.7g}\n", count * each.bodies,
                       count * each.faces, count * each.edges, count * each.vertices, count * each.triangles,
                       count * each.area);
}

struct Case
{
    std::string name;
    Breadth file;
    Each each;
    // Of occurrences in the small file; the large one holds ten times as many.
    int count = 0;
};

// The instrumented program takes ten times as long and three times the memory for each occurrence.
#ifdef __SANITIZE_ADDRESS__
constexpr int fewOccurrences = 500;
#else
constexpr int fewOccurrences = 1'000;
#endif
constexpr int growth = 10;

// How much more an occurrence may cost in the large file than in the small one, with room for a loaded machine.
constexpr double largestGrowthPerOccurrence = 2.0;

class StepBreadth : public testing::Test
{
protected:
    StepBreadth() { fs::create_directories(folder); }
    ~StepBreadth() override { fs::remove_all(folder); }

    // Reads the file of `count` occurrences, expects it to show `counts`, and answers the processor time of the read,
    // which other work on the machine changes less than the time on the clock.
    std::chrono::duration<double> read(const Case& testCase, int count, const std::string& counts)
    {
        const std::string file = fmt::format("{}{}.step", testCase.name, count);
        Breadth breadth = testCase.file;
        breadth.count = count;
        std::ofstream(folder / file, std::ios::binary) << wideAssembly(breadth);
        const ChildRun run = readWithHost(file, folder);
        EXPECT_EQ(faultOf(run, file), "");
        EXPECT_EQ(run.out, counts) << run.describe();
        return run.processor;
    }

    const fs::path folder = fs::temp_directory_path() / ("stepbreadth_" + std::to_string(getpid()));
};

TEST_F(StepBreadth, OpensWideAssembliesInTimeLinearInTheirOccurrences)
{
    const std::vector<Case> cases{
        {"placements", {.placing = Breadth::Placing::OneProduct}, box, fewOccurrences},
        {"products", {.placing = Breadth::Placing::EachItsOwn}, line, fewOccurrences},
        // The translator tells the reversed relationships by the products whose representations they relate.
        {"reversed", {.placing = Breadth::Placing::OneProduct, .reversed = true}, box, 300},
        // Half of them damaged, each told or counted.
        {"damaged", {.placing = Breadth::Placing::OneProduct, .damagedEvery = 2}, box, fewOccurrences},
    };
    // The runs are one at a time, so that one does not slow another.
    for (const Case& testCase : cases) {
        // What a file costs however little it holds: starting the program and reading an assembly of one.
        const auto shown = [&](int count) {
            const int every = testCase.file.damagedEvery;
            return countsOf(testCase.each, every > 0 ? count - count / every : count);
        };
        // The least of a few reads: other work on the machine only adds to it, and so much more taken off the
        // occurrences' share of a small file would make it look cheaper than it is.
        constexpr int tries = 3;
        double fixed = HUGE_VAL;
        for (int i = 0; i < tries; ++i)
            fixed = std::min(fixed, read(testCase, 1, shown(1)).count());
        const auto perOccurrence = [&](int count) {
            return (read(testCase, count, shown(count)).count() - fixed) / count;
        };
        const double small = perOccurrence(testCase.count), large = perOccurrence(growth * testCase.count);
        EXPECT_LT(large, largestGrowthPerOccurrence * small)
            << fmt::format("{}: {:.3f} ms for each of {} occurrences, {:.3f} ms for each of {}", testCase.name,
                           1e3 * small, testCase.count, 1e3 * large, growth * testCase.count);
    }
}

} // namespace
