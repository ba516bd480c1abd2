#include "host/geometry/kernel/stepdamage.h"

#include "host/geometry/basics.h"
#include "host/geometry/kernel/steprecords.h"

#include <Interface_Check.hxx>
#include <Interface_EntityIterator.hxx>
#include <Interface_Graph.hxx>
#include <Interface_HGraph.hxx>
#include <Interface_InterfaceModel.hxx>
#include <Interface_ReportEntity.hxx>
#include <Interface_UndefinedContent.hxx>
#include <Precision.hxx>
#include <StepBasic_MeasureWithUnit.hxx>
#include <StepBasic_NamedUnit.hxx>
#include <StepBasic_Product.hxx>
#include <StepBasic_ProductDefinition.hxx>
#include <StepBasic_ProductDefinitionFormation.hxx>
#include <StepBasic_SiUnit.hxx>
#include <StepBasic_UncertaintyMeasureWithUnit.hxx>
#include <StepData_UndefinedEntity.hxx>
#include <StepGeom_Axis1Placement.hxx>
#include <StepGeom_Axis2Placement3d.hxx>
#include <StepGeom_BSplineCurve.hxx>
#include <StepGeom_BSplineSurface.hxx>
#include <StepGeom_CartesianPoint.hxx>
#include <StepGeom_Curve.hxx>
#include <StepGeom_Direction.hxx>
#include <StepGeom_OffsetCurve3d.hxx>
#include <StepGeom_OffsetSurface.hxx>
#include <StepGeom_Pcurve.hxx>
#include <StepGeom_PcurveOrSurface.hxx>
#include <StepGeom_Surface.hxx>
#include <StepGeom_SurfaceCurve.hxx>
#include <StepRepr_DefinitionalRepresentation.hxx>
#include <StepRepr_HArray1OfRepresentationItem.hxx>
#include <StepRepr_ItemDefinedTransformation.hxx>
#include <StepRepr_NextAssemblyUsageOccurrence.hxx>
#include <StepRepr_ProductDefinitionShape.hxx>
#include <StepRepr_Representation.hxx>
#include <StepRepr_RepresentationContext.hxx>
#include <StepRepr_RepresentationItem.hxx>
#include <StepRepr_RepresentationRelationship.hxx>
#include <StepRepr_ShapeRepresentationRelationship.hxx>
#include <StepShape_ConnectedFaceSet.hxx>
#include <StepShape_ContextDependentShapeRepresentation.hxx>
#include <StepShape_EdgeCurve.hxx>
#include <StepShape_EdgeLoop.hxx>
#include <StepShape_Face.hxx>
#include <StepShape_FaceBound.hxx>
#include <StepShape_FaceSurface.hxx>
#include <StepShape_HArray1OfFace.hxx>
#include <StepShape_HArray1OfFaceBound.hxx>
#include <StepShape_HArray1OfOrientedEdge.hxx>
#include <StepShape_OrientedEdge.hxx>
#include <StepShape_ShapeDefinitionRepresentation.hxx>
#include <StepShape_ShapeRepresentation.hxx>
#include <StepShape_ShellBasedSurfaceModel.hxx>
#include <StepShape_TopologicalRepresentationItem.hxx>
#include <StepShape_VertexLoop.hxx>
#include <StepShape_VertexPoint.hxx>
#include <StepVisual_Colour.hxx>
#include <StepVisual_ColourRgb.hxx>
#include <StepVisual_CurveStyle.hxx>
#include <StepVisual_DraughtingModel.hxx>
#include <StepVisual_FillAreaStyle.hxx>
#include <StepVisual_FillAreaStyleColour.hxx>
#include <StepVisual_HArray1OfInvisibleItem.hxx>
#include <StepVisual_HArray1OfPresentationStyleAssignment.hxx>
#include <StepVisual_HArray1OfPresentationStyleSelect.hxx>
#include <StepVisual_HArray1OfRenderingPropertiesSelect.hxx>
#include <StepVisual_HArray1OfSurfaceStyleElementSelect.hxx>
#include <StepVisual_Invisibility.hxx>
#include <StepVisual_MechanicalDesignGeometricPresentationRepresentation.hxx>
#include <StepVisual_PointStyle.hxx>
#include <StepVisual_PreDefinedColour.hxx>
#include <StepVisual_PreDefinedItem.hxx>
#include <StepVisual_PresentationStyleAssignment.hxx>
#include <StepVisual_StyledItem.hxx>
#include <StepVisual_StyledItemTarget.hxx>
#include <StepVisual_SurfaceSideStyle.hxx>
#include <StepVisual_SurfaceStyleBoundary.hxx>
#include <StepVisual_SurfaceStyleFillArea.hxx>
#include <StepVisual_SurfaceStyleRendering.hxx>
#include <StepVisual_SurfaceStyleRenderingWithProperties.hxx>
#include <StepVisual_SurfaceStyleTransparent.hxx>
#include <StepVisual_SurfaceStyleUsage.hxx>
#include <StepVisual_TextStyleForDefinedFont.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TransferBRep.hxx>
#include <Transfer_TransientProcess.hxx>
#include <XSControl_TransferReader.hxx>
#include <XSControl_WorkSession.hxx>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace kvr::zolt::host::kernel {
namespace {

// A name that is not a string leaves the name null, or empty for a point, which no shape needs. Every other failure of
// a record leaves a number, a flag, an enumeration or a list unset, or a reference null where the entity needs one.
constexpr std::string_view nameFailure = "Parameter n0.%d (%s) not a quoted String";
bool isNameFailure(std::string_view failure)
{
    return failure.ends_with(nameFailure) && (failure.size() == nameFailure.size() || failure.starts_with("Set to "));
}
// A unit that converts from another is often written with its dimensions derived, `NAMED_UNIT(*)`, which the reader
// fails on; the transfer reads no reference of a unit but its conversion, and looks whether there is one first. Nor
// is every reference of topology that the reader fails on damage: the transfer looks for a face left without its
// surface, a loop or a shell without one of its members, or an edge without its curve or its edge, and leaves out
// that alone, which the counts of what it left out tell; so does the transfer of a shell-based model for a shell,
// where the reader leaves the element of one that it fails on empty.
// A reference to a record that the file does not hold fails twice: once for its parameter, and once for the record.
constexpr std::string_view referenceFailures[]{
    "Parameter n0.%d (%s) not an Entity", "Parameter n0.%d (%s) : Unresolved reference",
    "Parameter n0.%d (%s) : Entity has illegal type", "A reference to another entity is unresolved"};
// The references of topology that the transfer reads without looking: without one of them it loses the whole solid.
// Of two boxes, a face without a bound, a bound without its loop, an edge without a vertex or a vertex without its
// point costs the box that holds it, and Open CASCADE alone, which does not recover from a fault, faults on the
// bound and the vertex.
constexpr std::string_view neededReferences[]{"face_bound", "bound", "edge_start", "edge_end", "vertex_geometry"};

// What the reader reads a parameter of a record that it fails on as, where it sets it to something all the same: it
// flags the optional axes of a placement in space as given only where it read them, and the transfer takes the default
// ones for those not given, as for `$`; it sets a flag that it cannot read to true, and a coordinate of a point to 0.
// Every other parameter that it fails on it leaves unset, or null, which costs nothing where the transfer does not read
// it. The reference that the record itself fails for, which a parameter that refers to no record fails for too, goes
// with the parameter.
std::optional<std::string_view> readingOf(const Handle(Standard_Transient) & entity, std::string_view failure,
                                          std::string_view parameter)
{
    const bool reference = std::ranges::find(referenceFailures, failure) != std::end(referenceFailures);
    if (reference && entity->DynamicType() == STANDARD_TYPE(StepGeom_Axis2Placement3d) &&
        (parameter == "axis" || parameter == "ref_direction" || parameter.empty()))
        return "absent";
    if (reference && parameter.empty() && entity->IsKind(STANDARD_TYPE(StepGeom_SurfaceCurve)))
        return "absent";
    // One of more or fewer parameters than its kind it leaves with neither, and the transfer makes its edges again as
    // well.
    if (entity->IsKind(STANDARD_TYPE(StepGeom_SurfaceCurve)) && failure.starts_with("Count of Parameters"))
        return "a surface curve of nothing, whose edges the transfer makes again";
    if (failure.ends_with("It was set to true"))
        return "true";
    // The form of a B-spline, its knots' kind and its flags but a curve's closure the transfer does not read, nor
    // whether an offset curve or surface intersects itself.
    constexpr std::string_view unreadOfSplines[]{"curve_form",     "surface_form", "knot_spec",
                                                 "self_intersect", "u_closed",     "v_closed"};
    if ((entity->IsKind(STANDARD_TYPE(StepGeom_BSplineCurve)) ||
         entity->IsKind(STANDARD_TYPE(StepGeom_BSplineSurface))) &&
        (std::ranges::find(unreadOfSplines, parameter) != std::end(unreadOfSplines) ||
         (failure.starts_with("Enumeration ") && failure.ends_with(" has not an allowed value"))))
        return "a value that the transfer does not read";
    if ((entity->IsKind(STANDARD_TYPE(StepGeom_OffsetSurface)) ||
         entity->IsKind(STANDARD_TYPE(StepGeom_OffsetCurve3d))) &&
        parameter == "self_intersect")
        return "a value that the transfer does not read";
    if (entity->DynamicType() == STANDARD_TYPE(StepGeom_CartesianPoint) && parameter == "coordinates" &&
        failure == "Parameter n0.%d (%s) not a Real")
        return "0";
    // A surface curve without its curve in space the transfer reads as its edge's 2D curves alone, and makes the curve
    // in space again from them.
    if (reference && entity->IsKind(STANDARD_TYPE(StepGeom_SurfaceCurve)) && parameter == "curve_3d")
        return "absent, and the curve in space is made again from its 2D curves";
    // The reader stops at a prefix of an SI unit that it cannot read, and leaves the unit without one; a unit that is a
    // part of a complex record it leaves as it was made, of no prefix and of the first name, where it cannot read the
    // name either. The transfer takes a unit of any name at a factor of 1: a length in metres, an angle in radians.
    if (entity->IsKind(STANDARD_TYPE(StepBasic_SiUnit)) &&
        (parameter == "prefix" || failure == "Enumeration si_prefix has not an allowed value"))
        return "absent, and the unit as one of no prefix";
    if (entity->IsKind(STANDARD_TYPE(StepBasic_SiUnit)) && entity->DynamicType() != STANDARD_TYPE(StepBasic_SiUnit) &&
        (parameter == "name" || failure == "Enumeration si_unit_name has not an allowed value"))
        return "a metre, and an angle's unit as a radian, of no prefix";
    // The unit of an uncertainty the transfer reads only as one of the length units that it knows, and passes over the
    // uncertainty without one.
    if (entity->IsKind(STANDARD_TYPE(StepBasic_UncertaintyMeasureWithUnit)) && parameter == "unit_component")
        return "none, and the uncertainty is passed over";
    if (entity->IsKind(STANDARD_TYPE(StepBasic_UncertaintyMeasureWithUnit)) &&
        failure.starts_with("Count of Parameters"))
        return "an uncertainty of no unit, which the transfer passes over";
    // An oriented edge of more or fewer parameters than its kind, or without its edge, the reader leaves without one,
    // and the transfer passes over a member of a loop without one.
    if (entity->DynamicType() == STANDARD_TYPE(StepShape_OrientedEdge) &&
        (failure.starts_with("Count of Parameters") || (reference && parameter == "edge_element")))
        return "an oriented edge of no edge, which its loop passes over";
    // So an edge of no curve and no vertices, which the transfer of a loop passes over before it looks for its
    // vertices, and a loop of no edges, which the transfer of its face passes over.
    if (entity->DynamicType() == STANDARD_TYPE(StepShape_EdgeCurve) && failure.starts_with("Count of Parameters"))
        return "an edge of nothing, which the loops on it pass over";
    if (entity->DynamicType() == STANDARD_TYPE(StepShape_EdgeLoop) && failure.starts_with("Count of Parameters"))
        return "a loop of no edges, which its face passes over";
    if (entity->DynamicType() == STANDARD_TYPE(StepShape_VertexLoop) &&
        (failure.starts_with("Count of Parameters") || (reference && parameter != "name")))
        return "a loop of no vertex, which its face passes over";
    return std::nullopt;
}

// The name of the parameter that a failure names, as the reader spells it; empty where it names none.
std::string_view parameterOf(std::string_view failure)
{
    const std::size_t open = failure.find(" ("), close = failure.find(')', open);
    if (!failure.starts_with("Parameter") || open == std::string_view::npos || close == std::string_view::npos)
        return {};
    return failure.substr(open + 2, close - open - 2);
}

// What the reader says of a failed parameter, such as "Parameter n0.3 (magnitude) not a Real", in plain words.
std::string reasonOf(std::string_view failure)
{
    constexpr std::string_view countFailure = "Count of Parameters";
    if (failure.starts_with(countFailure))
        return "it holds more or fewer parameters than its kind";
    std::string name(parameterOf(failure));
    if (name.empty())
        return "the reader fails on it";
    std::ranges::replace(name, '_', ' ');
    return "the parameter '" + name + "' is missing or of another type";
}

// Why the reader failed on a record, where it failed on more than its name (or, with `references` false, than a
// reference that it holds but one of `needed`); empty where it did not.
std::string failureOf(const Interface_InterfaceModel& model, int number, bool references = true,
                      std::span<const std::string_view> needed = {})
{
    if (!model.IsErrorEntity(number))
        return {};
    const Handle(Interface_Check)& check = model.ReportEntity(number)->Check();
    for (int i = 1; i <= check->NbFails(); ++i) {
        const std::string_view failure = check->CFail(i, false);
        const bool reference = std::ranges::find(referenceFailures, failure) != std::end(referenceFailures);
        const bool ofReference = reference && std::ranges::find(needed, parameterOf(check->CFail(i))) == needed.end();
        if (!isNameFailure(failure) && (references || !ofReference) &&
            !readingOf(model.Value(number), failure, parameterOf(check->CFail(i))))
            return reasonOf(check->CFail(i));
    }
    return {};
}

// The parameters of a record that the reader failed on and set all the same, as the reader names them, each with
// what it is read as.
std::vector<std::pair<std::string_view, std::string_view>> readingsOf(const Interface_InterfaceModel& model, int number)
{
    std::vector<std::pair<std::string_view, std::string_view>> readings;
    if (!model.IsErrorEntity(number))
        return readings;
    const Handle(Interface_Check)& check = model.ReportEntity(number)->Check();
    for (int i = 1; i <= check->NbFails(); ++i) {
        const std::string_view parameter = parameterOf(check->CFail(i));
        // A reference to a record that the file lacks fails once more for the record, naming no parameter; a count of
        // parameters and an enumeration of a value that the reader does not know name none either, and are told.
        const std::string_view failure = check->CFail(i, false);
        const bool ofRecord =
            parameter.empty() && !failure.starts_with("Count") && !failure.starts_with("Enumeration ");
        if (const auto reading = readingOf(model.Value(number), failure, parameter);
            reading && !ofRecord &&
            std::ranges::find(readings, parameter, &std::pair<std::string_view, std::string_view>::first) ==
                readings.end())
            readings.emplace_back(parameter, *reading);
    }
    return readings;
}

// Why a record of geometry, topology or units cannot be read; empty where it can.
std::string damageOf(const Interface_InterfaceModel& model, int number)
{
    const Handle(Standard_Transient)& entity = model.Value(number);
    const bool unit =
        entity->IsKind(STANDARD_TYPE(StepBasic_NamedUnit)) || entity->IsKind(STANDARD_TYPE(StepBasic_MeasureWithUnit));
    if (!unit && !entity->IsKind(STANDARD_TYPE(StepRepr_RepresentationItem)))
        return {};
    const bool topology = entity->IsKind(STANDARD_TYPE(StepShape_TopologicalRepresentationItem));
    const bool ofShells = entity->IsKind(STANDARD_TYPE(StepShape_ShellBasedSurfaceModel));
    return failureOf(model, number, !(unit || topology || ofShells),
                     topology ? std::span<const std::string_view>(neededReferences)
                              : std::span<const std::string_view>());
}

// The name of a product as its tree shows it: its name, else its identifier; empty where the file gives neither.
std::string productName(const Handle(StepBasic_ProductDefinition) & definition)
{
    const Handle(StepBasic_ProductDefinitionFormation) formation = definition ? definition->Formation() : nullptr;
    const Handle(StepBasic_Product) product = formation ? formation->OfProduct() : nullptr;
    if (!product)
        return {};
    for (const Handle(TCollection_HAsciiString) & name : {product->Name(), product->Id()}) {
        if (name && name->UsefullLength() > 0)
            return name->String().ToCString();
    }
    return {};
}

std::string nameOf(const Interface_InterfaceModel& model, int number)
{
    return fmt::format("record #{}", model.StringLabel(model.Value(number))->String().ToCString() + 1);
}

} // namespace

