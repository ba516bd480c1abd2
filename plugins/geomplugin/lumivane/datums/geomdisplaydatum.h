// The display object of a datum. It has one profile: a point is drawn as a marker, an axis as a line, and a plane as a
// translucent rectangle.
#pragma once

#include "lumivane/common/constructionitem.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayDatum final : public ConstructionItem<generated::GeomDisplayDatumBase>
{
public:
    using ConstructionItem::ConstructionItem;

    Result initialize() override;
    int getTypeId() override { return GeomUtilGetRegisteredTypeId(GeomPluginEntityType::Datum); }
    std::string getTypeTag() override { return "DATUM"; }
    EntityReference getEntityReference() override { return referenceOwnedBy(EntityPtr(&entity())); }
    Result getVTKIdFromReference(const EntityReference&, int& vtkId) override;

    Result getDisplayProfiles(QEFSequence<EntityReference>& references,
                              QEFSequence<ddm::DisplayProfileRecord>& profiles) override;
    Result getTessellation(QEFSequence<QEFFloat3>& points) override;
    Result getPointPrimitives(const EntityReference& profile, int& primitiveCount, int& pointsPerPrimitive,
                              QEFSequence<int>& indices, ddm::DisplayAttributeValue& style) override;
    Result getPrimitives(const EntityReference& profile, int& primitiveCount, QEFSequence<int>& elementCounts,
                         QEFSequence<int>& indices, ddm::DisplayAttributeValue& style) override;
    Result getPropertSheetByProfile(int typeId, int, ddm::DisplayAttributeValue& style) override;

private:
    void clearTessellation() override;
    Result appendDatumPoint(QEFSequence<QEFFloat3>& points);
    Result appendAxisPoints(QEFSequence<QEFFloat3>& points);
    Result appendPlaneCorners(QEFSequence<QEFFloat3>& points);

    // Positions in the point list of the last tessellation. Only the list of the datum's own kind is ever filled.
    QEFSequence<int> m_pointIndices;
    QEFSequence<int> m_lineIndices;
    QEFSequence<int> m_triangleIndices;
};

} // namespace kvr::zolt::plugin::geometry
