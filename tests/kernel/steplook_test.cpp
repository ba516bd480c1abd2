// The look over a STEP file's syntax on a file too large to be read whole in a test: the list of faces of a large
// faceted solid is priced within what the file's size allows, and the same list in a small file is not.

#include "host/geometry/basics.h"
#include "host/geometry/kernel/steplook.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <string>

namespace kvr::zolt::host::kernel {
namespace {

const std::string header = "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\n"
                           "FILE_NAME('large','2026-01-01T00:00:00',(''),(''),'','','');\n"
                           "FILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }'));\nENDSEC;\nDATA;\n";
const std::string footer = "ENDSEC;\nEND-ISO-10303-21;\n";

// A faceted solid of so many triangles, each a plane face of its own three corners, as meshing tools write them.
std::string facetedSolid(int triangles)
{
    std::string text = header;
    text.reserve(std::size_t(triangles) * 300);
    int number = 0;
    const auto add = [&](const std::string& record) {
        text += fmt::format("#{}={};\n", ++number, record);
        return number;
    };
    std::string faces;
    for (int i = 0; i < triangles; ++i) {
        const double x = i % 400, y = i / 400;
        const int a = add(fmt::format("CARTESIAN_POINT('',({:.6f},{:.6f},0.000000))", x, y));
        const int b = add(fmt::format("CARTESIAN_POINT('',({:.6f},{:.6f},0.000000))", x + 1, y));
        const int c = add(fmt::format("CARTESIAN_POINT('',({:.6f},{:.6f},0.000000))", x, y + 1));
        const int loop = add(fmt::format("POLY_LOOP('',(#{},#{},#{}))", a, b, c));
        const int bound = add(fmt::format("FACE_OUTER_BOUND('',#{},.T.)", loop));
        const int normal = add("DIRECTION('',(0.,0.,1.))");
        const int across = add("DIRECTION('',(1.,0.,0.))");
        const int placement = add(fmt::format("AXIS2_PLACEMENT_3D('',#{},#{},#{})", a, normal, across));
        const int plane = add(fmt::format("PLANE('',#{})", placement));
        faces +=
            fmt::format("{}#{}", i > 0 ? "," : "", add(fmt::format("FACE_SURFACE('',(#{}),#{},.T.)", bound, plane)));
    }
    const int shell = add("CLOSED_SHELL('',(" + faces + "))");
    add(fmt::format("FACETED_BREP('',#{})", shell));
    return text + footer;
}

TEST(StepLook, TakesTheShellOfALargeFacetedSolid)
{
    const std::string solid = facetedSolid(120'000);
    EXPECT_GT(solid.size(), std::size_t{30} << 20);
    EXPECT_NO_THROW(checkStepSyntax(solid));
}

// Whether the shell is read as one, and its references are not chained, is known once it is parsed: the look leaves
// the price of their chain to the reader, and in a small file it is more than the file may ask.
TEST(StepLook, LeavesTheChainOfTheSameListInASmallFileToBePriced)
{
    std::string faces = "#1";
    for (int i = 1; i < 120'000; ++i)
        faces += ",#1";
    const std::string small =
        header + "#1=CARTESIAN_POINT('',(0.,0.,0.));\n#2=CLOSED_SHELL('',(" + faces + "));\n" + footer;
    const StepSyntax syntax = checkStepSyntax(small);
    ASSERT_EQ(syntax.chains.size(), 1u);
    EXPECT_EQ(syntax.chains[0].record, 2u);
    EXPECT_LT(syntax.spentNs, syntax.budgetNs);
    EXPECT_GT(syntax.spentNs + syntax.chains[0].costNs, syntax.budgetNs);
    // The trial holds the shell with one point of its 120,000, and the point as no more than its type.
    EXPECT_THAT(syntax.trial, testing::HasSubstr("DATA;\n#1=CARTESIAN_POINT();\n#2=CLOSED_SHELL('',(#1));\nENDSEC;"));
}

} // namespace
} // namespace kvr::zolt::host::kernel
