/*
 * Tests the services of the framework without a display: undo, events, view properties, script
 * names, selections, paths and transforms. Each test gets a new framework from the fixture,
 * reaches a service through it or through the registry, and runs a short sequence whose results
 * depend on the order of the calls. Where that order matters, calls are collected in a list and
 * compared as a whole at the end.
 */
#include "appfw/frameworkaccess.h"
#include "appfw/transformmath.h"
#include "geomutil/serviceutility.h"
#include "tests/framework/handmade.h"

#include <thread>

namespace kvr::zolt::host {
namespace {

namespace ServiceName = plugin::geometry::ServiceName;
using testing::ElementsAre;

// Notes each call together with the size that the stack has meanwhile.
class Command final : public QEFObject<appfw::IURCommandInterface, appfw::IURRemoveCallbackInterface>
{
public:
    // Keeps a reference, so the stack has to outlive the command.
    explicit Command(UndoStack& stack) : m_stack(stack) {}

    QEFResult_22_3 redo() override { return note("redo"); }
    QEFResult_22_3 undo() override { return note("undo"); }
    UnicodeString getDescription() override { return {}; }
    void onRemove() override { calls.emplace_back("remove"); }

    std::vector<std::string> calls;
    // Returned by undo and redo alike; a test changes it to make the next call fail.
    QEFResult_22_3 answer;

private:
    QEFResult_22_3 note(const std::string& call)
    {
        // The size is read while the call runs, so "undo2" means that the step being undone was
        // still counted.
        calls.push_back(call + std::to_string(m_stack.getSize()));
        return answer;
    }

