// The lists that describe the shapes that the display has pulled, each content held once. The placements of one part
// pull index lists, and often normals, that are the same for all of them; every item that pulled an equal list holds
// the one copy of it. On a board of one part of 100 faces, they are 14.9 of the 34.3 KiB that each placement pulls.
// Their points differ by where each placement lies: the items that pulled the same lists hold the points of the first
// of them, with the motion that takes those to their own (`DrawnPoints`), where the points of each took 16.1 KiB.
#pragma once

#include "host/display/drawing.h"

#include <optional>
#include <unordered_map>

namespace kvr::zolt::host {

class SharedLists
{
public:
    // Gives each such list of the drawing the body of an equal one that is held already, and holds the others.
    void hold(Drawing& drawing);
    // Lets go of the lists that hold() gave the drawing; another equal list is left alone.
    void release(const Drawing& drawing);
    void clear();

    // The lists held, each content counted once, and the points that items hold moved.
    std::size_t size() const { return m_indices.size() + m_vectors.size() + m_bases.size(); }

private:
    // Hashed over all its content, and compared in full when the hashes meet.
    template <class T>
    class Pool
    {
    public:
        void hold(QEFSequence<T>& list);
        void release(const QEFSequence<T>& list);
        void clear() { m_holders.clear(); }
        std::size_t size() const { return m_holders.size(); }

    private:
        struct Hash
        {
            std::size_t operator()(const QEFSequence<T>& list) const;
        };
        struct Equal
        {
            bool operator()(const QEFSequence<T>& a, const QEFSequence<T>& b) const
            {
                return (a.data() == b.data() && a.size() == b.size()) || a == b;
            }
        };

        std::unordered_map<QEFSequence<T>, std::size_t, Hash, Equal> m_holders; // how many drawn lists share each
    };

    Pool<int>& poolOf(const QEFSequence<int>&) { return m_indices; }
    Pool<QEFFloat3>& poolOf(const QEFSequence<QEFFloat3>&) { return m_vectors; }

    // The points that the items which pulled the same lists are moved from, by a hash of the bodies of those lists.
    // Two families that meet in it share one base, which each item's points are checked against.
    struct Base
    {
        QEFSequence<QEFFloat3> points;
        std::size_t holders = 0; // the first item that pulled them, and those that hold them moved or as they are
    };
    static std::optional<std::size_t> familyOf(const Drawing& drawing);
    void holdPoints(Drawing& drawing);
    void releasePoints(const Drawing& drawing);

    Pool<int> m_indices;
    Pool<QEFFloat3> m_vectors;
    std::unordered_map<std::size_t, Base> m_bases;
};

} // namespace kvr::zolt::host
