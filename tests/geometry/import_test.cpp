/*
 * Reads STEP and BREP files into a geometry core and checks what comes out: faces, areas, names,
 * colours, placement and the messages of a failed read. A test imports either a real model or text
 * that the fixture writes to a scratch file, often the plate assembly below, changed where the
 * case needs it. The resulting bodies are then looked at through the core, the query tool and the
 * mesh measures. Expected coordinates follow from the numbers in the STEP text, so a change to
 * that text changes them too.
 */
#include "coretest.h"

#include "host/geometry/kernel/shapes.h"

#include <fstream>
#include <random>
#include <regex>

namespace kvr::zolt::test {
namespace {

namespace fs = std::filesystem;

// Gives each test a scratch file path of its own. Nothing exists at that path until write is
// called, which the case of the absent file depends on.
class Import : public CoreTest
{
protected:
    // Runs also when an ASSERT has left the test early. Removing a path that does not exist is no
    // error for fs::remove, so tests that never write need no special case.
    ~Import() override { fs::remove(file); }

    // The stream is a temporary, so it is flushed and closed before write returns and an import
    // that follows sees the whole content. Binary mode keeps the bytes as given, and a second call
    // replaces what the first wrote.
    void write(const std::string& content) const { std::ofstream(file, std::ios::binary) << content; }

    // The random number keeps test processes that run side by side from sharing a file. The name
    // has no extension, so a STEP and a BREP text can be told apart only by their content.
    const fs::path file = fs::path(testing::TempDir()) / ("model_" + std::to_string(std::random_device()()));
};

// The directory comes from a macro and must hold the folders step and occ with the models named in
// the tests.
const fs::path realFiles = OCCT_DATA_DIR;

// An orange triangle, placed once as it is and once turned by a quarter at (10, 0, 0).
constexpr const char* twoPlates = R"(ISO-10303-21;
HEADER; FILE_DESCRIPTION((''),'2;1'); FILE_NAME('','',(''),(''),'','',''); FILE_SCHEMA(('AUTOMOTIVE_DESIGN')); ENDSEC;
DATA;
#1=APPLICATION_CONTEXT(''); #2=PRODUCT_CONTEXT('',#1,''); #3=PRODUCT_DEFINITION_CONTEXT('',#1,'design');
#4=(LENGTH_UNIT() NAMED_UNIT(*) SI_UNIT(.MILLI.,.METRE.));
#5=(GEOMETRIC_REPRESENTATION_CONTEXT(3) GLOBAL_UNIT_ASSIGNED_CONTEXT((#4)) REPRESENTATION_CONTEXT('',''));
#6=CARTESIAN_POINT('',(0.,0.,0.)); #7=CARTESIAN_POINT('',(2.,0.,0.)); #8=CARTESIAN_POINT('',(0.,1.,0.));
#9=CARTESIAN_POINT('',(10.,0.,0.));
#10=DIRECTION('',(1.,0.,0.)); #11=DIRECTION('',(0.,1.,0.)); #12=DIRECTION('',(0.,0.,1.));
#13=AXIS2_PLACEMENT_3D('',#6,#12,#10); #14=AXIS2_PLACEMENT_3D('',#9,#12,#11);

#20=PRODUCT('Plate','Plate','',(#2)); #21=PRODUCT_DEFINITION_FORMATION('','',#20); #22=PRODUCT_DEFINITION('','',#21,#3);
#23=PRODUCT_DEFINITION_SHAPE('','',#22); #24=SHAPE_DEFINITION_REPRESENTATION(#23,#25);
#25=MANIFOLD_SURFACE_SHAPE_REPRESENTATION('',(#13,#26),#5); #26=SHELL_BASED_SURFACE_MODEL('',(#27));
#27=OPEN_SHELL('',(#28)); #28=FACE_SURFACE('',(#29),#31,.T.); #29=FACE_OUTER_BOUND('',#30,.T.);
#30=POLY_LOOP('',(#6,#7,#8)); #31=PLANE('',#13);

#40=MECHANICAL_DESIGN_GEOMETRIC_PRESENTATION_REPRESENTATION('',(#41),#5); #41=STYLED_ITEM('',(#42),#26);
#42=PRESENTATION_STYLE_ASSIGNMENT((#43)); #43=SURFACE_STYLE_USAGE(.BOTH.,#44); #44=SURFACE_SIDE_STYLE('',(#45));
#45=SURFACE_STYLE_FILL_AREA(#46); #46=FILL_AREA_STYLE('',(#47)); #47=FILL_AREA_STYLE_COLOUR('',#48);
#48=COLOUR_RGB('',1.,0.4,0.);

#50=PRODUCT('Pair','Pair','',(#2)); #51=PRODUCT_DEFINITION_FORMATION('','',#50); #52=PRODUCT_DEFINITION('','',#51,#3);
#53=PRODUCT_DEFINITION_SHAPE('','',#52); #54=SHAPE_DEFINITION_REPRESENTATION(#53,#55);
#55=SHAPE_REPRESENTATION('',(#13,#14),#5);

#60=NEXT_ASSEMBLY_USAGE_OCCURRENCE('1','','',#52,#22,$); #61=PRODUCT_DEFINITION_SHAPE('','',#60);
#62=CONTEXT_DEPENDENT_SHAPE_REPRESENTATION(#64,#61); #63=ITEM_DEFINED_TRANSFORMATION('','',#13,#13);
#64=(REPRESENTATION_RELATIONSHIP('','',#25,#55) REPRESENTATION_RELATIONSHIP_WITH_TRANSFORMATION(#63)
SHAPE_REPRESENTATION_RELATIONSHIP());
#70=NEXT_ASSEMBLY_USAGE_OCCURRENCE('2','','',#52,#22,$); #71=PRODUCT_DEFINITION_SHAPE('','',#70);
#72=CONTEXT_DEPENDENT_SHAPE_REPRESENTATION(#74,#71); #73=ITEM_DEFINED_TRANSFORMATION('','',#13,#14);
#74=(REPRESENTATION_RELATIONSHIP('','',#25,#55) REPRESENTATION_RELATIONSHIP_WITH_TRANSFORMATION(#73)
SHAPE_REPRESENTATION_RELATIONSHIP());
ENDSEC;
END-ISO-10303-21;
)";

