// Reads STEP and BREP files into a tree of assemblies, parts and described bodies.
#include "host/geometry/kernel/brepscan.h"
#include "host/geometry/kernel/healing.h"
#include "host/geometry/kernel/occt.h"
#include "host/geometry/kernel/stepdamage.h"
#include "host/geometry/kernel/steprecords.h"
#include "host/geometry/kernel/stepvalues.h"
#include "host/geometry/kernel/values.h"
#include "host/support/largestack.h"
#include "host/support/readingguard.h"
#include "host/support/readinglimits.h"

#include <BRepTools.hxx>
#include <BRepTools_ShapeSet.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Interface_EntityIterator.hxx>
#include <Interface_Graph.hxx>
#include <Interface_HGraph.hxx>
#include <Message.hxx>
#include <Message_ProgressIndicator.hxx>
#include <OSD.hxx>
#include <OSD_Path.hxx>
#include <Quantity_Color.hxx>
#include <STEPCAFControl_Controller.hxx>
#include <STEPCAFControl_ExternFile.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <STEPConstruct_ExternRefs.hxx>
#include <STEPControl_Reader.hxx>
#include <Standard_ErrorHandler.hxx>
#include <StepBasic_Document.hxx>
#include <StepBasic_HArray1OfDocument.hxx>
#include <StepBasic_Product.hxx>
#include <StepBasic_ProductDefinition.hxx>
#include <StepBasic_ProductDefinitionFormation.hxx>
#include <StepBasic_ProductDefinitionWithAssociatedDocuments.hxx>
#include <StepData_StepModel.hxx>
#include <StepData_UndefinedEntity.hxx>
#include <StepGeom_Curve.hxx>
#include <StepGeom_Direction.hxx>
#include <StepGeom_GeometricRepresentationItem.hxx>
#include <StepGeom_Placement.hxx>
#include <StepGeom_Point.hxx>
#include <StepGeom_Surface.hxx>
#include <StepGeom_Vector.hxx>
#include <StepRepr_ConstructiveGeometryRepresentationRelationship.hxx>
#include <StepRepr_HArray1OfRepresentationItem.hxx>
#include <StepRepr_NextAssemblyUsageOccurrence.hxx>
#include <StepRepr_ProductDefinitionShape.hxx>
#include <StepRepr_Representation.hxx>
#include <StepRepr_ShapeRepresentationRelationship.hxx>
#include <StepShape_ConnectedEdgeSet.hxx>
#include <StepShape_ConnectedFaceSet.hxx>
#include <StepShape_ContextDependentShapeRepresentation.hxx>
#include <StepShape_Edge.hxx>
#include <StepShape_EdgeBasedWireframeModel.hxx>
#include <StepShape_Face.hxx>
#include <StepShape_GeometricSet.hxx>
#include <StepShape_HArray1OfConnectedEdgeSet.hxx>
#include <StepShape_HArray1OfEdge.hxx>
#include <StepShape_ManifoldSolidBrep.hxx>
#include <StepShape_OrientedClosedShell.hxx>
#include <StepShape_OrientedEdge.hxx>
#include <StepShape_OrientedFace.hxx>
#include <StepShape_OrientedOpenShell.hxx>
#include <StepShape_ShapeDefinitionRepresentation.hxx>
#include <StepShape_TopologicalRepresentationItem.hxx>
#include <TColStd_HArray1OfListOfInteger.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TDF_LabelIntegerMap.hxx>
#include <TDF_LabelMap.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDF_Tool.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <TransferBRep.hxx>
#include <Transfer_TransientProcess.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <XSControl_TransferReader.hxx>
#include <XSControl_WorkSession.hxx>

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <csignal>
#include <deque>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace kvr::zolt::host::kernel {
namespace {

using Color = std::optional<gsc::GSCColor>;

// Open CASCADE's readers report through its messenger and straight to standard output, which is for answers only.
class [[nodiscard]] Silence
{
public:
    Silence() : m_output(std::cout.rdbuf(nullptr)) { Message::DefaultMessenger()->ChangePrinters().Clear(); }
    Silence(const Silence&) = delete;
    Silence& operator=(const Silence&) = delete;
    ~Silence() { std::cout.rdbuf(m_output); }

private:
    std::streambuf* m_output;
};

// While a file is read, a bad memory access or an integer division inside one of Open CASCADE's algorithms that
// expects it becomes a Standard_Failure there, which the algorithm recovers from (one in six of the damaged copies of
// a small file that the tests make faults so, and is read on). Any other fault, a stack run out or an abort ends the
// program with one line (see FatalSignals): what a wild access leaves behind is not to be unwound. Interrupting the
// program still ends it, where Open CASCADE's own handler would only note it. Afterwards the former handlers are back.
// Floating-point faults raise no signal: a value that is not finite is caught by looking at the coordinates instead.
class [[nodiscard]] FaultsAsFailures
{
public:
    FaultsAsFailures()
    {
        for (int signal = 1; signal < NSIG; ++signal)
            m_saved[signal] = sigaction(signal, nullptr, &m_former[signal]) == 0;
        OSD::SetSignal(OSD_SignalMode_Set, false);
        for (const int signal : {SIGINT, SIGHUP, SIGQUIT}) {
            if (m_saved[signal])
                sigaction(signal, &m_former[signal], nullptr);
        }
        m_fatal.emplace([] { return static_cast<bool>(Standard_ErrorHandler::IsInTryBlock()); });
    }
    FaultsAsFailures(const FaultsAsFailures&) = delete;
    FaultsAsFailures& operator=(const FaultsAsFailures&) = delete;
    ~FaultsAsFailures()
    {
        m_fatal.reset();
        for (int signal = 1; signal < NSIG; ++signal) {
            if (m_saved[signal])
                sigaction(signal, &m_former[signal], nullptr);
        }
    }

private:
    std::array<struct sigaction, NSIG> m_former{};
    std::array<bool, NSIG> m_saved{};
    std::optional<FatalSignals> m_fatal;
};

// Stops Open CASCADE's transfer, healing and meshing once the read has had the time allowed for a file of the machine:
// that of its bounds, as the weigh of its model widens them, or a fixed time. The meshing threads ask it too, and it
// only reads the clock and the bounds.
class Deadline : public Message_ProgressIndicator
{
public:
    explicit Deadline(const std::filesystem::path& file, std::optional<std::chrono::milliseconds> fixed)
        : m_allowed(fixed.value_or(readingBoundsOf(file).time)), m_widens(!fixed)
    {}

    Standard_Boolean UserBreak() override { return m_clock.elapsed() >= allowed(); }

    // Open CASCADE's algorithms give up quietly when they are stopped.
    void check()
    {
        if (UserBreak())
            throw GeometryError(overtime(allowed()));
    }

private:
    void Show(const Message_ProgressScope&, const Standard_Boolean) override {}

    std::chrono::milliseconds allowed() const { return m_widens ? widenedBounds({m_allowed, 0}).time : m_allowed; }

    const std::chrono::milliseconds m_allowed;
    const bool m_widens;
    const ReadingClock m_clock;
};

// Each solid, shell, wire and lone vertex is a body; so are all loose faces together, and all loose edges. Compounds
// nest to any depth, so the walk keeps its own stack of where it is in each, and goes depth first in their order.
std::vector<TopoDS_Shape> bodiesOf(const TopoDS_Shape& shape)
{
    std::vector<TopoDS_Shape> bodies;
    std::vector<Shape> looseFaces, looseEdges;
    TopTools_IndexedMapOfShape seen;
    std::vector<TopoDS_Iterator> open;
    const auto sort = [&](const TopoDS_Shape& member) {
        if (seen.Contains(member))
            return;
        seen.Add(member);
        if (member.ShapeType() == TopAbs_COMPOUND)
            open.emplace_back(member);
        else if (member.ShapeType() == TopAbs_FACE)
            looseFaces.push_back(share(member));
        else if (member.ShapeType() == TopAbs_EDGE)
            looseEdges.push_back(share(member));
        else
            bodies.push_back(member);
    };
    sort(shape);
    while (!open.empty()) {
        if (!open.back().More()) {
            open.pop_back();
            continue;
        }
        const TopoDS_Shape child = open.back().Value();
        open.back().Next();
        sort(child);
    }
    for (const std::vector<Shape>* loose : {&looseFaces, &looseEdges}) {
        if (!loose->empty())
            bodies.push_back(*makeCompound(*loose));
    }
    return bodies;
}

// Meshes are kept in single precision, and a coordinate beyond its range would turn every measure of the body to nan.
// The faces and edges that it cannot hold are left out as they are described; what is left is judged again where a
// placement moves it.

bool isDrawable(const BodyDescription& body)
{
    return allFitSinglePrecision(body.points) && allFitSinglePrecision(body.normals) &&
           allFitSinglePrecision(body.vertices) &&
           std::ranges::all_of(body.edges,
                               [&](const BodyDescription::Edge& edge) { return allFitSinglePrecision(edge.polyline); });
}

double triangleArea(const Point& a, const Point& b, const Point& c)
{
    return length(cross(b - a, c - a)) / 2;
}

// The area of a body's mesh as the kernel holds it, and as the display gets it in single precision.
struct Areas
{
    double held = 0;
    double displayed = 0;
};

Areas areasOf(const BodyDescription& body)
{
    Areas areas;
    const auto displayed = [&](std::uint32_t point) { return toDouble3(body.points[point]); };
    for (const BodyDescription::Face& face : body.faces) {
        TopLoc_Location location;
        if (const auto mesh = BRep_Tool::Triangulation(TopoDS::Face(*face.shape), location)) {
            const auto held = [&](int node) { return fromOcct(mesh->Node(node).Transformed(location)); };
            for (int i = 1; i <= mesh->NbTriangles(); ++i) {
                const Poly_Triangle& nodes = mesh->Triangle(i);
                areas.held += triangleArea(held(nodes(1)), held(nodes(2)), held(nodes(3)));
            }
        }
        for (const gsc::GSCFacetStruct& facet : face.facets)
            areas.displayed +=
                triangleArea(displayed(facet.points[0]), displayed(facet.points[1]), displayed(facet.points[2]));
    }
    return areas;
}

// Far enough from the origin, single precision rounds a body's points to a grid as coarse as the body itself, and its
// faces fold or vanish: a tenth of its area gained or lost is a shape that the file does not hold. Less is not
// telling: single precision moves the area of bodies of a real part that are slivers of 1e-7 to 3e-6 mm2 by 2 to 8%.
bool losesItsShape(const BodyDescription& body)
{
    constexpr double largestAreaChange = 0.1;
    const Areas areas = areasOf(body);
    return std::abs(areas.displayed - areas.held) > largestAreaChange * areas.held;
}

// Bodies that a placement takes far from the origin, told once for all of them: those whose shape the display loses,
// and those that it takes beyond single precision, which are left out.
class FarBodies
{
public:
    // What is told of one and of many, after "a body of 'P'" and "N bodies, the first of 'P',".
    FarBodies(std::string_view one, std::string_view many) : m_one(one), m_many(many) {}

