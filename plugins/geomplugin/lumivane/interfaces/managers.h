// One manager interface for each display type. Most only give the type an identity; those that add operations add the
// lookups by which a recorded script finds an entity again. A labeling is the core's lasting name of an entity.
#pragma once

#include "appfw/entitymanager.h"
#include "gsc/types.h"

namespace kvr::zolt::plugin::geometry {

// Regions can be looked up by labeling only. Faces, edges and vertices also offer a search by
// position.
class QEFIDisplayRegionManagerInterface : public appfw::IEntityManagerInterface
{
    // The string and the two 64-bit values are the identity by which this interface is told from
    // the other managers. They must differ in each declaration here, and changing them breaks
    // callers that were built with the old ones.
    QEF_INTERFACE(QEFIDisplayRegionManagerInterface, appfw::IEntityManagerInterface,
                  "kvr.zolt.plugin.geometry.QEFIDisplayRegionManager", 0x41106e32d26e362a, 0x9e53741af91e4125)
    virtual appfw::EntityPtr getEntityByLabeling(const std::string& labeling) = 0;
};

// A position alone can be ambiguous, because neighbouring faces share their edges and corners. The
// corner (1,1,1) of a unit cube lies on three faces, with the normals (1,0,0), (0,1,0) and
// (0,0,1); the normal passed to findFaceInOwner tells them apart. The owner limits the search to
// one entity.
class QEFIDisplayFaceManagerInterface : public appfw::IEntityManagerInterface
{
    QEF_INTERFACE(QEFIDisplayFaceManagerInterface, appfw::IEntityManagerInterface,
                  "kvr.zolt.plugin.geometry.QEFIDisplayFaceManager", 0xd15e9c0571353a96, 0xb4717d0c9788673e)
    virtual appfw::EntityPtr findFaceInOwner(const EntityReference& owner, const gsc::GSCPointStruct& point,
                                             const gsc::GSCPointStruct& normal) = 0;
    // Regions, faces, edges and vertices each declare this lookup themselves, with the same
    // signature and no shared interface for it here. A change to one has to be repeated in the
    // other three to keep them alike.
    virtual appfw::EntityPtr getEntityByLabeling(const std::string& labeling) = 0;
};

// Offers two searches by position that are not interchangeable: one takes an owner and a point in
// space, the other takes no owner and depends on which sketch is active at the time of the call. A
// script that uses the second must have activated the right sketch first.
class QEFIDisplayEdgeManagerInterface : public appfw::IEntityManagerInterface
{
    QEF_INTERFACE(QEFIDisplayEdgeManagerInterface, appfw::IEntityManagerInterface,
                  "kvr.zolt.plugin.geometry.QEFIDisplayEdgeManager", 0x86fe843f90e13d53, 0x974a1aecb0703d45)
    virtual appfw::EntityPtr findEdgeInOwner(const EntityReference& owner, const gsc::GSCPointStruct& point) = 0;
    // The curve of the active sketch that has this type and these plane coordinates.
    virtual appfw::EntityPtr getSketchEdgeBy2DPointSeq(int sketchEdgeType, const QEFSequence<double>& point2DSeq) = 0;
    virtual appfw::EntityPtr getEntityByLabeling(const std::string& labeling) = 0;
};

// Works like the edge manager, with one search inside an owner and one in the active sketch.
// Neither takes a tolerance, so how close a point must come to count as a match is left to the
// implementation.
class QEFIDisplayVertexManagerInterface : public appfw::IEntityManagerInterface
{
    QEF_INTERFACE(QEFIDisplayVertexManagerInterface, appfw::IEntityManagerInterface,
                  "kvr.zolt.plugin.geometry.QEFIDisplayVertexManager", 0xc737e7f45930302f, 0x82a2e2b49c80514e)
    virtual appfw::EntityPtr getVertexOfEntity(const EntityReference& owner, const gsc::GSCPointStruct& point) = 0;
    // The point of the active sketch at these plane coordinates.
    virtual appfw::EntityPtr getSketchVertexBy2DPointSeq(int sketchVertexType,
                                                         const QEFSequence<double>& point2DSeq) = 0;
    virtual appfw::EntityPtr getEntityByLabeling(const std::string& labeling) = 0;
};

// An entity can carry several markers, so its labeling does not settle which one is meant; the
// type name and the sub-id complete the key. The labeling is a std::string and the type name a
// UnicodeString, so they cannot be swapped unnoticed.
class QEFIDisplayMarkerManagerInterface : public appfw::IEntityManagerInterface
{
    QEF_INTERFACE(QEFIDisplayMarkerManagerInterface, appfw::IEntityManagerInterface,
                  "kvr.zolt.plugin.geometry.QEFIDisplayMarkerManager", 0xaa7ac8a0f1e93189, 0xb57d996952cfd32b)
    // The marker of a type on the labelled entity.
    virtual appfw::EntityPtr getMarkerEntityByLabeling(const std::string& labeling, const UnicodeString& typeName,
                                                       int subId) = 0;
};

// The position comes as a sequence, not as the point structure that the face, edge and vertex
// lookups take. The type does not fix its length, so the caller has to supply all three
// coordinates.
class QEFIDisplaySeedPointManagerInterface : public appfw::IEntityManagerInterface
{
    QEF_INTERFACE(QEFIDisplaySeedPointManagerInterface, appfw::IEntityManagerInterface,
                  "kvr.zolt.plugin.geometry.QEFIDisplaySeedPointManager", 0x33e462c0b51b3d5e, 0xb38e476ec1e1a575)
    // The seed point that lies on the target at this position.
    virtual appfw::EntityPtr getSeedPointBy3DPoint(const EntityReference& targetEntityRef,
                                                   const QEFSequence<double>& projectPosition) = 0;
};

// Adds no operation to the base interface. It exists as a type of its own so that the manager of
// this display type can be asked for and told from the others.
class QEFIDisplayBodyManagerInterface : public appfw::IEntityManagerInterface
{
    QEF_INTERFACE(QEFIDisplayBodyManagerInterface, appfw::IEntityManagerInterface,
                  "kvr.zolt.plugin.geometry.QEFIDisplayBodyManager", 0x684b5083fc183168, 0xb243143bb403c7aa)
};

// Derives from the common base and not from the body manager, so code written for that interface
// does not accept this one.
class QEFIDisplayGeneralBodyManagerInterface : public appfw::IEntityManagerInterface
{
    QEF_INTERFACE(QEFIDisplayGeneralBodyManagerInterface, appfw::IEntityManagerInterface,
                  "kvr.zolt.plugin.geometry.QEFIDisplayGeneralBodyManager", 0xbece981f1cfc39df, 0x8f2053bad7e27327)
};

class QEFIDisplaySheetBodyManagerInterface : public appfw::IEntityManagerInterface
{
    QEF_INTERFACE(QEFIDisplaySheetBodyManagerInterface, appfw::IEntityManagerInterface,
                  "kvr.zolt.plugin.geometry.QEFIDisplaySheetBodyManager", 0xf9c911281ff3355a, 0x90fbde0b115fc01b)
};

class QEFIDisplayWireBodyManagerInterface : public appfw::IEntityManagerInterface
{
    QEF_INTERFACE(QEFIDisplayWireBodyManagerInterface, appfw::IEntityManagerInterface,
                  "kvr.zolt.plugin.geometry.QEFIDisplayWireBodyManager", 0x20f4120c763a35cf, 0x943e74a108fe1b78)
};

// Has no facet counterpart, while the general, sheet and wire body managers do. The display model
// ties this kind of body to seed points: registerSeedPoint takes an acorn body id together with a
// source body id.
class QEFIDisplayAcornBodyManagerInterface : public appfw::IEntityManagerInterface
{
    QEF_INTERFACE(QEFIDisplayAcornBodyManagerInterface, appfw::IEntityManagerInterface,
                  "kvr.zolt.plugin.geometry.QEFIDisplayAcornBodyManager", 0x301dc2be54bb3ee4, 0x885de8ab31651da8)
};

// The facet body managers are separate types too, with no common facet base. Code that must treat
// facet bodies alike has to test for each of them.
class QEFIDisplayFacetSolidBodyManagerInterface : public appfw::IEntityManagerInterface
{
    QEF_INTERFACE(QEFIDisplayFacetSolidBodyManagerInterface, appfw::IEntityManagerInterface,
                  "kvr.zolt.plugin.geometry.QEFIDisplayFacetSolidBodyManager", 0x4b6bced583e636a3, 0x9a8bcc0a600db158)
};

class QEFIDisplayFacetGeneralBodyManagerInterface : public appfw::IEntityManagerInterface
{
    QEF_INTERFACE(QEFIDisplayFacetGeneralBodyManagerInterface, appfw::IEntityManagerInterface,
                  "kvr.zolt.plugin.geometry.QEFIDisplayFacetGeneralBodyManager", 0xe42a8196018838c5, 0x9641e2877072a1ae)
};

class QEFIDisplayFacetSheetBodyManagerInterface : public appfw::IEntityManagerInterface
{
    QEF_INTERFACE(QEFIDisplayFacetSheetBodyManagerInterface, appfw::IEntityManagerInterface,
                  "kvr.zolt.plugin.geometry.QEFIDisplayFacetSheetBodyManager", 0xebdc70a2aea03b42, 0x8d7e9199f5884936)
};

class QEFIDisplayFacetWireBodyManagerInterface : public appfw::IEntityManagerInterface
{
    QEF_INTERFACE(QEFIDisplayFacetWireBodyManagerInterface, appfw::IEntityManagerInterface,
                  "kvr.zolt.plugin.geometry.QEFIDisplayFacetWireBodyManager", 0xaa2bb81b86883161, 0x9a666822a43579bf)
};

// Has no lookup by labeling, unlike the region manager. The display model registers a virtual
// region under the negated id: one that belongs to id 42 is held under -42, and
// getDisplayEntityByVTKId(42) tries that as well.
class QEFIDisplayVirtualRegionManagerInterface : public appfw::IEntityManagerInterface
{
    QEF_INTERFACE(QEFIDisplayVirtualRegionManagerInterface, appfw::IEntityManagerInterface,
                  "kvr.zolt.plugin.geometry.QEFIDisplayVirtualRegionManager", 0x7bf308bb671f39b4, 0xacbd8e922dc065dc)
};

// Stands for the group, not for its members; a single marker is found through
// getMarkerEntityByLabeling of the marker manager.
class QEFIDisplayMarkerGroupManagerInterface : public appfw::IEntityManagerInterface
{
    QEF_INTERFACE(QEFIDisplayMarkerGroupManagerInterface, appfw::IEntityManagerInterface,
                  "kvr.zolt.plugin.geometry.QEFIDisplayMarkerGroupManager", 0xd86bb53b043a3228, 0x989deec6691935a6)
};

// This and the marker managers below do not derive from the marker manager, so
// getMarkerEntityByLabeling cannot be called through them.
class QEFIDisplayMarkerOn1DEntityManagerInterface : public appfw::IEntityManagerInterface
{
    QEF_INTERFACE(QEFIDisplayMarkerOn1DEntityManagerInterface, appfw::IEntityManagerInterface,
                  "kvr.zolt.plugin.geometry.QEFIDisplayMarkerOn1DEntityManager", 0x5d5be9e64ae53694, 0xada53f5690b69c97)
};

class QEFIDisplayMarkerOn1DEntityCenterManagerInterface : public appfw::IEntityManagerInterface
{
    QEF_INTERFACE(QEFIDisplayMarkerOn1DEntityCenterManagerInterface, appfw::IEntityManagerInterface,
                  "kvr.zolt.plugin.geometry.QEFIDisplayMarkerOn1DEntityCenterManager", 0xb6abe532445f3011,
                  0x932d64419d2ad315)
};

class QEFIDisplayMarkerOn2DEntityCenterManagerInterface : public appfw::IEntityManagerInterface
{
    QEF_INTERFACE(QEFIDisplayMarkerOn2DEntityCenterManagerInterface, appfw::IEntityManagerInterface,
                  "kvr.zolt.plugin.geometry.QEFIDisplayMarkerOn2DEntityCenterManager", 0x02ccf05b0de5358b,
                  0xb915c2bb43a31de3)
};

// Differs from the previous interface only in its name and identity values. Center and centroid
// are separate display types here, so take care not to pick one for the other.
class QEFIDisplayMarkerOn2DEntityCentroidManagerInterface : public appfw::IEntityManagerInterface
{
    QEF_INTERFACE(QEFIDisplayMarkerOn2DEntityCentroidManagerInterface, appfw::IEntityManagerInterface,
                  "kvr.zolt.plugin.geometry.QEFIDisplayMarkerOn2DEntityCentroidManager", 0x88bab30162173820,
                  0xb4a82a6e4429c704)
};

class QEFIDisplayMarkerOnAxisCenterManagerInterface : public appfw::IEntityManagerInterface
{
    QEF_INTERFACE(QEFIDisplayMarkerOnAxisCenterManagerInterface, appfw::IEntityManagerInterface,
                  "kvr.zolt.plugin.geometry.QEFIDisplayMarkerOnAxisCenterManager", 0x252c53aa2f703d62,
                  0xbaaa0c983abf4a6d)
};

// Easily confused with the managers for markers on an axis before and after it, but a type of its
// own with its own identity.
class QEFIDisplayMarkerAxisOn2DEntityManagerInterface : public appfw::IEntityManagerInterface
{
    QEF_INTERFACE(QEFIDisplayMarkerAxisOn2DEntityManagerInterface, appfw::IEntityManagerInterface,
                  "kvr.zolt.plugin.geometry.QEFIDisplayMarkerAxisOn2DEntityManager", 0xbb33a6e34d83380a,
                  0x8635e15135186489)
};

class QEFIDisplayMarkerOnAxisEndManagerInterface : public appfw::IEntityManagerInterface
{
    QEF_INTERFACE(QEFIDisplayMarkerOnAxisEndManagerInterface, appfw::IEntityManagerInterface,
                  "kvr.zolt.plugin.geometry.QEFIDisplayMarkerOnAxisEndManager", 0xbeaaa6208a7b3baa, 0x97eb5b03d8c5b1b0)
};

// Covers the sketch as a whole. Its curves and points are looked up through the edge and vertex
// managers, in the active sketch.
class QEFIDisplaySketchManagerInterface : public appfw::IEntityManagerInterface
{
    QEF_INTERFACE(QEFIDisplaySketchManagerInterface, appfw::IEntityManagerInterface,
                  "kvr.zolt.plugin.geometry.QEFIDisplaySketchManager", 0x53600e0453593d4e, 0x88440d14882a2e95)
};

// Belongs to the folder above a sketch, which the display model puts up with createSketchRoot and
// takes away with removeSketchRoot. The removal takes no id.
class QEFIDisplaySketchRootManagerInterface : public appfw::IEntityManagerInterface
{
    QEF_INTERFACE(QEFIDisplaySketchRootManagerInterface, appfw::IEntityManagerInterface,
                  "kvr.zolt.plugin.geometry.QEFIDisplaySketchRootManager", 0x4a7a32074cbc3cc6, 0x8b654e8079ca9d9e)
};

// Datums also reach the display through addDisplayEntities and removeDisplayEntities of the
// display model, which work on lists of VTK ids.
class QEFIDisplayDatumManagerInterface : public appfw::IEntityManagerInterface
{
    QEF_INTERFACE(QEFIDisplayDatumManagerInterface, appfw::IEntityManagerInterface,
                  "kvr.zolt.plugin.geometry.QEFIDisplayDatumManager", 0x8d2da8cb678234be, 0x9f3adc606b28457b)
};

class QEFIDisplayDatumRootManagerInterface : public appfw::IEntityManagerInterface
{
    QEF_INTERFACE(QEFIDisplayDatumRootManagerInterface, appfw::IEntityManagerInterface,
                  "kvr.zolt.plugin.geometry.QEFIDisplayDatumRootManager", 0x03cd7105dd583bd1, 0xb2528a69737101af)
};

// The display model interface has create and remove calls for the sketch and datum roots, but none
// for this one.
class QEFIDisplaySeedPointRootManagerInterface : public appfw::IEntityManagerInterface
{
    QEF_INTERFACE(QEFIDisplaySeedPointRootManagerInterface, appfw::IEntityManagerInterface,
                  "kvr.zolt.plugin.geometry.QEFIDisplaySeedPointRootManager", 0x5c490447a4803a5b, 0xad9897a02c4ecce4)
};

// Offers no lookup of its own. The display model finds a tie edge by id with findTieEdge, after
// registerTieEdge has entered it.
class QEFIDisplayTieEdgeManagerInterface : public appfw::IEntityManagerInterface
{
    QEF_INTERFACE(QEFIDisplayTieEdgeManagerInterface, appfw::IEntityManagerInterface,
                  "kvr.zolt.plugin.geometry.QEFIDisplayTieEdgeManager", 0x8e2b2c99c24d3a73, 0xad899c66d4317680)
};

// Kept apart from the tie edge manager so that a group and a single tie edge remain different
// display types.
class QEFIDisplayTieEdgeGroupManagerInterface : public appfw::IEntityManagerInterface
{
    QEF_INTERFACE(QEFIDisplayTieEdgeGroupManagerInterface, appfw::IEntityManagerInterface,
                  "kvr.zolt.plugin.geometry.QEFIDisplayTieEdgeGroupManager", 0x7d60ab7705a83a5e, 0x8c91408df89f71bb)
};

} // namespace kvr::zolt::plugin::geometry
