// A tie of the geometry core, drawn as its curve, its vertices and a glyph at the middle of the curve. Name and
// description are those of the connector that aggregates it.
//
// The object model gets it from the manager without model or id; the display model binds it and files it in a group.
#pragma once

#include "eom/connectors.h"
#include "lumivane/common/connectionitem.h"

namespace kvr::zolt::plugin::geometry {

using TieConnectorPtr = QEFSmartPointer<EOM::IEOMGeomTieConnectorRepInterface>;

// What the model browser asks of ties and of their groups. Neither reads a colour back.
QEFResult_22_3 readTieProperty(appfw::IEntityInterface& entity, std::string_view iconFile, const std::string& name,
                               QEFAny_22_3& value);

class GeomDisplayTieEdge final : public ConnectionItem<generated::GeomDisplayTieEdgeBase>
{
public:
    using ConnectionItem::ConnectionItem;

    // As an entity (geomdisplaytieedge.cpp)
    Result initialize() override;
    int getTypeId() override { return GeomUtilGetRegisteredTypeId(GeomPluginEntityType::TieEdge); }
    std::string getTypeTag() override { return "TIEEDGE"; }
    UnicodeString getName() override;
    EntityReference getEntityReference() override;
    Result expandToEntityRefList(QEFSmartPointer<appfw::IEntRefInterface>& container) override;
    PersistentObjectPtr getPFWObject() override;
    bool isCutAllowed(bool& needsConfirmation) override
    {
        needsConfirmation = false;
        return false;
    }

    Result setProperty(const std::string& name, const QEFAny_22_3& value, appfw::CommandPtr& command) override;
    Result getProperties(const std::string& name, QEFAny_22_3& value) override;

    UnicodeString getScriptTypeName() override { return u"MeshDependentTie"; }
    UnicodeString getScriptReference(UnicodeString& script) override;
    UnicodeString getPropertyChangeScript(const appfw::NamedArguments& changes) override;

    TieConnectorPtr getConnector() { return aggregatorAs<EOM::IEOMGeomTieConnectorRepInterface>(); }
    // The common parent of what the tie joins.
    const QEFSmartPointer<EOM::IEOMObjectInterface>& getEOMObject() const { return m_eomObject; }
    void setEOMObject(const QEFSmartPointer<EOM::IEOMObjectInterface>& object) { m_eomObject = object; }

    // As a 3D item (geomdisplaytieedge_item.cpp). The profiles decide what the tessellation holds.
    Result getDisplayAttributes(QEFSequence<ddm::AttributeKind>& kinds,
                                QEFSequence<ddm::DisplayAttributeValue>& values) override;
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
    // Fails only when the object model refuses the name.
    Result rename(const QEFAny_22_3& value);
    void describe(const QEFAny_22_3& value);

    void readTopology();
    Result appendCurve(int edgeId, QEFSequence<QEFFloat3>& points);
    Result appendVertex(int vertexId, QEFSequence<QEFFloat3>& points);
    Result appendGlyph(QEFSequence<QEFFloat3>& points);

    QEFSmartPointer<EOM::IEOMObjectInterface> m_eomObject;
    QEFSequence<int> m_tieCurveIds;
    QEFSequence<int> m_vertexIds;

    // What the last tessellation appended.
    QEFSequence<int> m_curveSegmentCounts;
    QEFSequence<int> m_segmentIndices;
    PointRange m_vertexPoints;
    PointRange m_glyphPoint;
};

} // namespace kvr::zolt::plugin::geometry