    void add(const std::string& part)
    {
        if (m_count++ == 0)
            m_firstPart = part;
    }

    void tell(std::vector<std::string>& losses) const
    {
        if (m_count == 1)
            losses.push_back(fmt::format("a body of '{}' {}", m_firstPart, m_one));
        else if (m_count > 1)
            losses.push_back(fmt::format("{} bodies, the first of '{}', {}", m_count, m_firstPart, m_many));
    }

private:
    std::string_view m_one, m_many;
    std::size_t m_count = 0;
    std::string m_firstPart;
};

// Members of bodies that the kernel could not make into what is drawn, such as faces that no way of meshing covered or
// curves of a set that it cannot make, or drew other than the file has them, told once for each body that has them
// however often its part is placed: body by body for the first few, and in one line for the rest, so that a file of
// many such bodies says it in a few.
class LostMembers
{
public:
    LostMembers(std::string_view kind, std::string_view kinds, std::string_view why)
        : LostMembers(kind, kinds, Fate{std::string(why), "and is not drawn"},
                      Fate{std::string(why), "and are not drawn"})
    {}

    // What is said of one member, and of several: why, and what is drawn of them.
    struct Fate
    {
        std::string why;
        std::string_view drawn;
    };

    LostMembers(std::string_view kind, std::string_view kinds, Fate one, Fate many)
        : m_kind(kind), m_kinds(kinds), m_one(std::move(one)), m_many(std::move(many))
    {}

    // `body` names a body once however often it is placed; `owner()` says whose it is, asked only where it is told.
    template <class Owner>
    void add(const Owner& owner, const void* body, std::size_t lost, std::size_t members)
    {
        if (lost == 0 || !m_told.insert(body).second)
            return;
        if (m_lines.size() == listedBodies) {
            ++m_otherBodies;
            m_otherMembers += lost;
            return;
        }
        if (members == 1)
            m_lines.push_back(fmt::format("the {} of {} {} {}", m_kind, owner(), m_one.why, m_one.drawn));
        else
            m_lines.push_back(
                fmt::format("{} of the {} {} of {} {} {}", lost, members, m_kinds, owner(), m_many.why, m_many.drawn));
    }

    void tell(std::vector<std::string>& losses) const
    {
        losses.insert(losses.end(), m_lines.begin(), m_lines.end());
        if (m_otherBodies > 0)
            losses.push_back(fmt::format("{} more {} {} {} in all that {} {}", m_otherBodies,
                                         m_otherBodies == 1 ? "body has" : "bodies have", m_otherMembers, m_kinds,
                                         m_many.why, m_many.drawn));
    }

private:
    static constexpr std::size_t listedBodies = 3;

    std::string_view m_kind, m_kinds;
    Fate m_one, m_many;
    std::unordered_set<const void*> m_told;
    std::vector<std::string> m_lines;
    std::size_t m_otherBodies = 0, m_otherMembers = 0;
};

// What is told of the bodies of a file once all are read.
struct BodyNotes
{
    FarBodies far{"lies too far from the origin for the display's single precision: its shape is lost",
                  "lie too far from the origin for the display's single precision: their shapes are lost"};
    FarBodies beyond{"is placed beyond the range of single precision and is not drawn",
                     "are placed beyond the range of single precision and are not drawn"};
    LostMembers unmeshed{"face", "faces", "could not be meshed"};
    LostMembers farFaces{"face", "faces", "could not be kept in single precision"};
    LostMembers strayFaces{
        "face",
        "faces",
        {fmt::format("is meshed to an area more than {:g}% from its own,", 100 * largestAreaError), "and is drawn so"},
        {fmt::format("are meshed to areas more than {:g}% from their own,", 100 * largestAreaError),
         "and are drawn so"}};
    LostMembers repeatedFaces{"face",
                              "faces",
                              {"is listed more than once in it", "and is drawn once"},
                              {"are listed more than once in it", "and are drawn once"}};
    LostMembers unsampled{"edge", "edges", "could not be sampled"};
    LostMembers farEdges{"edge", "edges", "could not be kept in single precision"};
    LostMembers farVertices{"vertex", "vertices", "could not be kept in single precision"};

    void add(const std::string& partName, const void* body, const BodyDescription& description)
    {
        const auto owner = [&] { return fmt::format("a body of '{}'", partName); };
        const std::size_t faces = description.faces.size() + description.unmeshedFaces + description.farFaces;
        unmeshed.add(owner, body, description.unmeshedFaces, faces);
        farFaces.add(owner, body, description.farFaces, faces);
        strayFaces.add(owner, body, description.strayFaces, faces);
        repeatedFaces.add(owner, body, description.repeatedFaces, faces);
        const std::size_t edges = description.edges.size() + description.unsampledEdges + description.farEdges;
        unsampled.add(owner, body, description.unsampledEdges, edges);
        farEdges.add(owner, body, description.farEdges, edges);
        farVertices.add(owner, body, description.farVertices, description.vertices.size() + description.farVertices);
    }

    void tell(std::vector<std::string>& losses) const
    {
        for (const LostMembers* lost :
             {&unmeshed, &farFaces, &strayFaces, &repeatedFaces, &unsampled, &farEdges, &farVertices})
            lost->tell(losses);
        far.tell(losses);
        beyond.tell(losses);
    }
};

using SharedDescription = std::shared_ptr<const BodyDescription>;

// A body as its part holds it, or none where there is nothing to draw.
SharedDescription describeBody(const std::string& partName, const TopoDS_Shape& body, double deflection,
                               Deadline& deadline, BodyNotes& notes, const ShapeSet& weighed = {})
{
    deadline.check();
    BodyDescription description = describe(body, deflection, weighed);
    notes.add(partName, body.TShape().get(), description);
    if (description.faces.empty() && description.edges.empty() && description.vertices.empty())
        return nullptr;
    return std::make_shared<const BodyDescription>(std::move(description));
}

// Single precision is judged where the body is placed, as the display gets it: a placement that takes it beyond that
// range leaves it out, as no display draws it there. Answers whether the body is drawn.
bool addPlacement(ImportedNode& part, ImportedNode::Body body, Deadline& deadline, BodyNotes& notes)
{
    deadline.check();
    if (body.location) {
        const BodyDescription placed = placedDescription(body);
        if (!isDrawable(placed)) {
            notes.beyond.add(part.name);
            return false;
        }
        if (losesItsShape(placed))
            notes.far.add(part.name);
    } else if (losesItsShape(*body.description)) {
        notes.far.add(part.name);
    }
    part.bodies.push_back(std::move(body));
    return true;
}

void addBody(ImportedNode& part, const TopoDS_Shape& body, double deflection, const Color& color, Deadline& deadline,
             BodyNotes& notes, const ShapeSet& weighed = {})
{
    if (SharedDescription description = describeBody(part.name, body, deflection, deadline, notes, weighed))
        addPlacement(part, {.description = std::move(description), .color = color}, deadline, notes);
}

// A placement that mirrors or scales turns faces and normals over; the body is then described where it is placed.
bool isRigid(const gp_Trsf& transform)
{
    return std::abs(transform.ScaleFactor() - 1) <= Precision::Confusion();
}

gsc::GSCMatrix matrixOf(const gp_Trsf& transform)
{
    gsc::GSCMatrix matrix = gsc::identityMatrix;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column)
            matrix[row][column] = transform.Value(row + 1, column + 1);
    }
    return matrix;
}

// Every shape moved by the one location, so that a face's edges stay the same shapes as the body's edges.
void addUnlessEmpty(std::vector<ImportedNode>& nodes, ImportedNode node)
{
    if (!node.bodies.empty() || !node.children.empty())
        nodes.push_back(std::move(node));
}

// Once per process, Open CASCADE builds tables for the STEP reader that it never frees. They are no leak of ours.
void prepareStepReading()
{
#ifdef __SANITIZE_ADDRESS__
    const __lsan::ScopedDisabler untracked;
#endif
    STEPControl_Controller::Init();
    STEPCAFControl_Controller::Init();
    healWithoutQuadraticSearch();
}

