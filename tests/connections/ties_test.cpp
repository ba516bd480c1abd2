/*
 * Checks how ties between sheets appear in the entity tree, the display, the published events and
 * the object model. The fixture builds two tied sheets while the test object is constructed, and a
 * test then calls open() to load them. Later changes go through edit(), remove() or app, so that
 * undo and redo can be run against them. Expectations read the results from several sides: tree
 * lookups by id and by name, drawn points, recorded events and logged core calls. The second
 * fixture adds seed points on the same sheets and bundles the full expected state in one helper
 * that tests repeat after an undo, redo or reopening.
 */
#include "tests/connections/connectiontest.h"

#include "lumivane/common/connectionmanager.h"

namespace kvr::zolt::test {
namespace {

class Ties : public ConnectionTest
{
protected:
    // Climbs from the tie to its parent, while groupIn() searches down from the part by name.
    // Comparing the two shows that both directions of the link agree. The tie must still exist,
    // since the entity is dereferenced.
    appfw::EntityPtr groupOf(int tie) { return entity(tie)->getParent(); }
    // Empty when the part lists none.
    appfw::EntityPtr groupIn(int partId) { return entity(partId)->findChildByName("Ties"); }
    auto connector(int tie) { return entityAs<EOM::IEOMGeomTieConnectorRepInterface>(tie); }
    // The interaction is the parent of the connector in the object model, and its instances tell
    // which placed part it belongs to.
    auto instancesOfInteraction(int tie)
    {
        return strictCast<EOM::IEOMInteractionInterface>(connector(tie)->getParent())->getInstances();
    }
    std::vector<RecordedEvent> takeImportEvents() { return takeEvents(ImportCompleteRecord::domainName); }
    // The command that setProperty() may hand out is dropped here, so callers judge by the result
    // and the state afterwards.
    QEFResult_22_3 set(int tie, const std::string& property, const UnicodeString& text)
    {
        appfw::CommandPtr command;
        return entity(tie)->setProperty(property, QEFAny_22_3(text), command);
    }

