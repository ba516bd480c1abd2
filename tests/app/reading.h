// What a run of the real program on a file from outside may end in: the counts of a model, or one line that refuses
// the file and exit status 1. Never a signal, a time-out, a flood of lines or memory out of proportion to the file.
#pragma once

#include "host/support/readinglimits.h"
#include "tests/support/childprocess.h"

#include <fmt/format.h>

#include <gmock/gmock.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <thread>
#include <unordered_map>

namespace kvr::zolt::test {

// What a file of a few MB may cost at the most. The sanitizers' own bookkeeping comes on top.
#ifdef __SANITIZE_ADDRESS__
constexpr long readingPeakKiB = 1536 * 1024;
#else
constexpr long readingPeakKiB = 512 * 1024;
#endif
// Past this a child is killed: far beyond the bounds of the reads that the tests make, which count only the time that
// a read had of the machine, so that a busy machine ends no read here that the program would have ended itself.
constexpr std::chrono::seconds readingTimeLimit(180);
// How many times as long the program takes under the address sanitizer, where each test's files are read side by side.
#ifdef __SANITIZE_ADDRESS__
constexpr int sanitizerSlowdown = 3;
#else
constexpr int sanitizerSlowdown = 1;
#endif

// Opens `file` (a name in `folder`) and prints its counts. A run stopped at a fault leaves unfreed what the reader
// had built, so leaks are not looked for.
inline ChildRun readWithHost(const std::string& file, const std::filesystem::path& folder)
{
    return runChild({LUMIVANE_HOST, file, "--do", "stats"}, folder, readingTimeLimit, {"ASAN_OPTIONS=detect_leaks=0"});
}

inline bool isModel(const ChildRun& run)
{
    static const std::regex counts(R"(bodies=\d+ faces=\d+ edges=\d+ vertices=\d+ triangles=\d+ area=[-+.e0-9]+\n)");
    return run.status == 0 && std::regex_match(run.out, counts);
}

inline bool isRefusal(const ChildRun& run, const std::string& file)
{
    return run.status == 1 && run.out.empty() && run.err.starts_with("lumivane-host: cannot open " + file + ": ") &&
           std::ranges::count(run.err, '\n') == 1;
}

// Empty when the run ended as it may, else what went wrong.
inline std::string faultOf(const ChildRun& run, const std::string& file)
{
    if (!isModel(run) && !isRefusal(run, file))
        return run.describe();
    if (run.peakKiB > readingPeakKiB)
        return fmt::format("{} MiB at the peak: {}", run.peakKiB / 1024, run.describe());
    return {};
}

// Runs job(0) to job(count - 1), a few at once: each job runs children of its own.
inline void inParallel(std::size_t count, const std::function<void(std::size_t)>& job)
{
    constexpr unsigned workers = 3;
    std::atomic<std::size_t> next = 0;
    std::vector<std::jthread> threads;
    for (unsigned worker = 0; worker < workers; ++worker)
        threads.emplace_back([&] {
            for (std::size_t index = next++; index < count; index = next++)
                job(index);
        });
}

// A damaged copy of a file: what was changed, and how to make its text, which only the copies run are made of: all
// the copies of a sweep would take more memory than a run may, and each child process counts its parent's as its own.
struct Mutant
{
    std::string change;
    std::function<std::string()> text;
};

// `original` with `size` characters at `at` replaced by `by`.
inline std::function<std::string()> replaced(std::shared_ptr<const std::string> original, std::size_t at,
                                             std::size_t size, std::string by)
{
    return [=] { return std::string(*original).replace(at, size, by); };
}

// Under valgrind's memory checker, each read also says whether the program branched on or handed out a value that
// nobody set, or read, wrote or jumped where there is nothing: where the reader leaves a field unfilled, nothing reads
// it, and nothing that the program takes out of what the translator reads leaves it a reference into nothing.
inline ChildRun readChecked(const std::string& file, const std::filesystem::path& folder, const std::string& checker,
                            std::string& findings)
{
    const std::string log = (folder / (file + ".memcheck")).string();
    const ChildRun run = runChild({checker, "--tool=memcheck", "--undef-value-errors=yes", "--leak-check=no", "-q",
                                   "--log-file=" + log, LUMIVANE_HOST, file, "--do", "stats"},
                                  folder, readingTimeLimit);
    std::ifstream text(log);
    bool found = false;
    for (std::string line; std::getline(text, line) && findings.size() < 2000;) {
        // Each finding starts a block of lines of the process's number alone, its first line saying what it is.
        const std::size_t said = line.find("== ");
        if (said != std::string::npos && said + 3 < line.size() && line[said + 3] != ' ')
            found = line.find("uninitialised") != std::string::npos || line.find("Invalid") != std::string::npos ||
                    line.find("Jump to the invalid") != std::string::npos;
        if (found)
            findings += line + '\n';
    }
    std::filesystem::remove(log);
    return run;
}

// What a read answered, as every build must answer it for the same file: the model's counts and area, or the refusal
// after the file's name, its figures of time and memory written as N; empty for an answer that the build and the
// machine decide, which no other build need give. Those are a read ended at the bounds of its time or memory, which
// are 2 and 3 times wider under AddressSanitizer, whose reads are slower still, and a model weighed against the
// memory that the machine has free at that moment.
inline std::string answerOf(const ChildRun& run, const std::string& file)
{
    if (isModel(run))
        return run.out.substr(0, run.out.size() - 1);
    if (!isRefusal(run, file))
        return "neither a model nor one line";
    const std::string line = run.err.substr(("lumivane-host: cannot open " + file + ": ").size());
    static const std::regex byTheMachine(
        R"(^reading (and meshing it take longer|it takes more|it and building its display take)|of memory available)");
    if (std::regex_search(line, byTheMachine))
        return {};
    static const std::regex figure(R"([0-9][0-9.,]*(e[-+]?[0-9]+)? (B|KiB|MiB|GiB|TiB|ms|s)\b)");
    return std::regex_replace(line.substr(0, line.size() - 1), figure, "N $2");
}

// The answers of a sweep's mutants, by what was changed, in the file that the environment's `prefix`_ANSWERS names:
// written where there is none, as a release build's tests do, and otherwise compared, so that a build whose reads
// answer otherwise, such as one under AddressSanitizer, fails naming each mutant that differs. Only the mutants that
// both runs read and that both answer of themselves are compared.
inline void recordOrCompareAnswers(const std::string& prefix, const std::vector<std::string>& changes,
                                   const std::vector<std::string>& answers)
{
    const char* named = std::getenv((prefix + "_ANSWERS").c_str());
    if (!named)
        return;
    // A change on one line, told from a change of the same words elsewhere by how many came before it.
    std::vector<std::string> keys(changes.size());
    std::unordered_map<std::string, int> seen;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        std::string key = changes[i];
        std::ranges::replace_if(
            key, [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
        if (const int before = seen[key]++; before > 0)
            key += fmt::format(" (again, {})", before);
        keys[i] = std::move(key);
    }
    const std::filesystem::path path(named);
    if (!std::filesystem::exists(path)) {
        const std::filesystem::path written = path.string() + ".part";
        {
            std::ofstream out(written, std::ios::binary);
            for (std::size_t i = 0; i < keys.size(); ++i)
                out << keys[i] << '\t' << answers[i] << '\n';
        }
        std::filesystem::rename(written, path);
        return;
    }
    std::unordered_map<std::string, std::string> recorded;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        const std::size_t tab = line.rfind('\t');
        if (tab != std::string::npos)
            recorded.emplace(line.substr(0, tab), line.substr(tab + 1));
    }
    std::vector<std::string> differences;
    std::size_t compared = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto found = recorded.find(keys[i]);
        if (found == recorded.end() || found->second.empty() || answers[i].empty())
            continue;
        ++compared;
        if (found->second != answers[i])
            differences.push_back(
                fmt::format("{}: \"{}\" in {}, \"{}\" here", keys[i], found->second, path.string(), answers[i]));
    }
    EXPECT_THAT(differences, testing::IsEmpty()) << compared << " mutants compared";
    EXPECT_GT(compared, 0u) << "no mutant in common with " << path.string();
}

