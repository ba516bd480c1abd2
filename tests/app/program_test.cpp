// Runs the real program, as a user would.

#include "tests/app/reading.h"
#include "tests/support/step/stepfiles.h"

#include "host/geometry/kernel/provokedfault.h"
#include "host/geometry/kernel/shapes.h"
#include "host/support/readingguard.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sched.h>
#include <setjmp.h>
#include <sys/wait.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <thread>
#include <tuple>

namespace {

namespace fs = std::filesystem;
using kvr::zolt::test::ChildRun;
using kvr::zolt::test::faultOf;
using kvr::zolt::test::inParallel;
using kvr::zolt::test::isRefusal;
using kvr::zolt::test::readingPeakKiB;
using kvr::zolt::test::readingTimeLimit;
using kvr::zolt::test::readWithHost;
using kvr::zolt::test::runChild;
using testing::AllOf;
using testing::ContainsRegex;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

std::string contentsOf(const fs::path& file)
{
    std::ostringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

class ProgramTest : public testing::Test
{
protected:
    struct Outcome
    {
        int status;
        std::string out;
        std::string err;
    };

    ProgramTest() { fs::create_directories(folder); }
    ~ProgramTest() override { fs::remove_all(folder); }

    // Runs that are given a name write files of their own, so that several can run at once. A run that takes longer
    // than any should is killed.
    Outcome run(const std::string& arguments, const std::string& name = "") const
    {
        const std::string out = name + "out", err = name + "err";
        const std::string line = "cd '" + folder.string() + "' && timeout --signal=KILL 60 '" LUMIVANE_HOST "' " +
                                 arguments + " >" + out + " 2>" + err;
        const int status = std::system(line.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, contentsOf(folder / out), contentsOf(folder / err)};
    }

    // The answers of commands that must succeed without a message, on the sample.
    std::string answers(const std::string& commands) const
    {
        const Outcome outcome = run("--do '" + commands + "'");
        EXPECT_EQ(outcome.status, 0) << commands;
        EXPECT_EQ(outcome.err, "") << commands;
        return outcome.out;
    }

    std::string idOf(const std::string& name)
    {
        if (m_tree.empty())
            m_tree = answers("tree");
        std::smatch match;
        EXPECT_TRUE(std::regex_search(m_tree, match, std::regex('"' + name + "\" (\\d+)"))) << name;
        return match[1];
    }

    // The first faces, edges or vertices of a body: the core numbers them straight after it.
    std::vector<std::string> listed(const std::string& what, const std::string& body, std::size_t count)
    {
        std::istringstream lines(answers("list " + what));
        std::vector<std::string> ids;
        const int bodyId = std::stoi(idOf(body));
        for (std::string id, tag; ids.size() < count && lines >> id >> tag;) {
            if (std::stoi(id) > bodyId)
                ids.push_back(id);
        }
        ids.resize(count);
        return ids;
    }

    void expectRefusal(const std::string& arguments, const std::string& reason) const
    {
        const Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.status, 1) << arguments;
        EXPECT_THAT(outcome.err, AllOf(StartsWith("lumivane-host: "), HasSubstr(reason)));
        EXPECT_EQ(std::ranges::count(outcome.err, '\n'), 1) << outcome.err;
        EXPECT_EQ(outcome.out, "");
        EXPECT_FALSE(fs::exists(folder / "lumivane.png"));
    }

    const fs::path folder = fs::temp_directory_path() / ("lumivane-test-" + std::to_string(getpid()));

private:
    std::string m_tree;
};

TEST_F(ProgramTest, WithoutArgumentsItDescribesAndDrawsTheSample)
{
    const Outcome outcome = run("");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "wrote lumivane.png\n");
    for (const std::string tag : {"BODY", "GENERALBODY", "SHEETBODY", "WIREBODY", "ACORNBODY", "FACETSOLID",
                                  "FACETGENERAL", "FACETSHEET", "FACETWIRE"})
        EXPECT_THAT(outcome.out, HasSubstr(" " + tag + " \""));
    EXPECT_THAT(outcome.out, ContainsRegex("\nbodies=[0-9]+ faces=[0-9]+ edges=[0-9]+ vertices=[0-9]+ triangles="));
    EXPECT_THAT(contentsOf(folder / "lumivane.png"), StartsWith("\x89PNG"));
}

