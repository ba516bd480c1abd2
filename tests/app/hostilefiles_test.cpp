// Runs the real program on files written as a hostile or careless writer would: a STEP data section that holds no
// record that the reader takes, references of topology to records that the file does not hold, colours out of range,
// and BREP edges whose range the kernel cannot bound. The program shows what the reader reads, telling what it could
// not draw, or says in one line why it cannot.

#include "tests/app/reading.h"
#include "tests/app/stepcases.h"

#include <gmock/gmock.h>

#include <fmt/format.h>
#include <stb/stb_image.h>

#include <array>
#include <cmath>
#include <fstream>
#include <memory>
#include <regex>

namespace {

using namespace kvr::zolt::test::step;

class HostileFiles : public StepFileTest
{};

// The seed's text with the first match of `pattern` replaced by `by`, or every match where `everywhere`.
Seed edited(const std::string& pattern, const std::string& by, bool everywhere = false)
{
    return {.edit = [=](const std::string& text) {
        return std::regex_replace(text, std::regex(pattern), by,
                                  everywhere ? std::regex_constants::format_default
                                             : std::regex_constants::format_first_only);
    }};
}

TEST_F(HostileFiles, AFileOfNoRecordsIsRefusedInOneLine)
{
    const std::string nothing = "none of its geometry can be read";
    expect({
        // Nothing between the data section's keywords.
        {"emptydata",
         {.edit =
              [](const std::string& text) {
                  const std::size_t data = text.find("DATA;\n") + 6;
                  return text.substr(0, data) + text.substr(text.rfind("ENDSEC;"));
              }},
         nothing},
        // A space after each '#': the reader takes none of the records.
        {"spacednumbers", edited("#([0-9])", "# $1", true), nothing},
    });
}

TEST_F(HostileFiles, TopologyThatRefersToNoRecordIsReadWithout)
{
    expect({
        // A face of the shell that is not in the file: the shell holds the six that are.
        {"face", edited(R"(CLOSED_SHELL\(''\,\()", "CLOSED_SHELL('',(#99999,")},
        // An edge of a loop that is not: the loop closes with the four that are.
        {"edge", edited(R"(EDGE_LOOP\(''\,\()", "EDGE_LOOP('',(#99999,")},
        // The surface of the first face, of 20 by 30: the transfer leaves out that face, which is told.
        {"surface", edited(R"((ADVANCED_FACE\(''\,\(#\d+\)\,)#\d+)", "$01#99999"), "",
         "bodies=1 faces=5 edges=12 vertices=8 triangles=10 area=1600\n",
         "warning: 1 of the file's 6 faces could not be read"},
    });
}

} // namespace

