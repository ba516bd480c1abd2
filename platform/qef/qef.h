// The component kernel, whole. The application's code sees its names unqualified.
#pragma once

#include "qef/aggregation.h"
#include "qef/any.h"
#include "qef/events.h"
#include "qef/exception.h"
#include "qef/export.h"
#include "qef/factory.h"
#include "qef/interface.h"
#include "qef/object.h"
#include "qef/points.h"
#include "qef/result.h"
#include "qef/scope.h"
#include "qef/sequence.h"
#include "qef/serviceaccess.h"
#include "qef/serviceregistry.h"
#include "qef/services.h"
#include "qef/smartpointer.h"
#include "qef/text.h"
#include "qef/translation.h"
#include "qef/typecode.h"
#include "qef/uuid.h"

namespace kvr::zolt {

using namespace QEF;
using namespace QEF::Framework;

} // namespace kvr::zolt
