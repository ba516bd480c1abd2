/*
 * Decides which fallible calls fail and records them for the logs. Living faults and logs stand in
 * two lists under one mutex; passFallible shows a call to the faults, then enters it in the logs,
 * and append later swaps that entry for one with arguments. When a chosen call throws,
 * throwInjected stores its stack and faults in lastThrow, and noteCaught compares that with the
 * stack at the catch. The choice and the throw must happen on the same thread, since struckHere
 * carries the faults between them.
 */
#include "host/support/callmonitor.h"

#include <algorithm>
#include <dlfcn.h>
#include <execinfo.h>
#include <mutex>
#include <span>
#include <thread>

namespace kvr::zolt::host {
namespace {

using Frames = std::vector<void*>;

// Where the last exception of a fault came from, and which faults chose that call.
struct Throw
{
    Frames frames;
    std::thread::id thread;
    std::vector<ScopedFault*> faults;
};

std::mutex monitorMutex; // guards the lists, the last throw and what their members hold
std::vector<ScopedFault*> faults;
std::vector<CallLog*> logs;
Throw lastThrow;
thread_local std::vector<ScopedFault*> struckHere; // the faults that chose this thread's current call
std::atomic<const void*> productBase = nullptr;

// The return addresses of the calls that led here, the caller of this function first.
[[gnu::noinline]] Frames stackHere()
{
    constexpr int mostFrames = 4096;
    Frames frames(mostFrames);
    frames.resize(static_cast<std::size_t>(backtrace(frames.data(), mostFrames)));
    // The first address lies in this function itself. Being kept out of line gives it a frame of
    // its own, so dropping one entry drops just that.
    frames.erase(frames.begin());
    return frames;
}

bool isProductCode(const void* address)
{
    Dl_info module{};
    const void* product = productBase.load();
    // Without a product the answer is no for any address, so a throw then counts as made outside
    // the product.
    return product && dladdr(address, &module) != 0 && module.dli_fbase == product;
}

bool anyProductCode(std::span<void* const> frames)
{
    return std::ranges::any_of(frames, isProductCode);
}

bool isInjected(const std::exception_ptr& exception)
{
    try {
        std::rethrow_exception(exception);
    } catch (const QEFUserException_22& injected) {
        return injected.code() == InjectedFault;
    } catch (...) {
        return false;
    }
}

// The frames that the exception left between its throw and the catch whose stack is `caught`. The stacks share their
// outer frames, and each leaves out the monitor's own; an exception that came over from another thread left them all.
std::span<void* const> unwound(const Throw& thrown, const Frames& caught)
{
    const std::span<void* const> frames = thrown.frames;
    if (thrown.thread != std::this_thread::get_id() || caught.size() > frames.size())
        return frames;
    // Say 10 frames were thrown and 4 caught: noteCaught, the catching function and two outer
    // ones. The last three have counterparts in the thrown stack, noteCaught has none, hence the 1
    // added back: 10 - 4 + 1 leaves 7.
    return frames.first(frames.size() - caught.size() + 1);
}

} // namespace

std::atomic<int> CallMonitor::s_watchers = 0;

bool CallMonitor::passFallible(std::string_view call)
{
    const std::lock_guard lock(monitorMutex);
    // A call that failed by its result leaves its faults here, as only throwInjected takes them
    // out.
    struckHere.clear();
    // The loop does not stop at the first strike: the other faults must count this call too, or
    // their positions would slip.
    for (ScopedFault* fault : faults) {
        if (fault->strikes(call))
            struckHere.push_back(fault);
    }
    const bool fails = !struckHere.empty();
    // A failing call returns or throws before it logs arguments, so its entry must not wait for
    // any, or the next call of that name could replace it.
    for (CallLog* log : logs)
        log->m_entries.push_back({.call = std::string(call), .awaitsArguments = !fails});
    return fails;
}

void CallMonitor::throwInjected(const char* call)
{
    Frames frames = stackHere();
    const bool outsideProduct = !anyProductCode(frames);
    {
        const std::lock_guard lock(monitorMutex);
        for (ScopedFault* fault : struckHere)
            fault->m_threwOutsideProduct |= outsideProduct;
        // Only the latest throw is kept, and its faults move out of struckHere with it.
        lastThrow = {std::move(frames), std::this_thread::get_id(), std::exchange(struckHere, {})};
    }
    throw QEFUserException_22(InjectedFault, call);
}

void CallMonitor::noteCaught()
{
    const std::exception_ptr exception = std::current_exception();
    // The cheap tests come first, so that with no watcher nothing is rethrown just to be looked
    // at.
    if (!exception || !isWatching() || !isInjected(exception))
        return;
    const Frames caught = stackHere();
    const std::lock_guard lock(monitorMutex);
    if (lastThrow.faults.empty() || !anyProductCode(unwound(lastThrow, caught)))
        return;
    for (ScopedFault* fault : lastThrow.faults)
        fault->m_escapedProduct = true;
}

void CallMonitor::setProduct(const void* addressInProduct)
{
    Dl_info module{};
    productBase = dladdr(addressInProduct, &module) != 0 ? module.dli_fbase : nullptr;
}

void CallMonitor::append(std::string_view call, std::string arguments)
{
    const std::lock_guard lock(monitorMutex);
    for (CallLog* log : logs) {
        auto& entries = log->m_entries;
        // The entry made by passFallible gives way to the full one, so the call is listed once. A
        // call that is only logged finds no such entry and is added.
        if (!entries.empty() && entries.back().awaitsArguments && entries.back().call == call)
            entries.pop_back();
        entries.push_back({std::string(call), arguments});
    }
}

ScopedFault::ScopedFault(std::string call, int position) : m_call(std::move(call)), m_position(position)
{
    const std::lock_guard lock(monitorMutex);
    faults.push_back(this);
    ++CallMonitor::s_watchers;
}

ScopedFault::~ScopedFault()
{
    const std::lock_guard lock(monitorMutex);
    std::erase(faults, this);
    // Otherwise a later noteCaught would write to a fault that is gone.
    std::erase(lastThrow.faults, this);
    --CallMonitor::s_watchers;
}

std::string ScopedFault::struck() const
{
    const std::lock_guard lock(monitorMutex);
    return m_struck;
}

bool ScopedFault::escapedProduct() const
{
    const std::lock_guard lock(monitorMutex);
    return m_escapedProduct;
}

bool ScopedFault::threwOutsideProduct() const
{
    const std::lock_guard lock(monitorMutex);
    return m_threwOutsideProduct;
}

bool ScopedFault::strikes(std::string_view call)
{
    if (!m_call.empty() && m_call != call)
        return false;
    // For position 3, matching calls 1 and 2 pass, the third strikes and the fourth passes. The
    // count changes here, so the caller must hold monitorMutex.
    if (++m_seen != m_position && m_position != Every)
        return false;
    m_struck = call;
    return true;
}

CallLog::CallLog()
{
    const std::lock_guard lock(monitorMutex);
    logs.push_back(this);
    ++CallMonitor::s_watchers;
}

CallLog::~CallLog()
{
    const std::lock_guard lock(monitorMutex);
    std::erase(logs, this);
    --CallMonitor::s_watchers;
}

std::vector<CallLog::Entry> CallLog::entries() const
{
    const std::lock_guard lock(monitorMutex);
    // Returns a copy, so the readers below walk it without holding the lock.
    return m_entries;
}

std::vector<std::string> CallLog::calls() const
{
    std::vector<std::string> names;
    for (const Entry& entry : entries())
        names.push_back(entry.call);
    return names;
}

std::vector<std::string> CallLog::calls(const std::vector<std::string_view>& wanted) const
{
    std::vector<std::string> names = calls();
    std::erase_if(names, [&](const std::string& name) { return std::ranges::find(wanted, name) == wanted.end(); });
    return names;
}

int CallLog::count(std::string_view call) const
{
    // Failed calls count too, as they have an entry with an empty text.
    return static_cast<int>(argumentsOf(call).size());
}

std::vector<std::string> CallLog::argumentsOf(std::string_view call) const
{
    std::vector<std::string> arguments;
    for (const Entry& entry : entries()) {
        if (entry.call == call)
            arguments.push_back(entry.arguments);
    }
    return arguments;
}

} // namespace kvr::zolt::host
