// The check of a BREP file's 2D curves, curves and surfaces as the kernel builds them from its text. Each entry of the
// three tables is read by Open CASCADE's own reader of an entry and let go, before the shape set reads the tables for
// good, to find those that the reader could not make; and each 2D curve, curve and surface that a shape holds once
// they are read is checked as it was built, so that what is checked is what the reader made of the words, however
// they are laid out: the values that no model holds, and what the kernel's algorithms cannot take of the geometry.

#include "host/geometry/basics.h"
#include "host/geometry/kernel/brepscan.h"
#include "host/geometry/kernel/values.h"

#include <BRep_Builder.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_BezierCurve.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Ellipse.hxx>
#include <Geom2d_Hyperbola.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_OffsetCurve.hxx>
#include <Geom2d_Parabola.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <GeomTools_Curve2dSet.hxx>
#include <GeomTools_CurveSet.hxx>
#include <GeomTools_SurfaceSet.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Hyperbola.hxx>
#include <Geom_Line.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_Parabola.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Geom_TrimmedCurve.hxx>

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kvr::zolt::host::kernel {
namespace {

// BREP files are in millimetres.
constexpr double millimetres = 1;

// A 2D ellipse whose minor semi-axis is lost beside its major one in the precision of a double is a segment to the
// kernel's intersections, which the healing of a face runs: one of 5 mm by 5e-17 mm takes 0.9 s, as a round one
// does, by 5e-20 mm 2.4 s, and by 5e-100 mm or 0 it never ends.
constexpr double flattestEllipse = std::numeric_limits<double>::epsilon();

// The checks of one curve or surface, which names it only for a value that it finds wrong: a name for each of a file's
// hundreds of thousands of values would cost more than the whole check.
class EntryCheck
{
public:
    explicit EntryCheck(const std::string& name) : m_name(name) {}

    void curve(const Handle(Geom_Curve) & curve)
    {
        if (const auto line = Handle(Geom_Line)::DownCast(curve)) {
            point(line->Position().Location());
            direction(line->Position().Direction());
        } else if (const auto conic = Handle(Geom_Conic)::DownCast(curve)) {
            axes(conic->Position());
            if (const auto circle = Handle(Geom_Circle)::DownCast(conic))
                value(circle->Radius(), Measure::Size, "radius");
            else if (const auto ellipse = Handle(Geom_Ellipse)::DownCast(conic))
                semiAxes(ellipse->MajorRadius(), ellipse->MinorRadius());
            else if (const auto hyperbola = Handle(Geom_Hyperbola)::DownCast(conic))
                semiAxes(hyperbola->MajorRadius(), hyperbola->MinorRadius());
            else if (const auto parabola = Handle(Geom_Parabola)::DownCast(conic))
                value(parabola->Focal(), Measure::Size, "focal length");
        } else if (const auto trimmed = Handle(Geom_TrimmedCurve)::DownCast(curve)) {
            this->curve(trimmedBasis(*trimmed));
        } else if (splines<Geom_BezierCurve, Geom_BSplineCurve>(curve)) {
            // checked whole as it was found
        } else if (const auto offset = Handle(Geom_OffsetCurve)::DownCast(curve)) {
            value(offset->Offset(), Measure::Size, "distance from its basis");
            direction(offset->Direction());
            this->curve(offset->BasisCurve());
        }
    }

    void curve2d(const Handle(Geom2d_Curve) & curve)
    {
        if (const auto line = Handle(Geom2d_Line)::DownCast(curve)) {
            point(line->Location());
            direction(line->Direction());
        } else if (const auto conic = Handle(Geom2d_Conic)::DownCast(curve)) {
            point(conic->Location());
            direction(conic->Position().XDirection());
            direction(conic->Position().YDirection());
            if (const auto circle = Handle(Geom2d_Circle)::DownCast(conic)) {
                value(circle->Radius(), Measure::Size, "radius");
            } else if (const auto ellipse = Handle(Geom2d_Ellipse)::DownCast(conic)) {
                semiAxes(ellipse->MajorRadius(), ellipse->MinorRadius());
                if (ellipse->MinorRadius() <= ellipse->MajorRadius() * flattestEllipse)
                    refuse(fmt::format("a semi-axis of {:g} mm, flat beside its other of {:g} mm",
                                       ellipse->MinorRadius(), ellipse->MajorRadius()));
            } else if (const auto hyperbola = Handle(Geom2d_Hyperbola)::DownCast(conic)) {
                semiAxes(hyperbola->MajorRadius(), hyperbola->MinorRadius());
            } else if (const auto parabola = Handle(Geom2d_Parabola)::DownCast(conic)) {
                value(parabola->Focal(), Measure::Size, "focal length");
            }
        } else if (const auto trimmed = Handle(Geom2d_TrimmedCurve)::DownCast(curve)) {
            curve2d(trimmedBasis(*trimmed));
        } else if (splines<Geom2d_BezierCurve, Geom2d_BSplineCurve>(curve)) {
            // checked whole as it was found
        } else if (const auto offset = Handle(Geom2d_OffsetCurve)::DownCast(curve)) {
            value(offset->Offset(), Measure::Size, "distance from its basis");
            curve2d(offset->BasisCurve());
        }
    }

    void surface(const Handle(Geom_Surface) & surface)
    {
        if (const auto elementary = Handle(Geom_ElementarySurface)::DownCast(surface)) {
            const gp_Ax3& frame = elementary->Position();
            point(frame.Location());
            direction(frame.Direction());
            direction(frame.XDirection());
            direction(frame.YDirection());
            if (const auto cylinder = Handle(Geom_CylindricalSurface)::DownCast(surface)) {
                value(cylinder->Radius(), Measure::Size, "radius");
            } else if (const auto cone = Handle(Geom_ConicalSurface)::DownCast(surface)) {
                value(cone->RefRadius(), Measure::Size, "radius");
                value(cone->SemiAngle(), Measure::Parameter, "semi-angle");
            } else if (const auto sphere = Handle(Geom_SphericalSurface)::DownCast(surface)) {
                value(sphere->Radius(), Measure::Size, "radius");
            } else if (const auto torus = Handle(Geom_ToroidalSurface)::DownCast(surface)) {
                value(torus->MajorRadius(), Measure::Size, "radius");
                value(torus->MinorRadius(), Measure::Size, "radius");
            }
        } else if (const auto extrusion = Handle(Geom_SurfaceOfLinearExtrusion)::DownCast(surface)) {
            direction(extrusion->Direction());
            curve(extrusion->BasisCurve());
        } else if (const auto revolution = Handle(Geom_SurfaceOfRevolution)::DownCast(surface)) {
            point(revolution->Location());
            direction(revolution->Direction());
            curve(revolution->BasisCurve());
        } else if (const auto bezier = Handle(Geom_BezierSurface)::DownCast(surface)) {
            points(bezier->Poles());
            if (const TColStd_Array2OfReal* weights = bezier->Weights())
                values(*weights, Measure::Parameter, "weight");
        } else if (const auto bspline = Handle(Geom_BSplineSurface)::DownCast(surface)) {
            points(bspline->Poles());
            if (const TColStd_Array2OfReal* weights = bspline->Weights())
                values(*weights, Measure::Parameter, "weight");
            values(bspline->UKnots(), Measure::Parameter, "knot");
            values(bspline->VKnots(), Measure::Parameter, "knot");
        } else if (const auto trimmed = Handle(Geom_RectangularTrimmedSurface)::DownCast(surface)) {
            // Along a direction in which its basis closes, a bound that is no number costs nothing: Open CASCADE alone
            // meshes such a face of a cylinder or a torus as it meshes it trimmed at numbers.
            double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
            trimmed->Bounds(u0, u1, v0, v1);
            const Handle(Geom_Surface)& basis = trimmed->BasisSurface();
            for (const double bound : {u0, u1}) {
                if (!basis->IsUPeriodic())
                    value(bound, Measure::Parameter, "parameter");
            }
            for (const double bound : {v0, v1}) {
                if (!basis->IsVPeriodic())
                    value(bound, Measure::Parameter, "parameter");
            }
            this->surface(trimmed->BasisSurface());
        } else if (const auto offset = Handle(Geom_OffsetSurface)::DownCast(surface)) {
            value(offset->Offset(), Measure::Size, "distance from its basis");
            this->surface(offset->BasisSurface());
        }
    }

private:
    const std::string& name() const { return m_name; }

    // The poles and weights of a Bezier curve, or the poles, weights and knots of a B-spline, in space or in the plane
    // alike; false for a curve of another kind.
    template <class Bezier, class BSpline, class Curve>
    bool splines(const Handle(Curve) & curve) const
    {
        if (const auto bezier = Handle(Bezier)::DownCast(curve)) {
            for (int i = 1; i <= bezier->NbPoles(); ++i) {
                point(bezier->Pole(i));
                value(bezier->Weight(i), Measure::Parameter, "weight");
            }
            return true;
        }
        const auto bspline = Handle(BSpline)::DownCast(curve);
        if (!bspline)
            return false;
        for (const auto& pole : bspline->Poles())
            point(pole);
        if (const TColStd_Array1OfReal* weights = bspline->Weights())
            values(*weights, Measure::Parameter, "weight");
        values(bspline->Knots(), Measure::Parameter, "knot");
        return true;
    }

    // The trimmed curve's bounds, in space or in the plane; its basis is checked in turn.
    template <class Trimmed>
    decltype(std::declval<const Trimmed&>().BasisCurve()) trimmedBasis(const Trimmed& trimmed) const
    {
        value(trimmed.FirstParameter(), Measure::Parameter, "parameter");
        value(trimmed.LastParameter(), Measure::Parameter, "parameter");
        return trimmed.BasisCurve();
    }

    [[noreturn]] void refuse(const std::string& what) const
    {
        throw GeometryError(fmt::format("{} has {}", name(), what));
    }

    void value(double value, Measure measure, const char* what) const
    {
        try {
            checkValue(value, millimetres, measure, {}, what);
        } catch (const GeometryError&) {
            checkValue(value, millimetres, measure, name(), what);
            throw;
        }
    }

    void values(const TColStd_Array1OfReal& array, Measure measure, const char* what) const
    {
        for (const double each : array)
            value(each, measure, what);
    }

    void values(const TColStd_Array2OfReal& array, Measure measure, const char* what) const
    {
        for (int row = array.LowerRow(); row <= array.UpperRow(); ++row) {
            for (int column = array.LowerCol(); column <= array.UpperCol(); ++column)
                value(array(row, column), measure, what);
        }
    }

    void points(const TColgp_Array2OfPnt& array) const
    {
        for (int row = array.LowerRow(); row <= array.UpperRow(); ++row) {
            for (int column = array.LowerCol(); column <= array.UpperCol(); ++column)
                point(array(row, column));
        }
    }

    void point(const gp_Pnt& point) const
    {
        for (const double coordinate : {point.X(), point.Y(), point.Z()})
            value(coordinate, Measure::Position, "coordinate");
    }

    void point(const gp_Pnt2d& point) const
    {
        for (const double coordinate : {point.X(), point.Y()})
            value(coordinate, Measure::Position, "coordinate");
    }

    // The reader divides the components that it reads by their length, which overflows beyond the size of any
    // coordinate: a component of 1e300 leaves none, or ones that are not numbers.
    void direction(const gp_Dir& direction) const { unit(direction.XYZ().Modulus()); }
    void direction(const gp_Dir2d& direction) const { unit(direction.XY().Modulus()); }

    void unit(double length) const
    {
        if (!(std::abs(length - 1) < 1e-6))
            refuse("a direction of no length, or one that is not made of finite numbers");
    }

    void axes(const gp_Ax2& frame) const
    {
        point(frame.Location());
        direction(frame.Direction());
        direction(frame.XDirection());
        direction(frame.YDirection());
    }

    void semiAxes(double major, double minor) const
    {
        value(major, Measure::Size, "semi-axis");
        value(minor, Measure::Size, "semi-axis");
    }

    const std::string& m_name;
};

// Reads a table as the kernel's set of it does: under its heading, or not at all; each entry read and let go. The set
// keeps its entries in a map, in which those that it could not make are one: each entry after the second of them is
// named by a number one less for each. An entry that the reader could not make, such as a circle of a negative radius,
// is left out of every shape that names it, and is kept in `unmade` where a shape names it, to be told.
template <class Read>
void readTable(Standard_IStream& stream, const char* heading, const BrepGeometryUse& use, std::size_t table,
               std::vector<int>& unmade, Read read)
{
    std::string word;
    stream >> word;
    if (word != heading)
        return;
    int count = 0;
    stream >> count;
    int numbered = 0;
    int unmadeNumber = 0;
    for (int entry = 1; entry <= count; ++entry) {
        if (!read(stream).IsNull()) {
            ++numbered;
            continue;
        }
        if (unmadeNumber == 0)
            unmadeNumber = ++numbered;
        if (use.isNamed(table, unmadeNumber))
            unmade.push_back(entry);
    }
}

// What the check of a curve or surface found wrong with it, if anything.
template <class Check>
std::optional<std::string> flawFound(const std::string& name, Check check)
{
    try {
        EntryCheck checked(name);
        check(checked);
    } catch (const GeometryError& error) {
        return error.what();
    }
    return std::nullopt;
}

} // namespace

CheckedBrepShapes::CheckedBrepShapes(BrepGeometryUse use) : BRepTools_ShapeSet(BRep_Builder()), m_use(std::move(use)) {}

void CheckedBrepShapes::ReadGeometry(Standard_IStream& stream, const Message_ProgressRange& progress)
{
    const std::streampos start = stream.tellg();
    readTable(stream, "Curve2ds", m_use, 0, m_unmade[0], GeomTools_Curve2dSet::ReadCurve2d);
    readTable(stream, "Curves", m_use, 1, m_unmade[1], GeomTools_CurveSet::ReadCurve);
    {
        // The polygons stand between the curves and the surfaces.
        BRepTools_ShapeSet polygons;
        polygons.ReadPolygon3D(stream);
        polygons.ReadPolygonOnTriangulation(stream);
    }
    readTable(stream, "Surfaces", m_use, 2, m_unmade[2], GeomTools_SurfaceSet::ReadSurface);
    stream.clear();
    stream.seekg(start);
    BRepTools_ShapeSet::ReadGeometry(stream, progress);
}

void CheckedBrepShapes::tellUnmade(std::vector<std::string>& losses) const
{
    constexpr std::array<const char*, 3> kinds{"2D curve", "curve", "surface"};
    for (std::size_t table = 0; table < kinds.size(); ++table) {
        const std::vector<int>& entries = m_unmade[table];
        if (!entries.empty())
            losses.push_back(fmt::format("{}{} {} of the BREP file could not be made, and {} left out of the shapes "
                                         "that name {}",
                                         kinds[table], entries.size() == 1 ? "" : "s", listedEntries(entries),
                                         entries.size() == 1 ? "is" : "are", entries.size() == 1 ? "it" : "them"));
    }
}

std::optional<std::string> flawOf(const Handle(Geom2d_Curve) & curve, const std::string& name)
{
    return flawFound(name, [&](EntryCheck& check) { check.curve2d(curve); });
}

std::optional<std::string> flawOf(const Handle(Geom_Curve) & curve, const std::string& name)
{
    return flawFound(name, [&](EntryCheck& check) { check.curve(curve); });
}

std::optional<std::string> flawOf(const Handle(Geom_Surface) & surface, const std::string& name)
{
    return flawFound(name, [&](EntryCheck& check) { check.surface(surface); });
}

} // namespace kvr::zolt::host::kernel
