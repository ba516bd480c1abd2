/*
 * Carries out requests to create, copy and delete geometry by passing them to the modeler, the
 * journal or the entity store, all reached through one core. Temporary points and lines go
 * straight into the store, while bodies, topology and ties go through the modeler. Results return
 * through reference parameters beside a status. The deletions that can succeed in part fill their
 * lists of failures before anything is tried, and then correct them from what the modeler reports.
 */
#include "host/geometry/core.h"
#include "host/geometry/journal.h"
#include "host/geometry/tools.h"
#include "host/support/callmonitor.h"

#include <fmt/ranges.h>

namespace kvr::zolt::host::brep {
namespace {

using namespace gsc;

// Both loops run to matrix.size(), so the matrix is taken to be square. The element at [3][0]
// comes out at [0][3].
GSCMatrix transposed(const GSCMatrix& matrix)
{
    GSCMatrix result;
    for (std::size_t row = 0; row < matrix.size(); ++row) {
        for (std::size_t column = 0; column < matrix.size(); ++column)
            result[column][row] = matrix[row][column];
    }
    return result;
}

// For the call log.
std::string listed(const GSCLongList& ids)
{
    return fmt::format("{}", toIds(ids));
}

// Partial success counts as success: with three ids asked for, two refusals give an empty result
// and three give a failure. An empty request succeeds too. Only the counts are compared, not the
// ids.
QEFResult_22_3 unlessAllRefused(const GSCLongList& askedIds, const GSCLongList& refusedIds)
{
    if (askedIds.empty() || refusedIds.size() < askedIds.size())
        return {};
    return failure(Failure::Refused).addParam("none of the entities can be deleted");
}

class ModifyTool final : public QEFObject<GSCIModifyToolInterface>
{
public:
    explicit ModifyTool(GeometryCore& core) : m_core(core), m_modeler(core.modeler()), m_store(core.journal().store())
    {}

    QEFResult_22_3 CreateVTKPoint(const Point& position, int& vtkId) override
    {
        HOST_FALLIBLE();
        vtkId = m_store.add(Type::Point, PointData{position}).id;
        return {};
    }

    QEFResult_22_3 CreateVTKLine(int, const Point& start, const Point& end, int, int& vtkId) override
    {
        HOST_FALLIBLE();
        // Checked before the store is touched, so a refused line leaves no entity behind and vtkId
        // as it was.
        if (length(end - start) < linearTolerance)
            return failure(Failure::Refused).addParam("a line needs two different points");
        vtkId = m_store.add(Type::Line, OutlineData{{start, end}}).id;
        return {};
    }

    // Cannot be made to fail: no caller could do anything about it.
    QEFResult_22_3 DeleteVTKEntity(int vtkId) override
    {
        HOST_LOGGED(vtkId);
        return attemptOn(m_store.find(vtkId), [&](const Entity& entity) {
            // The kind is checked before forget, so that this call cannot drop model topology from
            // the store without the modeler.
            if (!isTemporary(entity.type()))
                entity.refuseKind();
            m_store.forget(vtkId);
        });
    }

    QEFResult_22_3 CreateAssemblyModel(QEFSmartPointer<QEFIVTKAssemblyModelInterface>& assembly) override
    {
        HOST_FALLIBLE();
        assembly = quietCast<QEFIVTKAssemblyModelInterface>(m_core.entity(m_modeler.addAssembly(0, {})));
        return {};
    }

    QEFResult_22_3 CreateInstance(const GSCMatrix& placement,
                                  QEFSmartPointer<QEFIVTKInstanceInterface>& instance) override
    {
        HOST_FALLIBLE();
        // Only the placement is set here, turned from the caller's row and column order into the
        // one held by the entities.
        const InstanceData unbound{.placement = std::make_shared<GSCMatrix>(transposed(placement))};
        instance = quietCast<QEFIVTKInstanceInterface>(m_core.entity(m_core.journal().create(Type::Instance, unbound)));
        return {};
    }

    QEFResult_22_3 GSCModelingSolidCopy(int bodyId, int& copyId) override
    {
        HOST_FALLIBLE();
        // copyId is assigned only once the copy exists, so a copy that throws leaves the caller's
        // value alone.
        return attempt([&] { copyId = m_modeler.copyBody(bodyId); });
    }

