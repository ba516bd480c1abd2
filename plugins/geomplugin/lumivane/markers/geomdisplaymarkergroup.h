// Draws the markers of one entity, each as a profile of its own, so that a pick names the marker. Its VTK id is that of
// the entity that carries them, and it is registered nowhere.
#pragma once

#include "geomutil/entitytypes.h"
#include "lumivane/common/modeldisplaycommonimpl.h"

#include <array>
#include <optional>

namespace kvr::zolt::plugin::geometry {

class GeomDisplayMarkerGroup final : public ModelDisplayCommonImpl<generated::GeomDisplayMarkerGroupBase>
{
public:
    // A group has room for one marker of each kind, and for two on a curve and at the ends of an axis.
    static constexpr std::size_t slotCount = 9;

    using ModelDisplayCommonImpl::ModelDisplayCommonImpl;

    // Reads the markers anew.
    Result initialize() override;
    int getTypeId() override { return GeomUtilGetRegisteredTypeId(GeomPluginEntityType::PointMarkerGroup); }
    std::string getTypeTag() override { return "POINTMARKERGROUP"; }
    UnicodeString getTypeDisplayText() override { return typeTagDisplayText(); }
    EntityReference getEntityReference() override { return referenceOwnedBy({}); }
    Result expandToEntityRefList(QEFSmartPointer<appfw::IEntRefInterface>& container) override;
    Result getProperties(const std::string&, QEFAny_22_3&) override { return Result::notImplemented(); }
    Result getPropertSheetByProfile(int, int, ddm::DisplayAttributeValue& style) override;
    // It would be the carrier that went.
    Result deleteEntity(appfw::CommandPtr&) override { return Result::notImplemented(); }

    ddm::ItemKind getItemKind() override { return ddm::ItemKind::Drawable; }
    void takeUpdateState(ddm::UpdateState& state) override;
    Result getDisplayAttributes(QEFSequence<ddm::AttributeKind>& kinds,
                                QEFSequence<ddm::DisplayAttributeValue>& values) override;
    Result getDisplayProfiles(QEFSequence<EntityReference>& references,
                              QEFSequence<ddm::DisplayProfileRecord>& profiles) override;
    Result getTessellation(QEFSequence<QEFFloat3>& points) override;
    Result getItemNormals(QEFSequence<int>& indices, QEFSequence<QEFFloat3>& normals) override;
    Result getPrimitives(const EntityReference& profile, int& primitiveCount, QEFSequence<int>& elementCounts,
                         QEFSequence<int>& indices, ddm::DisplayAttributeValue& style) override;

private:
    struct Marker
    {
        int index = 0; // in the session's list, which has them in the order of the tessellation
        gsc::GSCPointStruct position;
    };

    std::array<std::optional<Marker>, slotCount> m_markers;
    ddm::UpdateState m_updateState = ddm::UpdateState::Unchanged;
};

} // namespace kvr::zolt::plugin::geometry
