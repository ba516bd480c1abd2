// Runs work on a thread of its own whose stack takes recursion as deep as the deepest model that can be read, and
// hands back its result or its exception. Open CASCADE, the object model and the display each walk an assembly by
// recursion, several frames for each level. Only the pages of the stack that the work touches cost memory, but the
// whole stack is reserved address space: work that is already on such a stack runs there, in place of reserving
// another, so that a limit on the address space does not meet two of them.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace kvr::zolt::host {

inline constexpr std::size_t largeStackBytes = std::size_t{2} << 30;

// Whether the calling thread is one that onLargeStack started.
inline thread_local bool onLargeStackNow = false;

// `Refusal` is thrown with `whyNot` when no such thread can be started.
template <class Refusal = std::runtime_error, class Work>
auto onLargeStack(Work&& work, const char* whyNot = "there is not the memory for a thread to work on")
    -> std::invoke_result_t<Work&>
{
    using Result = std::invoke_result_t<Work&>;
    if (onLargeStackNow)
        return work();
    struct Job
    {
        Work& work;
        std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> result{};
        std::exception_ptr failure;
    } job{work};
    const auto run = [](void* argument) -> void* {
        Job& job = *static_cast<Job*>(argument);
        onLargeStackNow = true;
        try {
            if constexpr (std::is_void_v<Result>)
                job.work();
            else
                job.result = job.work();
        } catch (...) {
            job.failure = std::current_exception();
        }
        return nullptr;
    };
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, largeStackBytes);
    pthread_t thread;
    const int started = pthread_create(&thread, &attributes, run, &job);
    pthread_attr_destroy(&attributes);
    if (started != 0)
        throw Refusal(whyNot);
    pthread_join(thread, nullptr);
    if (job.failure)
        std::rethrow_exception(job.failure);
    if constexpr (!std::is_void_v<Result>)
        return std::move(*job.result);
}

} // namespace kvr::zolt::host
