// The viewport's orthographic projection from model coordinates to pixels. It starts isometric, with z up.
#pragma once

#include "qef/qef.h"

#include <array>
#include <span>

namespace kvr::zolt::host {

struct View
{
    using Vector = QEFDouble3DPoint;

    // Looks along `direction`, keeping `upwards` as upright as it can be.
    static View along(const Vector& direction, const Vector& upwards);
    static View isometric();

    // x to the right and y upwards from the lower left corner, z away from the viewer, all in pixels.
    QEFFloat3 map(const QEFFloat3& point) const;
    // The same turn for a direction, without scale or shift.
    QEFFloat3 turn(const QEFFloat3& direction) const;
    // Centres the points and scales them to fill the picture, less a margin.
    void fit(std::span<const QEFFloat3> points);

    std::array<Vector, 3> axes{{{1, 0, 0}, {0, 1, 0}, {0, 0, -1}}}; // right, up, ahead
    Vector centre{};
    double pixelsPerUnit = 1;
    int width = 1600;
    int height = 1000;
};

} // namespace kvr::zolt::host
