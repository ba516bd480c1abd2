// Runs the real program on STEP files whose words and records read one way to Open CASCADE's scanner and parser and
// another way to a careless look: keywords in any case, strings that end only before a comma or a parenthesis,
// comments, records that the parser skips or takes up again after an error. Each file holds a hazard that the program
// refuses where the parser reads it, and opens where the parser does not; beside them, the hazards of the parse itself,
// and valid files of long lists that open. The files are made here from the seed of a box.

#include "tests/app/reading.h"
#include "tests/app/stepcases.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using namespace kvr::zolt::test::step;

// The reader may take nesting this deep; one more is refused.
constexpr int deepest = 524'288;

std::string nested(int depth)
{
    return std::string(depth, '(') + std::string(depth, ')');
}

// A record whose lists nest one level deeper than the reader may take, where the parser reads it as a record.
const std::string tooDeep = "SOME_KIND(" + nested(deepest) + ")";
const std::string refusedDeep = "record #900 nests parentheses more than 524288 levels deep";

// The seed's text with `text` put at the end of its data, or right after `after`.
Seed withText(const std::string& text, const std::string& after = "")
{
    return {.edit = [=](std::string file) {
        if (after.empty())
            return file.insert(file.rfind("ENDSEC;"), text);
        return file.insert(file.rfind(after) + after.size(), text);
    }};
}

Seed replacing(const std::string& from, const std::string& to, const std::string& text = "")
{
    return {.edit = [=](std::string file) {
        for (std::size_t at = file.find(from); at != std::string::npos; at = file.find(from, at + to.size()))
            file.replace(at, from.size(), to);
        return text.empty() ? file : file.insert(file.rfind("ENDSEC;"), text);
    }};
}

// Where the parser recovers from an error, the host says that the file was read in part.
const std::string broken = "the reader finds the syntax broken";

class StepLook : public StepFileTest
{};

// Each pair: the parser reads the deep record in one file and not in the other.
TEST_F(StepLook, ReadsTheWordsAsTheReadersScannerCutsThem)
{
    const std::string deep = "#900=" + tooDeep + ";\n";
    // Within a string or a comment, which holds no word as long as the deep record, a record that refers beyond the
    // numbers that the reader takes, which is refused as soon where the parser reads it.
    const std::string beyond = "#900=SOME_KIND(#2147483648);\n";
    expect({
        // Keywords in any case, with their semicolon.
        {"keywordcase", replacing("DATA;", "data;", deep), refusedDeep},
        {"keywordcaseopens", replacing("ENDSEC;", "EndSec;")},
        // A comment runs to the first star and slash together, over stars, slashes and newlines.
        {"comment", withText("/* " + beyond + " */\n")},
        {"commentstars", withText("/* ** / *\n" + beyond + "*/\n")},
        {"commentends", withText("/* **/" + deep), refusedDeep},
        // A string ends at a quote only where blanks, newlines and double quotes lead to a comma or a parenthesis.
        {"stringsemicolon", withText("#899=SOME_KIND('x';\n" + beyond + "');\n")},
        {"stringblanks", withText("#900=SOME_KIND('x' \r\n\" ," + nested(deepest) + ");\n"), refusedDeep},
        // So does the second quote of a doubled pair.
        {"doubledquote", withText("#900=SOME_KIND('x''," + nested(deepest) + ");\n"), refusedDeep},
        {"quoteinstring", withText("#899=SOME_KIND('it''s;" + beyond + "');\n")},
        // A record's number is followed by its '=' on the same line; elsewhere it is a reference.
        {"numberblanks", withText("#2147483648 \t=SOME_KIND();\n"),
         "record #2147483648 is numbered beyond the 2147483647 that the STEP reader can take"},
        {"numbernewline", withText("#2147483648\n=SOME_KIND();\n"), "refers to #2147483648, beyond the 2147483647"},
        // An enumeration needs no leading dot: the lists that follow a value are skipped, those that follow a type
        // are read.
        {"enumeration", withText("#900=SOME_KIND(AB." + nested(deepest) + ");\n"), "", oneBox, broken},
        {"type", withText("#900=SOME_KIND(AB" + nested(deepest) + ");\n"), refusedDeep},
        {"binary", withText("#900=SOME_KIND(\"0F\"" + nested(deepest) + ");\n"), "", oneBox, broken},
        // A user-defined type is a type; ENDSCOPE is not, and a record that begins with it is skipped.
        {"usertype", withText("#900=!USER_KIND(" + nested(deepest) + ");\n"), refusedDeep},
        {"endscope", withText("#900=ENDSCOPE(" + nested(deepest) + ");\n"), "", oneBox, broken},
        {"endscopeword", withText("#900=ENDSCOPEX(" + nested(deepest) + ");\n"), refusedDeep},
        // A tab is a blank and so are NUL bytes; a form feed is a character of its own, which no record begins with.
        {"tab", withText("#900=\t" + tooDeep + ";\n"), refusedDeep},
        {"nul", withText("#900=" + std::string(3, '\0') + tooDeep + ";\n"), refusedDeep},
        {"formfeed", withText("#900=\f" + tooDeep + ";\n"), "", oneBox, broken},
        // After END-ISO and its semicolon, nothing is read; without the semicolon, it is words.
        {"afterend", withText(deep, "END-ISO-10303-21;\n")},
        {"noendsemicolon", replacing("END-ISO-10303-21;", "END-ISO-10303-21\n" + deep), refusedDeep},
    });
}

