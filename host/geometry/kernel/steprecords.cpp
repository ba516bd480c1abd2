#include "host/geometry/kernel/steprecords.h"

#include "host/geometry/basics.h"
#include "host/geometry/kernel/occt.h"
#include "host/geometry/kernel/steplook.h"
#include "host/support/readingguard.h"
#include "host/support/readinglimits.h"

#include <Interface_Check.hxx>
#include <Interface_EntityIterator.hxx>
#include <Interface_FileParameter.hxx>
#include <Interface_GeneralLib.hxx>
#include <Interface_GeneralModule.hxx>
#include <RWStepAP214_ReadWriteModule.hxx>
#include <Standard_ErrorHandler.hxx>
#include <StepData_FileRecognizer.hxx>
#include <StepData_StepReaderData.hxx>
#include <StepData_StepReaderTool.hxx>
#include <StepData_UndefinedEntity.hxx>
#include <StepFile_ReadData.hxx>
#include <StepGeom_Axis2Placement.hxx>
#include <StepGeom_Axis2Placement3d.hxx>
#include <StepGeom_BSplineCurveWithKnotsAndRationalBSplineCurve.hxx>
#include <StepGeom_BSplineSurfaceWithKnotsAndRationalBSplineSurface.hxx>
#include <StepGeom_CartesianPoint.hxx>
#include <StepGeom_CartesianTransformationOperator3d.hxx>
#include <StepGeom_Curve.hxx>
#include <StepGeom_Pcurve.hxx>
#include <StepGeom_PcurveOrSurface.hxx>
#include <StepGeom_Point.hxx>
#include <StepGeom_SeamCurve.hxx>
#include <StepGeom_Surface.hxx>
#include <StepGeom_SurfaceCurve.hxx>
#include <StepGeom_Vector.hxx>
#include <StepRepr_DefinitionalRepresentation.hxx>
#include <StepRepr_MappedItem.hxx>
#include <StepRepr_Representation.hxx>
#include <StepRepr_RepresentationContext.hxx>
#include <StepRepr_RepresentationItem.hxx>
#include <StepRepr_RepresentationMap.hxx>
#include <StepShape_ClosedShell.hxx>
#include <StepShape_ConnectedFaceSet.hxx>
#include <StepShape_Edge.hxx>
#include <StepShape_EdgeBasedWireframeModel.hxx>
#include <StepShape_EdgeLoop.hxx>
#include <StepShape_Face.hxx>
#include <StepShape_FaceBasedSurfaceModel.hxx>
#include <StepShape_FaceBound.hxx>
#include <StepShape_FaceSurface.hxx>
#include <StepShape_GeometricSet.hxx>
#include <StepShape_GeometricSetSelect.hxx>
#include <StepShape_Loop.hxx>
#include <StepShape_ManifoldSolidBrep.hxx>
#include <StepShape_OpenShell.hxx>
#include <StepShape_OrientedClosedShell.hxx>
#include <StepShape_OrientedEdge.hxx>
#include <StepShape_Shell.hxx>
#include <StepShape_ShellBasedSurfaceModel.hxx>
#include <StepShape_Vertex.hxx>
#include <StepVisual_HArray1OfPresentationStyleSelect.hxx>
#include <StepVisual_PresentationStyleAssignment.hxx>
#include <step.tab.hxx>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <limits>
#include <optional>
#include <span>
#include <streambuf>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

