// What a region or a virtual region does where it has little of its own: children that it lets go of, and sub-items
// and normals of a whole item that it does not have.
#include "tests/entities/probe.h"
#include "tests/regions/regiontest.h"

namespace kvr::zolt::test {
namespace {

TEST_F(RegionTest, OfItsChildrenARegionLetsOnlyAFeatureGroupGoAndThenRedraws)
{
    const int box = make.box();
    const int sheet = make.sheet();
    open();
    const std::pair<const char*, appfw::EntityPtr> regions[] = {
        {"region", region(make.regions(box)[0])},
        {"virtual region", virtualRegion(sheet)},
    };
    for (const auto& [name, parent] : regions) {
        SCOPED_TRACE(name);
        const auto child = [&](const char16_t* childName, Type type) {
            const auto probe = makeObject<Probe>(childName);
            probe->type = type;
            EXPECT_OK(parent->addChild(probe, childName));
            return probe;
        };
        const ProbePtr first = child(u"A", Type::FeatureGroup), second = child(u"B", Type::FeatureGroup);
        const ProbePtr other = child(u"C", Type::Face);
        const auto item = strictCast<ddm::I3DItemInterface>(parent);
        const auto updateState = [&] {
            ddm::UpdateState state{};
            item->takeUpdateState(state);
            return state;
        };
        updateState();

        EXPECT_OK(parent->removeChild(other));
        EXPECT_TRUE(parent->findChildByName(u"C"));
        EXPECT_EQ(updateState(), ddm::UpdateState::Unchanged);
        EXPECT_OK(parent->removeChild(first));
        EXPECT_FALSE(parent->findChildByName(u"A"));
        EXPECT_EQ(updateState(), ddm::UpdateState::Changed);
        EXPECT_OK(parent->removeChild(first));
        EXPECT_EQ(updateState(), ddm::UpdateState::Unchanged);
        EXPECT_OK(parent->removeChild(second));
        EXPECT_FALSE(parent->findChildByName(u"B"));
        EXPECT_TRUE(parent->findChildByName(u"C"));
    }
}

TEST_F(RegionTest, ARegionHasNoSubItemGroupsNorNormalsOfItsWholeItem)
{
    const int box = make.box();
    const int sheet = make.sheet();
    open();
    const std::pair<const char*, QEFSmartPointer<ddm::I3DItemExInterface>> items[] = {
        {"region", region(make.regions(box)[0])},
        {"virtual region", virtualRegion(sheet)},
    };
    for (const auto& [name, item] : items) {
        SCOPED_TRACE(name);
        // What the caller shares with others is left to them.
        QEFSequence<ddm::SubItemGroup> groups{ddm::SubItemGroup{{}, {1, 2}}};
        const auto sharedGroups = groups;
        IdList indices{1, 2};
        const IdList sharedIndices = indices;
        QEFSequence<QEFFloat3> normals{{0, 0, 1}};

        EXPECT_OK(item->getSubItemGroups(groups));
        EXPECT_OK(item->getItemNormals(indices, normals));
        EXPECT_THAT(groups, IsEmpty());
        EXPECT_THAT(indices, IsEmpty());
        EXPECT_THAT(normals, IsEmpty());
        EXPECT_THAT(sharedGroups, SizeIs(1));
        EXPECT_THAT(sharedIndices, ElementsAre(1, 2));
    }
}

} // namespace
} // namespace kvr::zolt::test
