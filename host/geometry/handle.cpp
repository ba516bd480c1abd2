// The handles of the entities beside the topology: hard points, ties, sketches and datums.
#include "host/geometry/handle.h"

#include "host/geometry/measuring.h"

namespace kvr::zolt::host::brep {
namespace {

using namespace gsc;

// A hard point keeps its position in its own data; its target and its tie are found through its
// links to the entities above it.
class HardPointHandle final : public Handle<QEFIVTKHardPointInterface>
{
public:
    using Handle::Handle;

    QEFResult_22_3 GetTargetVTKID(int& targetId) override
    {
        HOST_FALLIBLE();
        // The target is the parent that comes first, so whatever changes a hard point's parents
        // must keep the target at the front and must leave at least one.
        return read([&](const Entity& point) { targetId = point.parents().front(); });
    }

    QEFResult_22_3 GetProjectPosition(Point& position) override
    {
        HOST_FALLIBLE();
        return read([&](const Entity& point) { position = point.as<PointData>().position; });
    }

    QEFResult_22_3 GetSourceBodyVTKID(int& sourceId) override
    {
        HOST_FALLIBLE();
        return read([&](const Entity& point) { sourceId = m_store.firstAbove(point, Type::Tie); });
    }
};

// A tie hangs below the bodies it joins and above its vertex associations, so the bodies are read
// from its parents and the associations from its children.
class TieHandle final : public Handle<QEFIVTKTieInterface>
{
public:
    using Handle::Handle;

    QEFResult_22_3 GetTiedBodyIds(GSCLongList& bodyIds) override
    {
        HOST_FALLIBLE();
        // Narrowed to bodies, because the parents of an entity may be of other types as well.
        return read([&](const Entity& tie) { bodyIds = m_store.living(tie.parents(), Type::Body); });
    }

    QEFResult_22_3 getTieCurveId(int& edgeId) override
    {
        HOST_FALLIBLE();
        return read([&](const Entity& tie) { edgeId = tieCurveOf(m_store, tie).id; });
    }

    QEFResult_22_3 GetTieCurveMiddlePoint(Point& point) override
    {
        HOST_FALLIBLE();
        // Worked out from the tie's shape on each call; no middle point is stored that could go
        // stale.
        return read([&](const Entity& tie) { point = kernel::edgeMiddle(shapeOf(m_store, tie)); });
    }

    QEFResult_22_3 getVertexAssociationIds(GSCLongList& associationIds) override
    {
        HOST_FALLIBLE();
        return read(
            [&](const Entity& tie) { associationIds = m_store.living(tie.children(), Type::VertexAssociation); });
    }
};

// An association names its vertex by an id in its data, not by a link, while its ties are its
// parents.
class AssociationHandle final : public Handle<QEFIVTKVertexAssociationInterface>
{
public:
    using Handle::Handle;

    QEFResult_22_3 getVertexId(int& vertexId) override
    {
        HOST_FALLIBLE();
        // The id is given out as recorded and is not looked up in the store, so a caller has to
        // find out for itself whether the vertex still exists.
        return read([&](const Entity& association) { vertexId = association.as<AssociationData>().vertexId; });
    }

    QEFResult_22_3 GetTieIDs(GSCLongList& tieIds) override
    {
        HOST_FALLIBLE();
        return read([&](const Entity& association) { tieIds = m_store.living(association.parents()); });
    }
};

// A sketch lies in a plane of its own: its entities have plane coordinates, and planeToModel
// carries them into the model.
class SketchHandle final : public Handle<QEFIVTKSketch2DInterface>
{
public:
    using Handle::Handle;

    QEFResult_22_3 GetTransMatrix(GSCMatrix& planeToModel) override
    {
        HOST_FALLIBLE();
        return read([&](const Entity& sketch) { planeToModel = *sketch.as<SketchData>().planeToModel; });
    }

    QEFResult_22_3 GetSketchEntities(GSCSketchEntityList& entities) override
    {
        HOST_FALLIBLE();
        return list(false, entities);
    }

    QEFResult_22_3 GetAdditionalSketchEntities(GSCSketchEntityList& entities) override
    {
        HOST_FALLIBLE();
        return list(true, entities);
    }

private:
    // Serves both list methods. If children 4, 5 and 6 are alive and only 5 is a reference, false
    // lists 4 and 6 and true lists 5, so each living child is in exactly one of the two lists.
    QEFResult_22_3 list(bool reference, GSCSketchEntityList& entities) const
    {
        return read([&](const Entity& sketch) {
            Ids ids = m_store.living(sketch.children());
            // Every living child is read as SketchEntityData, so nothing but sketch entities may
            // be put below a sketch.
            std::erase_if(ids, [&](int id) { return m_store.get(id).as<SketchEntityData>().reference != reference; });
            entities = handlesOf<QEFIVTKSketch2dEntityInterface>(ids);
        });
    }
};

// The stored coordinates are those of the sketch plane, and z is 0 because the point lies in it.
// At least two coordinates must be present, so call it for sketch points only.
Point originOf(const Entity& sketchPoint)
{
    const QEFSequence<double>& coordinates = sketchPoint.as<SketchEntityData>().coordinates;
    return {coordinates[0], coordinates[1], 0};
}

// Lines, arcs, ellipses and splines use this class as it is and differ only in the interface they
// offer; points add their origin. The base depends on the template parameter, so its members have
// to be named through this.
template <class Interface>
class SketchEntityHandle : public Handle<Interface>
{
public:
    using Handle<Interface>::Handle;

