// The manager of wire bodies.
#pragma once

#include "lumivane/bodies/forwardingbodymanager.h"

namespace kvr::zolt::plugin::geometry {

// Only the tag "WIREBODY" and the generated base are particular to it; ForwardingBodyManager does
// the work.
class GeomDisplayWireBodyManager final : public ForwardingBodyManager<generated::GeomDisplayWireBodyManagerBase>
{
public:
    explicit GeomDisplayWireBodyManager(QEFIFactoryAccess* factoryAccess)
        : ForwardingBodyManager(factoryAccess, "WIREBODY")
    {}
};

} // namespace kvr::zolt::plugin::geometry
