// Not implemented yet.
#include "lumivane/model/geomdisplaymodel.h"

namespace kvr::zolt::plugin::geometry {

QEFResult_22_3 GeomDisplayModel::updateHardPoints(const Ids&, const Ids&, const Ids&)
{
    return Result::notImplemented();
}

} // namespace kvr::zolt::plugin::geometry
