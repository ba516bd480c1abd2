// The manager of faceted wire bodies.
#pragma once

#include "lumivane/bodies/forwardingbodymanager.h"

namespace kvr::zolt::plugin::geometry {

// Binds the type tag "FACETWIRE" to its generated base and leaves all the work to
// ForwardingBodyManager.
class GeomDisplayFacetWireBodyManager final
    : public ForwardingBodyManager<generated::GeomDisplayFacetWireBodyManagerBase>
{
public:
    explicit GeomDisplayFacetWireBodyManager(QEFIFactoryAccess* factoryAccess)
        : ForwardingBodyManager(factoryAccess, "FACETWIRE")
    {}
};

} // namespace kvr::zolt::plugin::geometry
