#include "tests/support/hosttest.h"

namespace kvr::zolt::test {
namespace {

using VisibilityTest = HostTest;

// The model writes under the body's instance, while the body and the display read under its part.
TEST_F(VisibilityTest, AHiddenBodyStaysHiddenWhenItChangesItsKind)
{
    const int box = make.box();
    const int other = make.box({2, 0, 0});
    open();
    const auto isShown = [&](int id) { return scene().find(entity(id))->isShown(); };

    ASSERT_OK(app.setVisible(entity(box), false));
    EXPECT_FALSE(isShown(box));
    EXPECT_TRUE(isShown(other));

    ASSERT_OK(app.edit([&](host::Modeler& modeler) { modeler.remove({make.faces(box).front()}); }));
    EXPECT_EQ(toUtf8(entity(box)->getEntityTypeName()), "SHEETBODY");
    EXPECT_FALSE(isShown(box));

    ASSERT_OK(app.setVisible(entity(box), true));
    EXPECT_TRUE(isShown(box));
}

} // namespace
} // namespace kvr::zolt::test