std::string productOfShape(const Interface_Graph& graph, const Handle(Standard_Transient) & representation)
{
    for (Interface_EntityIterator each = graph.Sharings(representation); each.More(); each.Next()) {
        const auto definition = Handle(StepShape_ShapeDefinitionRepresentation)::DownCast(each.Value());
        const Handle(StepRepr_PropertyDefinition) shape =
            definition ? definition->Definition().PropertyDefinition() : nullptr;
        if (std::string name = shape ? productName(shape->Definition().ProductDefinition()) : ""; !name.empty())
            return name;
    }
    return {};
}

namespace {

// "record #N" for an entity of the graph's model.
std::string nameOfEntity(const Interface_Graph& graph, const Handle(Standard_Transient) & entity)
{
    return nameOf(*graph.Model(), graph.EntityNumber(entity));
}

// The model's numbers of what a failed record of one type alone refers to where the loader kept it: the graph gives
// what its text refers to, which holds what the loader dropped, such as a damaged point that a shell lists among its
// faces. None where the record is none such.
std::optional<std::vector<int>> keptBy(const Interface_InterfaceModel& model, int number)
{
    if (!model.IsRedefinedContent(number))
        return std::nullopt;
    const auto record = Handle(StepData_UndefinedEntity)::DownCast(model.ReportEntity(number)->Content());
    if (!record || record->IsComplex())
        return std::nullopt;
    std::vector<int> kept;
    struct Open
    {
        Handle(Interface_UndefinedContent) content;
        int next;
    };
    std::vector<Open> open{{record->UndefinedContent(), 1}};
    int parameter = 0;
    while (!open.empty()) {
        Open& at = open.back();
        if (!at.content || at.next > at.content->NbParams()) {
            open.pop_back();
            continue;
        }
        const std::size_t depth = open.size() - 1;
        const int index = at.next++;
        parameter = depth == 0 ? index : parameter;
        if (!at.content->IsParamEntity(index))
            continue;
        const Handle(Standard_Transient) entity = at.content->ParamEntity(index);
        if (const auto list = Handle(StepData_UndefinedEntity)::DownCast(entity); list && list->IsSub())
            open.push_back({list->UndefinedContent(), 1});
        else if (const int to = model.Number(entity);
                 to > 0 && loaderKeeps(record->StepType(), parameter, depth, entity))
            kept.push_back(to);
    }
    return kept;
}

// The model's numbers of what an entity refers to, as the graph gives them, and for a failed record, what the loader
// kept of what its text refers to. Entities outside the model are left out.
std::vector<int> sharedBy(const Interface_Graph& graph, const Interface_InterfaceModel& model, int number)
{
    if (std::optional<std::vector<int>> kept = keptBy(model, number))
        return std::move(*kept);
    std::vector<int> shared;
    for (Interface_EntityIterator each = graph.Shareds(model.Value(number)); each.More(); each.Next()) {
        if (const int at = model.Number(each.Value()); at > 0)
            shared.push_back(at);
    }
    return shared;
}

// A 2D curve that surface curves alone hold beside their curves in space (of any kind: a seam's too). Of such a
// curve, the transfer reads its representation, which the reader left sound or null, and makes the 2D curve again
// where it is null; it reads nothing of its surface but whether it is the face's. It faults on it only to tell
// whether an edge parts two faces on one surface, which faultOf finds face by face.
bool isUnreadPcurve(const Interface_InterfaceModel& model, const Interface_Graph& graph, int number)
{
    const auto pcurve = Handle(StepGeom_Pcurve)::DownCast(model.Value(number));
    if (!pcurve)
        return false;
    bool held = false;
    for (Interface_EntityIterator each = graph.Sharings(pcurve); each.More(); each.Next()) {
        const auto curve = Handle(StepGeom_SurfaceCurve)::DownCast(each.Value());
        if (!curve || curve->Curve3d() == pcurve || !curve->AssociatedGeometry())
            return false;
        held = true;
    }
    return held;
}

// Whether a representation is that of 2D curves alone that surface curves hold beside their curves in space: the
// transfer reads its first item as each one's 2D curve, and makes the 2D curve again from the curve of the edge
// where it makes none of that item, as where it cannot read the 2D curve at all.
bool isOfUnreadPcurves(const Interface_InterfaceModel& model, const Interface_Graph& graph, int representation)
{
    const Handle(Standard_Transient)& entity = model.Value(representation);
    if (entity->DynamicType() != STANDARD_TYPE(StepRepr_DefinitionalRepresentation))
        return false;
    bool held = false;
    for (Interface_EntityIterator each = graph.Sharings(entity); each.More(); each.Next()) {
        const auto pcurve = Handle(StepGeom_Pcurve)::DownCast(each.Value());
        if (!pcurve || pcurve->ReferenceToCurve() != entity || !isUnreadPcurve(model, graph, model.Number(pcurve)))
            return false;
        held = true;
    }
    return held;
}

// A curve of no kind, of which the transfer makes no 2D curve: it makes the 2D curve again from the curve in space,
// as Open CASCADE alone does where it cannot make the one given. An item of no kind there, or none, it would fault
// on, and lose the solid.
Handle(StepGeom_Curve) noCurve()
{
    const Handle(StepGeom_Curve) curve = new StepGeom_Curve;
    curve->SetName(new TCollection_HAsciiString);
    return curve;
}

// Goes over everything that `from` refers to, once each and without recursion, however deep the references go:
// `enter` says whether to look inside an entity, and `leave` is called once all that it refers to has been left.
template <class Enter, class Leave>
void walk(const Interface_Graph& graph, const Interface_InterfaceModel& model, int from, std::vector<char>& seen,
          Enter enter, Leave leave)
{
    if (seen[from])
        return;
    seen[from] = 1;
    if (!enter(from))
        return leave(from, std::vector<int>{});
    struct Visit
    {
        int number;
        std::vector<int> shared;
        std::size_t next = 0;
    };
    std::vector<Visit> path{{from, sharedBy(graph, model, from)}};
    while (!path.empty()) {
        Visit& top = path.back();
        if (top.next == top.shared.size()) {
            const Visit done = std::move(top);
            path.pop_back();
            leave(done.number, done.shared);
            continue;
        }
        const int next = top.shared[top.next++];
        if (seen[next])
            continue;
        seen[next] = 1;
        if (enter(next))
            path.push_back({next, sharedBy(graph, model, next)});
        else
            leave(next, {});
    }
}

class Damage
{
public:
    Damage(XSControl_WorkSession& session, const Refusal& refusal)
        : m_model(*session.Model()),
          m_graph(session.HGraph()->Graph()),
          m_reached(m_model.NbEntities() + 1, 0),
          m_seen(m_model.NbEntities() + 1, 0),
          m_narrowed(m_model.NbEntities() + 1, 0)
    {
        for (int number = 1; number <= m_model.NbEntities(); ++number) {
            if (std::string reason = damageOf(m_model, number); !reason.empty() && !isPoleWithoutPoint(number))
                m_damaged.emplace(number, std::move(reason));
            else if (std::string line = refusal && reason.empty() ? refusal(number) : ""; !line.empty()) {
                m_damaged.emplace(number, std::move(line));
                m_refused.insert(number);
            }
            m_gaps = m_gaps || (m_model.IsErrorEntity(number) &&
                                m_model.Value(number)->IsKind(STANDARD_TYPE(StepShape_EdgeLoop)));
        }
    }

