// The display model of one geometry session: it builds the display objects of the open model, finds them again and
// keeps them in step with the geometry. The session drives it; display objects and managers call back into it.
#pragma once

#include "ddm/displayrecords.h"
#include "gsc/types.h"
#include "lumivane/interfaces/displayentity.h"

#include <cstdint>
#include <string>

namespace QEF::EOM {
class IEOMGeomBodyInterface;
class IEOMGeometryInterface;
class IEOMInstanceInterface;
class IEOMModelInterface;
class IEOMObjectInterface;
class IEOMPartInterface;
} // namespace QEF::EOM

namespace kvr::zolt::gsc {
class QEFIVTKEntityInterface;
}

namespace kvr::zolt::plugin::geometry {

// What the next update does beyond rebuilding display objects.
enum class ChangeFlag : int
{
    None = 0, // also tells the update that the created bodies are restored ones
    PublishEvents = 0x1,
    TrashDeletedBodies = 0x2,
    ColorNotices = 0x8,
    ChangeEvents = 0x10, // announce modified bodies even without PublishEvents
    All = 0x0FFFFFFF
};

constexpr ChangeFlag operator|(ChangeFlag a, ChangeFlag b)
{
    return static_cast<ChangeFlag>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr bool hasAny(ChangeFlag flags, ChangeFlag wanted)
{
    return (static_cast<int>(flags) & static_cast<int>(wanted)) != 0;
}

// The first two load all parts of the root assembly, the others the parts that the caller lists.
enum class LoadMode : int
{
    ImportAll = 0,    // new object-model bodies; lists the parts
    RestoreAll = 1,   // stored bodies, in parallel; those the core no longer has are deleted
    UnloadParts = 2,  // unregisters the parts' bodies
    RestoreParts = 3, // stored bodies, visibility left alone, not reported as created
    ImportParts = 4,  // as ImportAll
    RebuildParts = 5, // new object-model bodies in stored parts, not reported as created
    ReloadParts = 6,  // as RestoreParts, but reported as created
    Idle = 7          // no load is running
};

enum class UpdateMode : int
{
    Ordinary = 0,
    ConsumesBodies = 3 // the topology of deleted bodies may live on in others
};

enum class CumulatedEventKind : int
{
    Add = 0,
    PreDelete = 1,
    Change = 2, // as is every value not listed here
    PartPreDelete = 4
};

enum class EntityUpdateKind : int
{
    Changed = 0,
    Added = 1,
    Deleted = 2
};

class QEFIGeometryDisplayModelInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIGeometryDisplayModelInterface, QEFIServiceInterface,
                  "kvr.zolt.plugin.geometry.QEFIGeometryDisplayModel", 0x9422e680311d394b, 0xa2489544fccc9fe1)
    using Ids = QEFSequence<int>;
    using ObjectPtr = QEFSmartPointer<EOM::IEOMObjectInterface>;
    using Objects = QEFSequence<ObjectPtr>;
    using InstancePtr = QEFSmartPointer<EOM::IEOMInstanceInterface>;
    using GeometryPtr = QEFSmartPointer<EOM::IEOMGeometryInterface>;

    virtual QEFIService getGeometrySession() = 0;
    virtual QEFIService getDisplayDataManager() = 0;
    // Connects the object model and reads the feature switches.
    virtual QEFResult_22_3 initialize() = 0;
    virtual QEFResult_22_3 getDocumentRootVTKId(int& vtkId) = 0;
    virtual QEFResult_22_3 getDocumentHandle(std::int64_t& handle) = 0;
    virtual QEFSmartPointer<EOM::IEOMModelInterface> getEOMModel() = 0;
    virtual ObjectPtr openEOMObjectByGUID(const QEFUUID& guid) = 0;
    virtual bool hasNoPendingDeletes() = 0;

    virtual void setChangeFlags(ChangeFlag flags) = 0;
    virtual void setUndoRedoInProgress(bool inProgress) = 0;
    virtual ChangeFlag getChangeFlags() = 0;
    // Brings the display up to date after a geometry operation. The ids are those of bodies.
    virtual QEFResult_22_3 updateFromGeometryChanges(const Ids& deletedIds, const Ids& createdIds,
                                                     const Ids& modifiedIds, UpdateMode updateMode) = 0;
    // Settles the pending geometry objects and hands both trash lists to the undo trash bin.
    virtual QEFResult_22_3 moveEntitiesToTrashBin() = 0;
    virtual QEFResult_22_3 emptyOperation18() = 0;

    // Also tries the negated id, under which a virtual region is registered, then the folders and the seed points.
    virtual DisplayEntityPtr getDisplayEntityByVTKId(int vtkId) = 0;
    // The body that owns a piece of topology.
    virtual appfw::EntityPtr getParentDisplayEntity(int vtkId) = 0;
    virtual QEFResult_22_3 refreshAllDisplayEntities() = 0;
    virtual QEFResult_22_3 emptyOperation22() = 0;