    // The order of these three matters, because members are initialised as declared: the sheets
    // need the part, and tie is read from the sheets.
    const int part = make.part("P");
    const TiedSheets sheets = tieSheets(part, part);
    const int tie = sheets.tie;
};

TEST_F(Ties, OneIsListedInItsGroupAndDrawnAsCurveVerticesAndGlyph)
{
    open();
    const appfw::EntityPtr group = groupOf(tie);
    EXPECT_EQ(group, groupIn(part));
    EXPECT_EQ(entity(tie)->getPath(), "/Model Files/Root Assembly/P/Ties/Tie");
    // A group has no id of its own and borrows that of its first tie. What tells the two
    // references apart is the type id.
    EXPECT_EQ(group->getEntityReference().privateId, tie);
    EXPECT_EQ(app.framework().entities().getEntityForObject(group->getEntityReference()), group);
    EXPECT_EQ(replayed(tie), entity(tie));
    EXPECT_EQ(connector(tie)->getSearchDistance().unitCode, 132072);
    EXPECT_EQ(entityAs<appfw::IPFWSupportInterface>(tie)->getPFWObject(), connector(tie)->getPersistentObject());

    EXPECT_THAT(drawn(tie, TieEdgeLine), UnorderedElementsAre(IsAt(0, 0, 0), IsAt(10, 0, 0)));
    EXPECT_THAT(drawn(tie, TieEdgeVertex), UnorderedElementsAre(IsAt(0, 0, 0), IsAt(10, 0, 0)));
    // The glyph sits halfway along the edge: between x = 0 and x = 10 that is x = 5.
    EXPECT_THAT(drawn(tie, TieEdgeGlyph), ElementsAre(IsAt(5, 0, 0)));

    // Both sheets move by 3 in z, so the tie still holds and its glyph goes from (5, 0, 0) to (5,
    // 0, 3). Contains() lets other events of the move pass.
    ASSERT_OK(app.transform(entities({sheets.first, sheets.second}), {.translation = {0, 0, 3}}));
    EXPECT_THAT(takeEntityEvents(), Contains(Changed({tie})));
    EXPECT_THAT(drawn(tie, TieEdgeGlyph), ElementsAre(IsAt(5, 0, 3)));

    // The undo does not bring the hidden tie back into view: visibility is not what it reverts.
    ASSERT_OK(app.setVisible(entity(tie), false));
    ASSERT_OK(app.undo());
    EXPECT_THAT(shown(TieEdge), IsEmpty());
}

TEST_F(Ties, ANewGroupIsAnnouncedOnceAndALaterTieByItself)
{
    const int otherPart = make.part("Q");
    // This sheet covers y = 20 to 22 and the next one y = 18 to 20, so they meet at y = 20. The
    // points given to addTieAt() are middles of edges of this sheet: (5, 20), (5, 22) and (0, 21).
    const int first = make.sheet(1, {0, 20, 0}, 10, 2, {.part = otherPart});
    const int second = make.sheet(1, {0, 18, 0}, 10, 2, {.part = otherPart});
    const auto addTieAt = [&](const host::Point& at) { return modeler.addTie(make.edgeAt(first, at), {second}); };
    open();

    const Ids pair = edit([&] { return Ids{addTieAt({5, 20, 0}), addTieAt({5, 22, 0})}; });
    const auto events = takeEntityEvents();
    // Two ties arrive in one edit, yet one event is expected. It carries the id of the first tie
    // but the type of the group, which is why the type is checked separately.
    ASSERT_THAT(events, ElementsAre(Added({pair[0]})));
    EXPECT_EQ(events[0].entities[0].typeId, typeId(TieEdgeGroup));
    // The group exists by now, so the tie is announced under its own id. Its edge ends at corners
    // of the two others, so further events may come with it.
    const int third = edit([&] { return addTieAt({0, 21, 0}); });
    EXPECT_THAT(takeEntityEvents(), Contains(Added({third})));
    // Children are listed in descending order of name, which puts the latest of the numbered ties
    // first.
    EXPECT_THAT(childIdsOf(groupIn(otherPart)), ElementsAre(third, pair[1], pair[0]));

    // The first undo takes back the third tie and the second one the pair, which empties the group
    // and removes it. A single redo therefore returns the pair without the third.
    ASSERT_OK(app.undo());
    ASSERT_OK(app.undo());
    EXPECT_FALSE(groupIn(otherPart));
    EXPECT_THAT(shown(TieEdge), ElementsAre(tie));
    ASSERT_OK(app.redo());
    EXPECT_THAT(shown(TieEdge), UnorderedElementsAre(tie, pair[0], pair[1]));

    QEFSequence<int> remaining;
    // The list mixes a sheet with a tie. The tie is consumed, and the id that is no tie comes back
    // in remaining for someone else to handle.
    ASSERT_OK(model()->updateGeomTies({first, tie}, {}, {}, remaining));
    EXPECT_THAT(remaining, ElementsAre(first));
}

TEST_F(Ties, OneThatEndsWhereAnotherDoesHasThatDrawnAnew)
{
    // This tie lies on the edge at y = 2, facing the one at y = 0. The pair at offset 10 in the
    // next line touches neither and must stay out of the Changed event.
    const int opposite = modeler.addTie(make.edgeAt(sheets.first, {5, 2, 0}), {sheets.second});
    tieSheets(part, part, 10);
    open();
    // The edge at x = 0 runs from (0, 0) to (0, 2), so it ends where tie and opposite end. Both
    // are redrawn, though neither was edited.
    const int across = edit([&] { return modeler.addTie(make.edgeAt(sheets.first, {0, 1, 0}), {sheets.second}); });
    EXPECT_THAT(takeEntityEvents(), ElementsAre(Added({across}), Changed({tie, opposite})));
    ASSERT_OK(app.undo());
    EXPECT_THAT(drawn(tie, TieEdgeVertex), UnorderedElementsAre(IsAt(0, 0, 0), IsAt(10, 0, 0)));
}

TEST_F(Ties, BetweenPartsTheyAreShownUnderWhatEnclosesThem)
{
    const int wing = make.assembly("Wing");
    // Skin and Rib share the assembly Wing, so the group hangs there. The next pair has no more
    // than the root in common, and its group goes under Q, the part named first.
    const int inWing = tieSheets(make.part("Skin", wing), make.part("Rib", wing), 10).tie;
    const int atTop = tieSheets(make.part("Q"), part, 20).tie;
    open();
    EXPECT_THAT(toUtf8(groupOf(inWing)->getPath()), EndsWith("Root Assembly/Wing/Ties"));
    EXPECT_THAT(toUtf8(groupOf(atTop)->getPath()), EndsWith("Root Assembly/Q/Ties"));
    EXPECT_THAT(shown(TieEdge), UnorderedElementsAre(tie, inWing, atTop));

    // The assembly leads to the group of its first instance.
    const auto groups = manager<appfw::IInterfaceProviderInterface>(TieEdgeGroup);
    // The same group can be asked for with the placed instance as owner or with the master behind
    // it. The copy differs from byInstance in the owner alone.
    const EntityReference byInstance = groupOf(inWing)->getEntityReference();
    EntityReference byAssembly = byInstance;
    byAssembly.owner =
        strictCast<EOM::IEOMInstanceInterface>(groupOf(inWing)->getParent())->getMaster()->getPersistentObject();
    std::string interfaceName;
    EXPECT_EQ(groups->getInterfaceForEntity(byAssembly, interfaceName), groupOf(inWing));
    // Exactly one of the two comparisons may be true. Were both equal, the ordering would treat
    // the two references as the same key, although their owners differ.
    EXPECT_NE(groups->isLessReference(byInstance, byAssembly), groups->isLessReference(byAssembly, byInstance));
}

TEST_F(Ties, AGroupWhosePartNamesNoInstanceAsksAgainLater)
{
    open();
    const auto access = strictCast<QEFILumivaneServiceAccess>(service());
    // Makes a second group object for the same tie, apart from the one in the tree, so that
    // groupOf(tie) can serve as the yardstick at the end.
    const auto group = strictCast<appfw::IEntityInterface>(access->createGeomDisplayTieEdgeGroup(model(), tie));
    {
        // While this fault is in force the part cannot name its instance. The parent is accepted
        // all the same, but the reference stays without an owner.
        const ScopedFault fault("getInstances");
        ASSERT_OK(group->setParent(entity(part)));
        EXPECT_FALSE(group->getEntityReference().owner);
    }
    QEFSmartPointer<appfw::IEntRefInterface> container;
    {
        // Without the container service the call still reports success, yet the group is left
        // without a parent.
        const WithoutService noContainers(app, ServiceName::EntityReferenceList);
        ASSERT_OK(group->expandToEntityRefList(container));
        EXPECT_FALSE(group->getParent());
    }
    // With both obstacles gone, the same call finds parent and owner. An earlier failure must
    // therefore not be remembered as the final answer.
    ASSERT_OK(group->expandToEntityRefList(container));
    EXPECT_EQ(group->getParent(), groupOf(tie)->getParent());
    EXPECT_EQ(group->getEntityReference(), groupOf(tie)->getEntityReference());
}

TEST_F(Ties, ATieAndItsGroupExpandToMembersOfTheirParents)
{
    open();
    for (const appfw::EntityPtr& each : {entity(tie), groupOf(tie)}) {
        QEFSmartPointer<appfw::IEntRefInterface> container;
        ASSERT_OK(each->expandToEntityRefList(container));
        // The container stands for the parent, and its one member is the entity that was asked to
        // expand.
        EXPECT_EQ(container->getReference(), each->getParent()->getEntityReference());
        EXPECT_THAT(membersOf(*container), ElementsAre(each->getEntityReference()));
    }
}

TEST_F(Ties, AnInteractionInSeveralInstancesOutlivesItsTie)
{
    const int other = tieSheets(part, part, 10).tie;
    open();
    const auto shared = strictCast<EOM::IEOMInteractionInterface>(connector(tie)->getParent());
    const auto unplaced = strictCast<EOM::IEOMInteractionInterface>(connector(other)->getParent());
    // Must come before unplaced is emptied, because it borrows the first instance from there.
    // Afterwards shared has two instances and unplaced has none.
    shared->setInstances({shared->getInstances().front(), unplaced->getInstances().front()});
    unplaced->setInstances({});
    ASSERT_OK(remove({tie, other}));
    // An interaction that still serves several instances has to stay when its tie goes, whereas
    // the one without an instance is deleted with its tie.
    EXPECT_FALSE(shared->isDeleted());
    EXPECT_TRUE(unplaced->isDeleted());
}

TEST_F(Ties, TheLastTakesItsGroupAlong)
{
    const int other = tieSheets(part, part, 10).tie;
    open();
    ASSERT_OK(remove({tie}));
    EXPECT_THAT(takeEntityEvents(), ElementsAre(Deleted({tie})));
    EXPECT_THAT(childIdsOf(groupIn(part)), ElementsAre(other));

    ASSERT_OK(remove({other}));
    const auto events = takeEntityEvents();
    // The group kept the id it took from the first tie, although that tie was deleted earlier and
    // the last one to go was other. The type id again shows that the group is meant.
    ASSERT_THAT(events, ElementsAre(Deleted({tie})));
    EXPECT_EQ(events[0].entities[0].typeId, typeId(TieEdgeGroup));
    EXPECT_FALSE(groupIn(part));
    EXPECT_THAT(shown(TieEdgeGroup), IsEmpty());

    ASSERT_OK(app.undo());
    EXPECT_THAT(childIdsOf(groupIn(part)), ElementsAre(other));
    // The restored tie keeps its number even though no plain "Tie" exists beside it.
    EXPECT_EQ(entity(other)->getName(), "Tie 2");
}

TEST_F(Ties, ClosingFreesStandingAndDeletedOnes)
{
    const int other = tieSheets(0, 0, 10).tie;
    open();
    // Has to happen before the removal, while entity(other) can still be found.
    strictCast<QEFIServiceAccess>(entity(other))->trackObject();
    ASSERT_OK(remove({other}));
    // At this point one tie stands and another is deleted but could still be undone, so closing
    // has to deal with both states.
    close();
}

TEST_F(Ties, DeletingTheGroupDeletesThemAllInOneCallWithOneEvent)
{
    const int other = tieSheets(part, part, 10).tie;
    open();
    // Held across the deletion so that isDeleted() can be asked later and the connector after an
    // undo compared with this very object.
    const auto object = connector(tie);
    {
        const CallLog log;
        ASSERT_OK(app.remove({groupOf(tie)}));
        // The group's removal reaches the core as one call that lists both ties in the order of
        // the group's children, here other before tie, under a single operation mark.
        EXPECT_THAT(log.argumentsOf("GSCDeleteTiedEdges"),
                    ElementsAre("[" + std::to_string(other) + ", " + std::to_string(tie) + "]"));
        EXPECT_THAT(log.argumentsOf("OpenOperationMark"), ElementsAre("50"));
    }
    const auto events = takeImportEvents();
    ASSERT_THAT(events, ElementsAre(Field(&RecordedEvent::number, 106)));
    const auto payload = events[0].payload.get<ImportCompleteRecord>().value();
    // The three payload fields carry the same number, the one under which the event's domain is
    // registered.
    EXPECT_THAT((Ids{payload.first, payload.second, payload.third}),
                Each(app.framework().events().domain(ImportCompleteRecord::domainName)));
    EXPECT_THAT(shown(TieEdge), IsEmpty());
    EXPECT_TRUE(object->isDeleted());

    // The second round starts from a redone state rather than a fresh deletion, which shows that
    // undo and redo can be repeated. In each round both steps publish one import event, hence two.
    for (int round = 0; round < 2; ++round) {
        ASSERT_OK(app.undo());
        EXPECT_THAT(childIdsOf(groupIn(part)), ElementsAre(other, tie));
        EXPECT_THAT(shown(TieEdge), UnorderedElementsAre(tie, other));
        EXPECT_EQ(connector(tie), object);
        ASSERT_OK(app.redo());
        EXPECT_FALSE(groupIn(part));
        EXPECT_TRUE(object->isDeleted());
        EXPECT_THAT(takeImportEvents(), SizeIs(2));
    }
}

TEST_F(Ties, AStepThatCannotBeDoneChangesAndPublishesNothing)
{
    open();
    appfw::CommandPtr command;
    EXPECT_THAT(manager(TieEdge)->removeBulk(entityList({}), command), NotImplemented());
    // A tie is no group, so this manager finds nothing to remove. That counts as success, but
    // still yields no command.
    EXPECT_OK(manager(TieEdgeGroup)->removeBulk(entityList({tie}), command));
    {
        const WithoutService without(app, ServiceName::GSCModifyTool);
        EXPECT_THAT(manager(TieEdge)->removeBulk(entityList({tie}), command), FailedWith(87006));
    }
    {
        const ScopedFault fault("GSCDeleteTiedEdges");
        EXPECT_THAT(manager(TieEdge)->removeBulk(entityList({tie}), command), FailedWith(host::InjectedFault));
    }
    // The one variable went through the four calls above, so a command left behind by any of them
    // would show here.
    EXPECT_FALSE(command);
    for (const GeomPluginEntityType type : {TieEdge, TieEdgeGroup}) {
        EXPECT_THAT(manager<appfw::IURCommandInterface>(type)->undo(), Not(Succeeded()));
        EXPECT_THAT(manager<appfw::IURCommandInterface>(type)->redo(), Not(Succeeded()));
        // Declared after the first undo and redo, which thus fail for want of a step to take,
        // while the last undo fails with the injected error.
        const ScopedFault fault("getGeomSession");
        EXPECT_THAT(manager<appfw::IURCommandInterface>(type)->undo(), FailedWith(host::InjectedFault));
    }

    Ids lines;
    for (const GeomMessage& message : takeMessages())
        lines.push_back(message.line);
    // ElementsAre() checks order and number, so a step that reports twice or falls silent is
    // noticed as well.
    EXPECT_THAT(lines, ElementsAre(180, 102, 56, 211, 165));
    EXPECT_THAT(takeImportEvents(), IsEmpty());
    EXPECT_THAT(shown(TieEdge), ElementsAre(tie));
}

// The exception of a listener goes no further than the undo, which answers it as its failure.
TEST_F(Ties, AnUndoWhoseListenerThrowsFailsAndLeavesNoFlagAndNoOpenMark)
{
    open();
    ASSERT_OK(remove({tie}));
    // Subscribed after the removal, so the event that makes it throw is the one from the undo.
    const host::Subscription failingListener(app.framework().events(), ImportCompleteRecord::domainName,
                                             [](const QEFEvent&) { throw std::runtime_error("listener"); });
    const CallLog log;
    QEFResult_22_3 result;
    EXPECT_NO_THROW(result = manager<appfw::IURCommandInterface>(TieEdge)->undo());
    EXPECT_EQ(result.code(), QEFResult_22_3::NotImplemented);
    // The flag is raised and lowered again although the listener threw in between. Left raised, it
    // would make later work look like part of an undo.
    EXPECT_THAT(log.argumentsOf("setUndoInProgress"), ElementsAre("1", "0"));
    EXPECT_EQ(GeomOperationIdentifierManager::getOperationIdentifier(), OperationId::None);
    // The tie is back although the undo reports failure: the listener throws after the core has
    // restored it.
    EXPECT_THAT(shown(TieEdge), ElementsAre(tie));
}

TEST_F(Ties, ANameWithAQuoteIsFoundAndWrittenSafely)
{
    open();
    // Read before the rename, because the script has to address the tie by the path it had until
    // then.
    const UnicodeString oldPath = entity(tie)->getPath();
    ASSERT_OK(set(tie, "name", "a\"b"));
    // The group files its children by name, so a rename must move the entry: the new name finds
    // the tie and the old one no longer does.
    EXPECT_EQ(groupOf(tie)->findChildByName("a\"b"), entity(tie));
    EXPECT_FALSE(groupOf(tie)->findChildByName("Tie"));

    // The value for "name" is left empty, yet the script below writes a\"b: the new name is taken
    // from the tie itself.
    const appfw::NamedArguments changes{
        {"name", {}}, {"oldEntityName", QEFAny_22_3(UnicodeString("Tie"))}, {"oldEntityPath", QEFAny_22_3(oldPath)}};
    // The leading "/Model Files/Root Assembly" of the tree path gives way to model.getName(), and
    // the quote in the name is escaped so that the script's string does not end early.
    EXPECT_EQ(entity(tie)->getPropertyChangeScript(changes),
              R"(MeshDependentTie_1 = zolt.attribute.getMeshDependentTie( pathName = model.getName() + "/P/Ties/Tie" )
updatedMeshDependentTieName_ = MeshDependentTie_1.update( name = "a\"b" )
)");
    UnicodeString script;
    EXPECT_EQ(entity(tie)->getScriptReference(script), "MeshDependentTie_1");
    EXPECT_THAT(toUtf8(script), EndsWith(R"(model.getName() + "/P/Ties/a\"b" ))"
                                         "\n"));
    EXPECT_THAT(collectionScript({entity(tie)}), HasSubstr(R"("/P/Ties", "name" : "a\"b"},)"));
}

