// Runs the real program on wide STEP assemblies: one product placed many times side by side, and many products of
// their own side by side, under one assembly. Each file opens with the counts of all that it holds, and an occurrence
// costs about as much in a file of ten times as many: a reading whose work grows with the square of the occurrences
// takes several times as long for each of them.

#include "tests/app/reading.h"
#include "tests/app/stepfiles.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using kvr::zolt::test::ChildRun;
using kvr::zolt::test::faultOf;
using kvr::zolt::test::readWithHost;
using namespace kvr::zolt::test::step;

// A count of occurrences and what the file shows.
struct Size
{
    int count = 0;
    std::string counts;
};

struct Case
{
    std::string name;
    Breadth file;
    Size small, large;
};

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
        if (!counts.empty()) {
            EXPECT_EQ(run.out, counts) << run.describe();
        }
        return run.processor;
    }

    const fs::path folder = fs::temp_directory_path() / ("stepbreadth_" + std::to_string(getpid()));
};

TEST_F(StepBreadth, OpensWideAssembliesInTimeLinearInTheirOccurrences)
{
    const std::vector<Case> cases{
        {"placements",
         {.placing = Breadth::Placing::OneProduct},
         {1'000, "bodies=1000 faces=6000 edges=12000 vertices=8000 triangles=12000 area=2200000\n"},
         {10'000, "bodies=10000 faces=60000 edges=120000 vertices=80000 triangles=120000 area=2.2e+07\n"}},
        {"products",
         {.placing = Breadth::Placing::EachItsOwn},
         {1'000, "bodies=1000 faces=0 edges=1000 vertices=2000 triangles=0 area=0\n"},
         {10'000, "bodies=10000 faces=0 edges=10000 vertices=20000 triangles=0 area=0\n"}},
        // The translator tells the reversed relationships by the products whose representations they relate.
        {"reversed",
         {.placing = Breadth::Placing::OneProduct, .reversed = true},
         {300, "bodies=300 faces=1800 edges=3600 vertices=2400 triangles=3600 area=660000\n"},
         {3'000, "bodies=3000 faces=18000 edges=36000 vertices=24000 triangles=36000 area=6600000\n"}},
    };
    // The runs are one at a time, so that one does not slow another.
    for (const Case& testCase : cases) {
        // What a file costs however little it holds: starting the program and reading an assembly of one.
        const std::chrono::duration<double> fixed = read(testCase, 1, "");
        const auto perOccurrence = [&](const Size& size) {
            return (read(testCase, size.count, size.counts) - fixed).count() / size.count;
        };
        const double small = perOccurrence(testCase.small), large = perOccurrence(testCase.large);
        EXPECT_LT(large, largestGrowthPerOccurrence * small)
            << fmt::format("{}: {:.3f} ms for each of {} occurrences, {:.3f} ms for each of {}", testCase.name,
                           1e3 * small, testCase.small.count, 1e3 * large, testCase.large.count);
    }
}

} // namespace