namespace {

// The seed with its solid coloured `rgb`, as a styled item that a presentation of the box's context holds.
Seed coloured(const std::string& rgb)
{
    return {.edit = [=](std::string text) {
        std::smatch solid, context;
        std::regex_search(text, solid, std::regex(R"((#\d+)=MANIFOLD_SOLID_BREP\()"));
        std::regex_search(text, context, std::regex(R"((#\d+)=\( GEOMETRIC_REPRESENTATION_CONTEXT)"));
        return text.insert(
            text.rfind("ENDSEC;"),
            fmt::format("#900001=STYLED_ITEM('',(#900002),{});\n"
                        "#900002=PRESENTATION_STYLE_ASSIGNMENT((#900003));\n"
                        "#900003=SURFACE_STYLE_USAGE(.BOTH.,#900004);\n"
                        "#900004=SURFACE_SIDE_STYLE('',(#900005));\n"
                        "#900005=SURFACE_STYLE_FILL_AREA(#900006);\n"
                        "#900006=FILL_AREA_STYLE('',(#900007));\n"
                        "#900007=FILL_AREA_STYLE_COLOUR('',#900008);\n"
                        "#900008=COLOUR_RGB('',{});\n"
                        "#900009=MECHANICAL_DESIGN_GEOMETRIC_PRESENTATION_REPRESENTATION('',(#900001),{});\n",
                        solid[1].str(), rgb, context[1].str()));
    }};
}

TEST_F(HostileFiles, AColourThatTheReaderFailsOnIsLeftOutNamingItsRecord)
{
    const auto leftOut = [](const char* component) {
        return fmt::format(
            "record #900008 has a colour component of {}, which no colour has, and the colour is left out", component);
    };
    expect({
        {"red", coloured("1.,0.,0.")},
        // The reader scales a colour above 1 down.
        {"bright", coloured("2.,3.,0.5")},
        // One below 0 would make the reader fail on the whole transfer, and one not finite scale to no colour at all.
        {"infinite", coloured("1.E400,0.,0."), "", oneBox, leftOut("inf")},
        {"negative", coloured("1.,-0.5,0."), "", oneBox, leftOut("-0.5")},
        {"scaled", coloured("4.,-2.,0."), "", oneBox, leftOut("-2")},
    });
}

// The text with its record `record` written `by`, which may add records after it.
std::string rewritten(std::string text, const std::string& record, const std::string& by)
{
    const std::size_t at = text.find(record + "=") + record.size() + 1;
    return text.replace(at, text.find(';', at) - at, by);
}

// The red box with its style record `record` written `by`.
Seed restyled(const std::string& record, const std::string& by)
{
    return {.edit = [=](const std::string& text) { return rewritten(coloured("1.,0.,0.").edit(text), record, by); }};
}

// The red box with its style record `record` of a kind that the reader does not know.
Seed retyped(const std::string& record)
{
    return {.edit = [=](const std::string& text) {
        std::string styled = coloured("1.,0.,0.").edit(text);
        const std::size_t at = styled.find(record + "=") + record.size() + 1;
        return styled.replace(at, styled.find('(', at) - at, "FOO_BAR");
    }};
}

// The colour pass reads each record from the styled item down to the colour as it finds it, and faults on the one
// that the reader left empty: a fill style that the reader could not read, a usage without its side style and an
// invisibility without its list. Each is left out and told, and the box is drawn whole; a transparency that the
// reader never set, which it would take for the colour's, is left out too. Where the reader failed on a reference
// that the pass follows and passes over, a record of a kind that it does not know, one that the file lacks or one of
// another kind, the style or the colour that it names is lost, and told so.
TEST_F(HostileFiles, AStyleThatTheColourPassCannotReadIsLeftOutNamingItsRecord)
{
    const auto leftOut = [](const std::string& record, const std::string& why, const std::string& what) {
        return "warning: record #" + record + " cannot be read: " + why + ", and the " + what + " is left out\n";
    };
    const auto missing = [](const std::string& name) {
        return "the parameter '" + name + "' is missing or of another type";
    };
    const std::string point = "#900010=CARTESIAN_POINT('',(0.,0.,0.))";
    const std::string fills = missing("fill styles");
    const std::string rendering =
        "#900004=SURFACE_SIDE_STYLE('',(#900005,#900010));\n"
        "#900010=SURFACE_STYLE_RENDERING_WITH_PROPERTIES(.NORMAL_SHADING.,#900008,(#900011));\n"
        "#900011=SURFACE_STYLE_TRANSPARENT(";
    expect({
        // The fill style lists itself, nothing, a point, or a record of a kind that the reader does not know.
        {"fillcycle", restyled("#900006", "FILL_AREA_STYLE('',(#900007,#900006))"), "", oneBox,
         leftOut("900006", fills, "style")},
        {"filldollar", restyled("#900006", "FILL_AREA_STYLE('',($))"), "", oneBox, leftOut("900006", fills, "style")},
        {"fillpoint", restyled("#900006", "FILL_AREA_STYLE('',(#900010));\n#900010=CARTESIAN_POINT('',(0.,0.,0.))"), "",
         oneBox, leftOut("900006", fills, "style")},
        {"fillunknown", restyled("#900006", "FILL_AREA_STYLE('',(#900010));\n#900010=SOME_FILL('')"), "", oneBox,
         leftOut("900006", fills, "style")},
        {"usageself", restyled("#900003", "SURFACE_STYLE_USAGE(.BOTH.,#900003)"), "", oneBox,
         leftOut("900003", "the parameter 'style' is missing or of another type", "style")},
        {"usagecount", restyled("#900003", "SURFACE_STYLE_USAGE(.BOTH.,#900004,#900004)"), "", oneBox,
         leftOut("900003", "it holds more or fewer parameters than its kind", "style")},
        {"invisibility", restyled("#900008", "COLOUR_RGB('',1.,0.,0.);\n#900010=INVISIBILITY($)"), "", oneBox,
         leftOut("900010", "the parameter 'invisible items' is missing or of another type", "invisibility")},
        {"transparent", restyled("#900004", rendering.substr(8) + "0.5)"), "", oneBox},
        {"transparency", restyled("#900004", rendering.substr(8) + "$)"), "", oneBox,
         leftOut("900011", "the parameter 'transparency' is missing or of another type", "transparency")},
        // A styled item, an assignment, a usage or a colour of a kind that the reader does not know: the record that
        // refers to it lacks it, told once.
        {"styledunknown", retyped("#900001"), "", oneBox, leftOut("900009", missing("representation item"), "style")},
        {"assignmentunknown",
         retyped("#900002"),
         "",
         oneBox,
         leftOut("900001", missing("presentation style assignment"), "style"),
         {},
         true},
        {"usageunknown", retyped("#900003"), "", oneBox, leftOut("900002", missing("styles"), "style"), {}, true},
        {"colourunknown", retyped("#900008"), "", oneBox, leftOut("900007", missing("fill colour"), "colour")},
        // The pass takes a styled item that no presentation holds as well.
        {"styledfree",
         {.edit =
              [](const std::string& text) {
                  return rewritten(retyped("#900001").edit(text), "#900009", "COLOUR_RGB('',0.,0.,1.)");
              }},
         "",
         oneBox,
         leftOut("900001", "it is of a kind that the reader does not know", "style")},
        // The reader reads a style written `$` as the null style, which assigns none.
        {"assignmentdollar", restyled("#900002", "PRESENTATION_STYLE_ASSIGNMENT(($))"), "", oneBox,
         leftOut("900002", "it names no style", "style")},
        {"assignmentnull", restyled("#900002", "PRESENTATION_STYLE_ASSIGNMENT((NULL_STYLE(.NULL.)))")},
        {"assignmentmissing", restyled("#900002", "PRESENTATION_STYLE_ASSIGNMENT((#99999))"), "", oneBox,
         leftOut("900002", missing("styles"), "style")},
        {"assignmentpoint", restyled("#900002", "PRESENTATION_STYLE_ASSIGNMENT((#900010));\n" + point), "", oneBox,
         leftOut("900002", missing("styles"), "style")},
        {"sidedollar", restyled("#900004", "SURFACE_SIDE_STYLE('',($))"), "", oneBox,
         leftOut("900004", missing("styles"), "style")},
        {"sidemissing", restyled("#900004", "SURFACE_SIDE_STYLE('',(#99999))"), "", oneBox,
         leftOut("900004", missing("styles"), "style")},
        {"areadollar", restyled("#900005", "SURFACE_STYLE_FILL_AREA($)"), "", oneBox,
         leftOut("900005", missing("fill area"), "style")},
        {"areapoint", restyled("#900005", "SURFACE_STYLE_FILL_AREA(#900010);\n" + point), "", oneBox,
         leftOut("900005", missing("fill area"), "style")},
        {"colourdollar", restyled("#900007", "FILL_AREA_STYLE_COLOUR('',$)"), "", oneBox,
         leftOut("900007", missing("fill colour"), "colour")},
        {"colourmissing", restyled("#900007", "FILL_AREA_STYLE_COLOUR('',#99999)"), "", oneBox,
         leftOut("900007", missing("fill colour"), "colour")},
    });
}

// What a colour or a style that is left out styles is drawn in the default colour: a good part of the picture is the
// red of the box lit from the front, and none of it the yellow that a colour of no kind reads as.
TEST_F(HostileFiles, WhatALeftOutColourStylesIsDrawnInTheDefaultColour)
{
    const auto shares = [&](const Seed& seed, const std::string& name) {
        std::ofstream(folder / (name + ".step"), std::ios::binary) << seedFile(seed);
        const kvr::zolt::test::ChildRun run = kvr::zolt::test::runChild(
            {LUMIVANE_HOST, name + ".step", "--png", name + ".png"}, folder, kvr::zolt::test::readingTimeLimit);
        EXPECT_EQ(run.status, 0) << run.describe();
        int width = 0, height = 0, channels = 0;
        const std::unique_ptr<unsigned char, decltype(&stbi_image_free)> picture(
            stbi_load((folder / (name + ".png")).c_str(), &width, &height, &channels, 3), &stbi_image_free);
        std::array<double, 2> redAndYellow{};
        for (int pixel = 0; picture && pixel < width * height; ++pixel) {
            const unsigned char* rgb = picture.get() + 3 * pixel;
            redAndYellow[0] += rgb[0] > 150 && rgb[1] < 40 && rgb[2] < 40;
            redAndYellow[1] += rgb[0] > 150 && rgb[1] > 150 && rgb[2] < 40;
        }
        return std::array{redAndYellow[0] / (width * height + 1), redAndYellow[1] / (width * height + 1)};
    };
    EXPECT_GT(shares(coloured("1.,0.,0."), "red")[0], 0.05);
    for (const auto& [name, seed] : {std::pair{"negative", coloured("1.,-0.5,0.")},
                                     std::pair{"fill", restyled("#900006", "FILL_AREA_STYLE('',($))")}}) {
        const std::array<double, 2> drawn = shares(seed, name);
        EXPECT_EQ(drawn[0], 0) << name;
        EXPECT_LT(drawn[1], 0.001) << name;
    }
}

} // namespace

