// Runs the real program on STEP files whose records are tied as no valid file's are: in cycles, nested deeper than
// any model, with lists longer than any record holds, with points and units that mean nothing. The files are made
// here from a small seed, a box of 10 by 20 by 30 in a product of its own or at the end of a chain of assemblies.

#include "tests/app/reading.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <unistd.h>

namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;
using kvr::zolt::test::ChildRun;
using kvr::zolt::test::faultOf;
using kvr::zolt::test::inParallel;
using kvr::zolt::test::readWithHost;
using testing::HasSubstr;

// Numbers the records that it is given, and writes them as a file.
class StepWriter
{
public:
    std::string add(const std::string& record)
    {
        m_data += fmt::format("#{}={};\n", ++m_count, record);
        return reference(m_count);
    }
    // The number of the record that is added next, or of one `later` after it: for references to itself or ahead.
    std::string upcoming(int later = 0) const { return reference(m_count + 1 + later); }

    std::string text() const
    {
        return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\n"
               "FILE_NAME('seed','2026-01-01T00:00:00',(''),(''),'','','');\n"
               "FILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }'));\nENDSEC;\nDATA;\n" +
               m_data + "ENDSEC;\nEND-ISO-10303-21;\n";
    }

private:
    static std::string reference(int number) { return "#" + std::to_string(number); }

    std::string m_data;
    int m_count = 0;
};

using Records = std::function<void(StepWriter&)>;

std::string list(const std::vector<std::string>& items)
{
    return "(" + fmt::format("{}", fmt::join(items, ",")) + ")";
}

std::string point(StepWriter& step, double x, double y, double z)
{
    return step.add(fmt::format("CARTESIAN_POINT('',({:.1f},{:.1f},{:.1f}))", x, y, z));
}

std::string direction(StepWriter& step, double x, double y, double z)
{
    return step.add(fmt::format("DIRECTION('',({:.1f},{:.1f},{:.1f}))", x, y, z));
}

// A solid box with a corner at the origin, its faces planes bounded by lines.
std::string box(StepWriter& step, const std::array<double, 3>& size)
{
    using Corner = std::array<int, 3>;
    std::map<Corner, std::string> vertices;
    std::map<std::pair<Corner, Corner>, std::string> edges;
    const auto at = [&](const Corner& corner) {
        return point(step, corner[0] * size[0], corner[1] * size[1], corner[2] * size[2]);
    };
    // The edge from `from` to `to`, made once in the direction of the greater coordinate.
    const auto orientedEdge = [&](Corner from, Corner to) {
        const bool forward = from < to;
        if (!forward)
            std::swap(from, to);
        for (const Corner& corner : {from, to}) {
            if (!vertices.contains(corner))
                vertices[corner] = step.add("VERTEX_POINT(''," + at(corner) + ")");
        }
        auto& edge = edges[{from, to}];
        if (edge.empty()) {
            const std::string along = direction(step, to[0] - from[0], to[1] - from[1], to[2] - from[2]);
            const double length = std::abs(to[0] - from[0]) * size[0] + std::abs(to[1] - from[1]) * size[1] +
                                  std::abs(to[2] - from[2]) * size[2];
            const std::string vector = step.add(fmt::format("VECTOR('',{},{:.1f})", along, length));
            const std::string line = step.add("LINE(''," + at(from) + "," + vector + ")");
            edge = step.add("EDGE_CURVE(''," + vertices[from] + "," + vertices[to] + "," + line + ",.T.)");
        }
        return step.add("ORIENTED_EDGE('',*,*," + edge + (forward ? ",.T.)" : ",.F.)"));
    };
    std::vector<std::string> faces;
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (int side = 0; side < 2; ++side) {
            const auto corner = [&](int a, int b) {
                Corner c{};
                c[axis] = side;
                c[u] = a;
                c[v] = b;
                return c;
            };
            // Counter-clockwise seen from outside.
            std::vector<Corner> outline{corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
            if (side == 0)
                std::ranges::reverse(outline);
            std::vector<std::string> loop;
            for (std::size_t i = 0; i < outline.size(); ++i)
                loop.push_back(orientedEdge(outline[i], outline[(i + 1) % outline.size()]));
            const std::string bound =
                step.add("FACE_OUTER_BOUND(''," + step.add("EDGE_LOOP(''," + list(loop) + ")") + ",.T.)");
            std::array<double, 3> normal{}, across{};
            normal[axis] = side == 0 ? -1 : 1;
            across[u] = 1;
            const std::string placement = step.add("AXIS2_PLACEMENT_3D(''," + at(corner(0, 0)) + "," +
                                                   direction(step, normal[0], normal[1], normal[2]) + "," +
                                                   direction(step, across[0], across[1], across[2]) + ")");
            const std::string plane = step.add("PLANE(''," + placement + ")");
            faces.push_back(step.add("ADVANCED_FACE('',(" + bound + ")," + plane + ",.T.)"));
        }
    }
    return step.add("MANIFOLD_SOLID_BREP('box'," + step.add("CLOSED_SHELL(''," + list(faces) + ")") + ")");
}

