// Runs the real program on models that cost far more than their bytes: a prism of 100 faces mapped beside a box a
// thousand times over in a file of 190 KB, and a BREP edge placed through nested compounds. A model opens within the
// bounds that its weigh widens the read's to, as far as the machine has; one that would take more than the memory
// available, or more than an hour, is refused before anything is made, in one line that says what it would need and
// what there is. The memory available is set for the refusals, so that they do not follow the machine's.

#include "host/support/readingguard.h"
#include "tests/app/reading.h"
#include "tests/support/step/stepfiles.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <numbers>
#include <regex>
#include <stdlib.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using kvr::zolt::test::ChildRun;
using kvr::zolt::test::faultOf;
using kvr::zolt::test::inParallel;
using kvr::zolt::test::isRefusal;
using kvr::zolt::test::readingTimeLimit;
using kvr::zolt::test::runChild;
using kvr::zolt::test::sanitizerSlowdown;
using namespace kvr::zolt::test::step;
using testing::HasSubstr;

constexpr int prismSides = 98;

// The box and the prism of `prismSides` sides beside it, mapped 2^mappings times.
Seed mappedPrism(int mappings)
{
    return {.mappings = mappings, .records = prism(prismSides), .alsoHeld = "#1"};
}

// The edge from (0, 0, 0) to (10, 0, 0), held twice by each of `levels` nested compounds, the second time moved
// along y by a location of its own: 2^levels edges, all in different places.
std::string placedEdges(int levels)
{
    std::string text = fmt::format("\nCASCADE Topology V3, (c) Open Cascade\nLocations {}\n", levels);
    for (int level = 0; level < levels; ++level)
        text += fmt::format("1\n1 0 0 0\n0 1 0 {}\n0 0 1 0\n", 20.0 * (1 << std::min(level, 30)));
    text += "Curve2ds 0\nCurves 1\n1 0 0 0 1 0 0\nPolygon3D 0\nPolygonOnTriangulations 0\nSurfaces 0\n"
            "Triangulations 0\n\n";
    // A shape names those that it holds by their distance from the end of the table.
    const int shapes = levels + 3;
    text += fmt::format("TShapes {}\n", shapes);
    text += "Ve\n1e-07\n0 0 0\n0 0\n\n0101101\n*\nVe\n1e-07\n10 0 0\n0 0\n\n0101101\n*\n";
    text += fmt::format("Ed\n 1e-07 1 1 0\n1  1 0 0 10\n0\n\n0101000\n+{} 0 -{} 0 *\n", shapes, shapes - 1);
    for (int level = 1; level <= levels; ++level)
        text += fmt::format("Co\n\n1100000\n+{0} 0 +{0} {1} *\n", shapes - level - 1, level);
    return text + "\n+1 0\n";
}