// The entities of a kind in the file that the transfer reads, but for those of a kind that only refers to another. A
// solid or an edge that no product leads to is no part of the model, and costs nothing.
template <class Kind, class Referring = void>
std::size_t countOf(const StepData_StepModel& model, const std::vector<bool>& followed)
{
    std::size_t count = 0;
    for (int i = 1; i <= model.NbEntities(); ++i) {
        if (!isFollowed(followed, i))
            continue;
        const Handle(Standard_Transient)& entity = model.Value(i);
        if constexpr (!std::is_void_v<Referring>) {
            if (entity->IsKind(STANDARD_TYPE(Referring)))
                continue;
        }
        count += entity->IsKind(STANDARD_TYPE(Kind));
    }
    return count;
}

// The faces of the shells and face sets that the transfer reads. A face that only a colour or a style names is part
// of no shape, and the reader rightly leaves it out. An oriented shell's faces are those of its element, which it asks
// for them, and which is counted on its own: one that is its own element would ask itself for ever.
std::size_t facesInShells(const StepData_StepModel& model, const std::vector<bool>& followed)
{
    std::unordered_set<const Standard_Transient*> faces;
    for (int i = 1; i <= model.NbEntities(); ++i) {
        const auto set = isFollowed(followed, i) ? Handle(StepShape_ConnectedFaceSet)::DownCast(model.Value(i))
                                                 : Handle(StepShape_ConnectedFaceSet)();
        if (!set || set->IsKind(STANDARD_TYPE(StepShape_OrientedClosedShell)) ||
            set->IsKind(STANDARD_TYPE(StepShape_OrientedOpenShell)))
            continue;
        for (int member = 1; member <= set->NbCfsFaces(); ++member) {
            Handle(StepShape_Face) face = set->CfsFacesValue(member);
            if (const auto oriented = Handle(StepShape_OrientedFace)::DownCast(face))
                face = oriented->FaceElement();
            if (face)
                faces.insert(face.get());
        }
    }
    return faces.size();
}

// Curves, surfaces, solids or their topology: not the points, directions and frames that any file holds, which
// nothing shows.
bool holdsGeometry(const StepData_StepModel& model)
{
    for (int i = 1; i <= model.NbEntities(); ++i) {
        const Handle(Standard_Transient)& entity = model.Value(i);
        if (entity->IsKind(STANDARD_TYPE(StepShape_TopologicalRepresentationItem)))
            return true;
        if (entity->IsKind(STANDARD_TYPE(StepGeom_GeometricRepresentationItem)) &&
            !entity->IsKind(STANDARD_TYPE(StepGeom_Point)) && !entity->IsKind(STANDARD_TYPE(StepGeom_Direction)) &&
            !entity->IsKind(STANDARD_TYPE(StepGeom_Vector)) && !entity->IsKind(STANDARD_TYPE(StepGeom_Placement)))
            return true;
    }
    return false;
}

// However often each is placed.
std::size_t distinctCount(const std::vector<Shape>& shapes, TopAbs_ShapeEnum kind)
{
    std::unordered_set<const TopoDS_TShape*> distinct;
    for (const Shape& shape : shapes) {
        for (TopExp_Explorer member(*shape, kind); member.More(); member.Next())
            distinct.insert(member.Current().TShape().get());
    }
    return distinct.size();
}

struct Counted
{
    std::size_t inFile = 0;
    std::size_t read = 0;
};

// The members of a kind of the sets that were transferred, and of those the ones that the kernel made a shape of: a
// curve that it cannot make, or a surface with no bounds, is left out of its set without a word.
template <class Kind>
Counted membersOfSets(const StepData_StepModel& model, const Transfer_TransientProcess& process)
{
    std::unordered_set<const Standard_Transient*> members, read;
    for (int i = 1; i <= model.NbEntities(); ++i) {
        const auto set = Handle(StepShape_GeometricSet)::DownCast(model.Value(i));
        if (!set || !process.IsBound(set))
            continue;
        for (int element = 1; element <= set->NbElements(); ++element) {
            const Handle(Standard_Transient) member = set->ElementsValue(element).Value();
            if (!member || !member->IsKind(STANDARD_TYPE(Kind)))
                continue;
            members.insert(member.get());
            if (!TransferBRep::ShapeResult(&process, member).IsNull())
                read.insert(member.get());
        }
    }
    return {members.size(), read.size()};
}

// Whether a product definition has something to show: a shape of its own, or occurrences of its own.
bool isShaped(const Interface_Graph& graph, const Handle(StepBasic_ProductDefinition) & definition)
{
    for (Interface_EntityIterator each = graph.Sharings(definition); each.More(); each.Next()) {
        const Handle(Standard_Transient)& sharing = each.Value();
        const auto occurrence = Handle(StepRepr_NextAssemblyUsageOccurrence)::DownCast(sharing);
        if (occurrence && occurrence->RelatingProductDefinition() == definition)
            return true;
        if (!sharing->IsKind(STANDARD_TYPE(StepRepr_ProductDefinitionShape)))
            continue;
        for (Interface_EntityIterator shape = graph.Sharings(sharing); shape.More(); shape.Next()) {
            if (shape.Value()->IsKind(STANDARD_TYPE(StepShape_ShapeDefinitionRepresentation)))
                return true;
        }
    }
    return false;
}

// Whether the relationship that places an occurrence relates a representation of more than placements: where the
// damage cuts a product off from its shape, the occurrence still places that.
bool placesGeometry(const Interface_Graph& graph, const Handle(Standard_Transient) & occurrence)
{
    for (Interface_EntityIterator shape = graph.Sharings(occurrence); shape.More(); shape.Next()) {
        for (Interface_EntityIterator each = graph.Sharings(shape.Value()); each.More(); each.Next()) {
            const auto placing = Handle(StepShape_ContextDependentShapeRepresentation)::DownCast(each.Value());
            const Handle(StepRepr_ShapeRepresentationRelationship) relationship =
                placing ? placing->RepresentationRelation() : nullptr;
            for (const Handle(StepRepr_Representation) & related :
                 {relationship ? relationship->Rep1() : nullptr, relationship ? relationship->Rep2() : nullptr}) {
                const Handle(StepRepr_HArray1OfRepresentationItem) items = related ? related->Items() : nullptr;
                for (int i = 1; items && i <= items->Length(); ++i) {
                    if (items->Value(i) && !items->Value(i)->IsKind(STANDARD_TYPE(StepGeom_Placement)))
                        return true;
                }
            }
        }
    }
    return false;
}

// The occurrences of the file's assemblies, and of those the ones that the transfer placed: one whose relationship,
// placement or shape it cannot read is left out without a word, and with it every body that it places. An occurrence
// of a product that has no shape, and places none, shows nothing and is none.
Counted occurrencesOf(const StepData_StepModel& model, const Interface_Graph& graph,
                      const Transfer_TransientProcess& process)
{
    Counted counted;
    // A product placed thousands of times is shared by each of its occurrences: it is looked at once.
    std::unordered_map<const Standard_Transient*, bool> shaped;
    for (int i = 1; i <= model.NbEntities(); ++i) {
        const auto occurrence = Handle(StepRepr_NextAssemblyUsageOccurrence)::DownCast(model.Value(i));
        const Handle(StepBasic_ProductDefinition) placed =
            occurrence ? occurrence->RelatedProductDefinition() : nullptr;
        if (!occurrence)
            continue;
        if (placed) {
            const auto [known, fresh] = shaped.try_emplace(placed.get(), false);
            if (fresh)
                known->second = isShaped(graph, placed);
            if (!known->second && !placesGeometry(graph, occurrence))
                continue;
        }
        ++counted.inFile;
        counted.read += !TransferBRep::ShapeResult(&process, occurrence).IsNull();
    }
    return counted;
}

