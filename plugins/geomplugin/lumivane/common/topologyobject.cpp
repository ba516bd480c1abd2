#include "lumivane/common/topologyobject.h"

#include <algorithm>

namespace kvr::zolt::plugin::geometry {

QEFResult_22_3 SelfDeletion::run(appfw::IEntityInterface& parent, int doomedId) const
{
    if (std::ranges::count(parentTags, toUtf8(parent.getEntityTypeName())) == 0)
        return showResult(geomError(GEOM_ERR_GENERAL, refusal, refusalLine, sourceFile), Severity::Error);

    if (const auto session = getCoreSession())
        ShowGSCErrorEx(session->ClearRerenderEntities(), "spGSCSession->ClearRerenderEntities()", sourceFile,
                       clearLine);
    const auto modifyTool = getModifyTool();
    if (!modifyTool)
        return geomError(GEOM_ERR_VTK_ENTITY_NOT_FOUND);
    return ShowGSCErrorEx(modifyTool->GSCDeleteTopology({doomedId}), deleteCall, sourceFile, deleteLine);
}

appfw::RecordableCall TopologyRecording::callFor(int vtkId) const
{
    const QueryToolPtr queryTool = getQueryTool();
    const CoreEntityPtr entity = vtkId > 0 && getCoreSession() ? getGSCEntity(vtkId, queryTool) : nullptr;
    if (!entity)
        return {};
    const gsc::VTKEntityType kind = coreKindOf(*entity);
    if (!isSketchKind(kind))
        return makeGetByLabelingCommand(typeTag, vtkId);

    gsc::VTKEntityType unusedType{};
    QEFSequence<double> points;
    if (!queryTool->GetSketchEntity2DPointSeq(vtkId, unusedType, points).isOk())
        return {};
    return makeManagerCall(
        typeTag, sketchOperation,
        {{sketchTypeArgument, QEFAny_22_3(scriptTypeOf(kind))}, {"point2DSeq", QEFAny_22_3(points)}});
}

} // namespace kvr::zolt::plugin::geometry