namespace {

// A triangle of a plate, with `comment` after the string of its first corner.
Seed plate(const std::string& comment)
{
    return {.edit = [=](const std::string&) {
        return "ISO-10303-21;\n"
               "HEADER; FILE_DESCRIPTION((''),'2;1'); FILE_NAME('','',(''),(''),'','',''); "
               "FILE_SCHEMA(('AUTOMOTIVE_DESIGN')); ENDSEC;\n"
               "DATA;\n"
               "#1=APPLICATION_CONTEXT(''); #2=PRODUCT_CONTEXT('',#1,''); #3=PRODUCT_DEFINITION_CONTEXT('',#1,'');\n"
               "#4=(LENGTH_UNIT() NAMED_UNIT(*) SI_UNIT(.MILLI.,.METRE.));\n"
               "#5=(GEOMETRIC_REPRESENTATION_CONTEXT(3) GLOBAL_UNIT_ASSIGNED_CONTEXT((#4)) "
               "REPRESENTATION_CONTEXT('',''));\n"
               "#6=CARTESIAN_POINT(''" +
               comment +
               ",(0.,0.,0.)); #7=CARTESIAN_POINT('',(2.,0.,0.)); #8=CARTESIAN_POINT('',(0.,1.,0.));\n"
               "#10=DIRECTION('',(1.,0.,0.)); #12=DIRECTION('',(0.,0.,1.)); #13=AXIS2_PLACEMENT_3D('',#6,#12,#10);\n"
               "#20=PRODUCT('Plate','Plate','',(#2)); #21=PRODUCT_DEFINITION_FORMATION('','',#20);\n"
               "#22=PRODUCT_DEFINITION('','',#21,#3); #23=PRODUCT_DEFINITION_SHAPE('','',#22);\n"
               "#24=SHAPE_DEFINITION_REPRESENTATION(#23,#25);\n"
               "#25=MANIFOLD_SURFACE_SHAPE_REPRESENTATION('',(#13,#26),#5); #26=SHELL_BASED_SURFACE_MODEL('',(#27));\n"
               "#27=OPEN_SHELL('',(#28)); #28=FACE_SURFACE('',(#29),#31,.T.); #29=FACE_OUTER_BOUND('',#30,.T.);\n"
               "#30=POLY_LOOP('',(#6,#7,#8)); #31=PLANE('',#13);\n"
               "ENDSEC;\nEND-ISO-10303-21;\n";
    }};
}

// The reader reads the string of the first corner on into the next corner, which the loop then lacks: the refusal
// names the comment that took it.
TEST_F(HostileFiles, NamesTheCommentThatTheReaderReadsIntoAString)
{
    expect({
        {"plate", plate(""), "", "bodies=1 faces=1 edges=3 vertices=3 triangles=1 area=1\n"},
        {"commented", plate("/* c */"),
         "record #6 (line 7) has a comment after a string, which the reader reads as part of the string, and record "
         "#30 cannot be read"},
    });
}

} // namespace

