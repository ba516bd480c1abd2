// The geometry plug-in's session: one per open document. It hands out the geometry core and the display model,
// translates between ids, references and objects, and brackets every change of topology.
#pragma once

#include "eom/entityreference.h"
#include "geomutil/forward.h"
#include "geomutil/sessionservices.h"
#include "gsc/types.h"

#include <cstdint>
#include <string>

namespace kvr::zolt::plugin::geometry {

struct MarkerLocationRecord
{
    EntityReference reference; // the marker's kind, its carrier's VTK id and its sub id
    gsc::GSCPointStruct location;
    gsc::GSCPointStruct firstVector;
    gsc::GSCPointStruct secondVector;
};

// The edges found by a contiguous pick, by kind.
struct ContiguousEdgeLists
{
    QEFSequence<int> wireFrame;
    QEFSequence<int> laminar;
    QEFSequence<int> normal;
    QEFSequence<int> general; // three or more fins: shared edges in a region, general edges elsewhere
    QEFSequence<int> unknown;
    QEFSequence<int> suppressed;
};

enum class DisplayLayerKind : int
{
    Sketch = 1,
    Datum = 3,
    SecondDatum = 4,
};

class QEFIGeomSessionInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIGeomSessionInterface, QEFIServiceInterface, "kvr.zolt.plugin.geometry.QEFIGeomSession")

    // Services. Each is empty when the session has none.
    virtual QEFSmartPointer<gsc::QEFIGSCSessionInterface> getGSCSession() = 0;
    virtual QEFSmartPointer<gsc::GSCIQueryToolInterface> getGSCQueryTool() = 0;
    virtual QEFSmartPointer<gsc::GSCIModifyToolInterface> getGSCModifyTool() = 0;
    virtual QEFResult_22_3 getDisplayModel(QEFSmartPointer<QEFIGeometryDisplayModelInterface>& model) = 0;
    virtual QEFSmartPointer<QEFIGeometryDisplayModelInterface> getDisplayModelForId(int vtkId) = 0;
    virtual QEFResult_22_3 getPFW(QEFSmartPointer<CAEData::IPFWInterface>& framework) = 0;
    virtual QEFResult_22_3
    getHighlightIdxMapService(QEFSmartPointer<QEFIGeomVTKId2HighlightIdxMapServiceInterface>& map) = 0;
    virtual QEFResult_22_3
    getModelUpdateStatusManager(QEFSmartPointer<QEFIGeomModelUpdateStatusManagerServiceInterface>& manager) = 0;
    virtual QEFResult_22_3 createDisplayLayer(DisplayLayerKind kind,
                                              QEFSmartPointer<ddm::QEFIDisplayLayerAdapterInterface>& layer) = 0;

    // From a VTK id to what stands for it.
    virtual QEFIService getVTKEntity(int vtkId) = 0;
    virtual QEFResult_22_3 getActiveSketch(QEFSmartPointer<gsc::QEFIVTKSketch2DInterface>& sketch) = 0;
    virtual QEFResult_22_3 getPersistentIdById(int vtkId, std::string& persistentId) = 0;
    virtual QEFResult_22_3 getIdByPersistentId(const std::string& persistentId, int& vtkId) = 0;
    virtual QEFResult_22_3 getEntityReferenceById(int vtkId, EntityReference& reference) = 0;

    // The display object that the display model holds for the id.
    virtual QEFResult_22_3 getDisplayEntityById(int vtkId, QEFSmartPointer<appfw::IEntityInterface>& entity) = 0;

    // As above, but an entity bound to the id comes first.
    virtual QEFResult_22_3 findEntityById(int vtkId, QEFSmartPointer<appfw::IEntityInterface>& entity) = 0;
    virtual QEFResult_22_3 bindEntityToId(int vtkId, const QEFSmartPointer<appfw::IEntityInterface>& entity) = 0;

    // The object-model body of a body's id, the part of a part's id, else the id's geometry object if it has one.
    virtual QEFSmartPointer<EOM::IEOMObjectInterface> getEOMObjectById(int vtkId) = 0;

    // The geometry object of the reference's private id, made on first request. For a hard point it is the connector
    // that aggregates the seed point.
    virtual QEFResult_22_3 getEOMGeometryByReference(const EntityReference& reference,
                                                     QEFSmartPointer<EOM::IEOMGeometryInterface>& geometry) = 0;

    // Makes the geometry objects of all faces, edges and vertices of these bodies.
    virtual QEFResult_22_3 createIGeometries(const QEFSequence<int>& bodyIds) = 0;
    virtual QEFResult_22_3 applyIdList(const QEFSequence<int>& vtkIds, std::int64_t argument) = 0;

    // A change of topology lies between beforeTopologyChange and afterTopologyChange. Closing the core's operation
    // mark brings the display model up to date. A failed result, or a cancel, rolls the change back.
    // afterTopologyChange answers the result it was given.
    virtual QEFResult_22_3 beforeTopologyChange(int flags) = 0;
    virtual QEFResult_22_3 cancelTopologyChange(const QEFResult_22_3& result, int flags) = 0;
    virtual QEFResult_22_3 afterTopologyChange(const QEFResult_22_3& result, int flags) = 0;
    virtual QEFResult_22_3 closeOperationMark(int mark) = 0;

    // Takes the point bodies that the running change deletes. The result's first parameter, when it has one, is
    // other than 0 when seed points go with them.
    virtual QEFResult_22_3 processPointBodyIds(const QEFSequence<int>& bodyIds) = 0;
    virtual QEFResult_22_3 setModified(bool modified) = 0;

    // Undo and redo. The two region steps open and close their mark themselves.
    virtual void setUndoInProgress(bool inProgress) = 0;
    virtual QEFResult_22_3 onUndoCommandRemoved(int steps) = 0;
    virtual QEFResult_22_3 undoRegionStep() = 0;
    virtual QEFResult_22_3 redoRegionStep() = 0;

    // One step of a contiguous pick. What is found accumulates in the result, the seeds included; `boundary` receives
    // the edges (vertices) at which this step stopped. Call again with `nextSeeds` until `done`.
    virtual QEFResult_22_3 propagateContiguousFaces(const QEFSequence<int>& seeds, QEFSequence<int>& faces,
                                                    QEFSequence<int>& boundary, bool& done,
                                                    QEFSequence<int>& nextSeeds) = 0;
    virtual QEFResult_22_3 propagateContiguousEdges(const QEFSequence<int>& seeds, ContiguousEdgeLists& edges,
                                                    QEFSequence<int>& boundary, bool& done,
                                                    QEFSequence<int>& nextSeeds) = 0;
    virtual QEFResult_22_3 pickContiguousVertices(const QEFSequence<int>& seeds, QEFSequence<int>& vertices) = 0;

    // Markers: all those of the entity with the owner's private id, or the one that a reference names.
    virtual QEFResult_22_3 getMarkerLocations(const EntityReference& owner,
                                              QEFSequence<MarkerLocationRecord>& markers) = 0;
    virtual QEFResult_22_3 getMarkerGeometry(const EntityReference& marker, gsc::GSCPointStruct& position,
                                             gsc::GSCPointStruct& firstVector, gsc::GSCPointStruct& secondVector) = 0;

    // Append to `script` the lines that assign `variable`. For one entity the variable comes in as a base name and
    // goes out unique.
    virtual QEFResult_22_3 writeEntityScript(const EntityReference& reference, UnicodeString& variable,
                                             UnicodeString& script) = 0;
    virtual QEFResult_22_3 writeCollectionScript(const QEFSequence<EntityReference>& references,
                                                 UnicodeString& variable, UnicodeString& script) = 0;

    // 0xRRGGBB of a colour index. The two further arguments are reserved.
    virtual std::int64_t getPackedColor(std::int64_t colorIndex, std::int64_t = 0, std::int64_t = 0) = 0;
    virtual bool isVertexDisplayOn() = 0;
};

// Offered by the session object as well.
class QEFIGeomSessionHelperInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIGeomSessionHelperInterface, QEFIServiceInterface,
                  "kvr.zolt.plugin.geometry.QEFIGeomSessionHelper")

    // True while the application lets no face be deleted.
    virtual bool isRemovalBlocked() = 0;
};

} // namespace kvr::zolt::plugin::geometry