namespace kvr::zolt::host::kernel {
namespace {

// How deep the transfer and the program's walks follow references, and what nestings cost them, each measured in
// readinglimits.h: the deepest on the stack, and the prices of a level that the budget of a read bounds the depth by,
// with a margin for what the host adds to the transfer.
constexpr std::size_t deepestOnTheStack = limits::stepAssemblyDepth.as<std::size_t>("levels");
constexpr double secondsPerSquaredAssembly = limits::stepAssemblyTime.as<double>("s");
constexpr std::size_t deepestReference = limits::stepReferenceDepth.as<std::size_t>("levels");
constexpr double secondsPerCubedSet = limits::stepSetTime.as<double>("s");
constexpr double secondsPerSquaredMapping = limits::stepMappingTime.as<double>("s");
constexpr double bytesPerSquaredMapping = limits::stepMappingMemory.as<double>("B");
constexpr double nestingMargin = limits::stepNestingMargin.as<double>("times");
// Each place where an assembly puts a part, where a representation is mapped into another and where a product's shape
// is related to another representation is read, described and drawn as a body of its own: a few KB of records that
// each hold the next twice over would ask for millions. What the bodies of a file would cost is weighed before they
// are made, by their faces, the edges that bound them and the loops of those edges, and widens the bounds of the read
// to it, or refuses a file whose bodies the machine has not the memory or the time for (see ModelWeight).
// Counts stop here, far beyond any budget, so that they cannot overflow.
constexpr std::uint64_t countless = std::uint64_t{1} << 50;

constexpr const char* damaged = "the STEP file is damaged or incomplete";

// The kinds of record that the checks look into; a record may be several at once. An oriented edge, face, shell or path
// stands for the element that it orients, which the reader's own accessors reach through it, by recursion where that
// is oriented too.
enum Kind : std::uint16_t
{
    Set = 2,
    Occurrence = 4,
    ShapeRelationship = 8,
    Transformed = 16,
    LengthUnit = 32,
    UnitContext = 64,
    MappedItem = 128,
    ShapeDefinition = 256,
    Product = 512,
    Body = 1024,
    Face = 2048,
    BoundingEdge = 4096,
    PolygonLoop = 8192,
    EdgeLoop = 16384,
    Oriented = 32768,
};

constexpr std::pair<std::string_view, Kind> kinds[]{
    {"GEOMETRIC_SET", Set},
    {"GEOMETRIC_CURVE_SET", Set},
    {"NEXT_ASSEMBLY_USAGE_OCCURRENCE", Occurrence},
    {"SHAPE_REPRESENTATION_RELATIONSHIP", ShapeRelationship},
    {"REPRESENTATION_RELATIONSHIP_WITH_TRANSFORMATION", Transformed},
    {"LENGTH_UNIT", LengthUnit},
    {"GLOBAL_UNIT_ASSIGNED_CONTEXT", UnitContext},
    {"MAPPED_ITEM", MappedItem},
    {"SHAPE_DEFINITION_REPRESENTATION", ShapeDefinition},
    {"PRODUCT_DEFINITION", Product},
    {"PRODUCT_DEFINITION_WITH_ASSOCIATED_DOCUMENTS", Product},
    {"MANIFOLD_SOLID_BREP", Body},
    {"BREP_WITH_VOIDS", Body},
    {"FACETED_BREP", Body},
    {"SHELL_BASED_SURFACE_MODEL", Body},
    {"FACE_BASED_SURFACE_MODEL", Body},
    {"ADVANCED_FACE", Face},
    {"FACE_SURFACE", Face},
    {"ORIENTED_EDGE", BoundingEdge},
    {"POLY_LOOP", PolygonLoop},
    {"EDGE_LOOP", EdgeLoop},
    {"ORIENTED_EDGE", Oriented},
    {"ORIENTED_FACE", Oriented},
    {"ORIENTED_CLOSED_SHELL", Oriented},
    {"ORIENTED_OPEN_SHELL", Oriented},
    {"ORIENTED_PATH", Oriented},
};

// What the loader keeps of a reference: it reads each parameter of a record as the kind that the parameter takes, and
// leaves a reference to a record of another kind null, as it does a reference where it takes a list or a list where it
// takes a reference, with a check message on the record; a record of a type that it does not know it keeps wherever it
// is named. The transfer and the program's walks never see what it drops: a shell that lists itself among its faces,
// or a representation among its items, reads as though it did not. The kind that a parameter takes is a class of the
// reader's, or a choice of classes, asked of the entity that the reader has already made of the record referred to.
template <class Taken>
bool takes(const Handle(Standard_Transient) & entity)
{
    if constexpr (std::is_base_of_v<StepData_SelectType, Taken>)
        return Taken().Matches(entity);
    else
        return entity->IsKind(STANDARD_TYPE(Taken));
}

struct Taking
{
    std::string_view type;
    int parameter;
    std::size_t lists; // how deep in lists it takes its references: 1 in a list, 2 in a list of lists, 0 none
    bool (*takes)(const Handle(Standard_Transient) &);
    // For a part of a complex record: the entity that the reader makes of the whole where it reads the part as this
    // says. Else none, for a record of the type alone.
    bool (*whole)(const Handle(Standard_Transient) &) = nullptr;
    // Of the references that the loader keeps here, those that the transfer reads: where none is given, all of them.
    bool (*reads)(const Handle(Standard_Transient) &) = nullptr;
    // Whether the transfer reads the first entry of the list alone.
    bool firstAlone = false;
};

// The transfer reads a definitional representation's first item alone, as the 2D curve of a pcurve (and, where two
// pcurves may make a seam, as a line), and makes none of a pcurve or of a curve on surfaces (or a seam or an
// intersection curve), so it never goes through them from there: a pcurve that lists itself among the items of its own
// representation is read as Open CASCADE alone reads it, and so is one whose later items lead back to themselves. A 2D
// curve that is its own basis still leads back to itself, where the transfer reads the pcurve (see RecordTable).
bool readsAs2dCurve(const Handle(Standard_Transient) & entity)
{
    return !entity->IsKind(STANDARD_TYPE(StepGeom_Pcurve)) && !entity->IsKind(STANDARD_TYPE(StepGeom_SurfaceCurve));
}

// The transfer takes only a shape's representations: of a plain representation, related to a shape's or mapped by an
// item, it reads no item, whatever it is.
bool readsNoItem(const Handle(Standard_Transient) &)
{
    return false;
}

// The transfer reads the origin of a representation map, and the target of a mapped item, as a placement in space
// alone, and the target as a transformation too, and follows nothing else there: a mapped item that is its own target
// is placed nowhere, as Open CASCADE alone places it.
bool readsAsPlacement(const Handle(Standard_Transient) & entity)
{
    return entity->IsKind(STANDARD_TYPE(StepGeom_Axis2Placement3d));
}

bool readsAsPlacementOrTransformation(const Handle(Standard_Transient) & entity)
{
    return readsAsPlacement(entity) || entity->IsKind(STANDARD_TYPE(StepGeom_CartesianTransformationOperator3d));
}

// The parameters that the reader reads as references of a kind, type by type, as each type's own reader reads them
// where the record is of that type alone, and the parts of the complex B-splines, which their readers read alike. What
// the loader kept of every record, of these types and of all others, is asked of the entity that it loaded (see
// Loaded); these rows say more where they say how deep in lists a parameter takes its references and which of them
// the transfer reads. The one parameter here of an oriented type is its element. A placement that refers to itself
// keeps nothing of itself, as its point and directions take none of its kind: Open CASCADE alone crashes on it for the
// point that it lacks, as on one whose point is left out, and the check of damaged records tells it so.
constexpr Taking takings[]{
    {"CONNECTED_FACE_SET", 2, 1, takes<StepShape_Face>},
    {"CLOSED_SHELL", 2, 1, takes<StepShape_Face>},
    {"OPEN_SHELL", 2, 1, takes<StepShape_Face>},
    {"ORIENTED_CLOSED_SHELL", 3, 0, takes<StepShape_ClosedShell>},
    {"ORIENTED_OPEN_SHELL", 3, 0, takes<StepShape_OpenShell>},
    {"ORIENTED_FACE", 3, 0, takes<StepShape_Face>},
    {"ORIENTED_EDGE", 4, 0, takes<StepShape_Edge>},
    {"ORIENTED_PATH", 3, 0, takes<StepShape_EdgeLoop>},
    {"EDGE_LOOP", 2, 1, takes<StepShape_OrientedEdge>},
    {"PATH", 2, 1, takes<StepShape_OrientedEdge>},
    {"POLY_LOOP", 2, 1, takes<StepGeom_CartesianPoint>},
    {"VERTEX_LOOP", 2, 0, takes<StepShape_Vertex>},
    {"FACE_BOUND", 2, 0, takes<StepShape_Loop>},
    {"FACE_OUTER_BOUND", 2, 0, takes<StepShape_Loop>},
    {"ADVANCED_FACE", 2, 1, takes<StepShape_FaceBound>},
    {"ADVANCED_FACE", 3, 0, takes<StepGeom_Surface>},
    {"FACE_SURFACE", 2, 1, takes<StepShape_FaceBound>},
    {"FACE_SURFACE", 3, 0, takes<StepGeom_Surface>},
    {"EDGE_CURVE", 2, 0, takes<StepShape_Vertex>},
    {"EDGE_CURVE", 3, 0, takes<StepShape_Vertex>},
    {"EDGE_CURVE", 4, 0, takes<StepGeom_Curve>},
    {"SUBEDGE", 2, 0, takes<StepShape_Vertex>},
    {"SUBEDGE", 3, 0, takes<StepShape_Vertex>},
    {"SUBEDGE", 4, 0, takes<StepShape_Edge>},
    {"VERTEX_POINT", 2, 0, takes<StepGeom_Point>},
    {"MANIFOLD_SOLID_BREP", 2, 0, takes<StepShape_ConnectedFaceSet>},
    {"FACETED_BREP", 2, 0, takes<StepShape_ClosedShell>},
    {"BREP_WITH_VOIDS", 2, 0, takes<StepShape_ClosedShell>},
    {"BREP_WITH_VOIDS", 3, 1, takes<StepShape_OrientedClosedShell>},
    {"SHELL_BASED_SURFACE_MODEL", 2, 1, takes<StepShape_Shell>},
    {"FACE_BASED_SURFACE_MODEL", 2, 1, takes<StepShape_ConnectedFaceSet>},
    {"LINE", 2, 0, takes<StepGeom_CartesianPoint>},
    {"LINE", 3, 0, takes<StepGeom_Vector>},
    {"CIRCLE", 2, 0, takes<StepGeom_Axis2Placement>},
    {"ELLIPSE", 2, 0, takes<StepGeom_Axis2Placement>},
    {"PARABOLA", 2, 0, takes<StepGeom_Axis2Placement>},
    {"HYPERBOLA", 2, 0, takes<StepGeom_Axis2Placement>},
    {"POLYLINE", 2, 1, takes<StepGeom_CartesianPoint>},
    {"B_SPLINE_CURVE_WITH_KNOTS", 3, 1, takes<StepGeom_CartesianPoint>},
    {"BEZIER_CURVE", 3, 1, takes<StepGeom_CartesianPoint>},
    {"B_SPLINE_SURFACE_WITH_KNOTS", 4, 2, takes<StepGeom_CartesianPoint>},
    {"B_SPLINE_CURVE", 2, 1, takes<StepGeom_CartesianPoint>,
     takes<StepGeom_BSplineCurveWithKnotsAndRationalBSplineCurve>},
    {"B_SPLINE_SURFACE", 3, 2, takes<StepGeom_CartesianPoint>,
     takes<StepGeom_BSplineSurfaceWithKnotsAndRationalBSplineSurface>},
    {"PCURVE", 2, 0, takes<StepGeom_Surface>},
    {"PCURVE", 3, 0, takes<StepRepr_DefinitionalRepresentation>},
    {"TRIMMED_CURVE", 2, 0, takes<StepGeom_Curve>},
    {"SURFACE_CURVE", 2, 0, takes<StepGeom_Curve>},
    {"SURFACE_CURVE", 3, 1, takes<StepGeom_PcurveOrSurface>},
    {"SEAM_CURVE", 2, 0, takes<StepGeom_Curve>},
    {"SEAM_CURVE", 3, 1, takes<StepGeom_PcurveOrSurface>},
    {"INTERSECTION_CURVE", 2, 0, takes<StepGeom_Curve>},
    {"INTERSECTION_CURVE", 3, 1, takes<StepGeom_PcurveOrSurface>},
    {"GEOMETRIC_SET", 2, 1, takes<StepShape_GeometricSetSelect>},
    {"GEOMETRIC_CURVE_SET", 2, 1, takes<StepShape_GeometricSetSelect>},
    {"MAPPED_ITEM", 2, 0, takes<StepRepr_RepresentationMap>},
    {"MAPPED_ITEM", 3, 0, takes<StepRepr_RepresentationItem>, nullptr, readsAsPlacementOrTransformation},
    {"REPRESENTATION_MAP", 1, 0, takes<StepRepr_RepresentationItem>, nullptr, readsAsPlacement},
    {"REPRESENTATION_MAP", 2, 0, takes<StepRepr_Representation>},
    {"REPRESENTATION", 2, 1, takes<StepRepr_RepresentationItem>, nullptr, readsNoItem},
    {"REPRESENTATION", 3, 0, takes<StepRepr_RepresentationContext>},
    {"SHAPE_REPRESENTATION", 2, 1, takes<StepRepr_RepresentationItem>, nullptr, transferReadsItem},
    {"SHAPE_REPRESENTATION", 3, 0, takes<StepRepr_RepresentationContext>},
    {"ADVANCED_BREP_SHAPE_REPRESENTATION", 2, 1, takes<StepRepr_RepresentationItem>, nullptr, transferReadsItem},
    {"ADVANCED_BREP_SHAPE_REPRESENTATION", 3, 0, takes<StepRepr_RepresentationContext>},
    {"FACETED_BREP_SHAPE_REPRESENTATION", 2, 1, takes<StepRepr_RepresentationItem>, nullptr, transferReadsItem},
    {"FACETED_BREP_SHAPE_REPRESENTATION", 3, 0, takes<StepRepr_RepresentationContext>},
    {"MANIFOLD_SURFACE_SHAPE_REPRESENTATION", 2, 1, takes<StepRepr_RepresentationItem>, nullptr, transferReadsItem},
    {"MANIFOLD_SURFACE_SHAPE_REPRESENTATION", 3, 0, takes<StepRepr_RepresentationContext>},
    {"GEOMETRICALLY_BOUNDED_SURFACE_SHAPE_REPRESENTATION", 2, 1, takes<StepRepr_RepresentationItem>, nullptr,
     transferReadsItem},
    {"GEOMETRICALLY_BOUNDED_SURFACE_SHAPE_REPRESENTATION", 3, 0, takes<StepRepr_RepresentationContext>},
    {"GEOMETRICALLY_BOUNDED_WIREFRAME_SHAPE_REPRESENTATION", 2, 1, takes<StepRepr_RepresentationItem>, nullptr,
     transferReadsItem},
    {"GEOMETRICALLY_BOUNDED_WIREFRAME_SHAPE_REPRESENTATION", 3, 0, takes<StepRepr_RepresentationContext>},
    {"EDGE_BASED_WIREFRAME_SHAPE_REPRESENTATION", 2, 1, takes<StepRepr_RepresentationItem>, nullptr, transferReadsItem},
    {"EDGE_BASED_WIREFRAME_SHAPE_REPRESENTATION", 3, 0, takes<StepRepr_RepresentationContext>},
    {"SHAPE_REPRESENTATION_WITH_PARAMETERS", 2, 1, takes<StepRepr_RepresentationItem>, nullptr, transferReadsItem},
    {"SHAPE_REPRESENTATION_WITH_PARAMETERS", 3, 0, takes<StepRepr_RepresentationContext>},
    {"DEFINITIONAL_REPRESENTATION", 2, 1, takes<StepRepr_RepresentationItem>, nullptr, readsAs2dCurve, true},
    {"DEFINITIONAL_REPRESENTATION", 3, 0, takes<StepRepr_RepresentationContext>},
    {"MECHANICAL_DESIGN_GEOMETRIC_PRESENTATION_REPRESENTATION", 2, 1, takes<StepRepr_RepresentationItem>},
    {"MECHANICAL_DESIGN_GEOMETRIC_PRESENTATION_REPRESENTATION", 3, 0, takes<StepRepr_RepresentationContext>},
};

std::uint16_t kindOf(std::string_view type)
{
    std::uint16_t of = 0;
    for (const auto& [name, kind] : kinds)
        of |= name == type ? kind : 0;
    return of;
}

// What the checks know of a type: its full name, whatever name the file gives it, as the reader recognises it.
struct Type
{
    std::string name;
    std::uint16_t kinds = 0;
    bool known = false; // a type that the reader knows, and reads as its kind where the record allows
    // Its parameters that the reader reads as references of a kind, where a record is of this type alone.
    std::span<const Taking> takings;
};

std::span<const Taking> takingsOf(std::string_view type)
{
    const auto first = std::ranges::find(takings, type, &Taking::type);
    const auto last = std::find_if(first, std::end(takings), [&](const Taking& taking) { return taking.type != type; });
    return {first, last};
}

// The row of `parameter` among a type's, for a record of the type alone, or for a part of a complex record of which
// the reader made `whole`.
const Taking* takingIn(std::span<const Taking> taken, int parameter, const Handle(Standard_Transient) & whole = {})
{
    const auto taking = std::ranges::find_if(taken, [&](const Taking& row) {
        return row.parameter == parameter && (row.whole ? !whole.IsNull() && row.whole(whole) : whole.IsNull());
    });
    return taking == taken.end() ? nullptr : &*taking;
}

// Whether the loader keeps a reference to the entity that it made of a record, in a parameter that takes what `taking`
// says, or any reference where it is none: as the parameter itself, or in the lists that it holds as deep as it takes
// them (`depth` 1 in a list, 2 in a list of lists), to an entity of that kind or of a type that the reader does not
// know.
bool keeps(const Taking* taking, std::size_t depth, const Handle(Standard_Transient) & entity)
{
    if (!taking)
        return true;
    return depth == taking->lists && !entity.IsNull() &&
           (entity->IsKind(STANDARD_TYPE(StepData_UndefinedEntity)) || taking->takes(entity));
}

// The reader's records are numbered from 1; the parser keeps the text in a buffer of its own, and the reader's
// parameters point into it.
class TextBuffer : public std::streambuf
{
public:
    explicit TextBuffer(const std::string& text)
    {
        char* begin = const_cast<char*>(text.data());
        setg(begin, begin, begin + text.size());
    }
};

// The line of the first place where the parser met text against the syntax; 0 where it met none. The parser counts
// one line too many: a name cut off on line 21 it reports on line 22, and an unexpected ')' on line 10 on line 11, or
// on line 12 once a line break is put before it.
int firstBrokenLine(const Interface_Check& errors)
{
    int line = 0;
    if (errors.NbFails() > 0)
        std::sscanf(errors.CFail(1), "Undefined Parsing: Line %d", &line);
    return std::max(line - 1, 0);
}

// The number of the record that the text's line `line` (from 1) starts or goes on: the last one that starts before
// that line ends. Empty where none does.
std::string recordOnLine(const std::string& text, int line)
{
    std::size_t end = 0;
    for (int at = 1; at <= line && end != std::string::npos; ++at)
        end = text.find('\n', at == 1 ? 0 : end + 1);
    for (std::size_t equals = std::min(end, text.size()); equals-- > 0;) {
        if (text[equals] != '=')
            continue;
        std::size_t digits = equals;
        while (digits > 0 && std::isspace(static_cast<unsigned char>(text[digits - 1])))
            --digits;
        const std::size_t last = digits;
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(text[digits - 1])))
            --digits;
        if (digits < last && digits > 0 && text[digits - 1] == '#' &&
            (digits == 1 || std::isspace(static_cast<unsigned char>(text[digits - 2])) || text[digits - 2] == ';'))
            return text.substr(digits, last - digits);
    }
    return {};
}

