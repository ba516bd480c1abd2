/*
 * Counts the bodies, faces, edges and vertices that the scene shows, and adds up triangles and
 * area. The constructor does all the work: it picks the regions, sizes the lists, appends what
 * each profile draws, and then sorts the lists and removes repeated ids. Triangles of faces are
 * added up only after that, since a face drawn by two regions would otherwise count twice. The
 * lists point into the scene's items and drawings and own none of them.
 */
#include "host/display/census.h"

#include "geomutil/entitytypes.h"

#include <algorithm>
#include <functional>

namespace kvr::zolt::host {
namespace {

// Sorts by id, keeping the first of each in the order added. The regions of a board draw their entities in the order
// of their ids, and a sort would take half as much room again.
template <class Entry, class IdOf>
void keepFirstOfEach(std::vector<Entry>& entries, IdOf idOf)
{
    const auto before = [&](const Entry& a, const Entry& b) { return std::invoke(idOf, a) < std::invoke(idOf, b); };
    // Looks for a neighbour that is not greater than the one before it: 3, 5, 9 is left alone,
    // while 3, 5, 5 and 5, 3 go on to the sort.
    if (std::ranges::adjacent_find(entries, [&](const Entry& a, const Entry& b) { return !before(a, b); }) ==
        entries.end())
        return;
    // Has to be stable: of equal ids the one added first must stay in front, since unique() keeps
    // the front one. Ids 7, 4, 7 become 4 and the first 7.
    std::ranges::stable_sort(entries, before);
    const auto [end, last] = std::ranges::unique(entries, {}, idOf);
    entries.erase(end, last);
    entries.shrink_to_fit();
}

// Takes regions directly under a body whose source can name the faces, edges or vertices it draws;
// an item without a parent is left out.
bool isCounted(const SceneItem& item)
{
    const SceneItem* body = item.parent;
    return body && plugin::geometry::Utility::isBodyType(body->reference.typeId) &&
           queryInterface<ddm::I3DItemSubIndexInterface>(item.source);
}

std::size_t primitivesOf(const DrawnProfile& profile)
{
    // The smaller of both, so that each primitive counted has an id: 4 primitives with 3 ids give
    // 3. A negative count becomes 0 before the conversion to unsigned would make it huge.
    return std::min<std::size_t>(std::max(profile.primitiveCount, 0), profile.subItemIds.size());
}

} // namespace

// A binary search, so it is valid only after settle() has sorted the list.
bool Census::Primitives::contains(int id) const
{
    return std::ranges::binary_search(m_drawn, id, {}, &Entry::id);
}

void Census::Primitives::add(const SceneItem& item, const DrawnProfile& profile, std::span<const int> ids)
{
    // Taken before the append, so it is the index of the pair added next, which all entries of
    // this profile share.
    const auto place = std::uint32_t(m_places.size());
    m_places.emplace_back(&item, &profile);
    for (std::size_t n = 0; n < ids.size(); ++n)
        m_drawn.push_back({ids[n], int(n), place});
}

void Census::Primitives::settle()
{
    keepFirstOfEach(m_drawn, &Entry::id);
}

Census::Census(const Scene& scene)
{
    std::vector<const SceneItem*> regions = scene.shownItems();
    std::erase_if(regions, [](const SceneItem* item) { return !isCounted(*item); });
    // Each list is made at its size, where growing it would hold it twice over as it moves.
    std::array<std::size_t, 3> sizes{};
    // Uses the same primitivesOf() as count(), so the reserved room is exactly what the second
    // pass appends.
    for (const SceneItem* item : regions) {
        for (const DrawnProfile& profile : item->drawing.profiles)
            sizes[kindOf(profile)] += primitivesOf(profile);
    }
    std::vector<FaceTriangles> faceTriangles;
    faceTriangles.reserve(sizes[0]);
    for (std::size_t kind = 0; kind < sizes.size(); ++kind)
        drawn(kind).reserve(sizes[kind]);

    for (const SceneItem* item : regions) {
        const SceneItem* body = item->parent;
        // False for a further region of a body already entered.
        const bool isFirstRegion = bodies.emplace(body->reference.privateId, body->entity).second;
        for (const DrawnProfile& profile : item->drawing.profiles) {
            // A deferred body has triangles but no faces, and each of its regions draws all of them.
            if (!profile.subItemIds.empty())
                count(*item, profile, faceTriangles);
            else if (isFirstRegion && profile.record.primitiveKind == ddm::PrimitiveKind::Triangles)
                addTriangles(item->drawing, profile.indices);
        }
    }
    for (Primitives* primitives : {&faces, &edges, &vertices})
        primitives->settle();
    // Faces and their triangles were appended in the same order, so both lists keep the same
    // region for an id.
    keepFirstOfEach(faceTriangles, &FaceTriangles::id);
    for (const FaceTriangles& face : faceTriangles)
        addTriangles(*face.drawing, face.indices);
}

// Whatever is neither triangles nor lines falls under 2, the vertices.
std::size_t Census::kindOf(const DrawnProfile& profile)
{
    const ddm::PrimitiveKind kind = profile.record.primitiveKind;
    return kind == ddm::PrimitiveKind::Triangles ? 0 : kind == ddm::PrimitiveKind::Lines ? 1 : 2;
}

Census::Primitives& Census::drawn(std::size_t kind)
{
    return kind == 0 ? faces : kind == 1 ? edges : vertices;
}

void Census::count(const SceneItem& region, const DrawnProfile& profile, std::vector<FaceTriangles>& faceTriangles)
{
    const bool drawsFaces = profile.record.primitiveKind == ddm::PrimitiveKind::Triangles;
    std::span<const int> indices = profile.indices;

    const std::span<const int> ids(profile.subItemIds.data(), primitivesOf(profile));
    drawn(kindOf(profile)).add(region, profile, ids);
    if (!drawsFaces)
        return;
    // Cuts the profile's indices into one run per face: with counts 2 and 1 and 9 indices, the
    // first face gets 6 and the second 3. Each run is capped at what is left.
    for (std::size_t n = 0; n < ids.size(); ++n) {
        // A face without a count of its triangles is drawn with none.
        const std::size_t faceSize =
            n < profile.elementCounts.size() ? std::min(3 * std::size_t(profile.elementCounts[n]), indices.size()) : 0;
        faceTriangles.push_back({ids[n], &region.drawing, indices.first(faceSize)});
        indices = indices.subspan(faceSize);
    }
}

void Census::addTriangles(const Drawing& drawing, std::span<const int> indices)
{
    const auto corner = [&](std::size_t i) { return toDouble3(drawing.points[indices[i]]); };
    // Reads three indices a step, so their number must be a multiple of 3, which pullGeometry
    // checks for the profiles it keeps. Half the length of the cross product is the area: legs of
    // 2 and 2 at a right angle give 4 / 2 = 2.
    for (std::size_t i = 0; i < indices.size(); i += 3)
        area += length(cross(corner(i + 1) - corner(i), corner(i + 2) - corner(i))) / 2;
    triangles += indices.size() / 3;
}

} // namespace kvr::zolt::host
