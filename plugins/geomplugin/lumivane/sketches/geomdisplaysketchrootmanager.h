// The manager of the type "SKETCHROOT".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

// Passes the base the same tag string that GeomDisplaySketchRoot::getTypeTag returns; the two must
// stay equal. The constructor is all it adds.
class GeomDisplaySketchRootManager final : public GeomManagerCommonImpl<generated::GeomDisplaySketchRootManagerBase>
{
public:
    explicit GeomDisplaySketchRootManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "SKETCHROOT", ManagerTraits::Construction)
    {}
};

} // namespace kvr::zolt::plugin::geometry
