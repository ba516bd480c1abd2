#include "qef/smartpointer.h"

#include "qef/exception.h"

namespace QEF {

std::string failedCastText(std::string_view interfaceName)
{
    return "Cast from interface QEF.QEFIService to " + std::string(interfaceName) +
           " failed. Object does not implement the desired interface.";
}

void throwFailedCast(std::string_view interfaceName)
{
    throw QEFSystemException_22(QEFSystemException_22::CastFailed, failedCastText(interfaceName));
}

} // namespace QEF
