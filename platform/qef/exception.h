// The framework's exceptions. They cross library boundaries, so their types stay visible.
#pragma once

#include "qef/export.h"
#include "qef/result.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace QEF {

class QEF_EXPORT QEFException_22 : public std::runtime_error
{
public:
    QEFException_22(int code, const std::string& text) : std::runtime_error(text), m_code(code) {}
    ~QEFException_22() override;

    int code() const { return m_code; }
    // The failure that stands for this exception at an interface boundary, with the context as its parameter.
    QEFResult_22_3 applyErrorPolicy(std::string_view context) const;

private:
    int m_code;
};

// Raised by services, the object model among them.
class QEF_EXPORT QEFUserException_22 : public QEFException_22
{
public:
    using QEFException_22::QEFException_22;
    ~QEFUserException_22() override;
};

// Raised by the kernel itself.
class QEF_EXPORT QEFSystemException_22 : public QEFException_22
{
public:
    static constexpr int CastFailed = 2010000001;

    using QEFException_22::QEFException_22;
    ~QEFSystemException_22() override;
};

// For a catch block: the failure that stands for the exception in flight, with its text as the last parameter.
QEFResult_22_3 currentExceptionResult();

} // namespace QEF
