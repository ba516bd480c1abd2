// Runs the real program on assemblies of boxes, 16 side by side or nested two levels deep, whose occurrences the reader
// cannot read whole: the occurrence, its shape, the relationship that places it or that relationship's placement. Each
// placement that is lost is counted, and each damaged record is told with the placement that needs it, whether that is
// left out or drawn; thousands of them are told in a few lines.

#include "tests/app/stepcases.h"

#include <gmock/gmock.h>

#include <functional>
#include <regex>

namespace {

using namespace kvr::zolt::test::step;

// The `file`, with each `every`th record that `pattern` finds replaced by `by`.
Seed damaged(const std::function<std::string()>& file, const std::string& pattern, const std::string& by, int every = 2)
{
    return {.edit = [=](const std::string&) {
        const std::string text = file();
        const std::regex found(pattern);
        std::string edited;
        int seen = 0;
        auto from = text.cbegin();
        for (std::sregex_iterator match(text.begin(), text.end(), found), end; match != end; ++match) {
            edited.append(from, (*match)[0].first);
            edited += ++seen % every == 0 ? match->format(by) : match->str();
            from = (*match)[0].second;
        }
        return edited.append(from, text.cend());
    }};
}

// The assembly of `breadth`, so damaged. An occurrence of wideAssembly is 9 records, from #176 on where one product
// holds the box: the occurrence, two directions and a point, their placement, the transformation, the relationship,
// the occurrence's shape, and the record that ties the relationship to that shape.
Seed damaged(const Breadth& breadth, const std::string& pattern, const std::string& by, int every = 2)
{
    return damaged([=] { return wideAssembly(breadth); }, pattern, by, every);
}

std::string boxes(int count)
{
    return fmt::format("bodies={} faces={} edges={} vertices={} triangles={} area={}\n", count, 6 * count, 12 * count,
                       8 * count, 12 * count, 2200 * count);
}

std::string parameter(const std::string& name)
{
    return "the parameter '" + name + "' is missing or of another type";
}

// The damaged records of the second, fourth and sixth occurrences of wideAssembly, each `offset` records into its
// occurrence, are told by name, and the `more` others in one line.
std::string told(int offset, const std::string& reason, const std::string& placement, const std::string& outcome,
                 const std::string& others, int more = 5)
{
    std::string lines;
    for (const int occurrence : {1, 3, 5})
        lines += fmt::format("warning: record #{} cannot be read: {}, and {} that needs it is {}\n",
                             176 + 9 * occurrence + offset, reason, placement, outcome);
    return lines +
           fmt::format("warning: {0} more records that cannot be read are needed by placements or products: {0} {1}\n",
                       more, others);
}

class StepLosses : public StepFileTest
{};

TEST_F(StepLosses, TellsEachPlacementThatADamagedRecordCosts)
{
    const Breadth one{.count = 16};
    const std::string between = "a placement between 'P' and 'A'";
    const std::string lost = "warning: 8 of the file's 16 placements could not be read\n";
    const std::string drawn = "drawn as far as it can be read";
    const std::string placing = R"(CONTEXT_DEPENDENT_SHAPE_REPRESENTATION\((#\d+),#\d+\))";
    const std::string cut = "CONTEXT_DEPENDENT_SHAPE_REPRESENTATION($1,$$)";
    // The seed's P0 holds P1 twice, and P1 holds P2, the box, twice: 4 occurrences of 5 records each from #182 on,
    // the last of each the one that ties the relationship to the occurrence's shape.
    const auto nested = [] { return seedFile({.levels = 2, .times = 2}); };
    const auto nestedLoss = [](int record, const char* placed, const char* into) {
        return fmt::format("warning: 1 of the file's 4 placements could not be read\nwarning: record #{} cannot be "
                           "read: {}, and a placement between '{}' and '{}' that needs it is left out\n",
                           record, parameter("represented product relation"), placed, into);
    };
    expect({
        // The records of the placed product, #170 to #175: its product, formation, definition, shape, representation
        // and the record that ties the two. A definition without its formation is placed all the same; a shape cut
        // off from its definition, or a tie without its representation, is placed once, under the name of its solid.
        {"definition",
         damaged(one, R"(#172=PRODUCT_DEFINITION\('design','',#171,)", "#172=PRODUCT_DEFINITION('design','',$$,", 1),
         "", boxes(16),
         "warning: record #172 cannot be read: " + parameter("formation") +
             ", and a product that needs it is drawn as far as it can be read\n"},
        {"productshape",
         damaged(one, R"(#173=PRODUCT_DEFINITION_SHAPE\('','',#172\))", "#173=PRODUCT_DEFINITION_SHAPE('','',$$)", 1),
         "", boxes(1),
         "warning: 15 of the file's 16 placements could not be read\nwarning: record #173 cannot be read: " +
             parameter("property definition.definition") +
             ", and record #174, the shape that needs it, is drawn as far as it can be read\n"},
        {"tie",
         damaged(one, R"(#175=SHAPE_DEFINITION_REPRESENTATION\(#173,#174\))",
                 "#175=SHAPE_DEFINITION_REPRESENTATION(#173,$$)", 1),
         "", boxes(1),
         "warning: 15 of the file's 16 placements could not be read\nwarning: record #175 cannot be read: " +
             parameter("property definition representation.used representation") +
             ", and the product 'P', which needs it, is drawn as far as it can be read\n"},
        // Each placement lost counts once, however many bodies it takes along: P1 in P0 takes two boxes, P2 in P1 one
        // in each placement of P1.
        {"outer", damaged(nested, "#186=" + placing, "#186=" + cut, 1), "", boxes(2), nestedLoss(186, "P1", "P0")},
        {"inner", damaged(nested, "#201=" + placing, "#201=" + cut, 1), "", boxes(2), nestedLoss(201, "P2", "P1")},
        // Where the road from an occurrence to its placement is cut, the translator leaves the placement out.
        {"placing", damaged(one, placing, cut), "", boxes(8),
         lost + told(8, parameter("represented product relation"), between, "left out", "left out")},
        {"shape",
         damaged(one, R"(PRODUCT_DEFINITION_SHAPE\('','',(#\d+)\);\n(#\d+=CONTEXT))",
                 "PRODUCT_DEFINITION_SHAPE('','',$$);\n$2"),
         "", boxes(8), lost + told(7, parameter("property definition.definition"), between, "left out", "left out")},
        // An occurrence that does not name its assembly, or holds fewer parameters than its kind, places nothing.
        {"assembly",
         damaged(one, R"(NEXT_ASSEMBLY_USAGE_OCCURRENCE\('(N\d+)','','',#\d+,(#\d+),\$\))",
                 "NEXT_ASSEMBLY_USAGE_OCCURRENCE('$1','','',$$,$2,$$)"),
         "", boxes(8),
         lost + told(0, parameter("product definition relationship.relating product definition"),
                     "the placement of 'P'", "left out", "left out")},
        {"fewer",
         damaged(one, R"(NEXT_ASSEMBLY_USAGE_OCCURRENCE\('(N\d+)','','',(#\d+),(#\d+),\$\))",
                 "NEXT_ASSEMBLY_USAGE_OCCURRENCE('$1','','',$2,$3)"),
         "", boxes(8),
         lost + told(0, "it holds more or fewer parameters than its kind", between, "left out", "left out")},
        // A relationship without the assembly's representation would cost the whole assembly: it costs the placement.
        {"assemblyside",
         damaged(one, R"(REPRESENTATION_RELATIONSHIP\('','',(#\d+),#\d+\))",
                 "REPRESENTATION_RELATIONSHIP('','',$1,$$)"),
         "", boxes(8), lost + told(6, parameter("rep 2"), "the placement of 'P'", "left out", "left out")},
        {"partside",
         damaged(one, R"(REPRESENTATION_RELATIONSHIP\('','',#\d+,(#\d+)\))",
                 "REPRESENTATION_RELATIONSHIP('','',$$,$1)"),
         "", boxes(8), lost + told(6, parameter("rep 1"), "the placement of 'P'", "left out", "left out")},
        // It places an occurrence by its relationship, and draws it where the transformation says as far as it reads
        // it: a relationship without its transformation places at the assembly's origin.
        {"operator",
         damaged(one, R"(REPRESENTATION_RELATIONSHIP_WITH_TRANSFORMATION\(#\d+\))",
                 "REPRESENTATION_RELATIONSHIP_WITH_TRANSFORMATION($$)"),
         "", boxes(16),
         told(6, parameter("transformation operator"), "the placement of 'P'", drawn,
              "drawn as far as they can be read")},
        // An occurrence without what it places is drawn, and so is a transformation without its target.
        {"occurrence",
         damaged(one, R"(NEXT_ASSEMBLY_USAGE_OCCURRENCE\('(N\d+)','','',(#\d+),#\d+,\$\))",
                 "NEXT_ASSEMBLY_USAGE_OCCURRENCE('$1','','',$2,$$,$$)"),
         "", boxes(16),
         told(0, parameter("product definition relationship.related product definition"), between, drawn,
              "drawn as far as they can be read")},
        {"transformation",
         damaged(one, R"(ITEM_DEFINED_TRANSFORMATION\('','',(#\d+),#\d+\))",
                 "ITEM_DEFINED_TRANSFORMATION('','',$1,$$)"),
         "", boxes(16),
         told(5, parameter("transform item 2"), "the placement of 'P'", drawn, "drawn as far as they can be read")},
        // Of 16 products of their own, the last one's placement: its box is transferred with it, and lost too.
        {"ownproduct",
         damaged({.placing = Breadth::Placing::EachItsOwn, .count = 16, .boxes = true},
                 R"(CONTEXT_DEPENDENT_SHAPE_REPRESENTATION\((#\d+),#\d+\))",
                 "CONTEXT_DEPENDENT_SHAPE_REPRESENTATION($1,$$)", 16),
         "", boxes(15),
         "warning: 1 of the file's 16 placements could not be read\nwarning: record #2659 cannot be read: " +
             parameter("represented product relation") +
             ", and a placement between 'P15' and 'A' that needs it is left out\n"},
    });
}

// Half of 10,000 placements lost: five lines; all of them: the one line that refuses a file that shows nothing. Under
// the address sanitizer, which reads and draws some five times as slowly, 2,000 show the same.
TEST_F(StepLosses, TellsThousandsOfDamagedPlacementsInAFewLines)
{
    constexpr int count = kvr::zolt::test::sanitizerSlowdown > 1 ? 2'000 : 10'000, kept = count / 2;
    const Breadth many{.count = count};
    const std::string pattern = R"(CONTEXT_DEPENDENT_SHAPE_REPRESENTATION\((#\d+),#\d+\))";
    const std::string cut = "CONTEXT_DEPENDENT_SHAPE_REPRESENTATION($1,$$)";
    expect({
        {"half", damaged(many, pattern, cut), "",
         fmt::format(R"(bodies={} faces={} edges={} vertices={} triangles={} area=[.e+0-9]+)"
                     "\n",
                     kept, 6 * kept, 12 * kept, 8 * kept, 12 * kept),
         fmt::format("warning: {} of the file's {} placements could not be read\n", count - kept, count) +
             told(8, parameter("represented product relation"), "a placement between 'P' and 'A'", "left out",
                  "left out", count - kept - 3)},
        // Refused once the transfer has found nothing, which takes as long as the half.
        {"all", damaged(many, pattern, cut, 1),
         "it is damaged: record #184 cannot be read: " + parameter("represented product relation"), oneBox, "",
         kvr::zolt::test::readingTimeLimit},
    });
}

} // namespace
