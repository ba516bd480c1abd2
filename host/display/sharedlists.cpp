#include "host/display/sharedlists.h"

#include <algorithm>
#include <string_view>

namespace kvr::zolt::host {

template <class T>
std::size_t SharedLists::Pool<T>::Hash::operator()(const QEFSequence<T>& list) const
{
    return std::hash<std::string_view>()(
        std::string_view(reinterpret_cast<const char*>(list.data()), list.size() * sizeof(T)));
}

template <class T>
void SharedLists::Pool<T>::hold(QEFSequence<T>& list)
{
    if (list.empty())
        return;
    const auto [entry, isNew] = m_holders.try_emplace(list, 0);
    ++entry->second;
    if (!isNew)
        list = entry->first;
}

// Only the list that shares the held one's body was given it: an equal one pulled since is none of its holders.
template <class T>
void SharedLists::Pool<T>::release(const QEFSequence<T>& list)
{
    if (list.empty())
        return;
    const auto entry = m_holders.find(list);
    if (entry == m_holders.end() || entry->first.data() != list.data())
        return;
    if (--entry->second == 0)
        m_holders.erase(entry);
}

namespace {

// The lists of a drawing that describe a shape. Its points, which say where it is, and the ids of what it draws are
// an item's own, and are left out: looking them up would cost a hash of them and an entry each for nothing.
template <class DrawingType, class Act>
void forEachShapeList(DrawingType& drawing, const Act& act)
{
    for (auto& profile : drawing.profiles) {
        act(profile.elementCounts);
        act(profile.indices);
        act(profile.normalIndices);
        act(profile.normals);
    }
}

} // namespace

void SharedLists::hold(Drawing& drawing)
{
    forEachShapeList(drawing, [this](auto& list) { poolOf(list).hold(list); });
    holdPoints(drawing);
}

void SharedLists::release(const Drawing& drawing)
{
    releasePoints(drawing);
    forEachShapeList(drawing, [this](const auto& list) { poolOf(list).release(list); });
}

void SharedLists::clear()
{
    m_indices.clear();
    m_vectors.clear();
    m_bases.clear();
}

// Once its lists are held, the bodies of those lists, and its number of points, name what an item draws up to where
// it lies. An item whose lists are its own alone is in a family of one; an item without such lists is in none.
std::optional<std::size_t> SharedLists::familyOf(const Drawing& drawing)
{
    bool hasLists = false;
    std::size_t family = std::hash<std::size_t>()(drawing.points.size());
    forEachShapeList(drawing, [&](const auto& list) {
        hasLists |= !list.empty();
        family ^= std::hash<const void*>()(list.data()) + 0x9e3779b97f4a7c15 + (family << 6) + (family >> 2);
    });
    return hasLists ? std::optional(family) : std::nullopt;
}

void SharedLists::holdPoints(Drawing& drawing)
{
    const std::optional<std::size_t> family = familyOf(drawing);
    if (drawing.points.empty() || !family)
        return;
    const auto [entry, isNew] = m_bases.try_emplace(*family);
    Base& base = entry->second;
    if (isNew) {
        base.points = drawing.points.list();
    } else if (drawing.points.list() == base.points) {
        drawing.points = base.points;
    } else if (!drawing.points.moveFrom(base.points)) {
        return;
    }
    ++base.holders;
}

// Only the items that hold the base's own body are its holders: one that keeps its own points is none.
void SharedLists::releasePoints(const Drawing& drawing)
{
    const std::optional<std::size_t> family = familyOf(drawing);
    if (drawing.points.empty() || !family)
        return;
    const auto entry = m_bases.find(*family);
    if (entry == m_bases.end() || entry->second.points.data() != drawing.points.list().data())
        return;
    if (--entry->second.holders == 0)
        m_bases.erase(entry);
}

} // namespace kvr::zolt::host
