// The published service. It makes display models and mesh topology views on request, and owns the managers, which
// it registers with the entity framework for as long as it lives. Called from outside the component only.
#pragma once

#include "lumivane/generated/bases.h"

namespace kvr::zolt::appfw {
// Both interfaces are used here only through references and smart pointers; lumivane.cpp includes
// the framework header before it calls them.
class IInterfaceAdapterManagerInterface;
class ITypeBufferInterface;
} // namespace kvr::zolt::appfw

namespace kvr::zolt::plugin::geometry {

// The rows of the table of localized type and folder names.
enum class LocalizedName : int
{
    // Each value is a row number in nameSources, counted from 0, so a new name needs its row at
    // the same place there. The static_assert beside that table compares only the number of rows
    // and does not notice two rows in the wrong order.
    Body,
    Solid,
    Surface,
    Curve,
    Point,
    GeneralBody,
    // This row and the three faceted ones after it have a message number but no English text, so
    // their names are empty if the table is built without a translation table.
    OtherBody,
    FacetedSurface,
    // Row 8 holds message 60814 and row 9 holds 60813. The table builder asks for row 9 first, but
    // each text still lands in its own row.
    FacetedGeneralBody,
    FacetedCurve,
    Feature,
    FeatureGroup,
    Hole3D,
    Hole2D,
    Fillet3D,
    Fillet2D,
    Chamfer3D,
    Chamfer2D,
    SketchRoot,
    Sketch,
    Datum,
    SeedPointRoot,
    SeedPoint,
    Tie,
    Ties,
    // Holds row 25 so that Profile1D stays at 26. The row has neither message nor English text, so
    // looking it up gives an empty name, not the "***" of an index outside the table.
    Unused,
    // Has to stay last: the size check takes this value plus one, 27, as the number of rows. A
    // name added after it would need the check changed too.
    Profile1D,
};

// The managers and script symbols belong to the object, but the translation table and the
// localized names are statics behind a mutex in lumivane_localization.cpp. The static name
// functions therefore work without an instance, and destroying one instance clears the names for
// every user; the next lookup by index builds them again.
class Lumivane final : public generated::LumivaneBase
{
public:
    using ManagerPtr = QEFSmartPointer<appfw::IEntityManagerInterface>;

    explicit Lumivane(QEFIFactoryAccess* factoryAccess);
    ~Lumivane() override;

    // The manager's type name in the application's language, or untranslated when there is no translation.
    static UnicodeString localizedTypeName(const ManagerPtr& manager);
    // "***" outside the table.
    static UnicodeString localizedTypeNameByIndex(LocalizedName index);

    QEFResult_22_3 createDisplayModel(const QEFSmartPointer<QEFIGeomSessionInterface>& session,
                                      DisplayModelPtr& model) override;