TEST_F(ProgramTest, RefusesABadCommandLineBeforeDoingAnything)
{
    const std::pair<std::string, std::string> cases[]{
        {"--colour", "--colour; see " LUMIVANE_HOST " --help"},
        {"--png", "--png: 1 required FILE missing; see " LUMIVANE_HOST " --help"},
        {"model.step extra.step", "not expected: extra.step; see " LUMIVANE_HOST " --help"},
        {"--do 'tree; explode'", "unknown command 'explode'; see " LUMIVANE_HOST " --help"},
        {"--do 'stats now'", "stats takes no arguments; see " LUMIVANE_HOST " --help"},
        {"--do 'list cells'", "list takes bodies|faces|edges|vertices"},
        {"--do 'measure 1'", "measure takes ID ID"},
        {"--do 'delete'", "delete takes ID..."},
        {"--do 'delete 1 2x'", "delete takes ID..."},
        {"--do 'hide 99999999999'", "hide takes ID"},
        {"--do 'move 1 0 nan 0'", "move takes ID X Y Z"},
        {"--do 'rename 1 '", "rename takes ID NAME"},
    };
    for (const auto& [arguments, reason] : cases)
        expectRefusal(arguments, reason);
}

TEST_F(ProgramTest, RefusesFilesWithoutGeometry)
{
    std::ofstream(folder / "empty.step").flush();
    std::ofstream(folder / "text.brep") << "not a shape\n";
    std::ofstream(folder / "cut.step") << contentsOf(OCCT_DATA_DIR "/step/screw.step").substr(0, 3000);
    for (const char* file : {"missing.step", "empty.step", "text.brep", "cut.step"})
        expectRefusal(file, file);
    expectRefusal(".", "it is a directory");
    expectRefusal("'two\nlines'", "two\\nlines: there is no such file");
}

// A name that reaches the terminal as it is could recolour it, move the cursor or overwrite the line.
TEST_F(ProgramTest, WritesControlCharactersInNamesAsEscapes)
{
    const std::string name = "ev\x1b[31mil\r\u2028.brep";
    std::ofstream(folder / name) << "CASCADE Topology V1, (c) Matra-Datavision\nLocations none\n";
    const ChildRun refused = runChild({LUMIVANE_HOST, name}, folder, std::chrono::seconds(60));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "lumivane-host: cannot open ev\\x1b[31mil\\r\\u2028.brep: the BREP file is damaged or "
                           "incomplete\n");

    const ChildRun drawn =
        runChild({LUMIVANE_HOST, "--do", "", "--png", "\x9b" + name + ".png"}, folder, std::chrono::seconds(60));
    EXPECT_EQ(drawn.status, 0) << drawn.describe();
    EXPECT_EQ(drawn.err, "wrote \\x9bev\\x1b[31mil\\r\\u2028.brep.png\n");
    EXPECT_TRUE(fs::exists(folder / ("\x9b" + name + ".png")));
}

// A coordinate that single precision cannot hold would leave no measure of the body finite; at infinity, healing the
// shape would not end. A point costs the faces that need it, and a file of nothing else is refused.
TEST_F(ProgramTest, LeavesOutWhatNeedsACoordinateBeyondSinglePrecision)
{
    const std::string step = contentsOf(OCCT_DATA_DIR "/step/screw.step");
    const std::regex stepX(R"((CARTESIAN_POINT\('[^']*',\()[^,]+)");
    // The first point of the STEP file is record #20, a vertex of the face #944.
    std::ofstream(folder / "everywhere.step") << std::regex_replace(step, stepX, "$011.E400");
    expectRefusal("everywhere.step",
                  "everywhere.step: none of its geometry can be read: record #20 has a coordinate that is not a finite "
                  "number, and record #12, which holds it, is left out");
    const std::pair<const char*, const char*> cases[]{{"1.E400", "a coordinate that is not a finite number"},
                                                      {"1.E300", "a coordinate of 1e+300 mm, larger than any model"}};
    for (const auto& [value, reason] : cases) {
        std::ofstream(folder / "one.step")
            << std::regex_replace(step, stepX, std::string("$01") + value, std::regex_constants::format_first_only);
        const Outcome outcome = run("one.step --do stats");
        EXPECT_EQ(outcome.status, 0) << value;
        EXPECT_THAT(outcome.err,
                    HasSubstr(fmt::format("warning: record #20 has {}, and record #944, which holds it, is "
                                          "left out of 'the product name'\n",
                                          reason)));
        EXPECT_THAT(outcome.out, HasSubstr("faces=7 "));
    }
}