TEST_F(StepLook, RecoversFromSyntaxErrorsAsTheParserDoes)
{
    expect({
        // After the end of the data, a record takes the parser back into it.
        {"afterdata", withText("#900=" + tooDeep + ";\n", "ENDSEC;\n"), refusedDeep},
        // A list outside a record is skipped up to the next record.
        {"strayparenthesis", withText(nested(deepest + 10) + "\n"), "", oneBox, broken},
        // A semicolon within a list ends nothing: the next record is skipped up to a comma or a parenthesis.
        {"semicolon", withText("#900=SOME_KIND((1;\n#901=SOME_KIND(" + nested(deepest) + "));\n"), "", oneBox, broken},
        {"semicoloncomma", withText("#900=SOME_KIND((1;\n#901=SOME_KIND(2," + nested(deepest) + "));\n"), refusedDeep},
        // A word in a list where no type may stand is a damaged parameter, and the list goes on.
        {"bareword", withText("#900=SOME_KIND(A B," + nested(deepest) + ");\n"), refusedDeep},
        // A record that does not begin as one is skipped whole.
        {"noequals", withText("#900 SOME_KIND(" + nested(deepest) + ");\n"), "", oneBox, broken},
        {"deepestopens", withText("#900=SOME_KIND(" + nested(deepest - 1) + ");\n")},
        // A number given twice, in a small file.
        {"twice", withText("#900=SOME_KIND(#1);\n#900=SOME_KIND(#1);\n")},
    });
}

// A comment between a string and the comma after it is no end of the string to the reader, which reads on to the end
// of the next string, records between included: told wherever it is, and named where the file is then refused (see
// the import's tests).
TEST_F(StepLook, TellsACommentAfterAStringThatTheReaderTakesIntoIt)
{
    const std::string takenIn = " has a comment after a string, which the reader reads as part of the string";
    expect({
        {"commentaftercomma", withText("#900=SOME_KIND('x',/* c */1);\n#901=SOME_KIND('y',2);\n"), "", oneBox, ""},
        {"commentafterstring", withText("#900=SOME_KIND('x'/* c */,1);\n#901=SOME_KIND('y',2);\n"), "", oneBox,
         "record #900 (line 177)" + takenIn},
        // The record that it reads on into here is one that nothing needs.
        {"commentinapoint",
         {.edit = [](std::string file) { return file.insert(file.find("CARTESIAN_POINT(''") + 18, "/* c */"); }},
         "",
         oneBox,
         "record #12 (line 19)" + takenIn},
    });
}

