// The manager of faceted general bodies.
#pragma once

#include "lumivane/bodies/forwardingbodymanager.h"

namespace kvr::zolt::plugin::geometry {

// Contributes only the type tag "FACETGENERAL"; what the manager does comes from
// ForwardingBodyManager on top of the generated base.
class GeomDisplayFacetGeneralBodyManager final
    : public ForwardingBodyManager<generated::GeomDisplayFacetGeneralBodyManagerBase>
{
public:
    explicit GeomDisplayFacetGeneralBodyManager(QEFIFactoryAccess* factoryAccess)
        : ForwardingBodyManager(factoryAccess, "FACETGENERAL")
    {}
};

} // namespace kvr::zolt::plugin::geometry