    UndoStack& m_stack;
};

TEST_F(FrameworkTest, UndoStackCountsAStepOnlyDuringItsUndoAndKeepsOneThatFails)
{
    UndoStack& stack = framework.undoStack();
    const auto command = makeObject<Command>(stack);
    stack.push(command);
    stack.push(command);
    // An empty command is ignored, as the first undo still sees a size of 2.
    stack.push({});

    command->answer = QEFResult_22_3(7);
    // The failing step stays on the stack, which is why the next undo reports a size of 2 again.
    EXPECT_EQ(stack.undo().code(), 7);
    command->answer = {};
    stack.undo();
    stack.undo();
    EXPECT_FALSE(stack.undo().isOk());
    stack.redo();
    // One undone step is still waiting for a redo here. The push discards it, which gives the
    // first "remove"; closing the document gives the other two.
    stack.push(command);
    EXPECT_FALSE(stack.canRedo());
    framework.closeDocument();
    EXPECT_THAT(command->calls, ElementsAre("undo2", "undo2", "undo1", "redo0", "remove", "remove", "remove"));
}

TEST_F(FrameworkTest, ListenersMayPublishAndLeaveWhileTheyHandleAnEvent)
{
    EventManager& events = framework.events();
    std::int64_t domain = 0;
    EXPECT_TRUE(events.getEventDomain(appfw::entityEventDomain, domain).isOk());
    EXPECT_FALSE(events.getEventDomain("other", domain).isOk());
    // A domain that was never handed out is refused.
    EXPECT_FALSE(events.sendEvent({.domain = 99}).isOk());

    std::vector<int> heard;
    std::optional<Subscription> once;
    once.emplace(events, "other", [&](const QEFEvent& event) {
        // Ends the subscription whose handler is running, so the manager must keep the lambda
        // alive until it returns: the next line still uses its captures.
        once.reset();
        events.sendEvent({event.domain, 2});
    });
    // Subscribed after the other listener and so called after it. The nested event 2 therefore
    // arrives before event 1, which caused it.
    const Subscription always(events, "other", [&](const QEFEvent& event) { heard.push_back(event.number); });
    events.sendEvent({events.domain("other"), 1});
    events.sendEvent({events.domain("other"), 3});
    // Goes to the entity domain, so the listener of "other" must not hear 4.
    events.sendEvent({domain, 4});
    EXPECT_THAT(heard, ElementsAre(2, 1, 3));
}

TEST_F(FrameworkTest, ViewportKeepsPropertiesByWholeReferenceFromManyThreads)
{
    Viewport& viewport = framework.viewport();
    const QEFIService owner = makeEntRef({});
    constexpr int count = 400;
    {
        // The inner block joins the threads when it ends, so the reads below start after the last
        // write.
        std::vector<std::jthread> workers;
        for (int first = 0; first < 4; ++first) {
            workers.emplace_back([&, first] {
                // Each worker takes every fourth id, for instance 1, 5, 9 up to 397. No two write
                // the same key, so they contend only for the store itself.
                for (int id = first; id < count; id += 4)
                    viewport.setViewProperty("rendermode", {owner, 1, id, 0}, QEFAny_22_3(id), false);
            });
        }
    }

    QEFAny_22_3 value;
    bool notSet = true;
    for (int id = 0; id < count; ++id) {
        viewport.getViewProperty("rendermode", {owner, 1, id, 0}, value, notSet);
        EXPECT_TRUE(!notSet && value.get<int>() == id);
    }
    // Id 5 was set with an owner; without one it is another key. That is no error, only a property
    // that is not set.
    EXPECT_TRUE(viewport.getViewProperty("rendermode", {{}, 1, 5, 0}, value, notSet).isOk());
    EXPECT_TRUE(notSet);
}

TEST_F(FrameworkTest, AVariableFollowsItsKeyAndNamesAreNeverReused)
{
    ScriptNames& names = framework.scriptNames();
    UnicodeString variable = "solid";
    // The variable is both the wish and the answer: "solid" goes in and "solid_1" comes out.
    names.createVariableName(variable, "a", variable);
    EXPECT_TRUE(names.renameVariableKey("a", "b").isOk());
    EXPECT_FALSE(names.findVariableName("a", variable).isOk());
    UnicodeString key;
    names.getVariableKey("solid_1", key);
    EXPECT_EQ(toUtf8(key), "b");
    names.createVariableName("solid", "", variable);
    // The number 1 is taken, so the next name made from "solid" gets 2.
    EXPECT_EQ(toUtf8(variable), "solid_2");
    EXPECT_FALSE(names.findVariableName("", variable).isOk());
    EXPECT_TRUE(names.getVariableName("model", variable).isOk());
}

TEST_F(FrameworkTest, ASelectionGroupsItsMembersByTypeInOrderOfAppearance)
{
    const auto selection = makeSelection({{{}, 9, 1, 0}, {{}, 3, 2, 0}, {{}, 9, 3, 0}});
    QEFSequence<int> typeIds;
    selection->getMemberTypeIds(typeIds);
    std::vector<int> ids;
    for (const int typeId : typeIds) {
        QEFSmartPointer<appfw::IEntRefContentIteratorInterface> members;
        selection->getMemberIterator(typeId, members);
        // The loop ends at the first call that does not succeed, which is how the iterator tells
        // that it is done.
        for (EntityReference member; members->next(member).isOk();)
            ids.push_back(member.privateId);
    }
    // Type 9 appears first and brings its members 1 and 3; type 3 follows with 2.
    EXPECT_THAT(ids, ElementsAre(1, 3, 2));
}

TEST_F(FrameworkTest, SplitsFullNamesAndFlattensTransforms)
{
    UnicodeString first;
    UnicodeString remainder;
    bool isAbsolute = false;
    service<appfw::IRootManagerInterface>(ServiceName::EntityFW)->splitFullName("/a/b/c", first, remainder, isAbsolute);
    // The leading slash makes the name absolute and is dropped; only the first part is split off.
    EXPECT_EQ(std::tuple(toUtf8(first), toUtf8(remainder), isAbsolute), std::tuple("a", "b/c", true));

    const auto math = service<appfw::ITransformMathInterface>(ServiceName::TransformFW);
    // The matrix is written row by row, so the translation 4, 5, 6 ends the first three rows.
    EXPECT_THAT(math->getTransformSequence({.translation = {4, 5, 6}}),
                ElementsAre(1, 0, 0, 4, 0, 1, 0, 5, 0, 0, 1, 6, 0, 0, 0, 1));
}

} // namespace
} // namespace kvr::zolt::host
