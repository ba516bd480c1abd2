// Runs the real program on files written as a hostile or careless writer would: a data section that holds no record
// that the reader takes, references of topology to records that the file does not hold, and colours out of range. The
// program shows what the reader reads, or says in one line why it cannot.

#include "tests/app/reading.h"
#include "tests/app/stepcases.h"

#include <gmock/gmock.h>

#include <fmt/format.h>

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

TEST_F(HostileFiles, AColourThatTheReaderFailsOnIsRefusedNamingItsRecord)
{
    const auto below = [](const char* component) {
        return fmt::format("record #900008 has a colour component of {}, where the reader takes none below 0",
                           component);
    };
    expect({
        {"red", coloured("1.,0.,0.")},
        // The reader scales a colour above 1 down, and takes one that is not a number as it is.
        {"bright", coloured("2.,3.,0.5")},
        {"infinite", coloured("1.E400,0.,0.")},
        // One below 0 makes the reader fail on the whole transfer.
        {"negative", coloured("1.,-0.5,0."), below("-0.5")},
        {"scaled", coloured("4.,-2.,0."), below("-2")},
    });
}

} // namespace
