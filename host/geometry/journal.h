// The one way in which the store is changed, and the undo history that results.
//
// A step is a list of small changes, each of which turns into its own opposite when it is applied. Undo applies a
// step backwards and redo forwards; nothing else of the model is copied.
#pragma once

#include "host/geometry/trace.h"

namespace kvr::zolt::host::brep {

class Journal
{
public:
    explicit Journal(Store& store) : m_store(store) {}

    Store& store() { return m_store; }
    void clear();

    // Recorded inside a mark or a transaction; elsewhere simply done.
    int create(Type type, Data data, const Ids& parentIds = {});
    void erase(int id);
    void revise(int id, Data data);
    void retype(int id, Type type);
    void restyle(int id, const Appearance& appearance);
    void link(int parentId, int childId);
    void unlink(int parentId, int childId);
    // The new parent takes the old one's place among the child's parents.
    void relink(int childId, int oldParentId, int newParentId);
    // Changes nothing, but tells the black board that one entity takes over from another.
    void bequeath(int id, int heirId, gsc::BBChangeKind kind);

    // Does all of the work or, when it throws, none. Outside a mark, work that changes anything ends the history.
    void transact(const std::function<void()>& work);

    // Has done with the last operation, unless that is still open: it is confirmed, and its events are forgotten.
    void startOperation();
    int openMark(gsc::OperationMarkKind kind);
    bool closeMark(int mark);
    bool isMarkOpen() const { return m_mark.open; }
    bool isRecording() const { return m_transactionDepth > 0 || (m_mark.open && m_mark.makesStep); }
    void rollBack();
    void confirm();

    // Throw GeometryError when there are not so many steps.
    void undo(int steps);
    void redo(int steps);
    std::size_t undoStepCount() const { return m_done.size(); }
    std::size_t redoStepCount() const { return m_undone.size(); }

    GeometryChanges takeChanges();
    const QEFSequence<gsc::GSCBBEvent>& events();
    bool lastOperationDeleted() const;

private:
    struct Existence
    {
        int id;
        bool isCreation;
    };
    struct Revision
    {
        int id;
        Type type;
        Data data;
    };
    struct Restyling
    {
        int id;
        Appearance appearance;
    };
    struct Link
    {
        int parentId, childId;
        std::size_t placeInParent, placeInChild;
        bool connects;
    };
    struct Bequest
    {
        int id, heirId;
        gsc::BBChangeKind kind;
    };
    using Change = std::variant<Existence, Revision, Restyling, Link, Bequest>;
    using Step = std::vector<Change>;

    struct Mark
    {
        int id = 0;
        bool open = false;
        bool makesStep = false;
        bool revocable = false;
    };

    void perform(Change change);
    void apply(Change& change);
    void toggle(Existence& change);
    void toggle(Revision& change);
    void toggle(Restyling& change);
    void toggle(Link& change);
    void toggle(Bequest& change);
    void trace(const Link& change);
    void trace(const Bequest& change);
    void trace(const auto& change) { touch(change.id); }
    void touch(int id);

    void replay(int steps, std::vector<Step>& from, std::vector<Step>& to, bool backwards);
    void takeBack(std::size_t keptChanges);
    void discard(std::vector<Step>& undoneSteps);
    void endHistory();

    Store& m_store;

    Mark m_mark;
    int m_transactionDepth = 0;
    Step m_current;
    std::vector<Step> m_done;
    std::vector<Step> m_undone;
    std::vector<Step> m_displaced; // what could be redone before the latest mark, in case that is taken back

    std::vector<Touch> m_touches;
    std::size_t m_firstUnreported = 0;
    std::size_t m_firstOfOperation = 0;
    std::optional<QEFSequence<gsc::GSCBBEvent>> m_events; // drawn up when first asked for
};

} // namespace kvr::zolt::host::brep
