#include "host/support/callmonitor.h"

#include <algorithm>
#include <mutex>

namespace kvr::zolt::host {
namespace {

std::mutex monitorMutex; // guards the two lists and what their members hold
std::vector<ScopedFault*> faults;
std::vector<CallLog*> logs;

} // namespace

std::atomic<int> CallMonitor::s_watchers = 0;

bool CallMonitor::passFallible(std::string_view call)
{
    const std::lock_guard lock(monitorMutex);
    bool fails = false;
    for (ScopedFault* fault : faults)
        fails |= fault->strikes(call);
    for (CallLog* log : logs)
        log->m_entries.push_back({.call = std::string(call), .awaitsArguments = !fails});
    return fails;
}

void CallMonitor::append(std::string_view call, std::string arguments)
{
    const std::lock_guard lock(monitorMutex);
    for (CallLog* log : logs) {
        auto& entries = log->m_entries;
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
    --CallMonitor::s_watchers;
}

std::string ScopedFault::struck() const
{
    const std::lock_guard lock(monitorMutex);
    return m_struck;
}

bool ScopedFault::strikes(std::string_view call)
{
    if (!m_call.empty() && m_call != call)
        return false;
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
