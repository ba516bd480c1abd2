// What the sources of this folder share: conversions to and from Open CASCADE, and its meshing.
#pragma once

#include "host/geometry/kernel/shapes.h"

#include <Message_ProgressRange.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>

namespace kvr::zolt::host::kernel {

inline gp_Pnt toOcct(const Point& point)
{
    return {point.x, point.y, point.z};
}

// From a point, a vector or a direction.
template <class Triple>
Point fromOcct(const Triple& triple)
{
    return {triple.X(), triple.Y(), triple.Z()};
}

inline Shape share(const TopoDS_Shape& shape)
{
    return std::make_shared<const TopoDS_Shape>(shape);
}

// Open CASCADE's exceptions are no standard ones, and must not leave this folder.
template <class Work>
auto guarded(const char* failure, Work work)
{
    try {
        return work();
    } catch (const Standard_Failure&) {
        throw GeometryError(failure);
    }
}

// The length of the diagonal of the shape's bounding box.
double sizeOf(const TopoDS_Shape& shape);
// Meshes the shape's faces, and answers the deflection that suits a model of its size.
double mesh(const TopoDS_Shape& shape, const Message_ProgressRange& progress = {});
// The shape must be meshed. The deflection serves for edges that bound no meshed face.
BodyDescription describe(const TopoDS_Shape& shape, double deflection);

} // namespace kvr::zolt::host::kernel
