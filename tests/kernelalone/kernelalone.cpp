// Reads a STEP or BREP file with Open CASCADE alone, as its own users read one, and prints what it made of it:
//
//   kernel-alone FILE [--plain]
//
// A STEP file is read by the document reader with names and colours, and the part files of its assemblies, as the
// program reads it (with --plain, by the shape reader alone); a BREP file by the BREP reader. Every root is
// transferred, the shapes are meshed, and one line gives their distinct faces, edges and vertices and the exact area
// of their faces, then the faces that the mesher gave triangles within the range of single precision, in which a
// display keeps its points, their exact area and the area of their triangles:
// `faces=N edges=N vertices=N area=A meshed=N meshedarea=A trianglearea=A`. Nothing guards the read: a file on which
// the kernel crashes, hangs or reads a value that it never set does so here, which is what the tests that run it look
// for.

#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Poly_Triangulation.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <STEPControl_Reader.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>

namespace {

// Told by its opening, as the program tells it: BRepTools::Write starts a file with an empty line, and the version
// line after it.
bool isBrep(const char* file)
{
    std::ifstream in(file, std::ios::binary);
    std::string opening(1024, '\0');
    opening.resize(
        static_cast<std::size_t>(in.read(opening.data(), static_cast<std::streamsize>(opening.size())).gcount()));
    return opening.find("ISO-10303-21") == std::string::npos &&
           (opening.find("DBRep_DrawableShape") != std::string::npos ||
            opening.find("CASCADE Topology") != std::string::npos);
}

TopoDS_Shape readStep(const char* file, bool plain)
{
    if (plain) {
        STEPControl_Reader reader;
        if (reader.ReadFile(file) != IFSelect_RetDone)
            return {};
        reader.TransferRoots();
        return reader.OneShape();
    }
    const Handle(XCAFApp_Application) application = XCAFApp_Application::GetApplication();
    Handle(TDocStd_Document) document;
    application->NewDocument("MDTV-XCAF", document);
    STEPCAFControl_Reader reader;
    reader.SetColorMode(true);
    reader.SetNameMode(true);
    reader.SetLayerMode(false);
    reader.SetPropsMode(false);
    reader.SetGDTMode(false);
    reader.SetMatMode(false);
    reader.SetViewMode(false);
    if (reader.ReadFile(file) != IFSelect_RetDone || !reader.Transfer(document))
        return {};
    TDF_LabelSequence roots;
    XCAFDoc_DocumentTool::ShapeTool(document->Main())->GetFreeShapes(roots);
    TopoDS_Compound all;
    BRep_Builder builder;
    builder.MakeCompound(all);
    for (int i = 1; i <= roots.Length(); ++i)
        builder.Add(all, XCAFDoc_ShapeTool::GetShape(roots.Value(i)));
    return all;
}

int count(const TopoDS_Shape& shape, TopAbs_ShapeEnum kind)
{
    TopTools_IndexedMapOfShape map;
    TopExp::MapShapes(shape, kind, map);
    return map.Extent();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: kernel-alone FILE [--plain]\n");
        return 2;
    }
    const bool plain = argc > 2 && std::string(argv[2]) == "--plain";
    TopoDS_Shape shape;
    if (isBrep(argv[1])) {
        BRep_Builder builder;
        BRepTools::Read(shape, argv[1], builder);
    } else {
        shape = readStep(argv[1], plain);
    }
    if (shape.IsNull()) {
        std::printf("faces=0 edges=0 vertices=0 area=0 meshed=0 meshedarea=0 trianglearea=0\n");
        return 0;
    }
    // Meshed as the program meshes, relative to the model's size, so that the mesher runs on what the reader made.
    Bnd_Box box;
    BRepBndLib::Add(shape, box);
    const double size = box.IsVoid() ? 1 : std::sqrt(box.SquareExtent());
    BRepMesh_IncrementalMesh(shape, std::max(0.001 * size, 1e-7), false, 0.35, false);
    GProp_GProps properties;
    BRepGProp::SurfaceProperties(shape, properties);
    // What a display of the kernel's own draws: the faces that the mesher gave triangles, and their exact area.
    int meshed = 0;
    double triangleArea = 0;
    GProp_GProps drawn;
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(shape, TopAbs_FACE, faces);
    for (int i = 1; i <= faces.Extent(); ++i) {
        TopLoc_Location location;
        const Handle(Poly_Triangulation) triangles = BRep_Tool::Triangulation(TopoDS::Face(faces(i)), location);
        if (triangles.IsNull() || triangles->NbTriangles() == 0)
            continue;
        const gp_Trsf placed = location.Transformation();
        // A display keeps its points in single precision, and draws no face of which a node lies beyond its range.
        const auto drawable = [&](const gp_Pnt& point) {
            constexpr double largest = std::numeric_limits<float>::max();
            return std::abs(point.X()) <= largest && std::abs(point.Y()) <= largest && std::abs(point.Z()) <= largest;
        };
        bool beyond = false;
        for (int node = 1; node <= triangles->NbNodes() && !beyond; ++node)
            beyond = !drawable(triangles->Node(node).Transformed(placed));
        if (beyond)
            continue;
        ++meshed;
        for (int t = 1; t <= triangles->NbTriangles(); ++t) {
            int a = 0, b = 0, c = 0;
            triangles->Triangle(t).Get(a, b, c);
            const gp_Pnt pa = triangles->Node(a).Transformed(placed), pb = triangles->Node(b).Transformed(placed),
                         pc = triangles->Node(c).Transformed(placed);
            triangleArea += gp_Vec(pa, pb).Crossed(gp_Vec(pa, pc)).Magnitude() / 2;
        }
        GProp_GProps face;
        BRepGProp::SurfaceProperties(faces(i), face);
        drawn.Add(face);
    }
    std::printf("faces=%d edges=%d vertices=%d area=%.6g meshed=%d meshedarea=%.6g trianglearea=%.6g\n",
                count(shape, TopAbs_FACE), count(shape, TopAbs_EDGE), count(shape, TopAbs_VERTEX), properties.Mass(),
                meshed, drawn.Mass(), triangleArea);
    return 0;
}