    // The vertices that loops of one vertex alone hold, whose points the reader could not read, each once.
    const std::vector<int>& polesWithoutPoints() const { return m_poles; }

    // The damaged records under the points of such vertices, which are read without them.
    const std::vector<int>& pointsOfPoles() const { return m_pointsOfPoles; }

    // Whether anything is damaged, or may be for the faces that read it (a loop without a member, see faultOf).
    bool any() const { return !m_damaged.empty() || m_gaps || !m_poles.empty(); }

    std::unordered_set<int> numbers() const
    {
        std::unordered_set<int> numbers;
        for (const auto& [number, reason] : m_damaged)
            numbers.insert(number);
        return numbers;
    }

    // The first damaged record that an item holds, looking through everything below it but other representations,
    // which are gone over on their own; 0 where it holds none. In a cycle, an entity that is being looked through
    // counts as holding none. Once `recount` is called, a shell that `narrow` took faces out of holds what the faces
    // left in it hold. A 2D curve of an edge is looked at, but not the surface that it lies on: the transfer reads
    // an edge's 2D curve for a face only on the face's own surface, which the face names itself, and passes over
    // those on the surfaces of the faces beside it. Of a box written with its 2D curves, a plane that cannot be read
    // costs its own face alone, as it does Open CASCADE alone, not the four faces round it as well. A damaged 2D curve
    // that the transfer makes again costs a face only where the transfer faults on it for that face (see faultOf).
    int heldBy(int item)
    {
        walk(
            m_graph, m_model, item, m_seen,
            [&](int number) {
                const Handle(Standard_Transient)& entity = m_model.Value(number);
                return !entity->IsKind(STANDARD_TYPE(StepRepr_Representation)) &&
                       !entity->IsKind(STANDARD_TYPE(StepGeom_Pcurve));
            },
            [&](int number, const std::vector<int>& shared) {
                int& reached = m_reached[number];
                reached = m_damaged.contains(number) && !isMadeAgain(number) ? number : 0;
                if (m_narrowed[number]) {
                    const auto shell = Handle(StepShape_ConnectedFaceSet)::DownCast(m_model.Value(number));
                    for (int i = 1; i <= shell->NbCfsFaces() && reached == 0; ++i)
                        reached = m_reached[m_model.Number(shell->CfsFacesValue(i))];
                    return;
                }
                if (reached == 0)
                    readWithoutItsCurve(number);
                for (std::size_t i = 0; i < shared.size() && reached == 0; ++i)
                    reached = shared[i] == m_withoutCurve[number] || takesDefaultFor(number, shared[i])
                                  ? 0
                                  : m_reached[shared[i]];
                if (const auto face = Handle(StepShape_FaceSurface)::DownCast(m_model.Value(number)); face && !reached)
                    reached = faultOf(face);
            });
        return m_reached[item];
    }

    // The damaged 2D curves that faces keep, as `heldBy` found them, each once: those on which the transfer faults
    // for a face are told with the face.
    std::vector<int> madeAgain() const
    {
        std::vector<int> kept;
        std::ranges::copy_if(m_madeAgain, std::back_inserter(kept), [&](int number) { return !m_faulted[number]; });
        return kept;
    }

    // The damaged surface curves that are read without the 2D curves that they cannot name, each once.
    const std::vector<int>& readWithout() const { return m_readWithout; }

    // The damaged records under the curves in space of surface curves, which are read of their 2D curves alone.
    const std::vector<int>& curvesMadeAgain() const { return m_curvesMadeAgain; }

    // The damaged records under the curves of edges, which are read without them.
    const std::vector<int>& edgesWithout() const { return m_edgesWithout; }

    // The directions refused for their values that placements below the items take their default axes for, as
    // `heldBy` found them, each once.
    const std::vector<int>& axesTakenAsDefault() const { return m_axesTakenAsDefault; }

    bool isOfUnreadPcurves(int representation) const
    {
        return kernel::isOfUnreadPcurves(m_model, m_graph, representation);
    }

    // Tells a damaged record under such a 2D curve as one that the transfer makes again, once.
    void madeAgainFor(int damaged)
    {
        if (!std::exchange(m_told[damaged], 1))
            m_madeAgain.push_back(damaged);
    }

    // Takes the faces that hold a damaged record out of the shells below an item that holds one, as the translator
    // leaves out a face that it cannot make and keeps the shell and the solid of the others; and answers each face so
    // taken out with the record that it holds. A shell whose every face holds one is left as it is, and the item with
    // it. Each shell is gone over once, for the first item that reaches it; `heldBy` has gone over the item before.
    std::vector<std::pair<int, int>> narrow(int item)
    {
        std::vector<std::pair<int, int>> taken;
        if (m_reached[item] == 0)
            return taken;
        const auto isShell = [&](int number) {
            const Handle(Standard_Transient)& entity = m_model.Value(number);
            // An oriented shell answers with the faces of the shell that it turns over, which the walk leaves first:
            // they are narrowed by then, and none of them is taken out of the oriented shell, which keeps none.
            return entity->IsKind(STANDARD_TYPE(StepShape_ConnectedFaceSet)) && !m_damaged.contains(number);
        };
        walk(
            m_graph, m_model, item, m_shells,
            [&](int number) {
                const Handle(Standard_Transient)& entity = m_model.Value(number);
                return !entity->IsKind(STANDARD_TYPE(StepRepr_Representation)) &&
                       !entity->IsKind(STANDARD_TYPE(StepShape_Face));
            },
            [&](int number, const std::vector<int>&) {
                if (m_reached[number] == 0 || !isShell(number))
                    return;
                const auto shell = Handle(StepShape_ConnectedFaceSet)::DownCast(m_model.Value(number));
                const Handle(StepShape_HArray1OfFace) faces = shell->CfsFaces();
                if (!faces)
                    return;
                std::vector<Handle(StepShape_Face)> kept;
                std::vector<std::pair<int, int>> out;
                for (int i = faces->Lower(); i <= faces->Upper(); ++i) {
                    const int face = faces->Value(i) ? m_model.Number(faces->Value(i)) : 0;
                    if (const int damaged = face > 0 ? m_reached[face] : 0)
                        out.emplace_back(face, damaged);
                    else
                        kept.push_back(faces->Value(i));
                }
                if (out.empty() || kept.empty())
                    return;
                const Handle(StepShape_HArray1OfFace) left = new StepShape_HArray1OfFace(1, std::ssize(kept));
                for (std::size_t i = 0; i < kept.size(); ++i)
                    left->SetValue(static_cast<int>(i) + 1, kept[i]);
                shell->SetCfsFaces(left);
                m_narrowed[number] = 1;
                taken.insert(taken.end(), out.begin(), out.end());
            });
        return taken;
    }

