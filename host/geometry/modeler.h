// Every way in which the geometry core's model is made and changed.
//
// Inside an operation mark all of it can be undone and is reported as the mark's changes. Outside a mark, adding to
// the model is neither; changing what exists, copying included, is reported, but ends the undo history, which no longer
// fits the model. An operation that is refused throws GeometryError and has changed nothing.
#pragma once

#include "host/geometry/basics.h"
#include "host/geometry/kernel/shapes.h"

#include <array>
#include <string>

namespace kvr::zolt::host {

namespace brep {
class Journal;
class Store;
} // namespace brep

enum class SketchRole
{
    Ordinary,
    Construction,
    Reference
};

class Modeler
{
public:
    explicit Modeler(brep::Journal& journal);

    // A parent of 0 leaves the part or assembly unplaced, as the master of instances.
    int addAssembly(int parentId, const std::string& name);
    int addPart(int parentId, const std::string& name);
    int addInstance(int assemblyId, int masterId, const gsc::GSCMatrix& placement, const std::string& name = {});
    // Its kind follows from what it is made of.
    int addBody(int partId, const kernel::BodyDescription& description,
                const gsc::GSCMatrix& placement = gsc::identityMatrix, bool faceted = false);
    // A body of a file, where the file places it: the placements of a part share its tessellation.
    int addBody(int partId, const kernel::ImportedNode::Body& imported);

    // A straight sub-edge on an edge or a face.
    int addSubEdge(int hostId, const Point& start, const Point& end);
    // Ties the body of an edge or sub-edge to other bodies along that curve.
    int addTie(int curveId, const Ids& otherBodyIds);
    // On an entity or a tie, nearest to the point; or nearest to a point-only body, which it then keeps as its acorn.
    int addHardPoint(int targetId, const Point& near);
    int addHardPoint(int targetId, int acornBodyId);
    int addFacePairGroup(const Ids& faceIds);
    int addProfile();

    int addDatumPoint(const Point& position);
    int addDatumAxis(const Point& start, const Point& end);
    int addDatumPlane(const std::array<Point, 4>& corners);

    int addSketch(const gsc::GSCMatrix& planeToModel = gsc::identityMatrix);
    // Point2D takes one point; LineSegment2D its ends; Arc2D start, a point on the way, and end (a full circle ends
    // where it starts); Ellipse2D its centre and the ends of two half axes; Spline2D the points it passes through.
    int addSketchEntity(int sketchId, gsc::VTKEntityType type, const std::vector<gsc::GSCPoint2D>& points,
                        SketchRole role = SketchRole::Ordinary);
    void setSketchPlane(int sketchId, const gsc::GSCMatrix& planeToModel);

    // These three leave the undo history alone outside a mark. Names are never part of it.
    void rename(int id, const std::string& name);
    void recolor(int id, const gsc::GSCColor& color);
    void suppress(int edgeOrVertexId, bool suppressed = true);

    // The copy joins the body's part, without the ties and hard points.
    int copyBody(int bodyId);
    // The motion must be rigid. Hard points go along.
    void moveBodies(const Ids& bodyIds, const gsc::GSCMatrix& motion);
    void reparentBody(int bodyId, int partId);
    // The body takes over all that another of its kind is made of, under the same ids; the other is deleted.
    void absorbBody(int bodyId, int consumedId);
    // The pieces are new entities. The plane is given by a point and its normal.
    Ids splitFace(int faceId, const Point& onPlane, const Point& normal);
    Ids splitEdge(int edgeId, const Point& at);

    // Deletes the entities and all that cannot exist without them. A solid that loses a face opens into a sheet or a
    // general body; an edge goes when it is a wire's, or lies between two faces of one surface, which become one.
    void remove(const Ids& ids);
    // As above, but answers the ids that it has to leave instead of refusing them all.
    Ids removeWhatCanGo(const Ids& ids);
    // Joins the two edges at each vertex, and answers the vertices that have to stay.
    Ids removeVertices(const Ids& vertexIds, const gsc::GSCRemoveVertexOption& option);
    gsc::GSCOperationResult releaseFromTies(const Ids& tieIds, const Ids& bodyIds);

    // Lets go of what the placements of the parts read so far share, once no more of them are to be added. What the
    // bodies hold stays theirs.
    void forgetPartShapes();

    struct PartShapes;

private:
    brep::Journal& m_journal;
    brep::Store& m_store;
    std::shared_ptr<PartShapes> m_partShapes;
};

} // namespace kvr::zolt::host
