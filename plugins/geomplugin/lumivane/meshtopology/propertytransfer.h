// Carries a material or shell section from the source orphan mesh over to a face, or to the face's body.
#pragma once

#include "lumivane/interfaces/meshtopology.h"

namespace kvr::zolt::plugin::geometry {

// Ignores an object that is neither.
void transferProperty(int faceTopoId, const MeshIds& elementIds, const MeshConditionPtr& property);

} // namespace kvr::zolt::plugin::geometry