// The members of the sets of free curves and edges that the transfer took, and of those the ones that the kernel
// made: it leaves out of its set without a word a curve that it cannot make, or an edge on such a curve. Each set is
// told as the body that it makes, of the product whose shape holds it, as faces that cannot be meshed are. Answers the
// edges of the sets, which the count of all the file's edges then leaves to these lines.
Counted tellUnmadeMembers(const StepData_StepModel& model, XSControl_WorkSession& session,
                          std::vector<std::string>& losses)
{
    const Transfer_TransientProcess& process = *session.TransferReader()->TransientProcess();
    const Interface_Graph& graph = session.HGraph()->Graph();
    // Looks through all that shares the representation of the set, as many as its placements: asked of the bodies
    // told by name alone.
    const auto ownerOf = [&](const Handle(Standard_Transient) & set) {
        std::string product;
        for (Interface_EntityIterator each = graph.Sharings(set); each.More() && product.empty(); each.Next())
            product = productOfShape(graph, each.Value());
        return product.empty() ? fmt::format("record #{}", model.IdentLabel(set))
                               : fmt::format("a body of '{}'", product);
    };
    // The transfer leaves a set unbound where it can make none of the set's edges, and binds the representation
    // that holds it; a set that the damage pass left out no representation holds any more.
    std::unordered_set<const Standard_Transient*> heldByTransferred;
    for (int i = 1; i <= model.NbEntities(); ++i) {
        const auto representation = Handle(StepRepr_Representation)::DownCast(model.Value(i));
        const auto items = representation ? representation->Items() : nullptr;
        for (int item = items ? items->Lower() : 1; items && process.IsBound(representation) && item <= items->Upper();
             ++item)
            heldByTransferred.insert(items->Value(item).get());
    }
    const auto isTransferred = [&](const Handle(Standard_Transient) & set) {
        return process.IsBound(set) || heldByTransferred.contains(set.get());
    };
    LostMembers curves("curve", "curves", "could not be made"), edges("edge", "edges", "could not be made");
    Counted setEdges;
    for (int i = 1; i <= model.NbEntities(); ++i) {
        const Handle(Standard_Transient)& entity = model.Value(i);
        if (const auto set = Handle(StepShape_GeometricSet)::DownCast(entity)) {
            if (!isTransferred(set))
                continue;
            std::unordered_set<const Standard_Transient*> members, made;
            for (int element = 1; element <= set->NbElements(); ++element) {
                const Handle(Standard_Transient) member = set->ElementsValue(element).Value();
                if (!member || !member->IsKind(STANDARD_TYPE(StepGeom_Curve)))
                    continue;
                members.insert(member.get());
                if (!TransferBRep::ShapeResult(&process, member).IsNull())
                    made.insert(member.get());
            }
            if (made.size() < members.size())
                curves.add([&] { return ownerOf(set); }, set.get(), members.size() - made.size(), members.size());
        } else if (const auto wireframe = Handle(StepShape_EdgeBasedWireframeModel)::DownCast(entity)) {
            if (!isTransferred(wireframe))
                continue;
            std::unordered_set<const Standard_Transient*> members;
            const Handle(StepShape_HArray1OfConnectedEdgeSet) boundaries = wireframe->EbwmBoundary();
            for (int boundary = 1; boundaries && boundary <= boundaries->Length(); ++boundary) {
                const Handle(StepShape_ConnectedEdgeSet)& edgeSet = boundaries->Value(boundary);
                const Handle(StepShape_HArray1OfEdge) inSet = edgeSet ? edgeSet->CesEdges() : nullptr;
                for (int edge = 1; inSet && edge <= inSet->Length(); ++edge) {
                    if (inSet->Value(edge))
                        members.insert(inSet->Value(edge).get());
                }
            }
            const TopoDS_Shape shape = TransferBRep::ShapeResult(&process, wireframe);
            const std::size_t made =
                std::min(members.size(), shape.IsNull() ? 0 : distinctCount({share(shape)}, TopAbs_EDGE));
            if (made < members.size())
                edges.add([&] { return ownerOf(wireframe); }, wireframe.get(), members.size() - made, members.size());
            setEdges.inFile += members.size();
            setEdges.read += made;
        }
    }
    curves.tell(losses);
    edges.tell(losses);
    return setEdges;
}

bool holdsTessellation(const StepData_StepModel& model)
{
    for (int i = 1; i <= model.NbEntities(); ++i) {
        if (isTessellation(model, i))
            return true;
    }
    return false;
}

// The first record that the reader found damaged and left out, and why where it says more than that it failed on a
// name.
std::optional<std::string> firstDamaged(const StepData_StepModel& model)
{
    for (int i = 1; i <= model.NbEntities(); ++i) {
        if (!model.IsErrorEntity(i) || isTessellation(model, i))
            continue;
        if (std::optional<std::string> line = damageLine(model, i))
            return line;
    }
    return std::nullopt;
}

std::string contentsOf(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    if (!(text << stream.rdbuf()) && stream.bad())
        throw GeometryError("the file cannot be read");
    return std::move(text).str();
}

// At each occurrence that it places, the translator looks through everything that shares the two representations
// that the occurrence relates, for the products that they belong to; it copies each such list whole before it looks.
// An assembly's representation is shared by the relationship of every occurrence in it, and a part's by that of every
// placement of it, so the looks grow with the square of the occurrences. An occurrence reaches its own relationship
// from its record, not through these lists: for the transfer they keep only what it reads there, the records of other
// kinds, the plain and constructive relationships that it transfers along with a product, and the last relationship of
// all, which it falls back on where a product has no shape. Afterwards the lists are as they were.
class [[nodiscard]] PlacingsUnlisted
{
public:
    explicit PlacingsUnlisted(XSControl_WorkSession& session)
    {
        // A model of no records, such as a file whose data section is empty, has no graph, and nothing to unlist.
        const Handle(Interface_HGraph) graph = session.HGraph();
        if (!graph)
            return;
        m_graph = &graph->Graph();
        m_table = m_graph->SharingTable();
        const Handle(Interface_InterfaceModel)& model = session.Model();
        std::unordered_set<int> placings, representations;
        for (int i = 1; i <= model->NbEntities(); ++i) {
            const auto occurrence = Handle(StepShape_ContextDependentShapeRepresentation)::DownCast(model->Value(i));
            const Handle(StepRepr_ShapeRepresentationRelationship) relationship =
                occurrence ? occurrence->RepresentationRelation() : nullptr;
            if (!relationship || isReadThroughList(relationship))
                continue;
            placings.insert(m_graph->EntityNumber(relationship));
            for (const Handle(StepRepr_Representation) & related : {relationship->Rep1(), relationship->Rep2()}) {
                if (const int number = related ? m_graph->EntityNumber(related) : 0)
                    representations.insert(number);
            }
        }
        placings.erase(0);
        for (const int representation : representations)
            unlist(representation, placings);
        // A relationship that the reader read without one of its representations would cost the translator the whole
        // assembly that it places into; unlisted from the shape of its occurrence, it costs that placement alone.
        for (const int placing : damagedPlacings(session)) {
            for (Interface_EntityIterator shape = m_graph->Shareds(m_graph->Entity(placing)); shape.More();
                 shape.Next()) {
                if (shape.Value()->IsKind(STANDARD_TYPE(StepRepr_ProductDefinitionShape)))
                    unlistAll(m_graph->EntityNumber(shape.Value()), placing);
            }
        }
    }
    PlacingsUnlisted(const PlacingsUnlisted&) = delete;
    PlacingsUnlisted& operator=(const PlacingsUnlisted&) = delete;
    ~PlacingsUnlisted()
    {
        // The other way round, where a list was changed twice.
        for (auto former = m_former.rbegin(); former != m_former.rend(); ++former)
            replace(m_table->ChangeValue(former->first), former->second);
    }

private:
    // A plain relationship of shapes, or a constructive one, is transferred with the product whose representation it
    // shares.
    static bool isReadThroughList(const Handle(Standard_Transient) & relationship)
    {
        return relationship->DynamicType() == STANDARD_TYPE(StepRepr_ShapeRepresentationRelationship) ||
               relationship->IsKind(STANDARD_TYPE(StepRepr_ConstructiveGeometryRepresentationRelationship));
    }

    void unlist(int representation, const std::unordered_set<int>& placings)
    {
        const TColStd_ListOfInteger& sharing = m_table->Value(representation);
        int lastRelationship = 0;
        for (const int entity : sharing) {
            if (m_graph->Entity(entity)->IsKind(STANDARD_TYPE(StepRepr_ShapeRepresentationRelationship)))
                lastRelationship = entity;
        }
        TColStd_ListOfInteger kept;
        for (const int entity : sharing) {
            if (!placings.contains(entity) || entity == lastRelationship)
                kept.Append(entity);
        }
        if (kept.Extent() == sharing.Extent())
            return;
        auto& [unlisted, former] = m_former.emplace_back(representation, TColStd_ListOfInteger());
        replace(former, m_table->ChangeValue(unlisted));
        replace(m_table->ChangeValue(unlisted), kept);
    }

    void unlistAll(int shared, int sharing)
    {
        TColStd_ListOfInteger kept;
        for (const int entity : m_table->Value(shared)) {
            if (entity != sharing)
                kept.Append(entity);
        }
        if (kept.Extent() == m_table->Value(shared).Extent())
            return;
        auto& [unlisted, former] = m_former.emplace_back(shared, TColStd_ListOfInteger());
        replace(former, m_table->ChangeValue(unlisted));
        replace(m_table->ChangeValue(unlisted), kept);
    }

    // Hands the entries of `by` over to `list` as they are, leaving `by` empty: with no allocation, nothing is copied
    // and nothing can fail on the way back.
    static void replace(TColStd_ListOfInteger& list, TColStd_ListOfInteger& by)
    {
        list.Clear();
        list.Append(by);
    }

    Handle(TColStd_HArray1OfListOfInteger) m_table;
    const Interface_Graph* m_graph = nullptr;
    // Where its entries stay put, for the lists have no move.
    std::deque<std::pair<int, TColStd_ListOfInteger>> m_former;
};

std::string openingOf(const std::filesystem::path& file)
{
    constexpr std::size_t openingLength = 1024;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found)
        throw GeometryError("there is no such file");
    if (!error && !is_regular_file(status))
        throw GeometryError(is_directory(status) ? "it is a directory" : "it is not an ordinary file");
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw GeometryError("the file cannot be opened");
    std::string opening(openingLength, '\0');
    opening.resize(static_cast<std::size_t>(stream.read(opening.data(), openingLength).gcount()));
    return opening;
}

// Reads the file into the reader as the translator's own reading would, with its records checked between the parse and
// the load, and its values once loaded. The reader's file is named by its absolute path, which the files that it
// refers to are found beside. Answers what the file will show otherwise than it means. The model is weighed as placed
// once where `weighed`.
StepChecked loadChecked(XSControl_Reader& reader, const std::filesystem::path& file, bool weighed = true)
{
    const Handle(XSControl_WorkSession)& session = reader.WS();
    StepChecked checked =
        readStepRecords(contentsOf(file), Handle(StepData_Protocol)::DownCast(session->Protocol()), weighed);
    session->SetModel(checked.model);
    session->SetLoadedFile(std::filesystem::absolute(file).c_str());
    session->InitTransferReader(4);
    checkValues(*session, checked.millimetresPerUnit, checked.followed, checked.notes);
    return checked;
}

