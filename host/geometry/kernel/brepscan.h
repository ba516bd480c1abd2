// Looks over a BREP file before and after Open CASCADE reads its tables. The reader allocates whatever a count in the
// file declares, recurses once per level of a composite location's power and of a nested curve or surface, and
// composes locations at a cost that grows with the square of their chains: checkBrepFile looks at the text for that
// alone, word for word as the reader takes it. The reader also takes any number, and a radius of 1e300 or a position
// that is not a number never leaves the mesher or the trimming of a face; checkBrepFile refuses such a number where it
// stands in the text, but for those of the 2D curves, curves and surfaces, which checkBrepShapes judges as the kernel
// built them, and of which checkBrepFile refuses only the bounds of a trimmed one that are not finite, which the
// reader itself does not get past, and for those of the shapes, which cost what needs them. What the reader built is
// then checked as it built it, by checkBrepShapes, before anything walks the shapes or composes their placements: the
// walks cost as much as the shapes are nested and held over, the host looks up the nodes of each triangle unchecked,
// and the mesher follows an edge as far and as often round as it runs; a 2D curve, curve or surface that a shape holds
// and that the kernel cannot take is left out of that shape, as the reader leaves out one that it cannot make. Each
// refusal is a GeometryError that says why.
#pragma once

#include <BRepTools_ShapeSet.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TopoDS_Shape;

namespace kvr::zolt::host::kernel {

// The 2D curves, curves and surfaces of a BREP file that its vertices, edges and faces name, by the numbers that they
// name them by, which are the reader's own: in its tables every entry that it could not make is one and the same.
struct BrepGeometryUse
{
    std::array<std::vector<bool>, 3> named; // of the 2D curves, curves and surfaces, by number less 1
    bool known = false;                     // false where the file was not looked at: every entry counts as named

    bool isNamed(std::size_t table, int number) const
    {
        const std::vector<bool>& of = named[table];
        return !known || (number > 0 && static_cast<std::size_t>(number) <= of.size() && of[number - 1]);
    }
};

// What the look at a BREP file found that its reading needs.
struct BrepLook
{
    // What its shapes name of its curves and surfaces.
    BrepGeometryUse use;
    // The shapes, by their entries in the file, which are the reader's numbers of them, that name a sub-shape by an
    // orientation other than + - i e. The reader then leaves the sub-shape as it made it, forward, so that a wire may
    // run along an edge the wrong way, or an edge start at both its vertices: the faces that hold them are drawn as
    // the mesher meshes them, and their areas weighed against their exact ones.
    std::vector<int> oddlyOriented;
    // Where the word after the root's stands in the text (npos where the reader reads no root), and the location
    // that the reader takes it for. It reads that number as its stream does, the last thing that it reads: a word
    // that is no number is 0, one beyond the range of an int its bound, which names no location either, and where
    // the file ends first it leaves the number unset, which is taken for 0, none, here too.
    std::size_t rootLocationAt = std::string_view::npos;
    int rootLocation = 0;
};

// Throws GeometryError for a file that the reader cannot take safely or that holds a number no model holds; leaves a
// file without the topology header alone, so that the reader says what it says of it.
BrepLook checkBrepFile(std::string_view text);

// The shape set that BRepTools::Read reads into, which reads each 2D curve, curve and surface as the kernel builds it
// before it reads them for good, to find those that it could not make where a shape of the file names them (`use`).
// Reading the three tables twice costs the reader's time for them once more, and no memory: each entry read is let go.
class CheckedBrepShapes : public BRepTools_ShapeSet
{
public:
    explicit CheckedBrepShapes(BrepGeometryUse use = {});
    void ReadGeometry(Standard_IStream& stream, const Message_ProgressRange& progress) override;
    using BRepTools_ShapeSet::ReadGeometry;

    // Adds to `losses` a line for each table of the entries that a shape names and the reader could not make, such as
    // a circle of a negative radius, which it leaves out of those shapes.
    void tellUnmade(std::vector<std::string>& losses) const;

private:
    BrepGeometryUse m_use;
    std::array<std::vector<int>, 3> m_unmade; // of the 2D curves, curves and surfaces, by their entries in the file
};

// What the kernel's algorithms cannot take of a 2D curve, curve or surface as the reader built it, named `name` in
// the line that says so ("the curve of shape 3 has a radius of 1e+300 mm, larger than any model"): a value that no
// model holds, a direction that is not one, or a 2D ellipse flat to the precision of its numbers. None for one that
// they take.
std::optional<std::string> flawOf(const Handle(Geom2d_Curve) & curve, const std::string& name);
std::optional<std::string> flawOf(const Handle(Geom_Curve) & curve, const std::string& name);
std::optional<std::string> flawOf(const Handle(Geom_Surface) & surface, const std::string& name);

// The first few of a list of entries, and how many more, for a line that tells them however many there are.
std::string listedEntries(const std::vector<int>& entries);

// What a BREP model asks of the walks, the meshing and the bodies that follow its reading, from what the reader read.
// Each count is of placed occurrences along the paths from the root, as the walks meet them: a box placed 1,000 times
// is 1,000 bodies of 6 faces each, and an edge shared by two faces counts twice; a compound that holds a shape again in
// the same place adds nothing to draw. Counts stop at 2^62.
struct BrepWeight
{
    std::int64_t bodies = 0; // solids, compsolids, shells, wires and vertices that compounds hold, or the root itself
    std::int64_t faces = 0;
    std::int64_t edges = 0;
    std::int64_t nodes = 0; // of the triangulations of the faces
    // How deep the shapes nest, the root being 1: each walk of Open CASCADE's explorer costs the square of it, at
    // 8.5 s for 100,000 levels.
    std::int64_t depth = 0;
    // Of every shape, as often as the shapes above it hold it, the root included: the steps of each walk.
    std::int64_t occurrences = 0;
    // Of the shapes other than compounds that compounds hold, as often as they are held: each a piece of what is
    // meshed.
    std::int64_t held = 0;
};

// Checks the shapes as the reader read them into `shapes`, with `root` the one it read after them, and gives the
// model's weight, once it has widened the bounds of the read to what the walks over its occurrences take
// (widenReading). Throws GeometryError for shapes that the walks cannot take, or would take longer over than a read
// may, a triangle whose nodes are not those of its triangulation, or an edge that runs along its curve without end, or
// along a 2D curve round that curve or its surface turns more than along its curve in space. Leaves a 2D curve, curve
// or surface that the kernel cannot take (flawOf) out of the shape that holds it, as the reader leaves out one that it
// could not make, and adds a line for them to `losses`. Gives an edge that the file stores as a polygon alone, in
// space or on a triangulation, the curve of degree 1 through the polygon's nodes, which is drawn. Adds to `losses` a
// line for the edges that the reader could make no curve for and that hold no such polygon, which are not drawn.
BrepWeight checkBrepShapes(const BRepTools_ShapeSet& shapes, const TopoDS_Shape& root,
                           std::vector<std::string>& losses);

} // namespace kvr::zolt::host::kernel
