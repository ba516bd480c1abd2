// The display model of one geometry session: the registry and the builder of its display objects. The service makes
// it; display objects and managers reach it through its interfaces. Its operations lie in one file per concern, named
// in the headings below.
//
// Everything runs on the caller's thread, except for the workers of a parallel load. They may use the registry, the
// service getters, the master cache and the adders of the trash lists.
//
// Many operations keep a running result: each step's result replaces it, so a later success hides an earlier failure.
// Steps that only sometimes have a result take it as `running`.
#pragma once

#include "appfw/baseplugin.h"
#include "appfw/entityframework.h"
#include "appfw/frameworkaccess.h"
#include "appfw/viewport.h"
#include "ddm/datamanager.h"
#include "eom/geometry.h"
#include "eom/model.h"
#include "eom/structure.h"
#include "geomutil/commonservice.h"
#include "geomutil/entitytypes.h"
#include "geomutil/geomsession.h"
#include "geomutil/selectfilter.h"
#include "geomutil/serviceutility.h"
#include "gsc/assembly.h"
#include "lumivane/common/coreaccess.h"
#include "lumivane/common/eomaccess.h"
#include "lumivane/generated/bases.h"
#include "lumivane/model/blackboard.h"
#include "lumivane/model/displayregistry.h"
#include "lumivane/model/eominstancemastermanager.h"
#include "lumivane/model/lazyservice.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <unordered_map>

namespace kvr::zolt::plugin::geometry {

class ColorGroup;
class GeomDisplayBody;
class GeomDisplaySeedPoint;

class GeomDisplayModel final : public generated::GeomDisplayModelBase
{
public:
    using Result = QEFResult_22_3;
    using EntityPtr = appfw::EntityPtr;
    using Entities = QEFSequence<EntityPtr>;
    using PartPtr = QEFSmartPointer<EOM::IEOMPartInterface>;
    using EOMBodyPtr = QEFSmartPointer<EOM::IEOMGeomBodyInterface>;
    using LayerPtr = QEFSmartPointer<ddm::QEFIDisplayLayerAdapterInterface>;
    using ReferenceListPtr = QEFSmartPointer<CAEData::IEntityReferenceListInterface>;

    GeomDisplayModel(QEFIFactoryAccess* factoryAccess, const QEFSmartPointer<QEFIGeomSessionInterface>& session);
    ~GeomDisplayModel() override;

    // Lifecycle, state and services (geomdisplaymodel.cpp)
    Result initialize() override;
    Result closeDocument() override;
    QEFIService getGeometrySession() override { return m_geomSession; }
    QEFIService getDisplayDataManager() override { return getD3DDMgr(); }
    QEFSmartPointer<EOM::IEOMModelInterface> getEOMModel() override;
    Result getDocumentRootVTKId(int& vtkId) override;
    Result getDocumentHandle(std::int64_t& handle) override;
    Result setDocumentHandle(std::int64_t handle) override;
    void setChangeFlags(ChangeFlag flags) override { m_changeFlags = flags; }
    ChangeFlag getChangeFlags() override { return m_changeFlags; }
    void setUndoRedoInProgress(bool inProgress) override { m_undoRedoInProgress = inProgress; }
    void setEOMInstance(const InstancePtr& instance) override { m_eomInstance = instance; }
    bool getAlternateEdgeKinds() override { return m_alternateEdgeKinds; }
    bool isFaceShowHideEnabled() override { return m_faceShowHideEnabled; }
    bool isEntityRemovable(int) override { return true; }
    bool markTieGlyphsRegistered(bool registered) override { return std::exchange(m_tieGlyphsRegistered, registered); }
    void resetCount() override { m_count = 0; }
    int getCount() override { return m_count; }
    void countIfPositive(int value) override { m_count += value > 0; }
    void cacheCurSelectFilter() override { m_selectFilter.cacheCurSelectFilter(); }
    void resetCurSelectFilter() override { m_selectFilter.resetCurSelectFilter(); }
    Result emptyOperation18() override { return {}; }
    Result emptyOperation22() override { return {}; }
    bool handleEvent(const QEFEvent& event) override;
    Result redo() override;
    Result undo() override;
    UnicodeString getDescription() override;
    // Asks the session for a packed colour; 0 without a session.
    virtual std::int64_t forwardSessionRequest(std::int64_t first, std::int64_t second, std::int64_t third);

