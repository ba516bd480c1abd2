// The objects that connect bodies: seed points and ties. Each connector aggregates its display object.
#pragma once

#include "eom/geometry.h"
#include "eom/structure.h"

#include <string>

namespace QEF::EOM {

// A seed point: the geometry object of a hard point. It is owned by the body that the point lies on, its source,
// and targets the vertex of a point body.
class IEOMVirtualConnectorInterface : public IEOMGeometryInterface
{
    QEF_INTERFACE(IEOMVirtualConnectorInterface, IEOMGeometryInterface, "QEF.EOM.IEOMVirtualConnector")

    virtual void setSource(const QEFSmartPointer<IEOMObjectInterface>& body) = 0;
    virtual void setTargets(const IEOMObjectSequence& targets) = 0;
    virtual IEOMObjectSequence getTargets() = 0;
    virtual void setSourceInstance(const QEFSmartPointer<IEOMInstanceInterface>& instance) = 0;
    virtual QEFSmartPointer<IEOMInstanceInterface> getSourceInstance() = 0;
    virtual void setTargetInstance(const QEFSmartPointer<IEOMInstanceInterface>& instance) = 0;
    virtual QEFSmartPointer<IEOMInstanceInterface> getTargetInstance() = 0;
    // The coordinate system in which the target is given.
    virtual void setTargetCoordSystem(const QEFSmartPointer<IEOMCoordSystemInterface>& system) = 0;
    // The placement of the instance through which the target is reached.
    virtual void setTargetInstanceData(const QEFSmartPointer<IEOMCoordSystemInterface>& placement) = 0;
};

// Owns a tie connector and lists the instances in which the tie acts.
class IEOMInteractionInterface : public IEOMObjectInterface
{
    QEF_INTERFACE(IEOMInteractionInterface, IEOMObjectInterface, "QEF.EOM.IEOMInteraction")

    virtual void setInstances(const IEOMInstanceSequence& instances) = 0;
    virtual IEOMInstanceSequence getInstances() = 0;
    // Puts `replacement` in the place of `instance`; an empty `instance` adds, an empty `replacement` removes.
    virtual void updateMemberInstance(const QEFSmartPointer<IEOMInstanceInterface>& instance,
                                      const QEFSmartPointer<IEOMInstanceInterface>& replacement) = 0;
};

// A number with the code of its unit.
struct Quantity
{
    int unitCode = 0;
    double value = 0;
};

// A tie of the geometry core, known by the tie's persistent id.
class IEOMGeomTieConnectorRepInterface : public IEOMObjectInterface
{
    QEF_INTERFACE(IEOMGeomTieConnectorRepInterface, IEOMObjectInterface, "QEF.EOM.IEOMGeomTieConnectorRep")

    virtual void setDescription(const UnicodeString& description) = 0;
    virtual UnicodeString getDescription() = 0;
    virtual void setSearchDistance(const Quantity& distance) = 0;
    virtual Quantity getSearchDistance() = 0;
    virtual void setPersistentId(const std::string& persistentId) = 0;
    virtual std::string getPersistentId() = 0;
};

// A vertex association of the geometry core, known by its persistent id.
class IEOMGeomTieInterface : public IEOMObjectInterface
{
    QEF_INTERFACE(IEOMGeomTieInterface, IEOMObjectInterface, "QEF.EOM.IEOMGeomTie")

    virtual void setPersistentId(const std::string& persistentId) = 0;
    virtual std::string getPersistentId() = 0;
};

} // namespace QEF::EOM
