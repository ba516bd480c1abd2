// The engineering object model of one open document, as the rest of the host sees it.
//
// Work on different parts may run on different threads at once, as may all lookups. The assembly structure, the
// history and closing belong to one thread.
#pragma once

#include "appfw/entity.h"
#include "eom/extension.h"
#include "eom/geometry.h"
#include "eom/model.h"
#include "host/objectmodel/history.h"

#include <memory>

namespace kvr::zolt::host {

namespace objectmodel {
class Project;
class Services;
} // namespace objectmodel

// The managers that make the display objects which bodies and connectors aggregate. Without one, its objects have none.
struct ExtensionFactories
{
    QEFSmartPointer<EOM::IEOMExtensionFactoryInterface> body;
    QEFSmartPointer<EOM::IEOMExtensionFactoryInterface> seedPoint;
    QEFSmartPointer<EOM::IEOMExtensionFactoryInterface> tie;
};

class ObjectModel
{
public:
    // Starts with an empty model open.
    ObjectModel();
    ~ObjectModel();
    ObjectModel(const ObjectModel&) = delete;
    ObjectModel& operator=(const ObjectModel&) = delete;

    // The services to publish. They stay the same from one model to the next.
    QEFIService eom() const;
    QEFIService pfw() const;
    QEFIService baseManagers() const;

    void setExtensionFactories(ExtensionFactories factories);

    // Replaces the model by an empty one.
    void open();
    // Deletes every object, trashed or not. Objects that are still held answer `isDeleted`.
    void close();

    // Both are empty while no model is open.
    QEFSmartPointer<EOM::IEOMModelInterface> model() const;
    // The root assembly, at the top of the application's tree.
    appfw::EntityPtr rootEntity() const;

    // The live part or body that is bound to the id, else the id's geometry object, else empty.
    QEFSmartPointer<EOM::IEOMObjectInterface> findByVtkId(int vtkId) const;
    QEFSmartPointer<EOM::IEOMGeometryInterface> findGeometry(int vtkId) const;

    // Makes a body one that is drawn from its stored tessellation, or a loaded one again.
    static void setGeometryLoaded(const QEFSmartPointer<EOM::IEOMGeomBodyInterface>& body, bool loaded);

    objectmodel::History& history();

private:
    std::unique_ptr<objectmodel::Project> m_project;
    std::unique_ptr<objectmodel::Services> m_services;
};

} // namespace kvr::zolt::host