TEST_F(Ties, ASelectionNamesEachByItsGroupsPath)
{
    open();
    // A tie is written as its group's path plus its own name. A group, as checked below, needs the
    // path alone.
    EXPECT_EQ(collectionScript({entity(tie)}), R"(_target = [
          {"path" : model.getName() + "/P/Ties", "name" : "Tie"},
        ]
entities_1 = zolt.attribute.getMeshDependentTies(target = _target)
)");
    EXPECT_THAT(collectionScript({groupOf(tie)}), HasSubstr(R"( {"path" : model.getName() + "/P/Ties"},)"));
}

TEST_F(Ties, PropertiesGoToTheConnectorAndAreAnnouncedAsItTookThem)
{
    const int other = tieSheets(part, part, 10).tie;
    open();
    ASSERT_OK(set(other, "name", "Seam"));
    // Setting the same name again succeeds without a notice, as does the empty name further down.
    // Of the five accepted calls three are therefore announced.
    ASSERT_OK(set(other, "name", "Seam"));
    ASSERT_OK(set(tie, "name", "Seam"));
    ASSERT_OK(set(tie, "name", ""));
    ASSERT_OK(set(tie, "Description", "welded"));
    EXPECT_THAT(set(tie, "color", "red"), NotImplemented());

    std::vector<std::string> notices;
    for (const RecordedEvent& event : takeEvents("GeomPluginEventDomain")) {
        const auto notice = event.payload.get<appfw::NamedArgument>().value();
        // Joins number, property and value into one string: 12, name_sync and Seam give
        // "12name_syncSeam". The second notice says "Seam 2", because that name was already taken
        // and the notice reports what the connector accepted.
        notices.push_back(std::to_string(event.number) + notice.name + toUtf8(*notice.value.get<UnicodeString>()));
    }
    EXPECT_THAT(notices, ElementsAre("12name_syncSeam", "12name_syncSeam 2", "12description_syncwelded"));
    // After the renaming tie is "Seam 2" and other is "Seam", so descending order puts tie first.
    EXPECT_THAT(childIdsOf(groupIn(part)), ElementsAre(tie, other));

    QEFAny_22_3 value;
    ASSERT_OK(entity(tie)->getProperties("Description", value));
    EXPECT_EQ(value.get<UnicodeString>(), "welded");
    ASSERT_OK(groupOf(tie)->getProperties("EntityIcon", value));
    EXPECT_THAT(value.get<std::string>(), Optional(EndsWith("Images/tie_MB_icon_container.png")));
}

