// Reads STEP and BREP files into a tree of assemblies, parts and described bodies.
#include "host/geometry/kernel/occt.h"

#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <Message.hxx>
#include <Quantity_Color.hxx>
#include <STEPCAFControl_Controller.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Iterator.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>

#include <fstream>
#include <iostream>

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

// Each solid, shell, wire and lone vertex is a body; so are all loose faces together, and all loose edges.
std::vector<TopoDS_Shape> bodiesOf(const TopoDS_Shape& shape)
{
    std::vector<TopoDS_Shape> bodies;
    std::vector<Shape> looseFaces, looseEdges;
    TopTools_IndexedMapOfShape seen;
    const std::function<void(const TopoDS_Shape&)> sort = [&](const TopoDS_Shape& member) {
        if (seen.Contains(member))
            return;
        seen.Add(member);
        if (member.ShapeType() == TopAbs_COMPOUND) {
            for (TopoDS_Iterator child(member); child.More(); child.Next())
                sort(child.Value());
        } else if (member.ShapeType() == TopAbs_FACE) {
            looseFaces.push_back(share(member));
        } else if (member.ShapeType() == TopAbs_EDGE) {
            looseEdges.push_back(share(member));
        } else {
            bodies.push_back(member);
        }
    };
    sort(shape);
    for (const std::vector<Shape>* loose : {&looseFaces, &looseEdges}) {
        if (!loose->empty())
            bodies.push_back(*makeCompound(*loose));
    }
    return bodies;
}

void addBody(ImportedNode& part, const TopoDS_Shape& body, double deflection, const Color& color)
{
    BodyDescription description = describe(body, deflection);
    if (!description.faces.empty() || !description.edges.empty() || !description.vertices.empty())
        part.bodies.push_back({std::move(description), color});
}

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
}

class StepReader
{
public:
    explicit StepReader(const std::filesystem::path& file) : m_fallbackName(file.stem().string())
    {
        prepareStepReading();
        STEPCAFControl_Reader reader;
        // Only shapes, names and colours are wanted; the links of the rest would form cycles that are never freed.
        reader.SetLayerMode(false);
        reader.SetPropsMode(false);
        reader.SetGDTMode(false);
        reader.SetMatMode(false);
        reader.SetViewMode(false);
        if (reader.ReadFile(file.c_str()) != IFSelect_RetDone)
            throw GeometryError("the STEP file is damaged or incomplete");
        reader.Transfer(m_document);
    }

    std::vector<ImportedNode> roots()
    {
        TDF_LabelSequence labels;
        XCAFDoc_DocumentTool::ShapeTool(m_document->Main())->GetFreeShapes(labels);
        std::vector<Shape> shapes;
        for (const TDF_Label& label : labels)
            shapes.push_back(share(XCAFDoc_ShapeTool::GetShape(label)));
        m_deflection = mesh(*makeCompound(shapes));

        std::vector<ImportedNode> roots;
        for (const TDF_Label& label : labels)
            addUnlessEmpty(roots, read(label, {}, std::nullopt));
        return roots;
    }

private:
    // The colour of an occurrence holds over that of what it places.
    ImportedNode read(const TDF_Label& label, const TopLoc_Location& location, const Color& imposed) const
    {
        if (TDF_Label placed; XCAFDoc_ShapeTool::GetReferredShape(label, placed))
            return read(placed, location * XCAFDoc_ShapeTool::GetLocation(label), imposed ? imposed : colorOf(label));

        ImportedNode node{nameOf(label)};
        if (TDF_LabelSequence components; XCAFDoc_ShapeTool::GetComponents(label, components)) {
            for (const TDF_Label& component : components)
                addUnlessEmpty(node.children, read(component, location, imposed));
            return node;
        }
        for (const TopoDS_Shape& body : bodiesOf(XCAFDoc_ShapeTool::GetShape(label)))
            addBody(node, body.Moved(location, false), m_deflection, imposed ? imposed : colorOfBody(label, body));
        return node;
    }

    std::string nameOf(const TDF_Label& label) const
    {
        Handle(TDataStd_Name) name;
        if (!label.FindAttribute(TDataStd_Name::GetID(), name) || name->Get().IsEmpty())
            return m_fallbackName;
        return TCollection_AsciiString(name->Get()).ToCString();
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
    Handle(TDocStd_Document) m_document = new TDocStd_Document("MDTV-XCAF");
    double m_deflection = 0;
};

std::vector<ImportedNode> readBrep(const std::filesystem::path& file)
{
    // The reader never looks at the state of its stream, and would go on with garbage when the file ends early.
    std::ifstream stream(file, std::ios::binary);
    stream.exceptions(std::ios::failbit | std::ios::badbit);
    TopoDS_Shape shape;
    try {
        BRepTools::Read(shape, stream, BRep_Builder());
    } catch (const std::exception&) {
        throw GeometryError("the BREP file is damaged or incomplete");
    }

    std::vector<ImportedNode> roots;
    if (shape.IsNull())
        return roots;
    const double deflection = mesh(shape);
    ImportedNode part{file.stem().string()};
    for (const TopoDS_Shape& body : bodiesOf(shape))
        addBody(part, body, deflection, std::nullopt);
    addUnlessEmpty(roots, std::move(part));
    return roots;
}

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

std::vector<ImportedNode> readByContent(const std::filesystem::path& file)
{
    const std::string opening = openingOf(file);
    if (opening.empty())
        throw GeometryError("the file is empty");
    if (opening.find("ISO-10303-21") != std::string::npos)
        return StepReader(file).roots();
    if (opening.find("CASCADE Topology") != std::string::npos)
        return readBrep(file);
    throw GeometryError("it is neither a STEP nor a BREP file");
}

} // namespace

std::vector<ImportedNode> readFile(const std::filesystem::path& file)
{
    const Silence silence;
    std::vector<ImportedNode> roots = guarded("the file is damaged or incomplete", [&] { return readByContent(file); });
    if (roots.empty())
        throw GeometryError("the file holds no geometry");
    return roots;
}

} // namespace kvr::zolt::host::kernel
