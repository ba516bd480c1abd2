// The same questions put to one object of each display class of the sample, so that an answer of the entity template
// that does not fit a class shows.
#include "host/framework/replay.h"
#include "host/session/sample.h"
#include "tests/support/hosttest.h"

#include <ranges>
#include <set>

namespace kvr::zolt::test {
namespace {

using ddm::ItemKind;

// Puts the same questions to a table of specimens, each pairing a finder with the answers expected
// of the entity it finds. The constructor opens the sample, and the finders read its ids only when
// called, so a test can delete an object, undo or rebuild the sample and look the object up anew.
// The last two tests delete, and compare picture() from before and after to tell an operation that
// left the model whole from one that did half its work.
class EveryClass : public HostTest
{
protected:
    struct Specimen
    {
        std::string name;
        // Looks the entity up on each call and keeps no pointer, since the deleting tests make
        // earlier ones stale.
        std::function<appfw::EntityPtr()> find;
        ItemKind itemKind;
        bool isRemovable;
        bool isMeasurable;
    };

    // `specimens` is already initialised when this body runs; that works because its lambdas
    // capture `this` and read `sample` later.
    EveryClass() { sample = host::openSample(app); }

    appfw::EntityPtr firstChildOf(int vtkId) { return entity(vtkId)->getChildList()->getEntities().front(); }

    const host::SceneItem& markerGroup()
    {
        return *scene().showMarkers(entity(sample.column), referenceTo(sample.column));
    }
    EntityReference referenceTo(int vtkId) { return entity(vtkId)->getEntityReference(); }

    // Finding a marker has a side effect: markerGroup() shows the markers of the column, and the
    // marker is then picked from the group's first profile, so the group must have drawn at least
    // one.
    appfw::EntityPtr marker()
    {
        const host::SceneItem& group = markerGroup();
        return scene().pick(group, group.drawing.profiles.front(), 0);
    }

    // The type and id of all that is drawn, with the number of its points.
    std::multiset<std::array<int, 3>> picture()
    {
        // A multiset, so that an item drawn twice differs from the same item drawn once.
        std::multiset<std::array<int, 3>> items;
        for (const host::SceneItem* item : scene().shownItems()) {
            // Marker groups are left out because merely finding the "marker" or "marker group"
            // specimen shows one, which would make the picture differ with nothing deleted.
            if (!isOfType(item->reference.typeId, GeomPluginEntityType::PointMarkerGroup))
                items.insert({item->reference.typeId, item->reference.privateId, int(item->drawing.points.size())});
        }
        return items;
    }

