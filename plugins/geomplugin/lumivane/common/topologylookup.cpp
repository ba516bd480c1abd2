#include "lumivane/common/topologylookup.h"

#include "gsc/sketch.h"
#include "gsc/topology.h"
#include "lumivane/common/coreaccess.h"
#include "lumivane/common/displayobject.h"

namespace kvr::zolt::plugin::geometry {

namespace {

using CoreEntity = gsc::QEFIVTKEntityInterface;
using CoreFace = gsc::QEFIVTKFaceInterface;
using CoreEdge = gsc::QEFIVTKEdgeInterface;
using CoreVertex = gsc::QEFIVTKVertexInterface;
using Session = QEFIGeomSessionInterface;
using Access = QEFILumivaneServiceAccess;

constexpr auto newFace = &Access::createGeomDisplayFace;
constexpr auto newEdge = &Access::createGeomDisplayEdge;
constexpr auto newVertex = &Access::createGeomDisplayVertex;

std::optional<int> activeSketchId(Session& session)
{
    QEFSmartPointer<gsc::QEFIVTKSketch2DInterface> sketch;
    session.getActiveSketch(sketch);
    if (!sketch)
        return std::nullopt;
    int sketchId = 0;
    sketch->GetVTKID(sketchId);
    return sketchId;
}

template <class Interface>
int bodyOf(Session&, CoreEntity& entity)
{
    int bodyId = 0;
    if (Interface* topology = queryInterface<Interface>(&entity))
        topology->GetOwnerID(bodyId);
    return bodyId;
}

int bodyOfHost(Session&, CoreEntity& entity)
{
    auto* subEdge = queryInterface<gsc::QEFIVTKSubEdgeInterface>(&entity);
    return subEdge ? topologyParentOf(getQueryTool(), hostIdOf(*subEdge), gsc::VTKEntityType::Body) : 0;
}

// Whatever is no plain edge goes under the sketch, a sub-edge too.
int bodyOfEdgeElseSketch(Session& session, CoreEntity& entity)
{
    return coreKindOf(entity) == gsc::VTKEntityType::Edge ? bodyOf<CoreEdge>(session, entity)
                                                          : activeSketchId(session).value_or(0);
}

int sketchOfPointElseBody(Session& session, CoreEntity& entity)
{
    return coreKindOf(entity) == gsc::VTKEntityType::Point2D ? activeSketchId(session).value_or(0)
                                                             : bodyOf<CoreVertex>(session, entity);
}

// A sketch names itself as the owner of its items.
DisplayModelPtr modelOfOwner(const QEFIService& owner)
{
    if (auto model = quietCast<QEFIGeometryDisplayModelInterface>(owner))
        return model;
    const auto entity = quietCast<QEFIGeometryDisplayEntityInterface>(owner);
    return entity ? entity->getDisplayModel() : nullptr;
}

struct NewEntity
{
    explicit NewEntity(const QEFIService& object)
        : entity(strictCast<appfw::IEntityInterface>(object)),
          isInitialized(dynamic_cast<DisplayObject&>(*entity).initialize().isOk())
    {}

    bool attachTo(Session& session, int parentId) const
    {
        appfw::EntityPtr parent;
        if (parentId > 0)
            session.getDisplayEntityById(parentId, parent);
        return parent && entity->setParent(parent).isOk();
    }

    const appfw::EntityPtr entity;
    const bool isInitialized;
};

appfw::EntityPtr makeThroughOwner(const TopologyLookup& lookup, Access& manager, const EntityReference& reference)
{
    const DisplayModelPtr model = modelOfOwner(reference.owner);
    return model ? NewEntity((manager.*lookup.create)(model, reference.privateId)).entity : nullptr;
}

appfw::EntityPtr makeThroughSession(const TopologyLookup& lookup, Access& manager, const GeomSessionPtr& session,
                                    int vtkId)
{
    const DisplayModelPtr model = session ? session->getDisplayModelForId(vtkId) : nullptr;
    if (!model || (lookup.needsQueryTool && !getQueryTool()))
        return {};

    const NewEntity made((manager.*lookup.create)(model, vtkId));
    bool hasParent = false;
    if (made.isInitialized) {
        const auto coreEntity = strictCast<CoreEntity>(session->getVTKEntity(vtkId));
        if (!coreEntity)
            return {};
        hasParent = made.attachTo(*session, lookup.parentIdOf(*session, *coreEntity));
    }
    return hasParent || !lookup.needsParent ? made.entity : nullptr;
}

} // namespace

const TopologyLookup TopologyLookup::Face{
    .create = newFace, .parentIdOf = bodyOf<CoreFace>, .needsParent = true, .keepsAnswer = true};

const TopologyLookup TopologyLookup::Edge{.create = newEdge, .parentIdOf = bodyOfEdgeElseSketch, .keepsAnswer = true};
const TopologyLookup TopologyLookup::EdgeOfKind{.create = newEdge, .parentIdOf = bodyOf<CoreEdge>, .keepsAnswer = true};
const TopologyLookup TopologyLookup::SubEdge{
    .create = newEdge, .parentIdOf = bodyOfHost, .needsQueryTool = true, .keepsAnswer = true};
const TopologyLookup TopologyLookup::SuppressedEdge{.create = newEdge, .parentIdOf = bodyOf<CoreEdge>};
const TopologyLookup TopologyLookup::SketchEdge{.create = newEdge};

const TopologyLookup TopologyLookup::Vertex{
    .create = newVertex, .parentIdOf = sketchOfPointElseBody, .keepsAnswer = true};
const TopologyLookup TopologyLookup::SuppressedVertex{.create = newVertex, .parentIdOf = bodyOf<CoreVertex>};
const TopologyLookup TopologyLookup::SketchVertex{.create = newVertex};

appfw::EntityPtr TopologyLookup::makeEntity(Access& manager, const CommonServicePtr& commonService,
                                            const EntityReference& reference) const
{
    return parentIdOf ? makeThroughSession(*this, manager, geomSessionOf(commonService), reference.privateId)
                      : makeThroughOwner(*this, manager, reference);
}

std::optional<EntityReference> findReferenceInCore(const CommonServicePtr& commonService, const CoreSearch& search)
{
    const GeomSessionPtr session = geomSessionOf(commonService);
    const QueryToolPtr queryTool = session ? session->getGSCQueryTool() : nullptr;
    int vtkId = 0;
    EntityReference reference;
    if (!queryTool || !search(*queryTool, vtkId).isOk() || vtkId <= 0 ||
        !session->getEntityReferenceById(vtkId, reference).isOk())
        return std::nullopt;
    return reference;
}

std::optional<EntityReference> findReferenceInActiveSketch(const CommonServicePtr& commonService,
                                                           gsc::VTKEntityType kind, const QEFSequence<double>& points)
{
    const GeomSessionPtr session = geomSessionOf(commonService);
    const std::optional<int> sketchId = session ? activeSketchId(*session) : std::nullopt;
    if (!sketchId)
        return std::nullopt;
    return findReferenceInCore(commonService, [&](gsc::GSCIQueryToolInterface& queryTool, int& vtkId) {
        return queryTool.GetSketchEntityBy2DPointSeq(*sketchId, kind, points, vtkId);
    });
}

} // namespace kvr::zolt::plugin::geometry