    QEFResult_22_3 GSCDeleteTopology(const GSCLongList& vtkIds) override
    {
        HOST_FALLIBLE();
        HOST_LOGGED(listed(vtkIds));
        return attempt([&] { m_modeler.remove(toIds(vtkIds)); });
    }

    QEFResult_22_3 GSCDeleteTopologies(const GSCLongList& vtkIds, GSCLongList& failedIds) override
    {
        // Filled before anything can end the call, so that an early failure reports every id as
        // not deleted.
        failedIds = vtkIds;
        HOST_FALLIBLE();
        HOST_LOGGED(listed(vtkIds));
        failedIds = m_modeler.removeWhatCanGo(toIds(vtkIds));
        return unlessAllRefused(vtkIds, failedIds);
    }

    QEFResult_22_3 GSCEdgeRemoveVertices(const GSCLongList& vertexIds, const GSCRemoveVertexOption& option,
                                         GSCLongList& unremovedIds, GSCLongList& modifiedBodyIds) override
    {
        unremovedIds = vertexIds;
        modifiedBodyIds.clear();
        HOST_FALLIBLE();
        HOST_LOGGED(listed(vertexIds));
        std::vector<std::pair<int, int>> bodyOfVertex;
        // The bodies have to be looked up before the removal, because a removed vertex can no
        // longer be found in the store.
        for (const int id : m_store.living(toIds(vertexIds)))
            bodyOfVertex.emplace_back(id, m_core.bodyOf(id));
        unremovedIds = m_modeler.removeVertices(toIds(vertexIds), option);

        Ids bodyIds;
        for (const auto& [vertexId, bodyId] : bodyOfVertex) {
            // A vertex that is gone was really removed, so its body has changed. If vertices 7 and
            // 8 belong to body 3 and only 7 goes, the answer is body 3, and it is named once even
            // if both go.
            if (!m_store.find(vertexId))
                bodyIds.push_back(bodyId);
        }
        modifiedBodyIds = sortedSet(std::move(bodyIds));
        return unlessAllRefused(vertexIds, unremovedIds);
    }

    QEFResult_22_3 GSCDeleteHardPoints(const GSCLongList& hardPointIds, GSCLongList& deletedIds) override
    {
        deletedIds.clear();
        HOST_FALLIBLE();
        HOST_LOGGED(listed(hardPointIds));
        // Ids that are not living hard points are passed over. The list must be made before the
        // removal, after which none of them would count as living.
        deletedIds = sortedSet(m_store.living(toIds(hardPointIds), Type::HardPoint));
        m_modeler.remove(toIds(deletedIds));
        return deletedIds.empty() ? failure(Failure::NoSuchEntity) : QEFResult_22_3();
    }

    QEFResult_22_3 GSCDeleteTiedEdges(const GSCLongList& tieIds) override
    {
        HOST_FALLIBLE();
        HOST_LOGGED(listed(tieIds));
        return attempt([&] {
            // The entities are not used: get is called for its check of the type. All ids are
            // checked before the first tie is removed, so one wrong id leaves the others in place.
            for (const int id : tieIds)
                m_store.get(id, Type::Tie);
            m_modeler.remove(toIds(tieIds));
        });
    }

    QEFResult_22_3 GSCRemoveBodiesFromTies(const GSCLongList& tieIds, const GSCLongList& bodyIds,
                                           GSCOperationResult& result) override
    {
        HOST_FALLIBLE();
        HOST_LOGGED(listed(tieIds), listed(bodyIds));
        return attempt([&] { result = m_modeler.releaseFromTies(toIds(tieIds), toIds(bodyIds)); });
    }

private:
    // The modeler and the store are references obtained from the core, so the core has to outlive
    // the tool.
    GeometryCore& m_core;
    Modeler& m_modeler;
    Store& m_store;
};

} // namespace

QEFSmartPointer<GSCIModifyToolInterface> makeModifyTool(GeometryCore& core)
{
    return makeObject<ModifyTool>(core);
}

} // namespace kvr::zolt::host::brep