void addPlacements(Placed& to, const Placed& more)
{
    const auto sum = [](std::uint64_t a, std::uint64_t b) { return a + std::min(b, ~std::uint64_t{0} - a); };
    to.times = sum(to.times, more.times);
    to.weighedBodies = sum(to.weighedBodies, more.weighedBodies);
}

// A file that holds a part of the model, as a file refers to it: by the name that it gives, which the translator
// keeps each file under, and where that is found beside it; and how often its model is placed, by all the products of
// the file that refer to it.
struct PartFile
{
    std::string name;
    std::filesystem::path path;
    Placed placed{.times = 0};
    bool itself = false; // the file that refers to it
};

// The translator names the part file of a product of associated documents by the first of them that has a name, and
// reads each without looking whether the reader left it empty, where it failed on it (a record that the file lacks,
// of another kind, or of a kind that it does not know): it faults there. Each such is taken out of the list, and the
// product reads the others; the record is told as a damaged one of the product's own once the transfer is done.
void leaveOutUnreadDocuments(const StepData_StepModel& model)
{
    for (int i = 1; i <= model.NbEntities(); ++i) {
        const auto definition = Handle(StepBasic_ProductDefinitionWithAssociatedDocuments)::DownCast(model.Value(i));
        const Handle(StepBasic_HArray1OfDocument) documents = definition ? definition->DocIds() : nullptr;
        std::vector<Handle(StepBasic_Document)> read;
        for (int j = documents ? documents->Lower() : 1; documents && j <= documents->Upper(); ++j) {
            if (documents->Value(j))
                read.push_back(documents->Value(j));
        }
        if (!documents || read.size() == static_cast<std::size_t>(documents->Length()))
            continue;
        Handle(StepBasic_HArray1OfDocument) kept;
        if (!read.empty()) {
            kept = new StepBasic_HArray1OfDocument(1, static_cast<int>(read.size()));
            for (std::size_t j = 0; j < read.size(); ++j)
                kept->SetValue(static_cast<int>(j) + 1, read[j]);
        }
        definition->SetDocIds(kept);
    }
}

// The part files that the translator reads for the products of the reader's file, found as it finds them: of a
// format that it reads, and with a name; each once, placed as often as the products that refer to it are where the
// file is placed as `placed` says, as `placings` counts them. The file itself among them is marked so.
std::vector<PartFile> partFilesOf(const Handle(XSControl_WorkSession) & session,
                                  const std::unordered_map<int, ProductPlacing>& placings, const Placed& placed)
{
    OSD_Path folder(session->LoadedFile());
    const TCollection_AsciiString ownName = folder.Name() + folder.Extension();
    folder.SetName("");
    folder.SetExtension("");
    TCollection_AsciiString directory;
    folder.SystemName(directory);
    const TCollection_AsciiString own = OSD_Path::AbsolutePath(directory, ownName);
    std::vector<PartFile> parts;
    const auto model = Handle(StepData_StepModel)::DownCast(session->Model());
    STEPConstruct_ExternRefs references(session);
    references.LoadExternRefs();
    for (int i = 1; i <= references.NbExternRefs(); ++i) {
        if (const Handle(TCollection_HAsciiString) format = references.Format(i); format) {
            const Handle(TCollection_HAsciiString) ap203 = new TCollection_HAsciiString("STEP AP203");
            const Handle(TCollection_HAsciiString) ap214 = new TCollection_HAsciiString("STEP AP214");
            if (!format->IsSameString(ap203, false) && !format->IsSameString(ap214, false))
                continue;
        }
        const Standard_CString name = references.FileName(i);
        if (!name || !name[0] || references.ProdDef(i).IsNull())
            continue;
        TCollection_AsciiString path = OSD_Path::AbsolutePath(directory, name);
        if (path.Length() <= 0)
            path = name;
        auto part = std::ranges::find(parts, std::string_view(name), &PartFile::name);
        if (part == parts.end())
            part = parts.insert(
                parts.end(),
                {name, path.ToCString(), {.times = 0}, TCollection_AsciiString::IsSameString(own, path, false)});
        // A product that the weigh did not count is placed once at least.
        const auto counted = model ? placings.find(model->IdentLabel(references.ProdDef(i))) : placings.end();
        addPlacements(part->placed, counted != placings.end() ? placedBy(counted->second, placed) : Placed{});
    }
    return parts;
}

// A part file as the translator was handed it: its name and the session of its reading and transfer.
struct KeptPartFile
{
    std::string name;
    Handle(XSControl_WorkSession) session;
};

// The translator reads the part files of a file by their names, each once, when it transfers the products that they
// belong to, and without a look at what they hold. This reads each before the transfer, with the same look and checks
// as the first file, and the part files of each in turn, all within the bounds of a read of their bytes together;
// then weighs each as often as all the files that lead to it place it, once all are read; a file whose part files are
// read is handed to the translator to keep under its name, and one that is missing, refused or refers back to a file
// that leads to it is kept as a file that holds nothing, and told by its name. Part files nest by recursion, each
// level holding only the names of its part files.
class PartFilesReader : public STEPCAFControl_Reader
{
public:
    void readPartFiles(const Handle(XSControl_WorkSession) & session, const StepChecked& checked,
                       Handle(TDocStd_Document) & document, Deadline& deadline, std::vector<std::string>& losses)
    {
        const std::string first = canonical(session->LoadedFile());
        std::error_code unknown;
        m_bytes = std::filesystem::file_size(first, unknown);
        leaveOutUnreadDocuments(*Handle(StepData_StepModel)::DownCast(session->Model()));
        m_leading.insert(first);
        const std::vector<PartFile> parts = partFilesOf(session, checked.productPlacings, Placed{});
        for (const PartFile& part : parts)
            read(part, document, deadline, losses);
        m_leading.erase(first);
        // Each is weighed once all the files that place it are, as often as they place it all together.
        std::vector<std::string> order;
        std::unordered_set<std::string> ordered;
        for (const PartFile& part : parts)
            orderFrom(part.name, ordered, order);
        for (const PartFile& part : parts)
            placeIn(part);
        for (auto name = order.rbegin(); name != order.rend(); ++name)
            weigh(*name, document, losses);
        ordered.clear();
        for (const PartFile& part : parts)
            keepFrom(part, ordered, document, deadline, losses);
    }

    // The part files handed to the translator, in the order in which they were read.
    const std::vector<KeptPartFile>& kept() const { return m_kept; }

    // A shape that the transfer made of a root of the file: its label, and the name that the translator gives the
    // label of the root's product.
    struct Root
    {
        TDF_Label label;
        TCollection_ExtendedString product;
    };

    // Transfers the reader's file, and answers its roots in their order, one for each shape that the transfer made.
    std::vector<Root> transfer(Handle(TDocStd_Document) & document, const Message_ProgressRange& progress)
    {
        TDF_LabelSequence labels;
        Transfer(ChangeReader(), 0, document, labels, false, progress);
        // The translator makes a label of each shape in turn, and a shape of each root in turn that it transfers.
        STEPControl_Reader& reader = ChangeReader();
        const Handle(Transfer_TransientProcess)& process = reader.WS()->TransferReader()->TransientProcess();
        std::vector<Root> roots;
        int root = 1;
        for (int shape = 1; shape <= labels.Length(); ++shape) {
            TCollection_ExtendedString product;
            for (; root <= reader.NbRootsForTransfer(); ++root) {
                const Handle(Standard_Transient) entity = reader.RootForTransfer(root);
                if (TransferBRep::ShapeResult(process, entity).IsEqual(reader.Shape(shape))) {
                    product = productNameOf(entity);
                    ++root;
                    break;
                }
            }
            roots.push_back({labels.Value(shape), product});
        }
        return roots;
    }

    // Tells each product of the session's file that refers to a part file that was read, and that the transfer did
    // not make, where a record of a kind that the reader does not know shares the product's shape: it stands where the
    // record that ties that shape to its representation would, and the translator, which finds none, reads no part
    // file for the product and draws nothing of it. A product that has no such record shows nothing and is no loss.
    void tellUnmadeParts(const Handle(XSControl_WorkSession) & session, const std::string& where,
                         std::vector<std::string>& losses) const
    {
        if (session->HGraph().IsNull())
            return;
        const Interface_Graph& graph = session->HGraph()->Graph();
        const auto& model = static_cast<const StepData_StepModel&>(*session->Model());
        const Handle(Transfer_TransientProcess)& process = session->TransferReader()->TransientProcess();
        STEPConstruct_ExternRefs references(session);
        references.LoadExternRefs();
        std::unordered_set<const Standard_Transient*> told;
        for (int i = 1; i <= references.NbExternRefs(); ++i) {
            const Handle(StepBasic_ProductDefinition) definition = references.ProdDef(i);
            const Standard_CString name = references.FileName(i);
            const auto read = name ? m_read.find(name) : m_read.end();
            if (!definition || read == m_read.end() || !read->second.session ||
                !TransferBRep::ShapeResult(process, definition).IsNull() || !told.insert(definition.get()).second)
                continue;
            for (Interface_EntityIterator shape = graph.Sharings(definition); shape.More(); shape.Next()) {
                if (!shape.Value()->IsKind(STANDARD_TYPE(StepRepr_ProductDefinitionShape)))
                    continue;
                for (Interface_EntityIterator each = graph.Sharings(shape.Value()); each.More(); each.Next()) {
                    if (!each.Value()->IsKind(STANDARD_TYPE(StepData_UndefinedEntity)))
                        continue;
                    const std::string product = TCollection_AsciiString(productNameOf(definition)).ToCString();
                    losses.push_back(fmt::format("{}record #{} cannot be read: it is of a kind that the reader does "
                                                 "not know, and {}, which needs it, is left out",
                                                 where, model.IdentLabel(each.Value()),
                                                 product.empty() ? std::string("a product")
                                                                 : fmt::format("the product '{}'", product)));
                    break;
                }
            }
        }
    }

