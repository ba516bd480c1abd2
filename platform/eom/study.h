// What an analysis assigns to a mesh or to geometry: constraints and loads, which act on regions through apply
// objects, and materials and sections, which are tied to their targets by associations.
#pragma once

#include "eom/geometry.h"

namespace QEF::EOM {

class IEOMMeshBodyInterface : public IEOMObjectInterface
{
    QEF_INTERFACE(IEOMMeshBodyInterface, IEOMObjectInterface, "QEF.EOM.IEOMMeshBody")
};

// Applies a condition to regions.
class IEOMApplyInterface : public IEOMObjectInterface
{
    QEF_INTERFACE(IEOMApplyInterface, IEOMObjectInterface, "QEF.EOM.IEOMApply")

    using Regions = QEFSequence<QEFSmartPointer<IEOMRegionInterface>>;

    virtual void setRegions(const Regions& regions) = 0;
    virtual Regions getRegions() = 0;
};

class IEOMBoundaryEventInterface : public IEOMApplyInterface
{
    QEF_INTERFACE(IEOMBoundaryEventInterface, IEOMApplyInterface, "QEF.EOM.IEOMBoundaryEvent")
};

class IEOMApplyAppRegConstraintInterface : public IEOMBoundaryEventInterface
{
    QEF_INTERFACE(IEOMApplyAppRegConstraintInterface, IEOMBoundaryEventInterface, "QEF.EOM.IEOMApplyAppRegConstraint")
};

class IEOMLoadEventInterface : public IEOMApplyInterface
{
    QEF_INTERFACE(IEOMLoadEventInterface, IEOMApplyInterface, "QEF.EOM.IEOMLoadEvent")
};

class IEOMApplyAppRegLoadInterface : public IEOMLoadEventInterface
{
    QEF_INTERFACE(IEOMApplyAppRegLoadInterface, IEOMLoadEventInterface, "QEF.EOM.IEOMApplyAppRegLoad")
};

class IEOMModelConstraintEventInterface : public IEOMObjectInterface
{
    QEF_INTERFACE(IEOMModelConstraintEventInterface, IEOMObjectInterface, "QEF.EOM.IEOMModelConstraintEvent")

    virtual IEOMObjectSequence getApplyConstraints() = 0;
    virtual void addBoundaryEvent(const QEFSmartPointer<IEOMBoundaryEventInterface>& member) = 0;
};

enum class LoadKind
{
    OnNodes = 0,
    OnElements = 3,
};

class IEOMLoadDefinitionSetInterface : public IEOMObjectInterface
{
    QEF_INTERFACE(IEOMLoadDefinitionSetInterface, IEOMObjectInterface, "QEF.EOM.IEOMLoadDefinitionSet")

    virtual LoadKind getLoadKind() = 0;
};

class IEOMModelLoadEventInterface : public IEOMObjectInterface
{
    QEF_INTERFACE(IEOMModelLoadEventInterface, IEOMObjectInterface, "QEF.EOM.IEOMModelLoadEvent")

    // Empty when the load has none.
    virtual QEFSmartPointer<IEOMLoadDefinitionSetInterface> getLoadDefinitionSet() = 0;
    virtual IEOMObjectSequence getApplyLoads() = 0;
    virtual void addLoadEvent(const QEFSmartPointer<IEOMLoadEventInterface>& member) = 0;
};

class IEOMMaterialInterface : public IEOMObjectInterface
{
    QEF_INTERFACE(IEOMMaterialInterface, IEOMObjectInterface, "QEF.EOM.IEOMMaterial")
};

class IEOMShellSectionPropertyInterface : public IEOMObjectInterface
{
    QEF_INTERFACE(IEOMShellSectionPropertyInterface, IEOMObjectInterface, "QEF.EOM.IEOMShellSectionProperty")

    // A section that is out of use stays where it is.
    virtual bool isOutOfUse() = 0;
};

enum class PropertyKind
{
    Material = 1,
    ShellSection = 2,
};

// What an association's target is.
enum class AssociationKind
{
    None = 0,
    MeshBody = 2,
    Region = 3,
    GeomBody = 4,
    Geometries = 5,
    MeshMember = 6, // an object whose parent is a mesh body
};

// Ties a property to its target. The property lists it among the objects that refer to it.
class IEOMAssociationInterface : public IEOMObjectInterface
{
    QEF_INTERFACE(IEOMAssociationInterface, IEOMObjectInterface, "QEF.EOM.IEOMAssociation")

    using ObjectPtr = QEFSmartPointer<IEOMObjectInterface>;
    using Geometries = QEFSequence<QEFSmartPointer<IEOMGeometryInterface>>;

    // The dimension says what of the body is meant: 2 for its faces.
    virtual void setBodyTarget(int dimension, const QEFSmartPointer<IEOMGeomBodyInterface>& body, PropertyKind kind,
                               const ObjectPtr& property) = 0;
    virtual void setGeometryTargets(const Geometries& geometries, PropertyKind kind, const ObjectPtr& property) = 0;
    virtual ObjectPtr getTarget() = 0;
    virtual Geometries getTargets() = 0;
    virtual AssociationKind getAssociationKind() = 0;
    virtual MeshIdList getElementIds() = 0;
    virtual void addTargets(const Geometries& geometries) = 0;
};

} // namespace QEF::EOM
