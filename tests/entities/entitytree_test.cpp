// What every display object inherits: its place in the tree, its properties, its references and its deletion.
#include "eom/structure.h"
#include "lumivane/common/eomundoredosync.h"
#include "lumivane/common/names.h"
#include "tests/entities/probe.h"
#include "tests/support/hosttest.h"

namespace kvr::zolt::test {
namespace {

// Files the child under the given name and returns it even if the parent did not take it, as with
// a duplicate name.
ProbePtr addProbe(const ProbePtr& parent, const UnicodeString& name, int vtkId = 0, const DisplayModelPtr& model = {})
{
    const auto child = makeObject<Probe>(name, vtkId, model);
    parent->addChild(child, name);
    return child;
}

// From where the cursor stands.
std::string remainingNames(Probe& parent)
{
    std::string names;
    // Reads until next() finds nothing and leaves the cursor at the end, so a caller who wants the
    // full list calls first() beforehand.
    for (appfw::EntityPtr child; parent.next(child);)
        names += toUtf8(child->getName());
    return names;
}

class EntityTree : public HostTest
{
protected:
    ProbePtr root = makeObject<Probe>(u"root", 1);
};

TEST_F(EntityTree, ChildrenComeInDescendingOrderAndANameKeepsItsFirstChild)
{
    const auto a = addProbe(root, u"a");
    // The second "a" and the empty name are turned away. An empty name would not show in the
    // joined string, but it would sort last, so the check of back() below covers it.
    for (const char16_t* name : {u"c", u"b", u"a", u""})
        addProbe(root, name);

    root->first();
    EXPECT_EQ(remainingNames(*root), "cba");
    EXPECT_TRUE(isSameObject(root->getEntities().back(), a));
    // Membership goes by name: a different object called "b" counts as contained.
    EXPECT_TRUE(root->contains(makeObject<Probe>(u"b")));

    EXPECT_TRUE(root->skip(2));
    // A skip counts from the start, not from the cursor. After skip(2) this one leaves the cursor
    // behind "c", so "ba" remains. With three children, 3 is already out of range.
    EXPECT_TRUE(root->skip(1));
    EXPECT_EQ(remainingNames(*root), "ba");
    EXPECT_FALSE(root->skip(3));
    EXPECT_FALSE(root->skip(-1));
}

TEST_F(EntityTree, RemovingTheChildAtTheCursorMovesTheCursorOn)
{
    addProbe(root, u"a");
    const auto b = addProbe(root, u"b");
    root->first();
    // The cursor stands on "b", the first in descending order. It has to move to "a" rather than
    // keep pointing at the removed child.
    EXPECT_OK(root->removeChild(b));
    EXPECT_EQ(remainingNames(*root), "a");
}

TEST_F(EntityTree, DescendantsAreFoundByPathAndById)
{
    const auto child = addProbe(root, u"child", 2);
    const auto leaf = addProbe(child, u"leaf", 3);
    // The parents are set explicitly here, since getPath() climbs through them, while the searches
    // from the root go down through the children.
    leaf->setParent(child);
    child->setParent(root);

    EXPECT_EQ(leaf->getPath(), u"root/child/leaf");
    // The path is relative to the searching entity, so it does not begin with "root".
    EXPECT_TRUE(isSameObject(root->findChildByName(u"child/leaf"), leaf));
    EXPECT_FALSE(root->findChildByName(u"child/other"));
    EXPECT_TRUE(isSameObject(root->findDisplayEntity(3), leaf));
    EXPECT_FALSE(root->findDisplayEntity(4));
    EXPECT_EQ(root->getGrandchildCount(), 1);

    root->clear();
    // Clearing reaches down to the grandchild: the held leaf loses its id and its parent.
    EXPECT_EQ(leaf->getVTKId(), 0);
    EXPECT_FALSE(leaf->getParent());
    EXPECT_FALSE(root->hasChildren());
}

TEST_F(EntityTree, RemovingADescendantTakesItsWholeBranch)
{
    addProbe(addProbe(root, u"branch", 2), u"leaf", 3);
    addProbe(root, u"other", 4);

    EXPECT_THAT(root->removeEntity(99), NotImplemented());
    // Id 3 is the leaf, but the whole direct child that contains it goes. Id 1 is the root itself,
    // which empties it.
    EXPECT_OK(root->removeEntity(3));
    root->first();
    EXPECT_EQ(remainingNames(*root), "other");
    EXPECT_OK(root->removeEntity(1));
    EXPECT_EQ(root->getChildCount(), 0);
}

TEST_F(EntityTree, OnlyTheColourCanBeWrittenAndTheFirstOneIsRemembered)
{
    QEFAny_22_3 value;
    bool hasValue = true;
    EXPECT_THAT(root->getProperties("color", value), NotImplemented());
    EXPECT_OK(root->hasPropertyValue("color", hasValue));
    EXPECT_FALSE(hasValue);

    appfw::CommandPtr command;
    // The values are applied in order until one is refused. Red becomes the original colour, green
    // the current one, "name" ends the run, and blue is not reached.
    EXPECT_THAT(root->getProperty({{"color", QEFAny_22_3(0xFF0000)},
                                   {"color", QEFAny_22_3(0x00FF00)},
                                   {"name", QEFAny_22_3("new")},
                                   {"color", QEFAny_22_3(0x0000FF)}},
                                  command),
                NotImplemented());
    for (const auto& [name, expected] : appfw::NamedArguments{{"color", QEFAny_22_3(0x00FF00)},
                                                              {"originalColor", QEFAny_22_3(0xFF0000)},
                                                              {"name", QEFAny_22_3(UnicodeString(u"root"))}}) {
        EXPECT_OK(root->getProperties(name, value));
        EXPECT_TRUE(value == expected) << name;
    }
    for (const std::string name : {"color", "originalColor"}) {
        // Reset before the call, so that a true afterwards comes from the call and not from the
        // previous pass.
        hasValue = false;
        EXPECT_OK(root->hasPropertyValue(name, hasValue));
        EXPECT_TRUE(hasValue) << name;
    }
    EXPECT_THAT(root->hasPropertyValue("name", hasValue), NotImplemented());
    // The loop left the variable true, so the refused query must have cleared it.
    EXPECT_FALSE(hasValue);
}

TEST_F(EntityTree, WithoutAModelNothingIsForwarded)
{
    // Filled beforehand to show that the failing call empties it instead of leaving an old id in
    // place.
    std::string persistentId = "stale";
    EXPECT_THAT(root->getPersistentIdById(1, persistentId), FailedWith(GEOM_ERR_NO_DELEGATE));
    EXPECT_EQ(persistentId, "");
    bool needsConfirmation = true;
    EXPECT_FALSE(root->isRemovable(needsConfirmation));
    EXPECT_THAT(root->registerDisplayProperties(), NotImplemented());
}

TEST_F(EntityTree, AReferenceIsOwnedByThePartWithOrWithoutAParent)
{
    const int box = make.box();
    open();
    const int faceId = make.faces(box)[0];
    const EntityReference part = entity(box)->getParent()->getEntityReference();
    const EntityReference expected{part.owner, typeId(GeomPluginEntityType::Face), faceId, 0};

    const auto face = makeObject<Probe>(u"", faceId, model());
    // With no parent set, the owner is found through the model and is the same part that the
    // parent leads to afterwards.
    EXPECT_TRUE(face->getEntityReference() == expected);
    face->setParent(entity(box));
    EXPECT_TRUE(face->getEntityReference() == expected);
    EXPECT_TRUE(face->getPFWObject());

    QEFSmartPointer<appfw::IEntRefInterface> container;
    ASSERT_OK(face->expandToEntityRefList(container));
    EXPECT_TRUE(container->getReference() == part);
    QEFSmartPointer<appfw::IEntRefContentIteratorInterface> members;
    ASSERT_OK(container->getMemberIterator(expected.typeId, members));
    EntityReference member;
    ASSERT_OK(members->next(member));
    EXPECT_TRUE(member == expected);

    {
        const host::ScopedFault objectModelThrows("getObject", 1);
        ASSERT_OK(face->expandToEntityRefList(container));
        // Confirms that the fault really struck, so the unchanged reference was reached in spite
        // of it.
        EXPECT_EQ(objectModelThrows.struck(), "getObject");
        EXPECT_TRUE(container->getReference() == part);
    }

    // A parent that is set takes precedence over the model. This root belongs to no part, so the
    // reference loses its owner and the container's stays empty.
    face->setParent(root);
    EXPECT_FALSE(face->getEntityReference().owner);
    ASSERT_OK(face->expandToEntityRefList(container));
    EXPECT_TRUE(container->getReference() == EntityReference());
}

TEST_F(EntityTree, ARefusedDeletionStillDetachesAndIsNotRepeated)
{
    const int box = make.box();
    open();
    const auto face = makeObject<Probe>(u"", make.faces(box)[0], model());
    addProbe(face, u"child");
    appfw::CommandPtr command;
    {
        const host::ScopedFault fault("GSCDeleteTopology");
        EXPECT_THAT(face->deleteEntity(command), FailedWith(host::InjectedFault));
    }
    EXPECT_THAT(takeMessageCodes(), ElementsAre(host::InjectedFault));
    // The event is published and the children are dropped although the core refused the deletion.
    EXPECT_THAT(takeEntityEvents(), ElementsAre(Deleted({make.faces(box)[0]})));
    EXPECT_FALSE(face->hasChildren());

    // The fault is over, yet a second call does not try the core again: it answers success, sends
    // no event, and the box keeps its six faces.
    EXPECT_OK(face->deleteEntity(command));
    EXPECT_THAT(takeEntityEvents(), IsEmpty());
    EXPECT_THAT(make.faces(box), SizeIs(6));
}

TEST_F(EntityTree, AttributesOutliveTheObjectThroughWhichTheyWereSet)
{
    const int box = make.box();
    open();
    // Makes a fresh object for the same face at each call, so a value that is read back cannot
    // have been kept in the object that set it.
    const auto newFace = [&] { return makeObject<Probe>(u"", make.faces(box)[0], model()); };
    EXPECT_OK(newFace()->setUserAttribute(u"Load", QEFAny_22_3(2.5)));

    QEFSequence<UnicodeString> names;
    QEFSequence<QEFAny_22_3> values;
    EXPECT_OK(newFace()->getUserAttributes(names, values));
    EXPECT_THAT(names, ElementsAre(u"Load"));
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].get<double>(), 2.5);

