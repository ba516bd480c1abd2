// What the display shows of the model's bodies, counted from what it has received. A face or edge that two regions
// both draw counts once.
#pragma once

#include "host/display/scene.h"

#include <array>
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
    // By id, each where it is drawn first, as a map would hold them: in a sorted list, at 32 bytes each, where the
    // nodes of a map took 80 (the census of a board of 1,000 placements of a part of 100 faces, 294 edges and 196
    // vertices took 45 MiB in maps, 18 in lists).
    class Primitives
    {
    public:
        using value_type = std::pair<int, Primitive>;
        using const_iterator = std::vector<value_type>::const_iterator;
        using iterator = const_iterator;

        const_iterator begin() const { return m_drawn.begin(); }
        const_iterator end() const { return m_drawn.end(); }
        std::size_t size() const { return m_drawn.size(); }
        bool empty() const { return m_drawn.empty(); }
        bool contains(int id) const;

    private:
        friend struct Census;

        // Sorts what was added in the order drawn, keeping the first of each id.
        void settle();

        std::vector<value_type> m_drawn;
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
