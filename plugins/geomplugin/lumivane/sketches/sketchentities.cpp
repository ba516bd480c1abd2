/*
 * Lists the entities of a sketch, keeps those whose type has a row in the table of kinds, gives
 * each a group to be drawn in, and turns a kept entity into model points. Reading goes from
 * readSketchEntities through readEntity to readGroup, and the result of the latest core call
 * travels along by reference into lastResult. Tessellation is a separate later step that finds the
 * same table row again from the stored kind. Core calls on an entity pass through a CallSite,
 * which fixes the text and line they are reported under.
 */
#include "lumivane/sketches/sketchentities.h"

#include "geomutil/errors.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace kvr::zolt::plugin::geometry {
namespace {

using gsc::VTKEntityType;
using Result = QEFResult_22_3;
using SketchEntityPtr = QEFSmartPointer<gsc::QEFIVTKSketch2dEntityInterface>;

// Text and line are fixed data for the error report, not the place of the call in this file, so
// they stay as they are when code moves.
struct CallSite
{
    std::string_view text;
    int line = 0;

    Result check(const Result& result) const { return ShowGSCError(result, text, sketchSourceFile, line); }
};

template <class Interface>
bool offers(const SketchEntityPtr& entity)
{
    return bool(quietCast<Interface>(entity));
}

// isOfferedBy confirms that an entity has the interface its reported type promises; the strict
// cast in tessellateSketchPoint relies on that check having been made.
struct Kind
{
    VTKEntityType type;
    bool (*isOfferedBy)(const SketchEntityPtr&);
    CallSite referenceFlag;
    CallSite geometry;
};

constexpr Kind kinds[] = {
    {VTKEntityType::Point2D,
     offers<gsc::QEFIVTKPoint2DInterface>,
     {"spPoint2D->GetReferenceFlag(refFlag)", 599},
     {"spPoint2D->GetOrigin(point2D)", 764}},
    {VTKEntityType::LineSegment2D,
     offers<gsc::QEFIVTKLineSegment2DInterface>,
     {"spLineSegment2D->GetReferenceFlag(refFlag)", 622},
     {"spLineSegment2D->GetTessellation(m_transMatrix, arrPoints)", 788}},
    {VTKEntityType::Spline2D,
     offers<gsc::QEFIVTKSpline2DInterface>,
     {"spSpline2D->GetReferenceFlag(refFlag)", 647},
     {"spSpline2D->GetTessellation(m_transMatrix, arrPoints)", 830}},
    {VTKEntityType::Arc2D,
     offers<gsc::QEFIVTKArc2DInterface>,
     {"spArc2D->GetReferenceFlag(refFlag)", 672},
     {"spArc2D->GetTessellation(m_transMatrix, arrPoints)", 872}},
    {VTKEntityType::Ellipse2D,
     offers<gsc::QEFIVTKEllipse2DInterface>,
     {"spEllipse2D->GetReferenceFlag(refFlag)", 697},
     {"spEllipse2D->GetTessellation(m_transMatrix, arrPoints)", 914}},
};

// Null for a type without a row, which makes readEntity drop the entity.
const Kind* findKind(VTKEntityType type)
{
    const Kind* kind = std::ranges::find(kinds, type, &Kind::type);
    return kind == std::end(kinds) ? nullptr : kind;
}

struct PassSites
{
    CallSite type;
    CallSite constructionFlag;
    std::optional<CallSite> referenceFlag; // else the kind's own
};

constexpr PassSites profileSites{{"spEntity->GetEntityType(vtkType)", 990},
                                 {"spEntity->GetConstructionFlag(constructionFlag)", 994},
                                 CallSite{"spEntity->GetReferenceFlag(isRefLine)", 1001}};
// Without a shared site for the reference flag, an arc's failure is reported as
// spArc2D->GetReferenceFlag(refFlag); the profile pass reports it as
// spEntity->GetReferenceFlag(isRefLine).
constexpr PassSites tessellationSites{{"spEntity->GetEntityType(vtkType)", 582},
                                      {"spLineSegment2D->GetConstructionFlag(constuctFlag)", 613},
                                      std::nullopt};
constexpr CallSite idSite{"spEntity->GetVTKID(vtkId)", 992};

// A flag that cannot be read counts as not set.
SketchGroup readGroup(gsc::QEFIVTKSketch2dEntityInterface& entity, const Kind& kind, const PassSites& sites,
                      Result& running)
{
    if (kind.type == VTKEntityType::LineSegment2D) {
        bool isConstruction = false;
        running = sites.constructionFlag.check(entity.GetConstructionFlag(isConstruction));
        // Construction wins over reference: a segment with both flags returns here and its
        // reference flag is not read.
        if (running.isOk() && isConstruction)
            return SketchGroup::Construction;
    }

    bool isReference = false;
    running = sites.referenceFlag.value_or(kind.referenceFlag).check(entity.GetReferenceFlag(isReference));
    // A point's group does not depend on its flag, but the call above still reports a failure and
    // leaves its result in running.
    if (kind.type == VTKEntityType::Point2D)
        return SketchGroup::Points;
    return running.isOk() && isReference ? SketchGroup::Reference : SketchGroup::Ordinary;
}

std::optional<SketchEntity> readEntity(const SketchEntityPtr& entity, const PassSites& sites, Result& running)
{
    VTKEntityType type{};
    running = sites.type.check(entity->GetEntityType(type));
    // The lookup needs a successful read, since an unread type holds a default value that might
    // match a row.
    const Kind* kind = running.isOk() ? findKind(type) : nullptr;
    if (!kind || !kind->isOfferedBy(entity))
        return std::nullopt;

    int vtkId = 0;
    running = idSite.check(entity->GetVTKID(vtkId));
    if (!running.isOk())
        return std::nullopt;
    // An entity without a readable id is dropped above, while an unreadable flag only affects its
    // group.
    return SketchEntity{entity, type, vtkId, readGroup(*entity, *kind, sites, running)};
}

QEFSequence<gsc::GSCPointStruct> tessellateSketchPoint(const SketchEntityPtr& entity, const CallSite& site,
                                                       const gsc::GSCMatrix& planeToModel)
{
    gsc::GSCPoint2D origin;
    if (!site.check(strictCast<gsc::QEFIVTKPoint2DInterface>(entity)->GetOrigin(origin)).isOk())
        return {};
    // The point lies in the sketch plane, so the third column has nothing to multiply and row[3]
    // is the shift. A row of 1, 0, 0, 5 with u = 2 and v = 3 gives 2 + 0 + 5 = 7.
    const auto along = [&](const auto& row) { return row[0] * origin.u + row[1] * origin.v + row[3]; };
    return {gsc::GSCPointStruct{along(planeToModel[0]), along(planeToModel[1]), along(planeToModel[2])}};
}

QEFSequence<gsc::GSCPointStruct> tessellateSketchCurve(const SketchEntityPtr& curve, const CallSite& site,
                                                       const gsc::GSCMatrix& planeToModel)
{
    QEFSequence<gsc::GSCPointStruct> points;
    if (!site.check(curve->GetTessellation(planeToModel, points)).isOk())
        return {};
    return points;
}

} // namespace