// A tab before the comma or the parenthesis after a string is no end of it to the reader either: the records that it
// reads on into are told.
TEST_F(StepLook, TellsATabAfterAStringThatTheReaderTakesIntoIt)
{
    const std::string takenIn = " has a tab after a string, which the reader reads as part of the string, with what "
                                "follows it up to the end of the next string";
    expect({
        {"tabbeforestring", withText("#900=SOME_KIND(\t'x',1);\n#901=SOME_KIND('y',2);\n"), "", oneBox, ""},
        {"tabafterstring", withText("#900=SOME_KIND('x'\t,1);\n#901=SOME_KIND('y',2);\n"), "", oneBox,
         "record #900 (line 177)" + takenIn + ": record #901 lost\n"},
        {"tabsafterstrings",
         withText("#900=SOME_KIND('x'\n\t\t)\t);\n#901 = SOME_KIND('y',2);\n#902=SOME_KIND('z',2);\n"
                  "#903=SOME_KIND('x' \t);\n#904=SOME_KIND('y',2);\n"),
         "", oneBox, "record #900 (line 177)" + takenIn + ": record #901 lost (and so one more string)\n"},
    });
}

// The reader's scanner takes a real for one only with two characters before its exponent, and a capital E: digits
// and an exponent written otherwise are a word to it, a damaged parameter, and a small e ends the number before it,
// with a damaged parameter after it. Each is told at the first of them, with their count; the numbers that it reads
// as they are written are not.
TEST_F(StepLook, TellsNumbersThatTheReaderReadsOtherwiseThanTheyAreWritten)
{
    const auto point = [](const std::string& coordinates) {
        return withText("#900=CARTESIAN_POINT('',(" + coordinates + "));\n");
    };
    const std::string cut = ", which the reader reads as ";
    const std::string word = " without a decimal point, which the reader takes for a word and reads as a damaged "
                             "parameter";
    expect({
        {"readasthey", point("-3E1,10E0,.3E2"), "", oneBox, ""},
        {"capitalexponent", point("3.E+1,-7.5E-1,+2E0"), "", oneBox, ""},
        {"smallexponent", point("0.,0.,3.e+1"), "", oneBox,
         "record #900 (line 177) writes the number 3.e+1" + cut + "3. followed by a damaged parameter\n"},
        {"smallexponentsign", point("-7.e0,0.,0."), "", oneBox, "writes the number -7.e0" + cut + "-7. followed by"},
        {"integerexponent", point("0.,0.,-3e1"), "", oneBox, "writes the number -3e1" + cut + "-3 followed by"},
        {"nodot", point("0.,0.,3E1"), "", oneBox, "record #900 (line 177) writes the number 3E1" + word + "\n"},
        {"nodotsign", point("0.,0.,3E+1"), "", oneBox, "writes the number 3E+1" + word + "\n"},
        // Found so at the comma, it is put before the text of the next parameter.
        {"nodotcomma", point("0.,3E1,0."), "", oneBox,
         "writes the number 3E1" + word + ", and the parameter after it, 0., as 3E10.\n"},
        {"several", point("1.e1,2.e1,3E1,4E1,5E1"), "", oneBox,
         "writes the number 1.e1" + cut + "1. followed by a damaged parameter (and so one more number)\n"},
        // The box's height written so: the reader makes it 3 high, at the first of its 9 points.
        {"boxheight", replacing(",30.0))", ",3.e+1))"), "",
         "bodies=1 faces=6 edges=12 vertices=8 triangles=12 area=580\n",
         "writes the number 3.e+1" + cut + "3. followed by a damaged parameter (and so 8 more numbers)\n"},
    });
}