constexpr const char* millimetre = "( LENGTH_UNIT() NAMED_UNIT(*) SI_UNIT(.MILLI.,.METRE.) )";

// What the seed is made of, and what is added to it.
struct Seed
{
    int levels = 0;                      // of assemblies above the product that holds the box
    int times = 1;                       // that each assembly holds the next
    int mappings = 0;                    // of representations above the box's, each mapping the one below twice
    std::string lengthUnit = millimetre; // the record, or a reference to one that `records` adds
    // Records before all others, numbered from #1.
    Records records = [](StepWriter&) {};
    // Records after all others, given the product definitions from the outermost down.
    std::function<void(StepWriter&, const std::vector<std::string>&)> occurrences = [](auto&, auto&) {};
    // A record that the box's representation holds beside the box.
    std::string alsoHeld;
    // A change to the whole text.
    std::function<std::string(std::string)> edit = [](std::string text) { return text; };
    // Relates the box's representation to that of a second box, as often as there are entries; true relates it
    // the other way round.
    std::vector<bool> relationships;
};

struct Context
{
    std::string application, product, definition, representation, origin;
};

Context contextOf(StepWriter& step, const std::string& lengthUnit)
{
    Context context;
    context.application = step.add("APPLICATION_CONTEXT('automotive design')");
    step.add("APPLICATION_PROTOCOL_DEFINITION('international standard','automotive_design',2000," +
             context.application + ")");
    context.product = step.add("PRODUCT_CONTEXT(''," + context.application + ",'mechanical')");
    context.definition = step.add("PRODUCT_DEFINITION_CONTEXT('part definition'," + context.application + ",'design')");
    const std::string length = lengthUnit.starts_with("#") ? lengthUnit : step.add(lengthUnit);
    const std::string angle = step.add("( NAMED_UNIT(*) PLANE_ANGLE_UNIT() SI_UNIT($,.RADIAN.) )");
    const std::string solidAngle = step.add("( NAMED_UNIT(*) SI_UNIT($,.STERADIAN.) SOLID_ANGLE_UNIT() )");
    const std::string uncertainty =
        step.add("UNCERTAINTY_MEASURE_WITH_UNIT(LENGTH_MEASURE(1.E-07)," + length + ",'distance_accuracy_value','')");
    context.representation = step.add("( GEOMETRIC_REPRESENTATION_CONTEXT(3) GLOBAL_UNCERTAINTY_ASSIGNED_CONTEXT((" +
                                      uncertainty + ")) GLOBAL_UNIT_ASSIGNED_CONTEXT(" +
                                      list({length, angle, solidAngle}) + ") REPRESENTATION_CONTEXT('',''))");
    context.origin = step.add("AXIS2_PLACEMENT_3D(''," + point(step, 0, 0, 0) + "," + direction(step, 0, 0, 1) + "," +
                              direction(step, 1, 0, 0) + ")");
    return context;
}

// A representation that maps `mapped` twice, the second time `apart` along x.
std::string mappedTwice(StepWriter& step, const Context& context, const std::string& mapped, double apart)
{
    const std::string map = step.add("REPRESENTATION_MAP(" + context.origin + "," + mapped + ")");
    std::vector<std::string> items;
    for (const double x : {0.0, apart}) {
        const std::string target = step.add("AXIS2_PLACEMENT_3D(''," + point(step, x, 0, 0) + "," +
                                            direction(step, 0, 0, 1) + "," + direction(step, 1, 0, 0) + ")");
        items.push_back(step.add("MAPPED_ITEM(''," + map + "," + target + ")"));
    }
    items.push_back(context.origin);
    return step.add("SHAPE_REPRESENTATION(''," + list(items) + "," + context.representation + ")");
}