// Takes the bytes unchanged, since the tests cut and search the text by position. A file that
// cannot be opened gives an empty string, not an error.
std::string contentOf(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

// Compares the exact shape with its mesh, so that a face lost on either way shows up as a wrong
// count or a wrong area.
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
        // Whatever the reader prints would end up in the program's own output, so a successful
        // import must print nothing.
        testing::internal::CaptureStdout();
        const Ids bodies = core.importFile(realFiles / expected.file);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        ASSERT_THAT(bodies, SizeIs(1));
        EXPECT_EQ(core.typeOf(bodies[0]), expected.kind);
        EXPECT_THAT(make.faces(bodies[0]), SizeIs(expected.faces));
        // A file with a single body brings no assembly of its own: the body hangs directly below
        // the root.
        EXPECT_THAT(core.above(bodies[0], Type::Assembly), ElementsAre(core.rootAssembly()));
        const MeshMeasures mesh = measureMesh(bodies[0]);
        // Facets only approximate curved faces. Dividing by the exact area makes the tolerance 2
        // percent whatever the size of the model.
        EXPECT_NEAR(mesh.area / core.areaOf(bodies[0]), 1, 0.02);
        // The volume is a signed sum that is positive when the triangles wind outwards. A sheet
        // encloses nothing, so the condition holds for it without a look at the volume.
        EXPECT_TRUE(expected.kind != Type::SolidBody || mesh.volume > 0);
    }
}

TEST_F(Import, EachOccurrenceInAStepAssemblyBecomesANamedColouredPart)
{
    write(twoPlates);
    const Ids bodies = core.importFile(file);
    ASSERT_THAT(bodies, SizeIs(2));
    // The product Pair becomes one assembly below the root and its two occurrences become parts in
    // it, both named after the one product Plate.
    const Ids assemblies = core.below(core.rootAssembly(), Type::Assembly);
    ASSERT_THAT(assemblies, SizeIs(1));
    EXPECT_EQ(core.nameOf(assemblies[0]), "Pair");
    EXPECT_THAT(core.below(assemblies[0], Type::Part), SizeIs(2));
    for (const int body : bodies) {
        EXPECT_EQ(core.nameOf(core.partOf(body)), "Plate");
        // The file gives the colour as fractions of one: 0.4 * 255 = 102.
        EXPECT_EQ(ask(body, &gsc::QEFIVTKTopologyEntityInterface::GetColor), (gsc::GSCColor{255, 102, 0}));
    }
    // The corner (2, 0, 0) tells the placements apart. The first occurrence leaves it there; the
    // second turns the x axis onto y and shifts by 10, which gives (10, 2, 0).
    EXPECT_NO_THROW(make.vertexAt(bodies[0], {2, 0, 0}));
    EXPECT_NO_THROW(make.vertexAt(bodies[1], {10, 2, 0}));
}

