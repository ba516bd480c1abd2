// lumivane-host: loads the component, opens a model, runs commands on it and writes a picture.

#include "host/app/commands.h"
#include "host/app/printable.h"
#include "host/app/progress.h"
#include "host/geometry/kernel/provokedfault.h"
#include "host/session/application.h"
#include "host/session/sample.h"
#include "host/support/largestack.h"
#include "host/support/readingguard.h"

#include <CLI/CLI.hpp>
#include <dlfcn.h>
#include <fmt/format.h>

#include <filesystem>
#include <optional>

namespace kvr::zolt::host {
namespace {

using plugin::geometry::GeomMessage;

struct Options
{
    std::optional<std::filesystem::path> model;
    std::optional<std::string> script;
    std::optional<std::filesystem::path> picture;
};

// The library is never closed: its process-wide objects go when the program ends.
QEFComponentInit loadComponent()
{
    const auto library = std::filesystem::read_symlink("/proc/self/exe").replace_filename("liblumivane.so");
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* start = handle ? dlsym(handle, "QEF_Comp_Init") : nullptr;
    if (!start)
        throw std::runtime_error(fmt::format("cannot load the component: {}", dlerror()));
    return reinterpret_cast<QEFComponentInit>(start);
}

// Warnings wait for the end of a step, because a step that fails says so in one line and no more.
class Warnings
{
public:
    void add(const GeomMessage& message)
    {
        if (message.severity >= plugin::geometry::Severity::Warning)
            m_lines.push_back(message.describe());
    }

    void add(std::vector<std::string> lines) { std::ranges::move(lines, std::back_inserter(m_lines)); }

    void print(Scene& scene)
    {
        std::ranges::move(scene.takeProblems(), std::back_inserter(m_lines));
        for (const std::string& line : std::exchange(m_lines, {}))
            fmt::print(stderr, "warning: {}\n", printable(line));
    }

private:
    std::vector<std::string> m_lines;
};

std::string refusal(const std::filesystem::path& file, const std::string& reason)
{
    return fmt::format("cannot open {}: {}", file.string(), reason);
}

void openFile(Application& application, const std::filesystem::path& file, Warnings& warnings)
{
    // Reading stops at its deadline wherever Open CASCADE looks at the clock, but some of its loops never look, and
    // neither its memory nor its faults have a bound of their own. What a model is predicted to take covers its
    // display as well, and building that display has no bound of its own either.
    std::optional<Progress> progress;
    progress.emplace("Reading and meshing " + file.filename().string(), expectedReading);
    ReadingGuard guard("lumivane-host: " + printable(refusal(file, "")), readingBoundsOf(file));
    std::vector<std::string> losses;
    application.core().importFile(file, &losses);
    warnings.add(std::move(losses));
    progress.reset();
    guard.buildingTheDisplay();
    progress.emplace("Building the display");
    kernel::faultIfAsked("display");
    application.framework().setModelName(toUnicode(file.stem().string()));
    if (const QEFResult_22_3 result = application.open(); !result.isOk())
        throw std::runtime_error(refusal(file, GeomMessage{result}.describe()));
}

void writePicture(Display& display, const std::filesystem::path& file)
{
    {
        const CrashLines crashLines("lumivane-host: ", "drawing the picture");
        const Progress progress("Drawing");
        display.takePicture().writePng(file);
    }
    fmt::print(stderr, "wrote {}\n", printable(file.string()));
}

void run(const Options& options, const std::vector<Command>& commands)
{
    // The last resort holds from the first step to the last, on this thread and the workers that join its parallel
    // loops, as the kernel's do: a fault ends the program in one line that says what it was doing. A read puts the
    // kernel's handler in force within these, and its own over it; outside a read nothing is there to recover.
    const SignalStack signalStack;
    const WorkerSignalStacks workerStacks;
    const FatalSignals fatalSignals([] { return false; });
    const CrashLines crashLines("lumivane-host: ", "");
    Warnings warnings;
    Application application(loadComponent(), [&](const GeomMessage& message) { warnings.add(message); });
    if (options.model) {
        openFile(application, *options.model, warnings);
    } else {
        const CrashLines opening("lumivane-host: ", "opening the sample");
        openSample(application);
    }
    warnings.print(application.display().scene());

    for (const Command& command : commands) {
        const CrashLines running("lumivane-host: ", fmt::format("running '{}'", printable(command.written)));
        kernel::faultIfAsked(command.name);
        command.run(application);
        if (std::fflush(stdout) != 0)
            throw std::system_error(errno, std::generic_category(), "cannot write the answers");
        warnings.print(application.display().scene());
    }

    if (options.picture || !options.script)
        writePicture(application.display(), options.picture.value_or("lumivane.png"));
}

} // namespace
} // namespace kvr::zolt::host

int main(int argc, char** argv)
{
    using namespace kvr::zolt::host;

    Options options;
    CLI::App commandLine("Opens a model in the Lumivane display service, runs commands on it and draws it.",
                         "lumivane-host");
    commandLine.add_option("MODEL", options.model, "A STEP or BREP file; without one, the built-in sample");
    commandLine
        .add_option("--do", options.script, "Commands; without any, 'tree; stats' and a picture in lumivane.png")
        ->type_name("'COMMAND; COMMAND'");
    commandLine.add_option("--png", options.picture, "Where to write the picture")->type_name("FILE");
    commandLine.footer("Commands:\n" + describeCommands());

    // Named as it was started, so that the hint can be typed as it stands: `./dev run` starts it so too.
    const std::string_view started = argc > 0 && argv[0][0] != '\0' ? argv[0] : "lumivane-host";
    const auto refuseCommandLine = [&](const char* why) {
        fmt::print(stderr, "lumivane-host: {}; see {} --help\n", printable(why), printable(started));
        return 1;
    };
    std::vector<Command> commands;
    try {
        commandLine.parse(argc, argv);
        commands = parseCommands(options.script.value_or("tree; stats"));
    } catch (const CLI::Success& help) {
        return commandLine.exit(help);
    } catch (const std::exception& error) {
        // An option or a command that is not understood.
        return refuseCommandLine(error.what());
    }
    try {
        // The core, the object model and the display each build an assembly by recursion, as deep as it nests.
        onLargeStack([&] { run(options, commands); });
        return 0;
    } catch (const std::exception& error) {
        std::fflush(stdout);
        // File names, entity names and arguments may hold line breaks and terminal controls.
        fmt::print(stderr, "lumivane-host: {}\n", printable(error.what()));
        return 1;
    }
}