// Products nested `levels` deep, each holding one occurrence of the next, the last holding the box.
std::string seedFile(const Seed& seed)
{
    StepWriter step;
    seed.records(step);
    const Context context = contextOf(step, seed.lengthUnit);
    std::vector<std::string> definitions, representations;
    for (int level = 0; level <= seed.levels; ++level) {
        const std::string product = step.add(fmt::format("PRODUCT('P{0}','P{0}','',({1}))", level, context.product));
        const std::string formation = step.add("PRODUCT_DEFINITION_FORMATION('',''," + product + ")");
        definitions.push_back(step.add("PRODUCT_DEFINITION('design',''," + formation + "," + context.definition + ")"));
        const std::string shape = step.add("PRODUCT_DEFINITION_SHAPE('',''," + definitions.back() + ")");
        const std::string items =
            level < seed.levels ? ""
                                : box(step, {10, 20, 30}) + "," + (seed.alsoHeld.empty() ? "" : seed.alsoHeld + ",");
        representations.push_back(
            step.add((level < seed.levels ? "SHAPE_REPRESENTATION('',(" : "ADVANCED_BREP_SHAPE_REPRESENTATION('',(") +
                     items + context.origin + ")," + context.representation + ")"));
        std::string shown = representations.back();
        for (int mapping = 0; level == seed.levels && mapping < seed.mappings; ++mapping)
            shown = mappedTwice(step, context, shown, 50.0 * (1 << mapping));
        step.add("SHAPE_DEFINITION_REPRESENTATION(" + shape + "," + shown + ")");
    }
    for (int placed = 0; placed < seed.levels * seed.times; ++placed) {
        const int level = placed % seed.levels;
        const std::string occurrence = step.add(fmt::format("NEXT_ASSEMBLY_USAGE_OCCURRENCE('N{}','','',{},{},$)",
                                                            level, definitions[level], definitions[level + 1]));
        const std::string shape = step.add("PRODUCT_DEFINITION_SHAPE('',''," + occurrence + ")");
        const std::string placing =
            step.add("ITEM_DEFINED_TRANSFORMATION('',''," + context.origin + "," + context.origin + ")");
        const std::string relationship = step.add(
            "( REPRESENTATION_RELATIONSHIP('',''," + representations[level + 1] + "," + representations[level] +
            ") REPRESENTATION_RELATIONSHIP_WITH_TRANSFORMATION(" + placing + ") SHAPE_REPRESENTATION_RELATIONSHIP() )");
        step.add("CONTEXT_DEPENDENT_SHAPE_REPRESENTATION(" + relationship + "," + shape + ")");
    }
    if (!seed.relationships.empty()) {
        const std::string second = step.add("ADVANCED_BREP_SHAPE_REPRESENTATION('',(" + box(step, {1, 2, 3}) + "," +
                                            context.origin + ")," + context.representation + ")");
        for (const bool reversed : seed.relationships) {
            const auto [from, to] =
                reversed ? std::pair(second, representations.back()) : std::pair(representations.back(), second);
            step.add("SHAPE_REPRESENTATION_RELATIONSHIP('',''," + from + "," + to + ")");
        }
    }
    seed.occurrences(step, definitions);
    return seed.edit(step.text());
}

std::string repeated(const std::string& item, std::size_t times, const std::string& separator = ",")
{
    std::string text;
    text.reserve(times * (item.size() + separator.size()));
    for (std::size_t i = 0; i < times; ++i)
        text += (i > 0 ? separator : "") + item;
    return text;
}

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

constexpr const char* oneBox = "bodies=1 faces=6 edges=12 vertices=8 triangles=12 area=2200\n";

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

struct Case
{
    std::string name;
    Seed seed;
    // What the refusal says after the file's name; empty where the file opens.
    std::string refusal;
    // What the file shows where it opens, and a warning that it gives.
    std::string counts = oneBox;
    std::string warning;
};

class StepStructure : public testing::Test
{
protected:
    StepStructure() { fs::create_directories(folder); }
    ~StepStructure() override { fs::remove_all(folder); }

