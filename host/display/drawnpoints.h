// The points of what the display has pulled from one item. The placements of a part pull the same points, each moved
// where it lies; one of them may hold them as another's list, which they share, with the rigid motion that takes that
// list to its own, and those of its points that the motion does not give back exactly, in place of a list of its own.
// Each point reads exactly as it was pulled.
#pragma once

#include "qef/points.h"
#include "qef/sequence.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

namespace kvr::zolt::host {

class DrawnPoints
{
public:
    // Hands out each point, made as it is asked for.
    class const_iterator
    {
    public:
        using value_type = QEFFloat3;
        using difference_type = std::ptrdiff_t;
        using iterator_category = std::input_iterator_tag;
        using iterator_concept = std::forward_iterator_tag;

        const_iterator() = default;

        QEFFloat3 operator*() const { return (*m_points)[m_index]; }
        const_iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        const_iterator operator++(int)
        {
            const const_iterator before = *this;
            ++m_index;
            return before;
        }
        bool operator==(const const_iterator& other) const { return m_index == other.m_index; }

    private:
        friend class DrawnPoints;

        const_iterator(const DrawnPoints* points, std::size_t index) : m_points(points), m_index(index) {}

        const DrawnPoints* m_points = nullptr;
        std::size_t m_index = 0;
    };
    using iterator = const_iterator;
    using value_type = QEFFloat3;
    using size_type = std::size_t;

    DrawnPoints() = default;
    DrawnPoints(QEFSequence<QEFFloat3> own) : m_own(std::move(own)) {}
    DrawnPoints(std::initializer_list<QEFFloat3> own) : m_own(own) {}

    std::size_t size() const { return m_moved ? m_moved->base.size() : m_own.size(); }
    bool empty() const { return size() == 0; }
    QEFFloat3 operator[](std::size_t index) const { return m_moved ? m_moved->at(index) : m_own[index]; }
    QEFFloat3 front() const { return (*this)[0]; }
    QEFFloat3 back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // The list that the points are read from: their own, or the one that they share moved.
    const QEFSequence<QEFFloat3>& list() const { return m_moved ? m_moved->base : m_own; }
    bool isMoved() const { return m_moved != nullptr; }
    // The points held moved that the motion does not give back exactly, which are held as they were pulled.
    std::size_t strayCount() const { return m_moved ? m_moved->strays.size() : 0; }
    // Its own points, which it then holds as a list.
    std::vector<QEFFloat3>& edit();

    // Holds the points as the base moved, when a rigid motion takes the base to them and that costs less than a list
    // of their own; otherwise as they are. Answers whether they are held moved.
    bool moveFrom(const QEFSequence<QEFFloat3>& base);

    friend bool operator==(const DrawnPoints& a, const DrawnPoints& b);

private:
    // Where a point of the base goes: a rotation, by rows, and a translation, in doubles. Without a rotation the
    // translation is added alone, so that a point lands exactly where the core puts it with the same translation.
    struct Motion
    {
        QEFFloat3 apply(const QEFFloat3& point) const;

        std::array<std::array<double, 3>, 3> rotation{};
        std::array<double, 3> translation{};
        bool turns = false;
    };
    struct Moved
    {
        QEFFloat3 at(std::size_t index) const;

        QEFSequence<QEFFloat3> base;
        Motion motion;
        std::vector<std::uint32_t> strayIndices; // ascending
        std::vector<QEFFloat3> strays;           // as they were pulled
    };

    QEFSequence<QEFFloat3> m_own;
    std::shared_ptr<const Moved> m_moved;
};

} // namespace kvr::zolt::host
