/*
 * Pulls what an item draws through its display interfaces into a Drawing, and compares drawings.
 * pullGeometry runs a Puller, which fetches profiles and points, then the primitives, normals and
 * sub-item ids of each profile. A profile is kept only if its indices fit the points and normals,
 * so that code reading the drawing can index without checks. Failures do not throw here: they are
 * gathered as texts and returned. pullAttributes works on its own and fills only the look of the
 * whole item.
 */
#include "host/display/drawing.h"

#include <fmt/format.h>

#include <algorithm>

namespace kvr::zolt::host {
namespace {

using ddm::PrimitiveKind;

// For what an item leaves uncoloured: the glyph of a tie, the shared edges of a deferred solid.
ddm::Rgb defaultColorOf(PrimitiveKind kind)
{
    return kind == PrimitiveKind::Points ? ddm::Rgb{255, 255, 255} : ddm::Rgb{0, 0, 0};
}

std::size_t indicesPerElement(PrimitiveKind kind)
{
    return kind == PrimitiveKind::Triangles ? 3 : kind == PrimitiveKind::Lines ? 2 : 1;
}

// Without an early exit, so that the loop vectorises; a negative index becomes a huge one.
bool areAllBelow(const QEFSequence<int>& indices, std::size_t limit)
{
    // Starting at 0 makes an empty list look as if it held index 0, hence the separate test for
    // empty below: no indices are fine even with no points. An index of -1 turns into 4294967295
    // and fails.
    unsigned highest = 0;
    for (const int index : indices)
        highest = std::max(highest, unsigned(index));
    return indices.empty() || highest < limit;
}

// Serves one pull of one item, since its problems are gathered in a member and not reset.
class Puller
{
public:
    // The two further interfaces are optional; where the item lacks one, its pointer is null and
    // that part is skipped.
    explicit Puller(const QEFSmartPointer<ddm::I3DItemInterface>& item)
        : m_item(item),
          m_withNormals(quietCast<ddm::I3DItemExInterface>(item)),
          m_withSubItems(quietCast<ddm::I3DItemSubIndexInterface>(item))
    {}

    std::vector<std::string> pull(Drawing& drawing)
    {
        // Emptied first, so that a failed pull leaves nothing of the earlier geometry. The
        // attributes are left alone.
        drawing.points = {};
        drawing.profiles.clear();

        QEFSequence<EntityReference> references;
        QEFSequence<ddm::DisplayProfileRecord> records;
        QEFSequence<QEFFloat3> points;
        // Stops at the first failure: without paired profiles the points are not asked for.
        const bool isPulled = succeeded(m_item->getDisplayProfiles(references, records), "getDisplayProfiles") &&
                              holds(references.size() == records.size(), "profiles and references do not pair") &&
                              succeeded(m_item->getTessellation(points), "getTessellation");
        // Taken over even if the call failed, so points may be there without profiles.
        drawing.points = std::move(points);
        if (!isPulled)
            return m_problems;

        drawing.profiles.reserve(records.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            DrawnProfile profile{.reference = references[i], .record = records[i]};
            // Set before the pull, so that a colour delivered by the item replaces it and not the
            // other way round.
            profile.style.rgb = defaultColorOf(profile.record.primitiveKind);
            pullPrimitives(profile);
            // An unsound profile is left out and its problem noted, while the others are still
            // drawn.
            if (isSound(profile, drawing.points.size()))
                drawing.profiles.push_back(std::move(profile));
        }
        return m_problems;
    }

private:
    // What a failed call has delivered all the same is kept, as with a body of which one face has no facets.
    void pullPrimitives(DrawnProfile& profile)
    {
        const PrimitiveKind kind = profile.record.primitiveKind;
        // Points of mode 0 have a call of their own, which delivers no element counts.
        if (kind == PrimitiveKind::Points && profile.record.mode == 0) {
            int pointsPerPrimitive = 0;
            succeeded(m_item->getPointPrimitives(profile.reference, profile.primitiveCount, pointsPerPrimitive,
                                                 profile.indices, profile.style),
                      "getPointPrimitives");
        } else {
            succeeded(m_item->getPrimitives(profile.reference, profile.primitiveCount, profile.elementCounts,
                                            profile.indices, profile.style),
                      "getPrimitives");
        }

        // Stale or stray indices must not outlive a count of 0. The profile itself stays, with its
        // reference and record but nothing to draw.
        if (profile.primitiveCount == 0) {
            profile.indices = {};
            return;
        }
        // If the normals fail, their indices are emptied, which isSound() accepts: the triangles
        // are then kept without normals instead of being lost.
        if (kind == PrimitiveKind::Triangles && m_withNormals &&
            !succeeded(m_withNormals->getNormals(profile.reference, profile.normalIndices, profile.normals),
                       "getNormals"))
            profile.normalIndices = {};
        if (m_withSubItems)
            succeeded(m_withSubItems->getSubItemIdList(profile.reference, profile.subItemIds), "getSubItemIdList");
    }

