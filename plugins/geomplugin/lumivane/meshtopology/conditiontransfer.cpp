/*
 * Moves a constraint or load that acts on nodes or elements of the source orphan mesh to the
 * geometry behind a topology id. A Condition describes the event at hand through callbacks and
 * flags, and one ConditionTransfer uses it for one target. The first pass over the event's applies
 * adds the geometry to regions already on this body and takes the target's own ids out of mesh
 * regions. Only when no region was extended does the second pass set new geometry regions beside
 * the mesh ones. Emptied regions and applies go to the shared helper's removal queue.
 */
#include "lumivane/meshtopology/conditiontransfer.h"

#include "appfw/entity.h"
#include "eom/model.h"
#include "geomutil/facetbodyhelper.h"
#include "geomutil/serviceutility.h"
#include "lumivane/common/eomaccess.h"

#include <unordered_set>

namespace kvr::zolt::plugin::geometry {
namespace {

using ApplyPtr = QEFSmartPointer<EOM::IEOMApplyInterface>;
using ObjectPtr = QEFSmartPointer<EOM::IEOMObjectInterface>;
using RegionPtr = QEFSmartPointer<EOM::IEOMApplicationRegionInterface>;
using Regions = EOM::IEOMApplyInterface::Regions;
using IdSet = std::unordered_set<std::uint64_t>;

// How a constraint differs from a load, and either on a face from the same on an edge or vertex.
struct Condition
{
    ObjectPtr event;
    const char16_t* applyType = nullptr;
    std::function<EOM::IEOMObjectSequence()> members;
    // Gives null for a member of another kind, which run() then leaves out.
    ApplyPtr (*asApply)(const ObjectPtr&) = nullptr;
    // Hooks a new apply into the event; called only once its regions are set.
    std::function<void(const ApplyPtr&)> addMember;
    bool mirrorsNodeRegionsOnly = false;
    // Unset for a load on a face. It concerns new regions alone: extend() adds the boundary
    // whatever this says.
    bool newRegionsHaveBoundary = true;
    // May be true only when the target has elementIds, since trimSourceMeshElementRegion() reads
    // them on the strength of this flag.
    bool actsOnElements = false;
};

// Instantiated once for constraints and once for loads, so that Condition can hold the cast as a
// plain function pointer.
template <class Interface>
ApplyPtr castApply(const ObjectPtr& object)
{
    return quietCast<Interface>(object);
}

// Regions take the persistent record of a geometry, not its model object. Null in gives null out.
template <class Interface>
QEFSmartPointer<Interface> recordOf(const ObjectPtr& object)
{
    return object ? strictCast<Interface>(object->getPersistentObject()) : nullptr;
}

// Serves one target and one condition and holds both by reference, so it must not outlive them;
// the callers below run it as a temporary.
class ConditionTransfer
{
public:
    ConditionTransfer(const TransferTarget& target, const Condition& condition)
        : m_target(target), m_condition(condition)
    {
        const ObjectPtr geometry = m_helper.getTopoIEOMGeometry(target.topoId);
        m_geometry = recordOf<CAEData::IGeometryInterface>(geometry);
        m_body = recordOf<CAEData::IGeomBodyInterface>(geometry ? geometry->getParent() : nullptr);
        // For a load on elements m_boundary stays empty, so neither extended nor new regions get
        // secondary geometry.
        if (condition.actsOnElements)
            return;
        for (const int id : target.boundaryIds) {
            if (const ObjectPtr boundary = m_helper.getTopoIEOMGeometry(id))
                m_boundary.append(recordOf<CAEData::IGeometryInterface>(boundary));
        }
    }

    void run()
    {
        // The steps below use all four without asking again. If one is missing, the condition is
        // left untouched.
        if (!m_factory || !m_geometry || !m_body || !m_meshBody)
            return;

        m_condition.event->prepare();
        // The applies are gathered before anything changes: mirror() adds new ones to the event,
        // and both passes are to see only those that were there at the start.
        std::vector<ApplyPtr> applies;
        for (const ObjectPtr& member : m_condition.members()) {
            if (ApplyPtr apply = m_condition.asApply(member))
                applies.push_back(std::move(apply));
        }

        // This pass has to finish for all applies before m_extendedAny is read, as a region
        // extended in the last apply also rules out mirroring the first.
        for (const ApplyPtr& apply : applies) {
            if (emptiesAllRegions(*apply, [this](const RegionPtr& region) { return extendOrTrim(region); }))
                m_helper.addToRemoveObjects(apply);
        }
        // One region on this body, in whichever apply, is taken to mean that the condition has been carried over.
        if (m_extendedAny)
            return;
        for (const ApplyPtr& apply : applies)
            mirror(apply);
    }

private:
    // Visits every active application region; the visitor says whether it has emptied it.
    template <class Visitor>
    static bool emptiesAllRegions(EOM::IEOMApplyInterface& apply, Visitor empties)
    {
        const Regions regions = apply.getRegions();
        std::size_t emptied = 0;
        for (const auto& listed : regions) {
            const auto region = quietCast<EOM::IEOMApplicationRegionInterface>(listed);
            if (region && !region->isDeleted() && empties(region))
                ++emptied;
        }
        // The count is held against the whole list, so a deleted region or one of another type
        // keeps the apply: with three regions, two emptied and one deleted, 2 is not 3. An apply
        // without regions does not count as emptied either.
        return !regions.empty() && emptied == regions.size();
    }