// Where the parser meets text against the syntax, it reads on from the next record and says nothing of what it left:
// a name with a doubled quote before a parenthesis ends early, and its record with it. What the record so read costs
// is told with it.
void noteSyntaxErrors(const Interface_Check& errors, const std::string& text, std::vector<std::string>& notes)
{
    if (errors.NbFails() == 0)
        return;
    const int line = firstBrokenLine(errors);
    const int places = errors.NbFails();
    const std::string record = recordOnLine(text, line);
    notes.push_back(fmt::format("the reader finds the syntax broken in {} of the file, the first on line {}{}, and "
                                "reads what is written there in part or not at all",
                                places == 1 ? std::string("one place") : fmt::format("{} places", places), line,
                                record.empty() ? "" : ", in record #" + record));
}

// After a syntax error the parser may hand a list over under its number with the text of the word before it, both
// where the list is and where it is referred to ("nan$4" for "$4", where a word stood in place of a value). The reader
// would leave that record's number unset and the list missing, and go on to read both: whatever the memory held, so
// that the answer changed with the build and the run. The number is read from where it starts, as the parser hands
// it over where the same word stands elsewhere; a reference or a record of the data without a number is damaged.
const char* numberIn(const char* text)
{
    const char* number = std::strpbrk(text, "#$");
    if (number == nullptr)
        throw GeometryError(damaged);
    return number;
}

// Runs the parser over the text into the reader's table of records, as the reader does before it prepares them.
Handle(StepData_StepReaderData) parse(const std::string& text, StepFile_ReadData& parsed, Resource_FormatType codePage,
                                      std::vector<std::string>& notes)
{
    TextBuffer buffer(text);
    std::istream stream(&buffer);
    try {
        OCC_CATCH_SIGNALS
        step::scanner scanner(&parsed, &stream);
        scanner.yyrestart(&stream);
        step::parser parser(&scanner);
        if (parser.parse() != 0)
            throw GeometryError(damaged);
    } catch (const Standard_Failure&) {
        throw GeometryError(damaged);
    }
    int header = 0, records = 0, parameters = 0;
    parsed.GetFileNbR(&header, &records, &parameters);
    Handle(StepData_StepReaderData) data = new StepData_StepReaderData(header, records, parameters, codePage);
    for (int record = 1; record <= records; ++record) {
        int count = 0;
        char* ident = nullptr;
        char* type = nullptr;
        parsed.GetRecordDescription(&ident, &type, &count);
        const bool unnumbered = record <= header || !std::strcmp(ident, "SCOPE") || !std::strcmp(ident, "ENDSCOPE");
        data->SetRecord(record, unnumbered ? ident : numberIn(ident), type, count);
        Interface_ParamType kind{};
        char* value = nullptr;
        while (count > 0 && parsed.GetArgDescription(&kind, &value)) {
            const bool refers = kind == Interface_ParamIdent || kind == Interface_ParamSub;
            data->AddStepParam(record, refers ? numberIn(value) : value, kind);
        }
        data->InitParams(record);
        parsed.NextRecord();
    }
    parsed.ErrorHandle(data->GlobalCheck());
    noteSyntaxErrors(*data->GlobalCheck(), text, notes);
    parsed.ClearRecorder(1);
    return data;
}

// The reader of a type counts a record's parameters, or those of each part of a complex record, before it reads any,
// and where they are more or fewer than it takes it reads none: the entity is left as it was made, without a reference,
// and is damaged. A record that lists itself among too many parameters leads nowhere. The count that a reader takes is
// asked of the reader itself, once for each type (or combination of parts) and number of parameters that the file
// writes: a record of so many void parameters, in a trial file, which the reader refuses alike if it refuses the
// count. A record that holds neither a reference nor a list leads nowhere whatever its count, and is not asked of.
// Gives, by record, whether the reader reads nothing of the record for its count; none where the trial fails.
std::vector<bool> countsRefused(const StepData_StepReaderData& data, const Handle(StepData_Protocol) & protocol,
                                Resource_FormatType codePage)
{
    std::vector<bool> refused(static_cast<std::size_t>(data.NbRecords()) + 1, false);
    std::vector<int> trialOf(refused.size(), 0);
    std::unordered_map<std::string, int> trials;
    std::string records;
    for (int record = 1; record <= data.NbRecords(); ++record) {
        bool refers = false;
        for (int part = record; data.RecordIdent(record) > 0 && part > 0 && !refers; part = data.NextForComplex(part)) {
            for (int i = 1; i <= data.NbParams(part) && !refers; ++i)
                refers =
                    data.ParamType(part, i) == Interface_ParamIdent || data.ParamType(part, i) == Interface_ParamSub;
        }
        if (!refers)
            continue;
        std::string signature;
        for (int part = record; part > 0; part = data.NextForComplex(part))
            signature += fmt::format("{}:{} ", data.CType(part), data.NbParams(part));
        const auto [found, added] = trials.try_emplace(std::move(signature), static_cast<int>(trials.size()) + 1);
        trialOf[static_cast<std::size_t>(record)] = found->second;
        if (!added)
            continue;
        const bool complex = data.NextForComplex(record) > 0;
        records += fmt::format("#{}={}", found->second, complex ? "(" : "");
        for (int part = record; part > 0; part = data.NextForComplex(part)) {
            std::string voids(2 * static_cast<std::size_t>(data.NbParams(part)), ',');
            for (std::size_t i = 0; i < voids.size(); i += 2)
                voids[i] = '$';
            if (!voids.empty())
                voids.pop_back();
            records += fmt::format("{}{}({})", part == record ? "" : " ", data.CType(part), voids);
        }
        records += complex ? ");\n" : ";\n";
    }
    if (trials.empty())
        return refused;
    const std::string trial = "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\n"
                              "FILE_NAME('','',(''),(''),'','','');\nFILE_SCHEMA(('AUTOMOTIVE_DESIGN'));\nENDSEC;\n"
                              "DATA;\n" +
                              records + "ENDSEC;\nEND-ISO-10303-21;\n";
    std::vector<bool> refusedTrial(trials.size() + 1, false);
    try {
        StepFile_ReadData parsed;
        std::vector<std::string> notes;
        const Handle(StepData_StepReaderData) read = parse(trial, parsed, codePage, notes);
        if (!notes.empty())
            return refused;
        StepData_StepReaderTool tool(read, protocol);
        tool.SetErrorHandle(Standard_True);
        tool.PrepareHeader(Handle(StepData_FileRecognizer)());
        tool.Prepare(Handle(StepData_FileRecognizer)());
        for (int record = 1; record <= read->NbRecords(); ++record) {
            const int ident = read->RecordIdent(record);
            const Handle(Standard_Transient) entity = read->BoundEntity(record);
            if (ident <= 0 || ident >= std::ssize(refusedTrial) || entity.IsNull() ||
                entity->IsKind(STANDARD_TYPE(StepData_UndefinedEntity)))
                continue;
            Handle(Interface_Check) check = new Interface_Check(entity);
            OCC_CATCH_SIGNALS
            tool.AnalyseRecord(record, entity, check);
            for (int i = 1; i <= check->NbFails(); ++i)
                refusedTrial[static_cast<std::size_t>(ident)] =
                    refusedTrial[static_cast<std::size_t>(ident)] ||
                    std::string_view(check->CFail(i, Standard_False)).starts_with("Count of Parameters");
        }
    } catch (const Standard_Failure&) {
        return refused;
    } catch (const GeometryError&) {
        return refused;
    }
    for (std::size_t record = 1; record < refused.size(); ++record)
        refused[record] = refusedTrial[static_cast<std::size_t>(trialOf[record])];
    return refused;
}

std::string nameOf(int ident)
{
    return fmt::format("record #{}", ident);
}

constexpr std::uint32_t noIndex = std::numeric_limits<std::uint32_t>::max();

// The bodies that the reader makes of an entity, with the edges and faces that bound them and the pairs of edges in
// each of their loops, as far as `countless`.
struct Instances
{
    std::uint64_t bodies = 0;
    std::uint64_t edgesAndFaces = 0;
    std::uint64_t loopEdgePairs = 0;

    // What a reference leads to is made again each time that it is put in place, and then as a body at least.
    void add(const Instances& child, bool placed)
    {
        bodies = std::min(bodies + (placed ? std::max<std::uint64_t>(child.bodies, 1) : child.bodies), countless);
        edgesAndFaces = std::min(edgesAndFaces + child.edgesAndFaces, countless);
        loopEdgePairs = std::min(loopEdgePairs + child.loopEdgePairs, countless);
    }