    // Looks at the items again, with the shells as `narrow` left them.
    void recount() { std::ranges::fill(m_seen, 0); }

    std::string lineOf(int number) const
    {
        if (m_refused.contains(number))
            return m_damaged.at(number);
        return fmt::format("{} cannot be read: {}", nameOf(m_model, number), m_damaged.at(number));
    }

    const Interface_InterfaceModel& model() const { return m_model; }
    const Interface_Graph& graph() const { return m_graph; }
    bool isDamaged(int number) const { return m_damaged.contains(number); }
    // Whether a record is damaged for its values alone, which the reader read.
    bool isRefused(int number) const { return m_refused.contains(number); }

private:
    // Whether a placement in space takes its default axis for the direction `shared` that it holds: the kernel makes no
    // direction of one of three components or more of which one of the first three is not finite or is one that it
    // takes for infinite, and the placement takes the default one for it, as for an axis that the file leaves out
    // (a cylinder placed with an x axis of (1e300, 0, 0) is drawn whole). Such a direction costs only what else needs
    // it, such as a vector, of which the kernel makes none.
    bool takesDefaultFor(int number, int shared)
    {
        const Handle(Standard_Transient)& entity = m_model.Value(number);
        if (!m_refused.contains(shared) || (!entity->IsKind(STANDARD_TYPE(StepGeom_Axis2Placement3d)) &&
                                            !entity->IsKind(STANDARD_TYPE(StepGeom_Axis1Placement))))
            return false;
        const auto direction = Handle(StepGeom_Direction)::DownCast(m_model.Value(shared));
        constexpr int axes = 3;
        if (!direction || direction->NbDirectionRatios() < axes)
            return false;
        bool none = false;
        for (int axis = 1; axis <= axes; ++axis)
            none = none || !(std::abs(direction->DirectionRatiosValue(axis)) < 0.5 * Precision::Infinite());
        if (none && !std::exchange(m_told[shared], 1))
            m_axesTakenAsDefault.push_back(shared);
        return none;
    }

    // Whether the transfer reads no more of a damaged record than the reader filled, and makes again from the edge's
    // curve in space what it lacks; such a record is told once, as it is found.
    bool isMadeAgain(int number)
    {
        std::vector<int>* const told = isUnreadPcurve(number)  ? &m_madeAgain
                                       : isNamedInPart(number) ? &m_readWithout
                                                               : nullptr;
        if (told && !std::exchange(m_told[number], 1))
            told->push_back(number);
        return told != nullptr;
    }

    // A surface curve whose curve in space holds a damaged record, beside a 2D curve, is read without that curve, as
    // the reader leaves one that it cannot read: the transfer makes the curve in space of its edges again from the 2D
    // curves, and nothing of the curve given is read. Where it holds no 2D curve, the curve costs its faces.
    void readWithoutItsCurve(int number)
    {
        const Handle(Standard_Transient)& entity = m_model.Value(number);
        // What the record is read without, how, and where that is told.
        Handle(Standard_Transient) part;
        std::function<void()> without;
        std::vector<int>* told = nullptr;
        if (const auto vertex = Handle(StepShape_VertexPoint)::DownCast(entity)) {
            // A pole whose point holds one is read without it, as one whose point the reader could not read.
            if (!isHeldByVertexLoopsAlone(vertex))
                return;
            part = vertex->VertexGeometry();
            without = [vertex] { vertex->SetVertexGeometry(nullptr); };
            told = &m_pointsOfPoles;
        } else if (const auto edge = Handle(StepShape_EdgeCurve)::DownCast(entity)) {
            // So is an edge whose curve holds one: the translator leaves out of its loops an edge without a curve,
            // and keeps the faces, as it does where it makes no curve of the one given.
            part = edge->EdgeGeometry();
            without = [edge] { edge->SetEdgeGeometry(nullptr); };
            told = &m_edgesWithout;
        } else if (const auto curve = Handle(StepGeom_SurfaceCurve)::DownCast(entity); curve && holdsAPcurve(*curve)) {
            part = curve->Curve3d();
            without = [curve] { curve->SetCurve3d(nullptr); };
            told = &m_curvesMadeAgain;
        }
        const int held = part ? m_model.Number(part) : 0;
        if (held == 0 || m_reached[held] == 0)
            return;
        without();
        m_withoutCurve[number] = held;
        if (!std::exchange(m_told[m_reached[held]], 1))
            told->push_back(m_reached[held]);
    }

    static bool holdsAPcurve(const StepGeom_SurfaceCurve& curve)
    {
        for (int i = 1; curve.AssociatedGeometry() && i <= curve.NbAssociatedGeometry(); ++i) {
            if (curve.AssociatedGeometryValue(i).Pcurve())
                return true;
        }
        return false;
    }

    bool isUnreadPcurve(int number) const { return kernel::isUnreadPcurve(m_model, m_graph, number); }

    // A vertex that only loops of one vertex hold, such as the pole of a sphere, whose point the reader could not read:
    // the transfer of such a loop reads no point of it, and the face is made as Open CASCADE alone makes it. Of a
    // vertex that an edge holds it reads the point without looking.
    bool isPoleWithoutPoint(int number)
    {
        const auto vertex = Handle(StepShape_VertexPoint)::DownCast(m_model.Value(number));
        if (!vertex || vertex->VertexGeometry())
            return false;
        if (!isHeldByVertexLoopsAlone(vertex))
            return false;
        m_poles.push_back(number);
        return true;
    }

    bool isHeldByVertexLoopsAlone(const Handle(StepShape_VertexPoint) & vertex) const
    {
        bool held = false;
        for (Interface_EntityIterator each = m_graph.Sharings(vertex); each.More(); each.Next()) {
            if (!each.Value()->IsKind(STANDARD_TYPE(StepShape_VertexLoop)))
                return false;
            held = true;
        }
        return held;
    }

    // A surface curve (or a seam or an intersection curve) of edges alone that the reader failed on only in members of
    // its 2D curves, with its curve in space and the list of its 2D curves read: the reader leaves such a member
    // empty, which the transfer reads as no 2D curve, as it reads one on another surface, and makes that again.
    // Without the list, the transfer faults on the curve (Open CASCADE alone does).
    bool isNamedInPart(int number) const
    {
        const auto curve = Handle(StepGeom_SurfaceCurve)::DownCast(m_model.Value(number));
        if (!curve || !curve->Curve3d() || !curve->AssociatedGeometry())
            return false;
        bool ofEdges = false;
        // The graph gives what the text of a failed record refers to, such as itself where it lists itself.
        for (Interface_EntityIterator each = m_graph.Sharings(curve); each.More(); each.Next()) {
            const auto edge = Handle(StepShape_EdgeCurve)::DownCast(each.Value());
            if (each.Value() != curve && (!edge || edge->EdgeGeometry() != curve))
                return false;
            ofEdges = ofEdges || edge;
        }
        if (!ofEdges)
            return false;
        constexpr std::string_view inPart[]{
            // A member that refers to a record that the file lacks fails twice, once for the file.
            "A reference to another entity is unresolved",
            // A seam's reader compares each member with the first one read, which a member that fails leaves as it was.
            "Seam Curve with twice the same geom"};
        const Handle(Interface_Check)& check = m_model.ReportEntity(number)->Check();
        bool member = false;
        for (int i = 1; i <= check->NbFails(); ++i) {
            const std::string_view failure = check->CFail(i, false);
            if (isNameFailure(failure) || std::ranges::find(inPart, failure) != std::end(inPart))
                continue;
            if (parameterOf(check->CFail(i)) != "associated_geometry")
                return false;
            member = true;
        }
        return member;
    }