// The plate's second occurrence is described from the first's and placed: each point, normal and edge where the turn
// takes it, and a change to one occurrence leaves the mesh of the other as it was.
TEST_F(Import, AnOccurrenceIsMeshedWhereItIsPlacedAndChangesAlone)
{
    write(twoPlates);
    const Ids bodies = core.importFile(file);
    ASSERT_THAT(bodies, SizeIs(2));
    const gsc::GSCBodyDisplayRecord first = displayRecord(bodies[0]), second = displayRecord(bodies[1]);
    // The quarter turn about z takes (x, y) to (-y, x), and the shift then adds 10 to x: (0, 1, 0)
    // goes to (9, 0, 0).
    const auto turned = [](const QEFFloat3& point) { return Point{10 - point.y, point.x, point.z}; };
    // Equal indices mean that points and normals can be compared one by one below, without a
    // search for partners.
    EXPECT_EQ(second.triangleIndices, first.triangleIndices);
    EXPECT_EQ(second.normalIndices, first.normalIndices);
    EXPECT_EQ(second.edgeIndices, first.edgeIndices);
    ASSERT_EQ(second.points.size(), first.points.size());
    for (std::size_t i = 0; i < first.points.size(); ++i)
        EXPECT_LT(length(toDouble3(second.points[i]) - turned(first.points[i])), 1e-5) << i;
    ASSERT_EQ(second.normals.size(), first.normals.size());
    // A normal is a direction and must not be shifted, so the 10 that turned adds is taken off
    // again.
    for (std::size_t i = 0; i < first.normals.size(); ++i)
        EXPECT_LT(length(toDouble3(second.normals[i]) - (turned(first.normals[i]) - Point{10, 0, 0})), 1e-6) << i;
    // The plate has legs of 2 and 1, so its area is 2 * 1 / 2 = 1, which a placement must not
    // change.
    EXPECT_NEAR(core.areaOf(bodies[1]), 1, 1e-9);
    EXPECT_TRUE(measureMesh(bodies[1]).normalsAgree);

    gsc::GSCMatrix lift = gsc::identityMatrix;
    // The last column holds the shift, so this lifts the body by 5 along z. The cut below is
    // therefore given at z = 5.
    lift[2][3] = 5;
    modeler.moveBodies({bodies[0]}, lift);
    modeler.splitFace(make.faces(bodies[0]).front(), {0.5, 0, 5}, {1, 0, 0});
    EXPECT_THAT(make.faces(bodies[0]), SizeIs(2));
    const gsc::GSCBodyDisplayRecord unchanged = displayRecord(bodies[1]);
    EXPECT_EQ(unchanged.points, second.points);
    EXPECT_EQ(unchanged.normals, second.normals);
    EXPECT_EQ(unchanged.triangleIndices, second.triangleIndices);
    EXPECT_THAT(make.faces(bodies[1]), SizeIs(1));
}

// A placement whose third axis looks down turns the plate upside down about the x axis: its normals follow.
TEST_F(Import, AnOccurrenceTurnedUpsideDownLooksDown)
{
    std::string upsideDown = twoPlates;
    const std::string placing = "#73=ITEM_DEFINED_TRANSFORMATION('','',#13,#14);";
    // The new record keeps the number 73, so record #74 still finds its placement. The number 15
    // is free in the plate's text.
    upsideDown.replace(upsideDown.find(placing), placing.size(),
                       "#73=CARTESIAN_TRANSFORMATION_OPERATOR_3D('','',$,#10,#11,#9,$,#15);"
                       "#15=DIRECTION('',(0.,0.,-1.));");
    write(upsideDown);
    const Ids bodies = core.importFile(file);
    ASSERT_THAT(bodies, SizeIs(2));
    for (const QEFFloat3& normal : displayRecord(bodies[1]).normals)
        EXPECT_THAT(toDouble3(normal), IsAt(0, 0, -1));
    // Beyond the direction of the normals, this checks that the winding of the triangles has
    // turned with them.
    EXPECT_TRUE(measureMesh(bodies[1]).normalsAgree);
    EXPECT_NEAR(core.areaOf(bodies[1]), 1, 1e-9);
    // A half turn about x negates y as well as z, so the corner (0, 1, 0) lands at (10, -1, 0).
    // Negating z alone would mirror the plate and leave that corner at y = 1.
    EXPECT_NO_THROW(make.vertexAt(bodies[1], {10, -1, 0}));
}