    // The entity itself, once what it refers to is added: a solid or a surface model is one body whatever it holds,
    // an edge that bounds a face is one whatever its curve, a polygon has an edge from each of its corners, and a loop
    // of edges or corners is ordered at the cost of the square of their number.
    void count(std::uint16_t kinds, std::uint32_t references)
    {
        if (kinds & Body)
            bodies = 1;
        if (kinds & (EdgeLoop | PolygonLoop))
            loopEdgePairs = std::min(std::uint64_t{references} * references, countless);
        if (kinds & BoundingEdge)
            edgesAndFaces = 1;
        else if (kinds & PolygonLoop)
            edgesAndFaces = references;
        else if (kinds & Face)
            edgesAndFaces = std::min(edgesAndFaces + 1, countless);
    }

    ModelWeight weight() const { return {bodies, edgesAndFaces, loopEdgePairs}; }
};

std::optional<double> numberOf(const Interface_FileParameter& parameter)
{
    if (parameter.ParamType() != Interface_ParamReal && parameter.ParamType() != Interface_ParamInteger)
        return std::nullopt;
    return std::strtod(parameter.CValue(), nullptr);
}

enum class Via : std::uint8_t
{
    Reference,
    Holding, // from a product to a product that it holds
    Shape,   // from a product to its shape
    Related, // from a product to a representation that a relationship relates to its shape
    Placing, // from a product to a relationship that places a representation beside its shape, with a transformation
};

// Where the reader goes from an entity, and how: the entity is `noIndex` for a reference that it does not follow.
struct Step
{
    std::uint32_t entity = noIndex;
    Via via = Via::Reference;
};

// What the loader put into each entity of a model, as the reader's general library lists it: the entities that it
// holds, by their numbers less 1, sorted, for the entity at each number less 1. An entity holds what its parameters
// refer to of the kinds that they take, and nothing of what the loader dropped: a record of a kind that its parameter
// does not take, the record itself included, or a reference in a place that takes a string or a number. A record that
// the reader failed on holds what it read before it failed, and one that it read none of holds nothing. Where the
// library cannot list an entity, as one that holds a list that the loader left unset, it is taken to hold what its
// record refers to; where the model's entities are not the records', every entity is.
struct Loaded
{
    std::vector<std::uint32_t> start;
    std::vector<std::uint32_t> held;
    std::vector<bool> asWritten;

    bool holds(std::uint32_t entity, std::uint32_t other) const
    {
        if (start.empty() || asWritten[entity])
            return true;
        const auto first = held.begin() + start[entity], last = held.begin() + start[entity + 1];
        return std::binary_search(first, last, other);
    }
};

// `readsNothing` tells, by record, those whose parameters the reader reads none of.
Loaded loadedOf(const Handle(StepData_StepModel) & model, const Handle(StepData_Protocol) & protocol,
                const StepData_StepReaderData& data, const std::vector<bool>& readsNothing)
{
    Loaded loaded;
    const Interface_GeneralLib library(protocol);
    const auto entities = static_cast<std::size_t>(model->NbEntities());
    loaded.start.reserve(entities + 1);
    loaded.start.push_back(0);
    loaded.asWritten.assign(entities, false);
    for (int record = 1, number = 1; record <= data.NbRecords(); ++record) {
        if (data.RecordIdent(record) <= 0)
            continue;
        const Handle(Standard_Transient)& entity = model->Value(number);
        const std::size_t first = loaded.held.size();
        Handle(Interface_GeneralModule) module;
        Standard_Integer caseNumber = 0;
        const bool unread =
            static_cast<std::size_t>(record) < readsNothing.size() && readsNothing[static_cast<std::size_t>(record)];
        // The library reads the entity's lists without looking whether the loader set them: a fault there is the
        // kernel's to recover from, as it does in the transfer.
        if (!unread && library.Select(entity, module, caseNumber) && !locally([&] {
                Interface_EntityIterator shared;
                module->FillShared(model, caseNumber, entity, shared);
                for (shared.Start(); shared.More(); shared.Next()) {
                    if (const int held = model->Number(shared.Value()); held > 0)
                        loaded.held.push_back(static_cast<std::uint32_t>(held - 1));
                }
            })) {
            loaded.held.resize(first);
            loaded.asWritten[static_cast<std::size_t>(number - 1)] = true;
        }
        std::sort(loaded.held.begin() + static_cast<std::ptrdiff_t>(first), loaded.held.end());
        loaded.start.push_back(static_cast<std::uint32_t>(loaded.held.size()));
        ++number;
    }
    return loaded;
}

// The file's entities in one table, with the references of each resolved as the reader resolves them. It is built
// once from the parser's records and what the loader made of them, and every check reads it.
class RecordTable
{
public:
    // `loaded` tells what the loader put into each entity.
    RecordTable(const StepData_StepReaderData& data, const Loaded& loaded) : m_data(data), m_loaded(loaded)
    {
        typeRecords();
        gatherReferences();
        leaveOutUnreadPcurves();
        gatherSteps();
    }

    std::uint32_t entityCount() const { return static_cast<std::uint32_t>(m_entities.size()); }
    std::uint16_t kindsOf(std::uint32_t entity) const { return m_entities[entity].kinds; }
    std::uint32_t referenceCount(std::uint32_t entity) const { return m_entities[entity].references; }
    int identOf(std::uint32_t entity) const { return m_data.RecordIdent(m_entities[entity].record); }
    int parameterCount(int record) const { return m_data.NbParams(record); }
    const Interface_FileParameter& parameter(int record, int parameter) const
    {
        return m_data.Param(record, parameter);
    }
    const std::vector<Step>& steps() const { return m_steps; }

    // The record of the entity's part of the type, if it has one and the part holds so many parameters at least.
    int partOf(std::uint32_t entity, std::string_view type, int parameters) const
    {
        for (int part = m_entities[entity].record; part > 0; part = m_data.NextForComplex(part)) {
            if (typeOf(part).name == type && m_data.NbParams(part) >= parameters)
                return part;
        }
        return 0;
    }

    // The entity that a parameter refers to.
    std::uint32_t referenceIn(int record, int parameter) const
    {
        if (record <= 0 || parameter > m_data.NbParams(record))
            return noIndex;
        const Interface_FileParameter& value = m_data.Param(record, parameter);
        return value.ParamType() == Interface_ParamIdent ? entityAt(value.EntityNumber()) : noIndex;
    }

    // The list that a parameter holds.
    int listIn(int record, int parameter) const
    {
        if (record <= 0 || parameter > m_data.NbParams(record))
            return 0;
        const Interface_FileParameter& value = m_data.Param(record, parameter);
        const int list = value.EntityNumber();
        return value.ParamType() == Interface_ParamSub && list > 0 && list <= recordCount() ? list : 0;
    }

    // A plain real, or one typed as a measure: LENGTH_MEASURE(25.4). What is neither is no size at all.
    std::optional<double> realIn(int record, int parameter) const
    {
        constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
        if (record <= 0 || parameter > m_data.NbParams(record))
            return std::nullopt;
        if (const int typed = listIn(record, parameter); typed > 0) {
            if (m_data.NbParams(typed) != 1)
                return std::nullopt;
            return numberOf(m_data.Param(typed, 1)).value_or(notANumber);
        }
        return numberOf(m_data.Param(record, parameter)).value_or(notANumber);
    }

    // An enumeration's value without its dots; empty for one left out.
    std::string_view enumerationIn(int record, int parameter) const
    {
        const Interface_FileParameter& value = m_data.Param(record, parameter);
        if (value.ParamType() == Interface_ParamVoid)
            return "";
        std::string_view text = value.CValue();
        if (value.ParamType() != Interface_ParamEnum || text.size() < 2 || text.front() != '.' || text.back() != '.')
            return "?";
        return text.substr(1, text.size() - 2);
    }

    // What a relationship between representations relates, where the reader shows it beside a product's shape: one
    // with no transformation, which an assembly's occurrence would give.
    std::optional<std::pair<std::uint32_t, std::uint32_t>> relatedBy(std::uint32_t entity) const
    {
        if (m_entities[entity].kinds & Transformed)
            return std::nullopt;
        return representationsOf(entity);
    }

    // The two representations that a relationship between shapes relates, with a transformation or without.
    std::optional<std::pair<std::uint32_t, std::uint32_t>> representationsOf(std::uint32_t entity) const
    {
        if (!(m_entities[entity].kinds & ShapeRelationship))
            return std::nullopt;
        int part = partOf(entity, "SHAPE_REPRESENTATION_RELATIONSHIP", 4);
        if (part == 0)
            part = partOf(entity, "REPRESENTATION_RELATIONSHIP", 4);
        const std::uint32_t first = referenceIn(part, 3), second = referenceIn(part, 4);
        if (first == noIndex || second == noIndex || !m_loaded.holds(entity, first) || !m_loaded.holds(entity, second))
            return std::nullopt;
        return std::pair(first, second);
    }

    // The next step from an entity: along its references, then to the products that it holds and to its shape. Past
    // the last, none. The reader keeps a record of a type that it does not know as it is written, and nothing that
    // reads the model follows its references. Where only the edges of loops are followed, the steps are from a loop
    // to its edges and from an oriented record to its element.
    std::optional<Step> stepFrom(std::uint32_t entity, std::uint32_t next, bool elementsOnly) const
    {
        const Entity& from = m_entities[entity];
        if (elementsOnly && !(from.kinds & EdgeLoop)) {
            if (next > 0 || !(from.kinds & Oriented))
                return std::nullopt;
            return Step{elementOf(entity), Via::Reference};
        }
        if (elementsOnly && next >= from.references)
            return std::nullopt;
        if (next < from.references) {
            if (!from.known)
                return Step{noIndex, Via::Reference};
            return Step{m_references[from.firstReference + next], Via::Reference};
        }
        const std::uint32_t step = m_stepStart[entity] + next - from.references;
        if (step < m_stepStart[entity + 1])
            return m_steps[step];
        return std::nullopt;
    }

private:
    // The element of an oriented record, the one parameter that its type takes a kind in: of an edge, its fourth
    // parameter, of the others their third.
    std::uint32_t elementOf(std::uint32_t entity) const
    {
        for (int part = m_entities[entity].record; part > 0; part = m_data.NextForComplex(part)) {
            const Type& type = typeOf(part);
            if (!(type.kinds & Oriented) || type.takings.empty())
                continue;
            const int parameter = type.takings.front().parameter;
            const std::uint32_t element = referenceIn(part, parameter);
            const bool kept = element != noIndex && m_loaded.holds(entity, element) &&
                              keeps(takingOf(m_entities[entity].record, part, parameter), 0,
                                    m_data.BoundEntity(m_entities[element].record));
            return kept ? element : noIndex;
        }
        return noIndex;
    }

