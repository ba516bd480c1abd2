/*
 * Checks that deleting one region of a two-cell body can be undone and redone, and that a deletion
 * which fails part way leaves the scene and the undo stack alone. Both tests record the shown
 * drawings by region id first and compare later states with that record.
 */
#include "tests/support/hosttest.h"

namespace kvr::zolt::test {
namespace {

class RegionManager : public HostTest
{
protected:
    void SetUp() override
    {
        body = make.twoCells();
        regions = make.regions(body);
        open();
    }

    std::map<int, host::Drawing> drawings()
    {
        std::map<int, host::Drawing> byRegion;
        for (const host::SceneItem* item : scene().shownItems())
            byRegion[item->reference.privateId] = item->drawing;
        return byRegion;
    }

    int body = 0;
    Ids regions;
};

TEST_F(RegionManager, UndoRestoresExactlyWhatWasDrawn)
{
    const auto before = drawings();
    ASSERT_OK(remove({regions[1]}));
    EXPECT_THAT(takeEvents("GeomDeleteEntityEvent"), SizeIs(1));
    EXPECT_FALSE(entity(regions[1]));
    // Six faces with a total area of 6 are what a single unit cube has.
    EXPECT_EQ(census().faces.size(), 6);
    EXPECT_NEAR(census().area, 6, 1e-6);

    ASSERT_OK(app.undo());
    EXPECT_TRUE(drawings() == before);
    ASSERT_OK(app.redo());
    EXPECT_EQ(census().faces.size(), 6);
}

TEST_F(RegionManager, AFailedDeletionOrCompletionChangesNothing)
{
    const auto before = drawings();
    for (const char* call : {"GSCDeleteTopology", "afterTopologyChange"}) {
        SCOPED_TRACE(call);
        const host::ScopedFault fault(call, 1);
        EXPECT_THAT(remove({regions[1]}), FailedWith(host::InjectedFault));
        EXPECT_TRUE(drawings() == before);
        EXPECT_EQ(core.undoStepCount(), 0);
        EXPECT_THAT(takeEvents("GeomDeleteEntityEvent"), IsEmpty());
        // Takes away what this failure reported, so that the next round starts without it.
        takeMessages();
    }
}

} // namespace
} // namespace kvr::zolt::test