    // Whether the label is that of a part file that was read for a product that the transfer did not make, and that
    // is therefore no root of the file, though nothing holds it.
    bool isUnusedPartFile(const TDF_Label& label, const TDF_LabelIntegerMap& roots) const
    {
        for (NCollection_DataMap<TCollection_AsciiString, Handle(STEPCAFControl_ExternFile)>::Iterator file(
                 ExternFiles());
             file.More(); file.Next()) {
            if (file.Value()->GetLabel() == label)
                return !roots.IsBound(label);
        }
        return false;
    }

private:
    // The product's name, else its identifier, as the translator names the label of its shape.
    TCollection_ExtendedString productNameOf(const Handle(Standard_Transient) & root) const
    {
        const Handle(StepBasic_ProductDefinition) definition = Handle(StepBasic_ProductDefinition)::DownCast(root);
        const Handle(StepBasic_ProductDefinitionFormation) formation = definition ? definition->Formation() : nullptr;
        const Handle(StepBasic_Product) product = formation ? formation->OfProduct() : nullptr;
        if (!product)
            return {};
        Handle(TCollection_HAsciiString) name = product->Name();
        if (!name || name->UsefullLength() == 0)
            name = product->Id();
        return name ? convertName(name->String()) : TCollection_ExtendedString();
    }

    // A part file read and checked, to be weighed and kept: none where it is left out.
    struct Read
    {
        Handle(XSControl_WorkSession) session;
        std::unordered_map<int, ProductPlacing> placings;
        ModelWeigh weight;
        std::vector<PartFile> parts; // each placed as often as this file places it once
        Placed placed{.times = 0};   // by all the files that lead to it
        bool reached = false;        // by a file that is kept
    };

    void placeIn(const PartFile& part)
    {
        Read& read = m_read[part.name];
        addPlacements(read.placed, part.placed);
        read.reached = true;
    }

    static std::string canonical(const std::filesystem::path& path)
    {
        std::error_code unknown;
        return std::filesystem::weakly_canonical(path, unknown).string();
    }

    void leaveOut(const std::string& name, const std::string& why, Handle(TDocStd_Document) & document,
                  std::vector<std::string>& losses)
    {
        losses.push_back(fmt::format("the part file {} is left out: {}", name, why));
        m_read[name] = {};
        // A file of no name cannot be opened: the translator keeps it as one that holds nothing.
        ReadExternFile(name.c_str(), "", document, Message_ProgressRange());
    }

    void read(const PartFile& part, Handle(TDocStd_Document) & document, Deadline& deadline,
              std::vector<std::string>& losses)
    {
        if (!m_named.insert(part.name).second)
            return;
        if (part.itself)
            return leaveOut(part.name, "it is the file that refers to it", document, losses);
        const std::string path = canonical(part.path);
        const Handle(XSControl_WorkSession) session = new XSControl_WorkSession;
        session->SelectNorm("STEP");
        STEPControl_Reader reader(session, false);
        Read& read = m_read[part.name];
        try {
            if (openingOf(part.path).find("ISO-10303-21") == std::string::npos)
                throw GeometryError("it is not a STEP file");
            std::error_code unknown;
            m_bytes += std::filesystem::file_size(part.path, unknown);
            widenToFiles(m_bytes);
            StepChecked checked = loadChecked(reader, part.path, false);
            for (const std::string& note : checked.notes)
                losses.push_back(fmt::format("in the part file {}, {}", part.name, note));
            leaveOutUnreadDocuments(*checked.model);
            read.parts = partFilesOf(session, checked.productPlacings, Placed{});
            read.placings = std::move(checked.productPlacings);
            read.weight = std::move(checked.weight);
        } catch (const GeometryError& error) {
            return leaveOut(part.name, error.what(), document, losses);
        } catch (const Standard_Failure&) {
            return leaveOut(part.name, "it is damaged or incomplete", document, losses);
        }
        deadline.check();
        // The translator would read such files again and again, each time within the last.
        for (const PartFile& inner : read.parts) {
            if (m_leading.contains(canonical(inner.path)))
                return leaveOut(part.name, fmt::format("it refers back to {}, which leads to it", inner.name), document,
                                losses);
        }
        read.session = session;
        m_leading.insert(path);
        // `read` may move as the map grows.
        const std::vector<PartFile> parts = read.parts;
        for (const PartFile& inner : parts)
            this->read(inner, document, deadline, losses);
        m_leading.erase(path);
    }

    // The part files that lead from `name`, each after all that it leads to.
    void orderFrom(const std::string& name, std::unordered_set<std::string>& ordered, std::vector<std::string>& order)
    {
        if (!ordered.insert(name).second)
            return;
        for (const PartFile& inner : m_read[name].parts)
            orderFrom(inner.name, ordered, order);
        order.push_back(name);
    }

    // Weighs a part file as often as the files that lead to it place it, and adds what it places to its part files.
    void weigh(const std::string& name, Handle(TDocStd_Document) & document, std::vector<std::string>& losses)
    {
        Read& read = m_read[name];
        if (!read.session || !read.reached)
            return;
        try {
            kernel::weigh(read.weight, read.placed);
        } catch (const GeometryError& error) {
            return leaveOut(name, error.what(), document, losses);
        }
        for (const PartFile& inner : partFilesOf(read.session, read.placings, read.placed))
            placeIn(inner);
    }

    // Hands the translator each part file that `part` leads to and then `part`, each once.
    void keepFrom(const PartFile& part, std::unordered_set<std::string>& kept, Handle(TDocStd_Document) & document,
                  Deadline& deadline, std::vector<std::string>& losses)
    {
        if (!kept.insert(part.name).second || !m_read[part.name].session)
            return;
        const std::vector<PartFile> parts = m_read[part.name].parts;
        for (const PartFile& inner : parts)
            keepFrom(inner, kept, document, deadline, losses);
        try {
            keep(part, m_read[part.name].session, document, deadline.Start());
        } catch (const Standard_Failure&) {
            return leaveOut(part.name, "it is damaged or incomplete", document, losses);
        }
        deadline.check();
    }

    // Hands the translator the part file as it was checked, with what the checks set aside or left out, under the
    // name that it keeps the file by: the translator's own reading of it would read the file afresh, unchecked.
    void keep(const PartFile& part, const Handle(XSControl_WorkSession) & session, Handle(TDocStd_Document) & document,
              const Message_ProgressRange& progress)
    {
        STEPControl_Reader reader(session, false);
        const Handle(STEPCAFControl_ExternFile) file = new STEPCAFControl_ExternFile;
        file->SetWS(session);
        file->SetName(new TCollection_HAsciiString(part.name.c_str()));
        file->SetLoadStatus(IFSelect_RetDone);
        TDF_LabelSequence labels;
        {
            const PlacingsUnlisted unlisted(*session);
            file->SetTransferStatus(Transfer(reader, 0, document, labels, false, progress));
        }
        m_kept.push_back({part.name, session});
        if (labels.Length() > 0)
            file->SetLabel(labels.Value(1));
        // The translator asks this map, which the reader offers only to be read, for each file before it reads one.
        const_cast<NCollection_DataMap<TCollection_AsciiString, Handle(STEPCAFControl_ExternFile)>&>(ExternFiles())
            .Bind(part.name.c_str(), file);
    }

    std::unordered_set<std::string> m_leading; // the files that lead to the one being read
    std::unordered_set<std::string> m_named;
    std::unordered_map<std::string, Read> m_read;
    std::uintmax_t m_bytes = 0; // of the files read so far
    std::vector<KeptPartFile> m_kept;
};

