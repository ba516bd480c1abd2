// The manager of point-only bodies.
#pragma once

#include "lumivane/bodies/forwardingbodymanager.h"

namespace kvr::zolt::plugin::geometry {

// Adds only its type tag; cloning and transforming come from the forwarding base, which hands them
// to a solid-body manager.
class GeomDisplayAcornBodyManager final : public ForwardingBodyManager<generated::GeomDisplayAcornBodyManagerBase>
{
public:
    explicit GeomDisplayAcornBodyManager(QEFIFactoryAccess* factoryAccess)
        : ForwardingBodyManager(factoryAccess, "ACORNBODY")
    {}
};

} // namespace kvr::zolt::plugin::geometry
