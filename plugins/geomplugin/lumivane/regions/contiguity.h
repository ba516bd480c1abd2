// What continues a pick. The geometry session decides which faces, edges and vertices are contiguous; which faces
// merely touch is read from the core's topology.
#pragma once

#include "appfw/entref.h"
#include "ddm/contiguouspick.h"
#include "geomutil/entitytypes.h"
#include "geomutil/geomsession.h"
#include "lumivane/common/coreaccess.h"

#include <array>
#include <functional>

namespace kvr::zolt::plugin::geometry {

class ContiguousPick
{
public:
    struct EdgeTypes
    {
        // The picked edges from which the search starts, in this order.
        std::array<GeomPluginEntityType, 6> seeds;
        // As which edges of more than two fins are delivered.
        GeomPluginEntityType general;
    };
    // Takes the ids found of one registered type, with the companion list that the pick had for them.
    using Receiver = std::function<void(int typeId, const QEFSequence<int>& ids, const QEFSequence<int>& companions)>;

    ContiguousPick(QEFIGeomSessionInterface& session, appfw::IEntRefInterface& pick, Receiver receiver)
        : m_session(session), m_pick(pick), m_receiver(std::move(receiver))
    {}

    // A step that fails ends the search, and nothing of that kind is delivered.
    QEFResult_22_3 spreadFacesAndEdges(const EdgeTypes& edgeTypes);
    // What was found is delivered, whatever the result.
    QEFResult_22_3 spreadVertices();

private:
    QEFResult_22_3 spreadFaces();
    QEFResult_22_3 spreadEdges(const EdgeTypes& types);
    QEFSequence<int> pickedIds(GeomPluginEntityType type);
    void deliver(GeomPluginEntityType type, const QEFSequence<int>& ids);

    QEFIGeomSessionInterface& m_session;
    appfw::IEntRefInterface& m_pick;
    Receiver m_receiver;
    QEFSequence<int> m_companions; // of the type that the pick was last asked for
};

// For each of the faces its boundary, and the other faces that share an edge or a vertex with it.
QEFResult_22_3 collectContiguousEntities(const QueryToolPtr& queryTool, const QEFSequence<int>& faceIds,
                                         QEFSequence<ddm::ContiguousEntityRecord>& records);

} // namespace kvr::zolt::plugin::geometry
