// The manager of general (non-manifold) bodies.
#pragma once

#include "lumivane/bodies/forwardingbodymanager.h"

namespace kvr::zolt::plugin::geometry {

// Has no state or methods of its own: the constructor passes on the tag "GENERALBODY", and
// ForwardingBodyManager does the rest.
class GeomDisplayGeneralBodyManager final : public ForwardingBodyManager<generated::GeomDisplayGeneralBodyManagerBase>
{
public:
    explicit GeomDisplayGeneralBodyManager(QEFIFactoryAccess* factoryAccess)
        : ForwardingBodyManager(factoryAccess, "GENERALBODY")
    {}
};

} // namespace kvr::zolt::plugin::geometry