    QEFResult_22_3 GetConstructionFlag(bool& construction) override
    {
        HOST_FALLIBLE();
        return this->read([&](const Entity& entity) { construction = entity.as<SketchEntityData>().construction; });
    }

    QEFResult_22_3 GetReferenceFlag(bool& reference) override
    {
        HOST_FALLIBLE();
        return this->read([&](const Entity& entity) { reference = entity.as<SketchEntityData>().reference; });
    }

    // The matrix comes from the caller and not from the sketch above, so the same entity can be
    // asked for in any frame; an identity matrix leaves the points in the plane.
    QEFResult_22_3 GetTessellation(const GSCMatrix& planeToModel, QEFSequence<Point>& points) override
    {
        HOST_FALLIBLE();
        return this->read([&](const Entity& entity) {
            // A point has no curve to sample and yields just itself. Either way the points are
            // still in plane coordinates here: a sketch point at (2, 3) is (2, 3, 0) until the
            // loop below transforms it.
            points = entity.type() == Type::Point2D ? std::vector{originOf(entity)}
                                                    : kernel::sampleEdge(entity.as<SketchEntityData>().shape);
            for (Point& point : points.edit())
                point = transformPoint(planeToModel, point);
        });
    }
};

class SketchPointHandle final : public SketchEntityHandle<QEFIVTKPoint2DInterface>
{
public:
    using SketchEntityHandle::SketchEntityHandle;

    QEFResult_22_3 GetOrigin(GSCPoint2D& point) override
    {
        HOST_FALLIBLE();
        // Stays in plane coordinates, unlike the tessellation, which is transformed.
        return read([&](const Entity& entity) { point = {originOf(entity).x, originOf(entity).y}; });
    }
};

class DatumPointHandle final : public Handle<QEFIGSCDatumPointInterface>
{
public:
    using Handle::Handle;

    QEFResult_22_3 GetPoint(Point& point) override
    {
        HOST_FALLIBLE();
        return read([&](const Entity& datum) { point = datum.as<PointData>().position; });
    }
};

class DatumAxisHandle final : public Handle<QEFIGSCDatumAxisInterface>
{
public:
    using Handle::Handle;

    QEFResult_22_3 GetStartPoint(Point& point) override
    {
        HOST_FALLIBLE();
        // An axis is stored as an outline whose first point is the start and whose last is the
        // end. The outline must not be empty.
        return read([&](const Entity& datum) { point = datum.as<OutlineData>().points.front(); });
    }

    QEFResult_22_3 GetEndPoint(Point& point) override
    {
        HOST_FALLIBLE();
        return read([&](const Entity& datum) { point = datum.as<OutlineData>().points.back(); });
    }
};

class DatumPlaneHandle final : public Handle<QEFIGSCDatumPlaneInterface>
{
public:
    using Handle::Handle;

    QEFResult_22_3 GetCornerPoints(QEFSequence<Point>& corners) override
    {
        HOST_FALLIBLE();
        // The corners come in the order in which the outline stores them.
        return read([&](const Entity& datum) { corners = datum.as<OutlineData>().points; });
    }
};

} // namespace

// Never answers an empty handle. The topology types are tried first, the switch covers the
// entities beside them, and what is left gets the plain Handle, which knows only id, type and
// persistent id. A new type that needs more than that must be given a case, or casting its handle
// to its own interface will fail.
QEFSmartPointer<QEFIVTKEntityInterface> makeHandle(Journal& journal, const Entity& entity)
{
    if (QEFSmartPointer<QEFIVTKEntityInterface> topology = makeTopologyHandle(journal, entity))
        return topology;
    switch (entity.type()) {
    case Type::HardPoint:
        return makeObject<HardPointHandle>(journal, entity.id);
    case Type::Tie:
        return makeObject<TieHandle>(journal, entity.id);
    case Type::VertexAssociation:
        return makeObject<AssociationHandle>(journal, entity.id);
    // A profile adds nothing to what all handles share, so the base class is enough for it.
    case Type::Profile1D:
        return makeObject<Handle<QEFIVTK1DProfileInterface>>(journal, entity.id);
    case Type::Sketch2D:
        return makeObject<SketchHandle>(journal, entity.id);
    case Type::Point2D:
        return makeObject<SketchPointHandle>(journal, entity.id);
    case Type::LineSegment2D:
        return makeObject<SketchEntityHandle<QEFIVTKLineSegment2DInterface>>(journal, entity.id);
    case Type::Arc2D:
        return makeObject<SketchEntityHandle<QEFIVTKArc2DInterface>>(journal, entity.id);
    case Type::Ellipse2D:
        return makeObject<SketchEntityHandle<QEFIVTKEllipse2DInterface>>(journal, entity.id);
    case Type::Spline2D:
        return makeObject<SketchEntityHandle<QEFIVTKSpline2DInterface>>(journal, entity.id);
    case Type::DatumPoint:
        return makeObject<DatumPointHandle>(journal, entity.id);
    case Type::DatumAxis:
        return makeObject<DatumAxisHandle>(journal, entity.id);
    case Type::DatumPlane:
        return makeObject<DatumPlaneHandle>(journal, entity.id);
    default:
        return makeObject<Handle<QEFIVTKEntityInterface>>(journal, entity.id);
    }
}

} // namespace kvr::zolt::host::brep
