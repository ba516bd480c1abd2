// What a body answers as a 3D item, a transformable entity and a parent, where it does little of its own.
#include "tests/bodies/bodytest.h"
#include "tests/entities/probe.h"

namespace kvr::zolt::test {
namespace {

TEST_F(BodyTest, ABodyIsNotTransformedOnItsOwn)
{
    const int box = make.box();
    open();
    const auto transformable = entityAs<appfw::ITransformableInterface>(box);
    ASSERT_TRUE(transformable);
    appfw::Transform transform{};
    // The whole transform interface in one table, so that each operation is checked alike and
    // named in the trace if it fails.
    const std::pair<const char*, std::function<QEFResult_22_3()>> operations[] = {
        {"getTransform", [&] { return transformable->getTransform(transform); }},
        {"setTransform", [&] { return transformable->setTransform(transform); }},
        {"applyTransform", [&] { return transformable->applyTransform(transform); }},
        {"previewTransform", [&] { return transformable->previewTransform(transform); }},
        {"cancelTransform", [&] { return transformable->cancelTransform(); }},
        {"commitTransform", [&] { return transformable->commitTransform({}); }},
    };
    // Taken before the calls, since a refused operation must not leave an undo step behind either.
    const std::size_t steps = core.undoStepCount();
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        EXPECT_THAT(operation(), NotImplemented());
    }
    EXPECT_EQ(core.undoStepCount(), steps);
}

TEST_F(BodyTest, APickOnABodyStaysOnTheBodyAndItHasNoSubItems)
{
    const int box = make.box();
    open();
    const auto item = entityAs<ddm::I3DItemExInterface>(box);
    ASSERT_TRUE(item);
    // The type id and sub id are arbitrary, so that the answer shows which fields are taken over:
    // the type id stays, the owner is dropped and the id is that of the body.
    const EntityReference picked{.owner = coreBody(box), .typeId = 77, .privateId = box, .subId = 3};

    const EntityReference answer = item->getPickEntity(picked, 5);
    EXPECT_FALSE(answer.owner);
    EXPECT_EQ(answer.typeId, picked.typeId);
    EXPECT_EQ(answer.privateId, box);

    // Filled beforehand, because the call has to empty the caller's sequence and not merely add
    // nothing to it.
    QEFSequence<ddm::SubItemGroup> groups{ddm::SubItemGroup{picked, {1, 2}}};
    // A copy made before the call must keep its element: emptying the caller's sequence must not
    // reach others that hold the same content. The normals below are checked in the same way.
    const auto sharedGroups = groups;
    EXPECT_OK(item->getSubItemGroups(groups));
    EXPECT_THAT(groups, IsEmpty());
    EXPECT_THAT(sharedGroups, SizeIs(1));
    QEFSequence<int> indices{1};
    QEFSequence<QEFFloat3> normals{{0, 0, 1}};
    const auto sharedNormals = normals;
    EXPECT_OK(item->getItemNormals(indices, normals));
    EXPECT_THAT(indices, IsEmpty());
    EXPECT_THAT(normals, IsEmpty());
    EXPECT_THAT(sharedNormals, SizeIs(1));
}

TEST_F(BodyTest, OfItsChildrenABodyLetsOnlyAFeatureGroupGo)
{
    const int box = make.box();
    open();
    GeomDisplayBody& parent = body(box);
    const appfw::EntityPtr region = parent.getEntities()[0];
    // A probe that passes for a feature group by its type alone.
    const auto group = makeObject<Probe>(u"Features");
    group->type = GeomPluginEntityType::FeatureGroup;
    ASSERT_OK(parent.addChild(group, group->getName()));
    // The child list and the link back to the parent are set separately, and removing the group
    // has to undo both.
    ASSERT_OK(group->setParent(&parent.entity()));
    ASSERT_EQ(parent.getChildCount(), 2);

    // Removing a region is answered with success but does nothing: it can still be found by its
    // name afterwards.
    EXPECT_OK(parent.removeChild(region));
    EXPECT_TRUE(isSameObject(parent.findChildByName(region->getName()), region));
    EXPECT_OK(parent.removeChild(group));
    EXPECT_FALSE(parent.findChildByName(u"Features"));
    EXPECT_FALSE(group->getParent());
    EXPECT_THAT(parent.getEntities(), ElementsAre(region));
    // Removing a child that has already gone is no error.
    EXPECT_OK(parent.removeChild(group));
}

} // namespace
} // namespace kvr::zolt::test