    // The registry and the lookups (geomdisplaymodel_registry.cpp)
    Result registerDisplayEntity(int vtkId, const EntityPtr& entity) override;
    // As registerDisplayEntity, but the new object takes the place of one that is registered already.
    void replaceDisplayEntity(int vtkId, const EntityPtr& entity);
    Result unregisterDisplayEntity(int vtkId) override;
    // As unregisterDisplayEntity, even for an id that was registered since the last update.
    void discardDisplayEntity(int vtkId) { m_vtkIdRegistry.discard(vtkId); }
    int getRegisteredEntityCount() override { return static_cast<int>(m_vtkIdRegistry.size()); }
    DisplayEntityPtr getDisplayEntityByVTKId(int vtkId) override;
    EntityPtr getParentDisplayEntity(int vtkId) override;
    ObjectPtr openEOMObjectByGUID(const QEFUUID& guid) override;
    Result findEntityByGuid(const QEFUUID& guid, EntityPtr& entity) override;
    Result findEntityByEntityGuid(const ObjectPtr& object, EntityPtr& entity) override;
    PartPtr getApplicationEntity(int partVtkId) override;
    int getPartVTKId(const EntityPtr& entity) override;
    Result refreshAllDisplayEntities() override;

    // Conversions between ids, references and objects (geomdisplaymodel_ids.cpp)
    Result getEntityById(const EntityReference& reference,
                         QEFSmartPointer<CAEData::IPersistentObjectInterface>& object) override;
    Result getEntityByReference(const EntityReference& reference, GeometryPtr& geometry) override;
    Result getEntityByPersistentId(const std::string& persistentId, GeometryPtr& geometry) override;
    Result getPersistentIdByReference(const EntityReference& reference, std::string& persistentId) override;
    Result getPersistentIdById(int vtkId, std::string& persistentId) override;
    Result getIdByPersistentId(const std::string& persistentId, int& vtkId) override;
    Result bindEntityToId(int vtkId, const EntityPtr& entity) override;
    Result getVTKIdFromReference(const EntityReference& reference, int& vtkId) override;
    Result resolveReference(const EntityReference&, EntityReference&) override { return Result::notImplemented(); }
    Result applyIdList(const Ids& vtkIds, std::int64_t argument) override;
    Result reservedIdOperation() override { return Result::notImplemented(); }

    // Sketches, datums and seed points, which the model makes itself (geomdisplaymodel_building.cpp)
    EntityPtr createDisplayEntityForVTKId(int vtkId, const EntityPtr& parent) override;

    // Kinds and their texts (geomdisplaymodel_kinds.cpp)
    // 0 for a kind that has no display type. The id counts for faces and edges only.
    int getRegisteredTypeIdByVTKType(gsc::VTKEntityType kind, int vtkId);
    UnicodeString getEntityTypeDisplayText(gsc::VTKEntityType kind) override;
    UnicodeString getTypeNameDisplayText(const std::string& typeTag) override;
    UnicodeString getBodyDisplayName(const CoreEntityPtr& body) override;

    // Loading bodies, and storing what deferred ones are drawn from (geomdisplaymodel_loading.cpp)
    Result loadRootAssemblyParts(int fileRootAssemblyId, LoadMode mode, Ids& partIds) override;
    Result buildPartDisplay(int partVtkId) override;
    Result rebindPartVTKId(int vtkId, const Ids& staleIds, const std::string& partPersistentId) override;
    void clearRelinkMap() override { m_relinkMap.clear(); }
    Result persistBodyAttributes(const QEFSequence<EOMBodyPtr>& bodies) override;