// A file made to exploit the parse is refused in a moment, within the memory that the rule of reading allows.
TEST_F(StepLook, RefusesWhatTheParseCannotTake)
{
    const std::string lists = "its lists are longer than the STEP reader can take in time (record #";
    std::string merged;
    for (int i = 0; i < 200; ++i)
        merged += fmt::format("#{}=SOME_KIND((#2,{};\n", 900 + i, repeated("#2", 1'000));
    std::string longStrings;
    for (int i = 0; i < 64; ++i)
        longStrings += fmt::format("#{}=PRODUCT('{}','','',());\n", 900 + i, std::string(16'000, 'x'));
    expect(
        {
            {"scope", withText("#900=&SCOPE\n#901=CARTESIAN_POINT('',(0.,0.,0.));\nENDSCOPE SOME_KIND();\n"),
             "record #900 opens a scope, which the STEP reader cannot read"},
            {"number", withText("#2147483648=SOME_KIND();\n"), "record #2147483648 is numbered beyond"},
            {"wrapping", withText("#900=SOME_KIND(#4294967297);\n"),
             "record #900 refers to #4294967297, beyond the 2147483647 records that the STEP reader can number"},
            {"longeststring", withText("#900=PRODUCT('" + std::string(16'380, 'x') + "','','',());\n")},
            {"longstring", withText("#900=PRODUCT('" + std::string(16'381, 'x') + "','','',());\n"),
             "record #900 holds a string or a word longer than the STEP reader can take"},
            {"longcomment", withText("/*" + std::string(20'000, 'x') + "*/\n"),
             "holds a string or a word longer than the STEP reader can take"},
            // Each takes the scanner a second.
            {"longstrings", withText(longStrings), "its words are longer than the STEP reader can take in time"},
            // The records that leave their lists open are one list to the parser.
            {"mergedlists", withText(merged), lists + "900)"},
            // The text of a damaged parameter grows by each word up to the next comma.
            {"piledtext", withText("#900=SOME_KIND((*" + repeated("a", 60'000, " ") + "));\n"),
             "record #900 has damaged parameters whose text the STEP reader would copy over and over"},
            // Each word skipped in a damaged list makes the parser walk the list again.
            {"skippedwords",
             withText("#900=SOME_KIND((" + repeated("1", 100'000) + ",*" + repeated("=", 100'000, " ") + "));\n"),
             lists + "900)"},
            // Where a number is given twice, each reference to a record that is not there is searched for.
            {"twice",
             withText("#900=SOME_KIND();\n#900=SOME_KIND();\n" +
                      [] {
                          std::string records;
                          for (int i = 0; i < 180'000; ++i)
                              records += fmt::format("#{}=K(#9999999);\n", 1'000 + i);
                          return records;
                      }()),
             "record #900 is numbered twice, and the STEP reader would search the records one by one for 180000 "
             "references"},
            {"reversedparts",
             withText("#900=(" +
                      [] {
                          std::string parts;
                          for (int i = 20'000; i > 0; --i)
                              parts += fmt::format("K{:06}() ", i);
                          return parts;
                      }() +
                      ");\n"),
             lists + "900)"},
        },
        std::chrono::seconds(5) * kvr::zolt::test::sanitizerSlowdown);
}

// The curve's poles lie on a half circle of radius 100 in the plane z = 0, from one end to the other.
std::string bsplineCurve(StepWriter& step, int poles)
{
    std::vector<std::string> points, multiplicities, knots;
    for (int i = 0; i < poles; ++i) {
        const double angle = 3.141592653589793 * i / (poles - 1);
        points.push_back(point(step, 100 * std::cos(angle), 100 * std::sin(angle), 0));
    }
    constexpr int degree = 3;
    for (int knot = 0; knot <= poles - degree; ++knot) {
        multiplicities.push_back(knot == 0 || knot == poles - degree ? "4" : "1");
        knots.push_back(fmt::format("{}.", knot));
    }
    return step.add(fmt::format("B_SPLINE_CURVE_WITH_KNOTS('',{},{},.UNSPECIFIED.,.F.,.F.,{},{},.UNSPECIFIED.)", degree,
                                list(points), list(multiplicities), list(knots)));
}

// Points on a grid of 100 by 100, and two triangles for each square of it.
std::string triangulatedFace(StepWriter& step)
{
    constexpr int side = 100;
    std::vector<std::string> coordinates, triangles;
    for (int i = 0; i < side * side; ++i)
        coordinates.push_back(fmt::format("({}.,{}.,50.)", i % side, i / side));
    for (int row = 0; row + 1 < side; ++row) {
        for (int column = 0; column + 1 < side; ++column) {
            const int corner = row * side + column + 1;
            triangles.push_back(fmt::format("({},{},{})", corner, corner + 1, corner + side));
            triangles.push_back(fmt::format("({},{},{})", corner + 1, corner + side + 1, corner + side));
        }
    }
    const std::string points = step.add(fmt::format("COORDINATES_LIST('',{},{})", side * side, list(coordinates)));
    return step.add(
        fmt::format("TRIANGULATED_FACE('',{},{},((0.,0.,1.)),$,(),{})", points, side * side, list(triangles)));
}

// A polyline beside the box, of points on a zigzag, one of which may be a direction in its place.
Seed polyline(int points, int directionAt = -1)
{
    return Seed{.records =
                    [=](StepWriter& step) {
                        step.add("GEOMETRIC_CURVE_SET('',(#2))");
                        std::vector<std::string> corners;
                        for (int i = 0; i < points; ++i)
                            corners.push_back(step.upcoming(1 + i));
                        step.add("POLYLINE(''," + list(corners) + ")");
                        for (int i = 0; i < points; ++i) {
                            if (i == directionAt)
                                step.add("DIRECTION('',(0.,0.,1.))");
                            else
                                point(step, i, i % 2, 0);
                        }
                    },
                .alsoHeld = "#1"};
}

// Lists that valid files hold, read in a second or two, however much longer than those of most files.
TEST_F(StepLook, OpensValidFilesOfLongLists)
{
    const auto curveBesideTheBox = [](int poles) {
        return Seed{.records =
                        [=](StepWriter& step) {
                            step.add(fmt::format("GEOMETRIC_CURVE_SET('',(#{}))", poles + 2));
                            bsplineCurve(step, poles);
                        },
                    .alsoHeld = "#1"};
    };
    const std::string boxAndCurve = "bodies=2 faces=6 edges=13 vertices=10 triangles=12 area=2200\n";
    expect({
        // 3.6 MB: Open CASCADE alone reads it in 3 s.
        {"polyline60000", polyline(60'000), "", boxAndCurve, "", std::chrono::seconds(40)},
        // 12 MB: Open CASCADE alone parses and loads it in 27 s, as a polyline, its references never chained; priced
        // as a record of no kind, it would be refused.
        {"polyline200000", polyline(200'000), "", boxAndCurve, "", std::chrono::seconds(120)},
        {"bspline15000", curveBesideTheBox(15'000), "", boxAndCurve, "", std::chrono::seconds(20)},
        {"bspline20000", curveBesideTheBox(20'000), "", boxAndCurve, "", std::chrono::seconds(20)},
        // The reader has no shape for a triangulated face, but reads the box beside it, and tells what it left out.
        {"tessellated",
         {.records = [](StepWriter& step) { triangulatedFace(step); }},
         "",
         oneBox,
         "the file holds tessellated faces, which the reader does not read",
         std::chrono::seconds(20)},
    });
}

// A polyline with a direction among its points is not read as one, and its reader chains the references of the record
// that it makes of it instead, which would take minutes.
TEST_F(StepLook, RefusesALongListOfAKnownKindThatItsReaderReadsAsNone)
{
    expect({{"polylinedirection", polyline(200'000, 150'000),
             "its lists are longer than the STEP reader can take in time (record #"}});
}

} // namespace
