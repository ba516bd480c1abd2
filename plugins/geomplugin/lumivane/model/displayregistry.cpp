/*
 * Stores and hands out display objects under the lock of the part that an id falls into. An entry
 * can carry the number of the update that registered it, and erase spares those that bear the
 * current one. In replace, erase and discard the outgoing object moves into a local declared ahead
 * of the lock; locals die in reverse order, so it is released after the lock.
 */
#include "lumivane/model/displayregistry.h"

#include <algorithm>

namespace kvr::zolt::plugin::geometry {

void DisplayRegistry::insert(int vtkId, const appfw::EntityPtr& entity)
{
    Shard& shard = shardOf(vtkId);
    const std::scoped_lock lock(shard.mutex);
    // The entry's stamp stays 0, which never equals an update count that starts at 1, so erase may
    // remove it.
    shard.entries.try_emplace(vtkId, entity);
}

void DisplayRegistry::add(int vtkId, const appfw::EntityPtr& entity)
{
    Shard& shard = shardOf(vtkId);
    const std::scoped_lock lock(shard.mutex);
    // An entry that already exists keeps its object but receives the new stamp.
    shard.entries.try_emplace(vtkId, entity).first->second.registeredInUpdate = m_update;
}

void DisplayRegistry::replace(int vtkId, appfw::EntityPtr entity)
{
    Entry entry{std::move(entity), m_update};
    Shard& shard = shardOf(vtkId);
    const std::scoped_lock lock(shard.mutex);
    std::swap(shard.entries[vtkId], entry);
}

void DisplayRegistry::erase(int vtkId)
{
    appfw::EntityPtr erased;
    Shard& shard = shardOf(vtkId);
    const std::scoped_lock lock(shard.mutex);
    const auto found = shard.entries.find(vtkId);
    if (found == shard.entries.end() || found->second.registeredInUpdate == m_update)
        return;
    erased = std::move(found->second.entity);
    shard.entries.erase(found);
}

void DisplayRegistry::discard(int vtkId)
{
    decltype(Shard::entries)::node_type discarded;
    Shard& shard = shardOf(vtkId);
    const std::scoped_lock lock(shard.mutex);
    discarded = shard.entries.extract(vtkId);
}

appfw::EntityPtr DisplayRegistry::find(int vtkId) const
{
    Shard& shard = shardOf(vtkId);
    const std::scoped_lock lock(shard.mutex);
    const auto found = shard.entries.find(vtkId);
    return found == shard.entries.end() ? nullptr : found->second.entity;
}

std::size_t DisplayRegistry::size() const
{
    std::size_t count = 0;
    // The parts are counted one after another, so with other threads at work the sum need not
    // match any single moment.
    for (Shard& shard : m_shards) {
        const std::scoped_lock lock(shard.mutex);
        count += shard.entries.size();
    }
    return count;
}

DisplayRegistry::Snapshot DisplayRegistry::snapshot() const
{
    Snapshot entries;
    for (Shard& shard : m_shards) {
        const std::scoped_lock lock(shard.mutex);
        for (const auto& [vtkId, entry] : shard.entries)
            entries.emplace_back(vtkId, entry.entity);
    }
    std::ranges::sort(entries, {}, &Snapshot::value_type::first);
    return entries;
}

void DisplayRegistry::swapEntries(DisplayRegistry& other)
{
    for (unsigned i = 0; i < shardCount; ++i) {
        const std::scoped_lock lock(m_shards[i].mutex, other.m_shards[i].mutex);
        m_shards[i].entries.swap(other.m_shards[i].entries);
    }
}

DisplayRegistry::Snapshot DisplayRegistry::takeAll()
{
    // The snapshot holds on to its objects while the parts are cleared, so dropping their entries
    // does not destroy them under a lock.
    Snapshot entries = snapshot();
    for (Shard& shard : m_shards) {
        const std::scoped_lock lock(shard.mutex);
        shard.entries.clear();
    }
    return entries;
}

} // namespace kvr::zolt::plugin::geometry
