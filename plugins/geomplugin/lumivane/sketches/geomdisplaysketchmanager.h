// The manager of the type "SKETCH".
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

// The tag handed to the base is the same string that GeomDisplaySketch::getTypeTag returns, so a
// change to either needs the other.
class GeomDisplaySketchManager final : public GeomManagerCommonImpl<generated::GeomDisplaySketchManagerBase>
{
public:
    explicit GeomDisplaySketchManager(QEFIFactoryAccess* factoryAccess)
        : GeomManagerCommonImpl(factoryAccess, "SKETCH", ManagerTraits::Construction)
    {}
};

} // namespace kvr::zolt::plugin::geometry