// Where a run shows less of a file than Open CASCADE alone does, reading and meshing it unguarded in a process of its
// own (the faces that its mesher covers, and the area of its triangles or, where they cover more, the faces' exact
// area), and valgrind's memory checker finds no value that the kernel read unset on the way, what went wrong; else
// empty. Less is fewer faces, an area more than 2% smaller, or a refusal. Where the kernel alone crashes, hangs (runs
// past the program's own deadline), fails or reads a value that nobody set, the program may show less: it leaves out
// what needs that value. Under the address sanitizer, whose programs the checker cannot run, the answers are held
// against the release build's instead.
inline std::string shortOfTheKernel([[maybe_unused]] const std::string& file,
                                    [[maybe_unused]] const std::filesystem::path& folder,
                                    [[maybe_unused]] const ChildRun& host)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return {};
#else
    // What the kernel's own display would draw: the faces that its mesher covers, as far as the triangles reach. A
    // face whose loop is left open the mesher covers along the edges that it has, short of the face's exact area.
    static const std::regex counts(R"(meshed=(\d+) meshedarea=([-+.e0-9a-z]+)( trianglearea=([-+.e0-9a-z]+))?\n)");
    const auto shown = [](const std::string& out, const std::regex& pattern) -> std::optional<std::pair<int, double>> {
        std::smatch match;
        if (!std::regex_search(out, match, pattern))
            return std::nullopt;
        const double area = std::strtod(match[2].str().c_str(), nullptr);
        return std::pair{std::stoi(match[1]), match.size() > 4 && match[4].matched
                                                  ? std::min(area, std::strtod(match[4].str().c_str(), nullptr))
                                                  : area};
    };
    // A kernel that reads no faster than the program's own deadline for a file of this size hangs, as far as a
    // user is concerned: the program ends such a read too.
    namespace limits = kvr::zolt::host::limits;
    const double mebibytes = static_cast<double>(std::filesystem::file_size(folder / file)) / (1 << 20);
    const auto deadline = std::chrono::seconds(limits::baseTime.as<std::int64_t>("s")) +
                          std::chrono::duration_cast<std::chrono::seconds>(
                              std::chrono::duration<double>(limits::timePerMiB.as<double>("s") * mebibytes));
    const ChildRun alone = runChild({KERNEL_ALONE, file}, folder, deadline);
    const auto kernel = alone.status == 0 ? shown(alone.out, counts) : std::nullopt;
    // A face left without its bounds the kernel makes of its whole surface, some 1e100 mm across, which no display
    // draws, and a face bounded by an edge that it runs along a 2D curve as far as 1e300 it measures as large, whatever
    // its triangles cover (a parabola's: 2e100 exact and 18 meshed, where the face that its curve in space bounds is
    // 13.5): nothing is compared with that.
    constexpr double drawable = 1e30;
    std::smatch exact;
    if (!kernel || !(kernel->second < drawable) ||
        (std::regex_search(alone.out, exact, counts) && !(std::strtod(exact[2].str().c_str(), nullptr) < drawable)))
        return {};
    static const std::regex drawn(R"(bodies=\d+ faces=(\d+) edges=\d+ vertices=\d+ triangles=\d+ area=([-+.e0-9]+)\n)");
    const auto program = isModel(host) ? shown(host.out, drawn) : std::nullopt;
    if (program && program->first >= kernel->first && program->second >= 0.98 * kernel->second)
        return {};
    // The faces whose mesh the program finds not to cover them, or to cover an area far from their own, which the
    // kernel's display would draw as they are, are the meshing's to tell, and it does; a file of which the kernel
    // alone draws nothing the program may refuse.
    if (program && (host.err.find("could not be meshed") != std::string::npos ||
                    host.err.find("are meshed to areas") != std::string::npos))
        return {};
    if (!program && kernel->first == 0)
        return {};
    std::string checker;
    for (const char* path : {"/usr/bin/valgrind", "/usr/local/bin/valgrind"}) {
        if (std::filesystem::exists(path))
            checker = path;
    }
    if (checker.empty())
        return "valgrind is missing, to tell whether Open CASCADE alone reads the file cleanly";
    const ChildRun checked = runChild(
        {checker, "--tool=memcheck", "--undef-value-errors=yes", "--error-exitcode=99", "-q", KERNEL_ALONE, file},
        folder, readingTimeLimit);
    if (checked.status != 0 || shown(checked.out, counts) != kernel)
        return {};
    return fmt::format("shows {} where Open CASCADE alone, reading it cleanly, meshes {} faces of an area of {:g}: {}",
                       program ? fmt::format("{} faces and an area of {:g}", program->first, program->second)
                               : std::string("nothing"),
                       kernel->first, kernel->second, host.describe());