int SketchEntities::keyOf(SketchGroup group) const
{
    // Order decides the key: ordinary curves with ids 7 and then 4 give 7, so both passes must see
    // the entities in the same order.
    const auto first = std::ranges::find(entities, group, &SketchEntity::group);
    return first == entities.end() ? 0 : first->vtkId;
}

Result readSketchEntities(gsc::QEFIVTKSketch2DInterface& sketch, SketchPass pass, SketchEntities& contents)
{
    gsc::GSCSketchEntityList listed;
    gsc::GSCSketchEntityList additional;
    if (Result result = sketch.GetSketchEntities(listed); !result.isOk())
        return result;
    if (Result result = sketch.GetAdditionalSketchEntities(additional); !result.isOk())
        return result;
    // The additional entities go last, so they supply a group's key only when the listed ones have
    // no member in it.
    listed.appendAll(std::move(additional));

    const PassSites& sites = pass == SketchPass::Profiles ? profileSites : tessellationSites;
    // Cleared only once both lists have been read; a failure above leaves the caller's contents as
    // they were.
    contents = {};
    contents.entities.reserve(listed.size());
    for (const SketchEntityPtr& entity : listed) {
        if (auto read = entity ? readEntity(entity, sites, contents.lastResult) : std::nullopt)
            contents.entities.push_back(std::move(*read));
    }
    return {};
}

QEFSequence<gsc::GSCPointStruct> tessellateSketchEntity(const SketchEntity& entity, const gsc::GSCMatrix& planeToModel)
{
    const Kind* kind = findKind(entity.kind);
    if (!kind || !entity.entity)
        return {};
    return entity.kind == VTKEntityType::Point2D ? tessellateSketchPoint(entity.entity, kind->geometry, planeToModel)
                                                 : tessellateSketchCurve(entity.entity, kind->geometry, planeToModel);
}

} // namespace kvr::zolt::plugin::geometry
