#include "qef/exception.h"

namespace QEF {

QEFException_22::~QEFException_22() = default;
QEFUserException_22::~QEFUserException_22() = default;
QEFSystemException_22::~QEFSystemException_22() = default;

QEFResult_22_3 QEFException_22::applyErrorPolicy(std::string_view context) const
{
    return QEFResult_22_3(m_code != 0 ? m_code : QEFResult_22_3::NotImplemented).addParam(std::string(context));
}

QEFResult_22_3 currentExceptionResult()
{
    try {
        throw;
    } catch (const QEFException_22& exception) {
        return exception.applyErrorPolicy("QEFException").addParam(exception.what());
    } catch (const std::exception& exception) {
        return QEFResult_22_3::notImplemented().addParam(exception.what());
    } catch (...) {
        return QEFResult_22_3::notImplemented();
    }
}

} // namespace QEF