    // The damaged record on which the transfer faults for a face; 0 for none. Where the curve of an edge of a loop of
    // the face is a surface curve of exactly two 2D curves, both on the face's surface, the transfer goes over the
    // members of the loop to count how often it lists the edge, and faults on a member that the reader left null; where
    // it lists it once, it reads the first item of the representation of each 2D curve, to tell whether the edge parts
    // two faces on one surface, and faults on one whose representation the reader left null. That is the face's
    // alone: the faces on other surfaces beside the edge read no more than their own 2D curves.
    int faultOf(const Handle(StepShape_FaceSurface) & face)
    {
        const Handle(StepGeom_Surface) surface = face->FaceGeometry();
        const Handle(StepShape_HArray1OfFaceBound) bounds = face->Bounds();
        if (!surface || !bounds)
            return 0;
        for (int b = bounds->Lower(); b <= bounds->Upper(); ++b) {
            const auto loop =
                bounds->Value(b) ? Handle(StepShape_EdgeLoop)::DownCast(bounds->Value(b)->Bound()) : nullptr;
            const Handle(StepShape_HArray1OfOrientedEdge) edges = loop ? loop->EdgeList() : nullptr;
            if (!edges)
                continue;
            std::unordered_map<const Standard_Transient*, int> listed;
            bool gap = false;
            for (int i = edges->Lower(); i <= edges->Upper(); ++i) {
                if (edges->Value(i))
                    ++listed[edges->Value(i)->EdgeElement().get()];
                gap = gap || !edges->Value(i);
            }
            for (int i = edges->Lower(); i <= edges->Upper(); ++i) {
                Handle(StepShape_Edge) element = edges->Value(i) ? edges->Value(i)->EdgeElement() : nullptr;
                // An oriented edge that turns another is read as that one.
                if (const auto turned = Handle(StepShape_OrientedEdge)::DownCast(element))
                    element = turned->EdgeElement();
                const auto edge = Handle(StepShape_EdgeCurve)::DownCast(element);
                const auto curve = edge ? Handle(StepGeom_SurfaceCurve)::DownCast(edge->EdgeGeometry()) : nullptr;
                if (!curve || !curve->AssociatedGeometry() || curve->NbAssociatedGeometry() != 2)
                    continue;
                const std::array pcurves{curve->AssociatedGeometryValue(1).Pcurve(),
                                         curve->AssociatedGeometryValue(2).Pcurve()};
                if (std::ranges::any_of(pcurves, [&](const Handle(StepGeom_Pcurve) & pcurve) {
                        return !pcurve || pcurve->BasisSurface() != surface;
                    }))
                    continue;
                // A loop that the reader failed on for a member is not damaged of itself: the transfer passes over
                // the member elsewhere.
                if (const int number = m_model.Number(loop); gap) {
                    if (std::string reason = failureOf(m_model, number); !reason.empty()) {
                        m_damaged.try_emplace(number, std::move(reason));
                        return number;
                    }
                }
                if (listed[edge.get()] != 1)
                    continue;
                for (const Handle(StepGeom_Pcurve) & pcurve : pcurves) {
                    const int number = m_model.Number(pcurve);
                    if (!pcurve->ReferenceToCurve() && m_damaged.contains(number)) {
                        m_faulted[number] = 1;
                        return number;
                    }
                }
            }
        }
        return 0;
    }

    const Interface_InterfaceModel& m_model;
    const Interface_Graph& m_graph;
    std::unordered_map<int, std::string> m_damaged;
    std::unordered_set<int> m_refused; // for their values, each damaged with its whole line
    std::vector<int> m_reached;
    std::vector<char> m_seen;
    std::vector<char> m_narrowed;
    std::vector<char> m_shells = std::vector<char>(m_model.NbEntities() + 1, 0);
    std::vector<char> m_told = std::vector<char>(m_model.NbEntities() + 1, 0);
    bool m_gaps = false;
    std::vector<char> m_faulted = std::vector<char>(m_model.NbEntities() + 1, 0);
    std::vector<int> m_madeAgain, m_readWithout, m_curvesMadeAgain, m_edgesWithout, m_poles, m_pointsOfPoles;
    std::vector<int> m_axesTakenAsDefault;
    // For a surface curve read without its curve in space, that curve, whose damage it no longer holds.
    std::vector<int> m_withoutCurve = std::vector<int>(m_model.NbEntities() + 1, 0);
};

// Tells the items left out, the first few by name: one damaged record may be held by thousands of items.
void tell(const Damage& damage, const std::vector<std::array<int, 3>>& leftOut, std::vector<std::string>& notes)
{
    constexpr std::size_t toldByName = 3;
    for (std::size_t i = 0; i < std::min(leftOut.size(), toldByName); ++i) {
        const auto [item, damaged, representation] = leftOut[i];
        const std::string product = productOfShape(damage.graph(), damage.model().Value(representation));
        const std::string from = product.empty() ? "" : fmt::format(" of '{}'", product);
        notes.push_back(item == damaged ? fmt::format("{}, and it is left out{}", damage.lineOf(damaged), from)
                                        : fmt::format("{}, and {}, which holds it, is left out{}",
                                                      damage.lineOf(damaged), nameOf(damage.model(), item), from));
    }
    if (leftOut.size() > toldByName)
        notes.push_back(fmt::format("{} more items that hold records that cannot be read are left out",
                                    leftOut.size() - toldByName));
    // The 2D curves made again and the surface curves read without them, each the first few by name.
    const auto tellRecords = [&](const std::vector<int>& records, std::string_view how, std::string_view more) {
        for (std::size_t i = 0; i < std::min(records.size(), toldByName); ++i)
            notes.push_back(damage.lineOf(records[i]) + ", and " + std::string(how));
        if (records.size() > toldByName)
            notes.push_back(fmt::format("{} more {}", records.size() - toldByName, more));
    };
    tellRecords(damage.madeAgain(), "the 2D curve is made again from the curve of its edge",
                "2D curves that cannot be read are made again from the curves of their edges");
    tellRecords(damage.readWithout(), "it is read without the 2D curves that it cannot name",
                "surface curves that cannot be read are read without the 2D curves that they cannot name");
    tellRecords(damage.curvesMadeAgain(), "the curve in space of its edges is made again from their 2D curves",
                "curves that cannot be read are made again from the 2D curves of their edges");
    for (std::size_t i = 0; i < std::min(damage.polesWithoutPoints().size(), toldByName); ++i)
        notes.push_back(fmt::format("{} cannot be read: {}, and the loop of that one vertex is read without its point",
                                    nameOf(damage.model(), damage.polesWithoutPoints()[i]),
                                    damageOf(damage.model(), damage.polesWithoutPoints()[i])));
    tellRecords(damage.pointsOfPoles(), "the loop of that one vertex is read without its point",
                "points of loops of one vertex that cannot be read are left out of them");
    tellRecords(damage.edgesWithout(), "the edges on it are read without their curve, and left out of their loops",
                "curves that cannot be read are left out with their edges");
}

// The first entity of a kind among those that share an entity, or that it refers to as the graph gives them: for a
// failed record, what its text refers to.
template <class Kind>
Handle(Standard_Transient) firstOf(Interface_EntityIterator each)
{
    for (; each.More(); each.Next()) {
        if (each.Value()->IsKind(STANDARD_TYPE(Kind)))
            return each.Value();
    }
    return nullptr;
}

// A record on the road by which the translator places an occurrence: from the occurrence through its shape to the
// relationship that places it, and that relationship's placement. The occurrence is null where the damage cuts that
// road before it is found, and so is the relationship where it is cut before that.
struct Road
{
    Handle(StepRepr_NextAssemblyUsageOccurrence) occurrence;
    Handle(StepShape_ContextDependentShapeRepresentation) placing;
};

Road roadOf(const Interface_Graph& graph, const Handle(Standard_Transient) & entity)
{
    Road road;
    Handle(Standard_Transient) placing;
    if (entity->IsKind(STANDARD_TYPE(StepRepr_NextAssemblyUsageOccurrence)))
        road.occurrence = Handle(StepRepr_NextAssemblyUsageOccurrence)::DownCast(entity);
    else if (entity->IsKind(STANDARD_TYPE(StepRepr_ProductDefinitionShape))) {
        road.occurrence = Handle(StepRepr_NextAssemblyUsageOccurrence)::DownCast(
            firstOf<StepRepr_NextAssemblyUsageOccurrence>(graph.Shareds(entity)));
        placing = firstOf<StepShape_ContextDependentShapeRepresentation>(graph.Sharings(entity));
    } else if (entity->IsKind(STANDARD_TYPE(StepShape_ContextDependentShapeRepresentation)))
        placing = entity;
    else if (entity->IsKind(STANDARD_TYPE(StepRepr_RepresentationRelationship)))
        placing = firstOf<StepShape_ContextDependentShapeRepresentation>(graph.Sharings(entity));
    else if (entity->IsKind(STANDARD_TYPE(StepRepr_ItemDefinedTransformation))) {
        if (const auto relationship = firstOf<StepRepr_RepresentationRelationship>(graph.Sharings(entity)))
            placing = firstOf<StepShape_ContextDependentShapeRepresentation>(graph.Sharings(relationship));
    }
    if (road.occurrence && !placing) {
        if (const auto shape = firstOf<StepRepr_ProductDefinitionShape>(graph.Sharings(road.occurrence)))
            placing = firstOf<StepShape_ContextDependentShapeRepresentation>(graph.Sharings(shape));
    }
    road.placing = Handle(StepShape_ContextDependentShapeRepresentation)::DownCast(placing);
    if (placing && !road.occurrence) {
        if (const auto shape = firstOf<StepRepr_ProductDefinitionShape>(graph.Shareds(placing)))
            road.occurrence = Handle(StepRepr_NextAssemblyUsageOccurrence)::DownCast(
                firstOf<StepRepr_NextAssemblyUsageOccurrence>(graph.Shareds(shape)));
    }
    return road;
}

// What a placement is called: by the product that it places, else by the products that its relationship relates.
std::string placementName(const Interface_Graph& graph, const Road& road)
{
    if (const std::string name = road.occurrence ? productName(road.occurrence->RelatedProductDefinition()) : "";
        !name.empty())
        return fmt::format("the placement of '{}'", name);
    const Handle(StepRepr_ShapeRepresentationRelationship) relationship =
        road.placing ? road.placing->RepresentationRelation() : nullptr;
    std::vector<std::string> products;
    for (const Handle(StepRepr_Representation) & related :
         {relationship ? relationship->Rep1() : nullptr, relationship ? relationship->Rep2() : nullptr}) {
        if (std::string name = related ? productOfShape(graph, related) : ""; !name.empty())
            products.push_back("'" + name + "'");
    }
    if (products.empty())
        return "a placement";
    return fmt::format("a placement between {}", fmt::join(products, " and "));
}

// The product definition that a record of a product's own (its product, formation, definition, shape, or the record
// that ties that shape to its representation) belongs to; null where the damage cuts it off.
Handle(StepBasic_ProductDefinition)
    definitionOf(const Interface_Graph& graph, const Handle(Standard_Transient) & entity)
{
    Handle(Standard_Transient) found;
    if (entity->IsKind(STANDARD_TYPE(StepBasic_ProductDefinition)))
        found = entity;
    else if (entity->IsKind(STANDARD_TYPE(StepBasic_ProductDefinitionFormation)))
        found = firstOf<StepBasic_ProductDefinition>(graph.Sharings(entity));
    else if (entity->IsKind(STANDARD_TYPE(StepBasic_Product))) {
        if (const auto formation = firstOf<StepBasic_ProductDefinitionFormation>(graph.Sharings(entity)))
            found = firstOf<StepBasic_ProductDefinition>(graph.Sharings(formation));
    } else if (entity->IsKind(STANDARD_TYPE(StepRepr_ProductDefinitionShape)))
        found = firstOf<StepBasic_ProductDefinition>(graph.Shareds(entity));
    else if (entity->IsKind(STANDARD_TYPE(StepShape_ShapeDefinitionRepresentation))) {
        if (const auto shape = firstOf<StepRepr_ProductDefinitionShape>(graph.Shareds(entity)))
            found = firstOf<StepBasic_ProductDefinition>(graph.Shareds(shape));
    }
    return Handle(StepBasic_ProductDefinition)::DownCast(found);
}

// Whether a record is one of a product's own, whose product is then told as what needs it.
bool isOfProduct(const Handle(Standard_Transient) & entity)
{
    return entity->IsKind(STANDARD_TYPE(StepBasic_ProductDefinition)) ||
           entity->IsKind(STANDARD_TYPE(StepBasic_ProductDefinitionFormation)) ||
           entity->IsKind(STANDARD_TYPE(StepBasic_Product)) ||
           entity->IsKind(STANDARD_TYPE(StepRepr_ProductDefinitionShape)) ||
           entity->IsKind(STANDARD_TYPE(StepShape_ShapeDefinitionRepresentation));
}

// What needs a damaged record, and whether the transfer drew it.
struct Need
{
    std::string what;
    bool drawn = false;
};

// Named only where `named`: a name is looked for among everything that shares a representation, which a part placed
// thousands of times shares with each of its placements.
std::optional<Need> needOf(const Interface_Graph& graph, const Transfer_TransientProcess& process,
                           const Handle(Standard_Transient) & entity, bool named)
{
    const auto made = [&](const Handle(Standard_Transient) & of) {
        return of && !TransferBRep::ShapeResult(&process, of).IsNull();
    };
    if (const Road road = roadOf(graph, entity); road.occurrence || road.placing) {
        // An occurrence that the road no longer reaches is left out with its placement.
        return Need{named ? placementName(graph, road) + " that needs it" : "", made(road.occurrence)};
    }
    if (!isOfProduct(entity))
        return std::nullopt;
    const Handle(StepBasic_ProductDefinition) definition = definitionOf(graph, entity);
    // A product is drawn where it is placed, or as a root of its own.
    bool drawn = made(definition);
    for (Interface_EntityIterator each = definition ? graph.Sharings(definition) : Interface_EntityIterator();
         each.More() && !drawn; each.Next()) {
        const auto occurrence = Handle(StepRepr_NextAssemblyUsageOccurrence)::DownCast(each.Value());
        drawn = occurrence && occurrence->RelatedProductDefinition() == definition && made(occurrence);
    }
    // Where the damage cuts a product's shape off from it, the shape may still be placed.
    const auto tie = definition ? nullptr
                                : Handle(StepShape_ShapeDefinitionRepresentation)::DownCast(
                                      entity->IsKind(STANDARD_TYPE(StepShape_ShapeDefinitionRepresentation))
                                          ? entity
                                          : firstOf<StepShape_ShapeDefinitionRepresentation>(graph.Sharings(entity)));
    if (tie && tie->UsedRepresentation())
        return Need{named ? fmt::format("{}, the shape that needs it,", nameOfEntity(graph, tie->UsedRepresentation()))
                          : "",
                    made(tie->UsedRepresentation())};
    const std::string name = productName(definition);
    return Need{name.empty() ? "a product that needs it" : fmt::format("the product '{}', which needs it,", name),
                drawn};
}

// Whether the reader failed on a record only for what it refers to, and it refers to a tessellated shape, which the
// reader does not know and which is told as such: a product whose shape is made of triangles, or the relationship
// that places it, is no more damaged than its triangles.
bool refersToTessellation(const Interface_Graph& graph, const Interface_InterfaceModel& model, int number)
{
    if (!failureOf(model, number, false).empty())
        return false;
    const std::vector<int> shared = sharedBy(graph, model, number);
    return std::ranges::any_of(shared, [&](int at) { return isTessellation(model, at); });
}

} // namespace

