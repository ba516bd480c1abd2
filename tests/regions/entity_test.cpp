// Regions and virtual regions as entities, and the manager of the latter.
#include "tests/regions/regiontest.h"

#include "host/framework/replay.h"

#include <climits>

namespace kvr::zolt::test {
namespace {

class RegionEntity : public RegionTest
{
protected:
    void SetUp() override
    {
        open();
        // An update ends the protection that keeps a fresh registration from being taken back.
        edit([&] { make.pointBody({}); });
        forgetEvents();
    }

    const int box = make.box({}, {1, 1, 1}, {.color = teal});
    const int regionId = make.regions(box).at(0);
    const int sheet = make.sheet(1, {}, 1, 1, {.color = teal});
};

TEST_F(RegionEntity, ARegionLiesOnItsBodysPathAndIsRecordedByItsLabeling)
{
    const auto item = region(regionId);
    EXPECT_EQ(item->getPath(), entity(box)->getPath() + toUnicode(fmt::format("/Region_{}", regionId)));
    EXPECT_EQ(item->getEntityReference(),
              (EntityReference{entity(box)->getEntityReference().owner, typeId(Type::Region), regionId}));
    EXPECT_EQ(item->getTypeDisplayText(), model()->getEntityTypeDisplayText(gsc::VTKEntityType::Region));
    EXPECT_THAT(item->setParent(body(box).getParent()), FailedWith(GEOM_ERR_SAME_PARENT));
    EXPECT_THAT(item->setParent({}), FailedWith(GEOM_ERR_REPARENT_REFUSED));

    const appfw::RecordableCall call = item->getRecordReference();
    EXPECT_THAT(call.functionPath, ElementsAre("REGION", "getEntityByLabeling"));
    EXPECT_EQ(host::replay(call, *strictCast<appfw::IScriptSymbolsInterface>(service())).get(), &item->entity());
}

TEST_F(RegionEntity, AVirtualRegionHasItsBodysIdAndIsFoundUnderTheNegatedOne)
{
    const auto item = virtualRegion(sheet);
    EXPECT_EQ(item->getVTKId(), sheet);
    EXPECT_EQ(item->getEntityTypeName(), u"REGION");
    EXPECT_EQ(item->getPersistentId(), "Region&" + core.persistentIdOf(sheet));
    EXPECT_THAT(item->getRecordReference().functionPath, ElementsAre("getByFullName"));
    EXPECT_EQ(app.framework().entities().getEntityForObject(item->getEntityReference()).get(), &item->entity());

    const auto provider = manager<appfw::IInterfaceProviderInterface>(Type::VirtualRegion);
    std::string interfaceName;
    for (const int id : {0, INT_MIN, INT_MAX})
        EXPECT_FALSE(provider->getInterfaceForEntity({.privateId = id}, interfaceName));
}

TEST_F(RegionEntity, TheManagerOfVirtualRegionsDeletesNothing)
{
    appfw::CommandPtr command;
    EXPECT_OK(manager(Type::VirtualRegion)->removeBulk(host::makeEntityList({virtualRegion(sheet)}), command));
    EXPECT_FALSE(command);
    EXPECT_OK(manager<appfw::IURCommandInterface>(Type::VirtualRegion)->undo());
    EXPECT_THAT(census().bodies, SizeIs(3));
    EXPECT_THAT(takeEntityEvents(), IsEmpty());
}

TEST_F(RegionEntity, AVirtualRegionThatDeletesItselfTakesItsBodyInTheCore)
{
    appfw::CommandPtr command;
    EXPECT_OK(virtualRegion(sheet)->deleteEntity(command));
    EXPECT_EQ(core.typeOf(sheet), gsc::VTKEntityType::Unknown);
    EXPECT_NO_THROW(body(sheet)) << "the body stays registered until the next update";
    EXPECT_ANY_THROW(virtualRegion(sheet));
}

TEST_F(RegionEntity, UserAttributesOutliveTheDisplayObject)
{
    EXPECT_OK(region(regionId)->setUserAttribute(u"Load", QEFAny_22_3(7)));
    ASSERT_OK(body(box).refresh());
    QEFSequence<UnicodeString> names;
    QEFSequence<QEFAny_22_3> values;
    EXPECT_OK(region(regionId)->getUserAttributes(names, values));
    ASSERT_THAT(names, ElementsAre(u"Load"));
    EXPECT_EQ(values[0].get<int>(), 7);

    EOMGeometryPtr geometry;
    ASSERT_OK(region(regionId)->getEntityByReference({.privateId = regionId}, geometry));
    EXPECT_EQ(geometry->getUserAttribute(u"XX-Load").get<int>(), 7);
    EXPECT_THAT(region(regionId)->getEntityByReference({.privateId = make.faces(box)[0]}, geometry),
                FailedWith(GEOM_ERR_NO_ENTITY_FOR_ID))
        << "a region makes no objects";
    EXPECT_FALSE(geometry);
}

TEST_F(RegionEntity, RefreshingAVirtualRegionSaysWhatChanged)
{
    const auto item = virtualRegion(sheet);
    EXPECT_THAT(item->refresh(), FailedWith(GEOM_STATUS_COLOR_CHANGED)) << "it has had no colour of its own";
    EXPECT_OK(item->refresh());
    ddm::UpdateState state{};
    item->takeUpdateState(state);
    EXPECT_EQ(state, ddm::UpdateState::Changed);
    item->takeUpdateState(state);
    EXPECT_EQ(state, ddm::UpdateState::Unchanged);

    modeler.reparentBody(sheet, core.partOf(box));
    EXPECT_THAT(item->refresh(), FailedWith(GEOM_STATUS_PART_CHANGED));
    EXPECT_OK(item->applyColor(0x112233));
    EXPECT_EQ(profile(pull(*item), Type::Face).style.rgb.packed(), 0x112233);
}

TEST_F(RegionEntity, AVirtualRegionTellsAChangeOfKindFirst)
{
    const int general = edit([&] { return make.generalBody(); });
    modeler.remove({make.faces(general)[0]});
    EXPECT_THAT(virtualRegion(general)->refresh(), FailedWith(GEOM_STATUS_KIND_CHANGED));
}

TEST_F(RegionEntity, ARemovedRegionHoldsNothing)
{
    const auto item = region(regionId);
    EXPECT_THAT(item->removeEntity(box), NotImplemented());
    EXPECT_OK(item->removeChild({}));

    QEFSequence<TypedIdList> lists;
    item->getSubItemIds(typeId(Type::Edge), lists);
    EXPECT_THAT(lists, IsEmpty());
    EXPECT_THAT(item->refresh(), FailedWith(GEOM_ERR_GEOMETRY_MISSING));
    EXPECT_EQ(item->getRecordReference().kind, appfw::RecordableCall::Kind::Empty);
    pull(*item, {"getDisplayProfiles failed with 87025"});
}

TEST_F(RegionEntity, ARegionThatItsBodyHasLetGoNoLongerAsksIt)
{
    const auto former = region(regionId);
    ASSERT_OK(body(box).refresh());
    EXPECT_NE(region(regionId).get(), former.get());

    pull(*former, {"getTessellation failed with 85001"});
    QEFSequence<ddm::AttributeKind> kinds;
    QEFSequence<ddm::DisplayAttributeValue> values;
    EXPECT_THAT(former->getDisplayAttributes(kinds, values), NotImplemented());
    EXPECT_FALSE(former->getInstanceReferenceOwner());
}

TEST_F(RegionEntity, RegionsWithoutBodyOrModelAnswerWithoutThem)
{
    const auto lone = makeObject<GeomDisplayRegion>(nullptr, model(), regionId, nullptr);
    EXPECT_EQ(lone->getPath(), toUnicode(fmt::format("Region_{}", regionId)));
    EXPECT_OK(lone->setParent({}));
    EXPECT_OK(lone->registerDisplayProperties());

    const auto loneVirtual = makeObject<GeomDisplayVirtualRegion>(nullptr, model(), sheet, nullptr);
    EXPECT_THAT(loneVirtual->initialize(), FailedWith(GEOM_ERR_NO_ENTITY_FOR_ID));
    EXPECT_THAT(pull(*loneVirtual).profiles, IsEmpty());

    const auto unbound = makeObject<GeomDisplayRegion>(nullptr, nullptr, regionId, nullptr);
    EXPECT_OK(unbound->registerDisplayData());
    EXPECT_OK(unbound->pickContiguous(host::makeEntRef({}), makeObject<host::EntRefList>()));
    EXPECT_EQ(unbound->getTypeDisplayText(), u"");
}

} // namespace
} // namespace kvr::zolt::test