    // The core's structure mirrored in the object model (geomdisplaymodel_instances.cpp)
    Result buildObjectModelForGSCEntity(int vtkId, const InstancePtr& parent, const gsc::GSCMatrix& transform,
                                        QEFSequence<InstancePtr>& topInstances) override;
    Result getInstanceMasterRecords(const Ids& vtkIds, Ids& instanceIds,
                                    QEFSequence<gsc::GSCMasterRecord>& records) override;

    // The object model's structure mirrored in the core (geomdisplaymodel_assemblytree.cpp)
    Result buildAssemblyDisplayTree(const ReferenceListPtr& references, Ids& vtkIds) override;
    Result applyPendingParentLinks() override;

    // What a change leaves to be moved, trashed or deleted (geomdisplaymodel_trash.cpp)
    void addPendingEntity(int bodyVtkId, const GeometryPtr& geometry) override;
    void addToFirstTrashList(const Objects& objects) override;
    void addToSecondTrashList(const Objects& objects) override;
    Result moveEntitiesToTrashBin() override;
    bool hasNoPendingDeletes() override { return m_pendingDeleteEntities.empty(); }
    Result deletePendingEntities() override;
    void removePendingDelete(int vtkId, Ids& bodyIds) override;

    // Seed points and ties by id, and what the core knows of a body's ties (geomdisplaymodel_connections.cpp)
    void registerSeedPoint(int acornBodyId, int sourceBodyId, const EntityPtr& seedPoint) override;
    bool findSeedPoint(int id, EntityPtr& seedPoint) override;
    bool getSeedPointIds(int bodyVtkId, Ids& seedPointIds) override;
    bool collectSeedPointIdsUnder(int typeId, Ids& seedPointIds) override;
    void registerTieEdge(int id, const EntityPtr& tieEdge, const UnicodeString& name, const ObjectPtr& object) override;
    Result findTieEdge(int id, EntityPtr& tieEdge) override;
    Ids getBodyTieIds(int bodyVtkId) override;
    Result collectTiedBodies(int bodyVtkId, Ids& bodyIds) override;
    bool isBodyFlagged(int vtkId) override;
    bool isEdgeFlagged(int vtkId) override;

    // Colours and visibility (geomdisplaymodel_appearance.cpp)
    int getPartColorIndex() override;
    void unpackRGB(std::int64_t value, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue) override;
    Result getKindColor(int category, ddm::DisplayAttributeValue& style) override;
    Result setEntityVisibility(const EntityPtr& entity, const QEFAny_22_3& visible) override;

    // Events and update-status notices (geomdisplaymodel_events.cpp)
    Result notifyCumulatedEntityEvent(const Entities& entities, CumulatedEventKind kind) override;
    void refreshBodyAndNotify(int vtkId) override;
    Result markEntitiesUpdated(EntityUpdateKind kind, const Ids& bodyIds) override;
    Result markEntitiesDeleted(const Ids& bodyIds) override;
    Result notifyUpdateStatus(int vtkId) override;

    // The update after a geometry change (geomdisplaymodel_update.cpp)
    Result updateFromGeometryChanges(const Ids& deletedIds, const Ids& createdIds, const Ids& modifiedIds,
                                     UpdateMode updateMode) override;
    Result getCreatedBodies(Objects& bodies) override;
    void clearCreatedBodyList() override { m_createdBodies.clear(); }

    // What depends on the geometry and follows it (geomdisplaymodel_dependents.cpp)
    Result updateAuxIGeometries(Objects& regions) override;
    void clearAuxIGeometryList() override { m_auxIGeometries.clear(); }
    void insertChangedPartInstance(const QEFSequence<InstancePtr>& instances) override;
    Result flushChangedParts(Objects& objects) override;
    void clearChangedPartLists() override;
    Result processEventLists(const Ids& createdIds, const Ids& deletedIds, const Ids& modifiedIds) override;

