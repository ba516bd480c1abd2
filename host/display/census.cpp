#include "host/display/census.h"

#include "geomutil/entitytypes.h"

namespace kvr::zolt::host {

Census::Census(const Scene& scene)
{
    for (const SceneItem* item : scene.shownItems()) {
        const SceneItem* body = item->parent;
        if (!body || !plugin::geometry::Utility::isBodyType(body->reference.typeId) ||
            !queryInterface<ddm::I3DItemSubIndexInterface>(item->source))
            continue;
        const bool isFirstRegion = bodies.emplace(body->reference.privateId, body->entity).second;
        for (const DrawnProfile& profile : item->drawing.profiles) {
            // A deferred body has triangles but no faces, and each of its regions draws all of them.
            if (!profile.subItemIds.empty())
                count(*item, profile);
            else if (isFirstRegion && profile.record.primitiveKind == ddm::PrimitiveKind::Triangles)
                addTriangles(item->drawing, profile.indices);
        }
    }
}

void Census::count(const SceneItem& region, const DrawnProfile& profile)
{
    const ddm::PrimitiveKind kind = profile.record.primitiveKind;
    const bool drawsFaces = kind == ddm::PrimitiveKind::Triangles;
    std::span<const int> indices = profile.indices;

    Primitives& counted = drawsFaces ? faces : kind == ddm::PrimitiveKind::Lines ? edges : vertices;
    for (int n = 0; n < profile.primitiveCount && n < std::ssize(profile.subItemIds); ++n) {
        const bool isNew = counted.emplace(profile.subItemIds[n], Primitive{&region, &profile, n}).second;
        if (!drawsFaces || n >= std::ssize(profile.elementCounts))
            continue;
        const std::size_t faceSize = std::min(3 * std::size_t(profile.elementCounts[n]), indices.size());
        if (isNew)
            addTriangles(region.drawing, indices.first(faceSize));
        indices = indices.subspan(faceSize);
    }
}

void Census::addTriangles(const Drawing& drawing, std::span<const int> indices)
{
    const auto corner = [&](std::size_t i) { return toDouble3(drawing.points[indices[i]]); };
    for (std::size_t i = 0; i < indices.size(); i += 3)
        area += length(cross(corner(i + 1) - corner(i), corner(i + 2) - corner(i))) / 2;
    triangles += indices.size() / 3;
}

} // namespace kvr::zolt::host
