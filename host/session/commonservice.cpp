/*
 * Answers application-wide geometry requests by passing each one to the session that is active at
 * the moment of the call, or to the application the object was built with. It keeps no session of
 * its own between calls. Lookups by reference or id go to the active session; name lookup, the
 * bulk services, undo and redo go through the application. Undo, redo and the lookups by reference
 * or id report GEOM_ERR_NO_GEOM_SESSION when there is nothing open to ask.
 */
#include "host/session/commonservice.h"

#include "eom/geometry.h"
#include "geomutil/commonservice.h"
#include "geomutil/errors.h"
#include "geomutil/utility.h"
#include "host/session/application.h"
#include "host/session/stepcommand.h"
#include "host/support/callmonitor.h"

namespace kvr::zolt::host {

using namespace plugin::geometry;

namespace {

QEFResult_22_3 noSession()
{
    return geomError(GEOM_ERR_NO_GEOM_SESSION);
}

class CommonService final
    : public QEFObject<QEFIGeomCommonServiceInterface, QEFIGeomPluginBusLogicInterface, QEFIGeomInitiliazerInterface>
{
public:
    explicit CommonService(Application& application) : m_application(application) {}

    QEFResult_22_3 getGeomSession(QEFSmartPointer<QEFIGeomSessionInterface>& session) override
    {
        // Emptied first, so that a pointer from an earlier session does not survive if the call
        // ends before the assignment.
        session.reset();
        HOST_FALLIBLE();
        session = Utility::activeGeomSession();
        // Having no active session is no error here, so the caller has to test the pointer as well
        // as the result.
        return {};
    }

    QEFResult_22_3 getEOMObject(const EntityReference& reference, GeomSession::GeometryPtr& geometry) override
    {
        HOST_FALLIBLE();
        const auto session = Utility::activeGeomSession();
        return session ? session->getEOMGeometryByReference(reference, geometry) : noSession();
    }

    QEFResult_22_3 getEntityById(int vtkId, appfw::EntityPtr& entity) override
    {
        HOST_FALLIBLE();
        const auto session = Utility::activeGeomSession();
        return session ? session->findEntityById(vtkId, entity) : noSession();
    }

    appfw::EntityPtr getEntityByName(const std::string& name) override
    {
        int vtkId = 0;
        return m_application.core().session()->GetEntityIDByName(name, vtkId).isOk() ? m_application.entity(vtkId)
                                                                                     : nullptr;
    }

    QEFIService getBulkTransformService() override
    {
        // __func__ is expanded here and not inside canOffer, so the monitor is asked about the
        // name of this method.
        return canOffer(__func__) ? makeBulkTransform(m_application) : nullptr;
    }

    QEFIService getBulkCloneService() override { return canOffer(__func__) ? makeBulkClone(m_application) : nullptr; }

    QEFResult_22_3 undo() override
    {
        HOST_FALLIBLE();
        return m_application.isOpen() ? makeStepCommand(m_application, OperationId::Edit)->undo() : noSession();
    }

    QEFResult_22_3 redo() override
    {
        HOST_FALLIBLE();
        return m_application.isOpen() ? makeStepCommand(m_application, OperationId::Edit)->redo() : noSession();
    }

    QEFResult_22_3 getRegisteredTypeName(int typeId, std::string& name) override
    {
        HOST_FALLIBLE();
        // The name is overwritten in either case; an empty one is what marks an id as
        // unregistered.
        name = GeomUtilGetTypeNameById(typeId);
        return name.empty() ? geomError(GEOM_ERR_OBJECT_NOT_FOUND, typeId) : QEFResult_22_3();
    }

private:
    bool canOffer(std::string_view service) const { return m_application.isOpen() && !CallMonitor::fails(service); }

    Application& m_application;
};

} // namespace

QEFIService makeCommonService(Application& application)
{
    return asService(makeObject<CommonService>(application));
}

} // namespace kvr::zolt::host