    // The bodies of single instances (geomdisplaymodel_instancebodies.cpp)
    EntityPtr getOrCreateInstanceBody(const ObjectPtr& body, const QEFUUID& instanceKey) override;
    EntityPtr removeInstanceBody(const ObjectPtr& body, const QEFUUID& instanceKey) override;

    // How edges are told apart (geomdisplaymodel_edgekinds.cpp)
    Result applyTopologyColoring(bool on) override;
    void setAlternateEdgeKinds(bool on) override;

    // The folders of sketches and datums (geomdisplaymodel_folders.cpp)
    Result createSketchRoot(int sketchVtkId, bool adjustView) override;
    Result removeSketchRoot() override;
    Result createDatumRoot(int datumVtkId) override;
    Result removeDatumRoot() override;
    Result addDisplayEntities(const Ids& vtkIds) override;
    Result removeDisplayEntities(const Ids& vtkIds) override;

    // Following hard points (geomdisplaymodel_hardpoints.cpp)
    Result updateHardPoints(const Ids& deletedIds, const Ids& createdIds, const Ids& modifiedIds) override;

    // Following ties (geomdisplaymodel_ties.cpp)
    Result updateGeomTies(const Ids& createdIds, const Ids& deletedIds, const Ids& modifiedIds,
                          Ids& remainingIds) override;

    // The groups of ties, and ties that change their common parent (geomdisplaymodel_tiegroups.cpp)
    bool getTieCommonParent(int tieId, bool useCorePart, bool& flag) override;
    bool getTieCommonParentUndoAware(int tieId, bool useCorePart) override;
    Result updateGeomTieInstances(const Ids& tieIds, bool updateInstances) override;

private:
    using CoreAssemblyPtr = QEFSmartPointer<gsc::QEFIVTKAssemblyModelInterface>;
    using CorePartPtr = QEFSmartPointer<gsc::QEFIVTKPartInterface>;
    using CoordSystemPtr = QEFSmartPointer<EOM::IEOMCoordSystemInterface>;
    using GuidSet = std::set<QEFUUID>;
    using BodyPtr = QEFSmartPointer<GeomDisplayBody>;
    using Bodies = std::vector<BodyPtr>;
    using EOMBodies = QEFSequence<EOMBodyPtr>;
    using DisplayAttributes = std::map<std::string, QEFAny_22_3>;

    // geomdisplaymodel.cpp. A getter answers an empty pointer when the platform has no such service.
    auto getActiveCoreSession() { return m_gscSession.get(); }
    auto getGSCQueryToolFromGeomSession() { return m_queryTool.get(); }
    auto getGSCModifyToolFromGeomSession() { return m_modifyTool.get(); }
    auto getGeomPluginBusLogic() { return m_busLogic.get(); }
    auto getBaseEntities() { return m_getManagers.get(); }
    auto getEntityFW() { return m_rootManager.get(); }
    auto getColorMgr() { return m_colorManager.get(); }
    QEFSmartPointer<CAEData::IEntityReferenceListFactoryInterface> getEntityRefListSvc();
    static QEFSmartPointer<ddm::QEFIDisplay3DDataManagerInterface> getD3DDMgr();
    QEFSmartPointer<QEFIGeomVTKId2HighlightIdxMapServiceInterface> getHighlightMap();
    QEFSmartPointer<QEFIEventManagerInterface> getEventMgr();
    Result findEventDomains();
    Result ensureEventManager();
    Result connectEomModel();
    Result ensureEomModel() { return m_eomModel ? Result() : connectEomModel(); }
    // An operation that left no events counts as a failure.
    Result getGSCBBEvents(QEFSequence<gsc::GSCBBEvent>& events);
    void listenToDisplay();
    void stopListeningToDisplay();
    Result destroyDocumentRoot();
    void releaseDisplayState();
    void clearDisplayObjects();
    void releaseServices();

    // geomdisplaymodel_registry.cpp
    DisplayEntityPtr findInFolders(int vtkId);
    QEFSmartPointer<baseplugin::IModelInterface> getBasePluginModel();
    EntityPtr getApplicationEntityByPersistentId(const std::string& persistentId);
    Result getApplicationEntityById(int vtkId, EntityPtr& entity);

