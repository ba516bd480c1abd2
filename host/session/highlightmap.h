// Keeps, per region, which ids each of its drawn lists holds.
#pragma once

#include "geomutil/sessionservices.h"

#include <array>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace kvr::zolt::host {

class HighlightMap final : public QEFObject<plugin::geometry::QEFIGeomVTKId2HighlightIdxMapServiceInterface>
{
public:
    struct IdList
    {
        EntityReference reference;
        QEFSequence<int> ids;
    };

    // In the order of their registration.
    std::vector<IdList> listsOf(int vtkId);
    void forget(int vtkId);

    QEFResult_22_3 clearMap() override;
    QEFResult_22_3 removeIdLists(int vtkId) override;
    QEFResult_22_3 addIdList(int vtkId, const EntityReference& list, const QEFSequence<int>& ids) override;
    QEFResult_22_3 setOwner(int vtkId, const QEFIService& owner) override;

private:
    // The workers of a load register at once; they seldom meet in one shard.
    struct alignas(64) Shard
    {
        std::mutex mutex;
        std::unordered_map<int, std::vector<IdList>> lists;
    };

    Shard& shardOf(int vtkId) { return m_shards[static_cast<unsigned>(vtkId) % m_shards.size()]; }

    std::array<Shard, 61> m_shards;
};

} // namespace kvr::zolt::host