#endif
}

// Runs every so many of `mutants`, from the first, so that a failure can be repeated (the environment's `prefix`_EVERY
// set to 1 runs them all), and expects each to give a model or one line in under a second of processor time, which a
// machine busy with other work changes little. With `prefix`_CHECKER giving valgrind's path, each runs under its
// memory checker instead, which takes a second or more of processor time and memory of its own, and may find no value
// that nobody set. With `prefix`_ANSWERS naming a file, the answers are recorded there or compared with it. Where
// `judge` is given, it says what else is wrong with each run that ends as it may (`shortOfTheKernel`).
using Judge =
    std::function<std::string(const std::string& file, const std::filesystem::path& folder, const ChildRun& run)>;
inline void sweepEvery(std::vector<Mutant>& mutants, const std::string& prefix, int stride,
                       const std::string& extension, const Judge& judge = {})
{
    if (const char* every = std::getenv((prefix + "_EVERY").c_str()))
        stride = std::max(1, std::atoi(every));
    const char* checker = std::getenv((prefix + "_CHECKER").c_str());
    const std::size_t total = mutants.size();
    std::vector<Mutant> chosen;
    for (std::size_t index = 0; index < total; index += static_cast<std::size_t>(stride))
        chosen.push_back(std::move(mutants[index]));
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        fmt::format("{}_{}", testing::UnitTest::GetInstance()->current_test_info()->test_suite_name(), getpid());
    std::filesystem::create_directories(folder);
    std::vector<std::string> failures(chosen.size());
    std::vector<std::string> answers(chosen.size());
    std::vector<double> seconds(chosen.size());
    inParallel(chosen.size(), [&](std::size_t job) {
        const std::string file = fmt::format("mutant{}{}", job, extension);
        std::ofstream(folder / file, std::ios::binary) << chosen[job].text();
        std::string findings;
        const ChildRun run = checker ? readChecked(file, folder, checker, findings) : readWithHost(file, folder);
        seconds[job] = run.processor.count();
        answers[job] = answerOf(run, file);
        if (!findings.empty())
            failures[job] = chosen[job].change + ": " + findings;
        else if (checker && !isModel(run) && !isRefusal(run, file))
            failures[job] = chosen[job].change + ": " + run.describe();
        else if (std::string fault = checker ? "" : faultOf(run, file); !fault.empty())
            failures[job] = chosen[job].change + ": " + fault;
        else if (!checker && run.processor > std::chrono::seconds(1) * sanitizerSlowdown)
            failures[job] = fmt::format("{}: {:.2f} s of processor time", chosen[job].change, run.processor.count());
        else if (std::string wrong = judge && !checker ? judge(file, folder, run) : ""; !wrong.empty())
            failures[job] = chosen[job].change + ": " + wrong;
        std::filesystem::remove(folder / file);
    });
    std::filesystem::remove_all(folder);
    std::vector<std::string> changes(chosen.size());
    std::ranges::transform(chosen, changes.begin(), &Mutant::change);
    recordOrCompareAnswers(prefix, changes, answers);
    std::erase(failures, "");
    EXPECT_THAT(failures, testing::IsEmpty()) << chosen.size() << " mutants";
    testing::Test::RecordProperty("mutants", fmt::format("{} of {}", chosen.size(), total));
    testing::Test::RecordProperty("slowest",
                                  fmt::format("{:.2f}", seconds.empty() ? 0 : *std::ranges::max_element(seconds)));
}

} // namespace kvr::zolt::test
