// Not implemented yet.
#include "lumivane/model/geomdisplaymodel.h"

namespace kvr::zolt::plugin::geometry {

QEFResult_22_3 GeomDisplayModel::updateFromGeometryChanges(const Ids&, const Ids&, const Ids&, UpdateMode)
{
    return Result::notImplemented();
}

QEFResult_22_3 GeomDisplayModel::updateAuxIGeometries(Objects&)
{
    return Result::notImplemented();
}

void GeomDisplayModel::insertChangedPartInstance(const QEFSequence<InstancePtr>&) {}

QEFResult_22_3 GeomDisplayModel::flushChangedParts(Objects&)
{
    return Result::notImplemented();
}

QEFResult_22_3 GeomDisplayModel::processEventLists(const Ids&, const Ids&, const Ids&)
{
    return Result::notImplemented();
}

appfw::EntityPtr GeomDisplayModel::getOrCreateInstanceBody(const ObjectPtr&, const QEFUUID&)
{
    return {};
}

appfw::EntityPtr GeomDisplayModel::removeInstanceBody(const ObjectPtr&, const QEFUUID&)
{
    return {};
}

QEFResult_22_3 GeomDisplayModel::applyTopologyColoring(bool)
{
    return Result::notImplemented();
}

void GeomDisplayModel::setAlternateEdgeKinds(bool on)
{
    m_alternateEdgeKinds = on;
}

} // namespace kvr::zolt::plugin::geometry