    // This getter and those that follow, down to the virtual region manager, create their manager
    // on the first call and then return the one kept in the matching member. The constructor calls
    // most of them while it builds the list to register.
    QEFSmartPointer<QEFIDisplayBodyManagerInterface> getDisplayBodyManager() override;
    QEFSmartPointer<QEFIDisplayGeneralBodyManagerInterface> getDisplayGeneralBodyManager() override;
    QEFSmartPointer<QEFIDisplaySheetBodyManagerInterface> getDisplaySheetBodyManager() override;
    QEFSmartPointer<QEFIDisplayWireBodyManagerInterface> getDisplayWireBodyManager() override;
    QEFSmartPointer<QEFIDisplayAcornBodyManagerInterface> getDisplayAcornBodyManager() override;
    QEFSmartPointer<QEFIDisplayFacetSolidBodyManagerInterface> getDisplayFacetSolidBodyManager() override;
    QEFSmartPointer<QEFIDisplayFacetGeneralBodyManagerInterface> getDisplayFacetGeneralBodyManager() override;
    QEFSmartPointer<QEFIDisplayFacetSheetBodyManagerInterface> getDisplayFacetSheetBodyManager() override;
    QEFSmartPointer<QEFIDisplayFacetWireBodyManagerInterface> getDisplayFacetWireBodyManager() override;
    QEFSmartPointer<QEFIDisplayFaceManagerInterface> getDisplayFaceManager() override;
    QEFSmartPointer<QEFIDisplaySketchManagerInterface> getDisplaySketchManager() override;
    QEFSmartPointer<QEFIDisplaySketchRootManagerInterface> getDisplaySketchRootManager() override;
    QEFSmartPointer<QEFIDisplayDatumManagerInterface> getDisplayDatumManager() override;
    QEFSmartPointer<QEFIDisplayDatumRootManagerInterface> getDisplayDatumRootManager() override;
    QEFSmartPointer<QEFIDisplaySeedPointManagerInterface> getDisplaySeedPointManager() override;
    QEFSmartPointer<QEFIDisplaySeedPointRootManagerInterface> getDisplaySeedPointRootManager() override;
    QEFSmartPointer<QEFIDisplayTieEdgeManagerInterface> getDisplayTieEdgeManager() override;
    QEFSmartPointer<QEFIDisplayTieEdgeGroupManagerInterface> getDisplayTieEdgeGroupManager() override;
    // The vertex, edge and second face getters are not called by buildEntityManagers, so their
    // managers are made only when somebody asks and are not registered by this service.
    QEFSmartPointer<QEFIDisplayVertexManagerInterface> getDisplayVertexManager() override;
    QEFSmartPointer<QEFIDisplayEdgeManagerInterface> getDisplayEdgeManager() override;
    QEFSmartPointer<QEFIDisplayFaceManagerInterface> getSecondDisplayFaceManager() override;
    QEFSmartPointer<QEFIDisplayMarkerManagerInterface> getDisplayMarkerManager() override;
    QEFSmartPointer<QEFIDisplayMarkerGroupManagerInterface> getDisplayMarkerGroupManager() override;
    QEFSmartPointer<QEFIDisplayMarkerOn1DEntityManagerInterface> getDisplayMarkerOn1DEntityManager() override;
    QEFSmartPointer<QEFIDisplayMarkerOn1DEntityCenterManagerInterface>
    getDisplayMarkerOn1DEntityCenterManager() override;
    QEFSmartPointer<QEFIDisplayMarkerOn2DEntityCenterManagerInterface>
    getDisplayMarkerOn2DEntityCenterManager() override;
    QEFSmartPointer<QEFIDisplayMarkerOn2DEntityCentroidManagerInterface>
    getDisplayMarkerOn2DEntityCentroidManager() override;
    QEFSmartPointer<QEFIDisplayMarkerOnAxisCenterManagerInterface> getDisplayMarkerOnAxisCenterManager() override;
    QEFSmartPointer<QEFIDisplayMarkerAxisOn2DEntityManagerInterface> getDisplayMarkerAxisOn2DEntityManager() override;
    QEFSmartPointer<QEFIDisplayMarkerOnAxisEndManagerInterface> getDisplayMarkerOnAxisEndManager() override;
    QEFSmartPointer<QEFIDisplayRegionManagerInterface> getDisplayRegionManager() override;
    QEFSmartPointer<QEFIDisplayVirtualRegionManagerInterface> getDisplayVirtualRegionManager() override;

    // These three hand out the same kept managers as the typed getters, as plain services.
    QEFIService getBodyManagerService() override;
    QEFIService getSeedPointManagerService() override;
    QEFIService getTieEdgeManagerService() override;

    MeshVertexPtr createMeshVertexTopo() override;
    MeshEdgePtr createMeshEdgeTopo() override;
    MeshFacePtr createMeshFaceTopo() override;

    QEFSequence<appfw::ScriptSymbol> getScriptSymbols() override;
    // Used by registerManager for each manager, and open to outside callers, whose symbols go to
    // the end of the same list.
    void addScriptSymbol(std::string name, const QEFAny_22_3& value, std::string text) override;

private:
    static void buildLocalizedTypeNameTable();
    // Run at both ends of the service's life. Names already built from the table stay as they are;
    // they go only with releaseLocalizedTypeNames.
    static void releaseTextTranslationTable();
    static void releaseLocalizedTypeNames();

    // Defined in lumivane_managers.cpp, so only code in that source file can instantiate it.
    template <class Interface>
    QEFSmartPointer<Interface> cached(QEFSmartPointer<Interface>& cache, QEFIService (LumivaneCommon::*create)());

    // Meant to run once, from the constructor: a second call would return the same kept managers
    // but new objects for the entries that have no member.
    QEFSequence<ManagerPtr> buildEntityManagers();
    // Needs m_typeBuffer to be set.
    void registerManager(const ManagerPtr& manager, appfw::IInterfaceAdapterManagerInterface& adapterManager);
    void releaseManagers();

