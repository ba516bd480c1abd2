// The plug-in manager. It knows one plug-in, the geometry plug-in, and that by its translation table alone.
#pragma once

#include "qef/qef.h"

namespace kvr::zolt::host {

QEFIService makePluginManager();

} // namespace kvr::zolt::host
