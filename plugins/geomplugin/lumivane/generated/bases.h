// The generated base of every class: the one place that says which interfaces a class has, and in which order.
#pragma once

#include "appfw/entitymanager.h"
#include "appfw/measuring.h"
#include "appfw/transform.h"
#include "ddm/contiguouspick.h"
#include "ddm/item.h"
#include "eom/extension.h"
#include "lumivane/generated/generatedbase.h"
#include "lumivane/interfaces/displayservice.h"
#include "lumivane/interfaces/idmanager.h"

namespace kvr::zolt::plugin::geometry::generated {

// A base is an alias, so that a source file pays only for those it derives from.
#define GENERATED_BASE(Base, ...)                                                                                      \
    struct Base##Row                                                                                                   \
    {                                                                                                                  \
        static constexpr std::string_view baseName = #Base;                                                            \
        using Interfaces = __VA_ARGS__;                                                                                \
    };                                                                                                                 \
    using Base = GeneratedBase<Base##Row>

// The service, the display model and the mesh topology views.
GENERATED_BASE(LumivaneBase, Implements<QEFIGeometryDisplayServiceInterface, appfw::IScriptSymbolsInterface>);
// The commas between the interfaces split the list into several macro arguments, and __VA_ARGS__
// joins them again. This entry thus yields a struct GeomDisplayModelBaseRow, whose baseName is
// "GeomDisplayModelBase" and whose Interfaces is the whole Implements list, and the alias
// GeomDisplayModelBase for GeneratedBase of that struct.
GENERATED_BASE(GeomDisplayModelBase,
               Implements<QEFIGeometryDisplayModelInterface, QEFIObjectIdManagerInterface,
                          QEFIGeometryIdHandlerInterface, appfw::IURCommandInterface, QEFIEventListenerInterface>);
// The three mesh views have one interface apiece and no entity interface, so they do not take part
// in the entity lists that the display objects below share.
GENERATED_BASE(GeometryMeshEdgeBase, Implements<QEFIGeometryMeshEdgeInterface>);
GENERATED_BASE(GeometryMeshFaceBase, Implements<QEFIGeometryMeshFaceInterface>);
GENERATED_BASE(GeometryMeshVertexBase, Implements<QEFIGeometryMeshVertexInterface>);

// Display objects.
using Folder = Implements<QEFIGeometryDisplayEntityInterface, QEFIObjectIdManagerInterface, appfw::IEntityInterface,
                          appfw::ICutableInterface, appfw::IRemovableInterface, appfw::IEntityListInterface,
                          appfw::IEntityIteratorInterface, appfw::IRecordableInterface, ddm::I3DItemInterface>;
using FaceOrVertex = Implements<
    QEFIGeometryDisplayEntityInterface, QEFIObjectIdManagerInterface, appfw::IEntityInterface, appfw::ICutableInterface,
    appfw::IRemovableInterface, appfw::IShowHideInterface, appfw::IEntityListInterface, appfw::IEntityIteratorInterface,
    appfw::IPFWSupportInterface, appfw::IRecordableInterface, ddm::I3DItemInterface, QEFIGeometryIdHandlerInterface,
    appfw::IMeasurableDistanceInterface, appfw::ITransformSnapSupportInterface, appfw::IUserAttributesInterface>;
using RegionOfBody =
    Aggregatable<QEFIGeomDisplayTessHelperInterface, QEFIGeometryDisplayEntityInterface, QEFIObjectIdManagerInterface,
                 appfw::IEntityInterface, appfw::IRemovableInterface, appfw::IEntityListInterface,
                 appfw::IEntityIteratorInterface, appfw::IRecordableInterface, ddm::I3DItemExInterface,
                 ddm::I3DItemSubIndexInterface, QEFIGeometryIdHandlerInterface, appfw::IMeasurableDistanceInterface,
                 appfw::IPFWSupportInterface, ddm::IContiguousPickingInterface, ddm::I3DQueryContiguousEntityInterface,
                 appfw::IUserAttributesInterface>;

// Of the display objects this one alone lists the transformable, clonable and operation-notify
// interfaces. It opens with the body interface where most others have
// QEFIGeometryDisplayEntityInterface.
GENERATED_BASE(
    GeomDisplayBodyBase,
    Aggregatable<QEFIGeometryDisplayBodyInterface, QEFIObjectIdManagerInterface, appfw::IEntityInterface,
                 appfw::ICutableInterface, appfw::IRemovableInterface, appfw::IHAEntInterface,
                 appfw::IEntityListInterface, appfw::IEntityIteratorInterface, appfw::IRecordableInterface,
                 ddm::I3DItemExInterface, ddm::I3DItemSubIndexInterface, QEFIGeometryIdHandlerInterface,
                 appfw::IMeasurableDistanceInterface, appfw::ITransformableInterface, appfw::IClonableInterface,
                 appfw::IPFWSupportInterface, EOM::IEOMExtensionInterface, EOM::IEOMObjectOperationInterface,
                 EOM::IEOMObjectOperationNotifyInterface, appfw::IUserAttributesInterface>);
// The Folder list with QEFIGeometryIdHandlerInterface added at the end. Keep the two in step when
// the common part changes.
GENERATED_BASE(GeomDisplayDatumBase,
               Implements<QEFIGeometryDisplayEntityInterface, QEFIObjectIdManagerInterface, appfw::IEntityInterface,
                          appfw::ICutableInterface, appfw::IRemovableInterface, appfw::IEntityListInterface,
                          appfw::IEntityIteratorInterface, appfw::IRecordableInterface, ddm::I3DItemInterface,
                          QEFIGeometryIdHandlerInterface>);
// Folder serves four rows: the roots of datums, seed points and sketches, and the group of tie
// edges. A change to the alias reaches all four.
GENERATED_BASE(GeomDisplayDatumRootBase, Folder);
// Close to FaceOrVertex but not an extension of it: angle and radius measuring are added in the
// middle, and the recordable interface comes before the PFW one instead of after it. Using the
// shared alias here would change the order.
GENERATED_BASE(
    GeomDisplayEdgeBase,
    Implements<QEFIGeometryDisplayEntityInterface, QEFIObjectIdManagerInterface, appfw::IEntityInterface,
               appfw::ICutableInterface, appfw::IRemovableInterface, appfw::IShowHideInterface,
               appfw::IEntityListInterface, appfw::IEntityIteratorInterface, appfw::IRecordableInterface,
               appfw::IPFWSupportInterface, ddm::I3DItemInterface, QEFIGeometryIdHandlerInterface,
               appfw::IMeasurableDistanceInterface, appfw::IMeasurableAngleInterface, appfw::IMeasurableRadiusInterface,
               appfw::ITransformSnapSupportInterface, appfw::IUserAttributesInterface>);
// Shares its list with GeomDisplayVertexBase, so an interface added for faces must be implemented
// for vertices as well.
GENERATED_BASE(GeomDisplayFaceBase, FaceOrVertex);
// Neither cutable nor removable. The snap interface precedes the distance one, the reverse of the
// order in FaceOrVertex.
GENERATED_BASE(GeomDisplayMarkerBase,
               Aggregatable<QEFIGeometryDisplayEntityInterface, QEFIObjectIdManagerInterface, appfw::IEntityInterface,
                            appfw::IEntityListInterface, appfw::IEntityIteratorInterface, appfw::IRecordableInterface,
                            ddm::I3DItemInterface, QEFIGeometryIdHandlerInterface,
                            appfw::ITransformSnapSupportInterface, appfw::IMeasurableDistanceInterface>);
// Folder without the cutable and removable interfaces, which is why the alias cannot be used.
GENERATED_BASE(GeomDisplayMarkerGroupBase,
               Implements<QEFIGeometryDisplayEntityInterface, QEFIObjectIdManagerInterface, appfw::IEntityInterface,
                          appfw::IEntityListInterface, appfw::IEntityIteratorInterface, appfw::IRecordableInterface,
                          ddm::I3DItemInterface>);
// Regions and virtual regions share this list. It puts the tessellation helper ahead of the entity
// interface, and it is the one display-object list with the contiguous picking interfaces.
GENERATED_BASE(GeomDisplayRegionBase, RegionOfBody);
GENERATED_BASE(GeomDisplaySeedPointBase,
               Aggregatable<QEFIGeometryDisplayEntityInterface, QEFIObjectIdManagerInterface, appfw::IEntityInterface,
                            appfw::ICutableInterface, appfw::IRemovableInterface, appfw::IEntityListInterface,
                            appfw::IEntityIteratorInterface, appfw::IRecordableInterface, appfw::IShowHideInterface,
                            ddm::I3DItemInterface, EOM::IEOMExtensionInterface, EOM::IEOMObjectOperationInterface,
                            QEFIGeometryIdHandlerInterface>);
GENERATED_BASE(GeomDisplaySeedPointRootBase, Folder);
// Differs from the datum's list in a single place: I3DItemSubIndexInterface stands where the datum
// has I3DItemInterface.
GENERATED_BASE(GeomDisplaySketchBase,
               Implements<QEFIGeometryDisplayEntityInterface, QEFIObjectIdManagerInterface, appfw::IEntityInterface,
                          appfw::ICutableInterface, appfw::IRemovableInterface, appfw::IEntityListInterface,
                          appfw::IEntityIteratorInterface, appfw::IRecordableInterface, ddm::I3DItemSubIndexInterface,
                          QEFIGeometryIdHandlerInterface>);
GENERATED_BASE(GeomDisplaySketchRootBase, Folder);
// The seed point's list, in the same order, followed by the PFW support and user attribute
// interfaces.
GENERATED_BASE(
    GeomDisplayTieEdgeBase,
    Aggregatable<QEFIGeometryDisplayEntityInterface, QEFIObjectIdManagerInterface, appfw::IEntityInterface,
                 appfw::ICutableInterface, appfw::IRemovableInterface, appfw::IEntityListInterface,
                 appfw::IEntityIteratorInterface, appfw::IRecordableInterface, appfw::IShowHideInterface,
                 ddm::I3DItemInterface, EOM::IEOMExtensionInterface, EOM::IEOMObjectOperationInterface,
                 QEFIGeometryIdHandlerInterface, appfw::IPFWSupportInterface, appfw::IUserAttributesInterface>);
GENERATED_BASE(GeomDisplayTieEdgeGroupBase, Folder);
GENERATED_BASE(GeomDisplayVertexBase, FaceOrVertex);
GENERATED_BASE(GeomDisplayVirtualRegionBase, RegionOfBody);

// Managers: the interface of their display type, then one of these sets.
template <class Own>
using LookupManager = Implements<Own, appfw::IInterfaceProviderInterface>;
// LookupManager plus the command interface. The sets up to PickingManager grow by appending, so
// the interfaces that they have in common keep their positions.
template <class Own>
using ReplayingManager = Implements<Own, appfw::IInterfaceProviderInterface, appfw::IURCommandInterface>;
template <class Own>
using UndoableManager =
    Implements<Own, appfw::IInterfaceProviderInterface, appfw::IURCommandInterface, appfw::IURRemoveCallbackInterface>;
template <class Own>
using ExtensionManager = Implements<Own, appfw::IInterfaceProviderInterface, appfw::IURCommandInterface,
                                    appfw::IURRemoveCallbackInterface, EOM::IEOMExtensionFactoryInterface>;
template <class Own>
using PickingManager = Implements<Own, appfw::IInterfaceProviderInterface, appfw::IURCommandInterface,
                                  appfw::IURRemoveCallbackInterface, ddm::IContiguousPickContextMenuControlerInterface>;
// PickingManager without the remove callback, which moves the menu interface up by one place.
template <class Own>
using ReplayingPickingManager = Implements<Own, appfw::IInterfaceProviderInterface, appfw::IURCommandInterface,
                                           ddm::IContiguousPickContextMenuControlerInterface>;
// Not to be confused with the class template FaceManager in the enclosing namespace, which derives
// from a base built on this set. IEntityManagerExtInterface sits second, right after Own, and is
// what the template's removeBulkExt serves. The rest matches PickingManager.
template <class Own>
using FaceManager =
    Implements<Own, appfw::IEntityManagerExtInterface, appfw::IInterfaceProviderInterface, appfw::IURCommandInterface,
               appfw::IURRemoveCallbackInterface, ddm::IContiguousPickContextMenuControlerInterface>;
template <class Own>
using BodyManager =
    Implements<Own, appfw::IInterfaceProviderInterface, appfw::IURCommandInterface, appfw::IURRemoveCallbackInterface,
               appfw::ICloneManagerInterface, appfw::ITransformManagerInterface>;
// Not BodyManager with one more entry: the remove callback moves from fourth place to last, behind
// the extension factory. Deriving one set from the other would alter the order.
template <class Own>
using SolidBodyManager = Implements<Own, appfw::IInterfaceProviderInterface, appfw::IURCommandInterface,
                                    appfw::ICloneManagerInterface, appfw::ITransformManagerInterface,
                                    EOM::IEOMExtensionFactoryInterface, appfw::IURRemoveCallbackInterface>;

// Own is put first, so this becomes Implements with QEFIDisplayAcornBodyManagerInterface, then the
// provider, command, remove callback, clone and transform interfaces, six in total.
GENERATED_BASE(GeomDisplayAcornBodyManagerBase, BodyManager<QEFIDisplayAcornBodyManagerInterface>);
// Solid bodies, faceted ones included, use the set with the extension factory. The general, sheet,
// wire and acorn body managers do without it.
GENERATED_BASE(GeomDisplayBodyManagerBase, SolidBodyManager<QEFIDisplayBodyManagerInterface>);
GENERATED_BASE(GeomDisplayDatumManagerBase, UndoableManager<QEFIDisplayDatumManagerInterface>);
GENERATED_BASE(GeomDisplayDatumRootManagerBase, UndoableManager<QEFIDisplayDatumRootManagerInterface>);
// The same set as the managers of single edge kinds such as GeomEdgeNormalManagerBase, with the
// same first interface. What tells these managers apart is the type tag that their constructors
// pass.
GENERATED_BASE(GeomDisplayEdgeManagerBase, PickingManager<QEFIDisplayEdgeManagerInterface>);
GENERATED_BASE(GeomDisplayFaceManagerBase, FaceManager<QEFIDisplayFaceManagerInterface>);
GENERATED_BASE(GeomDisplayFacetGeneralBodyManagerBase, BodyManager<QEFIDisplayFacetGeneralBodyManagerInterface>);
GENERATED_BASE(GeomDisplayFacetSheetBodyManagerBase, BodyManager<QEFIDisplayFacetSheetBodyManagerInterface>);
GENERATED_BASE(GeomDisplayFacetSolidBodyManagerBase, SolidBodyManager<QEFIDisplayFacetSolidBodyManagerInterface>);
GENERATED_BASE(GeomDisplayFacetWireBodyManagerBase, BodyManager<QEFIDisplayFacetWireBodyManagerInterface>);
GENERATED_BASE(GeomDisplayGeneralBodyManagerBase, BodyManager<QEFIDisplayGeneralBodyManagerInterface>);
// The marker managers all use the smallest set, without command or remove callback, in keeping
// with markers that are not removable.
GENERATED_BASE(GeomDisplayMarkerAxisOn2DEntityManagerBase,
               LookupManager<QEFIDisplayMarkerAxisOn2DEntityManagerInterface>);
GENERATED_BASE(GeomDisplayMarkerGroupManagerBase, LookupManager<QEFIDisplayMarkerGroupManagerInterface>);
GENERATED_BASE(GeomDisplayMarkerManagerBase, LookupManager<QEFIDisplayMarkerManagerInterface>);
GENERATED_BASE(GeomDisplayMarkerOn1DEntityCenterManagerBase,
               LookupManager<QEFIDisplayMarkerOn1DEntityCenterManagerInterface>);
GENERATED_BASE(GeomDisplayMarkerOn1DEntityManagerBase, LookupManager<QEFIDisplayMarkerOn1DEntityManagerInterface>);
GENERATED_BASE(GeomDisplayMarkerOn2DEntityCenterManagerBase,
               LookupManager<QEFIDisplayMarkerOn2DEntityCenterManagerInterface>);
GENERATED_BASE(GeomDisplayMarkerOn2DEntityCentroidManagerBase,
               LookupManager<QEFIDisplayMarkerOn2DEntityCentroidManagerInterface>);
GENERATED_BASE(GeomDisplayMarkerOnAxisCenterManagerBase, LookupManager<QEFIDisplayMarkerOnAxisCenterManagerInterface>);
GENERATED_BASE(GeomDisplayMarkerOnAxisEndManagerBase, LookupManager<QEFIDisplayMarkerOnAxisEndManagerInterface>);
// Has the same Interfaces type as GeomDisplayFaceManagerBase. The Row structs still make the two
// bases distinct types.
GENERATED_BASE(GeomDisplayNormalFaceManagerBase, FaceManager<QEFIDisplayFaceManagerInterface>);
GENERATED_BASE(GeomDisplayRegionManagerBase, UndoableManager<QEFIDisplayRegionManagerInterface>);
GENERATED_BASE(GeomDisplaySeedPointManagerBase, ExtensionManager<QEFIDisplaySeedPointManagerInterface>);
GENERATED_BASE(GeomDisplaySeedPointRootManagerBase, UndoableManager<QEFIDisplaySeedPointRootManagerInterface>);
// Shares its first interface with the other two face managers but has neither the command
// interface nor the bulk removal one. Code that queries a face manager for those must expect to
// get none here.
GENERATED_BASE(GeomDisplaySharedFaceManagerBase, LookupManager<QEFIDisplayFaceManagerInterface>);
GENERATED_BASE(GeomDisplaySheetBodyManagerBase, BodyManager<QEFIDisplaySheetBodyManagerInterface>);
GENERATED_BASE(GeomDisplaySketchManagerBase, UndoableManager<QEFIDisplaySketchManagerInterface>);
// The one row that uses ReplayingManager: it has the command interface but no remove callback,
// unlike the roots of datums and seed points.
GENERATED_BASE(GeomDisplaySketchRootManagerBase, ReplayingManager<QEFIDisplaySketchRootManagerInterface>);
GENERATED_BASE(GeomDisplayTieEdgeGroupManagerBase, UndoableManager<QEFIDisplayTieEdgeGroupManagerInterface>);
GENERATED_BASE(GeomDisplayTieEdgeManagerBase, ExtensionManager<QEFIDisplayTieEdgeManagerInterface>);
// The one row with ReplayingPickingManager. The managers of sketch and suppressed vertices have
// the remove callback instead of the menu interface.
GENERATED_BASE(GeomDisplayVertexManagerBase, ReplayingPickingManager<QEFIDisplayVertexManagerInterface>);
GENERATED_BASE(GeomDisplayVirtualRegionManagerBase, UndoableManager<QEFIDisplayVirtualRegionManagerInterface>);
GENERATED_BASE(GeomDisplayWireBodyManagerBase, BodyManager<QEFIDisplayWireBodyManagerInterface>);
GENERATED_BASE(GeomEdgeGeneralManagerBase, PickingManager<QEFIDisplayEdgeManagerInterface>);
GENERATED_BASE(GeomEdgeLaminarManagerBase, PickingManager<QEFIDisplayEdgeManagerInterface>);
GENERATED_BASE(GeomEdgeNormalManagerBase, PickingManager<QEFIDisplayEdgeManagerInterface>);
GENERATED_BASE(GeomEdgeSharedManagerBase, PickingManager<QEFIDisplayEdgeManagerInterface>);
// Sketch curves, suppressed edges and sub-edges use UndoableManager, so they lack the
// contiguous-pick menu that the other edge managers have.
GENERATED_BASE(GeomEdgeSketchManagerBase, UndoableManager<QEFIDisplayEdgeManagerInterface>);
GENERATED_BASE(GeomEdgeSuppressManagerBase, UndoableManager<QEFIDisplayEdgeManagerInterface>);
GENERATED_BASE(GeomEdgeUnknownManagerBase, PickingManager<QEFIDisplayEdgeManagerInterface>);
GENERATED_BASE(GeomEdgeWireFrameManagerBase, PickingManager<QEFIDisplayEdgeManagerInterface>);
// One base serves every kind of sub-edge, since GeomSubEdgeManager receives its type tag as a
// constructor argument.
GENERATED_BASE(GeomSubEdgeManagerBase, UndoableManager<QEFIDisplayEdgeManagerInterface>);
GENERATED_BASE(GeomVertexSketchManagerBase, UndoableManager<QEFIDisplayVertexManagerInterface>);
GENERATED_BASE(GeomVertexSuppressManagerBase, UndoableManager<QEFIDisplayVertexManagerInterface>);

#undef GENERATED_BASE

} // namespace kvr::zolt::plugin::geometry::generated
