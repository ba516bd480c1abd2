// The service that the component publishes: a host's way to display models, managers and mesh topology views.
#pragma once

#include "lumivane/interfaces/displaymodel.h"
#include "lumivane/interfaces/managers.h"
#include "lumivane/interfaces/meshtopology.h"

namespace kvr::zolt::plugin::geometry {

// The header only names this type as the argument of a smart pointer passed by reference, so a
// declaration is enough and the session's own header stays out of the include chain.
class QEFIGeomSessionInterface;

// Every operation is pure virtual, so an implementation must supply all of them before it can be
// created. Callers reach them through the virtual table: adding, removing or reordering a member
// means that implementation and callers must be rebuilt together.
class QEFIGeometryDisplayServiceInterface : public QEFIServiceInterface
{
    // The second argument must name the direct base, here the same one as in the class head. The
    // string and the two 64-bit values identify the interface, so a declaration copied from this
    // one needs values of its own.
    QEF_INTERFACE(QEFIGeometryDisplayServiceInterface, QEFIServiceInterface,
                  "kvr.zolt.plugin.geometry.QEFIGeometryDisplayService", 0x08858380eef935ed, 0xbe38b293779f05ce)
    // A new model on every call; the service does not keep it.
    virtual QEFResult_22_3 createDisplayModel(const QEFSmartPointer<QEFIGeomSessionInterface>& session,
                                              DisplayModelPtr& model) = 0;

    // Each getter makes its manager on first request and keeps it. The vertex, edge and second face managers are not
    // the ones registered with the entity framework.
    virtual QEFSmartPointer<QEFIDisplayBodyManagerInterface> getDisplayBodyManager() = 0;
    // The body managers have unrelated interface types, each derived straight from the entity
    // manager interface. The pointer from getDisplayBodyManager therefore cannot stand in for this
    // one.
    virtual QEFSmartPointer<QEFIDisplayGeneralBodyManagerInterface> getDisplayGeneralBodyManager() = 0;
    virtual QEFSmartPointer<QEFIDisplaySheetBodyManagerInterface> getDisplaySheetBodyManager() = 0;
    virtual QEFSmartPointer<QEFIDisplayWireBodyManagerInterface> getDisplayWireBodyManager() = 0;
    virtual QEFSmartPointer<QEFIDisplayAcornBodyManagerInterface> getDisplayAcornBodyManager() = 0;
    virtual QEFSmartPointer<QEFIDisplayFacetSolidBodyManagerInterface> getDisplayFacetSolidBodyManager() = 0;
    virtual QEFSmartPointer<QEFIDisplayFacetGeneralBodyManagerInterface> getDisplayFacetGeneralBodyManager() = 0;
    virtual QEFSmartPointer<QEFIDisplayFacetSheetBodyManagerInterface> getDisplayFacetSheetBodyManager() = 0;
    virtual QEFSmartPointer<QEFIDisplayFacetWireBodyManagerInterface> getDisplayFacetWireBodyManager() = 0;
    // Has the same return type as getSecondDisplayFaceManager, so the compiler does not notice
    // when one is called in place of the other.
    virtual QEFSmartPointer<QEFIDisplayFaceManagerInterface> getDisplayFaceManager() = 0;
    virtual QEFSmartPointer<QEFIDisplaySketchManagerInterface> getDisplaySketchManager() = 0;
    virtual QEFSmartPointer<QEFIDisplaySketchRootManagerInterface> getDisplaySketchRootManager() = 0;
    virtual QEFSmartPointer<QEFIDisplayDatumManagerInterface> getDisplayDatumManager() = 0;
    virtual QEFSmartPointer<QEFIDisplayDatumRootManagerInterface> getDisplayDatumRootManager() = 0;
    virtual QEFSmartPointer<QEFIDisplaySeedPointManagerInterface> getDisplaySeedPointManager() = 0;
    virtual QEFSmartPointer<QEFIDisplaySeedPointRootManagerInterface> getDisplaySeedPointRootManager() = 0;
    virtual QEFSmartPointer<QEFIDisplayTieEdgeManagerInterface> getDisplayTieEdgeManager() = 0;
    virtual QEFSmartPointer<QEFIDisplayTieEdgeGroupManagerInterface> getDisplayTieEdgeGroupManager() = 0;
    // Vertices and edges have one getter each, so unlike for faces, this interface gives no access
    // to their registered managers.
    virtual QEFSmartPointer<QEFIDisplayVertexManagerInterface> getDisplayVertexManager() = 0;
    virtual QEFSmartPointer<QEFIDisplayEdgeManagerInterface> getDisplayEdgeManager() = 0;
    // Supports the same lookups as the first face manager, but it is a separate object. Code that
    // compares managers by pointer must not mix the two.
    virtual QEFSmartPointer<QEFIDisplayFaceManagerInterface> getSecondDisplayFaceManager() = 0;
    virtual QEFSmartPointer<QEFIDisplayMarkerManagerInterface> getDisplayMarkerManager() = 0;
    virtual QEFSmartPointer<QEFIDisplayMarkerGroupManagerInterface> getDisplayMarkerGroupManager() = 0;
    virtual QEFSmartPointer<QEFIDisplayMarkerOn1DEntityManagerInterface> getDisplayMarkerOn1DEntityManager() = 0;
    virtual QEFSmartPointer<QEFIDisplayMarkerOn1DEntityCenterManagerInterface>
    getDisplayMarkerOn1DEntityCenterManager() = 0;
    virtual QEFSmartPointer<QEFIDisplayMarkerOn2DEntityCenterManagerInterface>
    getDisplayMarkerOn2DEntityCenterManager() = 0;
    virtual QEFSmartPointer<QEFIDisplayMarkerOn2DEntityCentroidManagerInterface>
    getDisplayMarkerOn2DEntityCentroidManager() = 0;
    virtual QEFSmartPointer<QEFIDisplayMarkerOnAxisCenterManagerInterface> getDisplayMarkerOnAxisCenterManager() = 0;
    virtual QEFSmartPointer<QEFIDisplayMarkerAxisOn2DEntityManagerInterface>
    getDisplayMarkerAxisOn2DEntityManager() = 0;
    virtual QEFSmartPointer<QEFIDisplayMarkerOnAxisEndManagerInterface> getDisplayMarkerOnAxisEndManager() = 0;
    virtual QEFSmartPointer<QEFIDisplayRegionManagerInterface> getDisplayRegionManager() = 0;
    virtual QEFSmartPointer<QEFIDisplayVirtualRegionManagerInterface> getDisplayVirtualRegionManager() = 0;

    // The same objects untyped, for the object model, which wants them as extension factories.
    virtual QEFIService getBodyManagerService() = 0;
    // Must answer the same object as getDisplaySeedPointManager, whichever of the two is called
    // first. The caller gets it without its manager type and has to ask for the interface it
    // needs.
    virtual QEFIService getSeedPointManagerService() = 0;
    virtual QEFIService getTieEdgeManagerService() = 0;

    // A new, empty view on every call.
    virtual MeshVertexPtr createMeshVertexTopo() = 0;
    // Two calls give two independent views, so a caller that fills one must hold on to that
    // pointer; asking again does not bring the contents back.
    virtual MeshEdgePtr createMeshEdgeTopo() = 0;
    virtual MeshFacePtr createMeshFaceTopo() = 0;
};

} // namespace kvr::zolt::plugin::geometry
