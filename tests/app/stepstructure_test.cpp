// Runs the real program on STEP files whose records are tied as no valid file's are: in cycles, nested deeper than
// any model, with lists longer than any record holds, with points and units that mean nothing. The files are made
// here from a small seed, a box of 10 by 20 by 30 in a product of its own or at the end of a chain of assemblies.

#include "tests/app/reading.h"
#include "tests/app/stepcases.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;
using testing::HasSubstr;
using namespace kvr::zolt::test::step;

// The parts of a complex entity, each of a kind of its own.
std::string manyParts(std::size_t count)
{
    std::string parts;
    for (std::size_t i = 0; i < count; ++i)
        parts += fmt::format("KIND{}() ", i);
    return parts;
}

// A chain of records, each one of `kind` holding the next, the last a point.
Records chain(std::size_t length, const std::string& kind)
{
    return [=](StepWriter& step) {
        for (std::size_t i = 0; i < length; ++i)
            step.add(fmt::format(fmt::runtime(kind), step.upcoming(1)));
        point(step, 0, 0, 0);
    };
}

// Composite curves, each of one segment along the next, the last a line of length 100 along x.
Records composites(std::size_t depth)
{
    return [=](StepWriter& step) {
        for (std::size_t i = 0; i < depth; ++i) {
            step.add(fmt::format("COMPOSITE_CURVE('',({}),.F.)", step.upcoming(1)));
            step.add(fmt::format("COMPOSITE_CURVE_SEGMENT(.CONTINUOUS.,.T.,{})", step.upcoming(1)));
        }
        step.add("POLYLINE('',(" + step.upcoming(1) + "," + step.upcoming(2) + "))");
        point(step, 0, 0, 0);
        point(step, 100, 0, 0);
    };
}

// A set as the first record, which holds the second.
Records inASet(const Records& records)
{
    return [=](StepWriter& step) {
        step.add("GEOMETRIC_CURVE_SET('',(#2))");
        records(step);
    };
}

class StepStructure : public StepFileTest
{};

// A file of its context alone, or with a plane in a representation of surfaces that no product uses.
std::string withoutProducts(bool plane)
{
    StepWriter step;
    const Context context = contextOf(step, millimetre);
    if (plane) {
        const std::string set =
            step.add("GEOMETRIC_SET(''," + list({step.add("PLANE(''," + context.origin + ")")}) + ")");
        step.add("GEOMETRICALLY_BOUNDED_SURFACE_SHAPE_REPRESENTATION(''," + list({set}) + "," + context.representation +
                 ")");
    }
    return step.text();
}

// The box with its first edge's line made a curve on the first plane, as writers write edges, whose one 2D curve is
// the items of its representation: `items`, among records from #900001 on and the `more` records from #900005 on.
// With `onCylinder` that plane is a cylinder of radius 5 on the same placement.
Seed onFirstEdge(const std::string& items, const std::vector<std::string>& more = {}, bool onCylinder = false)
{
    return {.edit = [=](std::string text) {
        std::smatch edge, plane;
        std::regex_search(text, plane, std::regex(R"((#\d+)=PLANE\(('',#\d+)\))"));
        const std::string surface = plane[1];
        if (onCylinder)
            text.replace(static_cast<std::size_t>(plane.position(0)), plane.length(0),
                         surface + "=CYLINDRICAL_SURFACE(" + plane[2].str() + ",5.)");
        for (std::size_t i = 0; i < more.size(); ++i)
            text.insert(text.rfind("ENDSEC;"), fmt::format("#{}={};\n", 900005 + i, more[i]));
        std::regex_search(text, edge, std::regex(R"(EDGE_CURVE\('',#\d+,#\d+,(#\d+),)"));
        const std::string line = edge[1];
        text.replace(static_cast<std::size_t>(edge.position(1)), line.size(), "#900001");
        return text.insert(text.rfind("ENDSEC;"),
                           "#900001=SURFACE_CURVE(''," + line + ",(#900002),.PCURVE_S1.);\n#900002=PCURVE(''," +
                               surface + ",#900003);\n#900003=DEFINITIONAL_REPRESENTATION('',(" + items +
                               "),#900004);\n#900004=( GEOMETRIC_REPRESENTATION_CONTEXT(2) "
                               "PARAMETRIC_REPRESENTATION_CONTEXT() REPRESENTATION_CONTEXT('','') );\n");
    }};
}

// Each refusal names the record where the cycle closes: the first, in all but the assemblies. The box's representation
// holds the first record of each that the transfer alone follows; the reader checks every edge loop through the ends
// of its edges, which an oriented edge asks of its element, and so Open CASCADE alone crashes on the first two.
TEST_F(StepStructure, RefusesReferencesInACycle)
{
    const auto heldBy = [](int holder, int held) {
        return [=](StepWriter& step, const std::vector<std::string>& definitions) {
            step.add("NEXT_ASSEMBLY_USAGE_OCCURRENCE('X','','',"s + definitions[holder] + "," + definitions[held] +
                     ",$)");
        };
    };
    const std::string cycle = "record #1 leads back to itself";
    Seed seamOnPlane = onFirstEdge(
        "#900005", {"TRIMMED_CURVE('',#900005,(PARAMETER_VALUE(0.)),(PARAMETER_VALUE(1.)),.T.,.PARAMETER.)"});
    // Its second pcurve on the second plane, with the same representation.
    seamOnPlane.edit = [edit = seamOnPlane.edit](const std::string& text) {
        std::string seam = std::regex_replace(edit(text), std::regex(R"(SURFACE_CURVE\(('',#\d+),\(#900002\))"),
                                              "SEAM_CURVE($1,(#900002,#900006)");
        const std::regex plane(R"((#\d+)=PLANE\()");
        const std::sregex_iterator planes(seam.begin(), seam.end(), plane);
        const std::string second = (*std::next(planes))[1];
        return seam.insert(seam.rfind("ENDSEC;"), "#900006=PCURVE(''," + second + ",#900003);\n");
    };
    expect({
        {"edge", {.records = records({"ORIENTED_EDGE('',*,*,#1,.T.)", "EDGE_LOOP('',(#1))"})}, cycle},
        {"edges",
         {.records = records({"ORIENTED_EDGE('',*,*,#2,.T.)", "ORIENTED_EDGE('',*,*,#1,.F.)", "EDGE_LOOP('',(#1))"})},
         cycle},
        {"mapped",
         {.records = records({"MAPPED_ITEM('',#2,#4)", "REPRESENTATION_MAP(#4,#3)", "SHAPE_REPRESENTATION('',(#1),#5)",
                              "CARTESIAN_POINT('',(0.,0.,0.))", "REPRESENTATION_CONTEXT('','')"}),
          .alsoHeld = "#1"},
         cycle},
        {"curveset", {.records = records({"GEOMETRIC_CURVE_SET('',(#1))"}), .alsoHeld = "#1"}, cycle},
        {"sets", {.records = records({"GEOMETRIC_SET('',(#2))", "GEOMETRIC_SET('',(#1))"}), .alsoHeld = "#1"}, cycle},
        // Where a record is damaged, the reader reads on from the next one that it finds.
        {"doublequote",
         {.records = records(
              {"SOME_KIND(\")", "ORIENTED_EDGE('',*,*,#3,.T.)", "ORIENTED_EDGE('',*,*,#2,.F.)", "EDGE_LOOP('',(#2))"})},
         "record #2 leads back to itself"},
        {"nosemicolon",
         {.records = records(
              {"SOME_KIND(1)", "ORIENTED_EDGE('',*,*,#3,.T.)", "ORIENTED_EDGE('',*,*,#2,.F.)", "EDGE_LOOP('',(#2))"}),
          .edit = [](std::string text) { return text.replace(text.find("SOME_KIND(1);"), 13, "SOME_KIND(1)"); }},
         "record #2 leads back to itself"},
        // The 2D curve of an edge on a cylinder that is its own basis, which the transfer reads: Open CASCADE alone
        // crashes on it.
        {"pcurveoncylinder",
         onFirstEdge("#900005",
                     {"TRIMMED_CURVE('',#900005,(PARAMETER_VALUE(0.)),(PARAMETER_VALUE(1.)),.T.,.PARAMETER.)"}, true),
         "record #900005 leads back to itself"},
        // And so does a seam's on a plane: the transfer reads a seam's two pcurves whatever their surfaces, and Open
        // CASCADE alone crashes on it.
        {"seamonplane", seamOnPlane, "record #900005 leads back to itself"},
        {"selfheld", {.occurrences = heldBy(0, 0)}, "leads back to itself"},
        {"eachother", {.levels = 1, .occurrences = heldBy(1, 0)}, "leads back to itself"},
    });
}

// The number of the seed's first record of `type`, such as "#166".
std::string numberOf(const std::string& text, const std::string& type)
{
    std::smatch found;
    std::regex_search(text, found,
                      std::regex(R"((#\d+)=)" + std::regex_replace(type, std::regex(R"([()])"), R"(\$&)")));
    return found[1];
}

// The seed with `listed`, or else the record itself, put first in the list that opens its first record of `type`.
Seed listing(const std::string& type, const std::string& listed = "", Seed seed = {})
{
    seed.edit = [=](std::string text) {
        const std::string number = numberOf(text, type + "("), opening = number + "=" + type + "('',(";
        return text.insert(text.find(opening) + opening.size(), (listed.empty() ? number : listed) + ",");
    };
    return seed;
}