    struct Entity
    {
        int record = 0; // the first of its parts
        std::uint32_t firstReference = 0;
        std::uint32_t references = 0;
        std::uint16_t kinds = 0;
        bool known = false;
    };

    int recordCount() const { return m_data.NbRecords(); }
    bool isSubList(int record) const { return m_data.RecordIdent(record) < -2; }
    const Type& typeOf(int record) const { return m_types[m_typeOf[static_cast<std::size_t>(record)]]; }

    std::uint32_t entityAt(int record) const
    {
        if (record <= 0 || record > recordCount())
            return noIndex;
        return m_entityOf[static_cast<std::size_t>(record)];
    }

    // Each record's type, once for each name that the file uses, and an entity for each record that has a number.
    void typeRecords()
    {
        const Handle(RWStepAP214_ReadWriteModule) module = new RWStepAP214_ReadWriteModule;
        std::unordered_map<std::string, std::uint32_t> named;
        m_typeOf.assign(static_cast<std::size_t>(recordCount()) + 1, 0);
        m_entityOf.assign(m_typeOf.size(), noIndex);
        m_types.push_back({});
        for (int record = 1; record <= recordCount(); ++record) {
            const std::string written = m_data.CType(record);
            auto [found, added] = named.try_emplace(written, static_cast<std::uint32_t>(m_types.size()));
            if (added) {
                const int known = isSubList(record) ? 0 : module->CaseStep(TCollection_AsciiString(written.c_str()));
                std::string name = known > 0 ? module->StepType(known).ToCString() : written;
                const std::uint16_t kinds = kindOf(name);
                const std::span<const Taking> taken = known > 0 ? takingsOf(name) : std::span<const Taking>();
                m_types.push_back({std::move(name), kinds, known > 0, taken});
            }
            m_typeOf[static_cast<std::size_t>(record)] = isSubList(record) ? 0 : found->second;
            if (m_data.RecordIdent(record) > 0) {
                m_entityOf[static_cast<std::size_t>(record)] = static_cast<std::uint32_t>(m_entities.size());
                m_entities.push_back({.record = record});
            }
        }
    }

    // The references of an entity in the order of the file that the loader keeps and the transfer reads: those of its
    // parts, and of the lists that they hold.
    void gatherReferences()
    {
        struct Open
        {
            int record;
            int next;
        };
        std::vector<Open> open;
        for (std::uint32_t index = 0; index < m_entities.size(); ++index) {
            Entity& entity = m_entities[index];
            entity.firstReference = static_cast<std::uint32_t>(m_references.size());
            for (int part = entity.record; part > 0; part = m_data.NextForComplex(part)) {
                const Type& type = typeOf(part);
                entity.kinds |= type.kinds;
                entity.known = entity.known || type.known;
                // What the parameter of the part that is gone through takes.
                const Taking* taking = nullptr;
                open.push_back({part, 1});
                while (!open.empty()) {
                    Open& at = open.back();
                    if (at.next > m_data.NbParams(at.record)) {
                        open.pop_back();
                        continue;
                    }
                    const std::size_t depth = open.size() - 1;
                    if (depth == 0)
                        taking = takingOf(entity.record, part, at.next);
                    const int from = at.record, position = at.next++;
                    const Interface_FileParameter& parameter = m_data.Param(from, position);
                    const int to = parameter.EntityNumber();
                    if (parameter.ParamType() == Interface_ParamIdent && entityAt(to) != noIndex) {
                        if (const Handle(Standard_Transient)& bound = m_data.BoundEntity(to);
                            m_loaded.holds(index, entityAt(to)) && keeps(taking, depth, bound) &&
                            (!taking ||
                             ((!taking->reads || taking->reads(bound)) && (!taking->firstAlone || position == 1))))
                            m_references.push_back(entityAt(to));
                    }
                    // A list is recorded before the record that holds it.
                    else if (parameter.ParamType() == Interface_ParamSub && to > 0 && to < from && isSubList(to))
                        open.push_back({to, 1});
                }
            }
            entity.references = static_cast<std::uint32_t>(m_references.size()) - entity.firstReference;
            // A complex record that the reader does not know as a whole it keeps as written, whatever its parts are.
            if (const Handle(Standard_Transient)& bound = m_data.BoundEntity(entity.record);
                m_data.NextForComplex(entity.record) > 0 && !bound.IsNull())
                entity.known = !bound->IsKind(STANDARD_TYPE(StepData_UndefinedEntity));
        }
    }

    const Handle(Standard_Transient) & boundOf(std::uint32_t entity) const
    {
        return m_data.BoundEntity(m_entities[entity].record);
    }

    // The entity that a parameter of the entity's part of the type refers to, where the loader keeps the reference.
    std::uint32_t keptReference(std::uint32_t entity, std::string_view type, int parameter) const
    {
        const int part = partOf(entity, type, parameter);
        const std::uint32_t to = referenceIn(part, parameter);
        if (to == noIndex || !m_loaded.holds(entity, to) ||
            !keeps(takingOf(m_entities[entity].record, part, parameter), 0, boundOf(to)))
            return noIndex;
        return to;
    }

    // What a list in a parameter of the entity's part of the type holds, in its order: each entity that the loader
    // keeps, and `noIndex` in the place of any other entry.
    std::vector<std::uint32_t> keptList(std::uint32_t entity, std::string_view type, int parameter) const
    {
        std::vector<std::uint32_t> kept;
        const int part = partOf(entity, type, parameter);
        const int list = listIn(part, parameter);
        if (list <= 0)
            return kept;
        const Taking* taking = takingOf(m_entities[entity].record, part, parameter);
        for (int i = 1; i <= m_data.NbParams(list); ++i) {
            const Interface_FileParameter& value = m_data.Param(list, i);
            const std::uint32_t to =
                value.ParamType() == Interface_ParamIdent ? entityAt(value.EntityNumber()) : noIndex;
            kept.push_back(to != noIndex && m_loaded.holds(entity, to) && keeps(taking, 1, boundOf(to)) ? to : noIndex);
        }
        return kept;
    }

    // The transfer reads a pcurve on three roads: as the geometry of an edge, as a segment of a composite curve that
    // bounds a surface, and as one of the curves that a curve on surfaces, the geometry of an edge, associates with the
    // surface of the face that the edge bounds. There it reads the first two of a seam, and the two of a curve that
    // has two on one surface (which may be a seam), whatever the surface is; else each one on the face's surface,
    // unless that is a plane: the kernel then makes the edge's 2D curve again from its 3D curve, and reads none. On
    // no road does it read a pcurve's surface but to compare it with the face's, and elsewhere a pcurve makes no
    // curve. So a pcurve on a plane, beside a 3D curve of an edge, is never read, whatever its 2D curve leads to;
    // one on a cylinder is. A curve on surfaces is judged here once, whatever faces its edges bound: each pcurve that
    // the transfer may read on a face is taken as read, and the references of the others are left out before the walk.
    void leaveOutUnreadPcurves()
    {
        const auto isPcurve = [&](std::uint32_t entity) {
            return entity != noIndex && !boundOf(entity).IsNull() &&
                   boundOf(entity)->IsKind(STANDARD_TYPE(StepGeom_Pcurve));
        };
        std::vector<bool> read(m_entities.size(), false), allRead(m_entities.size(), false);
        for (std::uint32_t entity = 0; entity < m_entities.size(); ++entity) {
            if (const std::uint32_t geometry = keptReference(entity, "EDGE_CURVE", 4); isPcurve(geometry))
                read[geometry] = true;
            for (const std::string_view segment :
                 {"COMPOSITE_CURVE_SEGMENT", "REPARAMETRISED_COMPOSITE_CURVE_SEGMENT"}) {
                if (const std::uint32_t parent = keptReference(entity, segment, 3); parent != noIndex)
                    (isPcurve(parent) ? read : allRead)[parent] = true;
            }
        }
        // The surface of a pcurve of the type alone, where the loader keeps it; `unknown` for any other pcurve.
        constexpr std::uint32_t unknown = noIndex - 1;
        const auto surfaceOf = [&](std::uint32_t pcurve) {
            return m_data.NextForComplex(m_entities[pcurve].record) > 0 ? unknown : keptReference(pcurve, "PCURVE", 2);
        };
        const auto isPlane = [&](std::uint32_t surface) {
            return surface < unknown && m_data.NextForComplex(m_entities[surface].record) <= 0 &&
                   typeOf(m_entities[surface].record).name == "PLANE";
        };
        for (std::uint32_t entity = 0; entity < m_entities.size(); ++entity) {
            const Handle(Standard_Transient)& bound = boundOf(entity);
            if (bound.IsNull() || !bound->IsKind(STANDARD_TYPE(StepGeom_SurfaceCurve)))
                continue;
            const std::string& type = typeOf(m_entities[entity].record).name;
            const bool alone = m_data.NextForComplex(m_entities[entity].record) <= 0 &&
                               (type == "SURFACE_CURVE" || type == "SEAM_CURVE" || type == "INTERSECTION_CURVE" ||
                                type == "BOUNDED_SURFACE_CURVE");
            if (!alone || allRead[entity]) {
                // Where it is not known which references are its pcurves, each that it holds.
                for (std::uint32_t i = 0; i < m_entities[entity].references; ++i) {
                    if (const std::uint32_t to = m_references[m_entities[entity].firstReference + i]; isPcurve(to))
                        read[to] = true;
                }
                continue;
            }
            std::vector<std::uint32_t> pcurves = keptList(entity, type, 3);
            for (std::uint32_t& pcurve : pcurves)
                pcurve = isPcurve(pcurve) ? pcurve : noIndex;
            const bool seam = bound->IsKind(STANDARD_TYPE(StepGeom_SeamCurve));
            const bool twoOnOne = pcurves.size() == 2 && pcurves[0] != noIndex && pcurves[1] != noIndex &&
                                  surfaceOf(pcurves[0]) != noIndex && surfaceOf(pcurves[0]) == surfaceOf(pcurves[1]);
            for (std::size_t i = 0; i < pcurves.size(); ++i) {
                if (pcurves[i] == noIndex)
                    continue;
                const std::uint32_t surface = surfaceOf(pcurves[i]);
                if ((seam && i < 2) || twoOnOne || surface == unknown || (surface != noIndex && !isPlane(surface)))
                    read[pcurves[i]] = true;
            }
        }
        std::uint32_t kept = 0;
        for (std::uint32_t entity = 0; entity < m_entities.size(); ++entity) {
            Entity& each = m_entities[entity];
            const std::uint32_t first = each.firstReference;
            each.firstReference = kept;
            if (isPcurve(entity) && !read[entity])
                each.references = 0;
            for (std::uint32_t i = 0; i < each.references; ++i)
                m_references[kept++] = m_references[first + i];
        }
        m_references.resize(kept);
    }

