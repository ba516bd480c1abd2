// Points and directions: doubles for geometry, floats for what is drawn.
#pragma once

#include <cmath>

namespace QEF {

struct QEFFloat3
{
    float x = 0;
    float y = 0;
    float z = 0;

    friend constexpr bool operator==(const QEFFloat3&, const QEFFloat3&) = default;
};

struct QEFDouble3DPoint
{
    double x = 0;
    double y = 0;
    double z = 0;

    friend constexpr bool operator==(const QEFDouble3DPoint&, const QEFDouble3DPoint&) = default;
};

constexpr QEFDouble3DPoint operator+(const QEFDouble3DPoint& a, const QEFDouble3DPoint& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

constexpr QEFDouble3DPoint operator-(const QEFDouble3DPoint& a, const QEFDouble3DPoint& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

constexpr QEFDouble3DPoint operator*(const QEFDouble3DPoint& a, double factor)
{
    return {a.x * factor, a.y * factor, a.z * factor};
}

constexpr double dot(const QEFDouble3DPoint& a, const QEFDouble3DPoint& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

constexpr QEFDouble3DPoint cross(const QEFDouble3DPoint& a, const QEFDouble3DPoint& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline double length(const QEFDouble3DPoint& a)
{
    return std::sqrt(dot(a, a));
}

// The zero vector stays zero.
inline QEFDouble3DPoint normalized(const QEFDouble3DPoint& a)
{
    const double size = length(a);
    return size > 0 ? a * (1 / size) : a;
}

constexpr QEFFloat3 toFloat3(const QEFDouble3DPoint& a)
{
    return {static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(a.z)};
}

constexpr QEFDouble3DPoint toDouble3(const QEFFloat3& a)
{
    return {a.x, a.y, a.z};
}

} // namespace QEF