    // geomdisplaymodel_ids.cpp
    int getVTKIdByPersistentId(const std::string& persistentId);

    // geomdisplaymodel_building.cpp
    Result constructDisplayEntity(gsc::VTKEntityType kind, int vtkId, const EntityPtr& parent, EntityPtr& entity);
    // `entity` receives the new object only when its first load succeeds.
    static Result initializeDisplayEntity(const QEFIService& object, EntityPtr& entity);
    Result attachDisplayEntity(const CoreEntityPtr& coreEntity, const EntityPtr& entity, const EntityPtr& parent);
    EntityPtr findParentDisplayEntity(const CoreEntityPtr& coreEntity);
    Result findOwnerEntity(const CoreEntityPtr& coreEntity, EntityPtr& owner);

    // geomdisplaymodel_folders.cpp
    Result makeSketchRoot();
    Result addSketch(int sketchVtkId, bool adjustView);
    Entities unregisterListed(const Ids& vtkIds);
    Result makeDatumRoot();
    Result makeSecondDatumRoot();
    // What a datum folder's maker shows of its steps, besides the parent that a folder never has.
    enum class FolderReports
    {
        EachFailureOnce, // the event shows its own failure, and the display's answer is shown whenever it was asked
        EachStep,        // the event's and the layer's answers are shown too, and the display's when it gave a node
    };
    Result makeDatumFolder(int folderId, EntityPtr& root, LayerPtr& layer, DisplayLayerKind layerKind,
                           FolderReports reports);
    Result makeFolder(const QEFIService& folder, EntityPtr& root);
    Result removeFolder(EntityPtr& root);
    // The session's answer, when it was asked for the layer.
    std::optional<Result> ensureLayer(LayerPtr& layer, DisplayLayerKind kind);

    // geomdisplaymodel_kinds.cpp
    // Leaves `type` alone when the id is no edge or its fins cannot be counted.
    Result getEdgeTypeByFin(int edgeVtkId, GeomPluginEntityType& type);
    Result readBodyName(const CoreEntityPtr& body, UnicodeString& name);
    Result registerTypeDisplayNames();

    // geomdisplaymodel_loading.cpp
    Ids loadPartsInParallel(const Ids& partIds);
    Ids loadPartsInTurn(const Ids& partIds, Ids& loadedPartIds, Result& running);
    // Answers the ids of the part's bodies; none when the part was skipped.
    Ids loadOnePart(int partVtkId, Result& running);
    PartPtr findPartToLoad(int partVtkId, Result& running);
    ObjectPtr findEOMObjectByVtkId(int vtkId) const;
    void loadBodies(const PartPtr& part, const Ids& bodyIds);
    void colorBodies(const QEFSequence<QEFSmartPointer<GeomDisplayBody>>& bodies, bool areWholePart,
                     const InstancePtr& instance);
    // Makes, registers and shows the display object of a body, as m_loadMode says. Empty when that cannot be done.
    DisplayEntityPtr createEntityDisplayObjects(const PartPtr& part, const InstancePtr& instance, int bodyVtkId);
    EOMBodyPtr findStoredBody(const std::string& persistentId);
    Result removeStaleGeomBodies(const PartPtr& part, const Ids& bodyIds);
    void unregisterKnown(const Ids& vtkIds);

