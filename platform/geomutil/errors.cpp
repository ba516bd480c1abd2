#include "geomutil/errors.h"

#include "geomutil/localization.h"

#include <sstream>

namespace kvr::zolt::plugin::geometry {

std::string GeomMessage::describe() const
{
    if (result.isOk())
        return text;

    const std::string meaning = toUtf8(GeomLocalization::getLocaleResUById(result.code()));
    std::ostringstream out;
    out << (meaning.empty() ? "The operation failed" : meaning);
    const char* separator = ": ";
    for (const QEFResult_22_3::Param& param : result.params()) {
        out << std::exchange(separator, ", ");
        std::visit([&](const auto& value) { out << value; }, param);
    }
    out << " (error " << result.code();
    if (!text.empty())
        out << " in " << text << " at " << file << ':' << line;
    out << ')';
    return out.str();
}

GeomPluginErrorHandler* GeomPluginErrorHandler::GetErrorHanlder()
{
    static GeomPluginErrorHandler handler;
    return &handler;
}

UnicodeString GeomPluginErrorHandler::getGeomPluginMessageText(int messageId) const
{
    return GeomLocalization::getLocaleResUById(messageId);
}

QEFResult_22_3 GeomPluginErrorHandler::showExeMessage(const QEFResult_22_3& result, Severity severity, bool detailed)
{
    if (!result.isOk())
        report({.result = result, .severity = severity, .detailed = detailed});
    return result;
}

QEFResult_22_3 GeomPluginErrorHandler::showMessage(const QEFResult_22_3& result, Severity severity, bool detailed)
{
    return showExeMessage(result, severity, detailed);
}

void GeomPluginErrorHandler::writeQEFLog(std::string_view text, Severity severity)
{
    report({.severity = severity, .text = std::string(text)});
}

void GeomPluginErrorHandler::report(const GeomMessage& message)
{
    const std::lock_guard lock(m_mutex);
    if (m_sink)
        m_sink(message);
}

void GeomPluginErrorHandler::setSink(Sink sink)
{
    const std::lock_guard lock(m_mutex);
    m_sink = std::move(sink);
}

QEFResult_22_3 ShowGSCError(const QEFResult_22_3& result, std::string_view callText, std::string_view file, int line)
{
    if (!result.isOk())
        GeomPluginErrorHandler::GetErrorHanlder()->report({.result = result,
                                                           .severity = Severity::Error,
                                                           .text = std::string(callText),
                                                           .file = std::string(file),
                                                           .line = line});
    return result;
}

QEFResult_22_3 ShowGSCErrorEx(const QEFResult_22_3& result, std::string_view callText, std::string_view file, int line)
{
    return ShowGSCError(result, callText, file, line);
}

} // namespace kvr::zolt::plugin::geometry