// Damages a copy of a file as a failing disk or a careless edit would: a few bytes changed, dropped or repeated, past
// the opening by which the kind of file is known.
std::string mutated(const std::string& original, std::mt19937& random)
{
    constexpr std::string_view characters = "0123456789#,().E-+e '\n";
    constexpr std::size_t opening = 1024, mostEdits = 4, longestSpan = 16;
    const auto below = [&](std::size_t end) { return std::uniform_int_distribution<std::size_t>(0, end - 1)(random); };
    std::string text = original;
    for (std::size_t edits = 1 + below(mostEdits); edits > 0; --edits) {
        const std::size_t at = opening + below(text.size() - opening - longestSpan);
        const std::size_t span = 1 + below(longestSpan);
        switch (below(3)) {
        case 0:
            text[at] = characters[below(characters.size())];
            break;
        case 1:
            text.erase(at, span);
            break;
        default:
            text.insert(at, text.substr(at, span));
        }
    }
    return text;
}

// Each run ends in the counts of a model, or in one line and exit status 1: never in a signal or a time-out. The
// mutations are made anew from a fixed seed, so that a failure can be repeated.
TEST_F(ProgramTest, ADamagedFileGivesAModelOrOneLine)
{
    constexpr std::uint32_t seed = 14;
    constexpr int mutationsPerFile = 200;
    const char* originals[]{OCCT_DATA_DIR "/step/screw.step", OCCT_DATA_DIR "/occ/wing.brep"};

    std::vector<std::string> failures(mutationsPerFile * std::size(originals));
    inParallel(failures.size(), [&](std::size_t job) {
        const fs::path original = originals[job / mutationsPerFile];
        std::mt19937 random(seed + job);
        const std::string name = "mutant" + std::to_string(job) + original.extension().string();
        std::ofstream(folder / name, std::ios::binary) << mutated(contentsOf(original), random);
        if (const std::string fault = faultOf(readWithHost(name, folder), name); !fault.empty())
            failures[job] =
                fmt::format("mutation {} of {}: {}", job % mutationsPerFile, original.filename().string(), fault);
        fs::remove(folder / name);
    });
    std::erase(failures, "");
    EXPECT_THAT(failures, testing::IsEmpty());
}

// A valid file that takes 9 s and adds 180 MiB to read and mesh (3.3 MiB of one face's triangulation) stands in for
// one that Open CASCADE never finishes or that fills the memory: the bounds are scaled down for it.
TEST_F(ProgramTest, EndsAReadPastItsBoundsInOneLine)
{
    fs::copy_file(OCCT_DATA_DIR "/occ/terrain.brep", folder / "terrain.brep");
    const std::pair<std::string, std::string> cases[]{
        {"LUMIVANE_TIME_BOUND_SCALE=0.05", "reading and meshing it take longer than "},
        {"LUMIVANE_MEMORY_BOUND_SCALE=0.01", "reading it takes more than "},
    };
    for (const auto& [scale, reason] : cases) {
        const ChildRun run =
            runChild({LUMIVANE_HOST, "terrain.brep", "--do", "stats"}, folder, readingTimeLimit, {scale});
        EXPECT_TRUE(isRefusal(run, "terrain.brep")) << run.describe();
        EXPECT_THAT(run.err, StartsWith("lumivane-host: cannot open terrain.brep: " + reason)) << scale;
        EXPECT_LT(run.ran(), std::chrono::seconds(20)) << run.describe();
        EXPECT_LT(run.peakKiB, readingPeakKiB) << run.describe();
    }
}

