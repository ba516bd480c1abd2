// Runs the real program on a board of one part placed three times in a row: every command on one placement leaves
// the others as they were, and undo and redo take back and do again what it did to that one alone.

#include "tests/app/reading.h"
#include "tests/support/step/stepfiles.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using kvr::zolt::test::ChildRun;
using kvr::zolt::test::readingTimeLimit;
using kvr::zolt::test::runChild;
using namespace kvr::zolt::test::step;

class Board : public testing::Test
{
protected:
    Board()
    {
        fs::create_directories(folder);
        std::ofstream(folder / file, std::ios::binary) << wideAssembly({.count = 3, .prismSides = 4});
    }
    ~Board() override { fs::remove_all(folder); }

    ChildRun run(const std::string& commands)
    {
        ChildRun run = runChild({LUMIVANE_HOST, file, "--do", commands}, folder, readingTimeLimit);
        EXPECT_EQ(run.status, 0) << run.describe();
        return run;
    }

    const fs::path folder = fs::temp_directory_path() / ("board_" + std::to_string(getpid()));
    const std::string file = "board.step";
};

// Each prism stands on a square of diagonal 10 and is 2 high: 6 faces, 12 edges, 8 vertices and 12 triangles, two
// squares of 50 and four sides of 5 * sqrt(2) by 2. They stand 20 apart along x, their corners 10 apart.
std::string counts(int prisms)
{
    return fmt::format("bodies={} faces={} edges={} vertices={} triangles={} area={:.7g}", prisms, 6 * prisms,
                       12 * prisms, 8 * prisms, 12 * prisms, prisms * (100 + 40 * std::sqrt(2.0)));
}

TEST_F(Board, ACommandOnOnePlacementLeavesTheOthersAsTheyWere)
{
    std::vector<int> ids;
    std::istringstream listed(run("list bodies").out);
    for (std::string line; std::getline(listed, line);)
        ids.push_back(std::stoi(line));
    ASSERT_EQ(ids.size(), 3);
    const int first = ids[0], middle = ids[1], last = ids[2];

    const ChildRun session =
        run(fmt::format("measure {0} {1}; delete {1}; stats; undo; stats; move {0} 0 0 10; "
                        "measure {0} {1}; measure {1} {2}; hide {2}; stats; show {2}; "
                        "clone {1}; stats; undo; stats; redo; stats; rename {1} Middle; script {1}",
                        first, middle, last));
    std::vector<std::string> lines;
    std::istringstream answered(session.out);
    for (std::string line; std::getline(answered, line);)
        lines.push_back(line);
    using testing::ElementsAre;
    using testing::MatchesRegex;
    EXPECT_THAT(lines, ElementsAre("distance=10 from=(5,0,0) to=(15,0,0)", counts(2), counts(3),
                                   // Lifted by 10, the first's lowest corner is 8 above the middle one's top.
                                   "distance=12.80625 from=(5,0,10) to=(15,0,2)",
                                   "distance=10 from=(25,0,0) to=(35,0,0)", counts(2), MatchesRegex("[0-9]+ BODY"),
                                   counts(4), counts(3), counts(4), "entities_1 = zolt.EntityCollection()",
                                   "solid_1 = zolt.getSolid( pathName = \"board/A/P 2/Middle\" )",
                                   "entities_1.append(solid_1)"));
}

} // namespace
