/*
 * Forks a program with its output going to two files, polls until it has ended, and turns its wait
 * status and resource usage into a ChildRun. The parent prepares names, arguments and environment
 * before the fork, and reads and deletes the files once the child has been reaped. The polling
 * loop also sends the optional signal and the kill at the time limit. Runs share only a counter,
 * which keeps their file names apart.
 */
#include "tests/support/childprocess.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

namespace kvr::zolt::test {
namespace {

// Whether the process has a handler set for the signal, as /proc tells it: the mask of caught signals, in hex.
bool catches(pid_t process, int number)
{
    // Signal n is bit n - 1 of the mask: for signal 15, a mask of 4000 shifted right by 14 leaves
    // 1. A status file that cannot be opened has no lines and gives false.
    std::ifstream status(fmt::format("/proc/{}/status", process));
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("SigCgt:"))
            return (std::stoull(line.substr(7), nullptr, 16) >> (number - 1) & 1) != 0;
    }
    return false;
}

std::string takeContents(const std::filesystem::path& file)
{
    std::ostringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return text.str();
}

std::vector<char*> pointersTo(std::vector<std::string>& texts)
{
    // The pointers lead into the strings' own buffers, so the texts must outlive them unchanged.
    // The null at the end is how execve finds the end of the list.
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

std::string ChildRun::describe() const
{
    // The last line says how a run ended: a long output shows its start and its end.
    constexpr std::size_t head = 200, tail = 300;
    const auto shown = [](const std::string& text) {
        return text.size() <= head + tail ? text : text.substr(0, head) + " [...] " + text.substr(text.size() - tail);
    };
    // The time limit comes first, because a child killed for it has a signal as well.
    const std::string ending = timedOut   ? "killed at its time limit"
                               : exited() ? fmt::format("exit {}", status)
                                          : fmt::format("signal {}", signal);
    return fmt::format("{} after {:.1f} s ({:.1f} s of processor) at {} MiB; out: {:?}; err: {:?}", ending,
                       elapsed.count(), processor.count(), peakKiB / 1024, shown(out), shown(err));
}

ChildRun runChild(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                  std::chrono::seconds limit, const std::vector<std::string>& environment, const SentSignal& sent)
{
    static std::atomic<int> runs = 0;
    const std::string name = fmt::format("child-{}-{}", getpid(), runs++);
    const std::string out = (folder / (name + ".out")).string(), err = (folder / (name + ".err")).string();

    // Everything the child needs is made before it exists: between fork and exec only plain system calls are safe.
    std::vector<std::string> argumentTexts = arguments, environmentTexts;
    // Only the names before the equals sign are compared, so a given PATH=/a keeps the inherited
    // PATH=/b out of the child's list.
    const auto isSetHere = [&](std::string_view entry) {
        return std::ranges::any_of(environment, [&](std::string_view setting) {
            return entry.substr(0, entry.find('=')) == setting.substr(0, setting.find('='));
        });
    };
    for (char** entry = environ; *entry; ++entry) {
        if (!isSetHere(*entry))
            environmentTexts.emplace_back(*entry);
    }
    environmentTexts.insert(environmentTexts.end(), environment.begin(), environment.end());
    // The pointers are taken after the last insertion, since a growing vector would move its
    // strings.
    const std::vector<char*> argv = pointersTo(argumentTexts), envp = pointersTo(environmentTexts);
    const std::string directory = folder.string();

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0)
        throw std::system_error(errno, std::generic_category(), "cannot start a child");
    if (child == 0) {
        const int input = open("/dev/null", O_RDONLY);
        const int output = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errors = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Any failure ends the child with 127, as a shell does for a command it cannot find. _exit
        // leaves the parent's exit handlers and unwritten buffers alone.
        if (input < 0 || output < 0 || errors < 0 || dup2(input, 0) < 0 || dup2(output, 1) < 0 || dup2(errors, 2) < 0 ||
            chdir(directory.c_str()) != 0)
            _exit(127);
        // There is no search along PATH, and a relative program path is resolved in the folder
        // just entered.
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }

    ChildRun run;
    bool signalled = false;
    int status = 0;
    rusage usage{};
    // The pauses are 1, 2, 4, 8, 16 and then 20 ms: short runs are noticed soon, and long ones
    // cost little polling.
    for (auto pause = std::chrono::milliseconds(1);; pause = std::min(2 * pause, std::chrono::milliseconds(20))) {
        // While the child runs this answers 0. Once it answers the child, the process id may be
        // used again, so no signal may be sent after the break.
        const pid_t ended = wait4(child, &status, WNOHANG, &usage);
        if (ended == child)
            break;
        if (ended < 0 && errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "cannot wait for a child");
        if (sent.number != 0 && !signalled && std::chrono::steady_clock::now() - start >= sent.after &&
            catches(child, sent.number)) {
            signalled = true;
            kill(child, sent.number);
        }
        // The loop goes on after the kill, since the child must still be reaped; the flag keeps
        // this from happening twice.
        if (!run.timedOut && std::chrono::steady_clock::now() - start >= limit) {
            run.timedOut = true;
            kill(child, SIGKILL);
        }
        std::this_thread::sleep_for(pause);
    }
    run.elapsed = std::chrono::steady_clock::now() - start;
    // Exit code 3 gives status 3 and signal 0; an end by signal 9 gives status -1 and signal 9.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    // Linux counts this in KiB.
    run.peakKiB = usage.ru_maxrss;
    const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
    run.processor = std::chrono::duration<double>(seconds(usage.ru_utime) + seconds(usage.ru_stime));
    run.out = takeContents(out);
    run.err = takeContents(err);
    return run;
}

} // namespace kvr::zolt::test
