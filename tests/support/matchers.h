// Matchers and printers for results, texts and points.
#pragma once

#include "qef/qef.h"

#include <gmock/gmock.h>

#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so this overload has to sit in ICU's own
// namespace, not in the tests'.
U_NAMESPACE_BEGIN
inline void PrintTo(const UnicodeString& text, std::ostream* out)
{
    *out << '"' << QEF::toUtf8(text) << '"';
}
U_NAMESPACE_END

namespace QEF {

inline void PrintTo(const QEFDouble3DPoint& point, std::ostream* out)
{
    *out << '(' << point.x << ", " << point.y << ", " << point.z << ')';
}

inline void PrintTo(const QEFFloat3& point, std::ostream* out)
{
    PrintTo(toDouble3(point), out);
}

} // namespace QEF

namespace kvr::zolt::test {

MATCHER(Succeeded, "")
{
    return arg.isOk();
}

MATCHER_P(FailedWith, code, "")
{
    return arg.code() == code;
}

MATCHER(NotImplemented, "")
{
    return arg.code() == QEFResult_22_3::NotImplemented;
}

// For points of doubles and of floats.
MATCHER_P3(IsAt, x, y, z, "")
{
    // Absolute, not relative: floats between 256 and 512 lie about 3e-5 apart, so rounding alone
    // can exceed it there.
    constexpr double tolerance = 1e-5;
    // Straight-line distance, not a check per axis; a NaN coordinate never matches.
    return std::hypot(double(arg.x) - x, double(arg.y) - y, double(arg.z) - z) <= tolerance;
}

} // namespace kvr::zolt::test

#define EXPECT_OK(result) EXPECT_THAT(result, ::kvr::zolt::test::Succeeded())
// Returns from the enclosing function on failure, which must therefore return void.
#define ASSERT_OK(result) ASSERT_THAT(result, ::kvr::zolt::test::Succeeded())
