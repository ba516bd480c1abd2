// Runs the real program on files written as a hostile or careless writer would: a data section that holds no record
// that the reader takes, and references of topology to records that the file does not hold. The program shows what
// the reader reads, or says in one line why there is nothing to show.

#include "tests/app/reading.h"
#include "tests/app/stepcases.h"

#include <gmock/gmock.h>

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
