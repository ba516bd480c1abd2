#include "host/geometry/kernel/provokedfault.h"

#include <OSD_Parallel.hxx>
#include <sys/mman.h>

#include <chrono>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>

namespace kvr::zolt::host::kernel {
namespace {

// Each frame holds a kibibyte that the compiler cannot do without. A frame as large as the page that guards the end of
// a thread's stack could step over it into whatever lies below, another thread's stack among them.
int withoutEnd(int depth)
{
    constexpr int frameBytes = 1024;
    if (depth == std::numeric_limits<int>::max())
        return 0;
    volatile char frame[frameBytes]{};
    frame[depth % frameBytes] = static_cast<char>(depth);
    return withoutEnd(depth + 1) + frame[0];
}

} // namespace

void accessForbiddenMemory()
{
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page != MAP_FAILED)
        *static_cast<volatile int*>(page) = 1;
}

void exhaustWorkerStacks()
{
    const std::thread::id caller = std::this_thread::get_id();
    // Each step waits a little, so that the workers take some of them. The kernel's own loop runs them, as it runs the
    // mesher's, on the task scheduler's workers.
    OSD_Parallel::For(0, 1000, [&](int) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (std::this_thread::get_id() != caller)
            withoutEnd(0);
    });
}

void faultIfAsked(std::string_view step)
{
    // Asked for once: a step such as the meshing of a face comes often.
    static const char* const asked = std::getenv("LUMIVANE_FAULT");
    if (!asked)
        return;
    const std::string_view fault = asked;
    const std::size_t at = fault.find('@');
    if (at == std::string_view::npos || fault.substr(at + 1) != step)
        return;
    if (const std::string_view kind = fault.substr(0, at); kind == "access")
        accessForbiddenMemory();
    else if (kind == "stack")
        exhaustWorkerStacks();
}

} // namespace kvr::zolt::host::kernel