    // geomdisplaymodel_instances.cpp
    Result buildPartOrAssemblyInstance(const CoreEntityPtr& coreEntity, const InstancePtr& parent,
                                       InstancePtr& instance, bool& existed);
    Result buildAssemblyMembers(const CoreEntityPtr& assembly, const InstancePtr& instance);
    Result buildInstanceOfMaster(const CoreEntityPtr& coreEntity, const InstancePtr& parent,
                                 const gsc::GSCMatrix& transform, InstancePtr& instance);
    Result getOrCreatePartInstance(const CoreEntityPtr& coreEntity, InstancePtr& instance, bool& existed);
    Result createPartInstance(const CoreEntityPtr& coreEntity, InstancePtr& instance);
    Result bindPart(const CoreEntityPtr& corePart, const ObjectPtr& part, const UnicodeString& coreName);
    Result createFurtherInstance(const InstancePtr& parent, const ObjectPtr& master, const gsc::GSCMatrix& transform,
                                 InstancePtr& instance);
    Result createCoordSystem(const gsc::GSCMatrix& transform, CoordSystemPtr& system);
    Result placeInstance(EOM::IEOMInstanceInterface& instance, const gsc::GSCMatrix& transform);
    void attachInstancesToParent(const QEFSequence<InstancePtr>& instances, const InstancePtr& parent);
    ObjectPtr masterOf(const InstancePtr& instance)
    {
        return instance ? orEmpty([&] { return m_instanceMasterManager->getMasterEOMObject(instance); }) : nullptr;
    }

    // geomdisplaymodel_assemblytree.cpp. `filled` holds the assemblies that have got their members in this build.
    Result buildTreeFromReferences(CAEData::IEntityReferenceListInterface& references, Ids& vtkIds);
    Result buildTreeFromModel(Ids& vtkIds);
    bool addTopLevelMaster(const InstancePtr& instance, const ObjectPtr& master, Ids& vtkIds, GuidSet& filled,
                           Result& running);
    void addMembers(const Objects& members, const CoreAssemblyPtr& assembly, GuidSet& filled, Result& running);
    Result addInstanceToAssembly(const InstancePtr& instance, const CoreAssemblyPtr& assembly, GuidSet& filled);
    Result getInstanceForReference(const EntityReference& reference, InstancePtr& instance);
    Result getFileRootAssembly(CoreAssemblyPtr& root);
    Result getOrCreateMasterAssembly(const QEFUUID& masterGuid, const UnicodeString& name, int& vtkId,
                                     CoreAssemblyPtr& assembly);
    Result detachPartForTree(int partVtkId, CorePartPtr& part);

    // geomdisplaymodel_trash.cpp
    void reparentPendingEntities();

    // geomdisplaymodel_connections.cpp
    int getOwnerRegisteredType(int vtkId);

    // geomdisplaymodel_hardpoints.cpp
    Result makeSeedPointRoot();
    Result createSeedPoints(const Ids& hardPointIds);
    EntityPtr findSeedPointInObjectModel(int hardPointId);
    void registerUnderItsBodies(GeomDisplaySeedPoint& seedPoint);
    void relinkToAcorn(GeomDisplaySeedPoint& seedPoint);
    Result deleteSeedPoints(const Ids& hardPointIds);
    Result updateSeedPointTargets(const Ids& hardPointIds);
    void followTarget(GeomDisplaySeedPoint& seedPoint, int hardPointId);

    // geomdisplaymodel_ties.cpp
    struct ArrivingTie
    {
        EntityPtr tieEdge; // registered; empty for an id that is no tie
        bool show = false;
        bool isSkipped = false; // a tie, but one that is to get no tie edge
    };
    Result createTieEdges(const Ids& createdIds, Ids& remainingIds);
    ArrivingTie findOrMakeTieEdge(int tieId);
    Result deleteTieEdges(const Ids& deletedIds);
    // Appends the ties of changed vertex associations that are not among `allIds`, and trashes the deleted ones'
    // objects.
    void collectVertexAssociationTies(const Ids& allIds, Ids& extraIds);
    Result refreshModifiedTieEdges(const Ids& tieIds);
    void syncSubEntityObjects();

