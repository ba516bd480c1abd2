// The geometry plug-in's common service, business logic and initialiser, as one object that outlives documents.
#pragma once

#include "qef/qef.h"

namespace kvr::zolt::host {

class Application;

QEFIService makeCommonService(Application& application);

} // namespace kvr::zolt::host