// A record that lists itself where the loader takes no record of its kind leaves itself out of the list, with a check
// message, before anything is transferred, as it does any record of another kind than the list takes, such as a point
// that cannot be read among a shell's faces; a reference that the loader keeps, such as an oriented shell's shell or
// the representation that a mapped item maps, still leads back where it starts, on which Open CASCADE alone never ends
// or crashes. A set of curves that holds a record that cannot be read is left out of its representation's items, and
// a point among them is passed over, as the transfer passes over it. The box of 10 by 20 by 30 has an area of
// 2 (10 * 20 + 20 * 30 + 10 * 30) = 2,200.
TEST_F(StepStructure, FollowsOnlyTheReferencesThatTheLoaderKeeps)
{
    const std::string seed = seedFile({});
    const std::string shell = numberOf(seed, "CLOSED_SHELL(");
    const std::string representation = numberOf(seed, "ADVANCED_BREP_SHAPE_REPRESENTATION(");
    const std::string context = numberOf(seed, "( GEOMETRIC_REPRESENTATION_CONTEXT");
    const std::string origin = numberOf(seed, "AXIS2_PLACEMENT_3D(");
    const std::string damagedPoint = "CARTESIAN_POINT('',(0.,0.,'x'))";
    const auto added = [](const Seed& into, const std::string& records) {
        Seed seeded = into;
        seeded.edit = [=](std::string text) {
            text = into.edit(text);
            return text.insert(text.rfind("ENDSEC;"), records);
        };
        return seeded;
    };
    // A curve on surfaces that lists itself among them, in a set beside the box: the reader keeps the curve and drops
    // the member, with a check message, and the set is left out.
    const auto selfListed = [](const std::string& type) {
        return Seed{.records =
                        records({type + "('',#2,(#1),.PCURVE_S1.)", "LINE('',#3,#4)", "CARTESIAN_POINT('',(0.,0.,0.))",
                                 "VECTOR('',#5,1.)", "DIRECTION('',(1.,0.,0.))", "GEOMETRIC_SET('',(#1))"}),
                    .alsoHeld = "#6"};
    };
    const auto leftOut = [](const std::string& parameter, const std::string& set = "") {
        return "warning: record #1 cannot be read: the parameter '" + parameter +
               "' is missing or of another type, and " + (set.empty() ? "it" : "record " + set + ", which holds it,") +
               " is left out of 'P0'";
    };
    const std::string curveLeftOut = leftOut("associated geometry", "#6");
    Seed edgeOnPcurve =
        onFirstEdge("#900005,#900009", {"LINE('',#900006,#900007)", "CARTESIAN_POINT('',(0.,-30.))",
                                        "VECTOR('',#900008,1.)", "DIRECTION('',(1.,0.))",
                                        "TRIMMED_CURVE('',#900009,(PARAMETER_VALUE(0.)),(PARAMETER_VALUE(1.)),.T.,"
                                        ".PARAMETER.)"});
    edgeOnPcurve.edit = [edit = edgeOnPcurve.edit](const std::string& text) {
        return std::regex_replace(edit(text), std::regex(",#900001,"), ",#900002,");
    };
    const std::string countLeftOut = "warning: record #1 cannot be read: it holds more or fewer parameters than its "
                                     "kind, and record #2, which holds it, is left out of 'P0'";
    // A curve or surface in a set beside the box that is its own position, point or vector, or lists itself among its
    // points: the reader drops the reference and the set is left out.
    const auto inSet = [](std::vector<std::string> geometry) {
        geometry.push_back("GEOMETRIC_SET('',(#1))");
        return Seed{.records = records(geometry), .alsoHeld = "#" + std::to_string(geometry.size())};
    };
    // A record among the box's items, where the transfer reads a placement alone of what is neither shape nor set.
    const auto beside = [](const std::vector<std::string>& geometry) {
        return Seed{.records = records(geometry), .alsoHeld = "#1"};
    };
    const std::string point = "CARTESIAN_POINT('',(0.,0.,0.))", corner = "CARTESIAN_POINT('',(1.,0.,0.))",
                      otherCorner = "CARTESIAN_POINT('',(0.,1.,0.))", farCorner = "CARTESIAN_POINT('',(1.,1.,0.))";
    expect({
        {"shell", listing("CLOSED_SHELL")},
        {"seamcurve", selfListed("SEAM_CURVE"), "", oneBox, curveLeftOut},
        {"intersectioncurve", selfListed("INTERSECTION_CURVE"), "", oneBox, curveLeftOut},
        {"circle", inSet({"CIRCLE('',#1,5.)"}), "", oneBox, leftOut("position", "#2")},
        {"ellipse", inSet({"ELLIPSE('',#1,5.,2.)"}), "", oneBox, leftOut("position", "#2")},
        {"parabola", inSet({"PARABOLA('',#1,5.)"}), "", oneBox, leftOut("position", "#2")},
        {"hyperbola", inSet({"HYPERBOLA('',#1,5.,2.)"}), "", oneBox, leftOut("position", "#2")},
        {"linepoint", inSet({"LINE('',#1,#2)", "VECTOR('',#3,1.)", "DIRECTION('',(1.,0.,0.))"}), "", oneBox,
         leftOut("pnt", "#4")},
        {"linevector", inSet({"LINE('',#2,#1)", point}), "", oneBox, leftOut("dir", "#3")},
        {"polyline", inSet({"POLYLINE('',(#1,#2))", point}), "", oneBox, leftOut("cartesian point", "#3")},
        {"bspline",
         inSet({"B_SPLINE_CURVE_WITH_KNOTS('',1,(#1,#2),.UNSPECIFIED.,.F.,.F.,(2,2),(0.,1.),.UNSPECIFIED.)", point}),
         "", oneBox, leftOut("cartesian point", "#3")},
        {"bezier", inSet({"BEZIER_CURVE('',1,(#1,#2),.UNSPECIFIED.,.F.,.F.)", point}), "", oneBox,
         leftOut("cartesian point", "#3")},
        {"bsplinesurface",
         inSet({"B_SPLINE_SURFACE_WITH_KNOTS('',1,1,((#1,#2),(#3,#4)),.UNSPECIFIED.,.F.,.F.,.F.,(2,2),(2,2),(0.,1.),"
                "(0.,1.),.UNSPECIFIED.)",
                corner, otherCorner, farCorner}),
         "", oneBox, leftOut("cartesian point", "#5")},
        {"rationalbspline",
         inSet({"( BOUNDED_CURVE() B_SPLINE_CURVE(1,(#1,#2),.UNSPECIFIED.,.F.,.F.) "
                "B_SPLINE_CURVE_WITH_KNOTS((2,2),(0.,1.),.UNSPECIFIED.) CURVE() GEOMETRIC_REPRESENTATION_ITEM() "
                "RATIONAL_B_SPLINE_CURVE((1.,1.)) REPRESENTATION_ITEM('') )",
                point}),
         "", oneBox, leftOut("cartesian point", "#3")},
        {"rationalbsplinesurface",
         inSet({"( BOUNDED_SURFACE() B_SPLINE_SURFACE(1,1,((#1,#2),(#3,#4)),.UNSPECIFIED.,.F.,.F.,.F.) "
                "B_SPLINE_SURFACE_WITH_KNOTS((2,2),(2,2),(0.,1.),(0.,1.),.UNSPECIFIED.) "
                "GEOMETRIC_REPRESENTATION_ITEM() RATIONAL_B_SPLINE_SURFACE(((1.,1.),(1.,1.))) REPRESENTATION_ITEM('') "
                "SURFACE() )",
                corner, otherCorner, farCorner}),
         "", oneBox, leftOut("cartesian point", "#5")},
        // A 2D curve that is the pcurve itself: the transfer reads a 2D curve alone there, and makes the edge's again
        // from its line.
        {"pcurve", onFirstEdge("#900002")},
        // A 2D curve on a plane that is its own basis: the transfer makes the edge's again from its line, and never
        // reads it.
        {"pcurveonplane",
         onFirstEdge("#900005",
                     {"TRIMMED_CURVE('',#900005,(PARAMETER_VALUE(0.)),(PARAMETER_VALUE(1.)),.T.,.PARAMETER.)"})},
        // An edge whose geometry is a pcurve alone, whose first item is the edge's line in the plane's parameters: the
        // transfer reads that item alone, and the edge is left without a curve in space.
        {"edgeonpcurve", edgeOnPcurve, "", "bodies=1 faces=6 edges=11 vertices=8 triangles=12 area=2200\n",
         "warning: 1 of the file's 12 edges could not be read"},
        // A curve that is its own basis among one parameter too many: the reader reads none of them. An edge that is
        // its own element so, among the items, the transfer passes over, as it does a point that cannot be read.
        {"trimmedcount", inSet({"TRIMMED_CURVE('',#1,(PARAMETER_VALUE(0.)),(PARAMETER_VALUE(1.)),.T.,.PARAMETER.,1.)"}),
         "", oneBox, countLeftOut},
        {"edgecount", beside({"ORIENTED_EDGE('',*,*,#1,.T.,.T.)"})},
        // A placement that is its own point and directions keeps none of them: Open CASCADE alone crashes on it for
        // the point that it lacks, as on one whose point is left out, and it is left out as that one is.
        {"placement", beside({"AXIS2_PLACEMENT_3D('',#1,#1,#1)"}), "", oneBox, leftOut("location")},
        {"placementwithout", beside({"AXIS2_PLACEMENT_3D('',$,$,$)"}), "", oneBox, leftOut("location")},
        {"loop", listing("EDGE_LOOP")},
        {"representation", listing("ADVANCED_BREP_SHAPE_REPRESENTATION")},
        // The representation of the assembly that holds the box's product.
        {"assembly", listing("SHAPE_REPRESENTATION", "", {.levels = 1})},
        {"damagedface", listing("CLOSED_SHELL", "#1", {.records = records({damagedPoint})})},
        {"damagededge", listing("EDGE_LOOP", "#1", {.records = records({damagedPoint})})},
        {"damageditem", listing("ADVANCED_BREP_SHAPE_REPRESENTATION", "#1", {.records = records({damagedPoint})})},
        // A material's density, as Open CASCADE's writer writes it, in a representation related to the box's.
        {"related",
         added({}, "#900001=REPRESENTATION('density',(#900001)," + context +
                       ");\n#900002=SHAPE_REPRESENTATION_RELATIONSHIP('',''," + representation + ",#900001);\n")},
        // The transfer reads no item of a plain representation, related to the box's or mapped among its items,
        // whatever it holds: an oriented edge that is its own element, a circle that cannot be read, or a solid.
        {"plainrelated",
         added({}, "#900001=REPRESENTATION('',(#900003,#900004,#900005)," + context +
                       ");\n#900002=SHAPE_REPRESENTATION_RELATIONSHIP('',''," + representation +
                       ",#900001);\n#900003=ORIENTED_EDGE('',*,*,#900003,.T.);\n#900004=CIRCLE('',#900004,'r');\n"
                       "#900005=MANIFOLD_SOLID_BREP(''," +
                       shell + ");\n")},
        {"plainmapped", added(listing("ADVANCED_BREP_SHAPE_REPRESENTATION", "#900001"),
                              "#900001=MAPPED_ITEM('',#900002," + origin + ");\n#900002=REPRESENTATION_MAP(" + origin +
                                  ",#900003);\n#900003=REPRESENTATION('',(#900004)," + context +
                                  ");\n#900004=MANIFOLD_SOLID_BREP(''," + shell + ");\n")},
        {"orientedshell",
         {.edit =
              [=](std::string text) {
                  return std::regex_replace(text, std::regex(shell + R"(=CLOSED_SHELL\([^;]*;)"),
                                            shell + "=ORIENTED_CLOSED_SHELL('',*," + shell + ",.T.);");
              }},
         "record " + shell + " leads back to itself"},
        {"mapped",
         added(listing("ADVANCED_BREP_SHAPE_REPRESENTATION", "#900001"), "#900001=MAPPED_ITEM('',#900002," + origin +
                                                                             ");\n#900002=REPRESENTATION_MAP(" +
                                                                             origin + "," + representation + ");\n"),
         "record " + representation + " leads back to itself"},
    });
}

// A set of curves left out for a curve that cannot be read is that one loss: the transfer, which binds the box's
// representation without it, never saw the set, and none of its curves is told again as one the kernel could not make.
TEST_F(StepStructure, TellsASetLeftOutOnce)
{
    std::ofstream(folder / "circle.step", std::ios::binary)
        << seedFile({.records = records({"CIRCLE('',#1,5.)", "GEOMETRIC_SET('',(#1))"}), .alsoHeld = "#2"});
    const kvr::zolt::test::ChildRun run = kvr::zolt::test::readWithHost("circle.step", folder);
    EXPECT_EQ(run.out, oneBox) << run.describe();
    EXPECT_EQ(run.err, "warning: record #1 cannot be read: the parameter 'position' is missing or of another type, and "
                       "record #2, which holds it, is left out of 'P0'\n");
}

