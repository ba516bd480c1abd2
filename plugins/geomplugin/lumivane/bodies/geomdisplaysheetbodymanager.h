// The manager of sheet bodies.
#pragma once

#include "lumivane/bodies/forwardingbodymanager.h"

namespace kvr::zolt::plugin::geometry {

// Passes the tag "SHEETBODY" to ForwardingBodyManager, from which it takes its whole behaviour.
class GeomDisplaySheetBodyManager final : public ForwardingBodyManager<generated::GeomDisplaySheetBodyManagerBase>
{
public:
    explicit GeomDisplaySheetBodyManager(QEFIFactoryAccess* factoryAccess)
        : ForwardingBodyManager(factoryAccess, "SHEETBODY")
    {}
};

} // namespace kvr::zolt::plugin::geometry
