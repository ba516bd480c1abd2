#include "host/geometry/kernel/values.h"

#include "host/geometry/basics.h"

#include <fmt/format.h>

#include <cmath>

namespace kvr::zolt::host::kernel {
namespace {

// 1,000 km: no single shape is larger, and meshing a larger surface at a model's deflection never ends.
constexpr double largestSize = 1e9;
// 10,000 km, beyond the Earth's radius: where geo-referenced models put their parts, and farther than any does.
constexpr double farthestPosition = 1e10;
// A millionth of a nanometre: the edge sampling of a curve of this size takes steps that never add up.
constexpr double smallestSize = 1e-12;

} // namespace

void checkValue(double value, double millimetres, Measure measure, std::string_view where, std::string_view what)
{
    const double size = std::abs(value * millimetres);
    if (!std::isfinite(value) || !std::isfinite(size))
        throw GeometryError(fmt::format("{} has a {} that is not a finite number", where, what));
    if (measure == Measure::Parameter)
        return;
    const double largest = measure == Measure::Position ? farthestPosition : largestSize;
    if (size > largest)
        throw GeometryError(fmt::format("{} has a {} of {:g} mm, larger than any model", where, what, size));
    if (measure == Measure::Size && size > 0 && size < smallestSize)
        throw GeometryError(fmt::format("{} has a {} of {:g} mm, smaller than any model", where, what, size));
}

} // namespace kvr::zolt::host::kernel
