#include "host/geometry/kernel/stepvalues.h"

#include "host/geometry/basics.h"

#include "host/geometry/kernel/stepdamage.h"
#include "host/geometry/kernel/steprecords.h"
#include "host/geometry/kernel/values.h"
#include "host/support/readinglimits.h"

#include <Precision.hxx>
#include <STEPConstruct_UnitContext.hxx>
#include <StepBasic_ConversionBasedUnitAndLengthUnit.hxx>
#include <StepBasic_HArray1OfUncertaintyMeasureWithUnit.hxx>
#include <StepBasic_SiUnitAndLengthUnit.hxx>
#include <StepBasic_UncertaintyMeasureWithUnit.hxx>
#include <StepData_StepModel.hxx>
#include <StepGeom_BSplineCurveWithKnots.hxx>
#include <StepGeom_BSplineCurveWithKnotsAndRationalBSplineCurve.hxx>
#include <StepGeom_BSplineSurfaceWithKnots.hxx>
#include <StepGeom_BSplineSurfaceWithKnotsAndRationalBSplineSurface.hxx>
#include <StepGeom_BezierCurveAndRationalBSplineCurve.hxx>
#include <StepGeom_BezierSurfaceAndRationalBSplineSurface.hxx>
#include <StepGeom_CartesianPoint.hxx>
#include <StepGeom_CartesianTransformationOperator.hxx>
#include <StepGeom_Circle.hxx>
#include <StepGeom_ConicalSurface.hxx>
#include <StepGeom_CylindricalSurface.hxx>
#include <StepGeom_Direction.hxx>
#include <StepGeom_Ellipse.hxx>
#include <StepGeom_GeomRepContextAndGlobUnitAssCtxAndGlobUncertaintyAssCtx.hxx>
#include <StepGeom_HArray1OfTrimmingSelect.hxx>
#include <StepGeom_Hyperbola.hxx>
#include <StepGeom_OffsetCurve3d.hxx>
#include <StepGeom_OffsetSurface.hxx>
#include <StepGeom_Parabola.hxx>
#include <StepGeom_PointOnCurve.hxx>
#include <StepGeom_PointOnSurface.hxx>
#include <StepGeom_QuasiUniformCurveAndRationalBSplineCurve.hxx>
#include <StepGeom_QuasiUniformSurfaceAndRationalBSplineSurface.hxx>
#include <StepGeom_RationalBSplineCurve.hxx>
#include <StepGeom_RationalBSplineSurface.hxx>
#include <StepGeom_RectangularTrimmedSurface.hxx>
#include <StepGeom_ReparametrisedCompositeCurveSegment.hxx>
#include <StepGeom_SphericalSurface.hxx>
#include <StepGeom_SurfaceOfRevolution.hxx>
#include <StepGeom_ToroidalSurface.hxx>
#include <StepGeom_TrimmedCurve.hxx>
#include <StepGeom_UniformCurveAndRationalBSplineCurve.hxx>
#include <StepGeom_UniformSurfaceAndRationalBSplineSurface.hxx>
#include <StepGeom_Vector.hxx>
#include <StepRepr_GlobalUncertaintyAssignedContext.hxx>
#include <StepRepr_GlobalUnitAssignedContext.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColStd_HArray2OfReal.hxx>
#include <XSControl_WorkSession.hxx>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kvr::zolt::host::kernel {
namespace {

using Visit = std::function<void(double)>;

// The numbers of one meaning that an entity of a kind holds, and what they measure. Points, directions and vectors
// are entities of their own: a placement, a line, a polyline, a B-spline's poles or a swept surface is checked
// through them.
struct Row
{
    Handle(Standard_Type) kind;
    const char* what;
    Measure measure;
    void (*numbers)(const Standard_Transient& entity, const Visit& visit);
};

void each(const Handle(TColStd_HArray1OfReal) & values, const Visit& visit)
{
    if (values.IsNull())
        return;
    for (int i = values->Lower(); i <= values->Upper(); ++i)
        visit(values->Value(i));
}

void each(const Handle(TColStd_HArray2OfReal) & values, const Visit& visit)
{
    if (values.IsNull())
        return;
    for (int row = values->LowerRow(); row <= values->UpperRow(); ++row) {
        for (int column = values->LowerCol(); column <= values->UpperCol(); ++column)
            visit(values->Value(row, column));
    }
}

// A trimming is a point, checked as one, or a parameter.
void each(const Handle(StepGeom_HArray1OfTrimmingSelect) & trims, const Visit& visit)
{
    if (trims.IsNull())
        return;
    for (int i = trims->Lower(); i <= trims->Upper(); ++i) {
        if (trims->Value(i).CaseMember() > 0)
            visit(trims->Value(i).ParameterValue());
    }
}

// The numbers that `get` gives of an entity of `Kind`: one, or all of an array.
template <class Kind, auto... get>
void numbersOf(const Standard_Transient& entity, const Visit& visit)
{
    const auto& typed = static_cast<const Kind&>(entity);
    const auto one = [&](auto value) {
        if constexpr (std::is_arithmetic_v<decltype(value)>)
            visit(value);
        else
            each(value, visit);
    };
    (one((typed.*get)()), ...);
}

// A point's array of coordinates is made afresh for each call, of three whatever the point holds: one in the plane
// would fail.
void coordinatesOf(const Standard_Transient& entity, const Visit& visit)
{
    constexpr int mostCoordinates = 3;
    const auto& point = static_cast<const StepGeom_CartesianPoint&>(entity);
    for (int axis = 1; axis <= std::min(point.NbCoordinates(), mostCoordinates); ++axis)
        visit(point.CoordinatesValue(axis));
}

void scaleOf(const Standard_Transient& entity, const Visit& visit)
{
    const auto& operation = static_cast<const StepGeom_CartesianTransformationOperator&>(entity);
    if (operation.HasScale())
        visit(operation.Scale());
}

// The transfer raises a semi-angle below its angular precision to that precision, as it reads a cone that does not
// open as the cylinder that it means: one below 0, of any size, is read so too, and told (see `tellSemiAngles`).
void semiAngleOf(const Standard_Transient& entity, const Visit& visit)
{
    const double angle = static_cast<const StepGeom_ConicalSurface&>(entity).SemiAngle();
    if (!(angle < 0))
        visit(angle);
}

template <class Kind>
Row row(const char* what, Measure measure, void (*numbers)(const Standard_Transient&, const Visit&))
{
    return {STANDARD_TYPE(Kind), what, measure, numbers};
}

const std::vector<Row>& rows()
{
    using BSplineCurve = StepGeom_BSplineCurveWithKnots;
    using RationalBSplineCurve = StepGeom_BSplineCurveWithKnotsAndRationalBSplineCurve;
    using BSplineSurface = StepGeom_BSplineSurfaceWithKnots;
    using RationalBSplineSurface = StepGeom_BSplineSurfaceWithKnotsAndRationalBSplineSurface;
    static const std::vector<Row> table{
        row<StepGeom_CartesianPoint>("coordinate", Measure::Position, coordinatesOf),
        // Of any length: the kernel refuses one of none.
        row<StepGeom_Direction>("component", Measure::Parameter,
                                numbersOf<StepGeom_Direction, &StepGeom_Direction::DirectionRatios>),
        row<StepGeom_Vector>("magnitude", Measure::Size, numbersOf<StepGeom_Vector, &StepGeom_Vector::Magnitude>),
        row<StepGeom_Circle>("radius", Measure::Size, numbersOf<StepGeom_Circle, &StepGeom_Circle::Radius>),
        row<StepGeom_Ellipse>("semi-axis", Measure::Size,
                              numbersOf<StepGeom_Ellipse, &StepGeom_Ellipse::SemiAxis1, &StepGeom_Ellipse::SemiAxis2>),
        row<StepGeom_Hyperbola>(
            "semi-axis", Measure::Size,
            numbersOf<StepGeom_Hyperbola, &StepGeom_Hyperbola::SemiAxis, &StepGeom_Hyperbola::SemiImagAxis>),
        row<StepGeom_Parabola>("focal length", Measure::Size,
                               numbersOf<StepGeom_Parabola, &StepGeom_Parabola::FocalDist>),
        row<StepGeom_CylindricalSurface>("radius", Measure::Size,
                                         numbersOf<StepGeom_CylindricalSurface, &StepGeom_CylindricalSurface::Radius>),
        row<StepGeom_ConicalSurface>("radius", Measure::Size,
                                     numbersOf<StepGeom_ConicalSurface, &StepGeom_ConicalSurface::Radius>),
        row<StepGeom_ConicalSurface>("semi-angle", Measure::Parameter, semiAngleOf),
        row<StepGeom_SphericalSurface>("radius", Measure::Size,
                                       numbersOf<StepGeom_SphericalSurface, &StepGeom_SphericalSurface::Radius>),
        // Degenerate tori too.
        row<StepGeom_ToroidalSurface>("major radius", Measure::Torus,
                                      numbersOf<StepGeom_ToroidalSurface, &StepGeom_ToroidalSurface::MajorRadius>),
        row<StepGeom_ToroidalSurface>("minor radius", Measure::Torus,
                                      numbersOf<StepGeom_ToroidalSurface, &StepGeom_ToroidalSurface::MinorRadius>),
        row<StepGeom_OffsetCurve3d>("distance", Measure::Size,
                                    numbersOf<StepGeom_OffsetCurve3d, &StepGeom_OffsetCurve3d::Distance>),
        row<StepGeom_OffsetSurface>("distance", Measure::Size,
                                    numbersOf<StepGeom_OffsetSurface, &StepGeom_OffsetSurface::Distance>),
        row<BSplineCurve>("knot", Measure::Parameter, numbersOf<BSplineCurve, &BSplineCurve::Knots>),
        row<RationalBSplineCurve>("knot", Measure::Parameter,
                                  numbersOf<RationalBSplineCurve, &RationalBSplineCurve::Knots>),
        row<RationalBSplineCurve>("weight", Measure::Parameter,
                                  numbersOf<RationalBSplineCurve, &RationalBSplineCurve::WeightsData>),
        row<StepGeom_RationalBSplineCurve>(
            "weight", Measure::Parameter,
            numbersOf<StepGeom_RationalBSplineCurve, &StepGeom_RationalBSplineCurve::WeightsData>),
        row<StepGeom_BezierCurveAndRationalBSplineCurve>(
            "weight", Measure::Parameter,
            numbersOf<StepGeom_BezierCurveAndRationalBSplineCurve,
                      &StepGeom_BezierCurveAndRationalBSplineCurve::WeightsData>),
        row<StepGeom_UniformCurveAndRationalBSplineCurve>(
            "weight", Measure::Parameter,
            numbersOf<StepGeom_UniformCurveAndRationalBSplineCurve,
                      &StepGeom_UniformCurveAndRationalBSplineCurve::WeightsData>),
        row<StepGeom_QuasiUniformCurveAndRationalBSplineCurve>(
            "weight", Measure::Parameter,
            numbersOf<StepGeom_QuasiUniformCurveAndRationalBSplineCurve,
                      &StepGeom_QuasiUniformCurveAndRationalBSplineCurve::WeightsData>),
        row<BSplineSurface>("knot", Measure::Parameter,
                            numbersOf<BSplineSurface, &BSplineSurface::UKnots, &BSplineSurface::VKnots>),
        row<RationalBSplineSurface>(
            "knot", Measure::Parameter,
            numbersOf<RationalBSplineSurface, &RationalBSplineSurface::UKnots, &RationalBSplineSurface::VKnots>),
        row<RationalBSplineSurface>("weight", Measure::Parameter,
                                    numbersOf<RationalBSplineSurface, &RationalBSplineSurface::WeightsData>),
        row<StepGeom_RationalBSplineSurface>(
            "weight", Measure::Parameter,
            numbersOf<StepGeom_RationalBSplineSurface, &StepGeom_RationalBSplineSurface::WeightsData>),
        row<StepGeom_BezierSurfaceAndRationalBSplineSurface>(
            "weight", Measure::Parameter,
            numbersOf<StepGeom_BezierSurfaceAndRationalBSplineSurface,
                      &StepGeom_BezierSurfaceAndRationalBSplineSurface::WeightsData>),
        row<StepGeom_UniformSurfaceAndRationalBSplineSurface>(
            "weight", Measure::Parameter,
            numbersOf<StepGeom_UniformSurfaceAndRationalBSplineSurface,
                      &StepGeom_UniformSurfaceAndRationalBSplineSurface::WeightsData>),
        row<StepGeom_QuasiUniformSurfaceAndRationalBSplineSurface>(
            "weight", Measure::Parameter,
            numbersOf<StepGeom_QuasiUniformSurfaceAndRationalBSplineSurface,
                      &StepGeom_QuasiUniformSurfaceAndRationalBSplineSurface::WeightsData>),
        row<StepGeom_TrimmedCurve>(
            "trimming parameter", Measure::Parameter,
            numbersOf<StepGeom_TrimmedCurve, &StepGeom_TrimmedCurve::Trim1, &StepGeom_TrimmedCurve::Trim2>),
        row<StepGeom_PointOnCurve>("parameter", Measure::Parameter,
                                   numbersOf<StepGeom_PointOnCurve, &StepGeom_PointOnCurve::PointParameter>),
        row<StepGeom_PointOnSurface>("parameter", Measure::Parameter,
                                     numbersOf<StepGeom_PointOnSurface, &StepGeom_PointOnSurface::PointParameterU,
                                               &StepGeom_PointOnSurface::PointParameterV>),
        row<StepGeom_ReparametrisedCompositeCurveSegment>(
            "parameter length", Measure::Parameter,
            numbersOf<StepGeom_ReparametrisedCompositeCurveSegment,
                      &StepGeom_ReparametrisedCompositeCurveSegment::ParamLength>),
        row<StepGeom_CartesianTransformationOperator>("scale", Measure::Parameter, scaleOf),
    };
    return table;
}

// The rows that hold for each kind of entity met so far, so that the model is gone over in time linear in its size
// however many rows there are.
class RowsByKind
{
public:
    const std::vector<const Row*>& of(const Handle(Standard_Type) & kind)
    {
        const auto [at, added] = m_rows.try_emplace(kind.get());
        if (added) {
            for (const Row& row : rows()) {
                if (kind->SubType(row.kind))
                    at->second.push_back(&row);
            }
        }
        return at->second;
    }

private:
    std::unordered_map<const Standard_Type*, std::vector<const Row*>> m_rows;
};

// The kernel takes a parameter this large for infinite, as it takes the bounds of a line or a plane: a B-spline
// surface with a knot of 1e100 loses the triangles of its face without a word, and one of 1e200 or 1e300 meshes to the
// read's deadline (a box with such a face: 15 s, where a knot of 1e99 opens in 0.4 s as it does at 1).
void checkParameter(double value, std::string_view where, std::string_view what)
{
    if (Precision::IsInfinite(value))
        throw GeometryError(
            fmt::format("{} has a {} of {:g}, which the kernel takes for infinite", where, what, value));
}

// The kernel takes the trimming parameters of a surface in a direction in which it closes on itself, as a cylinder's u
// or each of a torus's, into one turn from the first, and draws it so however far along they lie: a sphere trimmed
// about its axis from 0 to 1e300, or from 7e127 to 6, is drawn whole round in a moment, as Open CASCADE alone draws it,
// so those need only be finite. Along a direction that does not close, a parameter that the kernel takes for infinite
// is one as anywhere.
void checkTrims(const StepGeom_RectangularTrimmedSurface& surface, std::string_view where)
{
    const Handle(StepGeom_Surface)& basis = surface.BasisSurface();
    const bool round = basis && (basis->IsKind(STANDARD_TYPE(StepGeom_CylindricalSurface)) ||
                                 basis->IsKind(STANDARD_TYPE(StepGeom_ConicalSurface)) ||
                                 basis->IsKind(STANDARD_TYPE(StepGeom_SphericalSurface)) ||
                                 basis->IsKind(STANDARD_TYPE(StepGeom_ToroidalSurface)) ||
                                 basis->IsKind(STANDARD_TYPE(StepGeom_SurfaceOfRevolution)));
    const bool closedInV = basis && basis->IsKind(STANDARD_TYPE(StepGeom_ToroidalSurface));
    for (const auto& [value, closes] : {std::pair{surface.U1(), round}, std::pair{surface.U2(), round},
                                        std::pair{surface.V1(), closedInV}, std::pair{surface.V2(), closedInV}}) {
        constexpr std::string_view what = "trimming parameter";
        checkValue(value, 1, Measure::Parameter, where, what);
        if (!closes)
            checkParameter(value, where, what);
    }
}

std::string recordOf(const StepData_StepModel& model, const Handle(Standard_Transient) & entity)
{
    return fmt::format("record #{}", model.IdentLabel(entity));
}

// Tells the cones of a semi-angle below 0 that the transfer reads as cylinders, the first few by name.
void tellSemiAngles(const StepData_StepModel& model, const std::vector<int>& cones, std::vector<std::string>& notes)
{
    constexpr std::size_t toldByName = 3;
    for (std::size_t i = 0; i < std::min(cones.size(), toldByName); ++i) {
        const auto& cone = static_cast<const StepGeom_ConicalSurface&>(*model.Value(cones[i]));
        notes.push_back(fmt::format("{} has a semi-angle of {:g}, where a cone's is 0 or more, and it is read as the "
                                    "kernel raises it, to {:g}: all but a cylinder",
                                    recordOf(model, model.Value(cones[i])), cone.SemiAngle(), Precision::Angular()));
    }
    if (cones.size() > toldByName)
        notes.push_back(
            fmt::format("{} more cones of a semi-angle below 0 are read as cylinders", cones.size() - toldByName));
}

// The box about the points of a model, in the file's unit.
class Extent
{
public:
    void add(const StepGeom_CartesianPoint& point)
    {
        constexpr int axes = 3;
        if (point.NbCoordinates() != axes)
            return;
        for (int axis = 0; axis < axes; ++axis) {
            m_low[axis] = std::min(m_low[axis], point.CoordinatesValue(axis + 1));
            m_high[axis] = std::max(m_high[axis], point.CoordinatesValue(axis + 1));
        }
    }
    // The length of its diagonal; 0 where there is no point in space.
    double diagonal() const
    {
        if (m_low[0] > m_high[0])
            return 0;
        return std::hypot(m_high[0] - m_low[0], m_high[1] - m_low[1], m_high[2] - m_low[2]);
    }

private:
    std::array<double, 3> m_low{HUGE_VAL, HUGE_VAL, HUGE_VAL}, m_high{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
};

// The transfer takes a context's uncertainty, in its length unit, for the precision of every shape in it: vertices
// nearer than it are one, and edges shorter are none. Open CASCADE alone reads a box of 11.7 mm across whole with an
// uncertainty of 20 mm or 1e300 mm, and meshes a sphere of radius 7 mm torn at its seam from 10 mm (an area of 766 mm2
// for 616), which the mesh tells; that is read as it reads it. One below the kernel's infinite, -2e100 mm, loses every
// shape: a box reads whole at -2e100 mm, in a file of millimetres or of metres, and not at all at -2.01e100 mm.
void checkUncertainty(const StepData_StepModel& model,
                      const StepGeom_GeomRepContextAndGlobUnitAssCtxAndGlobUncertaintyAssCtx& context)
{
    const Handle(StepRepr_GlobalUncertaintyAssignedContext) uncertainties = context.GlobalUncertaintyAssignedContext();
    if (uncertainties.IsNull())
        return;
    STEPConstruct_UnitContext units;
    units.ComputeFactors(context.GlobalUnitAssignedContext());
    units.ComputeTolerance(uncertainties);
    const double millimetres = units.Uncertainty() * units.LengthFactor();
    if (!units.HasUncertainty() || !(millimetres < -Precision::Infinite()))
        return;
    const Handle(StepBasic_UncertaintyMeasureWithUnit) measure =
        uncertainties->NbUncertainty() > 0 ? uncertainties->UncertaintyValue(1) : nullptr;
    const std::string where =
        recordOf(model, measure ? Handle(Standard_Transient)(measure) : Handle(Standard_Transient)(uncertainties));
    throw GeometryError(
        fmt::format("{} has an uncertainty of {:g} mm, which the kernel takes for infinite", where, millimetres));
}

} // namespace

void checkValues(XSControl_WorkSession& session, double millimetresPerUnit, const std::vector<bool>& followed,
                 std::vector<std::string>& notes)
{
    const auto& model = static_cast<const StepData_StepModel&>(*session.Model());
    // Nothing but the transfer reads the numbers of geometry, units and contexts, and the transfer reads only what it
    // reaches from the products: a point that nothing refers to is loaded as any record is, and left there. The load
    // takes any number, so a value is judged only where it is read. A record with a value that the kernel cannot take
    // costs what needs it, as one that the reader could not read does.
    RowsByKind rowsByKind;
    const auto refusal = [&](int i) -> std::string {
        const Handle(Standard_Transient)& entity = model.Value(i);
        if (entity.IsNull() || !isFollowed(followed, i))
            return {};
        const std::vector<const Row*>& rows = rowsByKind.of(entity->DynamicType());
        const bool trimmed = entity->IsKind(STANDARD_TYPE(StepGeom_RectangularTrimmedSurface));
        if (rows.empty() && !trimmed)
            return {};
        const std::string where = recordOf(model, entity);
        try {
            for (const Row* row : rows) {
                // A parameter, a weight or a direction has no unit.
                const double millimetres = row->measure == Measure::Parameter ? 1 : millimetresPerUnit;
                row->numbers(*entity, [&](double value) {
                    checkValue(value, millimetres, row->measure, where, row->what, stepReach);
                    if (row->measure == Measure::Parameter)
                        checkParameter(value, where, row->what);
                });
            }
            if (trimmed)
                checkTrims(static_cast<const StepGeom_RectangularTrimmedSurface&>(*entity), where);
        } catch (const GeometryError& error) {
            return error.what();
        }
        return {};
    };
    const std::unordered_set<int> damaged = setDamagedAside(session, followed, notes, refusal);
    leaveOutUnreadableColours(session, notes);
    const auto judged = [&](int i) { return !damaged.contains(i) && isFollowed(followed, i); };
    Extent extent;
    std::vector<std::pair<int, double>> offsets;
    std::vector<int> raisedCones;
    for (int i = 1; i <= model.NbEntities(); ++i) {
        const Handle(Standard_Transient)& entity = model.Value(i);
        if (entity.IsNull() || !judged(i))
            continue;
        if (entity->IsKind(STANDARD_TYPE(StepGeom_CartesianPoint)))
            extent.add(static_cast<const StepGeom_CartesianPoint&>(*entity));
        else if (entity->IsKind(STANDARD_TYPE(StepGeom_OffsetSurface)))
            offsets.emplace_back(i, static_cast<const StepGeom_OffsetSurface&>(*entity).Distance());
        else if (const auto cone = Handle(StepGeom_ConicalSurface)::DownCast(entity); cone && cone->SemiAngle() < 0)
            raisedCones.push_back(i);
    }
    tellSemiAngles(model, raisedCones, notes);

    // Measured in readinglimits.h.
    constexpr double farthestOffset = limits::stepFarthestOffset.as<double>("times");
    const double extentMillimetres = extent.diagonal() * millimetresPerUnit;
    for (const auto& [number, distance] : offsets) {
        if (extentMillimetres > 0 && std::abs(distance) * millimetresPerUnit > farthestOffset * extentMillimetres)
            throw GeometryError(
                fmt::format("{} has an offset of {:g} mm, more than {:g} times the model's extent of {:g} mm",
                            recordOf(model, model.Value(number)), std::abs(distance) * millimetresPerUnit,
                            farthestOffset, extentMillimetres));
    }
    for (int i = 1; i <= model.NbEntities(); ++i) {
        const Handle(Standard_Transient)& entity = model.Value(i);
        if (!judged(i))
            continue;
        // An angle unit of no size is read as the transfer takes it: it scales the angles of cones and the trimming
        // parameters of circles, ellipses, spheres and tori alone, and with a unit of 0 or nan degrees Open CASCADE
        // alone reads a box whole beside a cone, a sphere or a torus trimmed in degrees, whose face it leaves out.
        const auto context = Handle(StepGeom_GeomRepContextAndGlobUnitAssCtxAndGlobUncertaintyAssCtx)::DownCast(entity);
        if (context && context->GlobalUnitAssignedContext())
            checkUncertainty(model, *context);
    }
}

} // namespace kvr::zolt::host::kernel