bool isTessellation(const Interface_InterfaceModel& model, int number)
{
    const auto undefined = Handle(StepData_UndefinedEntity)::DownCast(model.Value(number));
    const Standard_CString named = undefined ? undefined->StepType() : nullptr;
    const std::string_view type = named ? named : "";
    return type.starts_with("TESSELLATED_") || type.find("TRIANGULATED_") != std::string_view::npos;
}

std::optional<std::string> damageLine(const Interface_InterfaceModel& model, int number)
{
    const Handle(Standard_Transient)& entity = model.Value(number);
    if ((entity->IsKind(STANDARD_TYPE(StepBasic_NamedUnit)) ||
         entity->IsKind(STANDARD_TYPE(StepBasic_MeasureWithUnit))) &&
        damageOf(model, number).empty())
        return std::nullopt;
    const std::string reason = failureOf(model, number, true);
    if (reason.empty() && !readingsOf(model, number).empty())
        return std::nullopt;
    return fmt::format("{} cannot be read{}{}", nameOf(model, number), reason.empty() ? "" : ": ", reason);
}

std::vector<int> damagedPlacings(XSControl_WorkSession& session)
{
    const Interface_InterfaceModel& model = *session.Model();
    const Interface_Graph& graph = session.HGraph()->Graph();
    std::vector<int> placings;
    for (int number = 1; number <= model.NbEntities(); ++number) {
        const auto relationship = Handle(StepRepr_RepresentationRelationship)::DownCast(model.Value(number));
        if (!model.IsErrorEntity(number) || !relationship || (relationship->Rep1() && relationship->Rep2()))
            continue;
        for (Interface_EntityIterator each = graph.Sharings(model.Value(number)); each.More(); each.Next()) {
            if (each.Value()->IsKind(STANDARD_TYPE(StepShape_ContextDependentShapeRepresentation)))
                placings.push_back(graph.EntityNumber(each.Value()));
        }
    }
    return placings;
}

void DamagedPlacements::tell(XSControl_WorkSession& session, const std::string& where, std::vector<std::string>& notes)
{
    const Interface_InterfaceModel& model = *session.Model();
    const Interface_Graph& graph = session.HGraph()->Graph();
    const Handle(Transfer_TransientProcess)& process = session.TransferReader()->TransientProcess();
    // Told by name for the first few; one damaged record of each of thousands of placements is told in one more line.
    constexpr std::size_t toldByName = 3;
    for (int number = 1; number <= model.NbEntities(); ++number) {
        if (!model.IsErrorEntity(number))
            continue;
        const std::optional<Need> need = needOf(graph, *process, model.Value(number), m_told < toldByName);
        const std::string reason = need ? failureOf(model, number, true) : "";
        if (reason.empty() || refersToTessellation(graph, model, number))
            continue;
        if (m_told++ < toldByName) {
            notes.push_back(fmt::format("{}{} cannot be read: {}, and {} is {}", where, nameOf(model, number), reason,
                                        need->what, need->drawn ? "drawn as far as it can be read" : "left out"));
        } else {
            ++(need->drawn ? m_otherDrawn : m_otherLeftOut);
        }
    }
}

void DamagedPlacements::tellTheRest(std::vector<std::string>& notes) const
{
    const std::size_t others = m_otherLeftOut + m_otherDrawn;
    if (others == 0)
        return;
    std::vector<std::string> outcomes;
    if (m_otherLeftOut > 0)
        outcomes.push_back(fmt::format("{} left out", m_otherLeftOut));
    if (m_otherDrawn > 0)
        outcomes.push_back(fmt::format("{} drawn as far as they can be read", m_otherDrawn));
    notes.push_back(fmt::format("{} more records that cannot be read are needed by placements or products: {}", others,
                                fmt::join(outcomes, ", ")));
}

namespace {

std::optional<std::string_view> passedOver(const Interface_Graph& graph, int number);

// Tells each parameter that the reader failed on and read as absent in a record that it reads otherwise, the first
// few by name: the transfer takes the default in its place.
void tellReadings(const Interface_InterfaceModel& model, const std::vector<bool>& followed,
                  std::vector<std::string>& notes)
{
    constexpr std::size_t toldByName = 3;
    std::size_t told = 0;
    for (int number = 1; number <= model.NbEntities(); ++number) {
        if (!model.IsErrorEntity(number) || !isFollowed(followed, number) || !damageOf(model, number).empty())
            continue;
        for (const auto& [parameter, reading] : readingsOf(model, number)) {
            std::string name(parameter);
            std::ranges::replace(name, '_', ' ');
            if (told++ >= toldByName)
                continue;
            notes.push_back(
                name.empty() ? fmt::format("{} cannot be read: {}, and it is read as {}", nameOf(model, number),
                                           reasonOf(model.ReportEntity(number)->Check()->CFail(1)), reading)
                             : fmt::format("{} has the parameter '{}' missing or of another type, which is read as {}",
                                           nameOf(model, number), name, reading));
        }
    }
    if (told > toldByName)
        notes.push_back(fmt::format("{} more parameters missing or of another type are read as the reader sets them",
                                    told - toldByName));
}

} // namespace

