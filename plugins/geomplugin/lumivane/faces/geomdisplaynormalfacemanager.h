// The manager of the faces that are not shared.
#pragma once

#include "lumivane/faces/facemanager.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayNormalFaceManager final : public FaceManager<generated::GeomDisplayNormalFaceManagerBase>
{
public:
    explicit GeomDisplayNormalFaceManager(QEFIFactoryAccess* factoryAccess) : FaceManager(factoryAccess, "FACE") {}
};

} // namespace kvr::zolt::plugin::geometry