// The seed with the first match of `pattern` in its text replaced by `replacement`, in which "$self" stands for the
// number of the record that holds the match and "$1" for its first group.
Seed replacing(const std::string& pattern, const std::string& replacement, Seed seed = {})
{
    seed.edit = [=](std::string text) {
        std::smatch found;
        if (!std::regex_search(text, found, std::regex(pattern)))
            return text;
        const std::size_t at = static_cast<std::size_t>(found.position(0));
        const std::size_t start = text.rfind('#', text.rfind('=', at));
        const std::string self = text.substr(start, text.find('=', start) - start);
        std::string replaced = std::regex_replace(replacement, std::regex(R"(\$self)"), self);
        replaced = std::regex_replace(replaced, std::regex(R"(\$1)"), found.size() > 1 ? found[1].str() : "");
        return text.replace(at, static_cast<std::size_t>(found.length(0)), replaced);
    };
    return seed;
}

// The loader keeps only what a parameter takes: a record that names itself where its parameter takes another kind, or
// a string, is read without it, as Open CASCADE alone reads it, and nothing leads back to where it starts; nor does
// a reference that the loader drops lead on, as an occurrence that relates a direction, or a product's shape that is
// defined by a point. The box of 10 by 20 by 30 has an area of 2,200; its first face, at x = 0, one of 20 by 30 = 600.
TEST_F(StepStructure, ReadsRecordsThatNameThemselvesWhereTheLoaderDropsThem)
{
    const std::string drawn = "is drawn as far as it can be read";
    // The second group of the first match of `pattern` replaced by the origin's point (1) or first direction (2):
    // the origin places the box's shape, and the box in the assembly.
    const auto originInto = [](const std::string& pattern, int which) {
        return [=](std::string text) {
            std::smatch origin, found;
            std::regex_search(text, origin, std::regex(R"(AXIS2_PLACEMENT_3D\('',(#\d+),(#\d+),#\d+\))"));
            const std::string to = origin[which];
            std::regex_search(text, found, std::regex(pattern));
            return text.replace(static_cast<std::size_t>(found.position(2)), static_cast<std::size_t>(found.length(2)),
                                to);
        };
    };
    expect({
        // The face whose plane is its own placement is left out, with the solid's warning.
        {"plane", replacing(R"(PLANE\('',#\d+\))", "PLANE('',$self)"), "",
         "bodies=1 faces=5 edges=12 vertices=8 triangles=10 area=1600\n",
         "warning: 1 of the file's 1 solids could not be read"},
        {"formation", replacing(R"(PRODUCT_DEFINITION\('design','',#\d+,)", "PRODUCT_DEFINITION('design','',$self,"),
         "", oneBox, "the parameter 'formation' is missing or of another type, and a product that needs it " + drawn},
        {"contextunits", replacing(R"(GLOBAL_UNIT_ASSIGNED_CONTEXT\(\()", "GLOBAL_UNIT_ASSIGNED_CONTEXT(($self,")},
        {"namedunit", replacing(R"(NAMED_UNIT\(\*\) PLANE_ANGLE_UNIT)", "NAMED_UNIT($self) PLANE_ANGLE_UNIT")},
        // A reference where a part of a complex record takes a string.
        {"complexname", replacing(R"(REPRESENTATION_CONTEXT\('',''\))", "REPRESENTATION_CONTEXT($self,'')")},
        {"transformation",
         replacing(R"(ITEM_DEFINED_TRANSFORMATION\('','',#\d+,)", "ITEM_DEFINED_TRANSFORMATION('','',$self,",
                   {.levels = 1}),
         "", oneBox,
         "the parameter 'transform item 1' is missing or of another type, and the placement of 'P1' that needs it " +
             drawn},
        {"relationship",
         replacing(R"(REPRESENTATION_RELATIONSHIP_WITH_TRANSFORMATION\(#\d+\))",
                   "REPRESENTATION_RELATIONSHIP_WITH_TRANSFORMATION($self)", {.levels = 1}),
         "", oneBox,
         "the parameter 'transformation operator' is missing or of another type, and the placement of 'P1' that needs "
         "it " +
             drawn},
        // The transfer reads the target of a mapped item as a placement alone, and ignores one that is not.
        {"mappedtarget",
         replacing(R"(MAPPED_ITEM\('',(#\d+),#\d+\))", "MAPPED_ITEM('',$1,$self)", {.nestedMappings = 1})},
        {"occurrence",
         {.levels = 1,
          .times = 2,
          .edit = originInto(
              R"((NEXT_ASSEMBLY_USAGE_OCCURRENCE\('N0'[\s\S]*?NEXT_ASSEMBLY_USAGE_OCCURRENCE\('N0','','',)(#\d+))", 2)},
         "",
         oneBox,
         "'product definition relationship.relating product definition' is missing or of another type"},
        // The shape of the box's product, the second.
        {"shape",
         {.levels = 1,
          .edit = originInto(
              R"((PRODUCT_DEFINITION_SHAPE\('','',#\d+\);[\s\S]*?PRODUCT_DEFINITION_SHAPE\('','',)(#\d+))", 1)},
         "",
         oneBox,
         "'property definition.definition' is missing or of another type"},
    });
}

// A cycle among records that the transfer never reaches is never followed: a material's density in a representation
// that lists itself, as Open CASCADE's writer writes it, a curve and a set of their own, oriented edges, faces and
// shells of their own that no loop holds, curves, surfaces and an oriented shell of their own among the items of the
// box's representation, and a record of a kind that the reader does not know, held beside the box.
TEST_F(StepStructure, OpensCyclesThatTheReaderNeverFollows)
{
    const auto density = [](StepWriter& step, const std::vector<std::string>& definitions) {
        const std::string context = step.add("REPRESENTATION_CONTEXT('','')");
        const std::string property =
            step.add("PROPERTY_DEFINITION('material property','density'," +
                     step.add("PRODUCT_DEFINITION_SHAPE('',''," + definitions.back() + ")") + ")");
        const std::string value = step.upcoming();
        step.add("REPRESENTATION('density',(" + value + ")," + context + ")");
        step.add("PROPERTY_DEFINITION_REPRESENTATION(" + property + "," + value + ")");
    };
    expect({
        {"density", {.occurrences = density}},
        {"trimmed",
         {.records = records({"TRIMMED_CURVE('',#1,(PARAMETER_VALUE(0.)),(PARAMETER_VALUE(1.)),.T.,.PARAMETER.)"})}},
        {"sets", {.records = records({"GEOMETRIC_SET('',(#2))", "GEOMETRIC_SET('',(#1))"})}},
        {"edges", {.records = records({"ORIENTED_EDGE('',*,*,#2,.T.)", "ORIENTED_EDGE('',*,*,#1,.F.)"})}},
        {"face", {.records = records({"ORIENTED_FACE('',*,#1,.T.)", "OPEN_SHELL('',(#1))"})}},
        {"shell", {.records = records({"ORIENTED_CLOSED_SHELL('',*,#1,.T.)", "MANIFOLD_SOLID_BREP('',#1)"})}},
        {"shellitem", {.records = records({"ORIENTED_CLOSED_SHELL('',*,#1,.T.)"}), .alsoHeld = "#1"}},
        // The transfer makes no shape of a curve or a surface among a representation's items.
        {"trimmeditem",
         {.records = records({"TRIMMED_CURVE('',#1,(PARAMETER_VALUE(0.)),(PARAMETER_VALUE(1.)),.T.,.PARAMETER.)"}),
          .alsoHeld = "#1"}},
        {"surfacecurveitem", {.records = records({"SURFACE_CURVE('',#1,(#1),.CURVE_3D.)"}), .alsoHeld = "#1"}},
        {"seamcurveitem", {.records = records({"SEAM_CURVE('',#1,(#2),.CURVE_3D.)", "PLANE('',$)"}), .alsoHeld = "#1"}},
        {"intersectioncurveitem",
         {.records = records({"INTERSECTION_CURVE('',#1,(#2),.CURVE_3D.)", "PLANE('',$)"}), .alsoHeld = "#1"}},
        {"offsetitem",
         {.records = records({"OFFSET_SURFACE('',#2,1.,.F.)", "OFFSET_SURFACE('',#1,1.,.F.)"}), .alsoHeld = "#1"}},
        {"trimmedsurfaceitem",
         {.records = records({"RECTANGULAR_TRIMMED_SURFACE('',#1,0.,1.,0.,1.,.T.,.T.)"}), .alsoHeld = "#1"}},
        {"unknown", {.records = records({"SOME_KIND('',(#1))"}), .alsoHeld = "#1"}},
        // And so, whatever its parts, a complex record of a combination that the reader does not know.
        {"unknowncomplex",
         {.records = records({"( CURVE() GEOMETRIC_REPRESENTATION_ITEM() LINE(#1,#1) REPRESENTATION_ITEM('') )"}),
          .alsoHeld = "#1"}},
        {"unknownpart",
         {.records = records({"( GEOMETRIC_REPRESENTATION_ITEM() REPRESENTATION_ITEM('') SOME_KIND((#1)) )"}),
          .alsoHeld = "#1"}},
        {"unit",
         {.records = records({"( CONVERSION_BASED_UNIT('U',#2) LENGTH_UNIT() NAMED_UNIT(*) )",
                              "LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(1.),#1)",
                              "( GEOMETRIC_REPRESENTATION_CONTEXT(3) GLOBAL_UNIT_ASSIGNED_CONTEXT((#1)) "
                              "REPRESENTATION_CONTEXT('','') )"})}},
    });
}

// Faces of triangles, as later versions of the standard write them, are no damage: the reader does not know them.
TEST_F(StepStructure, TellsTessellatedFacesAsTheReaderLeavesThemOut)
{
    const Records shell =
        records({"COORDINATES_LIST('',3,((0.,0.,0.),(10.,0.,0.),(0.,10.,0.)))",
                 "TRIANGULATED_FACE('',#1,3,((0.,0.,1.)),$,(1,2,3),((1,2,3)))", "TESSELLATED_SHELL('',(#2),$)"});
    const std::string told = "the file holds tessellated faces, which the reader does not read";
    expect({
        {"besidebox", {.records = shell, .alsoHeld = "#3"}, "", oneBox, told},
        {"alone", {.records = shell, .alsoHeld = "#3", .withBox = false}, "none of its geometry can be read: " + told},
        // A part whose shape is made of triangles alone: the records that refer to that shape are sound.
        {"part",
         {.levels = 1,
          .records = shell,
          .alsoHeld = "#3",
          .withBox = false,
          .edit =
              [](std::string text) {
                  return std::regex_replace(text, std::regex("ADVANCED_BREP_SHAPE_REPRESENTATION"),
                                            "TESSELLATED_SHAPE_REPRESENTATION");
              }},
         "none of its geometry can be read: 1 of the file's 1 placements could not be read; " + told +
             "; 1 of the file's 1 products could not be read"},
    });
}

