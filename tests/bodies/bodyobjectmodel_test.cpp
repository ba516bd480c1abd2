// A body and its object in the object model.
#include "eom/connectors.h"
#include "eom/model.h"
#include "geomutil/utility.h"
#include "tests/bodies/bodytest.h"

namespace kvr::zolt::test {
namespace {

// Fixture for the tie between a display body and its object in the object model: names, geometry
// objects, parent part, visibility, icon state and user attributes. Most tests change one side,
// through the modeler or the object, and then check what the other side has become.
class BodyObjectModel : public BodyTest
{
protected:
    // The result code is ignored, so an empty pointer is how the tests see that there is no
    // geometry object for the id.
    QEFSmartPointer<EOM::IEOMGeometryInterface> geometryOf(int bodyId, int vtkId)
    {
        QEFSmartPointer<EOM::IEOMGeometryInterface> geometry;
        body(bodyId).getEntityByReference({.privateId = vtkId}, geometry);
        return geometry;
    }

    // A part with a loaded body, and the display object of a second body made in it after the load.
    struct LateBody
    {
        QEFSmartPointer<EOM::IEOMPartInterface> part;
        int vtkId = 0;
        QEFSmartPointer<GeomDisplayBody> body;
    };
    // The second box is made after open(), and its display object is built by hand, neither
    // initialised nor attached. This leaves attachToPart() for the tests to call.
    LateBody secondBodyOfAPart()
    {
        const int partId = make.part("Part");
        const int first = make.box({}, {1, 1, 1}, {.part = partId});
        open();
        const auto part = strictCast<EOM::IEOMPartInterface>(body(first).getParent());
        const int second = make.box({}, {1, 1, 1}, {.part = partId, .name = "Second"});
        return {part, second, makeObject<GeomDisplayBody>(nullptr, model(), second)};
    }

    UnicodeString coreName(int vtkId)
    {
        UnicodeString name;
        coreBody(vtkId)->GetName(name);
        return name;
    }

    // The file names of the icons that were announced.
    std::vector<std::string> takeIcons()
    {
        std::vector<std::string> icons;
        for (const RecordedEvent& event : takeEntityEvents()) {
            // Events without an icon are passed over, but they are consumed too. A name without a
            // slash is kept whole, since npos + 1 wraps round to 0.
            if (const auto uri = event.argument("EntityIcon").get<std::string>())
                icons.push_back(uri->substr(uri->rfind('/') + 1));
        }
        return icons;
    }
};

TEST_F(BodyObjectModel, NamesTravelBothWays)
{
    const int box = make.box({}, {1, 1, 1}, {.name = "Old"});
    open();

    appfw::CommandPtr command;
    EXPECT_OK(body(box).setProperty("name", QEFAny_22_3("Träger"), command));
    // An empty name is accepted without an error and leaves the old one in place, both here and in
    // the core.
    EXPECT_OK(body(box).setProperty("name", QEFAny_22_3(""), command));
    EXPECT_EQ(body(box).getName(), u"Träger");
    EXPECT_EQ(coreName(box), u"Träger");
    forgetEvents();
    // The name was already settled by setProperty(), so there is no change left to announce.
    body(box).notifyChanged();
    EXPECT_THAT(takeEntityEvents(), IsEmpty());

    // Renames the body in the core only. notifyChanged() then announces the core's name, and after
    // syncNameWithEOM() the display object carries it as well.
    modeler.rename(box, "Renamed");
    body(box).notifyChanged();
    const auto events = takeEntityEvents();
    ASSERT_THAT(events, ElementsAre(Changed({box})));
    EXPECT_EQ(events[0].argument("name").get<UnicodeString>(), u"Renamed");
    EXPECT_OK(body(box).syncNameWithEOM());
    EXPECT_EQ(body(box).getName(), u"Renamed");
}

TEST_F(BodyObjectModel, GeometryObjectsAreMadeOnceAndOnlyForItsOwnTopology)
{
    const int box = make.box();
    const int other = make.box();
    open();

    const int face = make.faces(box)[0];
    const auto geometry = geometryOf(box, face);
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->getTransientId(), face);
    EXPECT_EQ(geometry->getTypeId(), typeId(GeomPluginEntityType::Face));
    EXPECT_TRUE(isSameObject(geometry->getParent(), entity(box)));
    // Asking again must give the same object and not a second one for the same face.
    EXPECT_TRUE(isSameObject(geometryOf(box, face), geometry));
    // The id of the body itself is valid too and leads to an object with the body's persistent id.
    EXPECT_EQ(geometryOf(box, box)->getPersistentId(), body(box).getPersistentId());

