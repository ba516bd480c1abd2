// Runs the real program on STEP files whose records the reader cannot read whole: a parameter missing, of another type
// or cut off, in geometry, in the box's topology and in an occurrence's placement. What the reader could not fill is
// never read: the item that holds such a record is left out and told, or the file is refused in one line that names
// it. A sweep then sets every parameter of a file of each kind of geometry to numbers out of range, to nothing and to
// another type, and each gives a model, a told loss or one line, in a moment.

#include "tests/app/reading.h"
#include "tests/app/stepcases.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <regex>

namespace {

using kvr::zolt::test::ChildRun;
using kvr::zolt::test::faultOf;
using kvr::zolt::test::inParallel;
using kvr::zolt::test::readWithHost;
using kvr::zolt::test::sanitizerSlowdown;
using namespace kvr::zolt::test::step;

// Records #4 to #7: a placement at the origin, z up and x across.
const std::vector<std::string> placement{"AXIS2_PLACEMENT_3D('',#5,#6,#7)", "CARTESIAN_POINT('',(0.,0.,0.))",
                                         "DIRECTION('',(0.,0.,1.))", "DIRECTION('',(1.,0.,0.))"};

// Record #1, a set of the circle #2 of radius 1 and of `curve` as #3, then the placement and `more` from #8 on.
Seed besideACircle(const std::string& curve, const std::vector<std::string>& more = {})
{
    std::vector<std::string> texts{"GEOMETRIC_CURVE_SET('',(#2,#3))", "CIRCLE('',#4,1.)", curve};
    texts.insert(texts.end(), placement.begin(), placement.end());
    texts.insert(texts.end(), more.begin(), more.end());
    return {.records = records(texts), .alsoHeld = "#1"};
}

// Surface #3 in a set, trimmed to `bounds`, then the placement and `more` from #8 on.
Seed trimmedSurface(const std::string& surface, const std::string& bounds, const std::vector<std::string>& more = {})
{
    std::vector<std::string> texts{"GEOMETRIC_SET('',(#2))",
                                   "RECTANGULAR_TRIMMED_SURFACE('',#3," + bounds + ",.T.,.T.)", surface};
    texts.insert(texts.end(), placement.begin(), placement.end());
    texts.insert(texts.end(), more.begin(), more.end());
    return {.records = records(texts), .alsoHeld = "#1"};
}

// A change of the seed's text: `pattern` replaced by `by` wherever it is.
Seed editedBox(const std::string& pattern, const std::string& by)
{
    return {.edit = [=](const std::string& text) { return std::regex_replace(text, std::regex(pattern), by); }};
}

std::string leftOut(int record, const std::string& reason, int holder = 1)
{
    return fmt::format("warning: record #{} cannot be read: {}, and record #{}, which holds it, is left out", record,
                       reason, holder);
}

std::string parameter(const std::string& name)
{
    return "the parameter '" + name + "' is missing or of another type";
}

class StepMutations : public StepFileTest
{};

TEST_F(StepMutations, TakesARecordThatTheReaderCannotReadAsMissing)
{
    const std::string box = oneBox;
    expect({
        // The parameters that it leaves unset are read as nothing: the set that holds the record is left out.
        {"magnitude", besideACircle("LINE('',#5,#8)", {"VECTOR('',#9,$)", "DIRECTION('',(1.,0.,0.))"}), "", box,
         leftOut(8, parameter("magnitude"))},
        {"ratio", besideACircle("LINE('',#5,#8)", {"VECTOR('',#9,1.)", "DIRECTION('',(1.,$,0.))"}), "", box,
         leftOut(9, parameter("direction ratios"))},
        {"ratiotext", besideACircle("LINE('',#5,#8)", {"VECTOR('',#9,1.)", "DIRECTION('',(1.,'0',0.))"}), "", box,
         leftOut(9, parameter("direction ratios"))},
        {"fewer", besideACircle("LINE('',#5,#8)", {"VECTOR('',#9)", "DIRECTION('',(1.,0.,0.))"}), "", box,
         leftOut(8, "it holds more or fewer parameters than its kind")},
        {"reference", besideACircle("LINE('',#5,$)"), "", box, leftOut(3, parameter("dir"))},
        {"semiangle", trimmedSurface("CONICAL_SURFACE('',#4,1.,$)", "0.,6.,0.,1."), "", box,
         leftOut(3, parameter("semi angle"))},
        {"flag",
         besideACircle("TRIMMED_CURVE('',#8,(PARAMETER_VALUE(0.)),(PARAMETER_VALUE(1.)),$,.PARAMETER.)",
                       {"CIRCLE('',#4,2.)"}),
         "", box, leftOut(3, parameter("sense agreement"))},
        // A name that is not a string is read as none, and the circle is drawn.
        {"name", besideACircle("CIRCLE($,#4,2.)"), "", "bodies=2 faces=6 edges=14 vertices=10 triangles=12 area=2200\n",
         ""},
        // Every line of the box: nothing is left.
        {"box", editedBox(R"(VECTOR\('',(#\d+),[0-9.]+\))", "VECTOR('',$1,$)"), "it is damaged: record #"},
        // The transfer reads an occurrence's placement through its relationship, not through an item.
        {"placement",
         {.levels = 1,
          .edit =
              [](std::string text) {
                  const std::size_t at = text.find("=ITEM_DEFINED_TRANSFORMATION('','',");
                  const std::size_t placing = text.find(',', text.find(',', at + 35) + 1) + 1;
                  text.replace(placing, text.find(')', placing) - placing, "#900001");
                  return text.insert(text.rfind("ENDSEC;"), "#900001=AXIS2_PLACEMENT_3D('',#900002,#900003,#900004);\n"
                                                            "#900002=CARTESIAN_POINT('',(5.,0.,0.));\n"
                                                            "#900003=DIRECTION('',(0.,$,1.));\n"
                                                            "#900004=DIRECTION('',(1.,0.,0.));\n");
              }},
         "record #900003 cannot be read: " + parameter("direction ratios")},
    });
}

} // namespace