    bool extendOrTrim(const RegionPtr& region)
    {
        switch (region->getDomainKind()) {
        case EOM::DomainKind::Geometry:
            extend(*region);
            return false;
        case EOM::DomainKind::Nodes:
            return trimSourceMeshRegion(region);
        default:
            // Element ids are taken out only for a load that acts on elements. Otherwise the
            // region stays as it is, and so does its apply.
            return m_condition.actsOnElements && trimSourceMeshElementRegion(region);
        }
    }

    void extend(EOM::IEOMApplicationRegionInterface& region)
    {
        // Starts as false so that the region is left alone if isSame() does not set it.
        bool onThisBody = false;
        m_body->isSame(region.getGeomBody(), onThisBody);
        if (!onThisBody)
            return;
        region.addGeometry(m_geometry);
        for (const auto& boundary : m_boundary)
            region.addSecondaryGeometry(boundary);
        m_extendedAny = true;
    }

    // Sets a geometry region beside each of the apply's mesh regions, and a new apply for them beside the old one.
    // An edge or vertex trims once more on the way, and so queues what the first pass emptied a second time.
    void mirror(const ApplyPtr& apply)
    {
        Regions created;
        const auto mirrorRegion = [&](const RegionPtr& region) {
            // For a constraint, only node regions get a geometry region beside them; for a load,
            // any region on the source mesh does.
            if ((m_condition.mirrorsNodeRegionsOnly && region->getDomainKind() != EOM::DomainKind::Nodes) ||
                !isOnSourceMesh(*region))
                return false;
            const RegionPtr geometryRegion = createRegionBeside(*region);
            if (!geometryRegion)
                return false;
            created.append(geometryRegion);
            // A face has elementIds and so returns false here: its apply is queued by the first
            // pass or not at all.
            return !m_target.elementIds && trimSourceMeshRegion(region);
        };
        const bool emptied = emptiesAllRegions(*apply, mirrorRegion);
        createApplyBeside(*apply, created);
        if (emptied)
            m_helper.addToRemoveObjects(apply);
    }

    RegionPtr createRegionBeside(EOM::IEOMObjectInterface& original)
    {
        const auto region =
            strictCast<EOM::IEOMApplicationRegionInterface>(createBeside(original, EOM::TypeName::ApplicationRegion));
        if (!region)
            return {};
        region->setGeometries({m_geometry});
        if (m_condition.newRegionsHaveBoundary && !m_boundary.empty())
            region->setSecondaryGeometries(m_boundary);
        if (m_condition.actsOnElements)
            region->setLoadKindFlag(true);
        return region;
    }

    void createApplyBeside(EOM::IEOMObjectInterface& original, const Regions& regions)
    {
        // With nothing mirrored no apply is made, so the event never receives one without regions.
        const ApplyPtr apply =
            regions.empty() ? nullptr : m_condition.asApply(createBeside(original, m_condition.applyType));
        if (!apply)
            return;
        // The regions go in before the event gets the apply, and the entity is told last, when the
        // apply is complete.
        apply->setRegions(regions);
        m_condition.addMember(apply);
        tellEntity(apply, "wrap");
    }

    ObjectPtr createBeside(EOM::IEOMObjectInterface& original, const char16_t* typeName)
    {
        // The new object takes the name and parent of the original; the caller casts it to the
        // kind it asked for.
        return m_factory->createObject(typeName, original.getName(), original.getParent());
    }

    bool isOnSourceMesh(EOM::IEOMApplicationRegionInterface& region) const
    {
        return m_meshBody->isSameObject(region.getMeshBody());
    }

    // An element region lists no nodes, but is not empty for that.
    bool trimSourceMeshRegion(const RegionPtr& region)
    {
        if (region->getDomainKind() != EOM::DomainKind::Nodes || !isOnSourceMesh(*region))
            return false;
        // Fetched once per transfer, at the first node region that needs it, because a face
        // computes its list anew on each nodeIds() call.
        if (!m_ownNodes)
            m_ownNodes = setOf(m_target.nodeIds());
        return trim(region, region->getNodeIds(), *m_ownNodes, &EOM::IEOMApplicationRegionInterface::setNodeIds);
    }