    // geomdisplaymodel_tiegroups.cpp. `newGroups` holds the keys of the groups that the running pass has made.
    // Answers what is to be announced: a new group, a tie edge that joins an old one, or nothing.
    EntityPtr fileTieEdge(int tieId, const ObjectPtr& tieObject, bool show, const EntityPtr& tieEdge,
                          GuidSet& newGroups);
    // `attached` receives the group when that is new, else the tie edge.
    Result attachTieEdgeToGroup(int tieId, const ObjectPtr& tieObject, bool show, const EntityPtr& tieEdge,
                                EntityPtr& attached);
    Result makeTieEdgeGroup(int tieId, const EntityPtr& parent, EntityPtr& group, bool show);
    // Answers the group when the tie edge was its last.
    EntityPtr unregisterTieEdge(int tieId, const EntityPtr& tieEdge);
    Result withdrawTieEntities(const Entities& entities);
    EntityPtr rebuildTieEdge(int tieId, const QEFSmartPointer<EOM::IEOMGeomTieConnectorRepInterface>& oldConnector,
                             bool updateInstance, GuidSet& newGroups);

    // geomdisplaymodel_events.cpp
    Result announce(const Entities& entities, CumulatedEventKind kind)
    {
        return entities.empty() ? Result() : notifyCumulatedEntityEvent(entities, kind);
    }
    Result buildCumulatedEvent(const Entities& entities, CumulatedEventKind kind, QEFEvent& event);
    // Empty when there is nothing to list.
    ReferenceListPtr buildEntityRefList(const Entities& entities);
    // The ids of the bodies that the entities are or hold.
    Ids collectRelatedTopology(const Entities& entities);

    // geomdisplaymodel_update.cpp
    Result updateModifiedBodies(const Ids& ids, EOMBodies& modifiedBodies, ChangeFlag flags);
    Result updateDeletedBodies(const Ids& ids, UpdateMode updateMode, ChangeFlag flags);
    Result updateCreatedBodies(const Ids& ids, ChangeFlag flags);
    bool hasStoredObject(int newBodyId);
    DisplayEntityPtr createBodyInItsPart(int bodyId);
    void notifyAssociations(EOM::IEOMGeomBodyInterface& body);

    // geomdisplaymodel_announcing.cpp. `recorded` holds one entry for each body, unless one could not be read.
    Result recordDisplayAttributes(GeomDisplayBody& body, std::vector<DisplayAttributes>& recorded);
    Result restoreDisplayAttributes(GeomDisplayBody& body, const DisplayAttributes& attributes);
    Result announceBodiesWithdrawn(const Bodies& bodies, ChangeFlag flags);
    Result reannounceBodies(const Bodies& bodies, const std::vector<DisplayAttributes>& recorded, ChangeFlag flags);
    void moveBodiesToTheirParts(const Bodies& bodies);
    void moveBodiesToPart(const Bodies& bodies, int partId);
    void publishColorNotices(const ColorGroup& colors);

    // geomdisplaymodel_dependents.cpp
    Result updateApplicationRegions(const EOMBodyPtr& body, UpdateMode updateMode);
    Objects regionsOfPredecessors(const EOMBodyPtr& body);
    void updateFacePairThickness();
    void trashProfiles(const Ids& ids);
    void trackProfiles(const Ids& ids);

    // Services
    QEFSmartPointer<QEFIGeomSessionInterface> m_geomSession; // gone for good once the display state is released
    LazyService<gsc::QEFIGSCSessionInterface, GeomServiceUtility::getActiveGSCSession> m_gscSession;
    LazyService<gsc::GSCIQueryToolInterface, GeomServiceUtility::getGSCQueryToolFromGeomSession> m_queryTool;
    LazyService<gsc::GSCIModifyToolInterface, GeomServiceUtility::getGSCModifyToolFromGeomSession> m_modifyTool;
    LazyService<QEFIGeomPluginBusLogicInterface, GeomServiceUtility::getGeomPluginBusLogic> m_busLogic;
    LazyService<baseplugin::IGetManagersInterface, GeomServiceUtility::getBaseEntities> m_getManagers;
    LazyService<appfw::IRootManagerInterface, GeomServiceUtility::getEntityFW> m_rootManager;
    LazyService<CAEData::IEntityReferenceListFactoryInterface, GeomServiceUtility::getEntityRefListSvc>
        m_entityRefListFactory;
    LazyService<appfw::QEFIColorManagerInterface, GeomServiceUtility::getColorMgr, WhenMissing::StayEmpty>
        m_colorManager; // asked once for the model's life
    LazyService<shell::IViewportInterface, GeomServiceUtility::getShellViewport> m_viewport;
    QEFSmartPointer<EOM::IEOMObjectFactoryInterface> m_eomObjectFactory;
    QEFSmartPointer<EOM::IEOMModelInterface> m_eomModel; // never without the factory

