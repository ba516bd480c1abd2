// Not implemented yet.
#include "lumivane/model/geomdisplaymodel.h"

namespace kvr::zolt::plugin::geometry {

QEFResult_22_3 GeomDisplayModel::createSketchRoot(int, bool)
{
    return Result::notImplemented();
}

QEFResult_22_3 GeomDisplayModel::removeSketchRoot()
{
    return Result::notImplemented();
}

QEFResult_22_3 GeomDisplayModel::createDatumRoot(int)
{
    return Result::notImplemented();
}

QEFResult_22_3 GeomDisplayModel::removeDatumRoot()
{
    return Result::notImplemented();
}

QEFResult_22_3 GeomDisplayModel::addDisplayEntities(const Ids&)
{
    return Result::notImplemented();
}

QEFResult_22_3 GeomDisplayModel::removeDisplayEntities(const Ids&)
{
    return Result::notImplemented();
}

} // namespace kvr::zolt::plugin::geometry
