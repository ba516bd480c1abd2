// The numbers that a model may hold. Open CASCADE takes any double, but a sphere of radius 1e300 never leaves its
// mesher, and a position that is not a number never leaves the trimming of a face: the readers of STEP and BREP files
// refuse, before the kernel sees them, values that are not finite or whose size no model reaches.
#pragma once

#include "host/support/readinglimits.h"

#include <string_view>

namespace kvr::zolt::host::kernel {

enum class Measure
{
    Size,      // a length, radius, focal length, offset or magnitude
    Position,  // a coordinate of a point or of a placement
    Tolerance, // a tolerance or deflection: no larger than a size, but as small as it likes, down to 0
    Parameter, // a knot, a weight, a trimming parameter: it must only be finite
    Torus,     // a radius of a torus, which the mesher takes ever longer over as it grows
};

// The largest size and the farthest position that a reader takes, in millimetres: each format's reader is measured on
// its own (readinglimits.h). A torus's radius is held to the largest size of a BREP file in both.
struct Reach
{
    double largestSize;
    double farthestPosition;
};
inline constexpr Reach brepReach{limits::largestSize.as<double>("mm"), limits::farthestPosition.as<double>("mm")};
inline constexpr Reach stepReach{limits::stepLargestSize.as<double>("mm"),
                                 limits::stepFarthestPosition.as<double>("mm")};

// Throws GeometryError, naming `where` (such as "record #12") and `what` (such as "radius"), for a value that is not
// finite or, converted to millimetres, beyond the reader's reach. A size of 0 is left to the kernel, which refuses it.
void checkValue(double value, double millimetres, Measure measure, std::string_view where, std::string_view what,
                const Reach& reach = brepReach);

// Whether single precision, in which the display keeps its points, holds a coordinate or the extent of a shape in
// millimetres: what the numbers of a file make, such as a curve trimmed far along, and not the numbers themselves.
// A number that is not finite it holds not.
bool fitsSinglePrecision(double value);

// A point or a direction, of floats or doubles.
template <class Triple>
bool fitsSinglePrecision(const Triple& triple)
{
    return fitsSinglePrecision(double(triple.x)) && fitsSinglePrecision(double(triple.y)) &&
           fitsSinglePrecision(double(triple.z));
}

template <class Triples>
bool allFitSinglePrecision(const Triples& triples)
{
    for (const auto& triple : triples) {
        if (!fitsSinglePrecision(triple))
            return false;
    }
    return true;
}

} // namespace kvr::zolt::host::kernel
