// The geometry session and what it hands out, fetched anew by every operation of a manager.
#pragma once

#include "geomutil/commonservice.h"
#include "geomutil/geomsession.h"
#include "gsc/modifytool.h"
#include "gsc/querytool.h"
#include "gsc/session.h"
#include "lumivane/interfaces/displaymodel.h"

namespace kvr::zolt::plugin::geometry {

using CommonServicePtr = QEFSmartPointer<QEFIGeomCommonServiceInterface>;
using GeomSessionPtr = QEFSmartPointer<QEFIGeomSessionInterface>;

// Empty without a common service, and when asking it fails.
GeomSessionPtr geomSessionOf(const CommonServicePtr& commonService);
// Whatever session the common service hands out, whether or not it reports a failure with it.
GeomSessionPtr anyGeomSessionOf(const CommonServicePtr& commonService);
// Empty without a model.
GeomSessionPtr geomSessionOf(const DisplayModelPtr& model);

// Whatever cannot be had is empty; without a session, everything is.
struct SessionTools
{
    explicit SessionTools(const CommonServicePtr& commonService);

    bool hasCoreTools() const { return gscSession && queryTool && modifyTool; }

    QEFResult_22_3 sessionResult = QEFResult_22_3::notImplemented(); // of asking the common service for the session
    GeomSessionPtr session;
    QEFSmartPointer<gsc::QEFIGSCSessionInterface> gscSession;
    QEFSmartPointer<gsc::GSCIQueryToolInterface> queryTool;
    QEFSmartPointer<gsc::GSCIModifyToolInterface> modifyTool;
    DisplayModelPtr displayModel;
};

} // namespace kvr::zolt::plugin::geometry
