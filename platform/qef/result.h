// What an operation answers: success, or an error code. Either may carry parameters and an inner result.
// A result without them allocates nothing.
#pragma once

#include "qef/text.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <variant>

namespace QEF {

class QEFResult_22_3
{
public:
    using Param = std::variant<std::int64_t, std::string>;

    // Also the failure of an operation that has nothing better to report.
    static constexpr int NotImplemented = 0x7FFFFFFF;

    QEFResult_22_3() = default;
    explicit QEFResult_22_3(int code) : m_code(code) {}
    static QEFResult_22_3 notImplemented() { return QEFResult_22_3(NotImplemented); }

    bool isOk() const { return m_code == 0; }
    int code() const { return m_code; }

    QEFResult_22_3& addParam(std::int64_t number);
    QEFResult_22_3& addParam(std::string text);
    QEFResult_22_3& addParam(const char* text) { return addParam(std::string(text)); }
    QEFResult_22_3& addParam(int number) { return addParam(std::int64_t{number}); }
    QEFResult_22_3& addParam(const UnicodeString& text) { return addParam(toUtf8(text)); }
    std::span<const Param> params() const;

    void setInnerQEFResult(const QEFResult_22_3& inner);
    // Null when there is none.
    const QEFResult_22_3* innerResult() const;

private:
    struct Details;
    Details& ownDetails();

    int m_code = 0;
    std::shared_ptr<Details> m_details; // shared between copies until one of them changes
};

// The code followed by the parameters.
std::ostream& operator<<(std::ostream& stream, const QEFResult_22_3& result);

} // namespace QEF