TEST_F(Ties, AGroupNeitherLosesATieNorDropsTheWrongOne)
{
    const int other = tieSheets(part, part, 10).tie;
    open();
    {
        const ScopedFault fault("setName");
        // The result is ignored on purpose of the check that follows: whatever is answered, no
        // exception may escape and the tie must remain filed under its old name.
        EXPECT_NO_THROW(set(tie, "name", "Seam"));
    }
    EXPECT_EQ(groupIn(part)->findChildByName("Tie"), entity(tie));

    // Behind the group's back, one takes the name under which the other is filed.
    connector(tie)->setName("Seam");
    // Now other bears the name under which tie is filed. A removal that went by the current name
    // would drop tie, so the group has to go by the object.
    connector(other)->setName("Tie");
    ASSERT_OK(remove({other}));
    EXPECT_THAT(childIdsOf(groupIn(part)), ElementsAre(tie));
}

TEST_F(Ties, APieceThatTheCoreCannotGiveFailsTheTessellationAndIsNotCounted)
{
    open();
    const auto item = entityAs<ddm::I3DItemInterface>(tie);
    // Names the core call that fails and the numbers of pieces that must remain. An undisturbed
    // tie has one curve, two vertices and one glyph.
    struct Case
    {
        const char* call;
        int curves, vertices, glyphs;
    };
    for (const Case& each :
         {Case{"GetGSCEdgePointList", 0, 2, 1}, {"GetPointStruct", 1, 1, 1}, {"GetTieCurveMiddlePoint", 1, 2, 0}}) {
        SCOPED_TRACE(each.call);
        const ScopedFault fault(each.call, 1);
        // Three points are already present. The tessellation has to append after them, so its own
        // indices start at 3.
        QEFSequence<QEFFloat3> points(std::vector<QEFFloat3>(3));
        EXPECT_THAT(item->getTessellation(points), FailedWith(host::InjectedFault));
        EXPECT_THAT(takeMessages(), SizeIs(1));

        int count = 0, perPrimitive = 0;
        QEFSequence<int> counts, indices, all;
        ddm::DisplayAttributeValue style;
        item->getPrimitives({}, count, counts, all, style);
        EXPECT_EQ(count, each.curves);
        for (const auto& [piece, expected] : {std::pair(TieEdgeVertex, each.vertices), {TieEdgeGlyph, each.glyphs}}) {
            item->getPointPrimitives({.typeId = typeId(piece)}, count, perPrimitive, indices, style);
            EXPECT_EQ(count, expected);
            all.appendAll(indices);
        }
        // The appended points must be indexed exactly as often as there are of them, and within
        // range. Without the curve, two vertices and one glyph make six points in total, and the
        // three indices lie between 3 and 5.
        EXPECT_THAT(all, AllOf(SizeIs(points.size() - 3), Each(AllOf(Ge(3), Lt(std::ssize(points))))));
    }
}

