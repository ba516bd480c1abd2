// The modeler's operations that change or delete what exists. Each is one transaction of the journal.
#include "host/geometry/bodies.h"
#include "host/geometry/measuring.h"
#include "host/geometry/modeler.h"
#include "host/geometry/motion.h"
#include "host/geometry/reshaping.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace kvr::zolt::host {

using namespace brep;

namespace {

// Deleting a vertex outright may not change the shape of the edges that it joins.
constexpr gsc::GSCRemoveVertexOption whereEdgesRunStraightOn{.maxAngle = 1e-3};

void removeEntity(Journal& journal, const Entity& entity)
{
    const Store& store = journal.store();
    switch (entity.type()) {
    case Type::Region:
        return removeRegion(journal, entity);
    case Type::Face:
        return removeFace(journal, entity);
    case Type::Edge:
        return removeEdge(journal, entity);
    case Type::Vertex:
        // A vertex that bounds no living edge can simply go. Otherwise the edges at it must be
        // joined, which is allowed here only where they run on almost straight.
        if (store.living(entity.parents(), Type::Edge).empty())
            return eraseWithDependents(journal, entity.id);
        return removeVertex(journal, entity, whereEdgesRunStraightOn);
    // These exist only as parts of something else and cannot be removed by themselves.
    case Type::Fin:
    case Type::SubVertex:
    case Type::VertexAssociation:
    case Type::Point:
    case Type::Line:
        entity.refuseKind();
    default:
        return eraseWithDependents(journal, entity.id);
    }
}

enum class OnRefusal
{
    Fail,
    GoOn
};

// Hands each entity to the removal, then settles each reshaped body once. Answers the ids that were refused.
// An entity that went along with an earlier one has been removed.
Ids removeEach(Journal& journal, const Ids& ids, OnRefusal onRefusal, const std::function<void(const Entity&)>& removal)
{
    const Store& store = journal.store();
    const Ids livingIds = store.living(ids);
    // Remembers which ids were alive at the start. If a face takes one of its edges with it and
    // that edge comes later in the list, it is passed over; an id that was not alive to begin with
    // goes on to the lookup and is refused there.
    const std::unordered_set<int> known(livingIds.begin(), livingIds.end());
    Ids refusedIds, reshapedIds;
    const auto removeOne = [&](int id) {
        if (known.contains(id) && !store.find(id))
            return;
        const Entity& entity = store.get(id);
        const bool reshapes = gsc::isInRange(entity.type(), Type::Region, Type::Vertex);
        // The body has to be found before the removal, after which the way up from the entity may
        // be gone.
        const int bodyId = reshapes ? store.firstAbove(entity, Type::Body) : 0;
        // A transaction of its own within the outer one, so that a refused removal is taken back
        // alone and the others stand.
        journal.transact([&] { removal(entity); });
        // Reached only when the removal went through, so a refused one marks no body for settling.
        reshapedIds.push_back(bodyId);
    };
    journal.transact([&] {
        for (const int id : ids) {
            try {
                removeOne(id);
            } catch (const GeometryError&) {
                // Thrown on through the outer transaction, which gives up the earlier removals
                // too.
                if (onRefusal == OnRefusal::Fail)
                    throw;
                refusedIds.push_back(id);
            }
        }
        // Settled only after the last removal, so that a body isn't judged by a state in between.
        // This stands outside the try above: an error here ends the whole operation, even where
        // refusals are to be passed over.
        for (const int bodyId : sortedSet(reshapedIds))
            settle(journal, bodyId);
    });
    return refusedIds;
}

Ids split(Journal& journal, const Entity& entity, const std::function<Ids()>& cut)
{
    // Looked up before the cut, as the entity may not outlive it.
    const int bodyId = journal.store().firstAbove(entity, Type::Body);
    Ids pieceIds;
    journal.transact([&] {
        pieceIds = cut();
        settle(journal, bodyId);
    });
    return pieceIds;
}

} // namespace

void Modeler::setSketchPlane(int sketchId, const gsc::GSCMatrix& planeToModel)
{
    const Entity& sketch = m_store.get(sketchId, Type::Sketch2D);
    const SketchData moved{std::make_shared<gsc::GSCMatrix>(requireRigid(planeToModel))};
    // Only the sketch is revised: its entities keep their shapes in plane coordinates and follow
    // the new matrix when their shape is asked for.
    m_journal.transact([&] { m_journal.revise(sketch.id, moved); });
}

