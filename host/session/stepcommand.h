// The undo command of a step that the session ran itself, and the bulk operations that end as such a command.
#pragma once

#include "appfw/command.h"
#include "geomutil/operationid.h"

namespace kvr::zolt::host {

class Application;

// `operation` is the identifier under which the step was done.
appfw::CommandPtr makeStepCommand(Application& application, plugin::geometry::OperationId operation);

QEFIService makeBulkClone(Application& application);
QEFIService makeBulkTransform(Application& application);

} // namespace kvr::zolt::host