// The time that a read may take is the time that it had of the machine: the same read on one processor, beside a
// program that takes as much of it as the system gives, has its bound counted on half of the time that passes.
TEST_F(ProgramTest, CountsOnlyTheTimeThatAReadHadOfTheMachine)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    int processor = 0;
    while (!CPU_ISSET(processor, &allowed))
        ++processor;
    fs::copy_file(OCCT_DATA_DIR "/occ/terrain.brep", folder / "terrain.brep");
    // About a twentieth of the file's 9 s, as the bound's message says.
    const std::regex bound(R"(take longer than ([0-9.]+) s\n$)");
    const pid_t rival = fork();
    ASSERT_GE(rival, 0);
    if (rival == 0) {
        CPU_ZERO(&allowed);
        CPU_SET(processor, &allowed);
        sched_setaffinity(0, sizeof allowed, &allowed);
        for (std::atomic<unsigned> spin = 0;; spin.fetch_add(1, std::memory_order_relaxed)) {
        }
    }
    const ChildRun run =
        runChild({"/usr/bin/taskset", "-c", std::to_string(processor), LUMIVANE_HOST, "terrain.brep", "--do", "stats"},
                 folder, readingTimeLimit, {"LUMIVANE_TIME_BOUND_SCALE=0.05"});
    kill(rival, SIGKILL);
    waitpid(rival, nullptr, 0);
    std::smatch seconds;
    ASSERT_TRUE(std::regex_search(run.err, seconds, bound)) << run.describe();
    EXPECT_GT(run.elapsed.count(), 1.6 * std::stod(seconds[1])) << run.describe();
}

// 8,192 placements of a plate with 100 round holes, each turned its own way, in a file of 46 KB, are weighed at 145
// MiB: with 145 MiB available, and the bound that the file's size allows scaled below it, the bound of the read is
// widened to 145 MiB and no further. The read keeps within it; the display of their 4,931,584 triangles, built after
// it, holds the points and normals of each placement, which turns as no other does, and takes the program past it.
TEST_F(ProgramTest, EndsADisplayPastTheBoundsOfItsReadInOneLine)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "under the address sanitizer, the read of this model alone runs past its bounds";
#endif
    namespace step = kvr::zolt::test::step;
    constexpr int columns = 10, holes = 100;
    constexpr double radius = 3;
    std::ofstream(folder / "placed.step", std::ios::binary)
        << step::seedFile({.mappings = 13,
                           .turned = true,
                           .records = step::surfaceModel([](step::StepWriter& writer) {
                               return std::vector{step::perforatedFace(writer, columns, holes, radius)};
                           }),
                           .alsoHeld = "#1",
                           .withBox = false});
    const ChildRun run = runChild({LUMIVANE_HOST, "placed.step", "--do", "stats"}, folder, readingTimeLimit,
                                  {"LUMIVANE_MEMORY_AVAILABLE_MIB=145", "LUMIVANE_MEMORY_BOUND_SCALE=0.1"});
    EXPECT_THAT(run.err, testing::MatchesRegex("lumivane-host: cannot open placed.step: reading it and building its "
                                               "display take more than 145 MiB\n"))
        << run.describe();
    EXPECT_EQ(run.status, 1) << run.describe();
    EXPECT_EQ(run.out, "");
    EXPECT_LT(run.ran(), std::chrono::seconds(20)) << run.describe();
    EXPECT_LT(run.peakKiB, 550 * 1000) << run.describe();
}

// No file is known to run the mesher's threads out of stack: a recursion without end on a worker of a parallel loop,
// as the mesher runs faces, stands in for one, with the guard, the handlers and the stacks of a read in force.
TEST(LastResort, EndsAStackRunOutOnAWorkerThreadInOneLine)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "under the address sanitizer, the handlers run on the thread's own stack";
#endif
    using namespace kvr::zolt::host;
    testing::GTEST_FLAG(death_test_style) = "threadsafe";
    const auto overflow = [] {
        const ReadingGuard guard("lumivane-host: cannot open a.step: ", {std::chrono::seconds(60), 1ULL << 40});
        const FatalSignals fatal([] { return false; });
        const SignalStack stack;
        const WorkerSignalStacks workerStacks;
        kernel::exhaustWorkerStacks();
    };
    EXPECT_EXIT(overflow(), testing::ExitedWithCode(1),
                "^lumivane-host: cannot open a\\.step: Open CASCADE ran out of stack reading it \\(SIGSEGV\\)\n$");
}

