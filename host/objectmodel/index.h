// Finds nodes by a key that several may share. The table is split by hash, so that threads rarely meet at a lock.
#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <unordered_map>

namespace kvr::zolt::host::objectmodel {

class Node;

template <typename Key>
class Index
{
public:
    void insert(const Key& key, Node& node)
    {
        Shard& shard = shardOf(key);
        const std::scoped_lock lock(shard.mutex);
        shard.nodes.emplace(key, &node);
    }

    void erase(const Key& key, const Node& node)
    {
        Shard& shard = shardOf(key);
        const std::scoped_lock lock(shard.mutex);
        for (auto [entry, end] = shard.nodes.equal_range(key); entry != end; ++entry) {
            if (entry->second == &node) {
                shard.nodes.erase(entry);
                return;
            }
        }
    }

    // `visit` runs under a lock.
    template <typename Visit>
    void forEach(const Key& key, Visit visit)
    {
        Shard& shard = shardOf(key);
        const std::scoped_lock lock(shard.mutex);
        for (auto [entry, end] = shard.nodes.equal_range(key); entry != end; ++entry)
            visit(*entry->second);
    }

private:
    static constexpr std::size_t cacheLine = 64;
    // A prime that is not among the bucket counts of a growing table, or all keys of a shard would share one bucket.
    static constexpr std::size_t shardCount = 101;

    struct alignas(cacheLine) Shard
    {
        std::mutex mutex;
        std::unordered_multimap<Key, Node*> nodes;
    };

    Shard& shardOf(const Key& key) { return m_shards[std::hash<Key>{}(key) % shardCount]; }

    std::array<Shard, shardCount> m_shards;
};

} // namespace kvr::zolt::host::objectmodel
