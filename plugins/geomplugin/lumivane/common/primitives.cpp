#include "lumivane/common/primitives.h"

#include "geomutil/errors.h"

#include <algorithm>
#include <numeric>

namespace kvr::zolt::plugin::geometry {

ddm::DisplayProfileRecord pointProfile(ddm::MarkerType marker, float size, std::string markerName)
{
    return {.primitiveKind = ddm::PrimitiveKind::Points,
            .markerName = std::move(markerName),
            .markerType = marker,
            .markerSize = size};
}

ddm::DisplayProfileRecord lineProfile(float width, ddm::LineStyle style)
{
    return {.primitiveKind = ddm::PrimitiveKind::Lines, .mode = 1, .lineWidth = width, .lineStyle = style};
}

ddm::DisplayProfileRecord triangleProfile()
{
    return {.primitiveKind = ddm::PrimitiveKind::Triangles, .mode = 1};
}

QEFSequence<int> PointRange::indices() const
{
    std::vector<int> all(count);
    std::iota(all.begin(), all.end(), first);
    return all;
}

PointRange appendPoints(QEFSequence<QEFFloat3>& points, std::span<const QEFFloat3> added)
{
    const PointRange range{static_cast<int>(points.size()), static_cast<int>(added.size())};
    std::vector<QEFFloat3>& all = points.edit();
    all.insert(all.end(), added.begin(), added.end());
    return range;
}

PointRange appendPoints(QEFSequence<QEFFloat3>& points, std::span<const QEFDouble3DPoint> added)
{
    const PointRange range{static_cast<int>(points.size()), static_cast<int>(added.size())};
    std::ranges::transform(added, std::back_inserter(points.edit()), toFloat3);
    return range;
}

PointRange appendPoint(QEFSequence<QEFFloat3>& points, const QEFDouble3DPoint& added)
{
    return appendPoints(points, std::span(&added, 1));
}

int appendSegments(QEFSequence<int>& segments, PointRange polyline)
{
    const int count = std::max(polyline.count - 1, 0);
    std::vector<int>& pairs = segments.edit();
    for (int start = polyline.first; start < polyline.first + count; ++start)
        pairs.insert(pairs.end(), {start, start + 1});
    return count;
}

QEFResult_22_3 PropertySheetColor::applyTo(ddm::DisplayAttributeValue& style, int typeId) const
{
    if (isOfType(typeId, profileType))
        style.rgb = color;
    else
        showResult(geomError(GEOM_ERR_GENERAL, std::string(complaint), line, std::string(sourceFile)), Severity::Trace,
                   true);
    return {};
}

} // namespace kvr::zolt::plugin::geometry
