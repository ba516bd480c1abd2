#include "host/geometry/trace.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace kvr::zolt::host::brep {
namespace {

Type ownerTypeOf(Type type)
{
    if (gsc::isBody(type))
        return Type::Part;
    if (gsc::isInRange(type, Type::Region, Type::Vertex) || gsc::isSubEntity(type))
        return Type::Body;
    return gsc::isInRange(type, Type::Point2D, Type::Spline2D) ? Type::Sketch2D : Type::Unknown;
}

void keepFirstTouches(std::vector<Touch>& touches)
{
    std::ranges::stable_sort(touches, {}, &Touch::id);
    touches.erase(std::ranges::unique(touches, {}, &Touch::id).begin(), touches.end());
}

// One touch per entity that changed, itself or through what it holds or joins; ascending by id.
std::vector<Touch> affected(const Store& store, std::span<const Touch> touches)
{
    std::vector<Touch> result(touches.begin(), touches.end());
    Ids ownerIds;
    for (const Touch& touch : touches) {
        const int ownerId = gsc::isBody(touch.type) ? touch.id : touch.ownerId;
        if (ownerIds.empty() || ownerIds.back() != ownerId)
            ownerIds.push_back(ownerId);
    }
    for (const int ownerId : store.living(sortedSet(std::move(ownerIds)))) {
        const Entity& owner = store.get(ownerId);
        result.push_back(touchOf(store, owner));
        for (const int tieId : store.living(owner.children(), Type::Tie))
            result.push_back(touchOf(store, store.get(tieId)));
    }
    keepFirstTouches(result);
    return result;
}

gsc::GSCOperationResult* listsFor(GeometryChanges& changes, Type type)
{
    if (gsc::isBody(type))
        return &changes.bodies;
    if (gsc::isDatum(type))
        return &changes.datums;
    switch (type) {
    case Type::Region:
        return &changes.regions;
    case Type::Part:
        return &changes.parts;
    case Type::Tie:
        return &changes.ties;
    case Type::HardPoint:
        return &changes.hardPoints;
    case Type::Sketch2D:
        return &changes.sketches;
    case Type::Profile1D:
        return &changes.profiles;
    default:
        return nullptr;
    }
}

// Who took over from whom. An heir that was itself replaced in the same operation hands its share on.
class Lineage
{
public:
    Lineage(const Store& store, std::span<const Touch> touches) : m_store(store)
    {
        for (const Touch& touch : touches) {
            if (touch.heirId != 0)
                m_bequests[touch.id].push_back(&touch);
        }
    }

    std::vector<const Touch*> livingHeirsOf(int id) const
    {
        std::vector<const Touch*> heirs;
        if (m_bequests.contains(id)) {
            std::unordered_set<int> seen{id};
            collect(id, seen, heirs);
        }
        return heirs;
    }

private:
    void collect(int id, std::unordered_set<int>& seen, std::vector<const Touch*>& heirs) const
    {
        const auto bequests = m_bequests.find(id);
        if (bequests == m_bequests.end())
            return;
        for (const Touch* bequest : bequests->second) {
            if (!seen.insert(bequest->heirId).second)
                continue;
            if (m_store.find(bequest->heirId))
                heirs.push_back(bequest);
            else
                collect(bequest->heirId, seen, heirs);
        }
    }

    const Store& m_store;
    std::unordered_map<int, std::vector<const Touch*>> m_bequests;
};

gsc::GSCBBEvent makeEvent(gsc::BBChangeKind kind, const Touch* before, const std::optional<Entity>& after)
{
    gsc::GSCBBEvent event{kind};
    if (before) {
        event.firstId = before->id;
        event.firstPersistentId = persistentIdOf(before->id);
        event.firstType = before->type;
    }
    if (after) {
        event.secondId = after->id;
        event.secondPersistentId = persistentIdOf(after->id);
        event.secondType = after->type();
    }
    return event;
}

} // namespace

Touch touchOf(const Store& store, const Entity& entity)
{
    const Type ownerType = ownerTypeOf(entity.type());
    return {entity.id, entity.type(), entity.alive(),
            ownerType == Type::Unknown ? 0 : store.firstAbove(entity, ownerType)};
}

GeometryChanges netChanges(const Store& store, std::span<const Touch> touches)
{
    GeometryChanges changes;
    for (const Touch& touch : affected(store, touches)) {
        gsc::GSCOperationResult* lists = listsFor(changes, touch.type);
        const auto now = store.find(touch.id);
        if (!lists || (!now && !touch.wasAlive))
            continue;
        if (!now || !touch.wasAlive) {
            (now ? lists->created : lists->deleted).append(touch.id);
        } else if (touch.type != Type::Part) {
            lists->modified.append(touch.id);
            if (now->is(Type::Body) && store.firstAbove(*now, Type::Part) != touch.ownerId)
                changes.reparentedBodies.append(touch.id);
        }
    }
    changes.consumesBodies = std::ranges::any_of(touches, [&](const Touch& touch) {
        return touch.heirId != 0 && gsc::isBody(touch.type) && !store.find(touch.id);
    });
    return changes;
}

QEFSequence<gsc::GSCBBEvent> blackBoardEvents(const Store& store, std::span<const Touch> touches)
{
    const std::vector<Touch> entities = affected(store, touches);
    const Lineage lineage(store, touches);
    std::vector<gsc::GSCBBEvent> events;
    std::unordered_set<int> heirIds;
    for (const Touch& touch : entities) {
        if (!touch.wasAlive)
            continue;
        const std::vector<const Touch*> heirs = lineage.livingHeirsOf(touch.id);
        if (const auto now = store.find(touch.id))
            events.push_back(makeEvent(gsc::BBChangeKind::Survived, &touch, now));
        else if (heirs.empty())
            events.push_back(makeEvent(gsc::BBChangeKind::Deleted, &touch, std::nullopt));
        for (const Touch* heir : heirs) {
            events.push_back(makeEvent(heir->inheritance, &touch, store.find(heir->heirId)));
            heirIds.insert(heir->heirId);
        }
    }
    for (const Touch& touch : entities) {
        if (const auto now = store.find(touch.id); now && !touch.wasAlive && !heirIds.contains(touch.id))
            events.push_back(makeEvent(gsc::BBChangeKind::Created, nullptr, now));
    }
    return events;
}

} // namespace kvr::zolt::host::brep