TEST_F(Ties, RegisterTheirMarkersOncePerModel)
{
    // With two ties in the model, ten calls per opening show that the registration does not grow
    // with the number of ties.
    tieSheets(part, part, 10);
    const CallLog log;
    open();
    EXPECT_EQ(log.count("setTypeAttributes"), 10);
    ASSERT_OK(app.reopen());
    EXPECT_EQ(log.count("setTypeAttributes"), 20);

    host::DataManager& display = app.display().dataManager();
    host::DataManager::AttributesPtr base;
    display.getAttributesAdapter(12, base);
    // auto makes a copy, so changing the size here leaves the attributes of the display manager
    // untouched.
    auto expected = dynamic_cast<host::AttributeSet&>(*base).values;
    expected.size = 36;
    EXPECT_TRUE(display.typeAttributes(typeId(TieEdgeGlyph), 2)->values == expected);
    int selected = 0;
    display.getMarkerId("DisplayMaker_Tie_Glyph_Select", selected);
    EXPECT_EQ(display.typeAttributes(typeId(TieEdgeGlyph), 2)->markerId, selected);
    EXPECT_NE(display.typeAttributes(typeId(TieEdgeGlyph), 3)->markerId, selected);
}

TEST_F(Ties, TheObjectsOfTheirSubEdgesAndVertexAssociationsComeAndGoWithThem)
{
    open();
    const auto objects = strictCast<EOM::IEOMModelInterface>(GeomServiceUtility::getEOMCurrentModel());
    const int subEdge = edit([&] {
        return modeler.addSubEdge(make.faces(sheets.first).front(), {1, 1, 0}, {9, 1, 0});
    });
    // The sub-edge runs from (1, 1) to (9, 1) inside the face, and the tie on it is drawn with
    // these ends rather than the corners of the sheet.
    const int onSubEdge = edit([&] { return modeler.addTie(subEdge, {sheets.second}); });
    EXPECT_THAT(drawn(onSubEdge, TieEdgeVertex), UnorderedElementsAre(IsAt(1, 1, 0), IsAt(9, 1, 0)));

    // Both objects are looked up while the core entities can still give their persistent ids. The
    // held pointers then tell whether the objects are deleted and later revived.
    const auto geometry = objects->findGeometryByPersistentId(core.persistentIdOf(subEdge));
    const auto association =
        objects->findGeomTie(core.persistentIdOf(core.all(gsc::VTKEntityType::VertexAssociation).back()));
    ASSERT_TRUE(geometry && association);
    edit([&] { modeler.remove({subEdge}); });
    EXPECT_TRUE(geometry->isDeleted() && association->isDeleted());
    ASSERT_OK(app.undo());
    EXPECT_FALSE(geometry->isDeleted() || association->isDeleted());
    EXPECT_THAT(shown(TieEdge), UnorderedElementsAre(tie, onSubEdge));
}