// A signal sent while it reads stands in for a fault inside Open CASCADE that nothing there recovers from.
TEST_F(ProgramTest, EndsAFaultWhileReadingInOneLine)
{
    fs::copy_file(OCCT_DATA_DIR "/occ/terrain.brep", folder / "terrain.brep");
    const std::pair<int, std::string> cases[]{
        {SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"}, {SIGFPE, "SIGFPE"}, {SIGILL, "SIGILL"}, {SIGABRT, "SIGABRT"},
    };
    for (const auto& [signal, name] : cases) {
        const ChildRun run = runChild({LUMIVANE_HOST, "terrain.brep", "--do", "stats"}, folder, readingTimeLimit, {},
                                      {signal, std::chrono::seconds(1)});
        EXPECT_EQ(run.err, "lumivane-host: cannot open terrain.brep: Open CASCADE crashed reading it (" + name + ")\n")
            << run.describe();
        EXPECT_EQ(run.status, 1) << run.describe();
        EXPECT_EQ(run.out, "");
        EXPECT_LT(run.ran(), std::chrono::seconds(5)) << run.describe();
    }
}

// A fault after the read, in the building of its display or in a command, ends the program as one in the read does,
// in one line that says what it was doing. No file is known to make the kernel fault there, so the program is asked to
// (provokedfault.h): a bad access on the thread that does the work, or a stack run out on the workers of a parallel
// loop, several at once, which is told once. A fault in a command on a file comes after the read's handlers have gone.
TEST_F(ProgramTest, EndsAFaultAfterTheReadInOneLine)
{
    namespace step = kvr::zolt::test::step;
    std::ofstream(folder / "box.step", std::ios::binary) << step::seedFile({});
    struct Case
    {
        std::string fault;
        std::vector<std::string> arguments;
        std::string out, err;
    };
    const std::string boxOpening = "lumivane-host: cannot open box.step: ";
    const std::vector<Case> cases{
        {"access@display", {"box.step", "--do", "stats"}, "", boxOpening + "crashed building its display (SIGSEGV)\n"},
        {"stack@display",
         {"box.step", "--do", "stats"},
         "",
         boxOpening + "ran out of stack building its display (SIGSEGV)\n"},
        {"access@stats",
         {"box.step", "--do", "tree; stats"},
         "ASSEMBLY \"Root Assembly\"\n  INSTANCE \"P0\" 3\n    BODY \"Solid\" 4\n      REGION \"Region_5\" 5\n",
         "lumivane-host: crashed running 'stats' (SIGSEGV)\n"},
        {"access@measure",
         {"--do", "stats;  measure 56 162 "},
         "bodies=12 faces=94 edges=224 vertices=146 triangles=544 area=2151.792\n",
         "lumivane-host: crashed running 'measure 56 162' (SIGSEGV)\n"},
        {"stack@stats", {"--do", "stats"}, "", "lumivane-host: ran out of stack running 'stats' (SIGSEGV)\n"},
    };
    for (const Case& fault : cases) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        // Under the address sanitizer, the handlers run on the thread's own stack; the thread sanitizer cannot follow
        // the kernel's threads, which the program does not hand work to under it.
        if (fault.fault.starts_with("stack@"))
            continue;
#endif
        std::vector<std::string> arguments{LUMIVANE_HOST};
        arguments.insert(arguments.end(), fault.arguments.begin(), fault.arguments.end());
        const ChildRun run = runChild(arguments, folder, readingTimeLimit, {"LUMIVANE_FAULT=" + fault.fault});
        EXPECT_EQ(run.err, fault.err) << fault.fault << ": " << run.describe();
        EXPECT_EQ(run.status, 1) << fault.fault << ": " << run.describe();
        EXPECT_EQ(run.out, fault.out) << fault.fault;
        EXPECT_LT(run.ran(), std::chrono::seconds(5) * kvr::zolt::test::sanitizerSlowdown) << run.describe();
    }
}

