#include "host/geometry/kernel/values.h"

#include "host/geometry/basics.h"
#include "host/support/readinglimits.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace kvr::zolt::host::kernel {

void checkValue(double value, double millimetres, Measure measure, std::string_view where, std::string_view what,
                const Reach& reach)
{
    const double size = std::abs(value * millimetres);
    if (!std::isfinite(value) || !std::isfinite(size))
        throw GeometryError(fmt::format("{} has a {} that is not a finite number", where, what));
    if (measure == Measure::Parameter)
        return;
    const double largest = measure == Measure::Position ? reach.farthestPosition
                           : measure == Measure::Torus  ? brepReach.largestSize
                                                        : reach.largestSize;
    if (size > largest)
        throw GeometryError(fmt::format("{} has a {} of {:g} mm, larger than any model", where, what, size));
}

// A size too small to mean anything is read as the kernel reads it: a circle or a sphere of 1e-300 mm is a point, and
// a cone's radius of 1e-15 mm at its apex is 0. What a small size can do is make a curve far larger than itself: a
// parabola of focal length f spans 1 / 4f over its parameters from 0 to 1, and one of 1e-200 mm keeps the mesher's
// sampling of its edge at work until the read's deadline. Large trimming parameters do as much with sizes of 1: a
// parabola trimmed at 1e150 or a hyperbola at 700 take memory until the read's bound, in 1 and 2.5 s. Up to the range
// of single precision, in which the display keeps its points, such edges are sampled at once (a parabola of 1e-30 mm,
// 2.5e29 mm across, in 0.1 s), and an edge beyond it is left out with the faces that it bounds, as are the faces and
// edges of a body whose points come out beyond it; so that is the bound.
bool fitsSinglePrecision(double value)
{
    // One that is not finite compares false.
    return std::abs(value) <= limits::singlePrecision.as<double>("mm");
}

} // namespace kvr::zolt::host::kernel
