// A hard point of the geometry core. It is drawn as a square where it lies on its source body and, when it was
// projected from a point body, its acorn, as a triangle there with a line between the two.
//
// The object model gets it from the manager without model or id; the display model binds and files it.
#pragma once

#include "eom/connectors.h"
#include "lumivane/common/connectionitem.h"

namespace kvr::zolt::plugin::geometry {

using SeedConnectorPtr = QEFSmartPointer<EOM::IEOMVirtualConnectorInterface>;

class GeomDisplaySeedPoint final : public ConnectionItem<generated::GeomDisplaySeedPointBase>
{
public:
    using ConnectionItem::ConnectionItem;

    // As an entity (geomdisplayseedpoint.cpp)
    Result initialize() override;
    int getTypeId() override { return GeomUtilGetRegisteredTypeId(GeomPluginEntityType::AssociatedSeedPoint); }
    std::string getTypeTag() override { return "ASSOCIATEDSEEDPOINT"; }
    UnicodeString getTypeDisplayText() override { return kindDisplayText(m_vtkEntityType); }
    // The name is the connector's: see getEOMObjectName.
    UnicodeString getName() override { return {}; }
    // The seed point is owned through the instance of its part, and what it draws through the part of its source.
    EntityReference getEntityReference() override { return referenceOwnedBy(getInstanceReferenceOwner()); }
    PersistentObjectPtr getReferenceOwner() override;
    appfw::RecordableCall getRecordReference() override;

    SeedConnectorPtr getConnector() { return aggregatorAs<EOM::IEOMVirtualConnectorInterface>(); }
    UnicodeString getEOMObjectName();
    int getAcornBodyId() const { return m_acornBodyId; }
    void setAcornBodyId(int vtkId) { m_acornBodyId = vtkId; }
    int getSourceBodyId() const { return m_sourceBodyId; }
    void setSourceBodyId(int vtkId) { m_sourceBodyId = vtkId; }

    // As a 3D item (geomdisplayseedpoint_item.cpp)
    Result getDisplayProfiles(QEFSequence<EntityReference>& references,
                              QEFSequence<ddm::DisplayProfileRecord>& profiles) override;
    Result getTessellation(QEFSequence<QEFFloat3>& points) override;
    Result getPointPrimitives(const EntityReference& profile, int& primitiveCount, int& pointsPerPrimitive,
                              QEFSequence<int>& indices, ddm::DisplayAttributeValue& style) override;
    Result getPrimitives(const EntityReference& profile, int& primitiveCount, QEFSequence<int>& elementCounts,
                         QEFSequence<int>& indices, ddm::DisplayAttributeValue& style) override;
    Result getPropertSheetByProfile(int typeId, int subId, ddm::DisplayAttributeValue& style) override;
    Result registerDisplayProperties() override;

private:
    gsc::VTKEntityType m_vtkEntityType = gsc::VTKEntityType::Unknown; // until it is initialised
    int m_acornBodyId = 0;
    int m_sourceBodyId = 0; // or the tie that the hard point lies on

    // Where the last tessellation put them.
    PointRange m_linePoints;
    PointRange m_trianglePoints;
    PointRange m_squarePoints;
};

} // namespace kvr::zolt::plugin::geometry
