// The manager of edges of any kind, sketch curves included. It replays the recorded calls of them all.
#pragma once

#include "lumivane/common/recording.h"
#include "lumivane/common/topologymanager.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayEdgeManager final : public TopologyManager<generated::GeomDisplayEdgeManagerBase>
{
public:
    explicit GeomDisplayEdgeManager(QEFIFactoryAccess* factoryAccess)
        : TopologyManager(factoryAccess, "EDGE", TopologyLookup::Edge)
    {}

    appfw::EntityPtr findEdgeInOwner(const EntityReference& owner, const gsc::GSCPointStruct& point) override
    {
        return findInCore([&](gsc::GSCIQueryToolInterface& queryTool, int& edgeId) {
            return queryTool.FindEdgeInOwner(owner.privateId, point, edgeId);
        });
    }

    appfw::EntityPtr getSketchEdgeBy2DPointSeq(int sketchEdgeType, const QEFSequence<double>& point2DSeq) override
    {
        return findInActiveSketch(sketchCurveKindOf(sketchEdgeType), point2DSeq);
    }
};

} // namespace kvr::zolt::plugin::geometry
