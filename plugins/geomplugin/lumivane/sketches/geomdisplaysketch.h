// The display object of a two-dimensional sketch. It draws its ordinary, construction and reference curves and its
// points as four profiles, and turns a pick on one of them into the reference of that single sketch edge or vertex.
//
// Profiles are read from the core on every request. Primitives, sub-items and picks go by the last tessellation.
#pragma once

#include "lumivane/common/constructionitem.h"
#include "lumivane/common/primitives.h"
#include "lumivane/sketches/sketchentities.h"

#include <array>

namespace kvr::zolt::plugin::geometry {

class GeomDisplaySketch final : public ConstructionItem<generated::GeomDisplaySketchBase>
{
public:
    using ConstructionItem::ConstructionItem;

    // Has the view fitted once the display has next taken the sketch.
    void setViewAdjustPending(bool pending) { m_viewAdjustPending = pending; }

    Result initialize() override;
    int getTypeId() override { return GeomUtilGetRegisteredTypeId(GeomPluginEntityType::Sketch); }
    std::string getTypeTag() override { return "SKETCH"; }
    UnicodeString getTypeDisplayText() override { return kindDisplayText(m_vtkType); }
    EntityReference getEntityReference() override { return referenceOwnedBy(m_displayModel); }
    // Unlike a datum, a sketch leaves the caller's container alone when none can be made.
    Result expandToEntityRefList(QEFSmartPointer<appfw::IEntRefInterface>& container) override
    {
        expandWithoutContainer(container, WhenNoContainerIsMade::KeepTheOld);
        return {};
    }

    Result getDisplayProfiles(QEFSequence<EntityReference>& references,
                              QEFSequence<ddm::DisplayProfileRecord>& profiles) override;
    Result getTessellation(QEFSequence<QEFFloat3>& points) override;
    Result getPointPrimitives(const EntityReference& profile, int& primitiveCount, int& pointsPerPrimitive,
                              QEFSequence<int>& indices, ddm::DisplayAttributeValue& style) override;
    Result getPrimitives(const EntityReference& profile, int& primitiveCount, QEFSequence<int>& elementCounts,
                         QEFSequence<int>& indices, ddm::DisplayAttributeValue& style) override;
    Result registerDisplayProperties() override;
    Result getPropertSheetByProfile(int typeId, int, ddm::DisplayAttributeValue& style) override;

    Result getSubItemIdList(const EntityReference& profile, QEFSequence<int>& ids) override;
    // The reference is a profile's, with the position of a primitive as its sub id.
    Result getVTKIdFromReference(const EntityReference& reference, int& vtkId) override;

private:
    // A curve that could not be sampled has its id and no segments; such a point is left out.
    struct DrawnGroup
    {
        int key = 0; // the private id of its profile
        QEFSequence<int> ids;
        QEFSequence<int> segmentCounts; // one for each id of a curve
        QEFSequence<int> segments;      // pairs of point indices
    };

    void clearTessellation() override;
    Result readEntities(SketchPass pass, SketchEntities& contents);
    Result buildSketchDisplayProfile(QEFSequence<EntityReference>& references,
                                     QEFSequence<ddm::DisplayProfileRecord>& profiles);
    Result tessellateSketchEntities(QEFSequence<QEFFloat3>& points);
    DrawnGroup& drawn(SketchGroup group) { return m_groups[static_cast<std::size_t>(group)]; }
    // Null when the last tessellation found no such group.
    const DrawnGroup* findGroup(const EntityReference& profile);

    gsc::GSCMatrix m_transMatrix = gsc::identityMatrix; // from the sketch plane to the model
    std::array<DrawnGroup, std::size(sketchGroups)> m_groups;
    PointRange m_pointBlock;
    bool m_viewAdjustPending = false;
};

} // namespace kvr::zolt::plugin::geometry
