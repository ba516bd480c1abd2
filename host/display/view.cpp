/*
 * Measures a point's offset from the centre along three perpendicular unit axes to get pixels.
 * along() sets the axes, and fit() then derives the centre and scale from them, so it must run
 * again after a change of axes or picture size.
 */
#include "host/display/view.h"

#include <algorithm>

namespace kvr::zolt::host {

View View::along(const Vector& direction, const Vector& upwards)
{
    // Looking along y with z up gives right = x and up = z. The two vectors must not be parallel,
    // or there is no right.
    const Vector ahead = normalized(direction);
    const Vector right = normalized(cross(ahead, upwards));
    return {.axes = {right, cross(right, ahead), ahead}};
}

View View::isometric()
{
    return along({-1, 1, -1}, {0, 0, 1});
}

QEFFloat3 View::map(const QEFFloat3& point) const
{
    const Vector offset = (toDouble3(point) - centre) * pixelsPerUnit;
    return toFloat3({width / 2.0 + dot(axes[0], offset), height / 2.0 + dot(axes[1], offset), dot(axes[2], offset)});
}

QEFFloat3 View::turn(const QEFFloat3& direction) const
{
    const Vector vector = toDouble3(direction);
    return toFloat3({dot(axes[0], vector), dot(axes[1], vector), dot(axes[2], vector)});
}

void View::fit(std::span<const QEFFloat3> points)
{
    if (points.empty())
        return;

    std::array<double, 3> extents{};
    centre = {};
    for (std::size_t i = 0; i < axes.size(); ++i) {
        const auto position = [&](const QEFFloat3& point) { return dot(axes[i], toDouble3(point)); };
        const auto [low, high] = std::ranges::minmax(points, {}, position);
        extents[i] = position(high) - position(low);
        centre = centre + axes[i] * (position(low) + extents[i] / 2);
    }

    constexpr double filledShare = 0.88;
    const double unitsPerPixel = std::max(extents[0] / width, extents[1] / height);
    // Extents of 800 by 200 in 1600 by 1000 pixels need 0.5 units per pixel, so the scale is 1.76
    // and the width fills 1408 pixels. A single point has no extent and gets scale 1.
    pixelsPerUnit = unitsPerPixel > 0 ? filledShare / unitsPerPixel : 1;
}

} // namespace kvr::zolt::host
