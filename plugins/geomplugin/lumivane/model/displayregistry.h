// The display objects of a model by VTK id. The table is split by id, each part with a lock of its own, so that the
// workers of a parallel load rarely wait for each other. No display object is called or destroyed under a lock.
#pragma once

#include "appfw/entity.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kvr::zolt::plugin::geometry {

class DisplayRegistry
{
public:
    using Snapshot = std::vector<std::pair<int, appfw::EntityPtr>>;

    // An id keeps the first object that it was given.
    void insert(int vtkId, const appfw::EntityPtr& entity);
    // As insert, and the id counts as registered since the last update, which protects it from `erase`.
    void add(int vtkId, const appfw::EntityPtr& entity);
    // As add, but the new object wins.
    void replace(int vtkId, appfw::EntityPtr entity);
    void erase(int vtkId);
    // As erase, however lately the id was registered.
    void discard(int vtkId);

    appfw::EntityPtr find(int vtkId) const;
    std::size_t size() const;
    // Ascending by id.
    Snapshot snapshot() const;

    // These two must not overlap any other call.
    void forgetRegisteredSinceUpdate() { ++m_update; }
    void swapEntries(DisplayRegistry& other);

    // Empties the registry.
    Snapshot takeAll();

private:
    static constexpr std::size_t cacheLine = 64;
    static constexpr unsigned shardCount = 61;

    struct Entry
    {
        appfw::EntityPtr entity;
        std::uint64_t registeredInUpdate = 0;
    };

    struct alignas(cacheLine) Shard
    {
        std::mutex mutex;
        std::unordered_map<int, Entry> entries;
    };

    Shard& shardOf(int vtkId) const { return m_shards[static_cast<unsigned>(vtkId) % shardCount]; }

    mutable std::array<Shard, shardCount> m_shards;
    std::uint64_t m_update = 1;
};

} // namespace kvr::zolt::plugin::geometry
