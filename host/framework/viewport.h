// The shell viewport's store of view properties. What it shows are instances, so a reference that a part owns stands
// for the same entity in the part's first instance: bodies read under the one and are written under the other.
#pragma once

#include "appfw/viewport.h"

#include <array>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace kvr::zolt::host {

// Leaves the owner out, which seldom tells two references apart.
struct ReferenceHash
{
    std::size_t operator()(const EntityReference& reference) const
    {
        return std::size_t(reference.privateId) * 0x9E3779B1 + std::size_t(reference.typeId) * 31 +
               std::size_t(reference.subId);
    }
};

class Viewport final : public QEFObject<plugin::shell::IViewportInterface>
{
public:
    using VisibilityObserver = std::function<void(const EntityReference&)>;

    // The observer hears of every visibility that is written, on the writer's thread.
    void setVisibilityObserver(VisibilityObserver observer) { m_observer = std::move(observer); }
    bool isVisible(const EntityReference& entity);
    void clear();

    QEFResult_22_3 setViewProperty(const std::string& name, const EntityReference& entity, const QEFAny_22_3& value,
                                   bool undoable) override;
    QEFResult_22_3 getViewProperty(const std::string& name, const EntityReference& entity, QEFAny_22_3& value,
                                   bool& notSet) override;

private:
    using Properties = std::vector<std::pair<std::string, QEFAny_22_3>>;

    // The workers of a load write at once; they seldom meet in one shard.
    struct alignas(64) Shard
    {
        std::mutex mutex;
        std::unordered_map<EntityReference, Properties, ReferenceHash> properties;
    };

    Shard& shardOf(const EntityReference& entity);
    void write(const std::string& name, const EntityReference& entity, const QEFAny_22_3& value);
    QEFAny_22_3 read(const std::string& name, const EntityReference& entity);

    std::array<Shard, 61> m_shards;
    VisibilityObserver m_observer;
};

} // namespace kvr::zolt::host