// Within a read, a fault that the kernel expects, inside a block that it guards, is still handed to the kernel's
// handler under the handlers of the whole run: it costs the face whose meshing faulted, which is told, and the read
// goes on.
TEST_F(ProgramTest, AFaultThatTheKernelExpectsInAReadCostsWhatFaulted)
{
#ifdef __SANITIZE_THREAD__
    GTEST_SKIP() << "the thread sanitizer takes what runs after the kernel's jump out of its handler to run inside it";
#endif
    std::ofstream(folder / "box.step", std::ios::binary) << kvr::zolt::test::step::seedFile({});
    // The kernel's handler leaves each failure that it raises unfreed, as a run stopped at a fault leaves the reader's.
    const ChildRun run = runChild({LUMIVANE_HOST, "box.step", "--do", "stats"}, folder, readingTimeLimit,
                                  {"LUMIVANE_FAULT=access@face", "ASAN_OPTIONS=detect_leaks=0"});
    EXPECT_EQ(run.status, 0) << run.describe();
    EXPECT_EQ(run.out, "bodies=1 faces=0 edges=12 vertices=8 triangles=0 area=0\n") << run.describe();
    EXPECT_EQ(run.err, "warning: 6 of the 6 faces of a body of 'P0' could not be meshed and are not drawn\n");
}

sigjmp_buf recovery;

[[noreturn]] void recover(int, siginfo_t*, void*)
{
    siglongjmp(recovery, 1);
}

// A read puts the kernel's handler in force below its own, within those of the whole run; after it, those of the whole
// run are back as they were, and so is what they do: a fault that their own former handler may recover from goes to
// it, not to the kernel's, and not to the line.
TEST(LastResort, AReadLeavesTheHandlersOfTheWholeRunAsTheyWere)
{
    using namespace kvr::zolt::host;
    const fs::path file = fs::path(testing::TempDir()) / ("box" + std::to_string(getpid()) + ".step");
    std::ofstream(file, std::ios::binary) << kvr::zolt::test::step::seedFile({});
    constexpr std::array signals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
    const auto inForce = [&] {
        std::vector<std::pair<void*, int>> actions;
        for (const int signal : signals) {
            struct sigaction action
            {};
            sigaction(signal, nullptr, &action);
            // The C library adds a flag of its own to what it sets.
            constexpr int told = SA_SIGINFO | SA_ONSTACK | SA_RESTART | SA_NODEFER | SA_RESETHAND;
            actions.emplace_back(reinterpret_cast<void*>(action.sa_sigaction), action.sa_flags & told);
        }
        return actions;
    };
    struct sigaction own
    {};
    struct sigaction saved
    {};
    own.sa_sigaction = recover;
    own.sa_flags = SA_SIGINFO;
    sigemptyset(&own.sa_mask);
    sigaction(SIGSEGV, &own, &saved);
    const auto before = inForce();
    {
        const FatalSignals wholeRun([] { return true; });
        const CrashLines lines("lumivane-host: ", "running 'stats'");
        const auto running = inForce();
        EXPECT_NE(running, before);
        EXPECT_EQ(kernel::readFile(file).roots.size(), 1U);
        EXPECT_EQ(inForce(), running);
        volatile bool recovered = false;
        if (sigsetjmp(recovery, 1) == 0) {
            kernel::accessForbiddenMemory();
        } else {
            recovered = true;
        }
        EXPECT_TRUE(recovered);
    }
    EXPECT_EQ(inForce(), before);
    sigaction(SIGSEGV, &saved, nullptr);
    fs::remove(file);
}

TEST_F(ProgramTest, RefusesWhatCannotBeDone)
{
    const std::pair<std::string, std::string> cases[]{
        {"--do 'delete 0'", "there is no entity 0"},
        {"--do 'hide -" + idOf("Base") + "'", "there is no entity -"},
        {"--do 'delete " + idOf("Base") + " 987654'", "there is no entity 987654"},
        {"--do 'clone " + idOf("Solids") + "'", "cannot be cloned"},
        {"--do 'move " + idOf("Base") + " +1e39 0 0'", "cannot be moved by more than"},
        {"--do 'move " + idOf("Base") + " 600000 0 0; move " + idOf("Base") + " 600000 0 0'",
         "cannot be moved to beyond 1000000 from the origin"},
        {"--do 'script " + idOf("SeedPoint 2") + "'", "the recorder has no line for"},
        {"--do 'script " + idOf("Solids") + "'", "the recorder has no line for PART " + idOf("Solids") + "\n"},
        {"--do undo", "there is nothing to undo"},
        {"--do redo", "there is nothing to redo"},
        {"--do '' --png no/such/folder.png", "cannot write no/such/folder.png"},
    };
    for (const auto& [arguments, reason] : cases)
        expectRefusal(arguments, reason);
}

