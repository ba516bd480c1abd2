// What the display shows of the model's bodies, counted from what it has received. A face or edge that two regions
// both draw counts once.
#pragma once

#include "host/display/scene.h"

#include <map>
#include <span>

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
    using Primitives = std::map<int, Primitive>;

    explicit Census(const Scene& scene);

    // All by VTK id.
    std::map<int, appfw::EntityPtr> bodies;
    Primitives faces;
    Primitives edges;
    Primitives vertices;
    std::size_t triangles = 0;
    double area = 0;

private:
    void count(const SceneItem& region, const DrawnProfile& profile);
    void addTriangles(const Drawing& drawing, std::span<const int> indices);
};

} // namespace kvr::zolt::host