TEST_F(Import, ABadFileGivesOneLineAndLeavesTheModelAlone)
{
    const std::string step = contentOf(realFiles / "step/screw.step");
    const std::string brep = contentOf(realFiles / "occ/solid.brep");
    // The reader reads the string of the plate's first corner on into the next corner, which the loop then lacks.
    std::string commented = twoPlates;
    // The text searched for has 21 characters, so the comment goes in right behind the empty
    // string and before the comma.
    commented.insert(commented.find("#6=CARTESIAN_POINT(''") + 21, "/* c */");
    // The case without content must come first: it writes nothing, and the later ones leave a file
    // behind.
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {std::nullopt, "there is no such file"},
        {"", "the file is empty"},
        {"solid cube\n", "it is neither a STEP nor a BREP file"},
        {step.substr(0, step.size() / 2), "the STEP file is damaged or incomplete"},
        {brep.substr(0, brep.size() / 3), "the BREP file is damaged or incomplete"},
        {brep.substr(0, brep.size() - 200), "the BREP file is damaged or incomplete"},
        {step.substr(0, step.find("DATA;")) +
             "DATA;\n#1 = CARTESIAN_POINT('',(0.,0.,0.));\nENDSEC;\nEND-ISO-10303-21;\n",
         "the file holds no geometry"},
        {commented, "record #6 (line 7) has a comment after a string, which the reader reads as part of the string, "
                    "and record #30 cannot be read: the parameter 'cartesian point' is missing or of another type"}};
    for (const auto& [content, reason] : cases) {
        if (content)
            write(*content);
        testing::internal::CaptureStdout();
        // The whole message is compared, so it must hold the path and exactly one reason, with
        // nothing added.
        EXPECT_THAT([&] { core.importFile(file); },
                    testing::ThrowsMessage<host::GeometryError>("cannot open " + file.string() + ": " + reason));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_THAT(core.all(Type::Part), IsEmpty());
    }
}

// A face that names a solid for its surface cannot be read, and its solid is left a shell.
TEST_F(Import, WhatTheTranslatorLeavesOutIsToldByKind)
{
    const std::string step = contentOf(realFiles / "step/screw.step");
    const std::string face = "#14 = ADVANCED_FACE('',(#15),#49,.F.);";
    // The replacement below would silently change nothing if the model were worded differently.
    ASSERT_NE(step.find(face), std::string::npos);
    write(
        std::regex_replace(step, std::regex("#49,\\.F\\.\\);"), "#12,.F.);", std::regex_constants::format_first_only));

    std::vector<std::string> losses;
    const Ids bodies = core.importFile(file, &losses);
    ASSERT_THAT(bodies, SizeIs(1));
    // The screw has 10 faces, and only the one with the wrong surface is dropped. The solid counts
    // as lost although its other 9 faces arrive as a body.
    EXPECT_THAT(make.faces(bodies[0]), SizeIs(9));
    EXPECT_THAT(losses, ElementsAre("1 of the file's 1 solids could not be read",
                                    "1 of the file's 10 faces could not be read"));

    // The list still holds the two lines from before, so the second import must empty it and not
    // just add nothing.
    core.clear();
    EXPECT_NO_THROW(core.importFile(realFiles / "step/screw.step", &losses));
    EXPECT_THAT(losses, IsEmpty());
}

// This model takes about a second to read and mesh, and would load whole without the limit.
TEST_F(Import, ReadingStopsOnceTheTimeAllowedHasPassed)
{
    // Calls the reader below the core, where the limit can be passed in. The 100 milliseconds
    // appear in the message as 0.1 s.
    EXPECT_THAT([&] { host::kernel::readFile(realFiles / "step/linkrods.step", std::chrono::milliseconds(100)); },
                testing::ThrowsMessage<host::GeometryError>("reading and meshing it take longer than 0.1 s"));
}

} // namespace
} // namespace kvr::zolt::test
