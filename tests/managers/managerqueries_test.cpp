// What every manager inherits: lookups, script text for what is no body, and the contiguous-pick menu.
#include "ddm/contiguouspick.h"
#include "lumivane/bodies/geomdisplaybodymanager.h"
#include "lumivane/common/managerqueries.h"
#include "lumivane/regions/geomdisplayregionmanager.h"
#include "lumivane/regions/geomdisplayvirtualregionmanager.h"
#include "tests/support/hosttest.h"

namespace kvr::zolt::test {
namespace {

using enum GeomPluginEntityType;

// Both bodies are built by the member initialisers while the fixture is constructed. SetUp runs
// after that, so the model already holds them when open() is called.
class ManagerQueries : public HostTest
{
protected:
    void SetUp() override { open(); }

    // Fills only the type and the id, and looks nothing up. A test can therefore make a reference
    // to an id such as 4711 that no entity has.
    static EntityReference reference(GeomPluginEntityType type, int vtkId) { return {{}, typeId(type), vtkId}; }

    // Members are initialised in the order of their declaration: the two bodies must stay above
    // the references, which read their ids.
    const int box = make.box();
    const int facetedBox = make.box({2, 0, 0}, {1, 1, 1}, {.faceted = true});
    const EntityReference body = reference(Body, box);
    const EntityReference face = reference(Face, make.faces(box)[0]);
    const EntityReference facet = reference(Face, make.faces(facetedBox)[0]);
};

TEST_F(ManagerQueries, AnUnknownIdGivesNeitherEntityNorInterfaceName)
{
    const auto provider = manager<appfw::IInterfaceProviderInterface>(Body);
    std::string interfaceName;
    EXPECT_TRUE(isSameObject(provider->getInterfaceForEntity(body, interfaceName), entity(box)));
    EXPECT_EQ(interfaceName, "kvr.zolt.appfw.IEntity");
    // interfaceName still holds the name from the call that succeeded. The empty string afterwards
    // thus proves that a failed lookup clears the output instead of leaving the old name in it.
    EXPECT_FALSE(provider->getInterfaceForEntity(reference(Body, 4711), interfaceName));
    EXPECT_EQ(interfaceName, "");
}

TEST_F(ManagerQueries, TheManagersOfBodiesAndRegionsFindAnEntityByItsName)
{
    // The core names an entity by its labeling.
    std::string name;
    ASSERT_OK(session().getGSCSession()->GetEntityLabeling(box, name));
    // The casts to a pointer give null for the wrong class, so the classes are tried in turn. The
    // last one is a cast to a reference and throws if a further type is added to the loop without
    // a branch here. The three branches must return the same type, since the lambda's result is
    // deduced.
    const auto byName = [&](GeomPluginEntityType type, const std::string& wanted) {
        const auto managed = manager(type);
        if (auto* bodies = dynamic_cast<GeomDisplayBodyManager*>(managed.get()))
            return bodies->getEntityByName(wanted);
        if (auto* regions = dynamic_cast<GeomDisplayRegionManager*>(managed.get()))
            return regions->getEntityByName(wanted);
        return dynamic_cast<GeomDisplayVirtualRegionManager&>(*managed).getEntityByName(wanted);
    };
    // The name is that of the body, yet the two region managers must find the body by it as well,
    // not only the body manager.
    for (const GeomPluginEntityType type : {Body, Region, VirtualRegion}) {
        SCOPED_TRACE(typeId(type));
        EXPECT_TRUE(isSameObject(byName(type, name), entity(box)));
        EXPECT_FALSE(byName(type, "no such name"));
    }
}

TEST_F(ManagerQueries, ALabelingLeadsToTheEntityThatTheManagerItselfWouldMake)
{
    const auto faces = manager<QEFIDisplayFaceManagerInterface>(Face);
    std::string labeling;
    ASSERT_OK(session().getGSCSession()->GetEntityLabeling(face.privateId, labeling));

    const appfw::EntityPtr found = faces->getEntityByLabeling(labeling);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->getEntityReference().privateId, face.privateId);
    EXPECT_FALSE(faces->getEntityByLabeling("no such labeling"));
    EXPECT_THAT(takeMessages(Severity::Info), IsEmpty());

