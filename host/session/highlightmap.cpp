#include "host/session/highlightmap.h"

#include "host/support/callmonitor.h"

namespace kvr::zolt::host {

std::vector<HighlightMap::IdList> HighlightMap::listsOf(int vtkId)
{
    Shard& shard = shardOf(vtkId);
    const std::lock_guard lock(shard.mutex);
    const auto found = shard.lists.find(vtkId);
    return found == shard.lists.end() ? std::vector<IdList>() : found->second;
}

void HighlightMap::forget(int vtkId)
{
    Shard& shard = shardOf(vtkId);
    const std::lock_guard lock(shard.mutex);
    shard.lists.erase(vtkId);
}

QEFResult_22_3 HighlightMap::clearMap()
{
    HOST_FALLIBLE();
    for (Shard& shard : m_shards) {
        const std::lock_guard lock(shard.mutex);
        shard.lists.clear();
    }
    return {};
}

QEFResult_22_3 HighlightMap::removeIdLists(int vtkId)
{
    HOST_FALLIBLE();
    HOST_LOGGED(vtkId);
    forget(vtkId);
    return {};
}

QEFResult_22_3 HighlightMap::addIdList(int vtkId, const EntityReference& list, const QEFSequence<int>& ids)
{
    HOST_FALLIBLE();
    Shard& shard = shardOf(vtkId);
    const std::lock_guard lock(shard.mutex);
    shard.lists[vtkId].push_back({list, ids});
    return {};
}

QEFResult_22_3 HighlightMap::setOwner(int vtkId, const QEFIService& owner)
{
    HOST_FALLIBLE();
    Shard& shard = shardOf(vtkId);
    const std::lock_guard lock(shard.mutex);
    if (const auto found = shard.lists.find(vtkId); found != shard.lists.end()) {
        for (IdList& list : found->second)
            list.reference.owner = owner;
    }
    return {};
}

} // namespace kvr::zolt::host