    // A face of another body and the id 0 both give nothing, so no object is made under the wrong
    // parent.
    EXPECT_FALSE(geometryOf(box, make.faces(other)[0]));
    EXPECT_FALSE(geometryOf(box, 0));
}

TEST_F(BodyObjectModel, GeometryObjectsFollowTheirTopology)
{
    // Three unit squares in a row along x. The first is removed later, and the seam at x = 2
    // between the other two is suppressed.
    const int sheet = make.sheet(3);
    open();
    const int lostId = make.faceAt(sheet, {0.5, 0.5, 0});
    const int keptId = make.faceAt(sheet, {2.5, 0.5, 0});
    const int seamId = make.edgeAt(sheet, {2, 0.5, 0});
    const auto lost = geometryOf(sheet, lostId);
    const auto kept = geometryOf(sheet, keptId);
    const auto seam = geometryOf(sheet, seamId);
    // A wrong transient id, planted so that the update has to put the real one back.
    kept->setTransientId(424242);

    Utility::GSCChangedVirtualBodiesCache::instance().setChangedVirtualBodies({sheet});
    edit([&] {
        modeler.remove({lostId});
        modeler.suppress(seamId);
    });
    EXPECT_TRUE(lost->isDeleted());
    EXPECT_TRUE(seam->isDeleted());
    EXPECT_FALSE(kept->isDeleted());
    // The surviving face keeps its object, now with its own id in place of 424242.
    EXPECT_EQ(kept->getTransientId(), keptId);
}

TEST_F(BodyObjectModel, GeometryObjectsMoveToTheBodyThatAbsorbsTheirs)
{
    const int keeper = make.box();
    const int consumed = make.box({3, 0, 0});
    open();
    const auto face = geometryOf(consumed, make.faces(consumed)[0]);

    // The face passes to the keeper, so its object has to change its parent instead of being
    // deleted and made anew.
    edit([&] { modeler.absorbBody(keeper, consumed); });
    EXPECT_FALSE(face->isDeleted());
    EXPECT_TRUE(isSameObject(face->getParent(), entity(keeper)));
}

TEST_F(BodyObjectModel, OneThatIsNoExtensionGivesItsPartABodyOfItsOwn)
{
    const auto [part, second, made] = secondBodyOfAPart();
    // Without a part there is nothing to attach to. This must leave the object usable for the
    // proper attempt that follows.
    EXPECT_THAT(made->attachToPart({}), FailedWith(GEOM_ERR_NO_PARENT_ENTITY));
    EXPECT_OK(made->attachToPart(part));
    // Attaching also registered the object: looking up the id now finds this very one.
    EXPECT_EQ(&body(second), made.get());
    EXPECT_TRUE(isSameObject(made->getParent(), part));
    ASSERT_TRUE(made->getEOMGeometry());
    EXPECT_EQ(made->getEOMGeometry()->getParent()->getName(), u"Second");
    // The attachment succeeds, yet one message about the name of the body is expected.
    EXPECT_THAT(takeMessageCodes(), ElementsAre(GEOM_ERR_NO_EOM_BODY_NAME));
}

// Making the object fails before anything is reached; reading its geometry object fails after the name was settled.
TEST_F(BodyObjectModel, OneThatIsNoExtensionAnswersWhatItHadReachedWhenTheObjectModelThrows)
{
    const auto [part, second, made] = secondBodyOfAPart();
    {
        // The fault ends with its block, so the second attempt gets past creating the object and
        // fails further on.
        const host::ScopedFault fault("createGeomBody");
        EXPECT_THAT(made->attachToPart(part), FailedWith(GEOM_ERR_NO_PARENT_ENTITY));
    }
    {
        const host::ScopedFault fault("getGeometry");
        EXPECT_THAT(made->attachToPart(part), FailedWith(GEOM_ERR_NO_EOM_BODY_NAME));
    }
    // Neither failed attempt may leave the display object with a parent.
    EXPECT_FALSE(made->getParent());
    takeMessageCodes();
}

TEST_F(BodyObjectModel, RegionsAndSeedPointsFollowItToAnotherPart)
{
    // One body of each kind: solid, sheet and single point. The seed point ties the top face of
    // the box to the point body, so both of its ends move.
    const Ids moved{make.box(), make.sheet(), make.pointBody({0.5, 0.5, 2})};
    const int seed = modeler.addHardPoint(make.faces(moved[0])[5], moved[2]);
    const int resident = make.box({3, 0, 0});
    open();
    // The bodies move together in one edit under the reparent operation, into the part of the
    // resident box.
    edit(
        [&] {
            for (const int id : moved)
                modeler.reparentBody(id, core.partOf(resident));
        },
        OperationId::Reparent);

    const auto instance = body(resident).getInstanceReferenceOwner();
    for (const int id : moved) {
        SCOPED_TRACE(tagOf(id));
        // A region refers to its place in the model in three ways, and each has to follow: the
        // region by the reference owner, its profile by the part, and the highlight lists by the
        // instance.
        const host::SceneItem& region = *scene().drawnUnder(entity(id)).at(0);
        EXPECT_TRUE(isSameObject(region.reference.owner, body(resident).getReferenceOwner()));
        EXPECT_TRUE(isSameObject(region.drawing.profiles.at(0).reference.owner, body(resident).getParent()));
        EXPECT_TRUE(
            isSameObject(session().highlightMap().listsOf(region.reference.privateId).at(0).reference.owner, instance));
    }
    const auto connector = strictCast<EOM::IEOMVirtualConnectorInterface>(model()->getDisplayEntityByVTKId(seed));
    // The cast gives nothing if the seed point has lost its connector, which would make the checks
    // of both ends meaningless.
    ASSERT_TRUE(connector);
    EXPECT_TRUE(isSameObject(connector->getSourceInstance()->getPersistentObject(), instance));
    EXPECT_TRUE(isSameObject(connector->getTargetInstance()->getPersistentObject(), instance));
}

TEST_F(BodyObjectModel, MovingToAnotherPartTakesTheVisibilityAlong)
{
    const int part = make.part("Home");
    const int box = make.box({}, {1, 1, 1}, {.part = part});
    const int other = make.box();
    open();
    // Builds the reference anew on each call, because its owner is the instance of the part that
    // holds the body at that moment.
    const auto inViewport = [&] {
        EntityReference reference = body(box).getEntityReference();
        reference.owner = body(box).getInstanceReferenceOwner();
        return reference;
    };
    // Hidden under the old instance. After the move the body is looked up under the new one, so
    // the setting must have been carried over.
    app.framework().viewport().setViewProperty("visibility", inViewport(), QEFAny_22_3(false), false);

    const auto newPart = body(other).getParent();
    EXPECT_OK(body(box).reparent(newPart));
    EXPECT_TRUE(isSameObject(body(box).getEOMGeomBody()->getParent(), newPart));
    EXPECT_TRUE(isSameObject(inViewport().owner, body(other).getInstanceReferenceOwner()));
    EXPECT_FALSE(app.framework().viewport().isVisible(inViewport()));
    // Taking the previous parent also clears it: the first call gives the old part, the second
    // gives 0.
    EXPECT_EQ(body(box).takePreviousEOMInfo().vtkId, part);
    EXPECT_EQ(body(box).takePreviousEOMInfo().vtkId, 0);

    // When the object model refuses the move, the failure is turned into an error code of the
    // body's own.
    const host::ScopedFault fault("moveTo");
    EXPECT_THAT(body(other).reparent(body(box).getParent()), FailedWith(GEOM_ERR_REPARENT_REFUSED));
}

TEST_F(BodyObjectModel, TheIconShowsWhetherItsBeamSpansAreUpToDate)
{
    const int sheet = make.sheet();
    open();
    const auto object = body(sheet).getEOMGeomBody();
    // The span is made below the body's object. While it exists the icon has something to report;
    // without it the plain icon returns at the end.
    const auto span = strictCast<EOM::IEOMObjectFactoryInterface>(app.objectModel().eom())
                          ->createObject(EOM::TypeName::BeamSpan, u"Span", object);

    // Marked twice, but the icon is announced once, since the second call changes nothing.
    body(sheet).markStale();
    body(sheet).markStale();
    EXPECT_THAT(takeIcons(), ElementsAre("VTKSheetBody_Deferred.png"));
    EXPECT_EQ(body(sheet).getOperationState(3, 5), 1);
    forgetEvents();

    // A change to the object turns the deferred state into the stale one, with another icon and
    // the operation state back at 0.
    body(sheet).objectChanged();
    EXPECT_THAT(takeIcons(), ElementsAre("VTKSheetBody_Stale.png"));
    EXPECT_EQ(property<int>(sheet, "EntityIconState"), 2);
    EXPECT_EQ(body(sheet).getOperationState(3, 5), 0);

    // Being up to date again, the object goes back from the stale icon to the deferred one when
    // the state is updated.
    object->setUpToDate(true);
    forgetEvents();
    body(sheet).updateStaleState();
    EXPECT_THAT(takeIcons(), ElementsAre("VTKSheetBody_Deferred.png"));

    // With its only span deleted the body no longer has a state to show, even though the object is
    // set to not up to date.
    span->getPersistentObject()->deleteObject();
    object->setUpToDate(false);
    EXPECT_EQ(body(sheet).getOperationState(5, 3), 0);
    EXPECT_THAT(takeIcons(), ElementsAre("VTKSheetBody.png"));
    body(sheet).objectChanged();
    // A further change must not make the object stale again, as nothing depends on it.
    EXPECT_EQ(object->getUpdateState(), EOM::UpdateState::Independent);
}

TEST_F(BodyObjectModel, WhileTheCoreTracksChangesARefreshOfAWatchedBodyIsHandedToTheCommand)
{
    const int sheet = make.sheet();
    open();
    const auto object = body(sheet).getEOMGeomBody();
    // Counts the tracking calls made during a single refresh. The log lives only inside the
    // lambda, so earlier calls do not add to the count.
    const auto trackedRefreshes = [&] {
        const host::CallLog log;
        EXPECT_OK(body(sheet).refresh());
        return log.count("trackObjectChange");
    };
    options.inGSCTracking = true;
    // Tracking alone is not enough: before markStale() a refresh hands nothing over.
    EXPECT_EQ(trackedRefreshes(), 0);

    // Now marked and out of date, the body hands its refresh over exactly once and is up to date
    // afterwards.
    body(sheet).markStale();
    object->setUpToDate(false);
    EXPECT_EQ(trackedRefreshes(), 1);
    EXPECT_TRUE(object->isUpToDate());

    // The body is still marked, but with tracking off the refresh goes without the command.
    options.inGSCTracking = false;
    EXPECT_EQ(trackedRefreshes(), 0);
}

TEST_F(BodyObjectModel, UserAttributesStayApartFromThoseOfTheSystem)
{
    const int box = make.box();
    open();
    const auto object = body(box).getEOMGeomBody();
    // An attribute of the system, written straight to the object. It must not show up when the
    // user's attributes are listed.
    object->setUserAttribute(GeomDisplayBody::persistColor, QEFAny_22_3(7));
    EXPECT_OK(body(box).setUserAttribute(u"Mass", QEFAny_22_3(2.5)));
    EXPECT_OK(body(box).setUserAttribute(u"Gone", QEFAny_22_3(1)));
    EXPECT_OK(body(box).removeUserAttribute(u"Gone"));
    // In the object the user's name carries the prefix "XX-", which the body adds when writing and
    // strips again when listing.
    EXPECT_EQ(object->getUserAttribute(u"XX-Mass").get<double>(), 2.5);

    QEFSequence<UnicodeString> names;
    QEFSequence<QEFAny_22_3> values;
    // An empty list of names asks for all user attributes and is filled in by the call.
    EXPECT_OK(body(box).getUserAttributes(names, values));
    EXPECT_THAT(names, ElementsAre(u"Mass"));

    // With names given, the values come back in that order. A missing attribute gives an empty
    // value in its place, so the positions still match.
    names = {u"Gone", u"Mass"};
    EXPECT_OK(body(box).getUserAttributes(names, values));
    EXPECT_TRUE((values == QEFSequence<QEFAny_22_3>{{}, QEFAny_22_3(2.5)}));

    // The first value is read before the fault strikes. It must not be handed out as half an
    // answer, while the names asked for stay as they were.
    const host::ScopedFault secondRead("getUserAttribute", 2);
    EXPECT_THAT(body(box).getUserAttributes(names, values), NotImplemented());
    EXPECT_THAT(names, ElementsAre(u"Gone", u"Mass"));
    EXPECT_TRUE(values.empty());
    // Without a number the fault applies to each write.
    const host::ScopedFault everyWrite("setUserAttribute");
    EXPECT_THAT(body(box).setUserAttribute(u"Mass", QEFAny_22_3(3.0)), NotImplemented());
}

} // namespace
} // namespace kvr::zolt::test
