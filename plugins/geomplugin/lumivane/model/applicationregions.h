// Makes application regions, the places that loads and constraints act on, follow their geometry through an operation.
// A region's primary list names its targets and its auxiliary list what bounds them, all on one body.
#pragma once

#include "eom/geometry.h"
#include "lumivane/common/coreaccess.h"
#include "lumivane/interfaces/idmanager.h"
#include "lumivane/model/blackboard.h"
#include "lumivane/model/geometrymover.h"

namespace kvr::zolt::plugin::geometry {

// Lives for one pass of the display model.
class ApplicationRegionUpdate
{
public:
    ApplicationRegionUpdate(QEFIObjectIdManagerInterface& ids, QueryToolPtr queryTool, BlackBoard& blackBoard);

    // Rebuilds the primary list from what the targets became. `affected` tells whether the operation concerned the
    // region at all, in which case its auxiliary list is out of date. A failure means that the region is lost.
    QEFResult_22_3 updateGeomEOMRegion(const ApplicationRegionPtr& region, bool& affected);

    // Rebuilds the auxiliary list from the primary one.
    QEFResult_22_3 updateAuxIGeometryDisplay(const ApplicationRegionPtr& region);

private:
    using Geometry = QEFSmartPointer<CAEData::IGeometryInterface>;
    using Geometries = CAEData::IGeometrySequence;
    using Ids = QEFSequence<int>;
    struct Findings;

    enum class List
    {
        Primary,
        Auxiliary
    };

    QEFResult_22_3 followTargets(const ApplicationRegionPtr& region, bool& affected);
    QEFResult_22_3 classifyRegionGeometry(const Geometry& geometry, Findings& findings);
    QEFResult_22_3 followEvent(const Geometry& geometry, const gsc::GSCBBEvent& event, Findings& findings);
    bool isGoneOrSuppressed(int vtkId);
    bool targetsResolvable(const Findings& findings);
    QEFResult_22_3 checkOwner(const ApplicationRegionPtr& region, Findings& findings);
    QEFResult_22_3 extendRegionWithTargets(const ApplicationRegionPtr& region);
    bool regionHasAmbiguousGeometry(const Geometries& geometries, Findings& findings);
    QEFResult_22_3 findGeometry(int vtkId, Geometry& geometry);

    Geometries buildRegionGeometryList(const ApplicationRegionPtr& region, const Geometries& candidates, List list);
    int chooseBody(const Geometries& candidates, const Geometries& fallback);
    int bodyOf(int vtkId);

    Ids collectRelatedIds(const Ids& ids);
    QEFResult_22_3 collectSubTopologyIds(int vtkId, Ids& subIds);
    void collectEdgeSubIds(int edgeId, Ids& subIds);
    Geometries collectGeometriesForIds(const Ids& ids);

    QEFIObjectIdManagerInterface& m_ids;
    const QueryToolPtr m_queryTool;
    BlackBoard& m_blackBoard;
};

} // namespace kvr::zolt::plugin::geometry
