// What all of the geometry core is written in: points, rigid placements, and its one exception.
#pragma once

#include "gsc/types.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace kvr::zolt::host {

using Point = gsc::GSCPointStruct;
using Ids = std::vector<int>;

// Places closer together than this are the same place.
inline constexpr double linearTolerance = 1e-6;

// A request that the core refuses. Its text is one line fit for the user.
class GeometryError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

inline double angleBetween(const Point& a, const Point& b)
{
    return std::atan2(length(cross(a, b)), dot(a, b));
}

// The placement that takes the x and y axes to two perpendicular unit vectors at an origin.
constexpr gsc::GSCMatrix placement(const Point& origin, const Point& x = {1, 0, 0}, const Point& y = {0, 1, 0})
{
    const Point z = cross(x, y);
    return {{{x.x, y.x, z.x, origin.x}, {x.y, y.y, z.y, origin.y}, {x.z, y.z, z.z, origin.z}, {0, 0, 0, 1}}};
}

constexpr Point column(const gsc::GSCMatrix& matrix, std::size_t index)
{
    return {matrix[0][index], matrix[1][index], matrix[2][index]};
}

constexpr Point transformDirection(const gsc::GSCMatrix& matrix, const Point& direction)
{
    return column(matrix, 0) * direction.x + column(matrix, 1) * direction.y + column(matrix, 2) * direction.z;
}

constexpr Point transformPoint(const gsc::GSCMatrix& matrix, const Point& point)
{
    return transformDirection(matrix, point) + column(matrix, 3);
}

} // namespace kvr::zolt::host