// Each hides a cycle or a multitude of placements from a reading of the bytes that differs from the reader's.
TEST_F(StepStructure, ChecksTheRecordsAsTheReaderReadsThem)
{
    // An edge loop over an edge that is its own element takes the reader down until the stack ends.
    const Records edges = records({"ORIENTED_EDGE('',*,*,#1,.T.)", "EDGE_LOOP('',(#1))"});
    const auto before = [](const std::string& inserted) {
        return [=](std::string text) { return text.insert(text.find("#1="), inserted); };
    };
    const auto lowerCase = [](std::string text) { return text.replace(text.find("DATA;"), 5, "data;"); };
    const std::string cycle = "record #1 leads back to itself";
    expect({
        {"lowercase", {.records = edges, .edit = lowerCase}, cycle},
        {"lowercaseassemblies",
         {.levels = 24, .times = 2, .edit = lowerCase},
         "places 16777216 bodies, which would take about 231.0 GiB, more than the "},
        // The reader ends a string at a quote before a comma, the second of two included.
        {"quote",
         {.records = records(
              {"DESCRIPTIVE_REPRESENTATION_ITEM('x'','')", "ORIENTED_EDGE('',*,*,#2,.T.)", "EDGE_LOOP('',(#2))"})},
         "record #2 leads back to itself"},
        // The reader would read 2^32 + 1 as 1.
        {"wrapped",
         {.records = records({"ORIENTED_EDGE('',*,*,#4294967297,.T.)", "EDGE_LOOP('',(#1))"})},
         "record #1 refers to #4294967297, beyond the 2147483647 records that the STEP reader can number"},
        {"parenthesis", {.records = edges, .edit = before("(\n")}, cycle},
        {"endsec", {.records = edges, .edit = before("ENDSEC\n")}, cycle},
        {"header", {.records = edges, .edit = before("HEADER\n")}, cycle},
        {"word", {.records = edges, .edit = before("WORD\n")}, cycle},
        // Where the section is closed twice, the reader reads the records between.
        {"afterendsec",
         {.edit =
              [](std::string text) {
                  return text.insert(text.rfind("END-ISO"), "#999999=ORIENTED_EDGE('',*,*,#999999,.T.);\n"
                                                            "#1000000=EDGE_LOOP('',(#999999));\nENDSEC;\n");
              }},
         "record #999999 leads back to itself"},
        // The reader takes a number for the record of that number nearest before, else the first after.
        {"definedtwice",
         {.records = records({"CARTESIAN_POINT('',(0.,0.,0.))", "ORIENTED_EDGE('',*,*,#4,.T.)",
                              "ORIENTED_EDGE('',*,*,#2,.T.)", "ORIENTED_EDGE('',*,*,#1,.T.)", "EDGE_LOOP('',(#2))"}),
          .edit = [](std::string text) { return text.replace(text.find("#3="), 3, "#1="); }},
         "record #2 leads back to itself"},
        // Each representation maps the one below twice, 2^24 times in all.
        {"mapped", {.mappings = 24}, "places 16777216 bodies, which would take about 231.0 GiB, more than the "},
    });
}