    host::Sample sample;
    // The two flags are isRemovable and isMeasurable, in that order: the marker's `false, true`
    // means that it cannot be deleted but can be measured from.
    const std::vector<Specimen> specimens{
        {"body", [this] { return entity(sample.cells); }, ItemKind::Group, true, true},
        {"region", [this] { return firstChildOf(sample.cells); }, ItemKind::Drawable, true, true},
        {"virtual region", [this] { return firstChildOf(sample.floor); }, ItemKind::Drawable, true, true},
        {"face", [this] { return entity(make.faces(sample.floor)[0]); }, ItemKind::Undrawn, true, true},
        {"edge", [this] { return entity(make.edges(sample.wire)[0]); }, ItemKind::Undrawn, true, true},
        {"vertex", [this] { return entity(make.vertices(sample.pointBody)[0]); }, ItemKind::Undrawn, true, true},
        {"marker", [this] { return marker(); }, ItemKind::Undrawn, false, true},
        {"marker group", [this] { return markerGroup().entity; }, ItemKind::Drawable, false, false},
        {"sketch", [this] { return entity(sample.sketch); }, ItemKind::Drawable, false, false},
        {"sketch folder", [this] { return entity(sample.sketch)->getParent(); }, ItemKind::Group, false, false},
        {"datum", [this] { return entity(sample.datums[0]); }, ItemKind::Drawable, false, false},
        {"datum folder", [this] { return entity(sample.datums[0])->getParent(); }, ItemKind::Group, false, false},
        {"seed point", [this] { return entity(sample.seedPoints[0]); }, ItemKind::Drawable, true, false},
        {"seed folder", [this] { return entity(sample.seedPoints[0])->getParent(); }, ItemKind::Group, false, false},
        {"tie", [this] { return entity(sample.tie); }, ItemKind::Drawable, true, false},
        {"tie group", [this] { return entity(sample.tie)->getParent(); }, ItemKind::Group, true, false},
    };
};

TEST_F(EveryClass, SaysWhatItIsAndIsFoundAgainByItsReference)
{
    for (const Specimen& specimen : specimens) {
        SCOPED_TRACE(specimen.name);
        const appfw::EntityPtr object = specimen.find();
        ASSERT_TRUE(object);

        const auto removable = quietCast<appfw::IRemovableInterface>(object);
        bool needsConfirmation = false;
        // An entity without the removable interface counts as not removable; the pointer is tested
        // first, so the call is made only when there is one.
        EXPECT_EQ(removable && removable->isRemovable(needsConfirmation), specimen.isRemovable);
        EXPECT_EQ(strictCast<ddm::I3DItemInterface>(object)->getItemKind(), specimen.itemKind);
        EXPECT_EQ(bool(object->supportsInterface("kvr.zolt.appfw.IMeasurableDistance")), specimen.isMeasurable);

        const appfw::EntityPtr found = app.framework().entities().getEntityForObject(object->getEntityReference());
        ASSERT_TRUE(found);
        // Compares references and not pointers, so the lookup may answer another object as long as
        // it stands for the same thing.
        EXPECT_EQ(found->getEntityReference(), object->getEntityReference());
    }
}

TEST_F(EveryClass, IsFoundAgainByTheCallThatItRecords)
{
    // The recorded call is replayed against the scene's folders and, last, the root of the object
    // model, as specimens live under either.
    std::vector<appfw::EntityPtr> roots = scene().folders();
    roots.push_back(app.objectModel().rootEntity());
    const auto symbols = strictCast<appfw::IScriptSymbolsInterface>(service());
    for (const Specimen& specimen : specimens) {
        if (specimen.name == "marker group")
            continue; // it records its full name, and has none
        SCOPED_TRACE(specimen.name);
        const appfw::EntityPtr object = specimen.find();
        const appfw::RecordableCall call = strictCast<appfw::IRecordableInterface>(object)->getRecordReference();
        const appfw::EntityPtr found = host::replay(call, *symbols, roots);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->getEntityReference(), object->getEntityReference());
    }
}

// The first entity's manager gets the whole selection, and has only an id to go by for the others. For a marker, a
// virtual region and a tie group that is the id of something else.
TEST_F(EveryClass, InAMixedSelectionIsLeftAloneOrComesBackWithUndo)
{
    // The core would delete the sketch too, and it takes a request to show one again.
    auto selectable = specimens | std::views::filter([](const Specimen& one) { return one.name != "sketch"; });
    const auto before = picture();
    // Both loops run over the whole selection, so each pair is tried in both orders and each class
    // also with itself: 15 specimens make 225 rounds.
    for (const Specimen& first : selectable) {
        for (const Specimen& second : selectable) {
            SCOPED_TRACE(first.name + " and " + second.name);
            // The result is not checked, because refusing a selection is a valid answer; what
            // counts is the state compared below.
            app.remove({first.find(), second.find()});
            takeMessages();
            if (app.framework().undoStack().canUndo()) {
                // Redo has to reproduce exactly what the first deletion left, and the last undo
                // puts the model back for the next pair.
                const auto after = picture();
                ASSERT_OK(app.undo());
                ASSERT_OK(app.redo());
                ASSERT_EQ(picture(), after);
                ASSERT_OK(app.undo());
            }
            // Also catches a step that the core recorded but the framework's undo stack does not
            // know of. These are ASSERTs because a leftover change would spoil all later pairs.
            ASSERT_EQ(core.undoStepCount(), 0);
            ASSERT_EQ(picture(), before);
        }
    }
}

TEST_F(EveryClass, AskedToDeleteItselfGoesForGoodOrStaysWhole)
{
    for (const Specimen& specimen : specimens) {
        SCOPED_TRACE(specimen.name);
        // Taken before find(), which may itself show something.
        const auto before = picture();
        const appfw::EntityPtr object = specimen.find();
        const EntityReference reference = object->getEntityReference();
        if (!app.deleteEntity(object).isOk()) {
            takeMessages();
            EXPECT_EQ(object->getEntityReference(), reference);
            EXPECT_EQ(picture(), before);
            continue;
        }

        const auto after = picture();
        // Loading the model again shows whether the object is gone from the core as well, and not
        // just from the display.
        ASSERT_OK(app.reopen());
        // A reopened session shows the sketch only on request, and without it the pictures could
        // not match.
        session().showSketch(sample.sketch);
        EXPECT_EQ(picture(), after);
        // The deletion changed the model, so the next specimen gets a fresh sample; assigning
        // `sample` is enough to point the finders at the new ids.
        close();
        sample = host::openSample(app);
    }
}

} // namespace
} // namespace kvr::zolt::test
