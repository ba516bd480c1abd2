// Which managers the service keeps, and which it registers.
#include "lumivane/service/lumivane.h"

namespace kvr::zolt::plugin::geometry {

// The order is that of the script symbols. "FACEGROUP" is there twice, with two different objects.
QEFSequence<Lumivane::ManagerPtr> Lumivane::buildEntityManagers()
{
    // Brings a newly created service to the common manager interface. Managers wrapped this way
    // have no member in the class: the list, the script symbols and the framework are what refer
    // to them.
    const auto manager = [](const QEFIService& created) { return strictCast<appfw::IEntityManagerInterface>(created); };
    // A braced list is evaluated from left to right, so the managers are also created in this
    // order. Of the 49 entries, 29 come from getters and are the same objects that callers receive
    // later; the other 20 are created on the spot and cannot be reached through a getter. The five
    // sub-edge managers share one factory and differ by the name given to it. Moving an entry
    // changes the order in which scripts see the symbols and in which types are registered and
    // unregistered.
    return {
        getDisplayBodyManager(),
        getDisplayGeneralBodyManager(),
        getDisplaySheetBodyManager(),
        getDisplayWireBodyManager(),
        getDisplayAcornBodyManager(),
        getDisplayFaceManager(),
        getDisplaySketchManager(),
        getDisplaySketchRootManager(),
        getDisplayDatumManager(),
        getDisplayDatumRootManager(),
        getDisplayFacetSolidBodyManager(),
        getDisplayFacetGeneralBodyManager(),
        getDisplayFacetSheetBodyManager(),
        getDisplayFacetWireBodyManager(),
        manager(createGeomDisplayFaceManager()),
        manager(createGeomDisplayEdgeManager()),
        manager(createGeomDisplayVertexManager()),
        manager(createGeomEdgeUnknownManager()),
        manager(createGeomEdgeWireFrameManager()),
        manager(createGeomEdgeLaminarManager()),
        manager(createGeomEdgeNormalManager()),
        manager(createGeomEdgeSharedManager()),
        manager(createGeomEdgeGeneralManager()),
        manager(createGeomEdgeSuppressManager()),
        manager(createGeomEdgeSketchManager()),
        manager(createGeomSubEdgeManager("SUBEDGEWIREFRAME")),
        manager(createGeomSubEdgeManager("SUBEDGELAMINAR")),
        manager(createGeomSubEdgeManager("SUBEDGENORMAL")),
        manager(createGeomSubEdgeManager("SUBEDGEGENERAL")),
        manager(createGeomSubEdgeManager("SUBEDGESHARED")),
        manager(createGeomVertexSketchManager()),
        manager(createGeomVertexSuppressManager()),
        getDisplaySeedPointManager(),
        getDisplaySeedPointRootManager(),
        getDisplayTieEdgeManager(),
        getDisplayTieEdgeGroupManager(),
        getDisplayMarkerManager(),
        getDisplayMarkerGroupManager(),
        getDisplayMarkerOn1DEntityManager(),
        getDisplayMarkerOn1DEntityCenterManager(),
        getDisplayMarkerOn2DEntityCentroidManager(),
        getDisplayMarkerOn2DEntityCenterManager(),
        getDisplayMarkerOnAxisCenterManager(),
        getDisplayMarkerAxisOn2DEntityManager(),
        getDisplayMarkerOnAxisEndManager(),
        getDisplayRegionManager(),
        getDisplayVirtualRegionManager(),
        manager(createGeomDisplaySharedFaceManager()),
        manager(createGeomDisplayNormalFaceManager()),
    };
}

// Shared body of all the typed getters. The factory is passed as a pointer to a member of
// LumivaneCommon; writing &Lumivane::create... works because the factories are inherited. A
// factory declared in Lumivane itself would have a different pointer type and would not be
// accepted here.
template <class Interface>
QEFSmartPointer<Interface> Lumivane::cached(QEFSmartPointer<Interface>& cache, QEFIService (LumivaneCommon::*create)())
{
    // A slot that is still empty after the cast is tried again on the next call, so a failed
    // creation is not remembered. No lock is taken, so the first calls for one manager must not
    // run at the same time; for managers in the registered list, the constructor has normally made
    // that call already.
    if (!cache)
        cache = quietCast<Interface>((this->*create)());
    // The slot keeps its own reference, so the manager outlives the caller's pointer.
    return cache;
}

// First in the registered list, so its script symbol is added before those of the other managers.
// getBodyManagerService hands out the same object.
QEFSmartPointer<QEFIDisplayBodyManagerInterface> Lumivane::getDisplayBodyManager()
{
    return cached(m_bodyManager, &Lumivane::createGeomDisplayBodyManager);
}

QEFSmartPointer<QEFIDisplayGeneralBodyManagerInterface> Lumivane::getDisplayGeneralBodyManager()
{
    return cached(m_generalBodyManager, &Lumivane::createGeomDisplayGeneralBodyManager);
}

QEFSmartPointer<QEFIDisplaySheetBodyManagerInterface> Lumivane::getDisplaySheetBodyManager()
{
    return cached(m_sheetBodyManager, &Lumivane::createGeomDisplaySheetBodyManager);
}

QEFSmartPointer<QEFIDisplayWireBodyManagerInterface> Lumivane::getDisplayWireBodyManager()
{
    return cached(m_wireBodyManager, &Lumivane::createGeomDisplayWireBodyManager);
}

QEFSmartPointer<QEFIDisplayAcornBodyManagerInterface> Lumivane::getDisplayAcornBodyManager()
{
    return cached(m_acornBodyManager, &Lumivane::createGeomDisplayAcornBodyManager);
}

// The four facet body managers are registered after the sketch and datum managers, at places 11 to
// 14, not next to the other bodies as they stand here.
QEFSmartPointer<QEFIDisplayFacetSolidBodyManagerInterface> Lumivane::getDisplayFacetSolidBodyManager()
{
    return cached(m_facetSolidBodyManager, &Lumivane::createGeomDisplayFacetSolidBodyManager);
}

QEFSmartPointer<QEFIDisplayFacetGeneralBodyManagerInterface> Lumivane::getDisplayFacetGeneralBodyManager()
{
    return cached(m_facetGeneralBodyManager, &Lumivane::createGeomDisplayFacetGeneralBodyManager);
}

QEFSmartPointer<QEFIDisplayFacetSheetBodyManagerInterface> Lumivane::getDisplayFacetSheetBodyManager()
{
    return cached(m_facetSheetBodyManager, &Lumivane::createGeomDisplayFacetSheetBodyManager);
}

QEFSmartPointer<QEFIDisplayFacetWireBodyManagerInterface> Lumivane::getDisplayFacetWireBodyManager()
{
    return cached(m_facetWireBodyManager, &Lumivane::createGeomDisplayFacetWireBodyManager);
}

// Supplies the first of the two "FACEGROUP" entries, at place 6. The second, at place 15, comes
// from a separate call of the same factory, so comparing it with this getter's result finds two
// different objects.
QEFSmartPointer<QEFIDisplayFaceManagerInterface> Lumivane::getDisplayFaceManager()
{
    return cached(m_faceManager, &Lumivane::createGeomDisplayFaceManager);
}

QEFSmartPointer<QEFIDisplaySketchManagerInterface> Lumivane::getDisplaySketchManager()
{
    return cached(m_sketchManager, &Lumivane::createGeomDisplaySketchManager);
}

// Kept apart from the sketch manager: the root has its own factory, slot and place in the list,
// right after the sketches. Datums, seed points and tie edges are paired with their root or group
// in the same way.
QEFSmartPointer<QEFIDisplaySketchRootManagerInterface> Lumivane::getDisplaySketchRootManager()
{
    return cached(m_sketchRootManager, &Lumivane::createGeomDisplaySketchRootManager);
}

QEFSmartPointer<QEFIDisplayDatumManagerInterface> Lumivane::getDisplayDatumManager()
{
    return cached(m_datumManager, &Lumivane::createGeomDisplayDatumManager);
}

QEFSmartPointer<QEFIDisplayDatumRootManagerInterface> Lumivane::getDisplayDatumRootManager()
{
    return cached(m_datumRootManager, &Lumivane::createGeomDisplayDatumRootManager);
}

QEFSmartPointer<QEFIDisplaySeedPointManagerInterface> Lumivane::getDisplaySeedPointManager()
{
    return cached(m_seedPointManager, &Lumivane::createGeomDisplaySeedPointManager);
}

QEFSmartPointer<QEFIDisplaySeedPointRootManagerInterface> Lumivane::getDisplaySeedPointRootManager()
{
    return cached(m_seedPointRootManager, &Lumivane::createGeomDisplaySeedPointRootManager);
}

QEFSmartPointer<QEFIDisplayTieEdgeManagerInterface> Lumivane::getDisplayTieEdgeManager()
{
    return cached(m_tieEdgeManager, &Lumivane::createGeomDisplayTieEdgeManager);
}

QEFSmartPointer<QEFIDisplayTieEdgeGroupManagerInterface> Lumivane::getDisplayTieEdgeGroupManager()
{
    return cached(m_tieEdgeGroupManager, &Lumivane::createGeomDisplayTieEdgeGroupManager);
}

// Not the registered vertex manager: buildEntityManagers calls the factory itself for that one, so
// state set on this object does not reach the one the framework uses.
QEFSmartPointer<QEFIDisplayVertexManagerInterface> Lumivane::getDisplayVertexManager()
{
    return cached(m_vertexManager, &Lumivane::createGeomDisplayVertexManager);
}

// As with the vertices, the registered edge manager comes from another call of this factory.
QEFSmartPointer<QEFIDisplayEdgeManagerInterface> Lumivane::getDisplayEdgeManager()
{
    return cached(m_edgeManager, &Lumivane::createGeomDisplayEdgeManager);
}

// Uses the same factory as getDisplayFaceManager but a slot of its own, which is what makes it a
// second object. Sharing the slot would turn both getters into one.
QEFSmartPointer<QEFIDisplayFaceManagerInterface> Lumivane::getSecondDisplayFaceManager()
{
    return cached(m_secondFaceManager, &Lumivane::createGeomDisplayFaceManager);
}

QEFSmartPointer<QEFIDisplayMarkerManagerInterface> Lumivane::getDisplayMarkerManager()
{
    return cached(m_markerManager, &Lumivane::createGeomDisplayMarkerManager);
}

// Registered straight after the marker manager, at place 38, with the more specific marker
// managers following at 39 to 45.
QEFSmartPointer<QEFIDisplayMarkerGroupManagerInterface> Lumivane::getDisplayMarkerGroupManager()
{
    return cached(m_markerGroupManager, &Lumivane::createGeomDisplayMarkerGroupManager);
}

QEFSmartPointer<QEFIDisplayMarkerOn1DEntityManagerInterface> Lumivane::getDisplayMarkerOn1DEntityManager()
{
    return cached(m_markerOn1DEntityManager, &Lumivane::createGeomDisplayMarkerOn1DEntityManager);
}

QEFSmartPointer<QEFIDisplayMarkerOn1DEntityCenterManagerInterface> Lumivane::getDisplayMarkerOn1DEntityCenterManager()
{
    return cached(m_markerOn1DEntityCenterManager, &Lumivane::createGeomDisplayMarkerOn1DEntityCenterManager);
}

// In the registered list the centroid manager comes before this one, at 41 and 42, the reverse of
// the order here.
QEFSmartPointer<QEFIDisplayMarkerOn2DEntityCenterManagerInterface> Lumivane::getDisplayMarkerOn2DEntityCenterManager()
{
    return cached(m_markerOn2DEntityCenterManager, &Lumivane::createGeomDisplayMarkerOn2DEntityCenterManager);
}

QEFSmartPointer<QEFIDisplayMarkerOn2DEntityCentroidManagerInterface>
Lumivane::getDisplayMarkerOn2DEntityCentroidManager()
{
    return cached(m_markerOn2DEntityCentroidManager, &Lumivane::createGeomDisplayMarkerOn2DEntityCentroidManager);
}

QEFSmartPointer<QEFIDisplayMarkerOnAxisCenterManagerInterface> Lumivane::getDisplayMarkerOnAxisCenterManager()
{
    return cached(m_markerOnAxisCenterManager, &Lumivane::createGeomDisplayMarkerOnAxisCenterManager);
}

QEFSmartPointer<QEFIDisplayMarkerAxisOn2DEntityManagerInterface> Lumivane::getDisplayMarkerAxisOn2DEntityManager()
{
    return cached(m_markerAxisOn2DEntityManager, &Lumivane::createGeomDisplayMarkerAxisOn2DEntityManager);
}

QEFSmartPointer<QEFIDisplayMarkerOnAxisEndManagerInterface> Lumivane::getDisplayMarkerOnAxisEndManager()
{
    return cached(m_markerOnAxisEndManager, &Lumivane::createGeomDisplayMarkerOnAxisEndManager);
}

// The two region managers are the last entries that come from getters; only the shared and normal
// face managers follow them.
QEFSmartPointer<QEFIDisplayRegionManagerInterface> Lumivane::getDisplayRegionManager()
{
    return cached(m_regionManager, &Lumivane::createGeomDisplayRegionManager);
}

QEFSmartPointer<QEFIDisplayVirtualRegionManagerInterface> Lumivane::getDisplayVirtualRegionManager()
{
    return cached(m_virtualRegionManager, &Lumivane::createGeomDisplayVirtualRegionManager);
}

// Goes through the typed getter and not straight to the factory, so a call made before any other
// still fills m_bodyManager and later typed calls return the same manager.
QEFIService Lumivane::getBodyManagerService()
{
    return asService(getDisplayBodyManager());
}

QEFIService Lumivane::getSeedPointManagerService()
{
    return asService(getDisplaySeedPointManager());
}

QEFIService Lumivane::getTieEdgeManagerService()
{
    return asService(getDisplayTieEdgeManager());
}

} // namespace kvr::zolt::plugin::geometry
