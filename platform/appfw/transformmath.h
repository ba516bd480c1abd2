// Transforms as the application's commands describe them, and their conversion for those who carry them out.
#pragma once

#include "qef/qef.h"

#include <array>

namespace kvr::zolt::appfw {

// A rotation about the origin, then a translation.
struct Transform
{
    std::array<std::array<double, 3>, 3> rotation{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}; // by rows
    std::array<double, 3> translation{};
};

class ITransformMathInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(ITransformMathInterface, QEFIServiceInterface, "kvr.zolt.appfw.ITransformMath")
    // The sixteen values of the 4 x 4 matrix, row by row, with the translation in column 3.
    virtual QEFSequence<double> getTransformSequence(const Transform& transform) = 0;
};

} // namespace kvr::zolt::appfw