    // What kind a parameter of a part of the record `whole` takes, where the reader reads it so: in a record of one
    // type alone, or in a part that the reader of the complex entity that it made reads as the row for it says.
    const Taking* takingOf(int whole, int part, int parameter) const
    {
        if (m_data.NextForComplex(whole) <= 0)
            return part == whole ? takingIn(typeOf(part).takings, parameter) : nullptr;
        const Handle(Standard_Transient)& made = m_data.BoundEntity(whole);
        return made.IsNull() ? nullptr : takingIn(typeOf(part).takings, parameter, made);
    }

    // The products that each product holds, from the occurrences that relate them, the shape of each product, and
    // the representations related to that shape: the reader shows each of them beside the shape, once for each
    // relationship, and a shape related to itself twice more.
    void gatherSteps()
    {
        std::vector<std::pair<std::uint32_t, Step>> steps;
        std::unordered_multimap<std::uint32_t, std::uint32_t> productsOfShape;
        for (std::uint32_t entity = 0; entity < m_entities.size(); ++entity) {
            const std::uint16_t kinds = m_entities[entity].kinds;
            if (kinds & Occurrence) {
                const int part = partOf(entity, "NEXT_ASSEMBLY_USAGE_OCCURRENCE", 6);
                const std::uint32_t holder = referenceIn(part, 4), held = referenceIn(part, 5);
                if (holder != noIndex && held != noIndex && m_loaded.holds(entity, holder) &&
                    m_loaded.holds(entity, held))
                    steps.push_back({holder, {held, Via::Holding}});
            }
            if (kinds & ShapeDefinition) {
                const int part = partOf(entity, "SHAPE_DEFINITION_REPRESENTATION", 2);
                std::uint32_t definition = referenceIn(part, 1), shape = referenceIn(part, 2);
                definition = definition != noIndex && m_loaded.holds(entity, definition) ? definition : noIndex;
                shape = shape != noIndex && m_loaded.holds(entity, shape) ? shape : noIndex;
                std::uint32_t product =
                    definition == noIndex ? noIndex : referenceIn(partOf(definition, "PRODUCT_DEFINITION_SHAPE", 3), 3);
                product = product != noIndex && m_loaded.holds(definition, product) ? product : noIndex;
                if (product != noIndex && shape != noIndex) {
                    steps.push_back({product, {shape, Via::Shape}});
                    productsOfShape.emplace(shape, product);
                }
            }
        }
        for (std::uint32_t entity = 0; entity < m_entities.size(); ++entity) {
            const auto related = representationsOf(entity);
            if (!related)
                continue;
            const auto [first, second] = *related;
            const bool transformed = m_entities[entity].kinds & Transformed;
            for (const auto& [shape, other] : {std::pair(first, second), std::pair(second, first)}) {
                const auto [begin, end] = productsOfShape.equal_range(shape);
                for (auto product = begin; product != end; ++product)
                    steps.push_back(
                        {product->second, transformed ? Step{entity, Via::Placing} : Step{other, Via::Related}});
            }
        }
        m_stepStart.assign(m_entities.size() + 1, 0);
        for (const auto& [from, step] : steps)
            ++m_stepStart[from + 1];
        for (std::size_t i = 0; i + 1 < m_stepStart.size(); ++i)
            m_stepStart[i + 1] += m_stepStart[i];
        m_steps.resize(steps.size());
        std::vector<std::uint32_t> fill(m_stepStart.begin(), m_stepStart.end() - 1);
        for (const auto& [from, step] : steps)
            m_steps[fill[from]++] = step;
    }

    const StepData_StepReaderData& m_data;
    const Loaded& m_loaded;
    std::vector<Type> m_types;
    std::vector<std::uint32_t> m_typeOf;
    std::vector<std::uint32_t> m_entityOf;
    std::vector<Entity> m_entities;
    std::vector<std::uint32_t> m_references;
    std::vector<std::uint32_t> m_stepStart;
    std::vector<Step> m_steps;
};

std::string nameOf(const RecordTable& table, std::uint32_t entity)
{
    return nameOf(table.identOf(entity));
}

// How deep references, assemblies and sets nest below an entity, and the bodies that the reader makes of it with the
// edges and faces that they are drawn with.
struct Below
{
    std::uint32_t references = 0;
    std::uint32_t assemblies = 0;
    std::uint32_t sets = 0;
    std::uint32_t mappings = 0;
    Instances made;
};

// What a step leads to, added to where it leads from: what each reference leads to is made once more for each place
// where it is put, and there a body at least. An assembly is a level deeper than what it holds, and what is below a
// product's shape, or below a representation related to it, adds its bodies to the product and none of its depths.
void lift(Below& parent, const Below& child, const Step& step, std::uint16_t childKinds)
{
    // A placing relationship is read for its transformation; what it places is counted by the occurrence.
    if (step.via == Via::Placing)
        return;
    const bool placesAgain = step.via == Via::Holding || step.via == Via::Related || (childKinds & MappedItem);
    parent.made.add(child.made, placesAgain);
    if (step.via == Via::Holding) {
        parent.assemblies = std::max(parent.assemblies, child.assemblies + 1);
        return;
    }
    if (step.via == Via::Shape || step.via == Via::Related)
        return;
    parent.references = std::max(parent.references, child.references);
    parent.assemblies = std::max(parent.assemblies, child.assemblies);
    parent.sets = std::max(parent.sets, child.sets);
    parent.mappings = std::max(parent.mappings, child.mappings);
}

// An entity once all that it leads to is added: it is a level of reference of its own, and of sets or of mappings if
// it is one.
void closeEntity(Below& below, std::uint16_t kinds, std::uint32_t references)
{
    below.made.count(kinds, references);
    ++below.references;
    below.sets += (kinds & Set) ? 1 : 0;
    below.mappings += (kinds & MappedItem) ? 1 : 0;
}

// The transfer starts from the products: it goes from a product down to the products that it holds and to its shape,
// and follows every reference of what it reads there by recursion. It follows relationships between representations
// too, but remembers where it has been. Names and colours are read record by record, a styled item's references one
// level deep and the shape that it styles from what the transfer made. Beyond that, only the edges of each edge loop
// of the file are followed, and the elements of oriented edges: as the model is set, the reader checks each loop
// through the ends of its edges, which an oriented edge asks of its element. So a record that no product leads to,
// such as a property's representation or an oriented face that is its own element, is never followed, whatever it
// refers to. The walk starts from every product, held or not, then from every edge loop that it did not reach. It is
// depth first, on a stack of its own: what is below an entity is known once it closes.
struct Walked
{
    std::vector<Below> below;
    // The entities that the transfer reads, reached from the products: the only ones whose values it takes.
    std::vector<bool> followed;
};

Walked walkReferences(const RecordTable& table)
{
    const std::uint32_t count = table.entityCount();
    enum : std::uint8_t
    {
        Unseen,
        Open,
        Done
    };
    std::vector<std::uint8_t> state(count, Unseen);
    std::vector<Below> below(count);
    struct Frame
    {
        Step reached;
        std::uint32_t next = 0;
    };
    std::vector<Frame> stack;
    const auto walkFrom = [&](std::uint32_t root, bool elementsOnly) {
        state[root] = Open;
        stack.push_back({{root}});
        while (!stack.empty()) {
            Frame& frame = stack.back();
            const std::uint32_t entity = frame.reached.entity;
            const std::optional<Step> step = table.stepFrom(entity, frame.next++, elementsOnly);
            if (!step) {
                state[entity] = Done;
                closeEntity(below[entity], table.kindsOf(entity), table.referenceCount(entity));
                const Step reached = frame.reached;
                stack.pop_back();
                if (!stack.empty())
                    lift(below[stack.back().reached.entity], below[entity], reached, table.kindsOf(entity));
                continue;
            }
            if (step->entity == noIndex)
                continue;
            if (state[step->entity] == Open)
                throw GeometryError(nameOf(table, step->entity) + " leads back to itself");
            if (state[step->entity] == Done) {
                lift(below[entity], below[step->entity], *step, table.kindsOf(step->entity));
                continue;
            }
            state[step->entity] = Open;
            stack.push_back({*step});
        }
    };
    std::vector<bool> followed;
    for (const bool elementsOnly : {false, true}) {
        if (elementsOnly) {
            followed.resize(count);
            for (std::uint32_t entity = 0; entity < count; ++entity)
                followed[entity] = state[entity] == Done;
        }
        for (std::uint32_t root = 0; root < count; ++root) {
            if (state[root] == Unseen && (table.kindsOf(root) & (elementsOnly ? EdgeLoop : Product)))
                walkFrom(root, elementsOnly);
        }
    }
    return {std::move(below), std::move(followed)};
}

// Products that no other holds are placed as the model is, and the others as often as those that hold them hold
// them, each as often as it is placed itself, for each time that the model is placed: products are taken after all
// that hold them (the walk has refused cycles). Where a product that holds no body of its own is placed, the weigh
// counts a body.
std::unordered_map<int, ProductPlacing> placementsOfProducts(const RecordTable& table, const std::vector<Below>& below)
{
    const auto eachHeld = [&](std::uint32_t product, const auto& held) {
        for (std::uint32_t next = table.referenceCount(product);; ++next) {
            const std::optional<Step> step = table.stepFrom(product, next, false);
            if (!step)
                return;
            if (step->via == Via::Holding && step->entity != noIndex)
                held(step->entity);
        }
    };
    std::unordered_map<std::uint32_t, std::uint32_t> holders;
    std::unordered_map<std::uint32_t, ProductPlacing> placed;
    for (std::uint32_t entity = 0; entity < table.entityCount(); ++entity) {
        if (table.kindsOf(entity) & Product) {
            holders.try_emplace(entity, 0);
            eachHeld(entity, [&](std::uint32_t held) { ++holders[held]; });
        }
    }
    std::vector<std::uint32_t> ready;
    for (const auto& [product, count] : holders) {
        if (count == 0 && (table.kindsOf(product) & Product)) {
            placed[product] = {.times = 1, .root = true};
            ready.push_back(product);
        }
    }
    while (!ready.empty()) {
        const std::uint32_t holder = ready.back();
        ready.pop_back();
        const ProductPlacing by = placed[holder];
        eachHeld(holder, [&](std::uint32_t held) {
            ProductPlacing& times = placed[held];
            times.times = std::min(times.times + by.times, countless);
            if (below[held].made.bodies == 0)
                times.weighedBodies = std::min(times.weighedBodies + by.times, countless);
            if (--holders[held] == 0)
                ready.push_back(held);
        });
    }
    std::unordered_map<int, ProductPlacing> byRecord;
    for (const auto& [entity, times] : placed) {
        if (table.kindsOf(entity) & Product)
            byRecord.emplace(table.identOf(entity), times);
    }
    return byRecord;
}

