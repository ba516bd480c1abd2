// The object model's view of geometry: bodies, the geometry objects that stand for their topology, and the application
// regions (the places that loads and constraints act on) that are defined on those.
#pragma once

#include "eom/object.h"

#include <string>

namespace QEF::EOM {

class IEOMMeshBodyInterface;
using MeshIdList = QEFSequence<std::uint64_t>; // of nodes or of elements

// Stands for one entity of the geometry core and holds its user attributes. Its parent is its body.
class IEOMGeometryInterface : public IEOMObjectInterface
{
    QEF_INTERFACE(IEOMGeometryInterface, IEOMObjectInterface, "QEF.EOM.IEOMGeometry")

    // The transient id is the entity's VTK id.
    virtual void setTransientId(int vtkId) = 0;
    virtual int getTransientId() = 0;
    virtual void setPersistentId(const std::string& persistentId) = 0;
    virtual std::string getPersistentId() = 0;
};

// A body of a part. It aggregates its display object, so that each can be cast to the other.
class IEOMGeomBodyInterface : public IEOMObjectInterface
{
    QEF_INTERFACE(IEOMGeomBodyInterface, IEOMObjectInterface, "QEF.EOM.IEOMGeomBody")

    using Vectors = QEFSequence<QEFFloat3>;

    // Follows a name that changed in the geometry core, where `setName` is a user's renaming.
    virtual void assignName(const UnicodeString& name) = 0;
    // The body's geometry object for the VTK id, whatever its type; made with `typeId` when there is none.
    virtual QEFSmartPointer<IEOMGeometryInterface> getGeometry(int typeId, int vtkId) = 0;

    // What is drawn while the geometry is not loaded. The arrays are shared, not copied. In `edgeIndices` a -1
    // precedes the shared edges.
    virtual void setDisplayTessellation(const Vectors& points, const QEFSequence<int>& triangleIndices,
                                        const QEFSequence<int>& edgeIndices, const Vectors& normals,
                                        const QEFSequence<int>& normalIndices) = 0;
    virtual void getDisplayTessellation(Vectors& points, QEFSequence<int>& triangleIndices,
                                        QEFSequence<int>& edgeIndices, Vectors& normals,
                                        QEFSequence<int>& normalIndices) = 0;
};

class IEOMRegionInterface : public IEOMObjectInterface
{
    QEF_INTERFACE(IEOMRegionInterface, IEOMObjectInterface, "QEF.EOM.IEOMRegion")
};

// What an application region is defined on.
enum class DomainKind
{
    None = 0,
    Geometry = 1,
    Nodes = 2,
    Elements = 3,
};

class IEOMApplicationRegionInterface : public IEOMRegionInterface
{
    QEF_INTERFACE(IEOMApplicationRegionInterface, IEOMRegionInterface, "QEF.EOM.IEOMApplicationRegion")

    virtual DomainKind getDomainKind() = 0;

    // The primary list: the region's targets. Writing it makes the body of the first geometry the region's body.
    virtual void setGeometries(const CAEData::IGeometrySequence& geometries) = 0;
    virtual void addGeometry(const QEFSmartPointer<CAEData::IGeometryInterface>& geometry) = 0;
    virtual CAEData::IGeometrySequence getTargets() = 0;

    // The auxiliary list: what bounds the targets.
    virtual void setSecondaryGeometries(const CAEData::IGeometrySequence& geometries) = 0;
    virtual void addSecondaryGeometry(const QEFSmartPointer<CAEData::IGeometryInterface>& geometry) = 0;
    virtual CAEData::IGeometrySequence getSecondaryGeometries() = 0;

    // The body that the region lies on, and among whose `getChildrenOfType` it is listed.
    virtual void setGeomBody(const QEFSmartPointer<CAEData::IGeomBodyInterface>& body) = 0;
    virtual QEFSmartPointer<CAEData::IGeomBodyInterface> getGeomBody() = 0;
    // Takes a region that has lost all its targets off its body.
    virtual void resetGeomBody() = 0;

    // A region on a mesh body lists either nodes or elements; the other list is empty.
    virtual QEFSmartPointer<IEOMMeshBodyInterface> getMeshBody() = 0;
    virtual void setNodeIds(const QEFSmartPointer<IEOMMeshBodyInterface>& meshBody, const MeshIdList& ids) = 0;
    virtual MeshIdList getNodeIds() = 0;
    virtual void setElementIds(const QEFSmartPointer<IEOMMeshBodyInterface>& meshBody, const MeshIdList& ids) = 0;
    virtual MeshIdList getElementIds() = 0;
    virtual void clearMeshIds() = 0;
    // Whether a load on the region acts on the elements of its faces rather than on their nodes.
    virtual void setLoadKindFlag(bool onElements) = 0;
};

} // namespace QEF::EOM