void Modeler::rename(int id, const std::string& name)
{
    m_store.rename(m_store.get(id).id, name);
}

void Modeler::recolor(int id, const gsc::GSCColor& color)
{
    // Restyling sets the whole appearance, so the part that doesn't change has to be carried over,
    // here and in suppress.
    m_journal.restyle(id, {color, m_store.get(id).appearance().suppressed});
}

void Modeler::suppress(int edgeOrVertexId, bool suppressed)
{
    const Entity& entity = m_store.get(edgeOrVertexId);
    if (entity.type() != Type::Edge && entity.type() != Type::Vertex)
        entity.refuseKind();
    m_journal.restyle(entity.id, {entity.appearance().color, suppressed});
}

int Modeler::copyBody(int bodyId)
{
    const Entity& body = m_store.get(bodyId, Type::Body);
    Ids originalIds = m_store.contentsOf(body);
    std::erase_if(originalIds, [&](int id) { return isAttachment(m_store.get(id).type()); });
    std::unordered_map<int, int> copyIds;
    // Translates links to the copies and drops those that lead out of the copied set, such as to
    // the part or to a tie. With body 10 and face 11 copied as 20 and 21, the face's parent 10
    // becomes 20, while the body's parent, the part, vanishes.
    const auto copiesOf = [&](const LinkIds& ids) {
        Ids copies;
        for (const int id : ids) {
            if (const auto copy = copyIds.find(id); copy != copyIds.end())
                copies.push_back(copy->second);
        }
        return copies;
    };

    m_journal.transact([&] {
        // All copies must exist before links are translated; a link to one not yet made would be
        // dropped.
        for (const int id : originalIds)
            copyIds[id] = m_journal.create(m_store.get(id).type(), m_store.get(id).data());
        for (const int id : originalIds) {
            const Entity& original = m_store.get(id);
            Record& copy = m_store.edit(copyIds[id]);
            copy.parents() = copiesOf(original.parents());
            copy.children() = copiesOf(original.children());
            copy.appearance = original.appearance();
            m_store.rename(copy.id, m_store.nameOf(original));
        }
        // The link to the part was dropped with the others that lead outside, so the new body is
        // connected to it here.
        m_store.connect(m_store.get(m_store.firstAbove(body, Type::Part)).id, copyIds[bodyId]);
    });
    return copyIds[bodyId];
}

// A hard point stays on its target. When only its acorn moves, it is revised all the same, to be drawn anew.
void Modeler::moveBodies(const Ids& bodyIds, const gsc::GSCMatrix& motion)
{
    const Motion move(motion);
    m_journal.transact([&] {
        // A body named twice must be moved only once.
        for (const int bodyId : sortedSet(bodyIds)) {
            for (const int id : m_store.contentsOf(m_store.get(bodyId, Type::Body))) {
                const Entity& entity = m_store.get(id);
                // Entities without data, such as fins and regions, have no position and need no
                // revision.
                if (entity.holds<std::monostate>())
                    continue;
                // With a hard point on body 1 and its acorn in body 2, moving 1 moves the point,
                // while moving 2 revises it with its data unchanged. Moving both still moves it
                // just once.
                const bool stays = entity.type() == Type::HardPoint && m_store.firstAbove(entity, Type::Body) != bodyId;
                m_journal.revise(id, stays ? entity.data() : move(entity.data()));
            }
        }
    });
}

void Modeler::reparentBody(int bodyId, int partId)
{
    const Entity& part = m_store.get(partId, Type::Part);
    const int oldPartId = m_store.firstAbove(m_store.get(bodyId, Type::Body), Type::Part);
    m_journal.transact([&] { m_journal.relink(bodyId, m_store.get(oldPartId).id, part.id); });
}

