#include "geomutil/utility.h"

#include "geomutil/errors.h"
#include "geomutil/geomsession.h"
#include "geomutil/serviceutility.h"

namespace kvr::zolt::plugin::geometry {
namespace {

Utility::NodeLocator nodeLocator;

} // namespace

QEFSmartPointer<QEFIGeomSessionInterface> Utility::activeGeomSession()
{
    return quietCast<QEFIGeomSessionInterface>(GeomServiceUtility::getActiveGeomSession());
}

QEFResult_22_3 Utility::getMarkerLocation(const EntityReference& marker, gsc::GSCPointStruct& location)
{
    const auto session = activeGeomSession();
    if (!session)
        return geomError(GEOM_ERR_NO_GEOM_SESSION);
    gsc::GSCPointStruct firstVector, secondVector;
    return session->getMarkerGeometry(marker, location, firstVector, secondVector);
}

QEFResult_22_3 Utility::getNodeLocation(const EntityReference& node, gsc::GSCPointStruct& location)
{
    return nodeLocator ? nodeLocator(node, location) : geomError(GEOM_ERR_OBJECT_NOT_FOUND);
}

void Utility::setNodeLocator(NodeLocator locator)
{
    nodeLocator = std::move(locator);
}

Utility::GSCChangedVirtualBodiesCache& Utility::GSCChangedVirtualBodiesCache::instance()
{
    static GSCChangedVirtualBodiesCache cache;
    return cache;
}

double GeometryMaths::getPointToLineDistanceAndProjection(const gsc::GSCPointStruct& point,
                                                          const gsc::GSCPointStruct& lineStart,
                                                          const gsc::GSCPointStruct& lineEnd,
                                                          gsc::GSCPointStruct& projection)
{
    const QEFDouble3DPoint along = normalized(lineEnd - lineStart);
    const QEFDouble3DPoint foot = lineStart + along * dot(point - lineStart, along);
    const double distance = length(point - foot);
    projection = foot;
    return distance;
}

} // namespace kvr::zolt::plugin::geometry
