// The manager of faces under the type name that they all answer.
#pragma once

#include "lumivane/faces/facemanager.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayFaceManager final : public FaceManager<generated::GeomDisplayFaceManagerBase>
{
public:
    explicit GeomDisplayFaceManager(QEFIFactoryAccess* factoryAccess) : FaceManager(factoryAccess, "FACEGROUP") {}
};

} // namespace kvr::zolt::plugin::geometry
