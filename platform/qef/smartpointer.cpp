#include "qef/smartpointer.h"

#include "qef/exception.h"

namespace QEF {

void throwFailedCast(std::string_view interfaceName)
{
    throw QEFSystemException_22(QEFSystemException_22::CastFailed,
                                "Cast from interface QEF.QEFIService to " + std::string(interfaceName) +
                                    " failed. Object does not implement the desired interface.");
}

} // namespace QEF
