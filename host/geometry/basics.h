// What all of the geometry core is written in: points as vectors, rigid placements, and its one exception.
#pragma once

#include "gsc/types.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace kvr::zolt::gsc {

constexpr GSCPointStruct operator+(const GSCPointStruct& a, const GSCPointStruct& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr GSCPointStruct operator-(const GSCPointStruct& a, const GSCPointStruct& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr GSCPointStruct operator*(double factor, const GSCPointStruct& a)
{
    return {factor * a.x, factor * a.y, factor * a.z};
}
constexpr double dot(const GSCPointStruct& a, const GSCPointStruct& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr GSCPointStruct cross(const GSCPointStruct& a, const GSCPointStruct& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double norm(const GSCPointStruct& a)
{
    return std::sqrt(dot(a, a));
}
// The zero vector stays zero.
inline GSCPointStruct normalized(const GSCPointStruct& a)
{
    const double length = norm(a);
    return length > 0 ? (1 / length) * a : a;
}
inline double angleBetween(const GSCPointStruct& a, const GSCPointStruct& b)
{
    return std::atan2(norm(cross(a, b)), dot(a, b));
}

} // namespace kvr::zolt::gsc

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

constexpr Point toPoint(const QEFFloat3& point)
{
    return {point.x, point.y, point.z};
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
    return direction.x * column(matrix, 0) + direction.y * column(matrix, 1) + direction.z * column(matrix, 2);
}

constexpr Point transformPoint(const gsc::GSCMatrix& matrix, const Point& point)
{
    return transformDirection(matrix, point) + column(matrix, 3);
}

} // namespace kvr::zolt::host
