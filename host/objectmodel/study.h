// Constraints, loads, sections and associations. The factory makes them; what only their author would set is public
// here.
#pragma once

#include "eom/study.h"
#include "host/objectmodel/object.h"
#include "host/objectmodel/treeentity.h"

namespace kvr::zolt::host::objectmodel {

// Base for objects that apply something to regions and also stand in the application's tree. It
// takes the tree's entity interface in through TreeEntity.
template <typename Interface>
class Apply : public Object<Interface, TreeEntity<appfw::IEntityInterface>>
{
public:
    using Regions = EOM::IEOMApplyInterface::Regions;
    using Apply::Object::Object;

    void setRegions(const Regions& regions) override
    {
        HOST_THROWING();
        // Replaces the whole list; regions from an earlier call do not stay.
        m_regions = regions;
    }
    Regions getRegions() override { return m_regions; }

private:
    // Letting go of the regions here keeps a released apply from holding on to other objects.
    void releaseLinks() override { m_regions.clear(); }

    Regions m_regions;
};

// An event whose members are applies.
template <typename Interface>
class Event : public Object<Interface>
{
public:
    using Object<Interface>::Object;

protected:
    // Members keep the order in which they were added, and nothing here filters out duplicates. A
    // member must not be null, because liveMembers() calls each one.
    void add(ObjectPtr member) { m_members.append(std::move(member)); }

    // Answers a filtered copy and leaves m_members as it is. With three members of which the
    // second is deleted, the caller gets the first and third, while the event still holds all
    // three. Should isDeleted() turn false again, the second is back in its old place.
    EOM::IEOMObjectSequence liveMembers() const
    {
        EOM::IEOMObjectSequence members = m_members;
        std::erase_if(members.edit(), [](const ObjectPtr& member) { return member->isDeleted(); });
        return members;
    }

private:
    void releaseLinks() override { m_members.clear(); }

    // May contain deleted members, so read it through liveMembers() when answering callers.
    EOM::IEOMObjectSequence m_members;
};

class ConstraintEvent : public Event<EOM::IEOMModelConstraintEventInterface>
{
public:
    using Event::Event;

    EOM::IEOMObjectSequence getApplyConstraints() override { return liveMembers(); }
    void addBoundaryEvent(const QEFSmartPointer<EOM::IEOMBoundaryEventInterface>& member) override { add(member); }
};

class LoadDefinitionSet : public Object<EOM::IEOMLoadDefinitionSetInterface>
{
public:
    using Object::Object;

    EOM::LoadKind getLoadKind() override { return loadKind; }

    // Read through the interface but set only on the class itself, so whoever makes the set has to
    // assign it when the loads are not on nodes.
    EOM::LoadKind loadKind = EOM::LoadKind::OnNodes;
};

class LoadEvent : public Event<EOM::IEOMModelLoadEventInterface>
{
public:
    using Event::Event;

    // The first one that was made under the event.
    QEFSmartPointer<EOM::IEOMLoadDefinitionSetInterface> getLoadDefinitionSet() override;
    EOM::IEOMObjectSequence getApplyLoads() override { return liveMembers(); }
    void addLoadEvent(const QEFSmartPointer<EOM::IEOMLoadEventInterface>& member) override { add(member); }
};

class ShellSection : public Object<EOM::IEOMShellSectionPropertyInterface>
{
public:
    using Object::Object;

    // Follows the object's own life and does not look at whether anything still refers to the
    // section.
    bool isOutOfUse() override { return !isLive(); }
};

// Links one property to its target. The kind tells which target fields count: the mesh kinds use
// m_target and m_elementIds, GeomBody uses m_target alone, and Geometries uses m_geometries.
class Association : public Object<EOM::IEOMAssociationInterface, TreeEntity<appfw::IEntityInterface>>
{
public:
    using ObjectPtr = objectmodel::ObjectPtr;
    using Object::Object;

    // A mesh body, a region, or a member of a mesh body, with the elements that it stands for.
    void setMeshTarget(const ObjectPtr& target, const EOM::MeshIdList& elementIds, const ObjectPtr& property);
    // Changes the elements alone; kind, target and property stay, and so does the property's
    // referrer.
    void setElementIds(const EOM::MeshIdList& elementIds) { m_elementIds = elementIds; }

    void setBodyTarget(int dimension, const QEFSmartPointer<EOM::IEOMGeomBodyInterface>& body, EOM::PropertyKind kind,
                       const ObjectPtr& property) override;
    void setGeometryTargets(const Geometries& geometries, EOM::PropertyKind kind, const ObjectPtr& property) override;
    ObjectPtr getTarget() override { return m_target; }
    Geometries getTargets() override { return m_geometries; }
    EOM::AssociationKind getAssociationKind() override { return m_kind; }
    EOM::MeshIdList getElementIds() override { return m_elementIds; }
    // Extends the list without touching the kind, so it belongs after setGeometryTargets(), which
    // would replace whatever was added before it.
    void addTargets(const Geometries& geometries) override { m_geometries.appendAll(geometries); }

private:
    // Going through retarget() with an empty property also takes this association off the
    // property's referrers, which clearing the fields alone would not do.
    void releaseLinks() override { retarget(EOM::AssociationKind::None, {}); }
    void retarget(EOM::AssociationKind kind, const ObjectPtr& property);

    EOM::AssociationKind m_kind = EOM::AssociationKind::None;
    // While this is set, the property's node lists the association as a referrer. Assign it only
    // in retarget(), or the two sides stop agreeing.
    ObjectPtr m_property;
    ObjectPtr m_target;
    Geometries m_geometries;
    EOM::MeshIdList m_elementIds;
};

} // namespace kvr::zolt::host::objectmodel