    // Runs the cases on a few threads, and expects each to end as it says.
    void expect(const std::vector<Case>& cases)
    {
        std::vector<std::pair<std::string, ChildRun>> runs(cases.size());
        inParallel(cases.size(), [&](std::size_t job) {
            const std::string file = cases[job].name + ".step";
            std::ofstream(folder / file, std::ios::binary) << seedFile(cases[job].seed);
            runs[job] = {file, readWithHost(file, folder)};
        });
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const auto& [file, run] = runs[i];
            EXPECT_EQ(faultOf(run, file), "") << file;
            if (cases[i].refusal.empty()) {
                EXPECT_THAT(run.out, testing::MatchesRegex(cases[i].counts)) << file << ": " << run.describe();
                EXPECT_THAT(run.err, cases[i].warning.empty() ? testing::Matcher<std::string>(testing::Eq(""))
                                                              : HasSubstr(cases[i].warning))
                    << file;
            } else
                EXPECT_THAT(run.err, HasSubstr(cases[i].refusal)) << run.describe();
        }
    }

    const fs::path folder = fs::temp_directory_path() / ("stepstructure_" + std::to_string(getpid()));
};

Records records(std::vector<std::string> texts)
{
    return [=](StepWriter& step) {
        for (const std::string& text : texts)
            step.add(text);
    };
}

// Each refusal names the record where the cycle closes: the first, in all but the assemblies.
TEST_F(StepStructure, RefusesReferencesInACycle)
{
    const auto heldBy = [](int holder, int held) {
        return [=](StepWriter& step, const std::vector<std::string>& definitions) {
            step.add("NEXT_ASSEMBLY_USAGE_OCCURRENCE('X','','',"s + definitions[holder] + "," + definitions[held] +
                     ",$)");
        };
    };
    const std::string cycle = "record #1 leads back to itself";
    expect({
        {"edge", {.records = records({"ORIENTED_EDGE('',*,*,#1,.T.)", "EDGE_LOOP('',(#1))"})}, cycle},
        {"edges", {.records = records({"ORIENTED_EDGE('',*,*,#2,.T.)", "ORIENTED_EDGE('',*,*,#1,.F.)"})}, cycle},
        {"trimmed",
         {.records = records({"TRIMMED_CURVE('',#1,(PARAMETER_VALUE(0.)),(PARAMETER_VALUE(1.)),.T.,.PARAMETER.)"})},
         cycle},
        {"surfacecurve", {.records = records({"SURFACE_CURVE('',#1,(#1),.CURVE_3D.)"})}, cycle},
        {"offset", {.records = records({"OFFSET_SURFACE('',#2,1.,.F.)", "OFFSET_SURFACE('',#1,1.,.F.)"})}, cycle},
        {"trimmedsurface", {.records = records({"RECTANGULAR_TRIMMED_SURFACE('',#1,0.,1.,0.,1.,.T.,.T.)"})}, cycle},
        {"mapped",
         {.records = records({"MAPPED_ITEM('',#2,#4)", "REPRESENTATION_MAP(#4,#3)", "SHAPE_REPRESENTATION('',(#1),#5)",
                              "CARTESIAN_POINT('',(0.,0.,0.))", "REPRESENTATION_CONTEXT('','')"})},
         cycle},
        {"curveset", {.records = records({"GEOMETRIC_CURVE_SET('',(#1))"})}, cycle},
        {"sets", {.records = records({"GEOMETRIC_SET('',(#2))", "GEOMETRIC_SET('',(#1))"})}, cycle},
        {"shell", {.records = records({"ORIENTED_CLOSED_SHELL('',*,#1,.T.)", "MANIFOLD_SOLID_BREP('',#1)"})}, cycle},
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
        {"selfheld", {.occurrences = heldBy(0, 0)}, "leads back to itself"},
        {"eachother", {.levels = 1, .occurrences = heldBy(1, 0)}, "leads back to itself"},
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
         "places parts more than 10000 times over"},
        // The reader ends a string at a quote before a comma, the second of two included.
        {"quote",
         {.records = records(
              {"DESCRIPTIVE_REPRESENTATION_ITEM('x'','')", "ORIENTED_EDGE('',*,*,#2,.T.)", "EDGE_LOOP('',(#2))"})},
         "record #2 leads back to itself"},
        // 2^32 + 1 is read as 1.
        {"wrapped", {.records = records({"ORIENTED_EDGE('',*,*,#4294967297,.T.)", "EDGE_LOOP('',(#1))"})}, cycle},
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
        // Each representation maps the one below twice, 2^16 times in all.
        {"mapped", {.mappings = 16}, "places parts more than 10000 times over"},
    });
}

