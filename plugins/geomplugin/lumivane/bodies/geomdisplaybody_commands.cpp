// What the application's commands do with a single body: measure from it and copy it.
#include "lumivane/bodies/geomdisplaybody.h"

#include "geomutil/errors.h"
#include "geomutil/geomsession.h"
#include "lumivane/common/distancemeasurer.h"
#include "lumivane/common/sessiontools.h"

namespace kvr::zolt::plugin::geometry {

namespace {

// One whole operation; closing its mark updates the display model. Answers the id of the copy, or 0.
int copyInCore(QEFIGeomSessionInterface& session, const CoreTools& core, int bodyId, std::string_view sourceFile,
               int line)
{
    core.session->ClearRerenderEntities();
    core.session->PrepareOperation();
    session.beforeTopologyChange(0);
    int mark = 0;
    core.session->OpenOperationMark(gsc::OperationMarkKind::CopyBodies, mark);

    int copyId = 0;
    const auto result = ShowGSCErrorEx(core.modifyTool->GSCModelingSolidCopy(bodyId, copyId),
                                       "modifyTool->GSCModelingSolidCopy(m_vtkId, duplicateBodyId)", sourceFile, line);
    const bool copied = result.isOk() && copyId > 0;
    if (copied)
        session.processPointBodyIds({});
    session.afterTopologyChange(result, 0);
    session.closeOperationMark(mark);
    return copied ? copyId : 0;
}

} // namespace

QEFResult_22_3 GeomDisplayBody::measureDistance(void* context, const MeasurablePtr& other,
                                                gsc::GSCPointStruct& locationOnOther,
                                                gsc::GSCPointStruct& locationOnThis, double& distance)
{
    static DistanceMeasurer measurer({.sourceFile = sourceFile,
                                      .reportsLocationFailures = true,
                                      .handsOverRegisteredEntity = true,
                                      .refusesNonEntities = true});
    return measurer.measure(*this, context, other, locationOnOther, locationOnThis, distance);
}

QEFResult_22_3 GeomDisplayBody::clone(EntityReference& copy)
{
    const auto model = m_displayModel;
    const GeomSessionPtr session = geomSessionOf(model);
    const CoreTools core;
    if (!session || !core.isComplete())
        return Result::notImplemented();

    const bool updateAnnounces = hasAny(model->getChangeFlags(), ChangeFlag::PublishEvents);
    const int copyId = copyInCore(*session, core, m_vtkId, sourceFile, noLine);
    if (copyId == 0 || !m_parent)
        return Result::notImplemented();
    const auto copiedBody = quietCast<appfw::IEntityInterface>(model->getDisplayEntityByVTKId(copyId));
    if (!copiedBody)
        return Result::notImplemented();

    copy = copiedBody->getEntityReference();
    if (!updateAnnounces)
        model->notifyCumulatedEntityEvent({copiedBody}, CumulatedEventKind::Add);
    return {};
}

} // namespace kvr::zolt::plugin::geometry
