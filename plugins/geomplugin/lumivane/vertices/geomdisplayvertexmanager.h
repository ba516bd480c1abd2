// The manager of vertices, sketch points included. It replays the recorded calls of them all.
#pragma once

#include "lumivane/common/topologymanager.h"

namespace kvr::zolt::plugin::geometry {

// Answers two lookups by position, each through a helper of the shared topology manager: one asks
// the core for the vertex that an entity has at a point in space, the other searches the active
// sketch for a 2D point.
class GeomDisplayVertexManager final : public TopologyManager<generated::GeomDisplayVertexManagerBase>
{
public:
    explicit GeomDisplayVertexManager(QEFIFactoryAccess* factoryAccess)
        : TopologyManager(factoryAccess, "VERTEX", TopologyLookup::Vertex)
    {}

    appfw::EntityPtr getVertexOfEntity(const EntityReference& owner, const gsc::GSCPointStruct& point) override
    {
        // The lambda only fills in the vertex id; findInCore supplies the query tool and returns
        // the entity.
        return findInCore([&](gsc::GSCIQueryToolInterface& queryTool, int& vertexId) {
            return queryTool.GetVertexIDOfEntity(owner.privateId, point, vertexId);
        });
    }

    appfw::EntityPtr getSketchVertexBy2DPointSeq(int, const QEFSequence<double>& point2DSeq) override
    {
        // The first argument is ignored: the coordinates alone identify the point, so its sketch
        // has to be the active one.
        return findInActiveSketch(gsc::VTKEntityType::Point2D, point2DSeq);
    }
};

} // namespace kvr::zolt::plugin::geometry