    virtual QEFResult_22_3 closeDocument() = 0;
    virtual QEFResult_22_3 deletePendingEntities() = 0;
    // Closing releases nothing unless a handle other than 0 was set.
    virtual QEFResult_22_3 setDocumentHandle(std::int64_t handle) = 0;
    // Forgets an entity and the bodies under it, which `bodyIds` receives.
    virtual void removePendingDelete(int vtkId, Ids& bodyIds) = 0;
    virtual QEFResult_22_3 buildPartDisplay(int partVtkId) = 0;

    virtual QEFResult_22_3 applyTopologyColoring(bool on) = 0;
    // Whether sub-edges are drawn as edges of their own.
    virtual void setAlternateEdgeKinds(bool on) = 0;
    virtual bool getAlternateEdgeKinds() = 0;

    // Show a sketch or a datum under its folder, and take the folder away again.
    virtual QEFResult_22_3 createSketchRoot(int sketchVtkId, bool adjustView) = 0;
    virtual QEFResult_22_3 removeSketchRoot() = 0;
    virtual QEFResult_22_3 createDatumRoot(int datumVtkId) = 0;
    virtual QEFResult_22_3 removeDatumRoot() = 0;

    virtual int getRegisteredEntityCount() = 0;
    virtual UnicodeString getEntityTypeDisplayText(gsc::VTKEntityType kind) = 0;
    virtual UnicodeString getTypeNameDisplayText(const std::string& typeTag) = 0;
    // For datums.
    virtual QEFResult_22_3 addDisplayEntities(const Ids& vtkIds) = 0;
    virtual QEFResult_22_3 removeDisplayEntities(const Ids& vtkIds) = 0;
    // The next automatic colour as 0xRRGGBB; -1 when there is none.
    virtual int getPartColorIndex() = 0;

    // Mirrors a part, assembly or instance of the core in the object model. A call without `parent` appends its
    // instance to `topInstances`.
    virtual QEFResult_22_3 buildObjectModelForGSCEntity(int vtkId, const InstancePtr& parent,
                                                        const gsc::GSCMatrix& transform,
                                                        QEFSequence<InstancePtr>& topInstances) = 0;
    virtual QEFResult_22_3 getInstanceMasterRecords(const Ids& vtkIds, Ids& instanceIds,
                                                    QEFSequence<gsc::GSCMasterRecord>& records) = 0;
    virtual QEFResult_22_3 loadRootAssemblyParts(int fileRootAssemblyId, LoadMode mode, Ids& partIds) = 0;
    // Gives the stored part a new VTK id and unregisters the stale ids.
    virtual QEFResult_22_3 rebindPartVTKId(int vtkId, const gsc::GSCLongList& staleIds,
                                           const std::string& partPersistentId) = 0;
    virtual void clearRelinkMap() = 0;
    // Mirrors the listed instances, or without a list all of them, as assemblies and instances of the core.
    virtual QEFResult_22_3
    buildAssemblyDisplayTree(const QEFSmartPointer<CAEData::IEntityReferenceListInterface>& references,
                             Ids& vtkIds) = 0;
    // Gives the parts that buildAssemblyDisplayTree took over their former parents back.
    virtual QEFResult_22_3 applyPendingParentLinks() = 0;

    virtual QEFResult_22_3 updateHardPoints(const Ids& deletedIds, const Ids& createdIds, const Ids& modifiedIds) = 0;
    virtual void registerSeedPoint(int acornBodyId, int sourceBodyId, const appfw::EntityPtr& seedPoint) = 0;
    virtual bool getSeedPointIds(int bodyVtkId, Ids& seedPointIds) = 0;
    virtual bool findSeedPoint(int id, appfw::EntityPtr& seedPoint) = 0;
    // The seed points whose owners are of a registered type.
    virtual bool collectSeedPointIdsUnder(int typeId, Ids& seedPointIds) = 0;

    virtual void resetCount() = 0;
    virtual int getCount() = 0;
    virtual void countIfPositive(int value) = 0;

    // `remainingIds` receives the created ids that did not become tie edges.
    virtual QEFResult_22_3 updateGeomTies(const Ids& createdIds, const Ids& deletedIds, const Ids& modifiedIds,
                                          Ids& remainingIds) = 0;
    virtual void registerTieEdge(int id, const appfw::EntityPtr& tieEdge, const UnicodeString& name,
                                 const ObjectPtr& object) = 0;
    virtual bool isBodyFlagged(int vtkId) = 0;
    virtual bool isEdgeFlagged(int vtkId) = 0;
    virtual QEFResult_22_3 findTieEdge(int id, appfw::EntityPtr& tieEdge) = 0;
    virtual QEFResult_22_3 findEntityByEntityGuid(const ObjectPtr& object, appfw::EntityPtr& entity) = 0;
    // Adds every body that ties connect with the given one.
    virtual QEFResult_22_3 collectTiedBodies(int bodyVtkId, Ids& bodyIds) = 0;
    virtual Ids getBodyTieIds(int bodyVtkId) = 0;
    // True when the tie no longer hangs under the common parent of what it ties.
    virtual bool getTieCommonParent(int tieId, bool useCorePart, bool& flag) = 0;
    virtual bool getTieCommonParentUndoAware(int tieId, bool useCorePart) = 0;
    // Moves ties under their common parent after bodies have changed part.
    virtual QEFResult_22_3 updateGeomTieInstances(const Ids& tieIds, bool updateInstances) = 0;

