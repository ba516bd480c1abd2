// The object-model side of ties. Every tie of the core has a connector, which aggregates the tie edge and hangs
// below the common parent of the tied bodies: the assembly instance that holds their parts, or else a part.
// The host supplies the implementation.
#pragma once

#include "geomutil/forward.h"

#include <string>

namespace kvr::zolt::plugin::geometry {

class GeomTieHelper
{
public:
    using Connector = QEFSmartPointer<EOM::IEOMGeomTieConnectorRepInterface>;
    using Object = QEFSmartPointer<EOM::IEOMObjectInterface>;

    // Throws when no host has installed one.
    static GeomTieHelper& instance();
    static void install(GeomTieHelper* helper);

    virtual bool canUpdateTie() = 0;

    // Forgets which connectors were brought up to date, which is done once per update.
    virtual void resetUpdatedGeomTies() = 0;
    virtual double getDefaultSearchDistance() = 0;

    virtual bool findTieAdapterByTieId(int tieId, Connector& connector) = 0;
    virtual bool findTieAdapterByPersistId(const std::string& persistentId, QEFSequence<Connector>& connectors) = 0;

    // Makes the connector when it is empty, points it at what the tie joins now, and tells its common parent.
    virtual void updateTieAdapterPair(int tieId, const UnicodeString& name, Connector& connector, Object& commonParent,
                                      const QEFSequence<int>& excludedIds) = 0;

    // The common parent by where the object model has the tied bodies, and by where the core has them.
    // `broken` becomes true when there is none, because a side of the tie is gone; `spansParts` when it is no part.
    virtual Object getCommonParent(const Connector& connector, bool& broken, bool& spansParts) = 0;
    virtual Object getCommonParentAccGSCPart(const Connector& connector, bool& broken, bool& spansParts) = 0;

    // Makes the connector's interaction act in the instance of its present common parent.
    virtual void updateGeomTieInstance(const Connector& connector) = 0;

    // The object-model tie of a vertex association: found or made by VTK id, or found by persistent id.
    virtual void updateVertexAssoGeomTie(int associationId, QEFSmartPointer<EOM::IEOMGeomTieInterface>& tie) = 0;
    virtual QEFSmartPointer<EOM::IEOMGeomTieInterface> getGeomTie(const std::string& persistentId) = 0;

    // The geometry object of an id, made when it is missing, and the first instance of its part.
    virtual void getIEOMGeometryAndPartInstance(int vtkId, QEFSmartPointer<EOM::IEOMGeometryInterface>& geometry,
                                                QEFSmartPointer<EOM::IEOMInstanceInterface>& instance,
                                                const QEFSequence<int>& excludedIds) = 0;
    virtual QEFSmartPointer<EOM::IEOMInstanceInterface>
    getPartInstance(const QEFSmartPointer<EOM::IEOMGeometryInterface>& geometry) = 0;

protected:
    ~GeomTieHelper() = default;
};

} // namespace kvr::zolt::plugin::geometry
