// Runs the real program on STEP files made from the seed of stepfiles.h, a few at once, and checks how each ends: its
// counts and warning where it opens, its one line where it is refused, and the time it takes.
#pragma once

#include "tests/app/reading.h"
#include "tests/support/step/stepfiles.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kvr::zolt::test::step {

struct Case
{
    std::string name;
    Seed seed;
    // What the refusal says after the file's name; empty where the file opens.
    std::string refusal;
    // What the file shows where it opens, and a warning that it gives; without one, it says nothing.
    std::string counts = oneBox;
    std::string warning;
    // How long it may take: a refusal is made before anything is transferred and takes a moment.
    std::chrono::seconds within{0};
    // Whether the warning is all that it says.
    bool whole = false;
};

class StepFileTest : public testing::Test
{
protected:
    StepFileTest() { std::filesystem::create_directories(folder); }
    ~StepFileTest() override { std::filesystem::remove_all(folder); }

    void expect(const std::vector<Case>& cases,
                std::chrono::seconds refusalTime = std::chrono::seconds(10) * sanitizerSlowdown)
    {
        std::vector<ChildRun> runs(cases.size());
        inParallel(cases.size(), [&](std::size_t job) {
            std::ofstream(folder / fileOf(cases[job]), std::ios::binary) << seedFile(cases[job].seed);
            runs[job] = readWithHost(fileOf(cases[job]), folder);
        });
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const std::string file = fileOf(cases[i]);
            const ChildRun& run = runs[i];
            EXPECT_EQ(faultOf(run, file), "") << file;
            const std::chrono::seconds within = cases[i].within.count() > 0 ? cases[i].within
                                                : cases[i].refusal.empty()  ? readingTimeLimit
                                                                            : refusalTime;
            EXPECT_LT(run.ran(), within) << file << ": " << run.describe();
            if (cases[i].refusal.empty()) {
                EXPECT_THAT(run.out, testing::MatchesRegex(cases[i].counts)) << file << ": " << run.describe();
                EXPECT_THAT(run.err, cases[i].warning.empty() || cases[i].whole
                                         ? testing::Matcher<std::string>(testing::Eq(cases[i].warning))
                                         : testing::HasSubstr(cases[i].warning))
                    << file;
                continue;
            }
            EXPECT_THAT(run.err, testing::HasSubstr(cases[i].refusal)) << run.describe();
        }
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        fmt::format("{}_{}", testing::UnitTest::GetInstance()->current_test_info()->test_suite_name(), getpid());

private:
    static std::string fileOf(const Case& testCase) { return testCase.name + ".step"; }
};

} // namespace kvr::zolt::test::step
