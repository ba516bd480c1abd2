// The manager of faceted sheet bodies.
#pragma once

#include "lumivane/bodies/forwardingbodymanager.h"

namespace kvr::zolt::plugin::geometry {

// Differs from its sibling managers in the generated base and the type tag "FACETSHEET"; the
// behaviour is that of ForwardingBodyManager.
class GeomDisplayFacetSheetBodyManager final
    : public ForwardingBodyManager<generated::GeomDisplayFacetSheetBodyManagerBase>
{
public:
    explicit GeomDisplayFacetSheetBodyManager(QEFIFactoryAccess* factoryAccess)
        : ForwardingBodyManager(factoryAccess, "FACETSHEET")
    {}
};

} // namespace kvr::zolt::plugin::geometry
