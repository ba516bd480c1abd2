// What display objects write for the recorder.
#include "lumivane/common/scripttext.h"
#include "tests/entities/probe.h"
#include "tests/support/hosttest.h"

#include <fmt/format.h>

namespace kvr::zolt::test {
namespace {

class ScriptLines : public HostTest
{
protected:
    // The model name is the first part of each path in the scripts below, as in
    // "Demo/Frame/Bracket".
    ScriptLines() { app.framework().setModelName(u"Demo"); }

    // Builds a unit box named Bracket in the part Frame, then opens the model. The returned id is
    // what entity(), entityAs() and make.faces() take to reach the same box later.
    int openBracket()
    {
        const int box = make.box({}, {1, 1, 1}, {.part = make.part("Frame"), .name = "Bracket"});
        open();
        return box;
    }
};

// Checks the table from type tag to variable prefix and getter. With the tag BODY the variable
// starts with "solid", and the line calls zolt.getSolid with the path "Demo/BODY".
TEST_F(ScriptLines, TheTypeTagChoosesVariableAndKind)
{
    struct Case
    {
        const char* tag;
        const char* variable;
        std::string kind;
    };
    for (const auto& [tag, baseName, kind] : {Case{"BODY", "solid", "Solid"},
                                              {"SHEETBODY", "surface", "Surface"},
                                              {"GENERALBODY", "surface", "Surface"},
                                              {"WIREBODY", "curve", "Curve"},
                                              {"ACORNBODY", "point", "Point"},
                                              {"FACETSHEET", "factedSurface", "FacetedSurface"},
                                              {"FACETGENERAL", "factedSurface", "FacetedSurface"},
                                              {"FACETWIRE", "facetedCurve", "FacetedCurve"},
                                              {"FACETSOLID", "facetedSolid", "FacetedSolid"},
                                              {"FACEGROUP", "solid", "Solid"}}) {
        // Each row gets its own probe, named after its tag, so the expected path ends in the tag.
        const auto probe = makeObject<Probe>(toUnicode(tag));
        probe->tag = tag;
        UnicodeString script;
        const std::string variable = toUtf8(probe->getScriptReference(script));
        // Only the prefix is compared, because rows share one: BODY and FACEGROUP both start with
        // "solid". The full line is then built from the variable that was returned.
        EXPECT_THAT(variable, StartsWith(baseName));
        EXPECT_EQ(toUtf8(script), variable + " = zolt.get" + kind + "( pathName = \"Demo/" + tag + "\" )\n");
    }
}

TEST_F(ScriptLines, RegionsAndAMissingRecorderWriteNothing)
{
    const auto probe = makeObject<Probe>(u"probe");
    const auto expectNothing = [&] {
        // Starts with text in it, so the test also shows that the call empties its output argument
        // instead of leaving it alone.
        UnicodeString script = u"left over";
        EXPECT_EQ(probe->getScriptReference(script), u"");
        EXPECT_EQ(script, u"");
    };
    const auto body = entity(openBracket());
    // Takes away one service per pass, which shows that the lack of either is enough to silence
    // both the lookup and the property change script.
    for (const std::string_view service : {ServiceName::ScriptNameManager, ServiceName::AppExecutive}) {
        const WithoutService without(app, service);
        expectNothing();
        EXPECT_EQ(body->getPropertyChangeScript({{"name", QEFAny_22_3(UnicodeString(u"Renamed"))}}), u"") << service;
    }
    // The guards of the loop are gone by now, so here the tag alone has to suppress the script.
    probe->tag = "VIRTUALREGION";
    expectNothing();
}

TEST_F(ScriptLines, ARenameFindsTheOldPathAndKeepsTheVariable)
{
    const auto body = entity(openBracket());
    UnicodeString script;
    const UnicodeString variable = body->getScriptReference(script);
    const UnicodeString oldLookup = variable + u" = zolt.getSolid( pathName = \"Demo/Frame/Bracket\" )\n";
    EXPECT_EQ(script, oldLookup);

    // Has to be read before setProperty, since the rename changes the path and the change script
    // needs the old one.
    const UnicodeString oldPath = body->getPath();
    const QEFAny_22_3 newName(UnicodeString(u"a\"b"));
    appfw::CommandPtr command;
    ASSERT_OK(body->setProperty("name", newName, command));
    // The script is asked for after the rename, yet it must first look the body up under its old
    // path, because a replay meets the body before its update. The update line then uses that
    // variable, and the quote in a"b is written as \".
    EXPECT_EQ(body->getPropertyChangeScript({{"oldEntityName", QEFAny_22_3(UnicodeString(u"Bracket"))},
                                             {"oldEntityPath", QEFAny_22_3(oldPath)},
                                             {"name", newName}}),
              oldLookup + u"updatedSolidName_ = " + variable + u".update( name = \"a\\\"b\" )\n");

    // The variable stays the same while the path in the lookup follows the new name.
    EXPECT_EQ(body->getScriptReference(script), variable);
    EXPECT_EQ(script, variable + u" = zolt.getSolid( pathName = \"Demo/Frame/a\\\"b\" )\n");
}

TEST_F(ScriptLines, ANameCannotEndItsLiteralOrItsLine)
{
    // The input holds a backslash, a quote, a carriage return and a line feed. The backslash is
    // doubled, the quote gets a backslash, and the two line characters become \r and \n, so the
    // text stays one literal on one line.
    EXPECT_EQ(toUtf8(quotedForScript(u"a\\\" )\r\nquit(")), R"("a\\\" )\r\nquit(")");
    // Letters outside ASCII stay readable, while the tab, the line separator U+2028, delete and
    // escape are written as escapes.
    EXPECT_EQ(toUtf8(quotedForScript(u"Gr\u00f6\u00dfe\t1\u2028\x7f\x1b")), R"("Größe\t1\u2028\x7f\x1b")");
    // The neighbours of the C1 controls stay as they are.
    EXPECT_EQ(toUtf8(quotedForScript(u"\u007e\u0085\u009f\u00a0\u00ff")), "\"~\\x85\\x9f\u00a0\u00ff\"");

    // Every character that could break a line is written as the tree prints it.
    std::vector<char16_t> escaped{u'\\', u'"', 0x7F, 0x2028, 0x2029};
    // Stops before 0x20, because a space is written as it is.
    for (char16_t control = 0; control < 0x20; ++control)
        escaped.push_back(control);
    // Covers 0x80 to 0x9F; the no-break space 0xA0 is the first character past the range that
    // stays unescaped.
    for (char16_t control = 0x80; control < 0xA0; ++control)
        escaped.push_back(control);
    for (const char16_t character : escaped) {
        const UnicodeString text(character);
        // The debug format of fmt adds the quotes and the escapes, so it serves as the reference
        // for the whole set. The character goes into the failure message as a number, since it may
        // not be printable.
        EXPECT_EQ(toUtf8(quotedForScript(text)), fmt::format("{:?}", toUtf8(text))) << int(character);
    }
}

// A C1 control in a name could move a terminal's cursor or end a line for a reader that takes it as a line break.
TEST_F(ScriptLines, TheRecorderWritesARenamedBodysControlsAsEscapes)
{
    struct Case
    {
        std::u16string name;
        std::string written;
    };
    // One body goes through all the names in turn, so each pass renames what the pass before has
    // left.
    const auto body = entity(openBracket());
    for (const auto& [name, written] : {Case{u"Next\u0085Line", R"(Next\x85Line)"},
                                        {u"\u009b2J\u0080", R"(\x9b2J\x80)"},
                                        {u"No\u00a0break", "No\u00a0break"}}) {
        const QEFAny_22_3 newName(UnicodeString(name.data(), static_cast<int32_t>(name.size())));
        appfw::CommandPtr command;
        ASSERT_OK(body->setProperty("name", newName, command));
        // No old path is passed here, so only the end of the script, the update with the new name,
        // is compared.
        EXPECT_THAT(toUtf8(body->getPropertyChangeScript({{"name", newName}})),
                    EndsWith(".update( name = \"" + written + "\" )\n"));
        UnicodeString script;
        const std::string variable = toUtf8(body->getScriptReference(script));
        // The lookup has to escape the name in the same way as the update: U+0085 is written \x85
        // in both, while the no-break space stays.
        EXPECT_EQ(toUtf8(script), variable + " = zolt.getSolid( pathName = \"Demo/Frame/" + written + "\" )\n");
    }
}

TEST_F(ScriptLines, CallsNameAnEntityByFullNameOrByLabeling)
{
    const int box = openBracket();
    // A body is recorded by its full name, which also carries the levels above the part.
    const auto byName = entityAs<appfw::IRecordableInterface>(box)->getRecordReference();
    EXPECT_THAT(byName.modulePath, ElementsAre("ROOTMGR"));
    EXPECT_THAT(byName.functionPath, ElementsAre("getByFullName"));
    ASSERT_EQ(byName.arguments.size(), 1u);
    EXPECT_EQ(byName.arguments[0].value.get<UnicodeString>(), u"/Model Files/Root Assembly/Frame/Bracket");

    const int face = make.faces(box)[3];
    const auto byLabeling = makeGetByLabelingCommand("FACESHARED", face);
    EXPECT_THAT(byLabeling.modulePath, ElementsAre("KVR", "GeomPlugin"));
    EXPECT_THAT(byLabeling.functionPath, ElementsAre("FACESHARED", "getEntityByLabeling"));
    ASSERT_EQ(byLabeling.arguments.size(), 1u);
    int found = 0;
    // The text of the labeling is not pinned. It is resolved through the session instead and must
    // lead back to the face it was made from.
    EXPECT_OK(
        session().getGSCSession()->GetEntityIDByName(byLabeling.arguments[0].value.get<std::string>().value(), found));
    EXPECT_EQ(found, face);

    // Makes the labeling call fail for the rest of the test, so it has to come after the good
    // case. A face without a labeling gives an empty call, not one with a missing argument.
    const host::ScopedFault fault("GetEntityLabeling");
    EXPECT_EQ(makeGetByLabelingCommand("FACESHARED", face).kind, appfw::RecordableCall::Kind::Empty);
}

} // namespace
} // namespace kvr::zolt::test