class StepReader
{
public:
    StepReader(const std::filesystem::path& file, Deadline& deadline)
        : m_fallbackName(file.stem().string()), m_deadline(deadline)
    {
        prepareStepReading();
        PartFilesReader reader;
        // Only shapes, names and colours are wanted; the links of the rest would form cycles that are never freed.
        reader.SetLayerMode(false);
        reader.SetPropsMode(false);
        reader.SetGDTMode(false);
        reader.SetMatMode(false);
        reader.SetViewMode(false);
        StepChecked checked = loadChecked(reader.ChangeReader(), file);
        m_losses = std::move(checked.notes);
        m_commentInString = checked.commentInString;
        const StepData_StepModel& model = *reader.ChangeReader().StepModel();
        reader.readPartFiles(reader.ChangeReader().WS(), checked, m_document, m_deadline, m_losses);
        const int rootsInFile = reader.ChangeReader().NbRootsForTransfer();
        std::vector<PartFilesReader::Root> roots;
        {
            const PlacingsUnlisted unlisted(*reader.ChangeReader().WS());
            roots = reader.transfer(m_document, m_deadline.Start());
        }
        m_deadline.check();
        reader.tellUnmadeParts(reader.ChangeReader().WS(), "", m_losses);
        for (const KeptPartFile& part : reader.kept())
            reader.tellUnmadeParts(part.session, fmt::format("in the part file {}, ", part.name), m_losses);
        keepRoots(reader, roots);
        for (const Root& root : m_roots)
            m_shapes.push_back(share(XCAFDoc_ShapeTool::GetShape(root.label)));
        noteLoss("roots", rootsInFile, reader.ChangeReader().NbShapes());
        noteLoss("solids", countOf<StepShape_ManifoldSolidBrep>(model, checked.followed),
                 distinctCount(m_shapes, TopAbs_SOLID));
        noteLoss("faces", facesInShells(model, checked.followed), distinctCount(m_shapes, TopAbs_FACE));
        const Transfer_TransientProcess& process = *reader.ChangeReader().WS()->TransferReader()->TransientProcess();
        // A model of no records has no graph, and holds no sets or placements.
        const bool graphed = !reader.ChangeReader().WS()->HGraph().IsNull();
        std::vector<std::string> unmade;
        const Counted setEdges = graphed ? tellUnmadeMembers(model, *reader.ChangeReader().WS(), unmade) : Counted{};
        const auto without = [](std::size_t all, std::size_t some) { return all - std::min(all, some); };
        noteLoss("edges",
                 without(countOf<StepShape_Edge, StepShape_OrientedEdge>(model, checked.followed), setEdges.inFile),
                 without(distinctCount(m_shapes, TopAbs_EDGE), setEdges.read));
        m_losses.insert(m_losses.end(), unmade.begin(), unmade.end());
        notePlacementLosses(graphed ? reader.ChangeReader().WS() : nullptr, reader.kept());
        const Counted surfaces = membersOfSets<StepGeom_Surface>(model, process);
        noteLoss("surfaces", surfaces.inFile, surfaces.read);
        m_tessellated = holdsTessellation(model);
        if (m_tessellated)
            m_losses.push_back("the file holds tessellated faces, which the reader does not read");
        m_damaged = firstDamaged(model);
        m_geometry = holdsGeometry(model);
    }

    // What the translator could not read, it leaves out without a word.
    const std::vector<std::string>& losses() const { return m_losses; }

    std::vector<ImportedNode> roots()
    {
        m_deflection = mesh(*makeCompound(m_shapes), m_deadline.Start());
        std::vector<ImportedNode> roots;
        for (const Root& root : m_roots) {
            // A root placed as a reference to another shape holds its own name, not that of the shape.
            ImportedNode node = read(root.label, {}, std::nullopt);
            node.name = root.name ? nameOf(*root.name) : nameOf(root.label);
            addUnlessEmpty(roots, std::move(node));
        }
        // A product whose every curve or face is lost is left out of the tree.
        noteLoss("products", m_parts.Extent(), m_parts.Extent() - m_lostParts.Extent());
        m_bodyNotes.tell(m_losses);
        // What holds tessellated faces fails to load for holding them, and is no more damaged than they are.
        // A comment that the reader takes into a string leaves it reading records otherwise than they are written.
        if (roots.empty() && m_damaged && !m_tessellated && !m_commentInString.empty())
            throw GeometryError(fmt::format("{} has a comment after a string, which the reader reads as part of the "
                                            "string, and {}",
                                            m_commentInString, *m_damaged));
        if (roots.empty() && m_damaged && !m_tessellated)
            throw GeometryError(fmt::format("it is damaged: {}", *m_damaged));
        // The translator takes shapes from products alone, and leaves out those of a representation that no product
        // uses without a word; a product that shows nothing is a loss of its own.
        if (roots.empty() && m_losses.empty() && m_geometry)
            throw GeometryError("none of its geometry belongs to a product");
        return roots;
    }

private:
    // A root of the file, with the name of its product where the label, which one of them names, is another's too.
    struct Root
    {
        TDF_Label label;
        std::optional<TCollection_ExtendedString> name;
    };

    // The document's free shapes, but for part files that no root uses, and every root that is none of them or is
    // made of the same shape as one before it: each as often as the transfer made it. The translator takes a root
    // that another root's shape holds, as a map of its representation, for a part of that one, which leaves it no
    // free shape; and makes one label of the shape of roots that share it, which holds the name of the last of them.
    void keepRoots(const PartFilesReader& reader, const std::vector<PartFilesReader::Root>& roots)
    {
        TDF_LabelIntegerMap made; // how many roots each label is made of
        for (const PartFilesReader::Root& root : roots) {
            if (root.label.IsNull())
                continue;
            if (!made.IsBound(root.label))
                made.Bind(root.label, 0);
            ++made.ChangeFind(root.label);
        }
        TDF_LabelSequence free;
        XCAFDoc_DocumentTool::ShapeTool(m_document->Main())->GetFreeShapes(free);
        TDF_LabelIntegerMap unclaimed; // the free shapes that no root has been read as yet, by their place
        for (const TDF_Label& label : free) {
            if (reader.isUnusedPartFile(label, made))
                continue;
            unclaimed.Bind(label, static_cast<int>(m_roots.size()));
            m_roots.push_back({label, std::nullopt});
        }
        for (const PartFilesReader::Root& root : roots) {
            if (root.label.IsNull())
                continue;
            const std::optional<TCollection_ExtendedString> name =
                made.Find(root.label) > 1 ? std::optional(root.product) : std::nullopt;
            if (const int* place = unclaimed.Seek(root.label)) {
                m_roots[static_cast<std::size_t>(*place)].name = name;
                unclaimed.UnBind(root.label);
            } else {
                m_roots.push_back({root.label, name});
            }
        }
    }

    void noteLoss(const char* kind, std::size_t inFile, std::size_t read)
    {
        if (read < inFile)
            m_losses.push_back(fmt::format("{} of the file's {} {} could not be read", inFile - read, inFile, kind));
    }

    // The placements of the file and of its part files, each counted once however often its file is placed, with the
    // part files where some were lost named, the first few by name; and the damaged records on their roads. A file of
    // no records has no graph, and holds no placements.
    void notePlacementLosses(const Handle(XSControl_WorkSession) & file, const std::vector<KeptPartFile>& parts)
    {
        constexpr std::size_t partsByName = 3;
        const auto placementsOf = [](XSControl_WorkSession& session) {
            return occurrencesOf(*Handle(StepData_StepModel)::DownCast(session.Model()), session.HGraph()->Graph(),
                                 *session.TransferReader()->TransientProcess());
        };
        Counted all = file ? placementsOf(*file) : Counted{};
        std::vector<std::string> inParts;
        std::size_t otherParts = 0, lostInOtherParts = 0;
        DamagedPlacements damaged;
        std::vector<std::string> damages;
        if (file)
            damaged.tell(*file, "", damages);
        for (const KeptPartFile& part : parts) {
            if (part.session->HGraph().IsNull())
                continue;
            const Counted placements = placementsOf(*part.session);
            all.inFile += placements.inFile;
            all.read += placements.read;
            damaged.tell(*part.session, fmt::format("in the part file {}, ", part.name), damages);
            const std::size_t lost = placements.inFile - std::min(placements.inFile, placements.read);
            if (lost == 0)
                continue;
            if (inParts.size() < partsByName) {
                inParts.push_back(fmt::format("{} in the part file {}", lost, part.name));
            } else {
                ++otherParts;
                lostInOtherParts += lost;
            }
        }
        damaged.tellTheRest(damages);
        if (all.read < all.inFile) {
            if (otherParts > 0)
                inParts.push_back(fmt::format("{} in {} more part files", lostInOtherParts, otherParts));
            m_losses.push_back(fmt::format("{} of the file's {} placements could not be read{}", all.inFile - all.read,
                                           all.inFile,
                                           inParts.empty() ? "" : fmt::format(": {}", fmt::join(inParts, ", "))));
        }
        m_losses.insert(m_losses.end(), damages.begin(), damages.end());
    }

