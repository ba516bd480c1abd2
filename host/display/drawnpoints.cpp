#include "host/display/drawnpoints.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace kvr::zolt::host {
namespace {

using Vector = QEFDouble3DPoint;

// A rotation that moves no coordinate of a unit vector by more than this is taken for none, and a translation alone is
// looked for, which gives back exactly what the core moved without turning. Rounding turns the frame of three points by
// about a float's 6e-8 of their distance from the origin over their distance apart: on the board of one prism of 100
// faces, 10 across, placed 1,000 times over 2,000 by 200, not at all. Whatever motion is taken, each point is checked.
constexpr double leastTurn = 1e-5;

bool isSame(const QEFFloat3& a, const QEFFloat3& b)
{
    return std::bit_cast<std::array<std::uint32_t, 3>>(a) == std::bit_cast<std::array<std::uint32_t, 3>>(b);
}

bool isFinite(const QEFFloat3& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

double coordinate(const QEFFloat3& point, std::size_t axis)
{
    return axis == 0 ? point.x : axis == 1 ? point.y : point.z;
}

double component(const Vector& vector, std::size_t axis)
{
    return axis == 0 ? vector.x : axis == 1 ? vector.y : vector.z;
}

Vector rowOf(const std::array<std::array<double, 3>, 3>& rotation, std::size_t axis)
{
    return {rotation[axis][0], rotation[axis][1], rotation[axis][2]};
}

// A right-handed frame of three points of a list, or none where they lie on a line.
struct Frame
{
    bool isSound() const { return length(axes[1]) > 0; }

    std::array<Vector, 3> axes{};
};

Frame frameOf(const QEFFloat3& origin, const QEFFloat3& along, const QEFFloat3& beside)
{
    const Vector first = normalized(toDouble3(along) - toDouble3(origin));
    const Vector toBeside = toDouble3(beside) - toDouble3(origin);
    const Vector second = normalized(toBeside - first * dot(first, toBeside));
    return {{first, second, cross(first, second)}};
}

// The three points of the base that are farthest apart: the first, the farthest from it, and the farthest from the
// line through both. The base is some placement's points and nothing else, so they hold for every placement moved.
std::array<std::size_t, 3> spreadOf(const QEFSequence<QEFFloat3>& base)
{
    std::array<std::size_t, 3> chosen{};
    const Vector origin = toDouble3(base[0]);
    double farthest = 0;
    for (std::size_t i = 1; i < base.size(); ++i) {
        if (const double distance = length(toDouble3(base[i]) - origin); distance > farthest)
            std::tie(farthest, chosen[1]) = std::pair(distance, i);
    }
    const Vector line = toDouble3(base[chosen[1]]) - origin;
    farthest = 0;
    for (std::size_t i = 1; i < base.size(); ++i) {
        if (const double distance = length(cross(toDouble3(base[i]) - origin, line)); distance > farthest)
            std::tie(farthest, chosen[2]) = std::pair(distance, i);
    }
    return chosen;
}

// The translation that rounds the most points of the base to the pulled ones, axis by axis. Each point bounds it by
// the values that round to its pulled coordinate, and a point whose bounds miss those of the points before it is left
// to be held as a stray. Within the bounds, the difference that most points show is taken: that of a point whose sum
// the rounding left as it was, which is the translation itself: where a sum lies halfway between two coordinates, only
// that translation rounds it as the core did, and a translation halfway between the bounds left some of the points of
// half the placements of a board of one prism of 100 faces strays, 0.6 KiB a placement; now only its vertices are,
// which the core rounds from doubles, 0.2 KiB.
std::array<double, 3> translationOf(const QEFSequence<QEFFloat3>& base, const QEFSequence<QEFFloat3>& pulled)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    constexpr float floatInfinity = std::numeric_limits<float>::infinity();
    std::array<double, 3> translation{};
    std::vector<double> differences(base.size());
    for (std::size_t axis = 0; axis < 3; ++axis) {
        double low = -infinity;
        double high = infinity;
        for (std::size_t i = 0; i < base.size(); ++i) {
            const auto to = float(coordinate(pulled[i], axis));
            const double from = coordinate(base[i], axis);
            const double ownLow = (double(to) + std::nextafter(to, -floatInfinity)) / 2 - from;
            const double ownHigh = (double(to) + std::nextafter(to, floatInfinity)) / 2 - from;
            if (ownLow <= high && ownHigh >= low)
                std::tie(low, high) = std::pair(std::max(low, ownLow), std::min(high, ownHigh));
            differences[i] = double(to) - from;
        }
        std::ranges::sort(differences);
        double common = low / 2 + high / 2;
        std::size_t mostAlike = 1;
        for (std::size_t first = 0, last = 0; first < differences.size(); first = last) {
            while (last < differences.size() && differences[last] == differences[first])
                ++last;
            if (last - first > mostAlike && differences[first] >= low && differences[first] <= high)
                std::tie(common, mostAlike) = std::pair(differences[first], last - first);
        }
        translation[axis] = common;
    }
    return translation;
}

} // namespace