std::unordered_set<int> setDamagedAside(XSControl_WorkSession& session, const std::vector<bool>& followed,
                                        std::vector<std::string>& notes, const Refusal& refusal)
{
    // A model of no records has no graph, and nothing in it is damaged.
    if (!session.HGraph())
        return {};
    tellReadings(*session.Model(), followed, notes);
    Damage damage(session, refusal);
    if (!damage.any())
        return {};
    const Interface_InterfaceModel& model = damage.model();

    // The items of each representation, by the number of the representation: of a shape's, those that the transfer
    // reads; of a plain one, which it never takes, none.
    struct Items
    {
        int representation;
        Handle(StepRepr_HArray1OfRepresentationItem) items;
        bool ofShape;
    };
    std::vector<Items> representations;
    for (int number = 1; number <= model.NbEntities(); ++number) {
        const auto representation = Handle(StepRepr_Representation)::DownCast(model.Value(number));
        const auto items = representation && representation->DynamicType() != STANDARD_TYPE(StepRepr_Representation)
                               ? representation->Items()
                               : nullptr;
        if (items)
            representations.push_back(
                {number, items, representation->IsKind(STANDARD_TYPE(StepShape_ShapeRepresentation))});
    }
    const auto eachItem = [&](const auto& visit) {
        for (const auto& [representation, items, ofShape] : representations) {
            for (int i = items->Lower(); i <= items->Upper(); ++i) {
                const Handle(StepRepr_RepresentationItem)& entry = items->Value(i);
                if (const int item = entry && (!ofShape || transferReadsItem(entry)) ? model.Number(entry) : 0)
                    visit(representation, *items, i, item);
            }
        }
    };

    // An axis of a placement in space that cannot be read is read as absent, as the reader reads one that it cannot
    // take for a direction, and the placement takes the default one: the placement costs nothing but its turn.
    std::vector<char> defaulted(model.NbEntities() + 1, 0);
    std::vector<int> axesDefaulted;
    const auto defaultAxes = [&](int reached) {
        const auto placement = Handle(StepGeom_Axis2Placement3d)::DownCast(model.Value(reached));
        if (!placement)
            return;
        const auto damaged = [&](const Handle(StepGeom_Direction) & direction) {
            return direction && damage.isDamaged(model.Number(direction)) ? model.Number(direction) : 0;
        };
        const int axis = placement->HasAxis() ? damaged(placement->Axis()) : 0;
        const int across = placement->HasRefDirection() ? damaged(placement->RefDirection()) : 0;
        if (axis == 0 && across == 0)
            return;
        placement->Init(placement->Name(), placement->Location(), placement->HasAxis() && axis == 0,
                        axis == 0 ? placement->Axis() : nullptr, placement->HasRefDirection() && across == 0,
                        across == 0 ? placement->RefDirection() : nullptr);
        for (const int direction : {axis, across}) {
            if (direction > 0 && !std::exchange(defaulted[direction], 1))
                axesDefaulted.push_back(direction);
        }
    };
    // A face that holds a damaged record is taken out of its shell, which keeps the others.
    std::vector<char> leftOut(model.NbEntities() + 1, 0);
    std::vector<std::array<int, 3>> told;
    eachItem([&](int, const StepRepr_HArray1OfRepresentationItem&, int, int item) { damage.heldBy(item); });
    eachItem([&](int representation, const StepRepr_HArray1OfRepresentationItem&, int, int item) {
        for (const auto& [face, damaged] : damage.narrow(item)) {
            if (!std::exchange(leftOut[face], 1))
                told.push_back({face, damaged, representation});
        }
    });
    damage.recount();

    // An item of no kind that the transfer takes stands where each item that still holds one is left out, so that
    // the lists keep their lengths and a representation is never left with none.
    const Handle(StepRepr_RepresentationItem) nothing = new StepRepr_RepresentationItem;
    nothing->SetName(new TCollection_HAsciiString);
    // The 2D curve of a surface curve stands as a curve of no kind, which the transfer makes again.
    const Handle(StepGeom_Curve) remade = noCurve();
    eachItem([&](int representation, StepRepr_HArray1OfRepresentationItem& items, int i, int item) {
        if (const int damaged = damage.heldBy(item)) {
            // A placement among the items whose location can be read needs no more: its axes take the default ones.
            if (const auto placement = Handle(StepGeom_Axis2Placement3d)::DownCast(model.Value(item));
                placement && placement->Location() && !damage.isDamaged(item) &&
                !damage.isDamaged(model.Number(placement->Location()))) {
                defaultAxes(item);
                return;
            }
            if (i == items.Lower() && damage.isOfUnreadPcurves(representation)) {
                items.SetValue(i, remade);
                damage.madeAgainFor(damaged);
                return;
            }
            items.SetValue(i, nothing);
            // A styled item that lacks what the colour pass reads is told with the style that it loses, once.
            const bool toldWithItsStyle = model.Value(item)->IsKind(STANDARD_TYPE(StepVisual_StyledItem)) &&
                                          passedOver(damage.graph(), item).has_value();
            if (!std::exchange(leftOut[item], 1) && !toldWithItsStyle)
                told.push_back({item, damaged, representation});
        }
    });

    // What the transfer still reaches otherwise: the placements and operators by which a relationship places one
    // representation in another, and the units and uncertainties of a context. Layers, styles and the like it reads
    // by the shapes made of their items.
    // A point beyond any model that is still finite places what it places as far as Open CASCADE alone places it,
    // and the bodies that it takes beyond single precision are left out as they are placed; one that is not finite the
    // kernel alone takes minutes and gibibytes over.
    const auto isFarPoint = [&](int number) {
        const auto point = Handle(StepGeom_CartesianPoint)::DownCast(model.Value(number));
        if (!point || !damage.isRefused(number))
            return false;
        for (int axis = 1; axis <= point->NbCoordinates(); ++axis) {
            if (!std::isfinite(point->CoordinatesValue(axis)))
                return false;
        }
        return true;
    };
    std::vector<char> seen(model.NbEntities() + 1, 0);
    for (int number = 1; number <= model.NbEntities(); ++number) {
        const Handle(Standard_Transient)& entity = model.Value(number);
        if (!entity->IsKind(STANDARD_TYPE(StepRepr_RepresentationRelationship)) &&
            !entity->IsKind(STANDARD_TYPE(StepRepr_ItemDefinedTransformation)) &&
            !entity->IsKind(STANDARD_TYPE(StepRepr_RepresentationContext)))
            continue;
        walk(
            damage.graph(), model, number, seen,
            [&](int reached) {
                if (defaulted[reached])
                    return false;
                if (damage.isDamaged(reached) && !isFarPoint(reached))
                    throw GeometryError(damage.lineOf(reached));
                defaultAxes(reached);
                return !model.Value(reached)->IsKind(STANDARD_TYPE(StepRepr_Representation));
            },
            [](int, const std::vector<int>&) {});
    }
    for (const int direction : damage.axesTakenAsDefault()) {
        if (!std::exchange(defaulted[direction], 1))
            axesDefaulted.push_back(direction);
    }
    constexpr std::size_t toldByName = 3;
    for (std::size_t i = 0; i < std::min(axesDefaulted.size(), toldByName); ++i)
        notes.push_back(damage.lineOf(axesDefaulted[i]) + ", and the placement that needs it takes its default axis");
    if (axesDefaulted.size() > toldByName)
        notes.push_back(fmt::format("{} more axes of placements that cannot be read are taken as the default ones",
                                    axesDefaulted.size() - toldByName));
    tell(damage, told, notes);
    return damage.numbers();
}

