// When an operation moves a face, edge or vertex into another body, its geometry object must follow, and so must the
// application regions that are defined on it.
#pragma once

#include "eom/geometry.h"

#include <set>
#include <unordered_map>
#include <vector>

namespace kvr::zolt::plugin::geometry {

using ApplicationRegionPtr = QEFSmartPointer<EOM::IEOMApplicationRegionInterface>;

// Serves one batch of moves, during which nobody else changes the regions.
class GeometryMover
{
public:
    using BodyPtr = QEFSmartPointer<EOM::IEOMGeomBodyInterface>;

    // Each region that is carried to another body joins `carriedRegions`, unless it is there already.
    explicit GeometryMover(EOM::IEOMObjectSequence& carriedRegions);

    QEFResult_22_3 reparentGeometryObject(const QEFSmartPointer<EOM::IEOMGeometryInterface>& geometry,
                                          const BodyPtr& newBody);

private:
    using RegionsByTarget = std::unordered_map<int, std::vector<ApplicationRegionPtr>>;

    void transferApplicationRegions(int vtkId, const BodyPtr& oldBody, const BodyPtr& newBody);
    void transferApplicationRegion(const ApplicationRegionPtr& region, const BodyPtr& newBody);
    const RegionsByTarget& regionsOf(EOM::IEOMGeomBodyInterface& body);

    EOM::IEOMObjectSequence& m_carriedRegions;
    std::set<QEFUUID> m_carriedGuids;
    std::unordered_map<QEFUUID, RegionsByTarget> m_regionsByBody;
};

// Points the region at the body that owns the first of its targets that has one.
QEFResult_22_3 updateAuxIGeometryObjects(const ApplicationRegionPtr& region);

} // namespace kvr::zolt::plugin::geometry
