// Reads the points and curves of a sketch from the geometry core and sorts them into the groups in which they are
// drawn. Profiles and tessellation both go by it, so that they agree on every group.
#pragma once

#include "gsc/sketch.h"

#include <vector>

namespace kvr::zolt::plugin::geometry {

// The file in the sketch's error reports is a fixed value that callers see.
inline constexpr char sketchSourceFile[] = "geomdisplaysketch.cpp";

// In the order of their profiles. Only line segments can be construction geometry.
enum class SketchGroup
{
    Ordinary,
    Construction,
    Reference,
    Points
};
inline constexpr SketchGroup sketchGroups[] = {SketchGroup::Ordinary, SketchGroup::Construction, SketchGroup::Reference,
                                               SketchGroup::Points};

struct SketchEntity
{
    QEFSmartPointer<gsc::QEFIVTKSketch2dEntityInterface> entity;
    gsc::VTKEntityType kind{};
    int vtkId = 0;
    SketchGroup group{};
};

// A failed call is reported under the text and line of the pass that made it.
enum class SketchPass
{
    Profiles,
    Tessellation
};

struct SketchEntities
{
    std::vector<SketchEntity> entities; // in the core's order, without those that are unreadable or of another kind
    QEFResult_22_3 lastResult;          // of the last call on an entity: a later success hides an earlier failure

    // A group is known to the rest of the application by the id of its first member; 0 when it has none.
    int keyOf(SketchGroup group) const;
};

// Fails only when the sketch cannot list its entities.
QEFResult_22_3 readSketchEntities(gsc::QEFIVTKSketch2DInterface& sketch, SketchPass pass, SketchEntities& contents);

// In model coordinates: the points along a curve, or the one of a point. A failure is reported and gives none.
QEFSequence<gsc::GSCPointStruct> tessellateSketchEntity(const SketchEntity& entity, const gsc::GSCMatrix& planeToModel);

} // namespace kvr::zolt::plugin::geometry
