/*
 * Moves geometry objects to another body and takes the application regions defined on them along.
 * The mover keeps, for each body it has read, a table from target id to regions, so that a batch
 * doesn't read the same body for every object. Moving a region makes such tables outdated: the new
 * body's table is thrown away, while entries of the old body's table are checked again before use.
 * Apart from the mover, a free function works the other way round and finds a region's body from
 * its targets.
 */
#include "lumivane/model/geometrymover.h"

#include "lumivane/model/modelsupport.h"

namespace kvr::zolt::plugin::geometry {
namespace {

using StoredBodyPtr = QEFSmartPointer<CAEData::IGeomBodyInterface>;

// The answer counts only if the comparison itself succeeded. An empty first body is never the same
// as anything, not even another empty one.
bool isSameRecord(const StoredBodyPtr& body, const StoredBodyPtr& other)
{
    bool same = false;
    return body && body->isSame(other, same).isOk() && same;
}

// A body lists the regions that it owns and those that lie on it.
bool isListedBy(EOM::IEOMApplicationRegionInterface& region, const GeometryMover::BodyPtr& body)
{
    return body->isSameObject(region.getParent()) ||
           isSameRecord(region.getGeomBody(), recordOf<CAEData::IGeomBodyInterface>(body));
}

StoredBodyPtr findTargetsGeomBody(const CAEData::IGeometrySequence& targets)
{
    for (const auto& target : targets) {
        QEFSmartPointer<CAEData::IPersistentObjectInterface> owner;
        if (!target || !target->getParent(owner).isOk())
            continue;
        if (auto body = quietCast<CAEData::IGeomBodyInterface>(owner))
            return body;
    }
    return {};
}

} // namespace

// Regions already in the sequence are noted by guid, so that they aren't appended again. The mover
// keeps a reference to the sequence, which must therefore outlive it.
GeometryMover::GeometryMover(EOM::IEOMObjectSequence& carriedRegions) : m_carriedRegions(carriedRegions)
{
    for (const auto& region : carriedRegions) {
        if (region)
            m_carriedGuids.insert(region->getGuid());
    }
}

// An object that already lies in the new body is a success with nothing to do. An empty argument,
// or an owner that is no body, gives the not-found error.
QEFResult_22_3 GeometryMover::reparentGeometryObject(const QEFSmartPointer<EOM::IEOMGeometryInterface>& geometry,
                                                     const BodyPtr& newBody)
{
    QEFResult_22_3 result = geomError(GEOM_ERR_OBJECT_NOT_FOUND);
    if (!geometry || !newBody)
        return result;

    try {
        const auto owner = geometry->getParent();
        if (newBody->isSameObject(owner))
            return {};
        const auto oldBody = quietCast<EOM::IEOMGeomBodyInterface>(owner);
        if (!oldBody)
            return result;

        // The regions go before the geometry's own record, and stay moved if setParent then fails.
        transferApplicationRegions(geometry->getTransientId(), oldBody, newBody);
        // An exception before this point leaves the not-found error in place. From here on, a
        // missing record on either side counts as success.
        result = {};
        const auto record = geometry->getPersistentObject();
        const auto bodyRecord = newBody->getPersistentObject();
        if (record && bodyRecord)
            result = record->setParent(bodyRecord, true);
    } catch (const QEFUserException_22&) {
        // The caller goes on with its next object.
    }
    return result;
}

void GeometryMover::transferApplicationRegions(int vtkId, const BodyPtr& oldBody, const BodyPtr& newBody)
{
    // valueOrEmpty returns a copy, so the loop is not disturbed when a transfer erases a table.
    // Suppose a region merely lies on the old body, with faces 4 and 6 as targets: moving face 4
    // carries it over, and for face 6 the old table still names it, but isListedBy turns it down.
    for (const ApplicationRegionPtr& region : valueOrEmpty(regionsOf(*oldBody), vtkId)) {
        // Another of its targets may have taken it away since the body's regions were read.
        if (isListedBy(*region, oldBody))
            transferApplicationRegion(region, newBody);
    }
}

void GeometryMover::transferApplicationRegion(const ApplicationRegionPtr& region, const BodyPtr& newBody)
{
    if (const auto record = recordOf<CAEData::IGeomBodyInterface>(newBody))
        region->setGeomBody(record);
    // The new body now lists one more region, so a table read earlier would miss it. The next
    // regionsOf call for that body reads it afresh.
    m_regionsByBody.erase(newBody->getGuid());
    if (m_carriedGuids.insert(region->getGuid()).second)
        m_carriedRegions.append(region);
}

// A region with several targets stands under each of their ids. The table is stored only when
// complete, so an exception while reading leaves no partial one behind. The reference holds until
// the body's entry is erased.
const GeometryMover::RegionsByTarget& GeometryMover::regionsOf(EOM::IEOMGeomBodyInterface& body)
{
    if (const auto known = m_regionsByBody.find(body.getGuid()); known != m_regionsByBody.end())
        return known->second;

    RegionsByTarget regions;
    for (const auto& object : body.getChildrenOfType(EOM::TypeName::ApplicationRegion)) {
        const auto region = quietCast<EOM::IEOMApplicationRegionInterface>(object);
        if (!region || region->getDomainKind() != EOM::DomainKind::Geometry)
            continue;
        for (const auto& target : region->getTargets()) {
            if (GeometryIdRecord id; target && target->getGeometryId(id).isOk())
                regions[id.vtkId].push_back(region);
        }
    }
    return m_regionsByBody[body.getGuid()] = std::move(regions);
}

// Does nothing, successfully, when no target has an owning body or the region already points at
// it. A region that has no body yet compares as different and gets one.
QEFResult_22_3 updateAuxIGeometryObjects(const ApplicationRegionPtr& region)
{
    const StoredBodyPtr current = orEmpty([&] { return region->getGeomBody(); });
    const StoredBodyPtr owner = findTargetsGeomBody(orEmpty([&] { return region->getTargets(); }));
    if (!owner || isSameRecord(current, owner))
        return {};

    return resultOfTrying("Unknown Exception caught in GeomDisplayModel::updateAuxIGeometries().", 8863,
                          [&] { region->setGeomBody(owner); });
}

} // namespace kvr::zolt::plugin::geometry
