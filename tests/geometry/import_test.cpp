#include "coretest.h"

#include <fstream>

namespace kvr::zolt::test {
namespace {

namespace fs = std::filesystem;
using Import = CoreTest;

const fs::path realFiles = OCCT_DATA_DIR;

std::string contentOf(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

TEST_F(Import, RealFilesKeepTheirFacesAndTheirArea)
{
    const struct
    {
        const char* file;
        Type kind;
        std::size_t faces;
    } cases[] = {{"step/screw.step", Type::SolidBody, 10},
                 {"occ/bottle.brep", Type::SolidBody, 71},
                 {"occ/face1.brep", Type::SheetBody, 1}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.file);
        testing::internal::CaptureStdout();
        const Ids bodies = core.importFile(realFiles / expected.file);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        ASSERT_THAT(bodies, SizeIs(1));
        EXPECT_EQ(core.typeOf(bodies[0]), expected.kind);
        EXPECT_THAT(make.faces(bodies[0]), SizeIs(expected.faces));
        EXPECT_THAT(core.above(bodies[0], Type::Assembly), ElementsAre(core.rootAssembly()));
        const MeshMeasures mesh = measureMesh(bodies[0]);
        EXPECT_NEAR(mesh.area / core.areaOf(bodies[0]), 1, 0.02);
        EXPECT_TRUE(expected.kind != Type::SolidBody || mesh.volume > 0);
    }
}

TEST_F(Import, ABadFileGivesOneLineAndLeavesTheModelAlone)
{
    const std::string step = contentOf(realFiles / "step/screw.step");
    const std::string brep = contentOf(realFiles / "occ/solid.brep");
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {std::nullopt, "there is no such file"},
        {"", "the file is empty"},
        {"solid cube\n", "it is neither a STEP nor a BREP file"},
        {step.substr(0, step.size() / 2), "the STEP file is damaged or incomplete"},
        {brep.substr(0, brep.size() / 3), "the BREP file is damaged or incomplete"},
        {brep.substr(0, brep.size() - 200), "the BREP file is damaged or incomplete"},
        {step.substr(0, step.find("DATA;")) +
             "DATA;\n#1 = CARTESIAN_POINT('',(0.,0.,0.));\nENDSEC;\nEND-ISO-10303-21;\n",
         "the file holds no geometry"}};
    const fs::path file = fs::path(testing::TempDir()) / ("bad_model_" + std::to_string(::getpid()));
    for (const auto& [content, reason] : cases) {
        if (content)
            std::ofstream(file, std::ios::binary) << *content;
        testing::internal::CaptureStdout();
        EXPECT_THAT([&] { core.importFile(file); },
                    testing::ThrowsMessage<host::GeometryError>("cannot open " + file.string() + ": " + reason));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_THAT(core.all(Type::Part), IsEmpty());
    }
    fs::remove(file);
}

} // namespace
} // namespace kvr::zolt::test