// One planar face of a surface model bounded by a polygon of `corners` points on a circle of radius 50.
std::string polygonLoop(int corners)
{
    std::string text =
        "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\nFILE_NAME('','',(''),(''),'','','');\n"
        "FILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }'));\nENDSEC;\nDATA;\n"
        "#1=APPLICATION_CONTEXT('core data for automotive mechanical design processes');\n"
        "#2=SHAPE_DEFINITION_REPRESENTATION(#3,#9);\n#3=PRODUCT_DEFINITION_SHAPE('','',#4);\n"
        "#4=PRODUCT_DEFINITION('design','',#5,#8);\n#5=PRODUCT_DEFINITION_FORMATION('','',#6);\n"
        "#6=PRODUCT('P','P','',(#7));\n#7=PRODUCT_CONTEXT('',#1,'mechanical');\n"
        "#8=PRODUCT_DEFINITION_CONTEXT('part definition',#1,'design');\n"
        "#9=MANIFOLD_SURFACE_SHAPE_REPRESENTATION('',(#10,#905),#20);\n#10=AXIS2_PLACEMENT_3D('',#11,#12,#13);\n"
        "#11=CARTESIAN_POINT('',(0.,0.,0.));\n#12=DIRECTION('',(0.,0.,1.));\n#13=DIRECTION('',(1.,0.,0.));\n"
        "#20=( GEOMETRIC_REPRESENTATION_CONTEXT(3) GLOBAL_UNCERTAINTY_ASSIGNED_CONTEXT((#24)) "
        "GLOBAL_UNIT_ASSIGNED_CONTEXT((#21,#22,#23)) REPRESENTATION_CONTEXT('','') );\n"
        "#21=( LENGTH_UNIT() NAMED_UNIT(*) SI_UNIT(.MILLI.,.METRE.) );\n"
        "#22=( NAMED_UNIT(*) PLANE_ANGLE_UNIT() SI_UNIT($,.RADIAN.) );\n"
        "#23=( NAMED_UNIT(*) SI_UNIT($,.STERADIAN.) SOLID_ANGLE_UNIT() );\n"
        "#24=UNCERTAINTY_MEASURE_WITH_UNIT(LENGTH_MEASURE(1.E-07),#21,'distance_accuracy_value','');\n";
    std::string loop = "#900=POLY_LOOP('',(";
    for (int i = 0; i < corners; ++i) {
        const double angle = 2 * std::numbers::pi * i / corners;
        text += fmt::format("#{}=CARTESIAN_POINT('',({:.9f},{:.9f},0.));\n", 1'000 + i, 50 * std::cos(angle),
                            50 * std::sin(angle));
        loop += fmt::format("{}#{}", i == 0 ? "" : ",", 1'000 + i);
    }
    return text + loop +
           "));\n#901=FACE_OUTER_BOUND('',#900,.T.);\n#902=PLANE('',#10);\n#903=FACE_SURFACE('',(#901),#902,.T.);\n"
           "#904=OPEN_SHELL('',(#903));\n#905=SHELL_BASED_SURFACE_MODEL('',(#904));\nENDSEC;\n"
           "END-ISO-10303-21;\n";
}

struct Refusal
{
    std::string name;
    std::string contents;
    std::string memoryAvailable; // in MiB
    std::string reason;
};

class ReadingBounds : public testing::Test
{
protected:
    ReadingBounds() { fs::create_directories(folder); }
    ~ReadingBounds() override { fs::remove_all(folder); }

    ChildRun read(const std::string& file, const std::string& contents, std::vector<std::string> environment)
    {
        std::ofstream(folder / file, std::ios::binary) << contents;
        environment.push_back("ASAN_OPTIONS=detect_leaks=0");
        return runChild({LUMIVANE_HOST, file, "--do", "stats"}, folder, readingTimeLimit, environment);
    }

    const fs::path folder = fs::temp_directory_path() / ("readingbounds_" + std::to_string(getpid()));
};

// 512 boxes and 512 prisms in a file of 190 KB are predicted to take 2.1 s and 30 MiB, more than its size asks:
// with the bounds of its size cut to a tenth of the time and 5 % of the memory (1.7 s and 22 MiB, where the read adds
// some 38 MiB), it opens within the bounds that its weigh widens them to, three times that time and twice that memory.
// The instrumented program, ten times as slow, reads an eighth of them within its bounds as they are.
TEST_F(ReadingBounds, OpensAModelThatCostsMoreThanItsBytes)
{
#ifdef __SANITIZE_ADDRESS__
    constexpr int mappings = 6, memoryFactor = 3, heldBeforeMiB = 640;
    const std::vector<std::string> scales;
#else
    constexpr int mappings = 9, memoryFactor = 1, heldBeforeMiB = 128;
    const std::vector<std::string> scales{"LUMIVANE_TIME_BOUND_SCALE=0.1", "LUMIVANE_MEMORY_BOUND_SCALE=0.05"};
#endif
    const int placed = 1 << mappings;
    constexpr int n = prismSides;
    constexpr double radius = 10, height = 5;
    // Each end is n triangles about the axis; each side a rectangle of the chord by the height.
    const double prismArea = 2 * (n / 2.0) * radius * radius * std::sin(2 * std::numbers::pi / n) +
                             n * 2 * radius * std::sin(std::numbers::pi / n) * height;
    const ChildRun run = read("board.step", seedFile(mappedPrism(mappings)), scales);
    ASSERT_EQ(run.status, 0) << run.describe();
    const std::regex counts(R"(bodies=(\d+) faces=(\d+) edges=(\d+) vertices=(\d+) triangles=(\d+) area=(\S+)\n)");
    std::smatch shown;
    ASSERT_TRUE(std::regex_match(run.out, shown, counts)) << run.describe();
    EXPECT_EQ(shown[1], std::to_string(2 * placed));
    EXPECT_EQ(shown[2], std::to_string(placed * (6 + n + 2)));
    EXPECT_EQ(shown[3], std::to_string(placed * (12 + 3 * n)));
    EXPECT_EQ(shown[4], std::to_string(placed * (8 + 2 * n)));
    EXPECT_EQ(shown[5], std::to_string(placed * (12 + 4 * n - 4)));
    EXPECT_NEAR(std::stod(shown[6]), placed * (2200 + prismArea), placed * (2200 + prismArea) * 1e-5);
    EXPECT_EQ(run.err, "");
    // What the program holds before it reads comes on top.
    EXPECT_LT(run.peakKiB, (2 * 30 * placed / 512 * memoryFactor + heldBeforeMiB) * 1024) << run.describe();
}

// On a terminal, a read of some seconds says how long it has taken and about how long it takes in all: the board of
// 512 boxes and prisms is predicted to take 2.1 s. Under a sanitizer, which makes the display's build take most of
// its deadline on a board of that size, half as many take some seconds.
TEST_F(ReadingBounds, ShowsOnATerminalAboutHowLongAReadTakes)
{
    constexpr const char* terminal = "/usr/bin/script";
    if (!fs::exists(terminal))
        GTEST_SKIP() << "no program here gives the host a terminal";
    const int mappings = sanitizerSlowdown == 1 ? 9 : 8;
    std::ofstream(folder / "board.step", std::ios::binary) << seedFile(mappedPrism(mappings));
    const std::string command = fmt::format("'{}' board.step --do stats", LUMIVANE_HOST);
    const ChildRun run =
        runChild({terminal, "-qec", command, "/dev/null"}, folder, readingTimeLimit, {"ASAN_OPTIONS=detect_leaks=0"});
    EXPECT_EQ(run.status, 0) << run.describe();
    EXPECT_THAT(run.out, testing::ContainsRegex(R"(Reading and meshing board\.step\.\.\. [0-9.]+ s of about [0-9]+ s)"))
        << run.describe();
    EXPECT_THAT(run.out,
                HasSubstr(fmt::format("bodies={} faces={} ", 2 << mappings, (1 << mappings) * (6 + prismSides + 2))))
        << run.describe();
}

TEST_F(ReadingBounds, RefusesAModelBeyondTheMachineSayingWhatItWouldNeed)
{
    const std::vector<Refusal> refusals{
        // 1,024 boxes of 13 KiB a body and 30 faces and edges at 49 bytes each, and 1,024 prisms of 688.
        {"memory.step", seedFile(mappedPrism(10)), "50",
         "places 2048 bodies, which would take about 61 MiB, more than the 50 MiB of memory available\n"},
        // 2^20 times a box and a prism, at 230 us a body, 4.3 us for each face and edge and 27 ns for each pair of
        // edges in a loop: 96 pairs in the box, 20,776 in the prism.
        {"hour.step", seedFile(mappedPrism(20)), "1048576",
         "places 2097152 bodies, which would take about 4311 s, more than the hour that a read may take\n"},
        // 2^18 edges at 49 bytes each, after the 12 MiB that the walks take over them as pieces for the mesher.
        {"edges.brep", placedEdges(18), "20",
         "its shapes place faces and edges 262144 times, which would take about 25 MiB, more than the 20 MiB of "
         "memory available\n"},
    };
    std::vector<ChildRun> runs(refusals.size());
    inParallel(refusals.size(), [&](std::size_t i) {
        runs[i] = read(refusals[i].name, refusals[i].contents,
                       {"LUMIVANE_MEMORY_AVAILABLE_MIB=" + refusals[i].memoryAvailable});
    });
    for (std::size_t i = 0; i < refusals.size(); ++i) {
        const ChildRun& run = runs[i];
        EXPECT_EQ(faultOf(run, refusals[i].name), "");
        EXPECT_TRUE(isRefusal(run, refusals[i].name)) << run.describe();
        EXPECT_THAT(run.err, HasSubstr(refusals[i].reason)) << run.describe();
        EXPECT_LT(run.ran(), std::chrono::seconds(10) * sanitizerSlowdown) << run.describe();
    }
}

// A face bounded by a polygon of 12,500 points takes the healing some 500 s, within the hour: it is read, not refused
// at once. One of 30,000 would take some two hours, and is refused.
TEST_F(ReadingBounds, WeighsAPolygonAsTheHealingOfItsCrossingsTakes)
{
    const std::string refusal = "more than the hour that a read may take";
    std::ofstream(folder / "polygon12500.step", std::ios::binary) << polygonLoop(12'500);
    const ChildRun read = runChild({LUMIVANE_HOST, "polygon12500.step", "--do", "stats"}, folder,
                                   std::chrono::seconds(8) * sanitizerSlowdown, {"ASAN_OPTIONS=detect_leaks=0"});
    EXPECT_TRUE(read.timedOut) << read.describe();
    EXPECT_THAT(read.err, testing::Not(HasSubstr(refusal))) << read.describe();
    const ChildRun refused = this->read("polygon30000.step", polygonLoop(30'000), {});
    EXPECT_TRUE(isRefusal(refused, "polygon30000.step")) << refused.describe();
    EXPECT_THAT(refused.err, testing::ContainsRegex("would take about [0-9]+ s, " + refusal)) << refused.describe();
    EXPECT_LT(refused.ran(), std::chrono::seconds(10) * sanitizerSlowdown) << refused.describe();
}

// The weighs of a read, such as those of an assembly and of each of its part files, add up, and are held to the memory
// that the machine had available as the read began: what the read has taken since, the model of one part file read
// before the next is weighed, is counted among the predictions already, not taken off what there is a second time.
// The margin of time stops at the hour that a weighed read may take: a prediction of 50 minutes widens the deadline
// no further than one of 20, and past the hour a read is refused.
TEST(ReadingWeighs, AddUpWithinWhatTheMachineHadAsTheReadBegan)
{
    using namespace kvr::zolt::host;
    using namespace std::chrono_literals;
    constexpr std::uint64_t mebibyte = 1 << 20;
    setenv("LUMIVANE_MEMORY_AVAILABLE_MIB", "100", 1);
    forgetWidening();
    // What is left once the read has taken most of it.
    setenv("LUMIVANE_MEMORY_AVAILABLE_MIB", "10", 1);
    const kvr::zolt::host::ReadingBounds armed{15s, 256 * mebibyte};

    EXPECT_EQ(widenReading({20min, 0}), std::nullopt);
    const std::chrono::milliseconds hourWithItsMargin = widenedBounds(armed).time;
    EXPECT_GE(hourWithItsMargin, 1h);
    EXPECT_EQ(widenReading({30min, 0}), std::nullopt);
    EXPECT_EQ(widenedBounds(armed).time, hourWithItsMargin);
    EXPECT_EQ(widenReading({10min + 1s, 0}), "would take about 3601 s, more than the hour that a read may take");

    EXPECT_EQ(widenReading({0ms, 60 * mebibyte}), std::nullopt);
    EXPECT_EQ(widenReading({0ms, 30 * mebibyte}), std::nullopt);
    // Twice the 90 MiB predicted, as far as the 100 MiB that there was.
    EXPECT_EQ(widenedBounds({15s, mebibyte}).bytes, 100 * mebibyte);
    EXPECT_EQ(widenReading({0ms, 20 * mebibyte}),
              "would take about 110 MiB, more than the 100 MiB of memory available");
    EXPECT_EQ(widenReading({0ms, 10 * mebibyte}), std::nullopt);
}

} // namespace