std::uint64_t timesOver(std::uint64_t count, std::uint64_t times)
{
    return static_cast<std::uint64_t>(
        std::min(static_cast<double>(count) * static_cast<double>(times), static_cast<double>(countless)));
}

// The reader makes the bodies of every product that no other holds, as often as the model is placed. What they would
// cost widens the bounds of the read, so that a valid file never meets them, unless the machine has not what they
// would take.
ModelWeigh weighOf(const RecordTable& table, const std::vector<Below>& below)
{
    std::vector<bool> held(table.entityCount(), false);
    for (const Step& step : table.steps())
        held[step.entity] = held[step.entity] || step.via == Via::Holding;
    Instances all;
    std::uint32_t largest = noIndex;
    std::size_t products = 0;
    const auto bytesOf = [&](std::uint32_t entity) { return predictedReading(below[entity].made.weight()).bytes; };
    for (std::uint32_t entity = 0; entity < table.entityCount(); ++entity) {
        if (!(table.kindsOf(entity) & Product) || held[entity])
            continue;
        ++products;
        all.add(below[entity].made, false);
        if (largest == noIndex || bytesOf(entity) > bytesOf(largest))
            largest = entity;
    }
    ModelWeigh weight{{.bodies = all.bodies, .edgesAndFaces = all.edgesAndFaces, .loopEdgePairs = all.loopEdgePairs},
                      products == 1 ? nameOf(table, largest) + " places"
                                    : fmt::format("its {} products place", products)};
    // What the reader translates once, however often it is placed.
    const auto addOnce = [](std::uint64_t& to, double amount) {
        to = std::min(to + static_cast<std::uint64_t>(std::min(amount, double(countless))), countless);
    };
    for (std::uint32_t entity = 0; entity < table.entityCount(); ++entity) {
        const double listed = table.referenceCount(entity);
        if (table.kindsOf(entity) & EdgeLoop)
            addOnce(weight.edgePairsOnce, listed * listed);
        else if (table.kindsOf(entity) & PolygonLoop)
            addOnce(weight.cornerTriplesOnce, listed * listed * listed);
    }
    return weight;
}

// How each product is placed, what the model weighs, and the entities that the transfer follows from the products.
struct References
{
    std::unordered_map<int, ProductPlacing> productPlacings;
    ModelWeigh weight;
    std::vector<bool> followed;
};

// What the reader would follow must end, nest no deeper than it can read, and make no more bodies than the machine
// can take, where the model is `weighed` as placed once.
References checkReferences(const RecordTable& table, std::size_t fileSize, bool weighed)
{
    if (table.entityCount() == 0)
        return {};
    Walked walked = walkReferences(table);
    const std::vector<Below>& below = walked.below;
    const auto deepest = [&](std::uint32_t Below::*depth) {
        return static_cast<std::uint32_t>(std::ranges::max_element(below, {}, depth) - below.begin());
    };
    // The deepest nestings whose measured cost is within the budget of a read of the file, with the margin.
    const ReadingBounds budget = readingBudgetOf(fileSize);
    const double seconds = std::chrono::duration<double>(budget.time).count() / nestingMargin;
    const auto deepestWithin = [](double allowed, double perLevel, double power) {
        return static_cast<std::uint32_t>(std::floor(std::pow(allowed / perLevel, 1 / power)));
    };
    const std::uint32_t deepestAssembly =
        std::min(static_cast<std::uint32_t>(deepestOnTheStack), deepestWithin(seconds, secondsPerSquaredAssembly, 2));
    if (const std::uint32_t at = deepest(&Below::assemblies); below[at].assemblies > deepestAssembly)
        throw GeometryError(fmt::format("{} holds assemblies {} levels deep, more than the {} that can be read",
                                        nameOf(table, at), below[at].assemblies, deepestAssembly));
    ModelWeigh weight = weighOf(table, below);
    if (weighed)
        weigh(weight, Placed{});
    if (const std::uint32_t at = deepest(&Below::references); below[at].references > deepestReference)
        throw GeometryError(fmt::format("{} nests its references {} levels deep, more than the {} that can be read",
                                        nameOf(table, at), below[at].references, deepestReference));
    const std::uint32_t deepestSet = deepestWithin(seconds, secondsPerCubedSet, 3);
    if (const std::uint32_t at = deepest(&Below::sets); below[at].sets > deepestSet)
        throw GeometryError(fmt::format("{} nests sets {} levels deep, more than the {} that can be read in time",
                                        nameOf(table, at), below[at].sets, deepestSet));
    // Representations mapped one into the next cost the square of their depth, which widens the bounds of the read as
    // a weigh does, as far as what the machine has.
    if (const std::uint32_t at = deepest(&Below::mappings); below[at].mappings > 0) {
        const double squared = static_cast<double>(below[at].mappings) * below[at].mappings;
        const ReadingBounds predicted{
            .time = std::chrono::milliseconds(
                static_cast<std::int64_t>(std::min(squared * secondsPerSquaredMapping * 1e3, 1e15))),
            .bytes = static_cast<std::uint64_t>(std::min(squared * bytesPerSquaredMapping, 1e18))};
        if (const std::optional<std::string> beyond = widenReading(predicted))
            throw GeometryError(fmt::format("{} maps representations {} levels deep, which {}", nameOf(table, at),
                                            below[at].mappings, *beyond));
    }
    return {placementsOfProducts(table, below), std::move(weight), std::move(walked.followed)};
}

// The size of each length unit in millimetres, through the units that it is defined by; none for what the reader
// judges itself. Each unit's size is worked out once, however many contexts name it.
class UnitSizes
{
public:
    explicit UnitSizes(const RecordTable& table) : m_table(table) {}

    std::optional<double> millimetresOf(std::uint32_t unit)
    {
        // The units below this one, each with its factor, down to one whose size is known.
        std::vector<std::pair<std::uint32_t, double>> chain;
        std::unordered_set<std::uint32_t> inChain;
        std::optional<double> size;
        for (std::uint32_t at = unit;;) {
            if (const auto known = m_millimetres.find(at); known != m_millimetres.end()) {
                size = known->second;
                break;
            }
            // Written alone, the unit has its dimensions before its prefix; that form is left to the reader.
            if (const int si = m_table.partOf(at, "SI_UNIT", 2); si > 0 && m_table.parameterCount(si) == 2) {
                size = siMillimetres(si);
                m_millimetres.emplace(at, size);
                break;
            }
            const std::uint32_t measure = m_table.referenceIn(m_table.partOf(at, "CONVERSION_BASED_UNIT", 2), 2);
            int withUnit = measure == noIndex ? 0 : m_table.partOf(measure, "LENGTH_MEASURE_WITH_UNIT", 2);
            if (withUnit == 0 && measure != noIndex)
                withUnit = m_table.partOf(measure, "MEASURE_WITH_UNIT", 2);
            const std::optional<double> factor = m_table.realIn(withUnit, 1);
            if (!factor) {
                m_millimetres.emplace(at, std::nullopt);
                break;
            }
            // A factor that is no size makes the unit none, whatever it is of.
            if (!std::isfinite(*factor) || *factor <= 0) {
                size = *factor;
                m_millimetres.emplace(at, size);
                break;
            }
            chain.emplace_back(at, *factor);
            const std::uint32_t base = m_table.referenceIn(withUnit, 2);
            // A unit that no product's shape leads to may be defined in a cycle, which the reader never follows.
            inChain.insert(at);
            if (base == noIndex || inChain.contains(base)) {
                m_millimetres.emplace(at, std::nullopt);
                chain.pop_back();
                break;
            }
            at = base;
        }
        for (auto link = chain.rbegin(); link != chain.rend(); ++link) {
            if (size)
                size = link->second * *size;
            m_millimetres.emplace(link->first, size);
        }
        return size;
    }

private:
    // A metre with its prefix, in millimetres; none for a unit of anything else. The reader stops at a prefix or a name
    // that it cannot read, and leaves the unit as it was made: a metre of no prefix.
    std::optional<double> siMillimetres(int si) const
    {
        constexpr std::pair<std::string_view, double> prefixes[]{
            {"", 1},         {"EXA", 1e18},  {"PETA", 1e15},  {"TERA", 1e12},   {"GIGA", 1e9},   {"MEGA", 1e6},
            {"KILO", 1e3},   {"HECTO", 1e2}, {"DECA", 1e1},   {"DECI", 1e-1},   {"CENTI", 1e-2}, {"MILLI", 1e-3},
            {"MICRO", 1e-6}, {"NANO", 1e-9}, {"PICO", 1e-12}, {"FEMTO", 1e-15}, {"ATTO", 1e-18},
        };
        const std::string_view prefix = m_table.enumerationIn(si, 1), name = m_table.enumerationIn(si, 2);
        const auto found = std::ranges::find(prefixes, prefix, &std::pair<std::string_view, double>::first);
        if (found == std::end(prefixes) || name == "?")
            return 1000;
        if (name != "METRE")
            return std::nullopt;
        return found->second * 1000;
    }

    const RecordTable& m_table;
    std::unordered_map<std::uint32_t, std::optional<double>> m_millimetres;
};

// A length unit that converts to nothing would leave every shape degenerate. A tiny one is no hazard: a box of 10 by 20
// by 30 picometres, or attometres, is read as Open CASCADE alone reads it, its edges shorter than the kernel's
// tolerance left out and its six faces without bounds, which the mesher leaves empty and which are told so; points
// beside it are drawn. The mesh's deflection has a floor of its own. Gives the size of the file's length unit in
// millimetres: the largest that its contexts assign, 1 where none converts.
double checkUnits(const RecordTable& table)
{
    UnitSizes sizes(table);
    double millimetresPerUnit = 1;
    bool assigned = false;
    for (std::uint32_t context = 0; context < table.entityCount(); ++context) {
        if (!(table.kindsOf(context) & UnitContext))
            continue;
        const int units = table.listIn(table.partOf(context, "GLOBAL_UNIT_ASSIGNED_CONTEXT", 1), 1);
        for (int i = 1; units > 0 && i <= table.parameterCount(units); ++i) {
            const std::uint32_t unit = table.referenceIn(units, i);
            if (unit == noIndex || !(table.kindsOf(unit) & LengthUnit))
                continue;
            const std::optional<double> millimetres = sizes.millimetresOf(unit);
            if (!millimetres)
                continue;
            const std::string name = nameOf(table, unit);
            if (!(std::isfinite(*millimetres) && *millimetres > 0))
                throw GeometryError("the length unit of " + name + " has no positive finite size");
            // Values are judged against the largest unit, so that no size that is too large passes in any.
            millimetresPerUnit = assigned ? std::max(millimetresPerUnit, *millimetres) : *millimetres;
            assigned = true;
        }
    }
    return millimetresPerUnit;
}

