// The edge of the product towards the host. An operation that the host calls answers a failure, never an exception:
// one that answers a result gives `currentExceptionResult()` from its catch; one that answers none, and a destructor,
// runs its work through `withoutThrowing`, which shows the failure instead.
#pragma once

#include "geomutil/errors.h"

namespace kvr::zolt::plugin::geometry {

template <class Action>
void withoutThrowing(Action action) noexcept
{
    try {
        action();
    } catch (...) {
        showResult(currentExceptionResult(), Severity::Error);
    }
}

} // namespace kvr::zolt::plugin::geometry