// Their commands announce whole parts, so the ties of a part come and go without a word.
TEST_F(Ties, OperationsOnWholePartsAnnounceNothing)
{
    open();
    QEFSequence<int> remaining;
    {
        // The operation identifier in force, not the arguments, is what silences the update. It
        // holds for this block, and the second list names the ties to take away.
        const GeomOperationIdentifierManager removingParts(OperationId{108});
        ASSERT_OK(model()->updateGeomTies({}, {tie}, {}, remaining));
        EXPECT_FALSE(entity(tie));
    }
    const GeomOperationIdentifierManager restoringParts(OperationId{27});
    // Added behind the model's back, so no connector exists for it. The update below accepts its
    // id without handing it back, but does not list it in the group.
    const int withoutConnector = modeler.addTie(make.edgeAt(sheets.first, {5, 2, 0}), {sheets.second});
    ASSERT_OK(model()->updateGeomTies({tie, withoutConnector}, {}, {}, remaining));
    EXPECT_THAT(childIdsOf(groupIn(part)), ElementsAre(tie));
    EXPECT_THAT(remaining, IsEmpty());
    EXPECT_THAT(takeEntityEvents(), IsEmpty());
}

// The tied sheets also carry a seed point on a face, projected from a point body, and one on the tie.
class TiedBodies : public Ties
{
protected:
    // The full state that must hold whenever nothing is deleted. The line of onFace runs from the
    // point body at (5, 1, 4) down to its projection (5, 1, 0), and both seed points share one
    // parent.
    void expectAllInStep()
    {
        EXPECT_THAT(shown(TieEdge), ElementsAre(tie));
        EXPECT_THAT(shown(TieEdgeGroup), SizeIs(1));
        EXPECT_THAT(shown(AssociatedSeedPoint), UnorderedElementsAre(onFace, onTie));
        EXPECT_THAT(drawn(tie, TieEdgeGlyph), ElementsAre(IsAt(5, 0, 0)));
        EXPECT_THAT(drawn(onFace, AssociatedSeedPointLine), ElementsAre(IsAt(5, 1, 4), IsAt(5, 1, 0)));
        EXPECT_THAT(drawn(onTie, BasicSeedPoint), ElementsAre(IsAt(3, 0, 0)));
        EXPECT_THAT(seedPointsOf(acorn), ElementsAre(onFace));
        EXPECT_THAT(childIdsOf(entity(onFace)->getParent()), SizeIs(2));
    }