    const WithoutService noCommonService(app, ServiceName::GeomCommonService);
    EXPECT_THAT(newFace()->setUserAttribute(u"Load", QEFAny_22_3(3.0)), NotImplemented());
    EXPECT_THAT(newFace()->getUserAttributes(names, values), NotImplemented());
}

TEST_F(EntityTree, TheObjectModelIsToldTheUndoSettingOnce)
{
    const auto undoRedo = strictCast<EOM::IEOMUndoRedoInterface>(app.objectModel().eom());
    const std::int64_t setting = app.framework().undoStack().getUndoSetting();
    // Moves the object model's setting away from the framework's, so the first call has a
    // difference to level out.
    undoRedo->setUndoSetting(setting + 1);
    EXPECT_FALSE(ensureEomUndoRedoSynced().queryEomUndoRedoFlag());
    EXPECT_EQ(undoRedo->getUndoSetting(), setting);

    undoRedo->setUndoSetting(setting + 1);
    ensureEomUndoRedoSynced();
    // The second call leaves the deviating value alone: the setting is carried over once and not
    // enforced afterwards.
    EXPECT_EQ(undoRedo->getUndoSetting(), setting + 1);
}

TEST(Names, ReservedCharactersBecomeUnderscores)
{
    UnicodeString name = u"a|!/\\*?:\"><z";
    // True means that something was replaced. The ten characters between "a" and "z" become ten
    // underscores, one for one, so the length is kept.
    EXPECT_TRUE(sanitizeName(name));
    EXPECT_EQ(name, u"a__________z");

    name = u"Träger 2.1-b_\U0001F529";
    // Umlauts, blanks, dots, hyphens and a character outside the basic plane, which takes two
    // UTF-16 units, pass unchanged, so the answer is false.
    EXPECT_FALSE(sanitizeName(name));
    EXPECT_EQ(name, u"Träger 2.1-b_\U0001F529");
}

} // namespace
} // namespace kvr::zolt::test
