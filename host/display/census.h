// What the display shows of the model's bodies, counted from what it has received. A face or edge that two regions
// both draw counts once.
#pragma once

#include "host/display/scene.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <map>
#include <span>
#include <utility>
#include <vector>

namespace kvr::zolt::host {

struct Census
{
    // Where an entity is drawn: what Scene::pick takes. It is good until the scene changes.
    struct Primitive
    {
        const SceneItem* item;
        const DrawnProfile* profile;
        int number;
    };
    // By id, each where it is drawn first, as a map would hold them: in a sorted list of 12 bytes each, with the item
    // and profile of each profile that draws some of them, where the nodes of a map took 80 bytes each (the census of a
    // board of 1,000 placements of a part of 100 faces, 294 edges and 196 vertices took 45 MiB in maps, 7 in lists).
    class Primitives
    {
        struct Entry
        {
            int id;
            int number;
            std::uint32_t place; // of `m_places`
        };
        using Place = std::pair<const SceneItem*, const DrawnProfile*>;

    public:
        using value_type = std::pair<int, Primitive>;
        using size_type = std::size_t;

        // Hands out each entity with where it is drawn, made as it is asked for.
        class const_iterator
        {
        public:
            using value_type = Primitives::value_type;
            using difference_type = std::ptrdiff_t;
            using iterator_category = std::input_iterator_tag;
            using iterator_concept = std::forward_iterator_tag;

            const_iterator() = default;

            value_type operator*() const
            {
                const auto [item, profile] = m_places[m_entry->place];
                return {m_entry->id, Primitive{item, profile, m_entry->number}};
            }
            const_iterator& operator++()
            {
                ++m_entry;
                return *this;
            }
            const_iterator operator++(int)
            {
                const const_iterator before = *this;
                ++m_entry;
                return before;
            }
            bool operator==(const const_iterator& other) const { return m_entry == other.m_entry; }

        private:
            friend class Primitives;

            const_iterator(const Entry* entry, const Place* places) : m_entry(entry), m_places(places) {}

            const Entry* m_entry = nullptr;
            const Place* m_places = nullptr;
        };
        using iterator = const_iterator;

        const_iterator begin() const { return {m_drawn.data(), m_places.data()}; }
        const_iterator end() const { return {m_drawn.data() + m_drawn.size(), m_places.data()}; }
        std::size_t size() const { return m_drawn.size(); }
        bool empty() const { return m_drawn.empty(); }
        bool contains(int id) const;

    private:
        friend struct Census;

        void reserve(std::size_t entities) { m_drawn.reserve(entities); }
        // What the profile of the item draws, primitive by primitive.
        void add(const SceneItem& item, const DrawnProfile& profile, std::span<const int> ids);
        // Sorts what was added in the order drawn, keeping the first of each id.
        void settle();

        std::vector<Entry> m_drawn;
        std::vector<Place> m_places;
    };

    explicit Census(const Scene& scene);

    // All by VTK id.
    std::map<int, appfw::EntityPtr> bodies;
    Primitives faces;
    Primitives edges;
    Primitives vertices;
    std::size_t triangles = 0;
    double area = 0;

private:
    // The triangles of a face where it is drawn, counted once the first region to draw it is known.
    struct FaceTriangles
    {
        int id;
        const Drawing* drawing;
        std::span<const int> indices;
    };

    // Faces, edges and vertices, as 0, 1 and 2.
    static std::size_t kindOf(const DrawnProfile& profile);
    Primitives& drawn(std::size_t kind);
    void count(const SceneItem& region, const DrawnProfile& profile, std::vector<FaceTriangles>& faceTriangles);
    void addTriangles(const Drawing& drawing, std::span<const int> indices);
};

} // namespace kvr::zolt::host
