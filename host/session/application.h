// The host, put together: it publishes the framework, the object model, the geometry core and the display, starts the
// component, and holds one document. Its commands go the way that an application's would. One may live at a time.
#pragma once

#include "appfw/transformmath.h"
#include "geomutil/errors.h"
#include "host/display/display.h"
#include "host/framework/framework.h"
#include "host/geometry/core.h"
#include "host/objectmodel/objectmodel.h"
#include "host/session/facepairs.h"
#include "host/session/geomsession.h"
#include "host/session/tiehelper.h"
#include "host/session/trashbin.h"
#include "lumivane/interfaces/displayservice.h"

namespace kvr::zolt::host {

class Application
{
public:
    using Entities = QEFSequence<appfw::EntityPtr>;
    using LoadMode = plugin::geometry::LoadMode;
    using OperationId = plugin::geometry::OperationId;
    using ServicePtr = QEFSmartPointer<plugin::geometry::QEFIGeometryDisplayServiceInterface>;

    // Throws when the component does not start. The sink hears every message from now on, also from a load's threads.
    explicit Application(QEFComponentInit startComponent,
                         plugin::geometry::GeomPluginErrorHandler::Sink messageSink = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Framework& framework() { return m_framework; }
    ObjectModel& objectModel() { return m_objectModel; }
    GeometryCore& core() { return m_core; }
    Display& display() { return m_display; }
    FacePairs& facePairs() { return m_facePairs; }
    const ServicePtr& service() const { return m_service; }

    // Publishes a service under a name, or withdraws the name for an empty one. Answers what was there before.
    QEFIService replaceService(std::string_view name, const QEFIService& service);

    // The document. Its geometry is put into the core first, by importing a file or by building it in code.

    // Shows all that the core holds: startSession, mirrorStructure, loadParts(ImportAll) and showContents.
    QEFResult_22_3 open();
    // Opens the document again as a stored one, with a new display model over the same core and object model:
    // startSession, loadParts and showContents. Without a list, the modes that take one load every part.
    QEFResult_22_3 reopen(LoadMode mode = LoadMode::RestoreAll, const Ids& partIds = {});
    // Leaves an empty core and an empty object model.
    void close();

    // A new session with a new display model that holds nothing yet. An earlier session ends, and its undo steps go.
    QEFResult_22_3 startSession();
    // Makes the object model's parts, assemblies and instances after the core's.
    QEFResult_22_3 mirrorStructure();
    // The file counts as being opened for the time of RestoreAll. `partIds` is the model's own argument.
    QEFResult_22_3 loadParts(LoadMode mode, QEFSequence<int>& partIds);
    // Has the display pull the loaded bodies, and adds the ties, seed points and datums.
    void showContents();

    bool isOpen() const { return bool(m_session); }
    // Throws while no document is open.
    GeomSession& session();
    const plugin::geometry::DisplayModelPtr& model() const { return m_model; }

    // The entity of a VTK id, by way of its reference and its type's manager; empty when there is none.
    appfw::EntityPtr entity(int vtkId);
    // The manager that is registered for the entity's type; empty when there is none.
    EntityFramework::ManagerPtr managerOf(const appfw::EntityPtr& entity);

    // Commands. One that succeeds is one undo step. The first entity's manager is asked for the whole list.
    QEFResult_22_3 remove(const Entities& entities);
    QEFResult_22_3 clone(const Entities& bodies, QEFSequence<EntityReference>& copies);
    QEFResult_22_3 transform(const Entities& bodies, const appfw::Transform& transform);
    // Any change through the core's modeler, as another part of the application would make it.
    QEFResult_22_3 edit(const std::function<void(Modeler&)>& change, OperationId operation = OperationId::Edit);
    QEFResult_22_3 undo() { return m_framework.undoStack().undo(); }
    QEFResult_22_3 redo() { return m_framework.undoStack().redo(); }

    // These are no undo steps. An entity that deletes itself does so outside the undo history, and ends it.
    QEFResult_22_3 deleteEntity(const appfw::EntityPtr& entity);
    QEFResult_22_3 setVisible(const appfw::EntityPtr& entity, bool visible);

private:
    void publishServices();
    void startService(QEFComponentInit startComponent);
    void stopService();
    void endSession();
    QEFSequence<int> partsToLoad(LoadMode mode, const Ids& partIds) const;

    template <class Manager, class Call>
    QEFResult_22_3 runOnManager(const Entities& entities, Call call);

    QEFSmartPointer<QEFServiceRegistry> m_registry = makeObject<QEFServiceRegistry>();
    GeometryCore m_core;
    Framework m_framework{*m_registry};
    ObjectModel m_objectModel;
    Display m_display{m_framework, *m_registry};
    FacePairs m_facePairs{m_core};
    TieHelper m_tieHelper{*this};
    TrashBin m_trashBin{*this};
    ServicePtr m_service;
    QEFSmartPointer<GeomSession> m_session;
    plugin::geometry::DisplayModelPtr m_model;
};

} // namespace kvr::zolt::host
