// The manager of the faces between two regions, and the one that replays the recorded call of any face. It is no undo
// command, so its deletions hand none out.
#pragma once

#include "lumivane/faces/facemanager.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplaySharedFaceManager final : public FaceManager<generated::GeomDisplaySharedFaceManagerBase>
{
public:
    explicit GeomDisplaySharedFaceManager(QEFIFactoryAccess* factoryAccess)
        : FaceManager(factoryAccess, "FACESHARED", ManagerTraits::Construction)
    {}
};

} // namespace kvr::zolt::plugin::geometry
