// The one hook that every fallible call of the host passes. While a ScopedFault lives, chosen calls fail; while a
// CallLog lives, calls are recorded. With neither, the hook costs one relaxed load.
//
// A fault that throws remembers the stack it was thrown from. The host's catches of exceptions that come out of the
// product call CallMonitor::noteCaught, so that a fault can tell whether its exception left through product code.
#pragma once

#include "qef/qef.h"

#include <atomic>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace kvr::zolt::host {

// The code of the result, or of the exception, with which a chosen call fails.
inline constexpr int InjectedFault = 99999;

class CallMonitor
{
public:
    static bool isWatching() { return s_watchers.load(std::memory_order_relaxed) > 0; }

    // Records a fallible call and tells whether it is to fail.
    static bool fails(std::string_view call) { return isWatching() && passFallible(call); }

    // Throws the exception of a chosen call that fails by throwing.
    [[noreturn]] static void throwInjected(const char* call);
    // Called at a catch: when the exception being handled was thrown by a fault, and frames of the product lay between
    // the throw and this catch, the fault counts it as escaped.
    static void noteCaught();
    // The product is the loaded module that holds this address. Without one, nothing counts as escaped.
    static void setProduct(const void* addressInProduct);

    template <class... Arguments>
    static void record(std::string_view call, const Arguments&... arguments)
    {
        std::ostringstream text;
        [[maybe_unused]] const char* separator = "";
        ((text << std::exchange(separator, ", ") << printable(arguments)), ...);
        append(call, text.str());
    }

private:
    friend class ScopedFault;
    friend class CallLog;

    template <class T>
    static decltype(auto) printable(const T& value)
    {
        if constexpr (std::is_enum_v<T>)
            return static_cast<long long>(value);
        else if constexpr (std::is_same_v<T, UnicodeString>)
            return toUtf8(value);
        else
            return value;
    }

    static bool passFallible(std::string_view call);
    static void append(std::string_view call, std::string arguments);

    static std::atomic<int> s_watchers;
};

class [[nodiscard]] ScopedFault
{
public:
    // Every call of this name fails.
    explicit ScopedFault(std::string call) : ScopedFault(std::move(call), Every) {}
    // Only the n-th call of this name fails, counted from 1.
    ScopedFault(std::string call, int position);
    // Only the n-th fallible call of any name fails.
    explicit ScopedFault(int position) : ScopedFault({}, position) {}
    ScopedFault(const ScopedFault&) = delete;
    ScopedFault& operator=(const ScopedFault&) = delete;
    ~ScopedFault();

    // The name of the last call made to fail; empty while there was none.
    std::string struck() const;
    // Whether an exception that it threw was caught after leaving through product code.
    bool escapedProduct() const;
    // Whether it threw while no product code was running.
    bool threwOutsideProduct() const;

private:
    friend class CallMonitor;
    static constexpr int Every = 0;

    bool strikes(std::string_view call);

    const std::string m_call;
    const int m_position;
    int m_seen = 0;
    std::string m_struck;
    bool m_escapedProduct = false;
    bool m_threwOutsideProduct = false;
};

class CallLog
{
public:
    CallLog();
    CallLog(const CallLog&) = delete;
    CallLog& operator=(const CallLog&) = delete;
    ~CallLog();

    // The names of the calls, in order.
    std::vector<std::string> calls() const;
    // The same, leaving out all other names.
    std::vector<std::string> calls(const std::vector<std::string_view>& wanted) const;
    int count(std::string_view call) const;
    // One text per call of this name: what it logged, separated by commas.
    std::vector<std::string> argumentsOf(std::string_view call) const;

private:
    friend class CallMonitor;

    struct Entry
    {
        std::string call;
        std::string arguments;
        bool awaitsArguments = false;
    };

    std::vector<Entry> entries() const;

    std::vector<Entry> m_entries;
};

} // namespace kvr::zolt::host

// Opens an operation that answers a result.
#define HOST_FALLIBLE()                                                                                                \
    if (::kvr::zolt::host::CallMonitor::fails(__func__))                                                               \
    return ::QEF::QEFResult_22_3(::kvr::zolt::host::InjectedFault)

// Opens an operation that fails by throwing.
#define HOST_THROWING()                                                                                                \
    if (::kvr::zolt::host::CallMonitor::fails(__func__))                                                               \
    ::kvr::zolt::host::CallMonitor::throwInjected(__func__)

// Records a call with its arguments; straight after one of the two above, it adds them to that record.
#define HOST_LOGGED(...)                                                                                               \
    if (::kvr::zolt::host::CallMonitor::isWatching())                                                                  \
    ::kvr::zolt::host::CallMonitor::record(__func__ __VA_OPT__(, ) __VA_ARGS__)
