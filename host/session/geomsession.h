// The geometry session of one open document: the link between the geometry core, the object model and the display
// model. It answers the product's lookups, and after every operation it hands the core's changes to the display model.
#pragma once

#include "eom/geometry.h"
#include "eom/structure.h"
#include "geomutil/entitytypes.h"
#include "geomutil/geomsession.h"
#include "geomutil/operationid.h"
#include "host/geometry/changes.h"
#include "host/session/highlightmap.h"
#include "host/session/updatestatus.h"
#include "lumivane/interfaces/displaymodel.h"

#include <functional>
#include <unordered_map>

namespace kvr::zolt::host {

class Application;
class GeometryCore;

class GeomSession final
    : public QEFObject<plugin::geometry::QEFIGeomSessionInterface, plugin::geometry::QEFIGeomSessionHelperInterface>
{
public:
    using IdList = QEFSequence<int>;
    using GeometryPtr = QEFSmartPointer<EOM::IEOMGeometryInterface>;
    using OperationId = plugin::geometry::OperationId;

    explicit GeomSession(Application& application);

    // An empty model lets go of all that the session holds of the product.
    void setDisplayModel(const plugin::geometry::DisplayModelPtr& model);
    HighlightMap& highlightMap() { return *m_highlightMap; }
    bool isUndoInProgress() const { return m_undoInProgress; }
    bool isModified() const { return m_modified; }
    void blockRemoval(bool blocked) { m_removalBlocked = blocked; }

    // The one sketch that is shown, and that sketch lookups search; 0 closes it.
    QEFResult_22_3 showSketch(int sketchId, bool adjustView = false);

    // The object model's side of a VTK id; each is empty when there is none.
    QEFSmartPointer<EOM::IEOMPartInterface> partObject(int partId);
    QEFSmartPointer<EOM::IEOMGeomBodyInterface> bodyObject(int bodyId);
    // Made on first request.
    GeometryPtr geometryObject(int vtkId);

    // Runs `change` as one undo step of the core and updates the display model. A failure or an exception rolls
    // the step back.
    QEFResult_22_3 runOperation(OperationId operation, gsc::OperationMarkKind kind,
                                const std::function<QEFResult_22_3()>& change);
    // Take back or repeat the core's latest step, under the caller's operation identifier.
    QEFResult_22_3 undoStep();
    QEFResult_22_3 redoStep();
    // Hands the display model what has changed in the core since it was last told.
    void updateDisplayModel();
    // What the latest update named as affected: objects that depend on the changed parts, and on the changed bodies.
    const EOM::IEOMObjectSequence& changedDependents() const { return m_changedDependents; }
    const EOM::IEOMObjectSequence& changedAssociations() const { return m_changedAssociations; }

    QEFSmartPointer<gsc::QEFIGSCSessionInterface> getGSCSession() override;
    QEFSmartPointer<gsc::GSCIQueryToolInterface> getGSCQueryTool() override;
    QEFSmartPointer<gsc::GSCIModifyToolInterface> getGSCModifyTool() override;
    QEFResult_22_3 getDisplayModel(plugin::geometry::DisplayModelPtr& model) override;
    plugin::geometry::DisplayModelPtr getDisplayModelForId(int vtkId) override;
    QEFResult_22_3 getPFW(QEFSmartPointer<CAEData::IPFWInterface>& framework) override;
    QEFResult_22_3 getHighlightIdxMapService(
        QEFSmartPointer<plugin::geometry::QEFIGeomVTKId2HighlightIdxMapServiceInterface>& map) override;
    QEFResult_22_3 getModelUpdateStatusManager(
        QEFSmartPointer<plugin::geometry::QEFIGeomModelUpdateStatusManagerServiceInterface>& manager) override;
    QEFResult_22_3 createDisplayLayer(plugin::geometry::DisplayLayerKind kind,
                                      QEFSmartPointer<ddm::QEFIDisplayLayerAdapterInterface>& layer) override;

    QEFIService getVTKEntity(int vtkId) override;
    QEFResult_22_3 getActiveSketch(QEFSmartPointer<gsc::QEFIVTKSketch2DInterface>& sketch) override;
    QEFResult_22_3 getPersistentIdById(int vtkId, std::string& persistentId) override;
    QEFResult_22_3 getIdByPersistentId(const std::string& persistentId, int& vtkId) override;
    QEFResult_22_3 getEntityReferenceById(int vtkId, EntityReference& reference) override;
    QEFResult_22_3 getDisplayEntityById(int vtkId, appfw::EntityPtr& entity) override;
    QEFResult_22_3 findEntityById(int vtkId, appfw::EntityPtr& entity) override;
    QEFResult_22_3 bindEntityToId(int vtkId, const appfw::EntityPtr& entity) override;
    QEFSmartPointer<EOM::IEOMObjectInterface> getEOMObjectById(int vtkId) override;
    QEFResult_22_3 getEOMGeometryByReference(const EntityReference& reference, GeometryPtr& geometry) override;
    QEFResult_22_3 createIGeometries(const IdList& bodyIds) override;
    QEFResult_22_3 applyIdList(const IdList& vtkIds, std::int64_t argument) override;

    QEFResult_22_3 beforeTopologyChange(int flags) override;
    QEFResult_22_3 cancelTopologyChange(const QEFResult_22_3& result, int flags) override;
    QEFResult_22_3 afterTopologyChange(const QEFResult_22_3& result, int flags) override;
    QEFResult_22_3 closeOperationMark(int mark) override;
    QEFResult_22_3 processPointBodyIds(const IdList& bodyIds) override;
    QEFResult_22_3 setModified(bool modified) override;
    void setUndoInProgress(bool inProgress) override;
    QEFResult_22_3 onUndoCommandRemoved(int steps) override;
    QEFResult_22_3 undoRegionStep() override;
    QEFResult_22_3 redoRegionStep() override;

    QEFResult_22_3 propagateContiguousFaces(const IdList& seeds, IdList& faces, IdList& boundary, bool& done,
                                            IdList& nextSeeds) override;
    QEFResult_22_3 propagateContiguousEdges(const IdList& seeds, plugin::geometry::ContiguousEdgeLists& edges,
                                            IdList& boundary, bool& done, IdList& nextSeeds) override;
    QEFResult_22_3 pickContiguousVertices(const IdList& seeds, IdList& vertices) override;

    QEFResult_22_3 getMarkerLocations(const EntityReference& owner,
                                      QEFSequence<plugin::geometry::MarkerLocationRecord>& markers) override;
    QEFResult_22_3 getMarkerGeometry(const EntityReference& marker, gsc::GSCPointStruct& position,
                                     gsc::GSCPointStruct& firstVector, gsc::GSCPointStruct& secondVector) override;

    QEFResult_22_3 writeEntityScript(const EntityReference& reference, UnicodeString& variable,
                                     UnicodeString& script) override;
    QEFResult_22_3 writeCollectionScript(const QEFSequence<EntityReference>& references, UnicodeString& variable,
                                         UnicodeString& script) override;

    std::int64_t getPackedColor(std::int64_t colorIndex, std::int64_t, std::int64_t) override { return colorIndex; }
    bool isVertexDisplayOn() override;
    bool isRemovalBlocked() override { return m_removalBlocked; }

private:
    appfw::EntityPtr displayEntity(int vtkId);
    int typeIdOf(int vtkId);
    plugin::geometry::GeomPluginEntityType edgeTypeOf(int edgeId);
    GeometryPtr makeSeedConnector(int hardPointId);

    QEFResult_22_3 replayStep(gsc::OperationMarkKind kind);
    void rollBack();
    void mirrorNewParts(const IdList& partIds);
    void trashParts(const IdList& partIds);
    void forgetStaleHighlights(const gsc::GSCOperationResult& regions);
    void updateBodies(const GeometryChanges& changes);
    void updateConnections(const GeometryChanges& changes);
    void updateReferenceGeometry(const GeometryChanges& changes);
    void finishUpdate();

    QEFResult_22_3 scriptExpression(const EntityReference& reference, UnicodeString& expression);

    Application& m_application;
    GeometryCore& m_core;
    plugin::geometry::DisplayModelPtr m_model;
    QEFSmartPointer<HighlightMap> m_highlightMap = makeObject<HighlightMap>();
    QEFSmartPointer<UpdateStatus> m_updateStatus = makeObject<UpdateStatus>();
    std::unordered_map<int, appfw::EntityPtr> m_boundEntities;
    EOM::IEOMObjectSequence m_changedDependents;
    EOM::IEOMObjectSequence m_changedAssociations;
    int m_activeSketch = 0;
    bool m_stepDelivered = false; // the display model knows of a step that can still be rolled back
    bool m_undoInProgress = false;
    bool m_modified = false;
    bool m_removalBlocked = false;
};

} // namespace kvr::zolt::host