    // The same labeling was found a few lines above, so a null result here can only come from the
    // fault: the lookup passes on the failure of that call as "not found".
    const host::ScopedFault fault("getEntityReferenceById");
    EXPECT_FALSE(faces->getEntityByLabeling(labeling));
}

using ManagerServices = HostTest;

// A service that lacks its interface answers as a missing one would, but is reported.
TEST_F(ManagerServices, ThatLackTheirInterfaceAreReported)
{
    auto* bodies = dynamic_cast<GeomDisplayBodyManager*>(manager(Body).get());
    ASSERT_TRUE(bodies);
    // The event manager is a real service without the interfaces asked for below, so the lookup
    // succeeds and the cast is what fails.
    const QEFIService stranger = GeomServiceUtility::getEventMgr();
    // ElementsAre with a single matcher also demands that there is exactly one message, so a
    // failure reported twice would be noticed.
    const auto failedCast = [](std::string_view interfaceName) {
        return ElementsAre(Field(&GeomMessage::text, AllOf(HasSubstr(std::string(interfaceName)),
                                                           EndsWith(" failed. Object does not implement the desired "
                                                                    "interface."))));
    };

    // replaceService hands back the service it displaced. The answer is reduced to a bool so that
    // the real service is in place again before anything is checked.
    const QEFIService busLogic = app.replaceService(ServiceName::GeomBusLogic, stranger);
    const bool hadBusLogic = static_cast<bool>(bodies->getGeomPluginBusLogic());
    app.replaceService(ServiceName::GeomBusLogic, busLogic);
    EXPECT_FALSE(hadBusLogic);
    EXPECT_THAT(takeMessages(), failedCast(QEFIGeomPluginBusLogicInterface::identity.name));

    const QEFIService common = app.replaceService(ServiceName::GeomCommonService, stranger);
    const bool hadCommonService = static_cast<bool>(bodies->getGeomCommonSvc());
    app.replaceService(ServiceName::GeomCommonService, common);
    EXPECT_FALSE(hadCommonService);
    EXPECT_THAT(takeMessages(), failedCast(QEFIGeomCommonServiceInterface::identity.name));

    // As after no service at all, the next call asks again.
    EXPECT_TRUE(bodies->getGeomCommonSvc());
    EXPECT_THAT(takeMessages(), IsEmpty());
}

TEST_F(ManagerQueries, OnlyMarkerNamesGiveATypeIdWhateverTheirCase)
{
    // The mixed-case name must give the id of its enumerator, while the three names in the loop,
    // the empty one among them, must give 83. Streaming the name tells which of them failed.
    EXPECT_EQ(markerTypeIdFromName("MarkerOnAxisEnd"), typeId(MarkerOnAxisEnd));
    for (const char* name : {"", "POINTMARKER", "EDGE"})
        EXPECT_EQ(markerTypeIdFromName(name), 83) << name;
}

TEST_F(ManagerQueries, BodiesWriteTheirOwnLineAndTheSessionThatOfAFace)
{
    // In both halves the manager is asked about something that is not its own kind: the face
    // manager about a faceted body, then the body manager about a face. What is written follows
    // the entity, not the manager.
    UnicodeString script;
    EXPECT_THAT(toUtf8(manager(Face)->getScriptReference(entity(facetedBox)->getEntityReference(), script)),
                StartsWith("facetedSolid"));
    EXPECT_THAT(toUtf8(script), HasSubstr(".getFacetedSolid( pathName = "));

    // Text already in the script must survive, so the test starts with a line of its own and
    // expects the new one behind it.
    script = "before\n";
    const std::string variable = toUtf8(manager(Body)->getScriptReference(face, script));
    EXPECT_THAT(variable, StartsWith("entity"));
    EXPECT_THAT(toUtf8(script), StartsWith("before\n" + variable + " = "));
}

TEST_F(ManagerQueries, ACollectionIsTheSessionsUnlessItStartsWithAnExactBody)
{
    // The exact body is the second pick in both rounds and must not matter. Only the first pick
    // changes, from a face to a faceted body.
    for (const EntityReference& first : {face, entity(facetedBox)->getEntityReference()}) {
        UnicodeString script = "before\n";
        const std::string variable =
            toUtf8(manager(Body)->getCollectionScript(host::makeSelection({first, body}), script));
        EXPECT_THAT(variable, StartsWith("geomes"));
        // MatchesRegex compares the whole text, so nothing may stand between or after the lines:
        // one that creates the collection, then one append for each of the two picks, all with the
        // same variable.
        EXPECT_THAT(toUtf8(script), MatchesRegex("before\n" + variable + " = zolt.EntityCollection\\(\\)\n(" +
                                                 variable + ".append\\([^\n]+\\)\n){2}"));
    }
}

TEST_F(ManagerQueries, TheFirstPickDecidesOnTheContiguousPickMenu)
{
    struct Case
    {
        QEFSequence<EntityReference> picked;
        bool available;
        std::string plural;
    };
    const auto menu = manager<ddm::IContiguousPickContextMenuControlerInterface>(Face);
    // Only the first row names Case, which is what lets the compiler deduce the element type of
    // the list. The first two rows hold the same picks in opposite order and differ in the answer.
    // The body row shows that the menu can be available while label and tooltip are empty.
    for (const auto& [picked, available, plural] :
         {Case{{face, facet}, true, "Faces"},
          {{facet, face}, false, "Faces"},
          {{reference(EdgeNormal, make.edges(box)[0]), face}, true, "Edges"},
          {{reference(Vertex, make.vertices(facetedBox)[0])}, false, "Vertices"},
          {{reference(SketchEdge, 4711)}, true, "Edges"},
          {{body}, true, ""},
          {{}, false, ""}}) {
        const auto list = host::makeReferenceList(picked);
        EXPECT_EQ(menu->isContiguousPickAvailable(list), available) << plural;
        EXPECT_EQ(toUtf8(menu->getContiguousPickLabel(list)), plural.empty() ? "" : "Pick Contiguous " + plural);
        EXPECT_EQ(menu->getContiguousPickTooltip(list).isEmpty(), plural.empty());
    }
    // This passes a value-initialised argument, whereas the last row of the table passes a list
    // that was made from no picks. Both must answer no.
    EXPECT_FALSE(menu->isContiguousPickAvailable({}));
}

} // namespace
} // namespace kvr::zolt::test