    // One slot for each typed getter, empty until that getter is first called.
    QEFSmartPointer<QEFIDisplayBodyManagerInterface> m_bodyManager;
    QEFSmartPointer<QEFIDisplayGeneralBodyManagerInterface> m_generalBodyManager;
    QEFSmartPointer<QEFIDisplaySheetBodyManagerInterface> m_sheetBodyManager;
    QEFSmartPointer<QEFIDisplayWireBodyManagerInterface> m_wireBodyManager;
    QEFSmartPointer<QEFIDisplayAcornBodyManagerInterface> m_acornBodyManager;
    QEFSmartPointer<QEFIDisplayFacetSolidBodyManagerInterface> m_facetSolidBodyManager;
    QEFSmartPointer<QEFIDisplayFacetGeneralBodyManagerInterface> m_facetGeneralBodyManager;
    QEFSmartPointer<QEFIDisplayFacetSheetBodyManagerInterface> m_facetSheetBodyManager;
    QEFSmartPointer<QEFIDisplayFacetWireBodyManagerInterface> m_facetWireBodyManager;
    QEFSmartPointer<QEFIDisplayFaceManagerInterface> m_faceManager;
    QEFSmartPointer<QEFIDisplaySketchManagerInterface> m_sketchManager;
    QEFSmartPointer<QEFIDisplaySketchRootManagerInterface> m_sketchRootManager;
    QEFSmartPointer<QEFIDisplayDatumManagerInterface> m_datumManager;
    QEFSmartPointer<QEFIDisplayDatumRootManagerInterface> m_datumRootManager;
    QEFSmartPointer<QEFIDisplaySeedPointManagerInterface> m_seedPointManager;
    QEFSmartPointer<QEFIDisplaySeedPointRootManagerInterface> m_seedPointRootManager;
    QEFSmartPointer<QEFIDisplayTieEdgeManagerInterface> m_tieEdgeManager;
    QEFSmartPointer<QEFIDisplayTieEdgeGroupManagerInterface> m_tieEdgeGroupManager;
    QEFSmartPointer<QEFIDisplayVertexManagerInterface> m_vertexManager;
    QEFSmartPointer<QEFIDisplayEdgeManagerInterface> m_edgeManager;
    // Has the type and the factory of m_faceManager but holds an object of its own.
    QEFSmartPointer<QEFIDisplayFaceManagerInterface> m_secondFaceManager;
    QEFSmartPointer<QEFIDisplayMarkerManagerInterface> m_markerManager;
    QEFSmartPointer<QEFIDisplayMarkerGroupManagerInterface> m_markerGroupManager;
    QEFSmartPointer<QEFIDisplayMarkerOn1DEntityManagerInterface> m_markerOn1DEntityManager;
    QEFSmartPointer<QEFIDisplayMarkerOn1DEntityCenterManagerInterface> m_markerOn1DEntityCenterManager;
    QEFSmartPointer<QEFIDisplayMarkerOn2DEntityCenterManagerInterface> m_markerOn2DEntityCenterManager;
    QEFSmartPointer<QEFIDisplayMarkerOn2DEntityCentroidManagerInterface> m_markerOn2DEntityCentroidManager;
    QEFSmartPointer<QEFIDisplayMarkerOnAxisCenterManagerInterface> m_markerOnAxisCenterManager;
    QEFSmartPointer<QEFIDisplayMarkerAxisOn2DEntityManagerInterface> m_markerAxisOn2DEntityManager;
    QEFSmartPointer<QEFIDisplayMarkerOnAxisEndManagerInterface> m_markerOnAxisEndManager;
    QEFSmartPointer<QEFIDisplayRegionManagerInterface> m_regionManager;
    QEFSmartPointer<QEFIDisplayVirtualRegionManagerInterface> m_virtualRegionManager;

    // Only grows: releaseManagers does not take the managers' symbols out.
    QEFSequence<appfw::ScriptSymbol> m_scriptSymbols;
    QEFSequence<ManagerPtr> m_entityManagers; // those registered, in order
    // Set before m_entityManagers is filled. releaseManagers uses it without a check, relying on
    // the rule that a list with entries implies a type buffer.
    QEFSmartPointer<appfw::ITypeBufferInterface> m_typeBuffer;
};

} // namespace kvr::zolt::plugin::geometry
