// The plug-in utilities that have logic of their own.
#include "tests/support/hosttest.h"

#include "geomutil/idinfo.h"
#include "geomutil/utility.h"

#include <numeric>

namespace kvr::zolt::test {
namespace {

using Utilities = HostTest;

TEST_F(Utilities, EveryRegisteredManagerHasATypeIdThatLeadsBackToItsTag)
{
    // Name to id and back must give the same name for each symbol that the service lists.
    for (const appfw::ScriptSymbol& symbol : strictCast<appfw::IScriptSymbolsInterface>(service())->getScriptSymbols())
        EXPECT_EQ(GeomUtilGetTypeNameById(GeomUtilGetTypeIdByName(symbol.name)), symbol.name);

    // An unregistered name answers 0, so this must be asked before the registration. Registering
    // the name again answers the same id.
    EXPECT_EQ(GeomUtilGetTypeIdByName("Test::Foreign"), 0);
    const int foreign = GeomUtilRegisterTypeName("Test::Foreign");
    EXPECT_EQ(GeomUtilRegisterTypeName("Test::Foreign"), foreign);
    EXPECT_EQ(GeomUtilGetTypeNameById(foreign), "Test::Foreign");
    EXPECT_FALSE(GeomUtilIsGeometryType(foreign));
}

TEST_F(Utilities, OnlyFailuresAreReportedAndTheyReadAsOneLine)
{
    // A success shows nothing, even with severity Error, so only two of the three calls leave a
    // message. Taking them below also keeps TearDown() from failing the test.
    showResult({}, Severity::Error);
    showResult(geomError(GEOM_ERR_NO_ENTITY_FOR_ID, 7), Severity::Warning);
    ShowGSCError(QEFResult_22_3(5), "tool->Call(id)", "file.cpp", 12);

    EXPECT_THAT(takeMessages(),
                ElementsAre(Property(&GeomMessage::describe, "No entity has that id: 7 (error 87003)"),
                            Property(&GeomMessage::describe,
                                     "The operation failed (error 5 in tool->Call(id) at file.cpp:12)")));
}

TEST_F(Utilities, AWithdrawnServiceIsMissingUntilItIsBack)
{
    {
        // The inner block bounds the withdrawal: its end destroys the object, which puts the
        // service back. The cached root manager must follow both changes.
        const WithoutService missing(app, ServiceName::EntityFW);
        EXPECT_FALSE(GeomServiceUtility::getEntityFW());
        EXPECT_FALSE(ServiceCacheGeomPlugin::rootManager_);
    }
    EXPECT_TRUE(isSameObject(GeomServiceUtility::getEntityFW(), &app.framework().entities()));
    EXPECT_TRUE(ServiceCacheGeomPlugin::rootManager_);
}

TEST_F(Utilities, IdListsBreakTheirLineAfterEveryTenth)
{
    Utility::GeomIDInfo info(core.queryTool());
    // Eleven ids are the fewest that need a second line. An empty list and a single id have forms
    // of their own, without braces.
    std::vector<int> ids(11);
    std::iota(ids.begin(), ids.end(), 1);

    EXPECT_EQ(info.formatList({}), "No ID");
    EXPECT_EQ(info.formatList({7}), "7");
    EXPECT_EQ(info.formatList(ids), "IDList[11]:{ 1 2 3 4 5 6 7 8 9 10\r\n 11 }");
}

TEST_F(Utilities, APointIsProjectedOntoTheEndlessLine)
{
    gsc::GSCPointStruct foot;
    // The foot (7, 0, 0) lies beyond the end at x = 2, and the distance is the root of 9 + 16.
    EXPECT_DOUBLE_EQ(GeometryMaths::getPointToLineDistanceAndProjection({7, 3, 4}, {0, 0, 0}, {2, 0, 0}, foot), 5);
    EXPECT_THAT(foot, IsAt(7, 0, 0));
    // Equal end points give no direction, so the distance is that to the point itself: again the
    // root of 9 + 16.
    EXPECT_DOUBLE_EQ(GeometryMaths::getPointToLineDistanceAndProjection({1, 4, 5}, {1, 1, 1}, {1, 1, 1}, foot), 5);
    EXPECT_THAT(foot, IsAt(1, 1, 1));
}

} // namespace
} // namespace kvr::zolt::test
