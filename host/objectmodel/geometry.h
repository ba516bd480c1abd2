// Bodies, the geometry objects below them, and the application regions that are defined on those.
#pragma once

#include "eom/study.h"
#include "host/objectmodel/object.h"
#include "host/objectmodel/records.h"

namespace kvr::zolt::host::objectmodel {

// The operations of a geometry object, which a seed point's connector has too.
template <typename Interface>
class GeometryObject : public Object<Interface>
{
public:
    using Object<Interface>::Object;

    int getTransientId() override { return this->binding().vtkId; }
    std::string getPersistentId() override { return this->binding().persistentId; }

    void setTransientId(int vtkId) override
    {
        HOST_THROWING();
        this->bindVtkId(vtkId);
    }

    void setPersistentId(const std::string& persistentId) override
    {
        HOST_THROWING();
        this->bindPersistentId(persistentId);
    }

private:
    RecordPtr makeRecord() override { return makeGeometryRecord(*this); }
};

class Body : public Extended<Object<EOM::IEOMGeomBodyInterface>, &ExtensionFactories::body>
{
public:
    Body();

    void assignName(const UnicodeString& name) override;
    QEFSmartPointer<EOM::IEOMGeometryInterface> getGeometry(int typeId, int vtkId) override;
    void setDisplayTessellation(const Vectors& points, const QEFSequence<int>& triangleIndices,
                                const QEFSequence<int>& edgeIndices, const Vectors& normals,
                                const QEFSequence<int>& normalIndices) override;
    void getDisplayTessellation(Vectors& points, QEFSequence<int>& triangleIndices, QEFSequence<int>& edgeIndices,
                                Vectors& normals, QEFSequence<int>& normalIndices) override;

private:
    RecordPtr makeRecord() override { return makeBodyRecord(*this); }
    NameScope* nameScope() override;
    void releaseLinks() override;

    Vectors m_points;
    QEFSequence<int> m_triangleIndices;
    QEFSequence<int> m_edgeIndices;
    Vectors m_normals;
    QEFSequence<int> m_normalIndices;
};

class ApplicationRegion : public Object<EOM::IEOMApplicationRegionInterface>
{
public:
    using MeshBodyPtr = QEFSmartPointer<EOM::IEOMMeshBodyInterface>;
    using GeometryRecord = QEFSmartPointer<CAEData::IGeometryInterface>;

    using Object::Object;

    EOM::DomainKind getDomainKind() override { return m_kind; }
    void setGeometries(const CAEData::IGeometrySequence& geometries) override;
    void addGeometry(const GeometryRecord& geometry) override;
    CAEData::IGeometrySequence getTargets() override;
    void setSecondaryGeometries(const CAEData::IGeometrySequence& geometries) override;
    void addSecondaryGeometry(const GeometryRecord& geometry) override;
    CAEData::IGeometrySequence getSecondaryGeometries() override;
    void setGeomBody(const QEFSmartPointer<CAEData::IGeomBodyInterface>& body) override;
    QEFSmartPointer<CAEData::IGeomBodyInterface> getGeomBody() override;
    void resetGeomBody() override;

    MeshBodyPtr getMeshBody() override { return m_meshBody; }
    void setNodeIds(const MeshBodyPtr& meshBody, const EOM::MeshIdList& ids) override;
    EOM::MeshIdList getNodeIds() override { return m_kind == EOM::DomainKind::Nodes ? m_meshIds : EOM::MeshIdList(); }
    void setElementIds(const MeshBodyPtr& meshBody, const EOM::MeshIdList& ids) override;
    EOM::MeshIdList getElementIds() override
    {
        return m_kind == EOM::DomainKind::Elements ? m_meshIds : EOM::MeshIdList();
    }
    void clearMeshIds() override { m_meshIds.clear(); }
    void setLoadKindFlag(bool onElements) override { HOST_LOGGED(onElements); }

    // For a body that is being discarded.
    void leaveBody() { moveOnto(nullptr); }

private:
    void releaseLinks() override;
    void add(CAEData::IGeometrySequence& list, const GeometryRecord& geometry);
    void followFirstTarget();
    void changeBody(Node* body);
    void moveOnto(Node* body);

    EOM::DomainKind m_kind = EOM::DomainKind::None;
    CAEData::IGeometrySequence m_targets;
    CAEData::IGeometrySequence m_secondaries;
    Node* m_body = nullptr;
    MeshBodyPtr m_meshBody;
    EOM::MeshIdList m_meshIds;
};

} // namespace kvr::zolt::host::objectmodel