void Modeler::absorbBody(int bodyId, int consumedId)
{
    // The lookup demands the type of the absorbing body, so bodies of different kinds are refused.
    const Entity& consumed = m_store.get(consumedId, m_store.get(bodyId, Type::Body).type());
    if (bodyId == consumedId)
        throw GeometryError("a body cannot absorb itself");
    m_journal.transact([&] {
        // The facets of a face refer to the mesh of its body. Once the consumed mesh is appended
        // to the other, these references must be shifted by the offset; the shapes and the placing
        // stay as they are.
        const MeshOffset offset = appendMesh(m_journal, bodyId, consumed.as<BodyData>().inModel());
        for (const int id : m_store.contentsOf(consumed)) {
            const Entity& entity = m_store.get(id);
            if (entity.holds<FaceData>()) {
                const FaceData face = entity.as<FaceData>();
                m_journal.revise(id, FaceData{face.heldShape(), offset.shifted(face.facets()), face.placing});
            } else if (id != consumedId)
                m_journal.revise(id, entity.data()); // unchanged, but reported as living on elsewhere
        }
        // Must come before the erasure, which would otherwise take these children along with the
        // consumed body.
        for (const int id : m_store.structural(consumed.children()))
            m_journal.relink(id, consumedId, bodyId);
        // Recorded while the consumed body still exists, so that its id is passed on to the
        // survivor as merged.
        m_journal.bequeath(consumedId, bodyId, gsc::BBChangeKind::Merged);
        eraseWithDependents(m_journal, consumedId);
    });
}

Ids Modeler::splitFace(int faceId, const Point& onPlane, const Point& normal)
{
    const Entity& face = m_store.get(faceId, Type::Face);
    // The qualifier is needed: inside the member, the plain name would find the member itself.
    return split(m_journal, face, [&] { return brep::splitFace(m_journal, face, onPlane, normal); });
}

Ids Modeler::splitEdge(int edgeId, const Point& at)
{
    const Entity& edge = m_store.get(edgeId, Type::Edge);
    return split(m_journal, edge, [&] { return brep::splitEdge(m_journal, edge, at); });
}

void Modeler::remove(const Ids& ids)
{
    removeEach(m_journal, ids, OnRefusal::Fail, [this](const Entity& entity) { removeEntity(m_journal, entity); });
}

Ids Modeler::removeWhatCanGo(const Ids& ids)
{
    return removeEach(m_journal, ids, OnRefusal::GoOn,
                      [this](const Entity& entity) { removeEntity(m_journal, entity); });
}

Ids Modeler::removeVertices(const Ids& vertexIds, const gsc::GSCRemoveVertexOption& option)
{
    // Calls the joining directly with the caller's option, not the stricter limit that applies
    // when a vertex is removed by remove.
    return removeEach(m_journal, vertexIds, OnRefusal::GoOn,
                      [&](const Entity& vertex) { removeVertex(m_journal, vertex, option); });
}

gsc::GSCOperationResult Modeler::releaseFromTies(const Ids& tieIds, const Ids& bodyIds)
{
    const std::unordered_set<int> released(bodyIds.begin(), bodyIds.end());
    gsc::GSCOperationResult result;
    m_journal.transact([&] {
        for (const int tieId : sortedSet(tieIds)) {
            const Ids tiedIds = m_store.living(m_store.get(tieId, Type::Tie).parents(), Type::Body);
            Ids leavingIds;
            // Keeps the order of the tie's parents, so the first leaving body equals the first
            // tied one exactly when the body that carries the curve leaves.
            std::ranges::copy_if(tiedIds, std::back_inserter(leavingIds),
                                 [&](int id) { return released.contains(id); });
            // A tie that none of the bodies belongs to stays untouched and is reported in neither
            // list. The test also guards the front() that follows.
            if (leavingIds.empty())
                continue;
            // The first body is the one that carries the tie's curve.
            if (leavingIds.front() == tiedIds.front() || tiedIds.size() - leavingIds.size() < 2) {
                // A tie needs its curve and at least two bodies. Of bodies 1, 2, 3, releasing 3
                // leaves two and the tie lives on; releasing 2 and 3 leaves one and deletes it;
                // releasing 1 deletes it although two would remain.
                eraseWithDependents(m_journal, tieId);
                result.deleted.append(tieId);
                continue;
            }
            for (const int id : leavingIds)
                m_journal.unlink(id, tieId);
            result.modified.append(tieId);
        }
    });
    return result;
}

} // namespace kvr::zolt::host
