// How the 3D display pulls what it draws.
//
// For each item it takes the update state and the attributes, then the profiles, then the points, and then for each
// profile the primitives that index those points. registerDisplayProperties comes last.
#pragma once

#include "appfw/entity.h"
#include "ddm/displayrecords.h"

namespace kvr::zolt::ddm {

enum class ItemKind
{
    Group = 1,    // its children are drawn
    Drawable = 2, // draws primitives of its own
    Undrawn = 5   // drawn as a part of another item
};

enum class UpdateState
{
    New = 0,
    Changed = 2,
    Unchanged = 4
};

class I3DItemInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(I3DItemInterface, QEFIServiceInterface, "kvr.zolt.ddm.I3DItem", 0xd8630ad003fe3fbd,
                  0xb9e805746adc0100)
    virtual ItemKind getItemKind() = 0;
    virtual QEFResult_22_3 getDisplayAttributes(QEFSequence<AttributeKind>& kinds,
                                                QEFSequence<DisplayAttributeValue>& values) = 0;
    // What happened since it was last asked. An item that does not keep track leaves `state` alone.
    virtual void takeUpdateState(UpdateState& state) = 0;
    // Appends pairs. The display names a profile by its reference in the calls below.
    virtual QEFResult_22_3 getDisplayProfiles(QEFSequence<EntityReference>& references,
                                              QEFSequence<DisplayProfileRecord>& profiles) = 0;
    virtual QEFResult_22_3 getTessellation(QEFSequence<QEFFloat3>& points) = 0;
    // Normals for the item as a whole; those of a profile come from I3DItemExInterface::getNormals.
    virtual QEFResult_22_3 getItemNormals(QEFSequence<int>& indices, QEFSequence<QEFFloat3>& normals) = 0;
    virtual QEFResult_22_3 getPointPrimitives(const EntityReference& profile, int& primitiveCount,
                                              int& pointsPerPrimitive, QEFSequence<int>& indices,
                                              DisplayAttributeValue& style) = 0;
    // A primitive is a polyline or a face; `elementCounts` has its number of segments or triangles.
    virtual QEFResult_22_3 getPrimitives(const EntityReference& profile, int& primitiveCount,
                                         QEFSequence<int>& elementCounts, QEFSequence<int>& indices,
                                         DisplayAttributeValue& style) = 0;
    virtual QEFResult_22_3 appendItemReferences(QEFSequence<EntityReference>& references) = 0;
    // The entity behind primitive number `subIndex` of a picked profile.
    virtual EntityReference getPickEntity(const EntityReference& picked, int subIndex) = 0;
    // The display has taken everything it needs.
    virtual QEFResult_22_3 registerDisplayProperties() = 0;
};

class I3DItemSubIndexInterface : public I3DItemInterface
{
    QEF_INTERFACE(I3DItemSubIndexInterface, I3DItemInterface, "kvr.zolt.ddm.I3DItemSubIndex", 0x22b51a25fd063dd2,
                  0xae84dc5521b73bac)
    // The id of the entity behind each primitive of a profile.
    virtual QEFResult_22_3 getSubItemIdList(const EntityReference& profile, QEFSequence<int>& ids) = 0;
};

struct SubItemGroup
{
    EntityReference reference;
    QEFSequence<int> ids;
};

class I3DItemRefInterface : public I3DItemInterface
{
    QEF_INTERFACE(I3DItemRefInterface, I3DItemInterface, "kvr.zolt.ddm.I3DItemRef", 0xcfece3222f09300b,
                  0x8a2bb5b6a3283c5b)
    virtual QEFResult_22_3 getSubItemGroups(QEFSequence<SubItemGroup>& groups) = 0;
};

class I3DItemExInterface : public I3DItemRefInterface
{
    QEF_INTERFACE(I3DItemExInterface, I3DItemRefInterface, "kvr.zolt.ddm.I3DItemEx", 0x2fa4b848bf3a34c3,
                  0x98591cf2720068d0)
    // One index into `normals` for each point index of the profile's triangles.
    virtual QEFResult_22_3 getNormals(const EntityReference& profile, QEFSequence<int>& indices,
                                      QEFSequence<QEFFloat3>& normals) = 0;
    // An item that draws the snap markers of the entity that `request` names.
    virtual QEFResult_22_3 createMarkerGroup(const QEFSmartPointer<appfw::IEntRefInterface>& request,
                                             appfw::EntityPtr& group) = 0;
};

} // namespace kvr::zolt::ddm