TEST_F(ProgramTest, FailsWhenItsAnswersCannotBeWritten)
{
    const int status = std::system("'" LUMIVANE_HOST "' --do stats >/dev/full 2>/dev/null");
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

// The probe is 8 above the second cell. The core numbers a solid's regions straight after it.
TEST_F(ProgramTest, MeasuresFromARegion)
{
    const auto region = [&](int n) { return std::to_string(std::stoi(idOf("Cells")) + n); };
    EXPECT_THAT(answers("measure " + region(2) + " " + idOf("Probe")),
                ContainsRegex("^distance=8 from=.*,6\\) to=.*,14\\)"));
    expectRefusal("--do 'measure " + region(1) + " " + region(2) + "'", "can measure to the other");
}

TEST_F(ProgramTest, RecordsEachOfAMixedListAsWhatItIs)
{
    const std::string face = listed("faces", "Base", 1)[0];
    const std::string lines = answers("script " + idOf("Base") + " " + face + " " + idOf("Floor"));
    EXPECT_THAT(lines, AllOf(HasSubstr("getSolid( pathName = \"Model/Solids/Base\" )"),
                             HasSubstr("getSurface( pathName = \"Model/Surfaces/Floor\" )"),
                             HasSubstr("\"FACE\", \"Face_" + face), Not(HasSubstr("Base/"))));
}

TEST_F(ProgramTest, HidesAndShowsThePartsBodies)
{
    const std::string part = idOf("Solids");
    EXPECT_THAT(answers("hide " + part + "; stats; show " + part + "; stats"),
                AllOf(StartsWith("bodies=8 faces=71 "), EndsWith(answers("stats"))));
}

// The base ends at z = 2, and the column stands on it.
TEST_F(ProgramTest, MovesMeasuresAndRenames)
{
    const std::string base = idOf("Base");
    const std::string column = idOf("Column");
    const std::string measure = "measure " + base + " " + column;
    EXPECT_THAT(answers("move " + column + " 0 0 2.5;" + measure + "; undo;" + measure + "; redo;" + measure),
                testing::MatchesRegex("distance=2.5 from=\\(.*,2\\) to=\\(.*,4.5\\)\ndistance=0 .*distance=2.5 .*"));
    EXPECT_THAT(answers("rename " + base + " Bed plate ; tree; script " + base),
                AllOf(HasSubstr("BODY \"Bed plate\" " + base), HasSubstr("/Solids/Bed plate\" )\n")));
    EXPECT_THAT(answers("rename " + base + " Größe \"2\"\n1; tree"), HasSubstr(R"(BODY "Größe \"2\"\n1" )" + base));
    // The recorder writes a C1 control as the tree prints it.
    EXPECT_THAT(answers("rename " + base + " Next\u0085Line\u009b; tree; script " + base),
                AllOf(HasSubstr(R"(BODY "Next\x85Line\x9b" )" + base), HasSubstr(R"(/Solids/Next\x85Line\x9b" ))")));
}

TEST_F(ProgramTest, UndoingADeletionOrACloneGivesTheSameTreeBack)
{
    const auto bodiesAfter = [&](const std::string& commands) {
        std::istringstream lines(answers(commands + "; tree"));
        std::multiset<std::string> bodies;
        for (std::string line; std::getline(lines, line);) {
            if (line.find("BODY \"") != std::string::npos)
                bodies.insert(line);
        }
        return bodies;
    };
    const auto original = bodiesAfter("");
    const std::string deletion = "delete " + idOf("Base") + " " + idOf("Frame");
    const std::string clone = "clone " + idOf("Fins");
    EXPECT_EQ(bodiesAfter(deletion).size(), original.size() - 2);
    EXPECT_EQ(bodiesAfter(clone).size(), original.size() + 1);
    EXPECT_EQ(bodiesAfter(deletion + ";" + clone + "; undo; undo; redo; undo"), original);
}

TEST_F(ProgramTest, ListsWhatIsDrawnByKind)
{
    std::istringstream lines(answers("list faces; list edges; list vertices"));
    std::map<std::string, int> counts;
    for (std::string id, tag; lines >> id >> tag;)
        ++counts[tag];
    // The general edges are the four round the wall between the cells, and the spines of the fins and the vanes.
    const std::map<std::string, int> expected{{"FACE", 93},        {"FACESHARED", 1},   {"EDGEWIREFRAME", 49},
                                              {"EDGELAMINAR", 54}, {"EDGENORMAL", 115}, {"EDGEGENERAL", 6},
                                              {"VERTEX", 146}};
    EXPECT_EQ(counts, expected);
}

// The base is 2 thick, and its faces come in the order -x, +x, -y, +y, -z, +z. The probe is at z = 14.
TEST_F(ProgramTest, MeasuresAndRecordsFacesEdgesAndVertices)
{
    const std::vector<std::string> faces = listed("faces", "Base", 6);
    const std::string edge = listed("edges", "Base", 1)[0];
    const std::string probe = listed("vertices", "Probe", 1)[0];
    EXPECT_THAT(answers("measure " + faces[4] + " " + faces[5]), ContainsRegex("^distance=2 from=.*,0\\) to=.*,2\\)"));
    EXPECT_THAT(answers("measure " + probe + " " + faces[5]), ContainsRegex("from=.*,14\\) to=.*,2\\)"));
    EXPECT_THAT(answers("measure " + edge + " " + faces[0]), StartsWith("distance=0 "));
    EXPECT_THAT(answers("script " + faces[0] + " " + edge + " " + probe),
                ContainsRegex("\"FACE\", \"Face_" + faces[0] + "\".*\"EDGENORMAL\", \"Edge_" + edge +
                              "\".*\"VERTEX\", \"Vertex_" + probe + "\""));
}

TEST_F(ProgramTest, DeletesFacesEdgesAndVertices)
{
    const std::string quad = listed("faces", "Floor", 1)[0];
    const std::string seam = listed("edges", "Floor", 2)[1];
    const std::string probe = listed("vertices", "Probe", 1)[0];
    const std::string original = answers("stats");
    const std::pair<std::string, std::string> cases[]{
        {quad, "bodies=12 faces=93 edges=221 vertices=144 "},
        {seam, "bodies=12 faces=93 edges=223 vertices=146 "},
        {probe, "bodies=11 faces=94 edges=224 vertices=145 "},
    };
    for (const auto& [id, counts] : cases)
        EXPECT_THAT(answers("delete " + id + "; stats; undo; stats"), AllOf(StartsWith(counts), EndsWith(original)));

    const std::string sharpEdge = listed("edges", "Base", 1)[0];
    expectRefusal("--do 'delete " + sharpEdge + "'", "none of the entities can be deleted");
    expectRefusal("--do 'delete " + quad + " " + probe + "'", "cannot be deleted in one step");
    EXPECT_EQ(run("--do 'delete " + seam + " " + sharpEdge + "'").err, "warning: could not delete " + sharpEdge + "\n");
}

TEST_F(ProgramTest, RenamesScriptsAndDeletesSeedPointsAndTies)
{
    const std::string seed = idOf("SeedPoint");
    const std::string tie = idOf("Tie");
    EXPECT_THAT(answers("rename " + seed + " Weld spot; tree; script " + seed),
                AllOf(HasSubstr("ASSOCIATEDSEEDPOINT \"Weld spot\" " + seed), HasSubstr("/Curves/Probe\" )\n"),
                      HasSubstr(".getAssociatedSeedPoint()\n")));
    EXPECT_THAT(answers("rename " + tie + " a\"b; script " + tie), HasSubstr(R"("/Surfaces/Ties", "name" : "a\"b"})"));

    const std::string deletions = "delete " + seed + "; delete " + tie;
    EXPECT_THAT(answers(deletions + "; tree"),
                AllOf(Not(HasSubstr("TIEEDGE")), Not(HasSubstr("\"SeedPoint\"")), HasSubstr("\"SeedPoint 2\"")));
    EXPECT_EQ(answers(deletions + "; undo; undo; tree"), answers("tree"));
}

} // namespace