namespace {

// "record #N cannot be read", and why where the reader failed on more than a name.
std::string unreadLine(const Interface_InterfaceModel& model, int number)
{
    const std::string failure = failureOf(model, number);
    return fmt::format("{} cannot be read{}{}", nameOf(model, number), failure.empty() ? "" : ": ", failure);
}

// Why the colour pass cannot read a colour; empty where it can. A component above 1 it scales down with the others.
std::string unreadableColour(const Interface_InterfaceModel& model, int number)
{
    const Handle(Standard_Transient)& entity = model.Value(number);
    if (!entity->IsKind(STANDARD_TYPE(StepVisual_Colour)))
        return {};
    if (std::string failure = failureOf(model, number); !failure.empty())
        return fmt::format("{} cannot be read: {}", nameOf(model, number), failure);
    if (const auto rgb = Handle(StepVisual_ColourRgb)::DownCast(entity)) {
        for (const double component : {rgb->Red(), rgb->Green(), rgb->Blue()}) {
            if (!std::isfinite(component) || component < 0)
                return fmt::format("{} has a colour component of {:g}, which no colour has", nameOf(model, number),
                                   component);
        }
    }
    if (const auto named = Handle(StepVisual_PreDefinedColour)::DownCast(entity)) {
        if (!named->GetPreDefinedItem() || !named->GetPreDefinedItem()->Name())
            return fmt::format("{} cannot be read: it names no colour", nameOf(model, number));
    }
    return {};
}

// The other records on the colour pass's road that it reads through without looking: a fill style that lists one that
// is no colour, which the reader leaves empty where it fails on it, a usage without the side style that it applies,
// and an invisibility without its list, which it dereferences and faults on; and a transparency that the reader never
// set, which it takes for the colour's. Empty where the pass can read the record.
std::string unreadableStyle(const Interface_InterfaceModel& model, int number)
{
    const Handle(Standard_Transient)& entity = model.Value(number);
    bool unreadable = false;
    if (const auto fill = Handle(StepVisual_FillAreaStyle)::DownCast(entity)) {
        for (int i = 1; i <= fill->NbFillStyles() && !unreadable; ++i)
            unreadable = fill->FillStylesValue(i).FillAreaStyleColour().IsNull();
    } else if (const auto usage = Handle(StepVisual_SurfaceStyleUsage)::DownCast(entity))
        unreadable = usage->Style().IsNull();
    else if (const auto invisibility = Handle(StepVisual_Invisibility)::DownCast(entity))
        unreadable = invisibility->InvisibleItems().IsNull();
    else if (entity->IsKind(STANDARD_TYPE(StepVisual_SurfaceStyleTransparent)))
        unreadable = model.IsErrorEntity(number);
    return unreadable ? unreadLine(model, number) : std::string();
}

// Whether a list of selects lacks one of its elements, where the reader left it empty or holds a record of a kind that
// the select does not take, which the pass passes over alike; or, with `whole`, lacks the list too, or holds none.
template <class List>
bool lacksAny(const Handle(List) & list, bool whole = true)
{
    if (!list || list->Length() == 0)
        return whole;
    for (int i = list->Lower(); i <= list->Upper(); ++i) {
        if (list->Value(i).CaseNumber() == 0)
            return true;
    }
    return false;
}

// What the colour pass passes over in a record on its road that lacks a reference that it follows: where the reader
// failed on the reference, left a list empty or read `$`, the pass takes the gap for nothing, and what the reference
// names is lost: a style or a colour, and none where the record lacks nothing that the pass reads.
std::optional<std::string_view> passedOver(const Interface_Graph& graph, int number)
{
    const Interface_InterfaceModel& model = *graph.Model();
    const Handle(Standard_Transient)& entity = model.Value(number);
    constexpr std::string_view style = "style", colour = "colour";
    // The pass takes every styled item of the model, those of no presentation too: one of a kind that the reader does
    // not know, which assigns styles and which nothing holds, is a style that it does not see. Where a presentation
    // holds it, the presentation lacks an item.
    if (entity->IsKind(STANDARD_TYPE(StepData_UndefinedEntity))) {
        bool assigns = false;
        for (Interface_EntityIterator each = graph.Shareds(entity); each.More() && !assigns; each.Next())
            assigns = each.Value()->IsKind(STANDARD_TYPE(StepVisual_PresentationStyleAssignment));
        return assigns && graph.Sharings(entity).NbEntities() == 0 ? std::optional(style) : std::nullopt;
    }
    // The pass takes the styled items of presentations of exactly these kinds.
    if (entity->DynamicType() == STANDARD_TYPE(StepVisual_MechanicalDesignGeometricPresentationRepresentation) ||
        entity->DynamicType() == STANDARD_TYPE(StepVisual_DraughtingModel)) {
        const Handle(StepRepr_HArray1OfRepresentationItem) items =
            Handle(StepRepr_Representation)::DownCast(entity)->Items();
        for (int i = items ? items->Lower() : 1; items && i <= items->Upper(); ++i) {
            if (!items->Value(i))
                return style;
        }
        return std::nullopt;
    }
    if (const auto styled = Handle(StepVisual_StyledItem)::DownCast(entity)) {
        const Handle(StepVisual_HArray1OfPresentationStyleAssignment) styles = styled->Styles();
        bool lacks = !styles || styles->Length() == 0 || styled->ItemAP242().Value().IsNull();
        for (int i = styles ? styles->Lower() : 1; styles && i <= styles->Upper() && !lacks; ++i)
            lacks = styles->Value(i).IsNull();
        return lacks ? std::optional(style) : std::nullopt;
    }
    bool lacks = false;
    std::string_view what = style;
    if (const auto assignment = Handle(StepVisual_PresentationStyleAssignment)::DownCast(entity))
        lacks = lacksAny(assignment->Styles());
    else if (const auto side = Handle(StepVisual_SurfaceSideStyle)::DownCast(entity))
        lacks = lacksAny(side->Styles());
    else if (const auto area = Handle(StepVisual_SurfaceStyleFillArea)::DownCast(entity))
        lacks = area->FillArea().IsNull();
    else if (const auto fill = Handle(StepVisual_FillAreaStyle)::DownCast(entity))
        lacks = !fill->FillStyles() || fill->FillStyles()->Length() == 0;
    else if (const auto boundary = Handle(StepVisual_SurfaceStyleBoundary)::DownCast(entity))
        lacks = boundary->StyleOfBoundary().IsNull();
    else if (const auto rendering = Handle(StepVisual_SurfaceStyleRendering)::DownCast(entity)) {
        const auto properties = Handle(StepVisual_SurfaceStyleRenderingWithProperties)::DownCast(entity);
        what = rendering->SurfaceColour().IsNull() ? colour : style;
        lacks = rendering->SurfaceColour().IsNull() || (properties && lacksAny(properties->Properties(), false));
    } else if (const auto fillColour = Handle(StepVisual_FillAreaStyleColour)::DownCast(entity)) {
        lacks = fillColour->FillColour().IsNull();
        what = colour;
    } else if (const auto curve = Handle(StepVisual_CurveStyle)::DownCast(entity)) {
        lacks = curve->CurveColour().IsNull();
        what = colour;
    }
    return lacks ? std::optional(what) : std::nullopt;
}

// Leaves an unreadable record out of one that refers to it, where that is of the kind `Holder` and reads it where the
// pass reads it null-safely: the record's place is left empty. False where the holder is of another kind.
template <class Holder>
using LeaveOut = void (*)(Holder&, const Handle(Standard_Transient) & record);
using LeaveOutOfAny = bool (*)(const Handle(Standard_Transient) & holder, const Handle(Standard_Transient) & record);

template <class Holder, LeaveOut<Holder> leave>
bool leaveOutOf(const Handle(Standard_Transient) & holder, const Handle(Standard_Transient) & record)
{
    const Handle(Holder) held = Handle(Holder)::DownCast(holder);
    if (held)
        leave(*held, record);
    return !held.IsNull();
}

// Empties each element of a list of selects that is the record.
template <class List>
void emptyIn(const Handle(List) & list, const Handle(Standard_Transient) & record)
{
    for (int i = list ? list->Lower() : 1; list && i <= list->Upper(); ++i) {
        if (list->Value(i).Value() == record)
            list->ChangeValue(i) = typename List::value_type();
    }
}

// The colour of each kind of style that refers to one, which the pass takes for no colour where it is null.
template <class Style, void (Style::*set)(const Handle(StepVisual_Colour) &)>
void noColour(Style& style, const Handle(Standard_Transient) &)
{
    (style.*set)(nullptr);
}

constexpr std::array colourHolders{
    leaveOutOf<StepVisual_FillAreaStyleColour,
               noColour<StepVisual_FillAreaStyleColour, &StepVisual_FillAreaStyleColour::SetFillColour>>,
    leaveOutOf<StepVisual_CurveStyle, noColour<StepVisual_CurveStyle, &StepVisual_CurveStyle::SetCurveColour>>,
    leaveOutOf<StepVisual_SurfaceStyleRendering,
               noColour<StepVisual_SurfaceStyleRendering, &StepVisual_SurfaceStyleRendering::SetSurfaceColour>>,
    leaveOutOf<StepVisual_PointStyle, noColour<StepVisual_PointStyle, &StepVisual_PointStyle::SetMarkerColour>>,
    leaveOutOf<StepVisual_TextStyleForDefinedFont,
               noColour<StepVisual_TextStyleForDefinedFont, &StepVisual_TextStyleForDefinedFont::SetTextColour>>,
};

// A fill area without its fill style, which the pass passes over; an assignment without the usage, and a rendering
// without the transparency, each an empty element of its list, which the pass takes for none.
constexpr std::array styleHolders{
    leaveOutOf<StepVisual_SurfaceStyleFillArea, [](StepVisual_SurfaceStyleFillArea& area,
                                                   const Handle(Standard_Transient)&) { area.SetFillArea(nullptr); }>,
    leaveOutOf<StepVisual_PresentationStyleAssignment,
               [](StepVisual_PresentationStyleAssignment& assignment, const Handle(Standard_Transient) & record) {
                   emptyIn(assignment.Styles(), record);
               }>,
    leaveOutOf<StepVisual_SurfaceStyleRenderingWithProperties,
               [](StepVisual_SurfaceStyleRenderingWithProperties& rendering,
                  const Handle(Standard_Transient) & record) { emptyIn(rendering.Properties(), record); }>,
};

} // namespace

void leaveOutUnreadableColours(XSControl_WorkSession& session, std::vector<std::string>& notes)
{
    // A model of no records has no graph, and no colours.
    if (!session.HGraph())
        return;
    const Interface_InterfaceModel& model = *session.Model();
    const Interface_Graph& graph = session.HGraph()->Graph();
    constexpr std::size_t toldByName = 3;
    std::size_t unreadable = 0;
    // What the pass passes over is judged before anything is left out, which leaves gaps of the same kind.
    std::vector<std::optional<std::string_view>> passed(static_cast<std::size_t>(model.NbEntities()) + 1);
    for (int number = 1; number <= model.NbEntities(); ++number)
        passed[static_cast<std::size_t>(number)] = passedOver(graph, number);
    for (int number = 1; number <= model.NbEntities(); ++number) {
        const Handle(Standard_Transient)& entity = model.Value(number);
        std::string why = unreadableColour(model, number);
        const bool colour = !why.empty();
        if (!colour)
            why = unreadableStyle(model, number);
        if (const std::optional<std::string_view> lost = passed[static_cast<std::size_t>(number)];
            why.empty() && lost) {
            // Nothing is left out of what refers to it: the pass reads the rest of the record as it is.
            std::string failure = failureOf(model, number);
            if (failure.empty())
                failure = entity->IsKind(STANDARD_TYPE(StepData_UndefinedEntity))
                              ? "it is of a kind that the reader does not know"
                              : fmt::format("it names no {}", *lost);
            if (unreadable++ < toldByName)
                notes.push_back(fmt::format("{} cannot be read: {}, and the {} is left out", nameOf(model, number),
                                            failure, *lost));
            continue;
        }
        if (why.empty())
            continue;
        std::string_view what = colour ? "the colour" : "the style";
        if (const auto invisibility = Handle(StepVisual_Invisibility)::DownCast(entity)) {
            // One element that names nothing, which hides nothing.
            invisibility->SetInvisibleItems(new StepVisual_HArray1OfInvisibleItem(1, 1));
            what = "the invisibility";
        } else if (entity->IsKind(STANDARD_TYPE(StepVisual_SurfaceStyleTransparent)))
            what = "the transparency";
        for (Interface_EntityIterator holders = graph.Sharings(entity); holders.More(); holders.Next()) {
            for (const LeaveOutOfAny leave : colour ? std::span<const LeaveOutOfAny>(colourHolders)
                                                    : std::span<const LeaveOutOfAny>(styleHolders)) {
                if (leave(holders.Value(), entity))
                    break;
            }
        }
        if (unreadable++ < toldByName)
            notes.push_back(fmt::format("{}, and {} is left out", why, what));
    }
    if (unreadable > toldByName)
        notes.push_back(
            fmt::format("{} more colours and styles that cannot be read are left out", unreadable - toldByName));
}

} // namespace kvr::zolt::host::kernel