TEST_F(StepStructure, RefusesNestingDeeperThanTheReaderTakes)
{
    expect({
        {"parentheses",
         {.records = records({"SOME_KIND(" + repeated("(", 100'000, "") + repeated(")", 100'000, "") + ")"})},
         "record #1 nests parentheses more than 32 levels deep"},
        {"composite",
         {.records = composites(100'000)},
         "record #1 nests its references 200002 levels deep, more than the 1000 that can be read"},
        {"curvesets",
         {.records = chain(3'000, "GEOMETRIC_CURVE_SET('',({}))")},
         "nests its references 3001 levels deep, more than the 1000 that can be read"},
        // Healing would take a minute over these.
        {"healedsets",
         {.records = chain(800, "GEOMETRIC_CURVE_SET('',({}))")},
         "record #1 nests sets 800 levels deep, more than the 100 that can be read in time"},
        {"assembly", {.levels = 10'001}, "holds assemblies 10001 levels deep, more than the 10000 that can be read"},
        // Each level holding the next twice over places the box 2^20 times.
        {"twiceover", {.levels = 20, .times = 2}, "places parts more than 10000 times over"},
    });
}

// Beside the box, a lone point, or a wire of one straight edge.
TEST_F(StepStructure, OpensTheDeepestNestingThatItTakes)
{
    const std::string boxAndPoint = "bodies=2 faces=6 edges=12 vertices=9 triangles=12 area=2200\n";
    const std::string boxAndLine = "bodies=2 faces=6 edges=13 vertices=10 triangles=12 area=2200\n";
    expect({
        {"assembly", {.levels = 10'000}},
        // 2^13 - 1 placements in all, 4,096 of them of the box.
        {"twiceover", {.levels = 12, .times = 2}, "", "bodies=4096 faces=24576 edges=49152 vertices=32768 .*\n"},
        {"curvesets", {.records = chain(100, "GEOMETRIC_CURVE_SET('',({}))"), .alsoHeld = "#1"}, "", boxAndPoint},
        {"composite", {.records = inASet(composites(490)), .alsoHeld = "#1"}, "", boxAndLine},
        {"mapped", {.mappings = 3}, "", "bodies=8 faces=48 edges=96 vertices=64 triangles=96 area=17600\n"},
    });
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
        {"manylists",
         {.records = records({"SOME_KIND(" + repeated("(" + repeated("1.", 10'000) + ")", 5) + ")"})},
         lists},
        {"point",
         {.records = records({"CARTESIAN_POINT('',(" + repeated("1.", 524'288) + "))"})},
         "record #1 is a point of more than three coordinates"},
        {"string",
         {.records = records({"PRODUCT('" + std::string(33'000, 'x') + "','','',())"})},
         "record #1 holds a string or a word longer than the STEP reader can take"},
    });
}

TEST_F(StepStructure, RefusesPointsThatNoEntityHolds)
{
    const std::string notANumber = "record #1 has a coordinate that is not a finite number";
    expect({
        {"four",
         {.records = records({"CARTESIAN_POINT('',(0.,0.,0.,1.))"})},
         "record #1 is a point of more than three coordinates"},
        {"letters", {.records = records({"CARTESIAN_POINT('',(0.,abc,0.))"})}, notANumber},
        {"infinity", {.records = records({"CARTESIAN_POINT('',(INF,0.,0.))"})}, notANumber},
        {"nothing", {.records = records({"CARTESIAN_POINT('',(0.,$,0.))"})}, notANumber},
    });
}

// An inch is 25.4 mm: the box's area grows by its square.
TEST_F(StepStructure, RefusesLengthUnitsThatCannotConvert)
{
    const auto inches = [](const std::string& factor) {
        return Seed{.lengthUnit = "#1",
                    .records = records({"( CONVERSION_BASED_UNIT('INCH',#2) LENGTH_UNIT() NAMED_UNIT(*) )",
                                        "LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(" + factor + "),#3)", millimetre})};
    };
    const std::string noSize = "the length unit of record #1 has no positive finite size";
    expect({
        {"atto", {.lengthUnit = "( LENGTH_UNIT() NAMED_UNIT(*) SI_UNIT(.ATTO.,.METRE.) )"}, "the model has no extent"},
        {"zero", inches("0."), noSize},
        {"negative", inches("-25.4"), noSize},
        {"beyond", inches("1.E400"), noSize},
        {"tiny", inches("1.E-12"), "under the length unit of record #1 the model has no extent"},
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
         "the reader finds the syntax broken in one place of the file, the first on line 22"},
        {"quoted", {.edit = named("'Bracket ''A'''")}},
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

} // namespace
