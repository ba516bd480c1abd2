#include "lumivane/common/sessiontools.h"

namespace kvr::zolt::plugin::geometry {

GeomSessionPtr geomSessionOf(const CommonServicePtr& commonService)
{
    GeomSessionPtr session;
    return commonService && commonService->getGeomSession(session).isOk() ? session : nullptr;
}

GeomSessionPtr anyGeomSessionOf(const CommonServicePtr& commonService)
{
    GeomSessionPtr session;
    if (commonService)
        commonService->getGeomSession(session);
    return session;
}

GeomSessionPtr geomSessionOf(const DisplayModelPtr& model)
{
    return model ? quietCast<QEFIGeomSessionInterface>(model->getGeometrySession()) : nullptr;
}

SessionTools::SessionTools(const CommonServicePtr& commonService)
{
    if (commonService)
        sessionResult = commonService->getGeomSession(session);
    if (!sessionResult.isOk())
        session.reset();
    if (!session)
        return;
    gscSession = session->getGSCSession();
    queryTool = session->getGSCQueryTool();
    modifyTool = session->getGSCModifyTool();
    if (!session->getDisplayModel(displayModel).isOk())
        displayModel.reset();
}

} // namespace kvr::zolt::plugin::geometry