    bool isSound(const DrawnProfile& profile, std::size_t pointCount)
    {
        // The checks end at the first that fails, so a profile adds at most one problem here.
        // Seven indices of a triangle profile fail the first, as 7 % 3 is 1.
        return holds(profile.indices.size() % indicesPerElement(profile.record.primitiveKind) == 0,
                     "an incomplete segment or triangle") &&
               holds(areAllBelow(profile.indices, pointCount), "a point index out of range") &&
               holds(profile.normalIndices.empty() || profile.normalIndices.size() == profile.indices.size(),
                     "normal and point indices do not pair") &&
               holds(areAllBelow(profile.normalIndices, profile.normals.size()), "a normal index out of range");
    }

    bool holds(bool condition, const char* problem)
    {
        if (!condition)
            m_problems.emplace_back(problem);
        return condition;
    }

    // Passes the outcome through, so that it can stand in a condition; callers that go on
    // regardless use it just to note the problem.
    bool succeeded(const QEFResult_22_3& result, const char* call)
    {
        if (!result.isOk())
            m_problems.push_back(fmt::format("{} failed with {}", call, result.code()));
        return result.isOk();
    }

    QEFSmartPointer<ddm::I3DItemInterface> m_item;
    QEFSmartPointer<ddm::I3DItemExInterface> m_withNormals;
    QEFSmartPointer<ddm::I3DItemSubIndexInterface> m_withSubItems;
    std::vector<std::string> m_problems;
};

// Lists the fields that decide whether two looks are equal; a new one counts only once it is added
// here. The tuple holds references, so it must not outlive `value`.
auto looksOf(const ddm::DisplayAttributeValue& value)
{
    return std::tie(value.rgb, value.opacity, value.visible, value.renderMode, value.drawFlags);
}

// Takes only the type from the reference, so equal geometry delivered under another entity id
// still compares equal.
auto contentOf(const DrawnProfile& profile)
{
    const ddm::DisplayProfileRecord& record = profile.record;
    return std::tie(profile.reference.typeId, record.primitiveKind, record.lineWidth, record.lineStyle,
                    record.markerName, record.markerSize, profile.primitiveCount, profile.elementCounts,
                    profile.indices, profile.normalIndices, profile.normals, profile.subItemIds);
}

} // namespace

// The first match in the order pulled; the pointer is good until `profiles` changes.
const DrawnProfile* Drawing::profileOfType(int typeId) const
{
    const auto found = std::ranges::find(profiles, typeId, [](const auto& each) { return each.reference.typeId; });
    return found == profiles.end() ? nullptr : &*found;
}

bool operator==(const DrawnProfile& a, const DrawnProfile& b)
{
    return contentOf(a) == contentOf(b) && looksOf(a.style) == looksOf(b.style);
}

// Points are compared by position in the list, so the same shape with its points in another order
// counts as different.
bool operator==(const Drawing& a, const Drawing& b)
{
    return looksOf(a.attributes) == looksOf(b.attributes) && a.points == b.points && a.profiles == b.profiles;
}

// An item may fail half way, for want of a viewport, and still have given its colour.
void pullAttributes(ddm::I3DItemInterface& item, ddm::DisplayAttributeValue& attributes)
{
    QEFSequence<ddm::AttributeKind> kinds;
    QEFSequence<ddm::DisplayAttributeValue> values;
    item.getDisplayAttributes(kinds, values);
    // The result of the call is not looked at, so the lists may differ in length; only complete
    // pairs are used. A kind that is not delivered keeps the value `attributes` already had, and
    // of a repeated kind the last one counts.
    for (std::size_t i = 0; i < std::min(kinds.size(), values.size()); ++i) {
        switch (kinds[i]) {
        case ddm::AttributeKind::Color:
            attributes.rgb = values[i].rgb;
            break;
        case ddm::AttributeKind::Opacity:
            attributes.opacity = values[i].opacity;
            break;
        case ddm::AttributeKind::Visibility:
            attributes.visible = values[i].visible;
            break;
        case ddm::AttributeKind::RenderMode:
            attributes.renderMode = values[i].renderMode;
            break;
        }
    }
}

// Returns the problems met, empty if there were none. The drawing can be used either way, with
// whatever proved sound.
std::vector<std::string> pullGeometry(const QEFSmartPointer<ddm::I3DItemInterface>& item, Drawing& drawing)
{
    return Puller(item).pull(drawing);
}

} // namespace kvr::zolt::host