    // Events. The manager is held only together with the first three domains.
    std::mutex m_eventManagerMutex;
    QEFSmartPointer<QEFIEventManagerInterface> m_eventManager;
    std::int64_t m_entityEventDomain = 0;
    std::int64_t m_pluginEventDomain = 0;
    std::int64_t m_componentEventDomain = 0;
    std::int64_t m_displayDataEventDomain = 0;
    std::int64_t m_tessellationEventDomain = 0;

    // State
    std::int64_t m_documentHandle = 0;
    int m_documentRootVTKId = 0; // nothing sets it so far
    ChangeFlag m_changeFlags = ChangeFlag::All;
    LoadMode m_loadMode = LoadMode::Idle;
    bool m_undoRedoInProgress = false;
    bool m_releasing = false;
    bool m_alternateEdgeKinds = false;
    bool m_tieGlyphsRegistered = false;
    bool m_multiInstanceEnabled = false;
    bool m_faceShowHideEnabled = false;
    bool m_createIGeometryEnabled = false;
    int m_count = 0;
    SelectFilter m_selectFilter;

    // Display objects
    DisplayRegistry m_vtkIdRegistry;
    DisplayRegistry m_savedVtkIdRegistry; // holds the entries of the former while instance bodies are in use
    bool m_registrySetAside = false;
    std::map<QEFUUID, std::map<QEFUUID, EntityPtr>> m_instanceBodies; // by instance, then by object-model body
    std::map<int, EntityPtr> m_pendingDeleteEntities;
    std::unordered_map<int, EntityPtr> m_seedPointById;
    std::map<int, Ids> m_seedPointIdsByOwner; // under the acorn body and under the source body
    std::unordered_map<int, EntityPtr> m_tieEdgeById;
    std::map<QEFUUID, EntityPtr> m_entityByGuid; // the tie-edge group of each common parent
    GuidSet m_tieState;                          // the groups that gained a tie in the running update

    // Folders
    int m_currentSketchId = 0;
    EntityPtr m_sketchRoot;
    EntityPtr m_datumRoot;
    EntityPtr m_secondDatumRoot;
    EntityPtr m_seedPointRoot;
    LayerPtr m_sketchLayer;
    LayerPtr m_datumLayer;
    LayerPtr m_secondDatumLayer;

    // Product structure
    struct ParentLinks
    {
        CorePartPtr part;
        Ids parentIds;
    };
    std::unordered_map<int, InstancePtr> m_eomObjectByVtkId; // the first instance of each core part and assembly
    std::shared_ptr<EOMInstanceMasterManager> m_instanceMasterManager = std::make_shared<EOMInstanceMasterManager>();
    InstancePtr m_eomInstance;
    std::map<QEFUUID, int> m_assemblyIdByMaster;
    std::map<int, ParentLinks> m_pendingParentLinks; // by part
    std::unordered_map<int, int> m_relinkMap;        // nothing fills it so far

    // What an update leaves for the steps that follow it
    std::mutex m_pendingMutex;                         // for the adders of the next three
    std::multimap<int, GeometryPtr> m_pendingEntities; // by the body that they now lie in
    Objects m_trashListFirst;                          // their geometry is gone
    Objects m_trashListSecond;                         // of rebuilt virtual bodies
    Objects m_auxIGeometries;
    Objects m_createdBodies;
    Objects m_changedParts;
    Objects m_changedInstances;
    BlackBoard m_bbEvents{[this](auto& events) { return getGSCBBEvents(events); }};
};

} // namespace kvr::zolt::plugin::geometry
