// What the mesh topology views need to know while a mesh without geometry, the source orphan mesh, is given some.
// The host supplies the implementation.
#pragma once

#include "eom/study.h"

namespace kvr::zolt::plugin::geometry {

class QEFIGeometryMeshTopoInterface;

struct GeomFacetAssociationElements
{
    QEFSmartPointer<EOM::IEOMMeshBodyInterface> meshBody;
    QEFSmartPointer<EOM::IEOMObjectInterface> property;
    EOM::PropertyKind propertyKind{};
    EOM::MeshIdList elementIds;
};

class GeomFacetBodyHelper
{
public:
    using AssociationPtr = QEFSmartPointer<EOM::IEOMAssociationInterface>;

    // Throws when no host has installed one.
    static GeomFacetBodyHelper& instance();
    static void install(GeomFacetBodyHelper* helper);

    // Each is empty when there is none. Whoever makes a view registers it; the views never do.
    virtual QEFSmartPointer<QEFIGeometryMeshTopoInterface> getMeshTopoService(int topoId) = 0;
    virtual QEFSmartPointer<EOM::IEOMGeometryInterface> getTopoIEOMGeometry(int topoId) = 0;
    virtual QEFSmartPointer<EOM::IEOMMeshBodyInterface> getSourceOrphanMeshBody() = 0;

    // A chain of corner nodes with the mid-side nodes between them.
    virtual EOM::MeshIdList getQuadraticNodeList(const EOM::MeshIdList& nodeIds) = 0;
    virtual EOM::MeshIdList getElementNodeIds(std::uint64_t elementId) = 0;
    virtual EOM::MeshIdList getElementDisplayNodeIds(std::uint64_t elementId) = 0;

    // The object stays active until the queue is carried out, and may be queued more than once.
    virtual void addToRemoveObjects(const QEFSmartPointer<EOM::IEOMObjectInterface>& object) = 0;

    // The elements that earlier faces have left to an association. Without such faces the record stays as it is.
    virtual bool getAssociationToRestElements(const AssociationPtr& association,
                                              GeomFacetAssociationElements& rest) = 0;
    virtual void updateAssociationToRestElements(const AssociationPtr& association,
                                                 const GeomFacetAssociationElements& rest) = 0;

protected:
    ~GeomFacetBodyHelper() = default;
};

} // namespace kvr::zolt::plugin::geometry