    const int acorn = make.pointBody({5, 1, 4}, {.part = part});
    const int onFace = modeler.addHardPoint(make.faces(sheets.first).front(), acorn);
    // Placed on the tie itself, so it disappears with the tie, whichever sheet caused that.
    const int onTie = modeler.addHardPoint(tie, {3, 0, 0});
};

TEST_F(TiedBodies, DeletingOneTakesItsTiesAndSeedPointsAlongUntilItIsUndone)
{
    open();
    const auto object = connector(tie);
    // Deleting the first sheet takes the face with onFace on it, so no seed point remains.
    // Deleting the second ends the tie and with it onTie, while onFace survives on the first
    // sheet.
    for (const auto& [body, survivors] : {std::pair(sheets.first, Ids{}), {sheets.second, {onFace}}}) {
        ASSERT_OK(remove({body}));
        for (int round = 0; round < 2; ++round) {
            EXPECT_THAT(shown(TieEdge), IsEmpty());
            EXPECT_FALSE(groupIn(part));
            EXPECT_EQ(shown(AssociatedSeedPoint), survivors);
            ASSERT_OK(app.undo());
            expectAllInStep();
            EXPECT_EQ(connector(tie), object);
            ASSERT_OK(app.redo());
        }
        // The rounds end on a redo, so this undo restores the full state for the next body.
        ASSERT_OK(app.undo());
    }
    ASSERT_OK(remove({acorn}));
    EXPECT_THAT(shown(AssociatedSeedPoint), ElementsAre(onTie));
    ASSERT_OK(app.undo());
    expectAllInStep();
}

// A second face keeps the body alive, so only what lay on the deleted one goes.
TEST_F(TiedBodies, DeletingAFaceTakesWhatLiesOnItAlongUntilItIsUndone)
{
    modeler.absorbBody(sheets.first, make.sheet(1, {0, 5, 0}, 1, 1, {.part = part}));
    open();
    ASSERT_OK(remove({make.faceAt(sheets.first, {5, 1, 0})}));
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(entity(sheets.first));
        EXPECT_FALSE(groupIn(part));
        EXPECT_THAT(shown(TieEdge), IsEmpty());
        EXPECT_THAT(shown(AssociatedSeedPoint), IsEmpty());
        ASSERT_OK(app.undo());
        expectAllInStep();
        ASSERT_OK(app.redo());
    }
}