QEFFloat3 DrawnPoints::Motion::apply(const QEFFloat3& point) const
{
    const Vector from = toDouble3(point);
    if (!turns)
        return toFloat3(from + Vector{translation[0], translation[1], translation[2]});
    const auto row = [&](std::size_t axis) {
        return rotation[axis][0] * from.x + rotation[axis][1] * from.y + rotation[axis][2] * from.z + translation[axis];
    };
    return toFloat3({row(0), row(1), row(2)});
}

QEFFloat3 DrawnPoints::Moved::at(std::size_t index) const
{
    const auto stray = std::ranges::lower_bound(strayIndices, index);
    if (stray != strayIndices.end() && *stray == index)
        return strays[stray - strayIndices.begin()];
    return motion.apply(base[index]);
}

std::vector<QEFFloat3>& DrawnPoints::edit()
{
    if (m_moved) {
        m_own = std::vector<QEFFloat3>(begin(), end());
        m_moved.reset();
    }
    return m_own.edit();
}

bool DrawnPoints::moveFrom(const QEFSequence<QEFFloat3>& base)
{
    const QEFSequence<QEFFloat3> pulled = list();
    const std::size_t count = pulled.size();
    if (m_moved || base.size() != count || count < 3 || count > std::numeric_limits<std::uint32_t>::max() ||
        !std::ranges::all_of(base, isFinite) || !std::ranges::all_of(pulled, isFinite))
        return false;

    auto moved = std::make_shared<Moved>();
    moved->base = base;
    Motion& motion = moved->motion;
    const auto [origin, along, beside] = spreadOf(base);
    const Frame from = frameOf(base[origin], base[along], base[beside]);
    const Frame to = frameOf(pulled[origin], pulled[along], pulled[beside]);
    if (from.isSound() && to.isSound()) {
        for (std::size_t row = 0; row < 3; ++row) {
            for (std::size_t column = 0; column < 3; ++column) {
                double sum = 0;
                for (std::size_t k = 0; k < 3; ++k)
                    sum += component(to.axes[k], row) * component(from.axes[k], column);
                motion.rotation[row][column] = sum;
                motion.turns |= std::abs(sum - (row == column ? 1 : 0)) > leastTurn;
            }
        }
    }
    if (motion.turns) {
        // Through the centres of both, where the rounding of single points evens out.
        Vector fromCentre, toCentre;
        for (std::size_t i = 0; i < count; ++i) {
            fromCentre = fromCentre + toDouble3(base[i]);
            toCentre = toCentre + toDouble3(pulled[i]);
        }
        fromCentre = fromCentre * (1.0 / double(count));
        toCentre = toCentre * (1.0 / double(count));
        for (std::size_t axis = 0; axis < 3; ++axis)
            motion.translation[axis] = component(toCentre, axis) - dot(rowOf(motion.rotation, axis), fromCentre);
    } else {
        motion.translation = translationOf(base, pulled);
    }

    // A moved list costs its record, with the count of its holders, and its strays; it is taken only where that is
    // less than a list of its own.
    const std::size_t ownCost = count * sizeof(QEFFloat3);
    std::size_t movedCost = sizeof(Moved) + 2 * sizeof(void*);
    for (std::size_t i = 0; i < count; ++i) {
        if (isSame(motion.apply(base[i]), pulled[i]))
            continue;
        moved->strayIndices.push_back(std::uint32_t(i));
        moved->strays.push_back(pulled[i]);
        movedCost += sizeof(std::uint32_t) + sizeof(QEFFloat3);
        if (movedCost >= ownCost)
            return false;
    }
    moved->strayIndices.shrink_to_fit();
    moved->strays.shrink_to_fit();
    m_moved = std::move(moved);
    m_own = {};
    return true;
}

bool operator==(const DrawnPoints& a, const DrawnPoints& b)
{
    if (a.m_moved == b.m_moved && a.m_own.data() == b.m_own.data())
        return true;
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

} // namespace kvr::zolt::host