    bool trimSourceMeshElementRegion(const RegionPtr& region)
    {
        if (!isOnSourceMesh(*region))
            return false;
        if (!m_ownElements)
            m_ownElements = setOf(*m_target.elementIds);
        return trim(region, region->getElementIds(), *m_ownElements,
                    &EOM::IEOMApplicationRegionInterface::setElementIds);
    }

    // True when nothing is left; the region is then queued for removal and keeps its old ids.
    template <class Setter>
    bool trim(const RegionPtr& region, MeshIds ids, const IdSet& own, Setter setIds)
    {
        // With ids 4, 5, 6 and own ids 5, 6, the region is left with 4. If 4 is an own id too,
        // nothing remains and the region is queued instead.
        std::erase_if(ids.edit(), [&](std::uint64_t id) { return own.contains(id); });
        if (ids.empty()) {
            m_helper.addToRemoveObjects(region);
            return true;
        }
        region->clearMeshIds();
        std::invoke(setIds, *region, m_meshBody, ids);
        return false;
    }

    static IdSet setOf(const MeshIds& ids) { return IdSet(ids.begin(), ids.end()); }

    const TransferTarget& m_target;
    const Condition& m_condition;
    // Must stay declared ahead of m_meshBody, whose initializer uses it.
    GeomFacetBodyHelper& m_helper = GeomFacetBodyHelper::instance();
    const QEFSmartPointer<EOM::IEOMMeshBodyInterface> m_meshBody = m_helper.getSourceOrphanMeshBody();
    const QEFSmartPointer<EOM::IEOMObjectFactoryInterface> m_factory =
        quietCast<EOM::IEOMObjectFactoryInterface>(GeomServiceUtility::getEOM());
    QEFSmartPointer<CAEData::IGeometryInterface> m_geometry;
    QEFSmartPointer<CAEData::IGeomBodyInterface> m_body;
    CAEData::IGeometrySequence m_boundary;
    std::optional<IdSet> m_ownNodes;
    std::optional<IdSet> m_ownElements;
    bool m_extendedAny = false;
};

void onModelConstraintEvent(const TransferTarget& target, EOM::IEOMModelConstraintEventInterface& event)
{
    const Condition constraint{
        .event = &event,
        .applyType = EOM::TypeName::ApplyAppRegConstraint,
        .members = [&] { return event.getApplyConstraints(); },
        .asApply = castApply<EOM::IEOMApplyAppRegConstraintInterface>,
        .addMember =
            [&](const ApplyPtr& apply) { event.addBoundaryEvent(strictCast<EOM::IEOMBoundaryEventInterface>(apply)); },
        .mirrorsNodeRegionsOnly = true,
    };
    ConditionTransfer(target, constraint).run();
}

void onModelLoadEvent(const TransferTarget& target, EOM::IEOMModelLoadEventInterface& event)
{
    // Only a face has elementIds, so their presence tells it from an edge or vertex.
    const bool onFace = target.elementIds.has_value();
    // Stays null for an edge or vertex, which makes actsOnElements false below; a face load
    // without a definition set ends up the same.
    const auto definitions = onFace ? event.getLoadDefinitionSet() : nullptr;
    const Condition load{
        .event = &event,
        .applyType = EOM::TypeName::ApplyAppRegLoad,
        .members = [&] { return event.getApplyLoads(); },
        .asApply = castApply<EOM::IEOMApplyAppRegLoadInterface>,
        .addMember = [&](const ApplyPtr& apply) { event.addLoadEvent(strictCast<EOM::IEOMLoadEventInterface>(apply)); },
        .newRegionsHaveBoundary = !onFace,
        .actsOnElements = definitions && definitions->getLoadKind() == EOM::LoadKind::OnElements,
    };
    ConditionTransfer(target, load).run();
}

} // namespace

// A transfer that the object model refuses part way stops there.
bool transferConstraintOrLoad(const TransferTarget& target, const MeshConditionPtr& condition)
{
    if (const auto constraint = quietCast<EOM::IEOMModelConstraintEventInterface>(condition))
        orEmpty([&] { onModelConstraintEvent(target, *constraint); });
    else if (const auto load = quietCast<EOM::IEOMModelLoadEventInterface>(condition))
        orEmpty([&] { onModelLoadEvent(target, *load); });
    else
        return false;
    // True says that the object was a constraint or load, not that the transfer went through. A
    // face goes on to try a property only on false.
    return true;
}

void tellEntity(const QEFIService& object, const std::string& operation)
{
    appfw::CommandPtr ignored;
    if (const auto entity = quietCast<appfw::IEntityInterface>(object))
        entity->setProperty(operation, {}, ignored);
}

} // namespace kvr::zolt::plugin::geometry