TEST_F(TiedBodies, MovingThemToAnotherPartMovesGroupInteractionAndSeedPoints)
{
    const int otherPart = make.part("Q");
    make.box({0, 20, 0}, {1, 1, 1}, {.part = otherPart});
    open();
    // Takes the part that should hold everything and the one that should hold nothing, so the same
    // checks serve after the move, its undo and its redo.
    const auto expectIn = [&](int home, int away) {
        const auto instance = session().partObject(home)->getInstances().front();
        expectAllInStep();
        EXPECT_EQ(groupOf(tie), groupIn(home));
        EXPECT_FALSE(groupIn(away));
        EXPECT_THAT(instancesOfInteraction(tie), ElementsAre(instance));
        EXPECT_EQ(entityAs<EOM::IEOMVirtualConnectorInterface>(onFace)->getSourceInstance(), instance);
        EXPECT_TRUE(isSameObject(entity(onFace)->getEntityReference().owner, instance->getPersistentObject()));
        bool broken = true;
        EXPECT_FALSE(model()->getTieCommonParent(tie, false, broken));
    };

    // Both sheets move within one edit, so a single undo brings them back together.
    edit(
        [&] {
            modeler.reparentBody(sheets.first, otherPart);
            modeler.reparentBody(sheets.second, otherPart);
        },
        OperationId::Reparent);
    expectIn(otherPart, part);
    ASSERT_OK(app.undo());
    expectIn(part, otherPart);
    ASSERT_OK(app.redo());
    expectIn(otherPart, part);

    // The model has not heard of this yet.
    modeler.reparentBody(sheets.first, part);
    // One sheet is now in P and the other in Q. The flag starts as true so that the call has to
    // clear it, and the unknown id afterwards has to set it again.
    bool broken = true;
    EXPECT_TRUE(model()->getTieCommonParent(tie, true, broken));
    EXPECT_FALSE(broken);
    EXPECT_TRUE(model()->getTieCommonParent(987654, true, broken) && broken);
}

TEST_F(TiedBodies, NeitherSeedPointNorTieNorGroupDeletesItself)
{
    open();
    for (const appfw::EntityPtr& each : {entity(onFace), entity(tie), groupOf(tie)}) {
        // Asked directly, an entity refuses with one error and leaves everything in place. The
        // removals through app and remove() below are the way that works.
        EXPECT_THAT(app.deleteEntity(each), NotImplemented());
        EXPECT_THAT(takeMessages(Severity::Error), SizeIs(1));
        EXPECT_THAT(takeEntityEvents(), IsEmpty());
        expectAllInStep();
    }
    ASSERT_OK(app.remove({groupOf(tie)}));
    // Removing the group took the tie and onTie along. The seed point on the face does not depend
    // on the tie and needs its own removal.
    ASSERT_OK(remove({onFace}));
    EXPECT_THAT(core.all(gsc::VTKEntityType::Tie), IsEmpty());
    EXPECT_THAT(core.all(gsc::VTKEntityType::HardPoint), IsEmpty());
}

TEST_F(TiedBodies, APropertySheetGetsAColourForOneTypeOfEach)
{
    open();
    // Discards what opening reported, so that the traces counted below stem from the colour
    // requests.
    takeMessages();
    for (const auto& [id, served, refused, color] :
         {std::tuple(tie, TieEdgeVertex, TieEdgeGlyph, ddm::Rgb{255, 255, 255}),
          {onFace, AssociatedSeedPoint, BasicSeedPoint, {95, 245, 245}}}) {
        auto& object = dynamic_cast<DisplayObject&>(*entity(id));
        ddm::DisplayAttributeValue style;
        // The refused type comes first because style is reused: after the served type it would
        // already hold the expected colour.
        EXPECT_OK(object.getPropertSheetByProfile(typeId(refused), 0, style));
        EXPECT_NE(style.rgb, color);
        EXPECT_OK(object.getPropertSheetByProfile(typeId(served), 0, style));
        EXPECT_EQ(style.rgb, color);
        EXPECT_THAT(takeMessageCodes(Severity::Trace), ElementsAre(GEOM_ERR_GENERAL));
    }
}

TEST_F(TiedBodies, DeletingTheirPartTakesAllAlongUntilItIsUndone)
{
    open();
    edit([&] { modeler.remove({part}); });
    for (const GeomPluginEntityType type : {TieEdge, TieEdgeGroup, AssociatedSeedPoint})
        EXPECT_THAT(shown(type), IsEmpty());
    ASSERT_OK(app.undo());
    expectAllInStep();
    close();
}

TEST_F(TiedBodies, AStoredModelOpensWithTheSameConnectorsAndNames)
{
    open();
    ASSERT_OK(set(tie, "name", "Seam"));
    // Taken before reopening, so that the comparison shows the same objects being matched to the
    // stored ties and seed points, not new ones made for them.
    const auto tieObject = connector(tie);
    const auto seedObject = entityAs<EOM::IEOMObjectInterface>(onFace);
    for (int round = 0; round < 2; ++round) {
        ASSERT_OK(app.reopen());
        expectAllInStep();
        EXPECT_EQ(groupIn(part)->findChildByName("Seam"), entity(tie));
        EXPECT_EQ(connector(tie), tieObject);
        EXPECT_EQ(entityAs<EOM::IEOMObjectInterface>(onFace), seedObject);
    }
    // A tie that came from the stored model must be as deletable and restorable as one that was
    // just made.
    ASSERT_OK(remove({tie}));
    ASSERT_OK(app.undo());
    expectAllInStep();
}

} // namespace
} // namespace kvr::zolt::test