namespace {

using kvr::zolt::test::ChildRun;
using kvr::zolt::test::faultOf;
using kvr::zolt::test::inParallel;
using kvr::zolt::test::readWithHost;

// Two squares of 10 by 20 as loose faces, one in the plane z = 0 and one in z = 5, each edge a line whose parameter is
// its length from its first corner. The first edge of the first square, along x from the origin, runs over `range`.
std::string twoSquares(const std::string& range)
{
    constexpr int perSquare = 10; // 4 vertices, 4 edges, a wire and a face
    const std::array<std::array<double, 2>, 4> corners{{{0, 0}, {10, 0}, {10, 20}, {0, 20}}};
    std::string curves2d = "Curve2ds 8\n", curves = "Curves 8\n", surfaces = "Surfaces 2\n", shapes;
    for (int square = 0; square < 2; ++square) {
        const int z = 5 * square;
        surfaces += fmt::format("1 0 0 {} 0 0 1 1 0 0 0 1 0\n", z);
        // A shape's number counts back from the last of the file's 21, the compound that holds both faces.
        const auto number = [&](int written) { return 2 * perSquare + 1 - (perSquare * square + written); };
        for (const auto& [x, y] : corners)
            shapes += fmt::format("Ve\n1e-07\n{} {} {}\n0 0\n\n0101101\n*\n", x, y, z);
        for (int side = 0; side < 4; ++side) {
            const auto [x, y] = corners[side];
            const auto [toX, toY] = corners[(side + 1) % 4];
            const double length = std::hypot(toX - x, toY - y);
            curves2d += fmt::format("1 {} {} {} {}\n", x, y, (toX - x) / length, (toY - y) / length);
            curves += fmt::format("1 {} {} {} {} {} 0\n", x, y, z, (toX - x) / length, (toY - y) / length);
            const int curve = 4 * square + side + 1;
            const std::string span = curve == 1 ? range : fmt::format("0 {}", length);
            shapes += fmt::format("Ed\n 1e-07 1 1 0\n1  {0} 0 {1}\n2  {0} {2} 0 0 {3}\n0\n\n0101000\n+{4} 0 -{5} 0 *\n",
                                  curve, span, square + 1, length, number(side), number((side + 1) % 4));
        }
        shapes += fmt::format("Wi\n\n0101100\n+{} 0 +{} 0 +{} 0 +{} 0 *\n", number(4), number(5), number(6), number(7));
        shapes += fmt::format("Fa\n0  1e-07 {} 0\n\n0111000\n+{} 0 *\n", square + 1, number(8));
    }
    // The faces, each written last of its square.
    shapes += fmt::format("Co\n\n1100000\n+{} 0 +{} 0 *\n", perSquare + 2, 2);
    return "\nCASCADE Topology V1, (c) Matra-Datavision\nLocations 0\n" + curves2d + curves +
           "Polygon3D 0\nPolygonOnTriangulations 0\n" + surfaces + "Triangulations 0\n\nTShapes 21\n" + shapes +
           "\n+1 0\n";
}

// The kernel cannot bound an edge whose range runs backwards, nor sample it, nor mesh the face that it bounds: that
// face and edge are told and left out, and the other face and the other edges are drawn. One that reaches past what the
// kernel takes for infinite along its curve is read along it as far as along its 2D curves, as its flags say that it
// runs; a shape that is not in the file is damage.
TEST_F(HostileFiles, ABrepFileGivesWhatItsShapesHoldOrOneLine)
{
    struct File
    {
        std::string name, text, out, err;
    };
    const std::vector<File> files{
        {"squares.brep", twoSquares("0 10"), "bodies=1 faces=2 edges=8 vertices=8 triangles=4 area=400\n", ""},
        {"backwards.brep", twoSquares("10 0"), "bodies=1 faces=1 edges=7 vertices=8 triangles=2 area=200\n",
         "warning: 1 of the 2 faces of a body of 'backwards' could not be meshed and are not drawn\n"
         "warning: 1 of the 8 edges of a body of 'backwards' could not be sampled and are not drawn\n"},
        {"far.brep", twoSquares("0 1e308"), "bodies=1 faces=2 edges=8 vertices=8 triangles=4 area=400\n",
         "warning: shape 5 of the BREP file runs along its curve as far as 1e+308, which the kernel takes for "
         "infinite, and is read along it as far as along its 2D curves, as its flags say that it runs\n"},
        // The compound holds a face that the file does not, and the reader fails on it.
        {"missing.brep", std::regex_replace(twoSquares("0 10"), std::regex(R"(\+12 0 \+2 0 \*)"), "+12 0 +22 0 *"), "",
         "lumivane-host: cannot open missing.brep: the BREP file is damaged or incomplete\n"},
    };
    std::vector<ChildRun> runs(files.size());
    inParallel(files.size(), [&](std::size_t job) {
        std::ofstream(folder / files[job].name, std::ios::binary) << files[job].text;
        runs[job] = readWithHost(files[job].name, folder);
    });
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(faultOf(runs[i], files[i].name), "") << files[i].name;
        EXPECT_EQ(runs[i].out, files[i].out) << runs[i].describe();
        EXPECT_EQ(runs[i].err, files[i].err) << runs[i].describe();
    }
}

} // namespace
