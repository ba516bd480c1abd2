// The plug-in's error codes and the one handler through which failed results reach the user.
// Everything here ignores successes and may be called from any thread.
#pragma once

#include "qef/qef.h"

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace kvr::zolt::plugin::geometry {

enum GeomErrorCode : int
{
    GEOM_ERR_GENERAL = 80001,
    GEOM_ERR_OBJECT_NOT_FOUND = 80003,
    GEOM_ERR_SERVICE_UNAVAILABLE = 80004,
    GEOM_ERR_NO_EVENT_MANAGER = 81001,
    GEOM_ERR_NO_EOM_BODY_NAME = 81003,
    GEOM_ERR_QUERY_TOOL_UNAVAILABLE = 81006, // what is missing is the geometry initialiser
    GEOM_ERR_REFERENCE_WITHOUT_VTK_ID = 83016,
    GEOM_ERR_PART_WITHOUT_BODIES = 84034,
    GEOM_ERR_GEOMETRY_MISSING = 85001,
    GEOM_ERR_DISPLAY_DATA_MANAGER_UNAVAILABLE = 85009,
    GEOM_ERR_NO_GEOM_SESSION = 85012,
    GEOM_ERR_NO_DELEGATE = 85021,
    GEOM_STATUS_KIND_CHANGED = 85027,
    GEOM_ERR_REPARENT_REFUSED = 85032,
    GEOM_STATUS_COLOR_CHANGED = 85043,
    GEOM_ERR_SAME_PARENT = 85044,
    GEOM_STATUS_BULK_SKIPPED_ENTITIES = 85063, // done, but for the listed entities that are no bodies
    GEOM_STATUS_BULK_PARTLY_DONE = 85064,      // done, but for the bodies that the core refused
    GEOM_STATUS_PART_CHANGED = 85065,
    GEOM_ERR_FACE_PAIR_DELETION_DECLINED = 85070,
    GEOM_ERR_VTK_ENTITY_NOT_FOUND = 87001, // also the answer when the core session or one of its tools is missing
    GEOM_ERR_NO_ENTITY_FOR_ID = 87003,
    GEOM_ERR_GSC_TOOLS_UNAVAILABLE = 87006,
    GEOM_ERR_NO_QUERY_TOOL = 87007,
    GEOM_ERR_UNSUPPORTED_KIND = 87009, // also the answer when no colour could be given
    GEOM_ERR_NOT_PART_OR_ASSEMBLY = 87010,
    GEOM_ERR_TESSELLATION_UNAVAILABLE = 87025,
    GEOM_ERR_NORMAL_INDEX_OUT_OF_RANGE = 87026,
    GEOM_ERR_NO_PERSISTENT_ID = 87038,
    GEOM_ERR_NO_COLOR = 87039,
    GEOM_ERR_VTK_ID_NOT_POSITIVE = 88003,
    GEOM_ERR_CREATE_DISPLAY_ENTITY_FAILED = 88006,
    GEOM_ERR_REFRESH_FAILED = 88007,
    GEOM_ERR_NO_BASE_MODEL = 88014,
    GEOM_ERR_NO_PARENT_ENTITY = 88015,
    GEOM_ERR_NO_ROOT_ASSEMBLY = 88017,
    GEOM_ERR_EVENT_NOT_BUILT = 88018,
    GEOM_ERR_DELETE_FAILED = 88901, // also the answer when the persistence framework is missing
    GEOM_ERR_NO_REFERENCE_LIST = 152001,
    GEOM_ERR_EOM_UNAVAILABLE = 160001,
    GEOM_ERR_ASSEMBLY_NOT_CREATED = 160002,
    GEOM_ERR_CORE_PART_NOT_FOUND = 160003,
    GEOM_ERR_EOM_PART_NOT_CREATED = 160004,
    GEOM_ERR_NO_INSTANCE = 160005,
    GEOM_ERR_COORD_SYSTEM_NOT_CREATED = 160006,
    GEOM_ERR_EOM_OBJECT_FAILED = 160007,
    GEOM_ERR_NO_PERSISTENT_PART = 160008,
    GEOM_ERR_EOM_PART_NOT_FOUND = 160009,
};

enum class Severity : int
{
    Trace = 0, // part of normal work, such as a body that has no colour yet
    Info = 1,
    Warning = 2,
    Error = 3,
};

// One thing that the handler was asked to show.
struct GeomMessage
{
    QEFResult_22_3 result; // success for a plain log line
    Severity severity = Severity::Trace;
    bool detailed = false;
    std::string text; // a log line, or the text of the core call that failed
    std::string file;
    int line = 0;

    // One line for a user: the code's text, the parameters and, for a core call, where it was made.
    std::string describe() const;
};

class GeomPluginErrorHandler
{
public:
    using Sink = std::function<void(const GeomMessage&)>;

    static GeomPluginErrorHandler* GetErrorHanlder();

    QEFResult_22_3 createQEFResult(int code) const { return QEFResult_22_3(code); }
    UnicodeString getGeomPluginMessageText(int messageId) const;

    // Both report a failed result and answer it unchanged.
    QEFResult_22_3 showExeMessage(const QEFResult_22_3& result, Severity severity, bool detailed = false);
    QEFResult_22_3 showMessage(const QEFResult_22_3& result, Severity severity, bool detailed = false);

    void writeQEFLog(std::string_view text, Severity severity);
    void report(const GeomMessage& message);

    // The host says where messages go. The sink is never entered by two threads at once.
    void setSink(Sink sink);

private:
    std::mutex m_mutex;
    Sink m_sink;
};

// Report a failed call into the geometry core with its text and place, and answer the result unchanged.
QEFResult_22_3 ShowGSCError(const QEFResult_22_3& result, std::string_view callText, std::string_view file, int line);
QEFResult_22_3 ShowGSCErrorEx(const QEFResult_22_3& result, std::string_view callText, std::string_view file, int line);

// A failure with its parameters in order: geomError(GEOM_ERR_GENERAL, "Error: ...", line, file).
template <typename... Params>
QEFResult_22_3 geomError(int code, const Params&... params)
{
    QEFResult_22_3 result = GeomPluginErrorHandler::GetErrorHanlder()->createQEFResult(code);
    (result.addParam(params), ...);
    return result;
}

inline QEFResult_22_3 showResult(const QEFResult_22_3& result, Severity severity, bool detailed = false)
{
    return GeomPluginErrorHandler::GetErrorHanlder()->showExeMessage(result, severity, detailed);
}

} // namespace kvr::zolt::plugin::geometry
