/*
 * Fetches the core's session and tools from the service utility, and wraps single core queries so
 * that callers get a neutral value, such as 0, Unknown or an empty string, in place of an error
 * result. Nothing is kept between calls.
 */
#include "lumivane/common/coreaccess.h"

#include "geomutil/serviceutility.h"

namespace kvr::zolt::plugin::geometry {

QEFSmartPointer<gsc::QEFIGSCSessionInterface> getCoreSession()
{
    return quietCast<gsc::QEFIGSCSessionInterface>(GeomServiceUtility::getActiveGSCSession());
}

QueryToolPtr getQueryTool()
{
    return quietCast<gsc::GSCIQueryToolInterface>(GeomServiceUtility::getGSCQueryToolFromGeomSession());
}

QEFSmartPointer<gsc::GSCIModifyToolInterface> getModifyTool()
{
    return quietCast<gsc::GSCIModifyToolInterface>(GeomServiceUtility::getGSCModifyToolFromGeomSession());
}

gsc::VTKEntityType coreKindOf(gsc::QEFIVTKEntityInterface& entity)
{
    gsc::VTKEntityType kind{};
    return entity.GetEntityType(kind).isOk() ? kind : gsc::VTKEntityType::Unknown;
}

int topologyParentOf(const QueryToolPtr& queryTool, int vtkId, gsc::VTKEntityType kind)
{
    int parentId = 0;
    return queryTool && queryTool->GetTopologyParent(vtkId, kind, parentId).isOk() ? parentId : 0;
}

int partIdOf(gsc::QEFIVTKTopologyEntityInterface& body)
{
    gsc::GSCLongList parentIds;
    // Only the first parent counts: parents 12 and 15 give 12.
    return body.GetParents(parentIds).isOk() && !parentIds.empty() ? parentIds.front() : 0;
}

int hostIdOf(gsc::QEFIVTKSubEdgeInterface& subEdge)
{
    int hostId = 0;
    subEdge.GetHostEntityID(hostId);
    return hostId;
}

std::string getTopologyPersistentId(int vtkId, gsc::VTKEntityType& kind)
{
    const auto entity = getGSCEntity<gsc::QEFIVTKTopologyEntityInterface>(vtkId);
    if (!entity)
        return {};
    // The kind is read before the persistent id, so a caller can receive a kind together with an
    // empty string.
    entity->GetEntityType(kind);
    std::string persistentId;
    return entity->GetPersistentID(persistentId).isOk() ? persistentId : std::string();
}

} // namespace kvr::zolt::plugin::geometry