    virtual void clearAuxIGeometryList() = 0;
    virtual void clearCreatedBodyList() = 0;
    // Rebuilds the auxiliary geometries of the application regions that the last update touched.
    virtual QEFResult_22_3 updateAuxIGeometries(Objects& regions) = 0;
    virtual QEFResult_22_3 getCreatedBodies(Objects& bodies) = 0;
    virtual void clearChangedPartLists() = 0;
    virtual void insertChangedPartInstance(const QEFSequence<InstancePtr>& instances) = 0;
    // The objects that depend on the parts changed since the lists were last cleared.
    virtual QEFResult_22_3 flushChangedParts(Objects& objects) = 0;

    // A display body of its own for one instance of a body. Removal always answers an empty pointer.
    virtual appfw::EntityPtr getOrCreateInstanceBody(const ObjectPtr& body, const QEFUUID& instanceKey) = 0;
    virtual appfw::EntityPtr removeInstanceBody(const ObjectPtr& body, const QEFUUID& instanceKey) = 0;
    // Stores on the bodies what is needed to draw them without their geometry.
    virtual QEFResult_22_3
    persistBodyAttributes(const QEFSequence<QEFSmartPointer<EOM::IEOMGeomBodyInterface>>& bodies) = 0;
    // The instance whose representations new instances copy.
    virtual void setEOMInstance(const InstancePtr& instance) = 0;
    virtual void resetCurSelectFilter() = 0;
    virtual void cacheCurSelectFilter() = 0;

    // For the session's update-status manager.
    virtual QEFResult_22_3 markEntitiesUpdated(EntityUpdateKind kind, const Ids& bodyIds) = 0;
    virtual QEFResult_22_3 markEntitiesDeleted(const Ids& bodyIds) = 0;
    // Hands the display data of a body's regions over and publishes "GeomFinishedTessellationUpdate".
    virtual void refreshBodyAndNotify(int vtkId) = 0;
    virtual QEFResult_22_3 notifyUpdateStatus(int vtkId) = 0;

    virtual QEFResult_22_3 findEntityByGuid(const QEFUUID& guid, appfw::EntityPtr& entity) = 0;
    virtual bool isEntityRemovable(int vtkId) = 0;
    virtual bool isFaceShowHideEnabled() = 0;
    // The object-model part of a core part.
    virtual QEFSmartPointer<EOM::IEOMPartInterface> getApplicationEntity(int partVtkId) = 0;
    // An id that was registered since the last update stays.
    virtual QEFResult_22_3 unregisterDisplayEntity(int vtkId) = 0;
    // An id keeps the first object registered for it.
    virtual QEFResult_22_3 registerDisplayEntity(int vtkId, const appfw::EntityPtr& entity) = 0;
    // Always makes a new object, and never a body.
    virtual appfw::EntityPtr createDisplayEntityForVTKId(int vtkId, const appfw::EntityPtr& parent) = 0;
    virtual QEFResult_22_3 notifyCumulatedEntityEvent(const QEFSequence<appfw::EntityPtr>& entities,
                                                      CumulatedEventKind kind) = 0;
    virtual UnicodeString getBodyDisplayName(const QEFSmartPointer<gsc::QEFIVTKEntityInterface>& body) = 0;
    // Of a part or of an instance's master; else 0.
    virtual int getPartVTKId(const appfw::EntityPtr& entity) = 0;

    // A geometry object whose topology has moved to another body.
    virtual void addPendingEntity(int bodyVtkId, const GeometryPtr& geometry) = 0;
    virtual void addToFirstTrashList(const Objects& objects) = 0;
    virtual void addToSecondTrashList(const Objects& objects) = 0;

    // The colour that the session keeps under `value`.
    virtual void unpackRGB(std::int64_t value, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue) = 0;
    virtual QEFResult_22_3 setEntityVisibility(const appfw::EntityPtr& entity, const QEFAny_22_3& visible) = 0;
    // The fixed colour of an edge category.
    virtual QEFResult_22_3 getKindColor(int category, ddm::DisplayAttributeValue& style) = 0;
    // Answers the previous value.
    virtual bool markTieGlyphsRegistered(bool registered) = 0;
    // Follows deleted and modified beam profiles in the object model.
    virtual QEFResult_22_3 processEventLists(const Ids& createdIds, const Ids& deletedIds, const Ids& modifiedIds) = 0;
};

} // namespace kvr::zolt::plugin::geometry
