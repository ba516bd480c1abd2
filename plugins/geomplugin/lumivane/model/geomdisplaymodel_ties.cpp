// Not implemented yet.
#include "lumivane/model/geomdisplaymodel.h"

namespace kvr::zolt::plugin::geometry {

QEFResult_22_3 GeomDisplayModel::updateGeomTies(const Ids&, const Ids&, const Ids&, Ids&)
{
    return Result::notImplemented();
}

bool GeomDisplayModel::getTieCommonParent(int, bool, bool&)
{
    return false;
}

bool GeomDisplayModel::getTieCommonParentUndoAware(int, bool)
{
    return false;
}

QEFResult_22_3 GeomDisplayModel::updateGeomTieInstances(const Ids&, bool)
{
    return Result::notImplemented();
}

} // namespace kvr::zolt::plugin::geometry