TEST_F(StepStructure, RefusesNestingDeeperThanTheReaderTakes)
{
    expect({
        // 1 MB of parentheses, one level more than a thirty-second of the stack takes at 128 bytes a level.
        {"parentheses",
         {.records = records({"SOME_KIND(" + repeated("(", 524'288, "") + repeated(")", 524'288, "") + ")"})},
         "record #1 nests parentheses more than 524288 levels deep"},
        {"curvesets",
         {.records = chain(3'000, "GEOMETRIC_CURVE_SET('',({}))"), .alsoHeld = "#1"},
         "record #1 nests sets 3000 levels deep, more than the 413 that can be read in time"},
        // Healing would take a minute over these.
        {"healedsets",
         {.records = chain(800, "GEOMETRIC_CURVE_SET('',({}))"), .alsoHeld = "#1"},
         "record #1 nests sets 800 levels deep, more than the 407 that can be read in time"},
        // Products of one formation, each holding the next below the box's, at some 130 bytes a level.
        {"assembly",
         {.occurrences =
              [](StepWriter& step, const std::vector<std::string>& definitions) {
                  const std::string application = step.add("APPLICATION_CONTEXT('')");
                  const std::string context = step.add("PRODUCT_DEFINITION_CONTEXT(''," + application + ",'')");
                  const std::string formation = step.add(
                      "PRODUCT_DEFINITION_FORMATION('',''," +
                      step.add("PRODUCT('C','C','',(" + step.add("PRODUCT_CONTEXT(''," + application + ",'')") + "))") +
                      ")");
                  std::string holder = definitions.back();
                  for (int level = 0; level < 30'000; ++level) {
                      const std::string held = step.add("PRODUCT_DEFINITION('',''," + formation + "," + context + ")");
                      step.add("NEXT_ASSEMBLY_USAGE_OCCURRENCE('','','', " + holder + "," + held + ",$)");
                      holder = held;
                  }
              }},
         "record #16 holds assemblies 30000 levels deep, more than the 23112 that can be read"},
        // Each level holding the next twice over places the box 2^24 times.
        {"twiceover", {.levels = 24, .times = 2}, "places 16777216 bodies, which would take about 231.0 GiB"},
        // The reader checks an edge loop through the ends of its edges, which each oriented edge asks of its element,
        // but for the point, which the last edge does not take as its element: 21 MB that take a few seconds to parse.
        {"orientededges",
         {.records = chain(524'289, "ORIENTED_EDGE('',*,*,{},.T.)"),
          .edit =
              [](std::string text) { return text.insert(text.rfind("ENDSEC;"), "#2000000=EDGE_LOOP('',(#1));\n"); }},
         "record #2000000 nests its references 524290 levels deep, more than the 524288 that can be read",
         "",
         "",
         std::chrono::seconds(30) * kvr::zolt::test::sanitizerSlowdown},
    });
}

// The box red, and styled again by a chain of `count` styles, each overriding the one before.
Seed overridingStyles(int count)
{
    return {.occurrences =
                [=](StepWriter& step, const std::vector<std::string>&) {
                    const std::string colour = step.add("COLOUR_RGB('',1.,0.,0.)");
                    const std::string area =
                        step.add("FILL_AREA_STYLE('',(" + step.add("FILL_AREA_STYLE_COLOUR(''," + colour + ")") + "))");
                    const std::string side =
                        step.add("SURFACE_SIDE_STYLE('',(" + step.add("SURFACE_STYLE_FILL_AREA(" + area + ")") + "))");
                    const std::string style = step.add("PRESENTATION_STYLE_ASSIGNMENT((" +
                                                       step.add("SURFACE_STYLE_USAGE(.BOTH.," + side + ")") + "))");
                    std::vector<std::string> styled{step.add("STYLED_ITEM('',(" + style + "),#SOLID)")};
                    for (int i = 0; i < count; ++i)
                        styled.push_back(
                            step.add("OVER_RIDING_STYLED_ITEM('',(" + style + "),#SOLID," + styled.back() + ")"));
                    step.add("MECHANICAL_DESIGN_GEOMETRIC_PRESENTATION_REPRESENTATION(''," + list(styled) +
                             ",#CONTEXT)");
                },
            .edit =
                [](std::string text) {
                    const auto numberBefore = [&](const std::string& record) {
                        const std::size_t at = text.find(record);
                        return text.substr(text.rfind('#', at), at - text.rfind('#', at));
                    };
                    const std::string solid = numberBefore("=MANIFOLD_SOLID_BREP(");
                    const std::string context = numberBefore("=( GEOMETRIC_REPRESENTATION_CONTEXT");
                    for (const auto& [name, number] : {std::pair{"#SOLID", solid}, std::pair{"#CONTEXT", context}}) {
                        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name))
                            text.replace(at, std::string_view(name).size(), number);
                    }
                    return text;
                }};
}

// Beside the box, a lone point, or a wire of one straight edge. Colours are read one style at a time, however deep
// their overriding goes.
TEST_F(StepStructure, OpensTheDeepestNestingThatItTakes)
{
    const std::string boxAndPoint = "bodies=2 faces=6 edges=12 vertices=9 triangles=12 area=2200\n";
    const std::string boxAndLine = "bodies=2 faces=6 edges=13 vertices=10 triangles=12 area=2200\n";
    expect({
        {"assembly", {.levels = 10'000}},
        // 2^13 - 1 placements in all, 4,096 of them of the box.
        {"twiceover", {.levels = 12, .times = 2}, "", "bodies=4096 faces=24576 edges=49152 vertices=32768 .*\n"},
        {"curvesets", {.records = chain(250, "GEOMETRIC_CURVE_SET('',({}))"), .alsoHeld = "#1"}, "", boxAndPoint},
        {"composite", {.records = inASet(composites(20'000)), .alsoHeld = "#1"}, "", boxAndLine},
        {"mapped", {.mappings = 3}, "", "bodies=8 faces=48 edges=96 vertices=64 triangles=96 area=17600\n"},
        {"mappedinturn", {.nestedMappings = 1'000}},
        {"parentheses",
         {.records = records({"SOME_KIND(" + repeated("(", 100'000, "") + repeated(")", 100'000, "") + ")"})}},
        {"overriding", overridingStyles(2'000)},
        // 101 parts of 101 boxes each, 10,201 boxes of area 2,200; under the address sanitizer, which reads and
        // draws them some five times as slowly as a release build, 51 parts of 51, 2,601 boxes.
        kvr::zolt::test::sanitizerSlowdown == 1
            ? Case{"wide",
                   {.levels = 2, .times = 101},
                   "",
                   "bodies=10201 faces=61206 edges=122412 vertices=81608 triangles=122412 area=2\\.24422e\\+07\n"}
            : Case{"wide",
                   {.levels = 2, .times = 51},
                   "",
                   "bodies=2601 faces=15606 edges=31212 vertices=20808 triangles=31212 area=5722200\n"},
    });
}

// Representations mapped one into the next widen the bounds of the read to what they cost, at 84 bytes and 0.4 us for
// the square of their depth, and are refused where the machine has not that: 3,000 levels, which Open CASCADE alone
// reads in 1.7 s at 0.7 GiB, beyond the bounds of a file of their size, are read; 7,000 levels take 84 * 7,000^2
// bytes, 3.8 GiB, and 96,000 levels 0.4 us * 96,000^2 = 3,686.4 s, more than the hour.
TEST_F(StepStructure, ReadsRepresentationsMappedInTurnAsFarAsTheMachineHas)
{
    const std::vector<std::tuple<int, std::string, std::string>> layouts{
        {3'000, "LUMIVANE_MEMORY_AVAILABLE_MIB=16384", oneBox},
        {7'000, "LUMIVANE_MEMORY_AVAILABLE_MIB=2048",
         "maps representations 7000 levels deep, which would take about 3.8 GiB, more than the 2.0 GiB of memory "
         "available"},
        {96'000, "LUMIVANE_MEMORY_AVAILABLE_MIB=1048576",
         "maps representations 96000 levels deep, which would take about 3687 s, more than the hour that a read may "
         "take"},
    };
    std::vector<kvr::zolt::test::ChildRun> runs(layouts.size());
    for (const auto& [depth, environment, refusal] : layouts)
        std::ofstream(folder / fmt::format("mapped{}.step", depth), std::ios::binary)
            << seedFile({.nestedMappings = depth});
    kvr::zolt::test::inParallel(layouts.size(), [&](std::size_t i) {
        const auto& [depth, environment, refusal] = layouts[i];
        runs[i] =
            kvr::zolt::test::runChild({LUMIVANE_HOST, fmt::format("mapped{}.step", depth), "--do", "stats"}, folder,
                                      kvr::zolt::test::readingTimeLimit, {environment, "ASAN_OPTIONS=detect_leaks=0"});
    });
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const auto& [depth, environment, refusal] = layouts[i];
        const std::string file = fmt::format("mapped{}.step", depth);
        if (refusal == oneBox) {
            EXPECT_EQ(runs[i].status, 0) << runs[i].describe();
            EXPECT_EQ(runs[i].out, oneBox) << runs[i].describe();
            EXPECT_EQ(runs[i].err, "") << runs[i].describe();
            continue;
        }
        EXPECT_TRUE(kvr::zolt::test::isRefusal(runs[i], file)) << runs[i].describe();
        EXPECT_THAT(runs[i].err, HasSubstr(refusal)) << runs[i].describe();
        // The 20 MB of the deepest take some seconds to parse and check.
        const std::chrono::seconds within(depth > 10'000 ? 30 : 10);
        EXPECT_LT(runs[i].ran(), within * kvr::zolt::test::sanitizerSlowdown) << runs[i].describe();
    }
}

// A faceted prism of `sides` sides, its faces bounded by polygons, as the first records of a file; the solid is the
// last of them, and what the seed's representation holds beside the box.
Seed besideAFacetedPrism(int sides)
{
    std::vector<std::string> texts;
    const auto add = [&](const std::string& text) {
        texts.push_back(text);
        return "#" + std::to_string(texts.size());
    };
    std::vector<std::string> bottom, top;
    for (int i = 0; i < sides; ++i) {
        const double angle = 2 * std::numbers::pi * i / sides;
        bottom.push_back(add(fmt::format("CARTESIAN_POINT('',({},{},0.))", std::cos(angle), std::sin(angle))));
        top.push_back(add(fmt::format("CARTESIAN_POINT('',({},{},1.))", std::cos(angle), std::sin(angle))));
    }
    const std::string plane = add("PLANE('',#" + std::to_string(texts.size() + 2) + ")");
    add("CARTESIAN_POINT('',(0.,0.,0.))");
    add("AXIS2_PLACEMENT_3D('',#" + std::to_string(texts.size()) + ",$,$)");
    std::vector<std::string> faces;
    const auto face = [&](const std::vector<std::string>& corner) {
        const std::string bound = add("FACE_OUTER_BOUND(''," + add("POLY_LOOP(''," + list(corner) + ")") + ",.T.)");
        faces.push_back(add("FACE_SURFACE('',(" + bound + ")," + plane + ",.T.)"));
    };
    face(bottom);
    face(top);
    for (int i = 0; i < sides; ++i)
        face({bottom[i], bottom[(i + 1) % sides], top[(i + 1) % sides], top[i]});
    const std::string solid = add("FACETED_BREP(''," + add("CLOSED_SHELL(''," + list(faces) + ")") + ")");
    return {.records = records(texts), .alsoHeld = solid};
}

// However they multiply, bodies that would take more memory than any machine here has are counted and refused before
// any is made, with what they would take: 24 levels of assemblies that each hold the next twice, 2,250,000 boxes in a
// small assembly whose part is related to a second box eight times over, each time shown as a body of its own, and a
// faceted prism of 400 sides, whose 2,400 corner each begin an edge, mapped 262,144 times beside the box.
TEST_F(StepStructure, RefusesMoreBodiesThanTheMachineHasTheMemoryFor)
{
    Seed faceted = besideAFacetedPrism(400);
    faceted.mappings = 18;
    const auto started = std::chrono::steady_clock::now();
    expect({
        {"faceted", faceted, "places 524288 bodies, which would take about 40.4 GiB, more than the "},
        {"doublings",
         {.levels = 24, .times = 2},
         "record #16 places 16777216 bodies, which would take about 231.0 GiB, more than the "},
        {"related",
         {.levels = 2, .times = 1500, .relationships = std::vector(8, false)},
         "places 20250000 bodies, which would take about 278.8 GiB, more than the "},
    });
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

// An assembly of products whose parts are in files of their own beside it, each of them named as the file that holds
// it and placed `times` times, each placement 20 along x from the one before; the product of the file named
// `shapeless` has no shape.
std::string assemblyOfPartFiles(const std::vector<std::string>& files, const std::string& shapeless = "", int times = 1)
{
    StepWriter step;
    const Context context = contextOf(step, millimetre);
    const auto product = [&](const std::string& name, const std::string& document, bool shaped = true) {
        const std::string formation =
            step.add("PRODUCT_DEFINITION_FORMATION('',''," +
                     step.add("PRODUCT('" + name + "','" + name + "','',(" + context.product + "))") + ")");
        const std::string definition =
            document.empty() ? step.add("PRODUCT_DEFINITION('design',''," + formation + "," + context.definition + ")")
                             : step.add("PRODUCT_DEFINITION_WITH_ASSOCIATED_DOCUMENTS('design',''," + formation + "," +
                                        context.definition + ",(" + document + "))");
        const std::string shape = step.add("PRODUCT_DEFINITION_SHAPE('',''," + definition + ")");
        const std::string representation =
            step.add("SHAPE_REPRESENTATION('',(" + context.origin + ")," + context.representation + ")");
        if (shaped)
            step.add("SHAPE_DEFINITION_REPRESENTATION(" + shape + "," + representation + ")");
        return std::pair(definition, representation);
    };
    const auto [assembly, assemblyShape] = product("Assembly", "");
    const std::string kind = step.add("DOCUMENT_TYPE('')");
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string document = step.add("DOCUMENT('" + files[i] + "','" + files[i] + "',''," + kind + ")");
        const auto [part, partShape] = product(fs::path(files[i]).stem().string(), document, files[i] != shapeless);
        for (int time = 0; time < times; ++time) {
            const std::size_t placed = i * static_cast<std::size_t>(times) + static_cast<std::size_t>(time);
            const std::string occurrence =
                step.add(fmt::format("NEXT_ASSEMBLY_USAGE_OCCURRENCE('N{}','','',{},{},$)", placed, assembly, part));
            const std::string target = step.add("AXIS2_PLACEMENT_3D(''," + point(step, 20.0 * placed, 0, 0) + "," +
                                                direction(step, 0, 0, 1) + "," + direction(step, 1, 0, 0) + ")");
            const std::string placing =
                step.add("ITEM_DEFINED_TRANSFORMATION('',''," + context.origin + "," + target + ")");
            const std::string relationship =
                step.add("( REPRESENTATION_RELATIONSHIP('',''," + partShape + "," + assemblyShape +
                         ") REPRESENTATION_RELATIONSHIP_WITH_TRANSFORMATION(" + placing +
                         ") SHAPE_REPRESENTATION_RELATIONSHIP() )");
            step.add("CONTEXT_DEPENDENT_SHAPE_REPRESENTATION(" + relationship + "," +
                     step.add("PRODUCT_DEFINITION_SHAPE('',''," + occurrence + ")") + ")");
        }
    }
    return step.text();
}

// A part file: the box, red, in a product of that name.
std::string partFile(const std::string& name)
{
    Seed seed = overridingStyles(0);
    seed.edit = [edit = seed.edit, name](std::string text) {
        return edit(text.replace(text.find("'P0','P0'"), 9, "'" + name + "','" + name + "'"));
    };
    return seedFile(seed);
}

// The assembly opens from the files beside it however it is named, by a plain name in its folder or by a path, with
// each part's name; a part file that is missing, or one that is refused, is told by its name, and the other part
// opens.
// The translator is handed each part file as it was checked: a colour that it cannot read is left out of the part,
// told with the part file's name, where the translator's own reading of the file would end the whole read.
TEST_F(StepStructure, ReadsAPartFileAsItWasChecked)
{
    std::ofstream(folder / "assembly.stp", std::ios::binary) << assemblyOfPartFiles({"bracket.stp", "plate.stp"});
    std::ofstream(folder / "bracket.stp", std::ios::binary) << partFile("bracket");
    std::string plate = partFile("plate");
    plate.replace(plate.find("COLOUR_RGB('',1.,0.,0.)"), 23, "COLOUR_RGB('',1.,-1.,0.)");
    std::ofstream(folder / "plate.stp", std::ios::binary) << plate;
    const kvr::zolt::test::ChildRun run = kvr::zolt::test::runChild({LUMIVANE_HOST, "assembly.stp", "--do", "stats"},
                                                                    folder, kvr::zolt::test::readingTimeLimit);
    EXPECT_EQ(run.out, "bodies=2 faces=12 edges=24 vertices=16 triangles=24 area=4400\n") << run.describe();
    EXPECT_THAT(run.err, testing::MatchesRegex("warning: in the part file plate.stp, record #[0-9]+ has a colour "
                                               "component of -1, which no colour has, and the colour is left out\n"))
        << run.describe();
}

// A part file is read within the bounds of a read of all the files together: a plate written with 100,000 points
// that nothing uses (4 MB) takes more memory to read than the small assembly alone may, with its bounds cut to a
// twentieth (13 MiB), and opens within those of both files (217 MiB).
TEST_F(StepStructure, ReadsPartFilesWithinTheBoundsOfAllTheFiles)
{
    std::ofstream(folder / "assembly.stp", std::ios::binary) << assemblyOfPartFiles({"bracket.stp", "plate.stp"});
    std::ofstream(folder / "bracket.stp", std::ios::binary) << partFile("bracket");
    std::string plate = partFile("plate");
    std::string points;
    for (int i = 0; i < 100'000; ++i)
        points += fmt::format("#{}=CARTESIAN_POINT('',(1.,2.,3.));\n", 900'000 + i);
    plate.insert(plate.rfind("ENDSEC;"), points);
    std::ofstream(folder / "plate.stp", std::ios::binary) << plate;
    const kvr::zolt::test::ChildRun run =
        kvr::zolt::test::runChild({LUMIVANE_HOST, "assembly.stp", "--do", "stats"}, folder,
                                  kvr::zolt::test::readingTimeLimit, {"LUMIVANE_MEMORY_BOUND_SCALE=0.05"});
    EXPECT_EQ(run.out, "bodies=2 faces=12 edges=24 vertices=16 triangles=24 area=4400\n") << run.describe();
    EXPECT_EQ(run.err, "") << run.describe();
}

// A part that an assembly places many times from a file of its own is weighed as often as it is placed, as the same
// board in one file is: a prism of 100 faces placed 1,000 times is predicted to take 1,000 times 13 KiB and 688 faces
// and edges at 49 B, 45 MiB, whether the prism is in the assembly's file or beside it; and a box and a prism mapped
// 2^12 times in a part file placed 256 times, 4311 s, as 2^20 times in one file. So a board of 400 placements opens
// from the two files within bounds cut to a tenth of the time and a quarter of the memory (1.5 s and 64 MiB), widened
// to what its weigh predicts, as it does from one file; weighed once, it would run over them.
TEST_F(StepStructure, WeighsAPartFileAsOftenAsItIsPlaced)
{
    struct Layout
    {
        std::string name;
        std::vector<std::pair<std::string, std::string>> files; // the first is opened
        std::vector<std::string> environment;
        std::string expected;
    };
    const auto board = [](int count) { return wideAssembly({.count = count, .prismSides = 98, .columns = 20}); };
    const std::string prismPart = wideAssembly({.prismSides = 98});
    const std::string memory = "LUMIVANE_MEMORY_AVAILABLE_MIB=35";
    const std::string prisms = "places 1000 bodies, which would take about 45 MiB, more than the 35 MiB of memory "
                               "available";
    const std::string hour = "places 2097152 bodies, which would take about 4311 s, more than the hour that a read may "
                             "take";
#ifdef __SANITIZE_ADDRESS__
    constexpr int opened = 50;
    const std::vector<std::string> tight;
#else
    constexpr int opened = 400;
    const std::vector<std::string> tight{"LUMIVANE_TIME_BOUND_SCALE=0.1", "LUMIVANE_MEMORY_BOUND_SCALE=0.25"};
#endif
    const std::string counts = fmt::format("bodies={} faces={} ", opened, opened * 100);
    const std::vector<Layout> layouts{
        {"one", {{"one.stp", board(1000)}}, {memory}, prisms},
        {"two",
         {{"two.stp", assemblyOfPartFiles({"prism.stp"}, "", 1000)}, {"prism.stp", prismPart}},
         {memory},
         "the part file prism.stp is left out: "},
        {"mapped",
         {{"mapped.stp", assemblyOfPartFiles({"doubled.stp"}, "", 256)},
          {"doubled.stp", seedFile({.mappings = 12, .records = prism(98), .alsoHeld = "#1"})}},
         {"LUMIVANE_MEMORY_AVAILABLE_MIB=1048576"},
         "the part file doubled.stp is left out: "},
        // Placed 400 times in each of two part files: 800 times, where 1000 are above.
        {"twice",
         {{"twice.stp", assemblyOfPartFiles({"left.stp", "right.stp"})},
          {"left.stp", assemblyOfPartFiles({"prism.stp"}, "", 400)},
          {"right.stp", assemblyOfPartFiles({"prism.stp"}, "", 400)},
          {"prism.stp", prismPart}},
         {memory},
         "the part file prism.stp is left out: "},
        {"board", {{"board.stp", board(opened)}}, tight, counts},
        {"split",
         {{"split.stp", assemblyOfPartFiles({"part.stp"}, "", opened)}, {"part.stp", prismPart}},
         tight,
         counts},
    };
    std::vector<kvr::zolt::test::ChildRun> runs(layouts.size());
    for (const Layout& layout : layouts) {
        for (const auto& [file, text] : layout.files)
            std::ofstream(folder / file, std::ios::binary) << text;
    }
    kvr::zolt::test::inParallel(layouts.size(), [&](std::size_t i) {
        std::vector<std::string> environment = layouts[i].environment;
        environment.push_back("ASAN_OPTIONS=detect_leaks=0");
        runs[i] = kvr::zolt::test::runChild({LUMIVANE_HOST, layouts[i].files[0].first, "--do", "stats"}, folder,
                                            kvr::zolt::test::readingTimeLimit, environment);
    });
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const kvr::zolt::test::ChildRun& run = runs[i];
        if (layouts[i].expected.starts_with("bodies=")) {
            EXPECT_EQ(run.status, 0) << layouts[i].name << ": " << run.describe();
            EXPECT_THAT(run.out, testing::StartsWith(layouts[i].expected)) << layouts[i].name;
            EXPECT_EQ(run.err, "") << layouts[i].name << ": " << run.describe();
            continue;
        }
        EXPECT_TRUE(kvr::zolt::test::isRefusal(run, layouts[i].files[0].first)) << run.describe();
        EXPECT_THAT(run.err, HasSubstr(layouts[i].expected)) << run.describe();
        EXPECT_LT(run.ran(), std::chrono::seconds(10) * kvr::zolt::test::sanitizerSlowdown) << run.describe();
    }
    EXPECT_THAT(runs[1].err, HasSubstr(prisms)) << runs[1].describe();
    EXPECT_THAT(runs[2].err, HasSubstr(hour)) << runs[2].describe();
    EXPECT_THAT(runs[3].err,
                HasSubstr("prism.stp is left out: record #16 places 800 bodies, which would take about 36 MiB, more "
                          "than the 35 MiB of memory available"))
        << runs[3].describe();
}

// The placements held in part files are counted with the assembly's, once for each file however often it is placed,
// and those lost are told with the part file that holds them, as are the damaged records that cost them: half of 16
// boxes placed in one part file, beside a box of its own in another.
TEST_F(StepStructure, TellsThePlacementsLostInAPartFile)
{
    std::ofstream(folder / "assembly.stp", std::ios::binary) << assemblyOfPartFiles({"left.stp", "right.stp"});
    std::ofstream(folder / "left.stp", std::ios::binary) << wideAssembly({.count = 16, .damagedEvery = 2});
    std::ofstream(folder / "right.stp", std::ios::binary) << partFile("right");
    const kvr::zolt::test::ChildRun run =
        kvr::zolt::test::runChild({LUMIVANE_HOST, "assembly.stp", "--do", "stats"}, folder,
                                  kvr::zolt::test::readingTimeLimit, {"ASAN_OPTIONS=detect_leaks=0"});
    EXPECT_EQ(run.out, "bodies=9 faces=54 edges=108 vertices=72 triangles=108 area=19800\n") << run.describe();
    std::string expected = "warning: 8 of the file's 18 placements could not be read: 8 in the part file left.stp\n";
    // An occurrence of the part file is 9 records from #176 on, the last of them the one written damaged.
    for (const int occurrence : {1, 3, 5})
        expected += fmt::format("warning: in the part file left.stp, record #{} cannot be read: the parameter "
                                "'represented product relation' is missing or of another type, and a placement "
                                "between 'P' and 'A' that needs it is left out\n",
                                176 + 9 * occurrence + 8);
    expected += "warning: 5 more records that cannot be read are needed by placements or products: 5 left out\n";
    EXPECT_EQ(run.err, expected) << run.describe();
}

// A part file of thousands of placements is transferred as the same assembly in a file of its own is, without the
// search through every placement at each of them: 5,000 boxes take 2 s either way, where the search alone would take
// the part file 13 s.
TEST_F(StepStructure, ReadsAPartFileOfThousandsOfPlacementsAsItsOwnFile)
{
    constexpr int count = kvr::zolt::test::sanitizerSlowdown > 1 ? 1'000 : 5'000;
    std::ofstream(folder / "top.stp", std::ios::binary) << assemblyOfPartFiles({"board.stp"});
    std::ofstream(folder / "board.stp", std::ios::binary) << wideAssembly({.count = count});
    std::vector<kvr::zolt::test::ChildRun> runs(2);
    kvr::zolt::test::inParallel(runs.size(), [&](std::size_t i) {
        runs[i] = kvr::zolt::test::runChild({LUMIVANE_HOST, i == 0 ? "top.stp" : "board.stp", "--do", "stats"}, folder,
                                            kvr::zolt::test::readingTimeLimit, {"ASAN_OPTIONS=detect_leaks=0"});
    });
    for (const kvr::zolt::test::ChildRun& run : runs) {
        EXPECT_EQ(run.status, 0) << run.describe();
        EXPECT_THAT(run.out, testing::StartsWith(fmt::format("bodies={} faces={} ", count, 6 * count)))
            << run.describe();
        EXPECT_EQ(run.err, "") << run.describe();
    }
    EXPECT_LT(runs[0].processor.count(), 1.5 * runs[1].processor.count() + 0.5) << runs[0].describe() << "\n"
                                                                                << runs[1].describe();
}

TEST_F(StepStructure, OpensAnAssemblyWhosePartsAreInFilesBesideIt)
{
    const fs::path models = folder / "models";
    fs::create_directories(models);
    std::ofstream(models / "assembly.stp", std::ios::binary) << assemblyOfPartFiles({"bracket.stp", "plate.stp"});
    std::ofstream(models / "bracket.stp", std::ios::binary) << partFile("bracket");
    const auto open = [&](const std::string& file) {
        const bool plain = file.find('/') == std::string::npos;
        return kvr::zolt::test::runChild({LUMIVANE_HOST, file, "--do", "tree; stats"}, plain ? models : folder,
                                         kvr::zolt::test::readingTimeLimit);
    };
    const std::string twoBoxes = "bodies=2 faces=12 edges=24 vertices=16 triangles=24 area=4400\n";
    const auto plate = [&](const std::string& text) { std::ofstream(models / "plate.stp", std::ios::binary) << text; };
    plate(partFile("plate"));
    for (const std::string& named : std::vector<std::string>{
             "assembly.stp", "models/assembly.stp", "./models/../models/assembly.stp", models / "assembly.stp"}) {
        const kvr::zolt::test::ChildRun run = open(named);
        EXPECT_EQ(run.status, 0) << run.describe();
        EXPECT_THAT(run.out, HasSubstr("INSTANCE \"bracket\"")) << named;
        EXPECT_THAT(run.out, HasSubstr("INSTANCE \"plate\"")) << named;
        EXPECT_THAT(run.out, testing::EndsWith(twoBoxes)) << named;
        EXPECT_EQ(run.err, "") << named;
    }
    // Names are followed from the folder of the file that names them, `..` and absolute names too; a pipe, a device
    // and a folder are not opened, and each is told.
    fs::create_directories(models / "sub");
    fs::create_directories(folder / "shared");
    std::ofstream(models / "sub" / "nut.stp", std::ios::binary) << partFile("nut");
    std::ofstream(folder / "shared" / "washer.stp", std::ios::binary) << partFile("washer");
    std::ofstream(folder / "shared" / "pin.stp", std::ios::binary) << partFile("pin");
    std::ofstream(models / "followed.stp", std::ios::binary)
        << assemblyOfPartFiles({"sub/nut.stp", "../shared/washer.stp", (folder / "shared" / "pin.stp").string()});
    const kvr::zolt::test::ChildRun followed = open("models/followed.stp");
    EXPECT_THAT(followed.out, testing::EndsWith("bodies=3 faces=18 edges=36 vertices=24 triangles=36 area=6600\n"))
        << followed.describe();
    EXPECT_EQ(followed.err, "") << followed.describe();
    ASSERT_EQ(mkfifo((models / "pipe.stp").c_str(), 0600), 0);
    std::ofstream(models / "special.stp", std::ios::binary)
        << assemblyOfPartFiles({"bracket.stp", "pipe.stp", "/dev/zero", "sub"});
    const kvr::zolt::test::ChildRun special = open("models/special.stp");
    EXPECT_THAT(special.out, testing::EndsWith("bodies=1 faces=6 edges=12 vertices=8 triangles=12 area=2200\n"))
        << special.describe();
    for (const char* told : {"pipe.stp is left out: it is not an ordinary file",
                             "/dev/zero is left out: it is not an ordinary file", "sub is left out: it is a directory"})
        EXPECT_THAT(special.err, HasSubstr(fmt::format("warning: the part file {}\n", told))) << special.describe();
    EXPECT_LT(special.ran(), std::chrono::seconds(10)) << special.describe();
    // Each part file's colour is the part's: a good part of the picture is the red of the faces lit from the front.
    const kvr::zolt::test::ChildRun drawn = kvr::zolt::test::runChild(
        {LUMIVANE_HOST, "models/assembly.stp", "--png", "parts.png"}, folder, kvr::zolt::test::readingTimeLimit);
    EXPECT_EQ(drawn.status, 0) << drawn.describe();
    int width = 0, height = 0, channels = 0;
    const std::unique_ptr<unsigned char, decltype(&stbi_image_free)> picture(
        stbi_load((folder / "parts.png").c_str(), &width, &height, &channels, 3), &stbi_image_free);
    ASSERT_TRUE(picture);
    std::size_t red = 0;
    for (int pixel = 0; pixel < width * height; ++pixel) {
        const unsigned char* rgb = picture.get() + 3 * pixel;
        red += rgb[0] > 200 && rgb[1] < 40 && rgb[2] < 40 ? 1 : 0;
    }
    EXPECT_GT(red, static_cast<std::size_t>(width * height / 20));
    const std::string oneBoxLeft = "bodies=1 faces=6 edges=12 vertices=8 triangles=12 area=2200\n";
    // Whether the assembly is opened itself or as a part file of another.
    const auto expectLeftOut = [&](const std::string& why) {
        for (const char* file : {"models/assembly.stp", "models/top.stp"}) {
            const kvr::zolt::test::ChildRun run = open(file);
            EXPECT_EQ(run.status, 0) << run.describe();
            EXPECT_THAT(run.out, HasSubstr("INSTANCE \"bracket\"")) << run.describe();
            EXPECT_THAT(run.out, testing::EndsWith(oneBoxLeft)) << run.describe();
            EXPECT_THAT(run.err, HasSubstr("warning: the part file " + why)) << run.describe();
            EXPECT_LT(run.ran(), std::chrono::seconds(10)) << run.describe();
        }
    };
    // Part files of part files, each checked in turn.
    std::ofstream(models / "top.stp", std::ios::binary) << assemblyOfPartFiles({"assembly.stp"});
    const kvr::zolt::test::ChildRun nested = open("models/top.stp");
    EXPECT_THAT(nested.out, testing::EndsWith(twoBoxes)) << nested.describe();
    EXPECT_EQ(nested.err, "") << nested.describe();
    // The translator reads no file for a product that has no shape, and shows nothing of it.
    std::ofstream(models / "shapeless.stp", std::ios::binary)
        << assemblyOfPartFiles({"bracket.stp", "plate.stp"}, "plate.stp");
    const kvr::zolt::test::ChildRun shapeless = open("models/shapeless.stp");
    EXPECT_THAT(shapeless.out, testing::EndsWith(oneBoxLeft)) << shapeless.describe();
    EXPECT_EQ(shapeless.err, "") << shapeless.describe();
    EXPECT_THAT(shapeless.out, testing::Not(HasSubstr("INSTANCE \"plate\""))) << shapeless.describe();
    // Nor for one whose shape a record of a kind that the reader does not know ties to its representation, which is
    // told; nor where the product names its part file by a record that the file lacks, on which the translator
    // faults: it is taken out of the product's list, and told.
    const std::string twoParts = assemblyOfPartFiles({"bracket.stp", "plate.stp"});
    struct Damaged
    {
        std::string file, pattern, by, told;
    };
    for (const Damaged& damaged : std::vector<Damaged>{
             {"unknowntie.stp", R"(#43=SHAPE_DEFINITION_REPRESENTATION\()", "#43=FOO_BAR(",
              "warning: record #43 cannot be read: it is of a kind that the reader does not know, and the product "
              "'plate', which needs it, is left out\n"},
             {"nodocument.stp", R"(,\(#37\)\);)", ",(#99999));", "warning: record #40 cannot be read: "}}) {
        std::ofstream(models / damaged.file, std::ios::binary)
            << std::regex_replace(twoParts, std::regex(damaged.pattern), damaged.by);
        const kvr::zolt::test::ChildRun run = open("models/" + damaged.file);
        EXPECT_EQ(run.status, 0) << run.describe();
        EXPECT_THAT(run.out, testing::EndsWith(oneBoxLeft)) << run.describe();
        EXPECT_THAT(run.err, HasSubstr(damaged.told)) << run.describe();
    }
    fs::remove(models / "plate.stp");
    expectLeftOut("plate.stp is left out: there is no such file");
    // A file of another kind, which the translator's reader cannot parse.
    plate("ISO 10303 is the standard of this file's format, which it is not written in.\n");
    expectLeftOut("plate.stp is left out: it is not a STEP file");
    plate(
        seedFile({.records = records({"SOME_KIND(" + repeated("(", 524'289, "") + repeated(")", 524'289, "") + ")"})}));
    expectLeftOut("plate.stp is left out: record #1 nests parentheses more than 524288 levels deep");
    // A part file that refers back to the assembly, which the translator alone reads again within itself without end.
    plate(assemblyOfPartFiles({"assembly.stp"}));
    expectLeftOut("plate.stp is left out: it refers back to assembly.stp, which leads to it");
    // An assembly that names itself as the file of one of its parts.
    std::ofstream(models / "assembly.stp", std::ios::binary) << assemblyOfPartFiles({"bracket.stp", "assembly.stp"});
    const kvr::zolt::test::ChildRun itself = open("models/assembly.stp");
    EXPECT_THAT(itself.out, testing::EndsWith(oneBoxLeft)) << itself.describe();
    EXPECT_THAT(itself.err,
                HasSubstr("warning: the part file assembly.stp is left out: it is the file that refers to it"))
        << itself.describe();
}

// The program reads on the one large stack that it runs on: a limit of its address space that leaves room for one such
// stack, and not for two, opens a small file.
TEST_F(StepStructure, OpensASmallFileUnderALimitOfAddressSpace)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve far more address space than such a limit allows";
#endif
    constexpr std::uint64_t addressSpace = std::uint64_t{7} << 29; // 3.5 GiB
    std::ofstream(folder / "box.step", std::ios::binary) << seedFile({});
    const kvr::zolt::test::ChildRun run = kvr::zolt::test::runChild(
        {"/usr/bin/prlimit", fmt::format("--as={}", addressSpace), LUMIVANE_HOST, "box.step", "--do", "stats"}, folder,
        kvr::zolt::test::readingTimeLimit);
    EXPECT_EQ(run.out, oneBox) << run.describe();
    EXPECT_EQ(run.status, 0) << run.describe();
}

// 500 lists of 1,000 items ask more of the reader than a small file may, but each is read in a moment.
TEST_F(StepStructure, OpensALargeFileOfManyListsOfModerateLength)
{
    expect({{"moderatelists", {.records = records(std::vector(500, "SOME_KIND((" + repeated("0.5", 1'000) + "))"))}}});
}

TEST_F(StepStructure, RefusesRecordsLongerThanTheReaderTakesInTime)
{
    const std::string lists = "its lists are longer than the STEP reader can take in time (record #1)";
    expect({
        {"shell",
         {.records = records({"CLOSED_SHELL('',(" + repeated("#2", 120'000) + "))", "CARTESIAN_POINT('',(0.,0.,0.))"})},
         lists},
        {"unknown",
         {.records = records({"SOME_KIND((" + repeated("#2", 120'000) + "))", "CARTESIAN_POINT('',(0.,0.,0.))"})},
         lists},
        {"unclosed",
         {.records = records({"SOME_KIND((" + repeated("#2", 120'000), "CARTESIAN_POINT('',(0.,0.,0.))"})},
         lists},
        {"parts", {.records = records({"( " + manyParts(20'000) + ")"})}, lists},
        // The translator takes the first three coordinates of a point, and an unused one costs nothing.
        {"point", {.records = records({"CARTESIAN_POINT('',(" + repeated("1.", 10'000) + "))"})}, "", oneBox},
        {"string",
         {.records = records({"PRODUCT('" + std::string(33'000, 'x') + "','','',())"})},
         "record #1 holds a string or a word longer than the STEP reader can take"},
    });
}

// A point that no entity can hold is read as the reader reads it, or taken as missing where the reader fails on it, and
// the box beside it is shown.
TEST_F(StepStructure, ReadsPointsThatNoEntityCanHoldAsTheReaderDoes)
{
    const std::string broken = "the reader finds the syntax broken in one place of the file, the first on line 8";
    expect({
        {"four", {.records = records({"CARTESIAN_POINT('',(0.,0.,0.,1.))"})}, "", oneBox},
        {"letters", {.records = records({"CARTESIAN_POINT('',(0.,abc,0.))"})}, "", oneBox, broken},
        {"infinity", {.records = records({"CARTESIAN_POINT('',(INF,0.,0.))"})}, "", oneBox, broken},
        {"nothing", {.records = records({"CARTESIAN_POINT('',(0.,$,0.))"})}, "", oneBox},
    });
}

// An inch is 25.4 mm: the box's area grows by its square. A unit so small that the box's edges are shorter than the
// kernel's tolerance of 1e-7 mm is read as Open CASCADE alone reads it: those edges are left out, and the faces that
// they bound keep no bounds and no mesh.
TEST_F(StepStructure, RefusesLengthUnitsThatCannotConvert)
{
    const auto inches = [](const std::string& factor) {
        return Seed{.lengthUnit = "#1",
                    .records = records({"( CONVERSION_BASED_UNIT('INCH',#2) LENGTH_UNIT() NAMED_UNIT(*) )",
                                        "LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(" + factor + "),#3)", millimetre})};
    };
    const std::string noSize = "the length unit of record #1 has no positive finite size";
    const std::string pico = "( LENGTH_UNIT() NAMED_UNIT(*) SI_UNIT(.PICO.,.METRE.) )";
    // Of 1e-8 by 2e-8 by 3e-8 mm, every edge is lost, and with it the solid; each face is drawn alone, or would be.
    const std::string noEdges = "1 of the file's 1 solids could not be read; 12 of the file's 12 edges could not be "
                                "read; 1 of the file's 1 products could not be read; the face of a body of 'P0' could "
                                "not be meshed and is not drawn";
    const std::string nothing = "none of its geometry can be read: " + noEdges;
    expect({
        {"atto", {.lengthUnit = "( LENGTH_UNIT() NAMED_UNIT(*) SI_UNIT(.ATTO.,.METRE.) )"}, nothing},
        {"pico", {.lengthUnit = pico}, nothing},
        // Two points beside the box are drawn.
        {"picopoints",
         {.lengthUnit = pico,
          .records = records(
              {"CARTESIAN_POINT('',(0.,0.,0.))", "CARTESIAN_POINT('',(10.,20.,30.))", "GEOMETRIC_SET('',(#1,#2))"}),
          .alsoHeld = "#3"},
         "",
         "bodies=2 faces=0 edges=0 vertices=2 triangles=0 area=0\n",
         "warning: 3 more bodies have 3 faces in all that could not be meshed and are not drawn\n"},
        {"zero", inches("0."), noSize},
        {"negative", inches("-25.4"), noSize},
        {"beyond", inches("1.E400"), noSize},
        // The reader flags the unit for its dimensions, written derived, which the transfer does not read.
        {"tiny", inches("1.E-12"), nothing},
        // Of 1e-7 by 2e-7 by 3e-7 mm, the four edges along x, and the four faces on them: 2 * 2e-7 * 3e-7 left.
        {"tenth", inches("1.E-8"), "", "bodies=1 faces=2 edges=8 vertices=4 triangles=4 area=1.2e-13\n",
         "warning: 4 of the 6 faces of a body of 'P0' could not be meshed and are not drawn\n"},
        {"inch", inches("25.4"), "", "bodies=1 faces=6 edges=12 vertices=8 triangles=12 area=1419352\n"},
    });
}

// 5,000 contexts name a unit that 400 units of one millimetre each define, one in terms of the next: each unit's size
// is worked out once.
TEST_F(StepStructure, OpensManyContextsOfALongChainOfUnitsInAMoment)
{
    constexpr int units = 400, contexts = 5'000;
    const Records chain = [](StepWriter& step) {
        std::string unit = step.add(millimetre);
        for (int i = 0; i < units; ++i) {
            const std::string measure = step.add("LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(1.)," + unit + ")");
            unit = step.add("( CONVERSION_BASED_UNIT('U'," + measure + ") LENGTH_UNIT() NAMED_UNIT(*) )");
        }
        for (int i = 0; i < contexts; ++i)
            step.add("( GEOMETRIC_REPRESENTATION_CONTEXT(3) GLOBAL_UNIT_ASSIGNED_CONTEXT((" + unit +
                     ")) REPRESENTATION_CONTEXT('','') )");
    };
    const auto started = std::chrono::steady_clock::now();
    expect({{"unitchain", {.lengthUnit = "#" + std::to_string(2 * units + 1), .records = chain}}});
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

// The second box is 1 by 2 by 3, of area 22.
TEST_F(StepStructure, TellsRelationshipsThatRepeatAnother)
{
    const std::string once = "bodies=2 faces=12 edges=24 vertices=16 triangles=24 area=2222\n";
    const std::string twice = "bodies=3 faces=18 edges=36 vertices=24 triangles=36 area=2244\n";
    const std::string told = "1 of the file's 2 relationships between shapes repeat another";
    expect({
        {"once", {.relationships = {false}}, "", once},
        {"eachway", {.relationships = {false, true}}, "", twice, told},
        {"sameway", {.relationships = {false, false}}, "", twice, told},
        {"toitself",
         {.edit =
              [](std::string text) {
                  const std::size_t end = text.find("=ADVANCED_BREP_SHAPE_REPRESENTATION(");
                  const std::string box = text.substr(text.rfind('#', end), end - text.rfind('#', end));
                  return text.insert(text.rfind("ENDSEC;"),
                                     "#999999=SHAPE_REPRESENTATION_RELATIONSHIP('',''," + box + "," + box + ");\n");
              }},
         "",
         "bodies=3 faces=18 edges=36 vertices=24 triangles=36 area=6600\n",
         "1 of the file's 1 relationships between shapes relate a shape to itself, and it is shown twice more for "
         "each"},
        // Three more representations of the box's solid in a chain, each related twice to the one before: the reader
        // shows twice what is related to the product's shape, and follows the chain no further.
        {"chain",
         {.edit =
              [](std::string text) {
                  const std::size_t end = text.find("=ADVANCED_BREP_SHAPE_REPRESENTATION(");
                  std::string before = text.substr(text.rfind('#', end), end - text.rfind('#', end));
                  const std::size_t items = text.find("(#", end) + 1, close = text.find(");", end);
                  const std::string solid = text.substr(items, text.find(',', items) - items);
                  const std::string context =
                      text.substr(text.rfind(',', close) + 1, close - text.rfind(',', close) - 1);
                  std::string chain;
                  for (int link = 0; link < 3; ++link) {
                      const std::string shape = fmt::format("#{}", 999'900 + 3 * link);
                      chain += shape + "=SHAPE_REPRESENTATION('',(" + solid + ")," + context + ");\n";
                      for (int again = 1; again <= 2; ++again)
                          chain += fmt::format("#{}=SHAPE_REPRESENTATION_RELATIONSHIP('','',{},{});\n",
                                               999'900 + 3 * link + again, before, shape);
                      before = shape;
                  }
                  return text.insert(text.rfind("ENDSEC;"), chain);
              }},
         "",
         "bodies=3 faces=18 edges=36 vertices=24 triangles=36 area=6600\n",
         "3 of the file's 6 relationships between shapes repeat another"},
    });
}

// The reader takes a doubled quote before a parenthesis for the end of the string, and leaves out the product.
TEST_F(StepStructure, TellsWhatTheReaderCannotParse)
{
    const auto named = [](const std::string& name) {
        return [=](std::string text) { return text.replace(text.find("'P0','P0'"), 9, name + "," + name); };
    };
    expect({
        {"bracket",
         {.edit = named("'Bracket (rev ''A'')'")},
         "",
         oneBox,
         "the reader finds the syntax broken in one place of the file, the first on line 21"},
        {"quoted", {.edit = named("'Bracket ''A'''")}},
        // A word that is no value for a multiplicity of a B-spline surface costs the surface, told with the line.
        {"flag",
         {.records = records({"GEOMETRIC_SET('',(#2))", "RECTANGULAR_TRIMMED_SURFACE('',#3,0.,1.,0.,1.,.T.,.T.)",
                              "B_SPLINE_SURFACE_WITH_KNOTS('',1,1,((#4,#5),(#6,#7)),.UNSPECIFIED.,.F.,.F.,.F.,(2,nan),"
                              "(2,2),(0.,1.),(0.,1.),.UNSPECIFIED.)",
                              "CARTESIAN_POINT('',(0.,0.,0.))", "CARTESIAN_POINT('',(0.,1.,0.))",
                              "CARTESIAN_POINT('',(1.,0.,0.))", "CARTESIAN_POINT('',(1.,1.,1.))"}),
          .alsoHeld = "#1"},
         "",
         oneBox,
         "the reader finds the syntax broken in one place of the file, the first on line 10"},
    });
}

TEST_F(StepStructure, SaysWhichRecordIsDamaged)
{
    const auto damaged = [](std::string text) {
        const std::size_t solid = text.find("MANIFOLD_SOLID_BREP('box',");
        return text.insert(solid + std::string_view("MANIFOLD_SOLID_BREP('box',").size(), "5,");
    };
    expect({{"solid", {.edit = damaged}, "it is damaged: record #"}});
}

// The box in a product of its own, "Box", and a second product, "Copy", whose representation maps the box's once: from
// the origin to an axis placement at `x` along x, or from a point, a map that the translator reads as one that moves
// nothing.
std::string boxAndItsMap(double x, bool fromAPoint)
{
    StepWriter step;
    const Context context = contextOf(step, millimetre);
    const auto product = [&](const std::string& name, const std::string& representation) {
        const std::string formation =
            step.add("PRODUCT_DEFINITION_FORMATION('',''," +
                     step.add("PRODUCT('" + name + "','" + name + "','',(" + context.product + "))") + ")");
        const std::string definition =
            step.add("PRODUCT_DEFINITION('design',''," + formation + "," + context.definition + ")");
        step.add("SHAPE_DEFINITION_REPRESENTATION(" + step.add("PRODUCT_DEFINITION_SHAPE('',''," + definition + ")") +
                 "," + representation + ")");
    };
    const std::string boxed = step.add("ADVANCED_BREP_SHAPE_REPRESENTATION('',(" + box(step, {10, 20, 30}) + "," +
                                       context.origin + ")," + context.representation + ")");
    product("Box", boxed);
    if (!fromAPoint) {
        product("Copy", mappedAt(step, context, boxed, {x}));
        return step.text();
    }
    const std::string map = step.add("REPRESENTATION_MAP(" + point(step, 0, 0, 0) + "," + boxed + ")");
    const std::string target = step.add("AXIS2_PLACEMENT_3D(''," + point(step, x, 0, 0) + "," +
                                        direction(step, 0, 0, 1) + "," + direction(step, 1, 0, 0) + ")");
    product("Copy", step.add("SHAPE_REPRESENTATION('',(" + step.add("MAPPED_ITEM(''," + map + "," + target + ")") +
                             "," + context.origin + ")," + context.representation + ")"));
    return step.text();
}

// A product whose shape another product maps is drawn as well as the map's copy of it, each under its own name: two
// boxes of 2200, the copy moved as the map moves it, 40 from the box where it is moved by 50.
TEST_F(StepStructure, DrawsAProductThatAnotherMapsBesideTheCopy)
{
    const struct
    {
        std::string name;
        double x;
        bool fromAPoint;
        std::string distance;
    } cases[] = {
        {"inplace", 0, false, "distance=0 "},
        {"moved", 50, false, "distance=40 from=\\((10|50),.*\\) to=\\((50|10),.*"},
        // Both products then have the one shape, which the translator keeps under one name.
        {"frompoint", 50, true, "distance=0 "},
    };
    const auto open = [&](const std::string& file, const std::string& commands) {
        const kvr::zolt::test::ChildRun run = kvr::zolt::test::runChild({LUMIVANE_HOST, file, "--do", commands}, folder,
                                                                        kvr::zolt::test::readingTimeLimit);
        EXPECT_EQ(run.status, 0) << run.describe();
        EXPECT_EQ(run.err, "") << file;
        return run.out;
    };
    for (const auto& [name, x, fromAPoint, distance] : cases) {
        const std::string file = name + ".step";
        std::ofstream(folder / file, std::ios::binary) << boxAndItsMap(x, fromAPoint);
        const std::string tree = open(file, "tree; stats");
        EXPECT_THAT(tree, testing::ContainsRegex("INSTANCE \"Box\"[^\n]*\n +BODY")) << file;
        EXPECT_THAT(tree, testing::ContainsRegex("INSTANCE \"Copy\"[^\n]*\n +BODY")) << file;
        EXPECT_THAT(tree, testing::EndsWith("bodies=2 faces=12 edges=24 vertices=16 triangles=24 area=4400\n")) << file;
        std::istringstream listed(open(file, "list bodies"));
        std::vector<std::string> bodies;
        for (std::string id, tag; listed >> id >> tag;)
            bodies.push_back(id);
        ASSERT_EQ(bodies.size(), 2u) << file;
        EXPECT_THAT(open(file, "measure " + bodies[0] + " " + bodies[1]), testing::ContainsRegex("^" + distance))
            << file;
    }
}

// The reader takes shapes from products alone; points, directions and frames show nothing.
TEST_F(StepStructure, SaysWhetherTheGeometryThatNoProductShowsIsThere)
{
    const auto file = [](bool plane) {
        return Seed{.edit = [=](const std::string&) { return withoutProducts(plane); }};
    };
    expect({
        {"unusedplane", file(true), "none of its geometry belongs to a product"},
        {"framesonly", file(false), "the file holds no geometry"},
    });
}

} // namespace