// The reader shows what a relationship relates as often as the relationship is written, either way round.
void noteRepeatedRelationships(const RecordTable& table, std::vector<std::string>& notes)
{
    std::unordered_set<std::uint64_t> pairs;
    std::size_t repeated = 0, toItself = 0, all = 0;
    for (std::uint32_t entity = 0; entity < table.entityCount(); ++entity) {
        const auto related = table.relatedBy(entity);
        if (!related)
            continue;
        ++all;
        const auto [low, high] = std::minmax(related->first, related->second);
        if (low == high)
            ++toItself;
        else
            repeated += pairs.insert(std::uint64_t{low} << 32 | high).second ? 0 : 1;
    }
    if (repeated > 0)
        notes.push_back(fmt::format("{} of the file's {} relationships between shapes repeat another, and what "
                                    "they relate is shown once more for each",
                                    repeated, all));
    // It is shown once as each side of the relationship.
    if (toItself > 0)
        notes.push_back(fmt::format("{} of the file's {} relationships between shapes relate a shape to itself, "
                                    "and it is shown twice more for each",
                                    toItself, all));
}

// The load chains the references and sub-lists of a record that it reads as one of no kind, at the square of their
// number: a record that the reader does not know, or one of a known kind that it fails to read as that kind, as a
// shell of points. The records whose long lists the look left to be priced here are read first from its trial file,
// in a moment, and a chain is charged only where the reader does not read its record as its kind.
void priceTheChains(const StepSyntax& syntax, const Handle(StepData_Protocol) & protocol, Resource_FormatType codePage)
{
    if (syntax.chains.empty())
        return;
    std::unordered_set<std::uint32_t> asTheirKinds;
    try {
        StepFile_ReadData parsed;
        std::vector<std::string> notes;
        const Handle(StepData_StepReaderData) data = parse(syntax.trial, parsed, codePage, notes);
        StepData_StepReaderTool tool(data, protocol);
        tool.SetErrorHandle(Standard_True);
        tool.PrepareHeader(Handle(StepData_FileRecognizer)());
        tool.Prepare(Handle(StepData_FileRecognizer)());
        for (int record = 1; notes.empty() && record <= data->NbRecords(); ++record) {
            const Handle(Standard_Transient) entity = data->BoundEntity(record);
            const int ident = data->RecordIdent(record);
            if (ident <= 0 || entity.IsNull() || entity->IsKind(STANDARD_TYPE(StepData_UndefinedEntity)) ||
                !std::ranges::binary_search(syntax.chains, static_cast<std::uint32_t>(ident), {},
                                            &StepSyntax::Chain::record))
                continue;
            Handle(Interface_Check) check = new Interface_Check(entity);
            OCC_CATCH_SIGNALS
            if (tool.AnalyseRecord(record, entity, check) && !check->HasFailed())
                asTheirKinds.insert(static_cast<std::uint32_t>(ident));
        }
    } catch (const Standard_Failure&) {
        asTheirKinds.clear();
    } catch (const GeometryError&) {
        asTheirKinds.clear();
    }
    double spentNs = syntax.spentNs;
    for (const StepSyntax::Chain& chain : syntax.chains) {
        if (asTheirKinds.contains(chain.record))
            continue;
        spentNs += chain.costNs;
        if (spentNs > syntax.budgetNs)
            throw GeometryError(tooLongInTime("lists", fmt::format("record #{}", chain.record)));
    }
}

} // namespace

bool isFollowed(const std::vector<bool>& followed, int number)
{
    return followed.empty() || (number <= std::ssize(followed) && followed[number - 1]);
}

bool transferReadsItem(const Handle(Standard_Transient) & entity)
{
    static const std::array kinds{STANDARD_TYPE(StepShape_ManifoldSolidBrep),
                                  STANDARD_TYPE(StepShape_ShellBasedSurfaceModel),
                                  STANDARD_TYPE(StepShape_FaceBasedSurfaceModel),
                                  STANDARD_TYPE(StepShape_EdgeBasedWireframeModel),
                                  STANDARD_TYPE(StepShape_GeometricSet),
                                  STANDARD_TYPE(StepShape_FaceSurface),
                                  STANDARD_TYPE(StepRepr_MappedItem),
                                  STANDARD_TYPE(StepGeom_Axis2Placement3d)};
    return std::ranges::any_of(kinds, [&](const Handle(Standard_Type) & type) { return entity->IsKind(type); });
}

bool loaderKeeps(std::string_view type, int parameter, std::size_t depth, const Handle(Standard_Transient) & entity)
{
    static const Handle(RWStepAP214_ReadWriteModule) module = new RWStepAP214_ReadWriteModule;
    const int known = module->CaseStep(TCollection_AsciiString(std::string(type).c_str()));
    if (known <= 0)
        return true;
    return keeps(takingIn(takingsOf(module->StepType(known).ToCString()), parameter), depth, entity);
}

Placed placedBy(const ProductPlacing& product, const Placed& model)
{
    return {.times = timesOver(product.times, model.times),
            .weighedBodies = std::min(
                (product.root ? model.weighedBodies : 0) + timesOver(product.weighedBodies, model.times), countless)};
}

void weigh(const ModelWeigh& weight, const Placed& placed)
{
    // The bodies that the files which place the model weighed for it are among its own.
    const std::uint64_t bodies = timesOver(weight.bodies, placed.times);
    const ModelWeight placedWeight{.bodies = std::max(bodies, placed.weighedBodies) - placed.weighedBodies,
                                   .edgesAndFaces = timesOver(weight.edgesAndFaces, placed.times),
                                   .loopEdgePairs = timesOver(weight.loopEdgePairs, placed.times),
                                   .edgePairsOnce = weight.edgePairsOnce,
                                   .cornerTriplesOnce = weight.cornerTriplesOnce};
    if (const std::optional<std::string> beyond = widenReading(predictedReading(placedWeight)))
        throw GeometryError(fmt::format("{} {} bodies, which {}", weight.placing, bodies, *beyond));
}

namespace {

// A style assignment that lists `$` where a style stands: the loader reads it as the null style, which the file would
// name to assign none, and the colour pass takes no colour from it without a word. The place is left empty, as where
// the reader fails on a reference, and the colour pass tells the style lost.
void emptyUnwrittenStyles(const StepData_StepReaderData& data)
{
    for (int record = 1; record <= data.NbRecords(); ++record) {
        const auto assignment = Handle(StepVisual_PresentationStyleAssignment)::DownCast(data.BoundEntity(record));
        if (!assignment || !assignment->Styles() || data.NbParams(record) < 1 ||
            data.Param(record, 1).ParamType() != Interface_ParamSub)
            continue;
        const int list = data.Param(record, 1).EntityNumber();
        for (int i = 1; list > 0 && i <= data.NbParams(list) && i <= assignment->Styles()->Length(); ++i) {
            if (data.Param(list, i).ParamType() == Interface_ParamVoid)
                assignment->Styles()->ChangeValue(i) = StepVisual_PresentationStyleSelect();
        }
    }
}

} // namespace

StepChecked readStepRecords(const std::string& text, const Handle(StepData_Protocol) & protocol, bool weighed)
{
    if (protocol.IsNull())
        throw GeometryError(damaged);
    const StepSyntax syntax = checkStepSyntax(text);
    StepChecked checked;
    checked.model = new StepData_StepModel;
    checked.commentInString = syntax.commentInString;
    if (!checked.commentInString.empty())
        checked.notes.push_back(fmt::format("{} has a comment after a string, which the reader reads as part of the "
                                            "string, with what follows it up to the end of the next string",
                                            checked.commentInString));
    checked.notes.insert(checked.notes.end(), syntax.notes.begin(), syntax.notes.end());
    priceTheChains(syntax, protocol, checked.model->SourceCodePage());
    // The parser's texts stay in its own buffers until the model is loaded.
    StepFile_ReadData parsed;
    const Handle(StepData_StepReaderData) data = parse(text, parsed, checked.model->SourceCodePage(), checked.notes);
    const int brokenLine = firstBrokenLine(*data->GlobalCheck());
    StepData_StepReaderTool tool(data, protocol);
    tool.SetErrorHandle(Standard_True);
    tool.PrepareHeader(Handle(StepData_FileRecognizer)());
    tool.Prepare(Handle(StepData_FileRecognizer)());

    // The load reads each record once, into the entity that the reader made of it, and follows no reference: what it
    // kept is what the checks follow, before anything is transferred.
    try {
        OCC_CATCH_SIGNALS
        tool.LoadModel(checked.model);
    } catch (const Standard_Failure&) {
        // What the parser keeps of a record whose syntax is broken can be what the load fails on.
        if (brokenLine > 0)
            throw GeometryError(fmt::format("{}: the reader finds the syntax broken on line {}", damaged, brokenLine));
        throw GeometryError(damaged);
    }
    if (checked.model->Protocol().IsNull())
        checked.model->SetProtocol(protocol);
    // The loader makes an entity of each numbered record, in the order of the records; where it did otherwise, the
    // references are taken as the records write them, and every entity as followed.
    int numbered = 0;
    for (int record = 1; record <= data->NbRecords(); ++record)
        numbered += data->RecordIdent(record) > 0 ? 1 : 0;
    bool inOrder = checked.model->NbEntities() == numbered;
    for (int record = 1, number = 1; inOrder && record <= data->NbRecords(); ++record) {
        if (data->RecordIdent(record) > 0)
            inOrder = checked.model->Value(number++) == data->BoundEntity(record);
    }
    const std::vector<bool> readsNothing = countsRefused(*data, protocol, checked.model->SourceCodePage());
    const Loaded loaded = inOrder ? loadedOf(checked.model, protocol, *data, readsNothing) : Loaded{};

    emptyUnwrittenStyles(*data);
    const RecordTable table(*data, loaded);
    References references = checkReferences(table, text.size(), weighed);
    checked.productPlacings = std::move(references.productPlacings);
    checked.weight = std::move(references.weight);
    checked.millimetresPerUnit = checkUnits(table);
    noteRepeatedRelationships(table, checked.notes);
    if (inOrder)
        checked.followed = std::move(references.followed);
    parsed.ClearRecorder(2);
    tool.Clear();
    return checked;
}

} // namespace kvr::zolt::host::kernel
