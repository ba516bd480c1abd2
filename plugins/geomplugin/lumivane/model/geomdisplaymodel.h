// The display model of one geometry session: the registry and the builder of its display objects.
#pragma once

#include "geomutil/geomsession.h"
#include "lumivane/generated/bases.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayModel final : public generated::GeomDisplayModelBase
{
public:
    GeomDisplayModel(QEFIFactoryAccess* factoryAccess, const QEFSmartPointer<QEFIGeomSessionInterface>& session);

    // As registerDisplayEntity, but the new object takes the place of one that is registered already.
    void replaceDisplayEntity(int vtkId, const appfw::EntityPtr& entity);

    // QEFIGeometryDisplayModelInterface
    QEFIService getGeometrySession() override;
    QEFIService getDisplayDataManager() override;
    QEFResult_22_3 initialize() override;
    QEFResult_22_3 getDocumentRootVTKId(int& vtkId) override;
    QEFResult_22_3 getDocumentHandle(std::int64_t& handle) override;
    QEFSmartPointer<EOM::IEOMModelInterface> getEOMModel() override;
    ObjectPtr openEOMObjectByGUID(const QEFUUID& guid) override;
    bool hasNoPendingDeletes() override;
    void setChangeFlags(ChangeFlag flags) override;
    void setUndoRedoInProgress(bool inProgress) override;
    ChangeFlag getChangeFlags() override;
    QEFResult_22_3 updateFromGeometryChanges(const Ids& deletedIds, const Ids& createdIds, const Ids& modifiedIds,
                                             UpdateMode updateMode) override;
    QEFResult_22_3 moveEntitiesToTrashBin() override;
    QEFResult_22_3 emptyOperation18() override;
    DisplayEntityPtr getDisplayEntityByVTKId(int vtkId) override;
    appfw::EntityPtr getParentDisplayEntity(int vtkId) override;
    QEFResult_22_3 refreshAllDisplayEntities() override;
    QEFResult_22_3 emptyOperation22() override;
    QEFResult_22_3 closeDocument() override;
    QEFResult_22_3 deletePendingEntities() override;
    QEFResult_22_3 setDocumentHandle(std::int64_t handle) override;
    void removePendingDelete(int vtkId, Ids& bodyIds) override;
    QEFResult_22_3 buildPartDisplay(int partVtkId) override;
    QEFResult_22_3 applyTopologyColoring(bool on) override;
    void setAlternateEdgeKinds(bool on) override;
    bool getAlternateEdgeKinds() override;
    QEFResult_22_3 createSketchRoot(int sketchVtkId, bool adjustView) override;
    QEFResult_22_3 removeSketchRoot() override;
    QEFResult_22_3 createDatumRoot(int datumVtkId) override;
    QEFResult_22_3 removeDatumRoot() override;
    int getRegisteredEntityCount() override;
    UnicodeString getEntityTypeDisplayText(gsc::VTKEntityType kind) override;
    UnicodeString getTypeNameDisplayText(const std::string& typeTag) override;
    QEFResult_22_3 addDisplayEntities(const Ids& vtkIds) override;
    QEFResult_22_3 removeDisplayEntities(const Ids& vtkIds) override;
    int getPartColorIndex() override;
    QEFResult_22_3 buildObjectModelForGSCEntity(int vtkId, const InstancePtr& parent, const gsc::GSCMatrix& transform,
                                                QEFSequence<InstancePtr>& topInstances) override;
    QEFResult_22_3 getInstanceMasterRecords(const Ids& vtkIds, Ids& instanceIds,
                                            QEFSequence<gsc::GSCMasterRecord>& records) override;
    QEFResult_22_3 loadRootAssemblyParts(int fileRootAssemblyId, LoadMode mode, Ids& partIds) override;
    QEFResult_22_3 rebindPartVTKId(int vtkId, const gsc::GSCLongList& staleIds,
                                   const std::string& partPersistentId) override;
    void clearRelinkMap() override;
    QEFResult_22_3 buildAssemblyDisplayTree(const QEFSmartPointer<CAEData::IEntityReferenceListInterface>& references,
                                            Ids& vtkIds) override;
    QEFResult_22_3 applyPendingParentLinks() override;
    QEFResult_22_3 updateHardPoints(const Ids& deletedIds, const Ids& createdIds, const Ids& modifiedIds) override;
    void registerSeedPoint(int acornBodyId, int sourceBodyId, const appfw::EntityPtr& seedPoint) override;
    bool getSeedPointIds(int bodyVtkId, Ids& seedPointIds) override;
    bool findSeedPoint(int id, appfw::EntityPtr& seedPoint) override;
    bool collectSeedPointIdsUnder(int typeId, Ids& seedPointIds) override;
    void resetCount() override;
    int getCount() override;
    void countIfPositive(int value) override;
    QEFResult_22_3 updateGeomTies(const Ids& createdIds, const Ids& deletedIds, const Ids& modifiedIds,
                                  Ids& remainingIds) override;
    void registerTieEdge(int id, const appfw::EntityPtr& tieEdge, const UnicodeString& name,
                         const ObjectPtr& object) override;
    bool isBodyFlagged(int vtkId) override;
    bool isEdgeFlagged(int vtkId) override;
    QEFResult_22_3 findTieEdge(int id, appfw::EntityPtr& tieEdge) override;
    QEFResult_22_3 findEntityByEntityGuid(const ObjectPtr& object, appfw::EntityPtr& entity) override;
    QEFResult_22_3 collectTiedBodies(int bodyVtkId, Ids& bodyIds) override;
    Ids getBodyTieIds(int bodyVtkId) override;
    bool getTieCommonParent(int tieId, bool useCorePart, bool& flag) override;
    bool getTieCommonParentUndoAware(int tieId, bool useCorePart) override;
    QEFResult_22_3 updateGeomTieInstances(const Ids& tieIds, bool updateInstances) override;
    void clearAuxIGeometryList() override;
    void clearCreatedBodyList() override;
    QEFResult_22_3 updateAuxIGeometries(Objects& regions) override;
    QEFResult_22_3 getCreatedBodies(Objects& bodies) override;
    void clearChangedPartLists() override;
    void insertChangedPartInstance(const QEFSequence<InstancePtr>& instances) override;
    QEFResult_22_3 flushChangedParts(Objects& objects) override;
    appfw::EntityPtr getOrCreateInstanceBody(const ObjectPtr& body, const QEFUUID& instanceKey) override;
    appfw::EntityPtr removeInstanceBody(const ObjectPtr& body, const QEFUUID& instanceKey) override;
    QEFResult_22_3
    persistBodyAttributes(const QEFSequence<QEFSmartPointer<EOM::IEOMGeomBodyInterface>>& bodies) override;
    void setEOMInstance(const InstancePtr& instance) override;
    void resetCurSelectFilter() override;
    void cacheCurSelectFilter() override;
    QEFResult_22_3 markEntitiesUpdated(EntityUpdateKind kind, const Ids& bodyIds) override;
    QEFResult_22_3 markEntitiesDeleted(const Ids& bodyIds) override;
    void refreshBodyAndNotify(int vtkId) override;
    QEFResult_22_3 notifyUpdateStatus(int vtkId) override;
    QEFResult_22_3 findEntityByGuid(const QEFUUID& guid, appfw::EntityPtr& entity) override;
    bool isEntityRemovable(int vtkId) override;
    bool isFaceShowHideEnabled() override;
    QEFSmartPointer<EOM::IEOMPartInterface> getApplicationEntity(int partVtkId) override;
    QEFResult_22_3 unregisterDisplayEntity(int vtkId) override;
    QEFResult_22_3 registerDisplayEntity(int vtkId, const appfw::EntityPtr& entity) override;
    appfw::EntityPtr createDisplayEntityForVTKId(int vtkId, const appfw::EntityPtr& parent) override;
    QEFResult_22_3 notifyCumulatedEntityEvent(const QEFSequence<appfw::EntityPtr>& entities,
                                              CumulatedEventKind kind) override;
    UnicodeString getBodyDisplayName(const QEFSmartPointer<gsc::QEFIVTKEntityInterface>& body) override;
    int getPartVTKId(const appfw::EntityPtr& entity) override;
    void addPendingEntity(int bodyVtkId, const GeometryPtr& geometry) override;
    void addToFirstTrashList(const Objects& objects) override;
    void addToSecondTrashList(const Objects& objects) override;
    void unpackRGB(std::int64_t value, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue) override;
    QEFResult_22_3 setEntityVisibility(const appfw::EntityPtr& entity, const QEFAny_22_3& visible) override;
    QEFResult_22_3 getKindColor(int category, ddm::DisplayAttributeValue& style) override;
    bool markTieGlyphsRegistered(bool registered) override;
    QEFResult_22_3 processEventLists(const Ids& createdIds, const Ids& deletedIds, const Ids& modifiedIds) override;

    // QEFIObjectIdManagerInterface
    QEFResult_22_3 getEntityById(const EntityReference& reference,
                                 QEFSmartPointer<CAEData::IPersistentObjectInterface>& object) override;
    QEFResult_22_3 getEntityByReference(const EntityReference& reference,
                                        QEFSmartPointer<EOM::IEOMGeometryInterface>& geometry) override;
    QEFResult_22_3 getEntityByPersistentId(const std::string& persistentId,
                                           QEFSmartPointer<EOM::IEOMGeometryInterface>& geometry) override;
    QEFResult_22_3 getPersistentIdByReference(const EntityReference& reference, std::string& persistentId) override;
    QEFResult_22_3 getPersistentIdById(int vtkId, std::string& persistentId) override;
    QEFResult_22_3 getIdByPersistentId(const std::string& persistentId, int& vtkId) override;
    QEFResult_22_3 bindEntityToId(int vtkId, const appfw::EntityPtr& entity) override;

    // QEFIGeometryIdHandlerInterface
    QEFResult_22_3 getVTKIdFromReference(const EntityReference& reference, int& vtkId) override;
    QEFResult_22_3 resolveReference(const EntityReference& reference, EntityReference& resolved) override;
    QEFResult_22_3 applyIdList(const QEFSequence<int>& vtkIds, std::int64_t argument) override;
    QEFResult_22_3 reservedIdOperation() override;

    // IURCommandInterface
    QEFResult_22_3 redo() override;
    QEFResult_22_3 undo() override;
    UnicodeString getDescription() override;

    // QEFIEventListenerInterface
    bool handleEvent(const QEFEvent& event) override;
};

} // namespace kvr::zolt::plugin::geometry
