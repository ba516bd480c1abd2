#include "host/display/sharedlists.h"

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
}

void SharedLists::release(const Drawing& drawing)
{
    forEachShapeList(drawing, [this](const auto& list) { poolOf(list).release(list); });
}

void SharedLists::clear()
{
    m_indices.clear();
    m_vectors.clear();
}

} // namespace kvr::zolt::host