    // The colour of an occurrence holds over that of what it places. This recurses once for each level of assembly,
    // on the reading thread's large stack, and the look over the file has refused assemblies too deep for it.
    // Once for each level of assembly; parts are counted once however often they are placed.
    ImportedNode read(const TDF_Label& label, const TopLoc_Location& location, const Color& imposed)
    {
        if (TDF_Label placed; XCAFDoc_ShapeTool::GetReferredShape(label, placed))
            return read(placed, location * XCAFDoc_ShapeTool::GetLocation(label), imposed ? imposed : colorOf(label));

        ImportedNode node{nameOf(label)};
        if (TDF_LabelSequence components; XCAFDoc_ShapeTool::GetComponents(label, components)) {
            for (const TDF_Label& component : components)
                addUnlessEmpty(node.children, read(component, location, imposed));
            return node;
        }
        const std::vector<TopoDS_Shape> bodies = bodiesOf(XCAFDoc_ShapeTool::GetShape(label));
        const gp_Trsf transform = location.Transformation();
        // A product read whole, but placed here beyond single precision, is told as such and not as lost.
        bool placedBeyond = false;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const Color color = imposed ? imposed : colorOfBody(label, bodies[i]);
            if (!isRigid(transform)) {
                addBody(node, bodies[i].Moved(location, false), m_deflection, color, m_deadline, m_bodyNotes);
            } else if (const SharedDescription& description = describedBodiesOf(label, bodies)[i]) {
                const bool moved = !location.IsIdentity();
                placedBeyond =
                    !addPlacement(node,
                                  {description, moved ? matrixOf(transform) : gsc::identityMatrix,
                                   moved ? std::make_shared<const TopLoc_Location>(location) : nullptr, color},
                                  m_deadline, m_bodyNotes) ||
                    placedBeyond;
            }
        }
        m_parts.Add(label);
        if (node.bodies.empty() && !placedBeyond)
            m_lostParts.Add(label);
        return node;
    }

    // Described the first time that the part is placed, and kept for the others.
    const std::vector<SharedDescription>& describedBodiesOf(const TDF_Label& label,
                                                            const std::vector<TopoDS_Shape>& bodies)
    {
        TCollection_AsciiString entry;
        TDF_Tool::Entry(label, entry);
        auto [described, fresh] = m_described.try_emplace(entry.ToCString());
        if (fresh) {
            const std::string name = nameOf(label);
            for (const TopoDS_Shape& body : bodies)
                described->second.push_back(describeBody(name, body, m_deflection, m_deadline, m_bodyNotes));
        }
        return described->second;
    }

    std::string nameOf(const TDF_Label& label) const
    {
        Handle(TDataStd_Name) name;
        return label.FindAttribute(TDataStd_Name::GetID(), name) ? nameOf(name->Get()) : m_fallbackName;
    }

    std::string nameOf(const TCollection_ExtendedString& name) const
    {
        return name.IsEmpty() ? m_fallbackName : TCollection_AsciiString(name).ToCString();
    }

    // The body's own colour, else its part's, else that of its first face that has one.
    Color colorOfBody(const TDF_Label& part, const TopoDS_Shape& body) const
    {
        Color color = colorOfMember(part, body);
        if (!color)
            color = colorOf(part);
        for (TopExp_Explorer face(body, TopAbs_FACE); face.More() && !color; face.Next())
            color = colorOfMember(part, face.Current());
        return color;
    }

    Color colorOfMember(const TDF_Label& part, const TopoDS_Shape& member) const
    {
        TDF_Label label;
        const bool labelled = XCAFDoc_DocumentTool::ShapeTool(m_document->Main())->FindSubShape(part, member, label);
        return labelled ? colorOf(label) : std::nullopt;
    }

    Color colorOf(const TDF_Label& label) const
    {
        const Handle(XCAFDoc_ColorTool) colors = XCAFDoc_DocumentTool::ColorTool(m_document->Main());
        Quantity_Color color;
        if (!colors->GetColor(label, XCAFDoc_ColorSurf, color) && !colors->GetColor(label, XCAFDoc_ColorGen, color))
            return std::nullopt;
        double red = 0, green = 0, blue = 0;
        color.Values(red, green, blue, Quantity_TOC_sRGB);
        const auto byte = [](double share) { return static_cast<std::uint8_t>(std::lround(255 * share)); };
        return gsc::GSCColor{byte(red), byte(green), byte(blue)};
    }

    const std::string m_fallbackName;
    Deadline& m_deadline;
    std::vector<Root> m_roots;
    TDF_LabelMap m_parts, m_lostParts;
    BodyNotes m_bodyNotes;
    std::unordered_map<std::string, std::vector<SharedDescription>> m_described; // by the part's entry
    std::vector<Shape> m_shapes;
    std::vector<std::string> m_losses;
    std::optional<std::string> m_damaged;
    std::string m_commentInString;
    bool m_tessellated = false;
    bool m_geometry = false;
    Handle(TDocStd_Document) m_document = new TDocStd_Document("MDTV-XCAF");
    double m_deflection = 0;
};

// Where the reader cannot make a direction, it stops reading its curve or surface halfway, takes the rest for the next
// entries and gives up on the file's shapes without a word: such a file holds shapes and shows none.
bool declaresShapes(std::string_view text)
{
    constexpr std::string_view table = "\nTShapes ";
    const std::size_t at = text.find(table);
    if (at == std::string_view::npos)
        return false;
    const char* count = text.data() + at + table.size();
    long declared = 0;
    std::from_chars(count, text.data() + text.size(), declared);
    return declared > 0;
}

// Widens the bounds of the read to what walking, meshing and describing the shapes take, or refuses a model beyond
// what the machine has.
void widenToWeight(const BrepWeight& weight)
{
    const auto count = [](std::int64_t value) { return static_cast<std::uint64_t>(value); };
    const ModelWeight model{.bodies = count(weight.bodies), .edgesAndFaces = count(weight.faces) + count(weight.edges)};
    if (const std::optional<std::string> beyond = widenReading(predictedReading(model)))
        throw GeometryError(
            fmt::format("its shapes place faces and edges {} times, which {}", model.edgesAndFaces, *beyond));
}

ImportedFile readBrep(const std::filesystem::path& file, Deadline& deadline)
{
    std::string text = contentsOf(file);
    BrepLook look = checkBrepFile(text);
    const bool holdsShapes = declaresShapes(text);
    // The reader reads the root's location last, as its stream reads a number, which the stream here would take for
    // a damaged file where it fails: the location is written as the reader takes it.
    if (look.rootLocationAt != std::string::npos)
        text.replace(look.rootLocationAt, std::string::npos, fmt::format(" {}\n", look.rootLocation));
    // The reader never looks at the state of its stream, and would go on with garbage when the file ends early.
    std::istringstream stream(std::move(text), std::ios::binary);
    stream.exceptions(std::ios::failbit | std::ios::badbit);
    TopoDS_Shape shape;
    ImportedFile read;
    // The shapes that name a sub-shape by an orientation that the reader does not know, kept for as long as they are
    // looked for.
    ShapeSet oddlyOriented;
    std::vector<Handle(TopoDS_TShape)> oddlyOrientedKept;
    {
        // As BRepTools::Read reads, with what it read checked before anything walks the shapes.
        CheckedBrepShapes shapes(std::move(look.use));
        // The stream fails where the file ends early, and the reader where a shape refers to one that it does not hold.
        const auto safely = [](auto&& step) {
            try {
                step();
            } catch (const GeometryError&) {
                throw;
            } catch (const std::exception&) {
                throw GeometryError("the BREP file is damaged or incomplete");
            } catch (const Standard_Failure&) {
                throw GeometryError("the BREP file is damaged or incomplete");
            }
        };
        safely([&] { shapes.Read(stream, deadline.Start()); });
        deadline.check();
        safely([&] { shapes.Read(shape, stream); });
        shapes.tellUnmade(read.losses);
        widenToWeight(checkBrepShapes(shapes, shape, read.losses));
        for (const int entry : look.oddlyOriented) {
            if (entry <= shapes.NbShapes())
                oddlyOriented.insert(oddlyOrientedKept.emplace_back(shapes.Shape(entry).TShape()).get());
        }
    }

    if (shape.IsNull() && holdsShapes)
        throw GeometryError("the BREP file is damaged: its shapes cannot be read");
    if (shape.IsNull())
        return read;
    const double deflection = mesh(shape, deadline.Start());
    ImportedNode part{file.stem().string()};
    BodyNotes notes;
    for (const TopoDS_Shape& body : bodiesOf(shape))
        addBody(part, body, deflection, std::nullopt, deadline, notes, oddlyOriented);
    addUnlessEmpty(read.roots, std::move(part));
    notes.tell(read.losses);
    return read;
}

ImportedFile readByContent(const std::filesystem::path& file, Deadline& deadline)
{
    const std::string opening = openingOf(file);
    if (opening.empty())
        throw GeometryError("the file is empty");
    if (opening.find("ISO-10303-21") != std::string::npos) {
        StepReader reader(file, deadline);
        return {reader.roots(), reader.losses()};
    }
    if (opening.find("CASCADE Topology") != std::string::npos)
        return readBrep(file, deadline);
    throw GeometryError("it is neither a STEP nor a BREP file");
}

} // namespace

BodyDescription placedDescription(const ImportedNode::Body& body)
{
    BodyDescription placed = *body.description;
    if (!body.location)
        return placed;
    const auto placeAll = [&](gsc::GSCFloatPointList& triples, auto transform) {
        for (QEFFloat3& triple : triples.edit())
            triple = toFloat3(transform(body.placement, toDouble3(triple)));
    };
    placeAll(placed.points, transformPoint);
    placeAll(placed.normals, transformDirection);
    for (Point& vertex : placed.vertices)
        vertex = transformPoint(body.placement, vertex);
    for (BodyDescription::Face& face : placed.faces)
        face.shape = located(face.shape, body.location);
    for (BodyDescription::Edge& edge : placed.edges) {
        edge.shape = located(edge.shape, body.location);
        placeAll(edge.polyline, transformPoint);
    }
    return placed;
}

ImportedFile readFile(const std::filesystem::path& file, std::optional<std::chrono::milliseconds> allowed)
{
    const Silence silence;
    const FaultsAsFailures faults;
    forgetWidening();
    const Handle(Deadline) deadline = new Deadline(file, allowed);
    // Also where the program as a whole runs on a large stack, for callers that read a file on a thread of their own.
    ImportedFile read = onLargeStack<GeometryError>(
        [&] {
            const SignalStack signalStack;
            // The mesher and the healing hand faces and edges out to worker threads, whose stacks run out too.
            const WorkerSignalStacks workerStacks;
            return guarded("the file is damaged or incomplete", [&] { return readByContent(file, *deadline); });
        },
        "there is not the memory to read it");
    if (read.roots.empty() && !read.losses.empty())
        throw GeometryError(fmt::format("none of its geometry can be read: {}", fmt::join(read.losses, "; ")));
    if (read.roots.empty())
        throw GeometryError("the file holds no geometry");
    return read;
}

} // namespace kvr::zolt::host::kernel
