#include "geomutil/idinfo.h"

#include "geomutil/entitytypes.h"

namespace kvr::zolt::plugin::geometry::Utility {

QEFSequence<int> GeomIDInfo::getRelatedTopologyListOfEntity(int vtkId, gsc::VTKEntityType kind)
{
    gsc::GSCLongList related;
    if (m_queryTool && m_queryTool->GSCGetVTKTopologyChildren(vtkId, kind, related).isOk() && related.empty())
        m_queryTool->GetTopologyParents(vtkId, kind, related);
    return related;
}

std::string EntityInfo::getInfo(int vtkId)
{
    gsc::VTKEntityType kind{};
    if (!m_queryTool || !m_queryTool->GetEntityTypeByID(vtkId, kind).isOk())
        return GeomIDInfo::getInfo(vtkId);
    return GeomUtilGetTypeNameById(GeomUtilGetRegisterEntityTypeIdByGSCTypeId(kind)) + "#" + GeomIDInfo::getInfo(vtkId);
}

} // namespace kvr::zolt::plugin::geometry::Utility
