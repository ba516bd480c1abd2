// Keeps the framework's service provider alive for as long as the component is loaded.
#pragma once

#include "lumivane/generated/bases.h"

namespace kvr::zolt::plugin::geometry {

// Replaces the provider held by that of the object.
QEFResult_22_3 storeServiceProvider(generated::LumivaneCommon* object);

} // namespace kvr::zolt::plugin::geometry
