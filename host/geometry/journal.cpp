/*
 * Turns edits into Change records, which perform either just toggles or, while recording, appends
 * to m_current and applies. Closing a step-making mark moves m_current to the end of m_done, and
 * undo and redo carry steps between the ends of m_done and m_undone. Applying a change also logs
 * touches in m_touches, which takeChanges reads from m_firstUnreported and events from
 * m_firstOfOperation. Whatever trims that log must keep both indices in line with it. A closed
 * mark can still be rolled back until it is confirmed.
 */
#include "host/geometry/journal.h"

#include <algorithm>

namespace kvr::zolt::host::brep {
namespace {

std::size_t placeOf(int id, const auto& ids)
{
    // An id that is not among them gives their count, one past the last place.
    return static_cast<std::size_t>(std::ranges::find(ids, id) - ids.begin());
}

// Answers where the id was.
std::size_t takeOut(LinkSide<Links> ids, int id)
{
    const std::size_t place = placeOf(id, ids);
    ids.erase(place);
    return place;
}

} // namespace

void Journal::clear()
{
    m_store.clear();
    // The number is kept, so that a mark opened before the clearing can never match a later one.
    m_mark = {.id = m_mark.id};
    m_current = {};
    m_done = m_undone = m_displaced = {};
    m_touches = {};
    m_firstUnreported = m_firstOfOperation = 0;
    m_events.reset();
}

// The links of a new entity need no record: while it is dead, nobody follows them.
int Journal::create(Type type, Data data, const Ids& parentIds)
{
    Record& entity = m_store.add(type, std::move(data));
    for (const int parentId : parentIds)
        m_store.connect(parentId, entity.id);
    // Made dead first, since the toggle in perform flips the flag: it brings the entity to life,
    // and undoing flips it back.
    if (isRecording()) {
        entity.alive = false;
        perform(Existence{entity.id, true});
    }
    return entity.id;
}

void Journal::erase(int id)
{
    // The entity must be alive, as the toggle would revive a dead one. Its record stays in the
    // store for undo.
    perform(Existence{id, false});
}

void Journal::revise(int id, Data data)
{
    perform(Revision{id, m_store.get(id).type(), std::move(data)});
}

void Journal::retype(int id, Type type)
{
    perform(Revision{id, type, m_store.get(id).data()});
}

void Journal::restyle(int id, const Appearance& appearance)
{
    perform(Restyling{id, appearance});
}

void Journal::link(int parentId, int childId)
{
    perform(
        Link{parentId, childId, m_store.get(parentId).children().size(), m_store.get(childId).parents().size(), true});
}

void Journal::unlink(int parentId, int childId)
{
    // The places are filled in by toggle as it takes the link out, ready for putting it back.
    perform(Link{parentId, childId, 0, 0, false});
}

void Journal::relink(int childId, int oldParentId, int newParentId)
{
    // Read before the unlinking, which loses it. With parents 4, 7, 9 and 7 giving way to 5, the
    // place is 1: unlinking leaves 4, 9 and the insertion makes 4, 5, 9.
    const std::size_t place = placeOf(oldParentId, m_store.get(childId).parents());
    unlink(oldParentId, childId);
    perform(Link{newParentId, childId, m_store.get(newParentId).children().size(), place, true});
}

void Journal::bequeath(int id, int heirId, gsc::BBChangeKind kind)
{
    perform(Bequest{id, heirId, kind});
}

// A change that is not recorded writes to nothing but its entity, so that loading threads can colour their bodies.
void Journal::perform(Change change)
{
    if (isRecording())
        apply(m_current.emplace_back(std::move(change)));
    else
        std::visit([this](auto& held) { toggle(held); }, change);
}

void Journal::apply(Change& change)
{
    std::visit(
        [this](auto& held) {
            // Before the toggle, so that the touch sees the entity as it was and a bequest's ids
            // are not yet swapped.
            trace(held);
            toggle(held);
        },
        change);
}

void Journal::toggle(Existence& change)
{
    Record& entity = m_store.edit(change.id);
    entity.alive = !entity.alive;
}

void Journal::toggle(Revision& change)
{
    Record& entity = m_store.edit(change.id);
    std::swap(entity.type, change.type);
    std::swap(entity.data, change.data);
}

void Journal::toggle(Restyling& change)
{
    std::swap(m_store.edit(change.id).appearance, change.appearance);
}

void Journal::toggle(Link& change)
{
    const LinkSide<Links> children = m_store.edit(change.parentId).children();
    const LinkSide<Links> parents = m_store.edit(change.childId).parents();
    if (change.connects) {
        children.insert(change.placeInParent, change.childId);
        parents.insert(change.placeInChild, change.parentId);
    } else {
        change.placeInParent = takeOut(children, change.childId);
        change.placeInChild = takeOut(parents, change.parentId);
    }
    change.connects = !change.connects;
}

void Journal::toggle(Bequest& change)
{
    std::swap(change.id, change.heirId);
    change.kind = change.kind == gsc::BBChangeKind::Split ? gsc::BBChangeKind::Merged : gsc::BBChangeKind::Split;
}

void Journal::trace(const Link& change)
{
    touch(change.childId);
    if (!isAttachment(m_store.any(change.childId)->type()))
        touch(change.parentId);
}

void Journal::trace(const Bequest& change)
{
    touch(change.id);
    m_touches.back().heirId = change.heirId;
    m_touches.back().inheritance = change.kind;
}

// A fin never changes without its face or its edge, and nobody outside asks about it.
void Journal::touch(int id)
{
    // The cached events were drawn from a shorter log.
    m_events.reset();
    if (const Entity entity = *m_store.any(id); entity.type() != Type::Fin)
        m_touches.push_back(touchOf(m_store, entity));
}

void Journal::transact(const std::function<void()>& work)
{
    // Asked before the depth is raised, so it holds only for an outermost transaction. It holds
    // within an undo or redo mark too, as those record nothing.
    const bool unmarked = !isRecording();
    const std::size_t keptChanges = m_current.size();
    const std::size_t keptTouches = m_touches.size();
    try {
        const ScopedValue inside(m_transactionDepth, m_transactionDepth + 1);
        work();
    } catch (...) {
        takeBack(keptChanges);
        // Cuts off the touches of the failed work together with those that taking it back has just
        // added.
        m_touches.resize(keptTouches);
        throw;
    }
    if (unmarked && !m_current.empty()) {
        // Earlier steps fit the model as it was before this work, so they could no longer be
        // applied to it.
        endHistory();
        m_firstOfOperation = m_firstUnreported;
    }
}

int Journal::openMark(gsc::OperationMarkKind kind)
{
    if (m_mark.open)
        rollBack();
    // Returns at once while a mark is open, so the rollback above has to come first.
    startOperation();
    const bool makesStep = kind != gsc::OperationMarkKind::Undo && kind != gsc::OperationMarkKind::Redo;
    m_mark = {.id = m_mark.id + 1, .open = true, .makesStep = makesStep, .revocable = true};
    return m_mark.id;
}

bool Journal::closeMark(int mark)
{
    if (!m_mark.open || mark != m_mark.id)
        return false;
    m_mark.open = false;
    if (m_mark.makesStep) {
        m_done.push_back(std::exchange(m_current, {}));
        // Held rather than discarded, because rolling back this mark makes these steps redoable
        // again.
        m_displaced = std::exchange(m_undone, {});
    }
    return true;
}

void Journal::rollBack()
{
    if (!m_mark.open && !m_mark.revocable)
        return;
    // The mark's step is still the last in m_done: replay and endHistory, which would move or drop
    // it, both confirm first and so end revocability.
    if (!m_mark.open && m_mark.makesStep) {
        m_current = std::move(m_done.back());
        m_done.pop_back();
        m_undone = std::exchange(m_displaced, {});
    }
    m_mark.open = m_mark.revocable = false;
    if (m_current.empty())
        return;

    // What nobody has been told of need not be told to have been taken back.
    const bool unreported = m_firstUnreported <= m_firstOfOperation;
    const std::size_t endOfOperation = m_touches.size();
    takeBack(0);
    if (unreported)
        m_touches.resize(m_firstOfOperation);
    else
        m_firstOfOperation = endOfOperation;
}

void Journal::confirm()
{
    m_mark.revocable = false;
    discard(m_displaced);
}

void Journal::undo(int steps)
{
    replay(steps, m_done, m_undone, true);
}

void Journal::redo(int steps)
{
    replay(steps, m_undone, m_done, false);
}

void Journal::replay(int steps, std::vector<Step>& from, std::vector<Step>& to, bool backwards)
{
    if (isRecording())
        throw GeometryError("an operation is still open");
    if (steps < 0 || steps > std::ssize(from))
        throw GeometryError(backwards ? "there is nothing to undo" : "there is nothing to redo");
    // Even for no steps, the last mark becomes final here, since rollBack relies on its step being
    // the last one done.
    confirm();
    for (; steps > 0; --steps) {
        // Undoing two of A, B, C moves C and then B, so the next redo finds B at the end.
        Step& step = to.emplace_back(std::move(from.back()));
        from.pop_back();
        for (std::size_t i = 0; i < step.size(); ++i)
            apply(step[backwards ? step.size() - 1 - i : i]);
    }
}

void Journal::takeBack(std::size_t keptChanges)
{
    std::vector<Step> takenBack(1);
    // Newest first, down to the kept count: with 5 changes and 2 kept, those at 4, 3 and 2 are
    // reversed.
    for (; m_current.size() > keptChanges; m_current.pop_back())
        apply(takenBack.front().emplace_back(std::move(m_current.back())));
    discard(takenBack);
}

// What undone steps had made can never return once those steps are gone.
void Journal::discard(std::vector<Step>& undoneSteps)
{
    for (const Step& step : std::exchange(undoneSteps, {})) {
        for (const Change& change : step) {
            // The toggle never alters isCreation, so an undone erasure is passed over and its
            // entity, alive again, is kept.
            if (const auto* existence = std::get_if<Existence>(&change); existence && existence->isCreation)
                m_store.forget(existence->id);
        }
    }
}

void Journal::endHistory()
{
    confirm();
    discard(m_undone);
    // Only cleared, without forgetting anything: these steps are in force, and what they made may
    // be in the model.
    m_done.clear();
    m_current.clear();
}

GeometryChanges Journal::takeChanges()
{
    // Moves the index to the end, so no touch is reported twice, but leaves the log for events.
    const std::size_t first = std::exchange(m_firstUnreported, m_touches.size());
    return netChanges(m_store, std::span(m_touches).subspan(first));
}

const QEFSequence<gsc::GSCBBEvent>& Journal::events()
{
    if (!m_events)
        m_events = blackBoardEvents(m_store, std::span(m_touches).subspan(m_firstOfOperation));
    return *m_events;
}

bool Journal::lastOperationDeleted() const
{
    return std::ranges::any_of(std::span(m_touches).subspan(m_firstOfOperation),
                               [this](const Touch& touch) { return touch.wasAlive && !m_store.find(touch.id); });
}

void Journal::startOperation()
{
    if (m_mark.open)
        return;
    confirm();
    // Touches not yet taken survive. Of 8 with 5 reported, 3 remain, and the new operation starts
    // at 3.
    m_touches.erase(m_touches.begin(), m_touches.begin() + static_cast<std::ptrdiff_t>(m_firstUnreported));
    m_firstUnreported = 0;
    m_firstOfOperation = m_touches.size();
    m_events.reset();
}

} // namespace kvr::zolt::host::brep
