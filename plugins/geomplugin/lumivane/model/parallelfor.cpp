/*
 * Runs a step for each index in parallel, on threads of its own when built for ThreadSanitizer and
 * through TBB otherwise, and returns only when the work has ended.
 */
#include "lumivane/model/parallelfor.h"

#ifdef __SANITIZE_THREAD__
#include <algorithm>
#include <atomic>
#include <future>
#include <thread>
#include <vector>
#else
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>
#endif

namespace kvr::zolt::plugin::geometry {

#ifdef __SANITIZE_THREAD__

// ThreadSanitizer cannot see how an uninstrumented TBB synchronises, and a suppression would hide our races as well.
void parallelFor(int count, const std::function<void(int)>& step)
{
    std::atomic<int> next = 0;
    const auto work = [&] {
        // Each worker draws the next free index, so none runs twice. With a count of 3 and two
        // workers, 0 to 2 are run, and drawing 3 and 4 ends the workers.
        for (int index = next++; index < count; index = next++)
            step(index);
    };
    // hardware_concurrency may answer 0, so at least two workers are started.
    std::vector<std::future<void>> workers(std::max(2u, std::thread::hardware_concurrency()));
    for (auto& worker : workers)
        worker = std::async(std::launch::async, work);
    // get passes on a step's exception. The futures left over then wait for their threads when
    // destroyed, before the captured locals go.
    for (auto& worker : workers)
        worker.get();
}

#else

void parallelFor(int count, const std::function<void(int)>& step)
{
    // An arena of its own keeps the waiting caller from picking up unrelated tasks of an outer
    // arena.
    tbb::task_arena().execute([&] { tbb::parallel_for(0, count, step); });
}

#endif

} // namespace kvr::zolt::plugin::geometry
