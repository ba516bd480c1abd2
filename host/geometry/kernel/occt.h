// What the sources of this folder share: conversions to and from Open CASCADE, and its meshing.
#pragma once

#include "host/geometry/kernel/shapes.h"

#include <Message_ProgressRange.hxx>
#include <Standard_ErrorHandler.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>

#include <csetjmp>
#include <unordered_set>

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

// Runs what is done for one face or edge, so that an exception or a fault in it costs that face or edge and no more:
// as Open CASCADE's own algorithms guard each face, a fault inside becomes a Standard_Failure here (while a file is
// read, the fatal signal handlers hand a fault to the kernel's handler inside such a block; the kernel's macro for it,
// OCC_CATCH_SIGNALS, is empty unless its users define OCC_CONVERT_SIGNALS). The work must not hand parts of itself to
// other threads, whose frames a fault would be cut through. Answers whether the work was done.
template <class Work>
bool locally(Work work)
{
    try {
        Standard_ErrorHandler handler;
        if (setjmp(handler.Label())) {
            handler.Catches(STANDARD_TYPE(Standard_Failure));
            handler.Error()->Reraise();
        }
        work();
        return true;
    } catch (const Standard_Failure&) {
        return false;
    } catch (const GeometryError&) {
        return false;
    }
}

// The length of the diagonal of the shape's bounding box.
double sizeOf(const TopoDS_Shape& shape);
// Meshes the shape's faces, and answers the deflection that suits a model of its size.
double mesh(const TopoDS_Shape& shape, const Message_ProgressRange& progress = {});
// Shapes by their TShapes, which every placement and orientation of a shape shares.
using ShapeSet = std::unordered_set<const TopoDS_TShape*>;

// The shape must be meshed. The deflection serves for edges that bound no meshed face. A face that is among `weighed`,
// or holds a wire or edge that is, has the area of its mesh weighed against its exact one however its mesh lies.
BodyDescription describe(const TopoDS_Shape& shape, double deflection, const ShapeSet& weighed = {});

} // namespace kvr::zolt::host::kernel
