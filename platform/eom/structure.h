// The product structure of the object model: parts and assemblies (the masters), the instances that place them,
// and the simplified representations of a part.
#pragma once

#include "eom/object.h"

#include <array>

namespace QEF::EOM {

class IEOMAssociationInterface;
class IEOMGeomBodyInterface;
class IEOMInstanceInterface;
using IEOMInstanceSequence = QEFSequence<QEFSmartPointer<IEOMInstanceInterface>>;

enum class CoordSystemType
{
    Rectangular = 0,
};

class IEOMCoordSystemInterface : public IEOMObjectInterface
{
    QEF_INTERFACE(IEOMCoordSystemInterface, IEOMObjectInterface, "QEF.EOM.IEOMCoordSystem")

    virtual void setCoordSystemType(CoordSystemType type) = 0;
    virtual void setOrigin(const std::array<double, 3>& origin) = 0;
    virtual std::array<double, 3> getOrigin() = 0;
    // The three axis directions, one after the other.
    virtual void setAxes(const std::array<double, 9>& axes) = 0;
    virtual std::array<double, 9> getAxes() = 0;
};

class IEOMInstanceInterface : public IEOMObjectInterface
{
    QEF_INTERFACE(IEOMInstanceInterface, IEOMObjectInterface, "QEF.EOM.IEOMInstance")

    virtual void setCoordSystem(const QEFSmartPointer<IEOMCoordSystemInterface>& placement) = 0;
    // Empty for an instance that was never placed.
    virtual QEFSmartPointer<IEOMCoordSystemInterface> getCoordSystem() = 0;
    // The part or assembly that the instance places.
    virtual QEFSmartPointer<IEOMObjectInterface> getMaster() = 0;
    // Moves the instances into the assembly that this instance places.
    virtual void adoptInstances(const IEOMInstanceSequence& instances) = 0;
};

class IEOMAssemblyInterface : public IEOMObjectInterface
{
    QEF_INTERFACE(IEOMAssemblyInterface, IEOMObjectInterface, "QEF.EOM.IEOMAssembly")

    // Places `master` once more in this assembly, below `parent` when that is given. An empty name is the master's.
    virtual QEFSmartPointer<IEOMInstanceInterface>
    addInstance(const UnicodeString& name, const QEFSmartPointer<IEOMObjectInterface>& master,
                const QEFSmartPointer<IEOMCoordSystemInterface>& placement,
                const QEFSmartPointer<IEOMInstanceInterface>& parent) = 0;
    // The instances that place this assembly, oldest first.
    virtual IEOMInstanceSequence getInstances() = 0;
};

class IEOMPartInterface : public IEOMObjectInterface
{
    QEF_INTERFACE(IEOMPartInterface, IEOMObjectInterface, "QEF.EOM.IEOMPart")

    // The instances that place this part, oldest first.
    virtual IEOMInstanceSequence getInstances() = 0;
    // A new body, with its display object aggregated into it.
    virtual QEFSmartPointer<IEOMGeomBodyInterface> createGeomBody(const UnicodeString& name) = 0;
    virtual QEFSmartPointer<IEOMAssociationInterface> createAssociation(const UnicodeString& name) = 0;
    // Moves the bodies here from their parts.
    virtual void adoptGeomBodies(const QEFSequence<QEFSmartPointer<IEOMGeomBodyInterface>>& bodies) = 0;
    // The child of that registered type and name, or empty.
    virtual QEFSmartPointer<IEOMObjectInterface> findChild(int typeId, const UnicodeString& name) = 0;
    virtual bool hasObjectOfType(const UnicodeString& typeName) = 0;
    // Makes one of the part's representations the one that stands for it.
    virtual void setActiveRepresentation(const QEFSmartPointer<IEOMObjectInterface>& representation) = 0;
};

// A part represented by a finite-element model.
class IEOMFEPartRepInterface : public IEOMObjectInterface
{
    QEF_INTERFACE(IEOMFEPartRepInterface, IEOMObjectInterface, "QEF.EOM.IEOMFEPartRep")
};

// A part represented by a point mass. It has `valueCount` optional values, known by their index.
class IEOMConcentratedPartRepInterface : public IEOMObjectInterface
{
    QEF_INTERFACE(IEOMConcentratedPartRepInterface, IEOMObjectInterface, "QEF.EOM.IEOMConcentratedPartRep")

    static constexpr int valueCount = 18;

    virtual bool isValueSet(int index) = 0;
    virtual QEFAny_22_3 getValue(int index) = 0;
    virtual void setValue(int index, const QEFAny_22_3& value) = 0;
};

} // namespace QEF::EOM
