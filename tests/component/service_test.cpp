/*
 * Drives the geometry display service through its public interfaces and checks what it registers,
 * reports and hands out. Most tests first publish a replacement for a neighbouring service, then
 * make a request, which starts the service, and then look at the script symbols, at a recorder or
 * at the messages that the fixture collects. The order matters: a replacement that is to see the
 * start must be in place before the first request. The script symbols are the main way in, since
 * each one carries a manager and follows the order of one shared list of tags.
 */
#include "appfw/entityframework.h"
#include "geomutil/geomsession.h"
#include "lumivane/service/lumivane.h"
#include "tests/component/componenttest.h"

#include <set>

namespace kvr::zolt::plugin::geometry {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The 49 tags in the order of registration, which the script symbols follow as well, so tests pick
// managers by position. FACEGROUP stands here twice, at index 5 and at index 14, for two different
// managers. A new type shifts the indices and changes the counts used below.
const std::vector<std::string> tagsInOrder = {"BODY",
                                              "GENERALBODY",
                                              "SHEETBODY",
                                              "WIREBODY",
                                              "ACORNBODY",
                                              "FACEGROUP",
                                              "SKETCH",
                                              "SKETCHROOT",
                                              "DATUM",
                                              "DATUMROOT",
                                              "FACETSOLID",
                                              "FACETGENERAL",
                                              "FACETSHEET",
                                              "FACETWIRE",
                                              "FACEGROUP",
                                              "EDGE",
                                              "VERTEX",
                                              "EDGEUNKNOW",
                                              "EDGEWIREFRAME",
                                              "EDGELAMINAR",
                                              "EDGENORMAL",
                                              "EDGESHARE",
                                              "EDGEGENERAL",
                                              "EDGESUPPRESS",
                                              "SKETCHEDGE",
                                              "SUBEDGEWIREFRAME",
                                              "SUBEDGELAMINAR",
                                              "SUBEDGENORMAL",
                                              "SUBEDGEGENERAL",
                                              "SUBEDGESHARED",
                                              "SKETCHVERT",
                                              "VERTEXSUPPRESS",
                                              "ASSOCIATEDSEEDPOINT",
                                              "SEEDPOINTROOT",
                                              "TIEEDGE",
                                              "TIEEDGEGROUP",
                                              "POINTMARKERALL",
                                              "POINTMARKERGROUP",
                                              "MARKERON1DENTITY",
                                              "MARKERON1DENTITYCENTER",
                                              "MARKERON2DENTITYCENTROID",
                                              "MARKERON2DENTITYCENTER",
                                              "MARKERONAXISCENTER",
                                              "MARKERAXISON2DENTITY",
                                              "MARKERONAXISEND",
                                              "REGION",
                                              "VIRTUALREGION",
                                              "FACESHARED",
                                              "FACE"};

// Notes what the service asks of the entity framework, and can refuse one type.
class TypeRecorder final : public QEFObject<appfw::ITypeBufferInterface, appfw::IInterfaceAdapterManagerInterface>
{
public:
    // Notes the key before it decides, so a refused type still shows up in registered. The
    // comparison turns into the int result: 0 for the refused key, 1 for the others.
    int registerType(const UnicodeString& key, const Lumivane::ManagerPtr&) override
    {
        registered.push_back(toUtf8(key));
        return key != refused;
    }
    void unregisterType(const UnicodeString& key) override { unregistered.push_back(toUtf8(key)); }
    QEFResult_22_3 registerProvider(const UnicodeString& key,
                                    const QEFSmartPointer<appfw::IInterfaceProviderInterface>&) override
    {
        provided.push_back(toUtf8(key));
        return {};
    }

    UnicodeString refused;
    std::vector<std::string> registered, provided, unregistered;
};

class Service : public ComponentTest
{
protected:
    QEFSequence<appfw::ScriptSymbol> symbols() { return service<appfw::IScriptSymbolsInterface>()->getScriptSymbols(); }
    // Unwraps the manager that a symbol carries as its value. The symbol must hold a ManagerPtr,
    // since an absent value is not handled here.
    static Lumivane::ManagerPtr managerOf(const appfw::ScriptSymbol& symbol)
    {
        return symbol.value.get<Lumivane::ManagerPtr>().value();
    }
};

TEST_F(Service, RegistersItsManagersInOrderAndUnregistersThemWhenItStops)
{
    // Published before symbols() makes the first request, because the service registers its types
    // while it starts. A recorder that came later would miss them.
    const auto recorder = makeObject<TypeRecorder>();
    replaceService(ServiceName::EntityFW, asService(recorder));

    std::vector<std::string> names;
    for (const appfw::ScriptSymbol& symbol : symbols()) {
        names.push_back(symbol.name);
        EXPECT_EQ(symbol.text, managerOf(symbol)->getManagerInterfaceName());
    }
    EXPECT_EQ(names, tagsInOrder);
    EXPECT_EQ(recorder->registered, tagsInOrder);
    EXPECT_EQ(recorder->provided, tagsInOrder);
    // Checked before the stop, so that the full list found after it can only come from the stop
    // itself.
    EXPECT_THAT(recorder->unregistered, IsEmpty());

    stop();
    EXPECT_EQ(recorder->unregistered, tagsInOrder);
    EXPECT_THAT(messages, IsEmpty());
}

TEST_F(Service, LeavesNothingBehindInTheRealFramework)
{
    // One service and its 49 managers make the 50 tracked objects. The pointers used here are
    // temporaries, so no reference of the test keeps any of them alive when the service stops.
    access()->trackObject();
    for (const appfw::ScriptSymbol& symbol : symbols())
        strictCast<QEFILumivaneServiceAccess>(managerOf(symbol))->trackObject();
    EXPECT_EQ(countTrackedObjects(), 50);
    // Held beyond the stop, so that it can be asked afterwards whether it still has an instance.
    const auto factory = access()->getQEFIServiceFactory();
    EXPECT_TRUE(factory->checkServiceUnpublish());

    stop();
    EXPECT_EQ(countTrackedObjects(), 0);
    EXPECT_FALSE(factory->getServiceInstance());
    EXPECT_THAT(messages, IsEmpty());
}

TEST_F(Service, ReportsARefusedTypeAndGoesOn)
{
    const auto recorder = makeObject<TypeRecorder>();
    recorder->refused = "DATUM";
    replaceService(ServiceName::EntityFW, asService(recorder));

    // The refused type keeps its manager and its symbol, so there are 49 symbols, but it gets no
    // interface provider, which leaves 48. The types after DATUM are still registered.
    EXPECT_EQ(symbols().size(), 49);
    EXPECT_EQ(recorder->provided.size(), 48);
    EXPECT_THAT(messages, ElementsAre("code 80001, Error: No InterfaceProvider or the type is not registered for "
                                      "EntityType: DATUM, 162, lumivane.cpp"));
}

TEST_F(Service, StaysUsableWithoutAnEntityFramework)
{
    replaceService(ServiceName::EntityFW, {});
    // Without the framework there are no symbols, yet the managers exist and answer. Both requests
    // together leave a single message, so the missing framework is reported once and not per call.
    EXPECT_THAT(symbols(), IsEmpty());
    EXPECT_EQ(service()->getDisplayBodyManager()->getTypeTag(), "BODY");
    EXPECT_THAT(messages, ElementsAre("code 80001, Error: Unable to load kvr.zolt.appfw.EntityFW, 63, lumivane.cpp"));
}

TEST_F(Service, RegistersNothingWithATypeBufferThatAdaptsNoInterfaces)
{
    // Accepts every type but does not implement the adapter manager interface. The service needs
    // both, so it offers no symbols even though registerType would have said yes.
    struct TypeBuffer final : QEFObject<appfw::ITypeBufferInterface>
    {
        int registerType(const UnicodeString&, const Lumivane::ManagerPtr&) override { return 1; }
        void unregisterType(const UnicodeString&) override {}
    };
    replaceService(ServiceName::EntityFW, makeObject<TypeBuffer>());
    EXPECT_THAT(symbols(), IsEmpty());
    EXPECT_THAT(messages, ElementsAre("code 80001, Error: Unable to get kvr::zolt::appfw::IInterfaceAdapterManager "
                                      "from kvr.zolt.appfw.EntityFW, 75, lumivane.cpp"));
}

TEST_F(Service, KeepsManagersButNotViews)
{
    const auto display = service();
    // Two getters lead to one and the same body manager.
    EXPECT_TRUE(isSameObject(display->getBodyManagerService(), display->getDisplayBodyManager()));
    EXPECT_TRUE(isSameObject(display->getDisplayFaceManager(), managerOf(symbols()[5])));
    // Edge managers handed out by two calls compare equal, but they are not the object registered
    // under EDGE at index 15. Equality and identity are therefore checked separately.
    EXPECT_EQ(display->getDisplayEdgeManager(), display->getDisplayEdgeManager());
    EXPECT_FALSE(isSameObject(display->getDisplayEdgeManager(), managerOf(symbols()[15])));
    // A set drops duplicates, so a size of 3 proves that the first face manager, the second one
    // and the one registered at index 14 are three instances.
    EXPECT_EQ(std::set({instanceIdOf(display->getDisplayFaceManager()),
                        instanceIdOf(display->getSecondDisplayFaceManager()), instanceIdOf(managerOf(symbols()[14]))})
                  .size(),
              3);
    // Both results live until the end of the expression, so a new object cannot pass for the old
    // one by reusing its address.
    EXPECT_FALSE(isSameObject(display->createMeshEdgeTopo(), display->createMeshEdgeTopo()));
}

TEST_F(Service, ADisplayModelThatCannotBeBuiltLeavesTheCallersModelAndIsNotShown)
{
    // Throws from every method, so the building of a display model breaks at whichever of them it
    // uses first.
    struct ThrowingEvents final : QEFObject<QEFIEventManagerInterface>
    {
        QEFResult_22_3 registerEventDomain(const std::string&, std::int64_t&) override { fail(); }
        QEFResult_22_3 getEventDomain(const std::string&, std::int64_t&) override { fail(); }
        QEFResult_22_3 sendEvent(const QEFEvent&) override { fail(); }
        QEFResult_22_3 addEventListener(std::int64_t, const QEFSmartPointer<QEFIEventListenerInterface>&, ListenMode,
                                        const QEFSequence<int>&) override
        {
            fail();
        }
        QEFResult_22_3 removeEventListener(std::int64_t, const QEFSmartPointer<QEFIEventListenerInterface>&) override
        {
            fail();
        }
        [[noreturn]] static void fail() { throw std::runtime_error("no events"); }
    };

    // Two models are built while events still work. This shows that the call succeeds with these
    // arguments and gives a new model each time, so the later failure comes from the replaced
    // event manager.
    DisplayModelPtr model;
    ASSERT_TRUE(service()->createDisplayModel({}, model).isOk());
    const DisplayModelPtr first = model;
    DisplayModelPtr second;
    ASSERT_TRUE(service()->createDisplayModel({}, second).isOk());
    EXPECT_FALSE(isSameObject(first, second));
    // Drops whatever the successful calls reported, so that the last check speaks of the failed
    // call alone.
    messages.clear();

    replaceService(ServiceName::EventManager, makeObject<ThrowingEvents>());
    // The exception does not leave the service: it comes back as a result. The caller's pointer
    // keeps the model it held, and the sink hears nothing, since the result already carries the
    // error.
    EXPECT_EQ(testing::PrintToString(service()->createDisplayModel({}, model)),
              "code 80001, Exception occurred in Creating GeomDisplayModel(), 185, lumivane.cpp");
    EXPECT_EQ(model, first);
    EXPECT_THAT(messages, IsEmpty());
}

TEST_F(Service, ManagersAnswerTheConstantsOfTheirFamily)
{
    using Traits = std::tuple<int, bool, int, int, bool>;
    // The order of the cases matters, because most of them look for a part of the tag. FACETSOLID
    // contains FACET and must be caught by the exact match before it. SEEDPOINTROOT is passed over
    // by the exact match on ASSOCIATEDSEEDPOINT and ends up with the ROOT tags. SKETCHEDGE matches
    // none of the cases and takes the last line, as SKETCH is compared whole.
    const auto expected = [](const std::string& tag) -> Traits {
        const auto has = [&](const char* text) { return tag.find(text) != std::string::npos; };
        if (tag == "BODY" || tag == "FACETSOLID")
            return {0, true, 2, 2, true};
        if (has("BODY") || has("FACET"))
            return {0, false, 2, 2, true};
        if (has("REGION"))
            return {1, true, 2, 2, true};
        if (tag == "ASSOCIATEDSEEDPOINT")
            return {1, true, 0, 2, true};
        if (has("MARKER") || has("TIE"))
            return {1, false, 2, 2, true};
        if (has("ROOT") || tag == "DATUM" || tag == "SKETCH" || tag == "FACESHARED")
            return {1, false, 1, 2, false};
        return {1, false, 2, 2, false};
    };
    for (const appfw::ScriptSymbol& symbol : symbols()) {
        const auto manager = managerOf(symbol);
        bool flag = false;
        // Called ahead of the tuple because it also fills flag. Inside the argument list the order
        // of evaluation is not fixed, and flag could be read before it is set.
        const int b = manager->getManagerTraitB(flag);
        EXPECT_EQ(
            Traits(manager->getManagerTraitA(), flag, b, manager->getManagerTraitC(), manager->getManagerTraitD()),
            expected(symbol.name))
            << symbol.name;
    }
}

TEST_F(Service, ProvidersOrderReferencesUnsignedAndIgnoreSubIds)
{
    const auto provider = strictCast<appfw::IInterfaceProviderInterface>(service()->getDisplayBodyManager());
    // The references differ only in their last field, 0 against 3. They count as the same, and
    // neither may then sort before the other, or an ordered container would hold both.
    EXPECT_TRUE(provider->isSameReference({{}, 1, 7, 0}, {{}, 1, 7, 3}));
    EXPECT_FALSE(provider->isLessReference({{}, 1, 7, 0}, {{}, 1, 7, 3}));
    // Read as unsigned, INT_MIN is 2147483648 and comes after 1, and that field decides before the
    // next one is looked at. In the line below, -7 becomes 4294967289 and comes after 7. A signed
    // comparison would turn both answers round.
    EXPECT_TRUE(provider->isLessReference({{}, 1, -1}, {{}, INT_MIN, 0}));
    EXPECT_TRUE(provider->isLessReference({{}, 1, 7}, {{}, 1, -7}));
    // An empty interface sorts before a real one.
    EXPECT_TRUE(provider->isLessInterface({}, provider));
}

TEST_F(Service, NamesFallBackToEnglishUntilTheServiceStops)
{
    const auto name = [](int index) { return toUtf8(Lumivane::localizedTypeNameByIndex(LocalizedName{index})); };
    // Kept so that the real plugin manager can be put back later in the test.
    const QEFIService pluginManager = GeomServiceUtility::getPluginMgr();
    replaceService(ServiceName::PluginManager, {});

    EXPECT_EQ(toUtf8(service()->getDisplayFaceManager()->getLocalizedTypeName()), "FACEGROUP");
    // Index 7 has an empty fallback, while 27 and -1 lie outside the table and give asterisks. An
    // empty name and an unknown index can thus be told apart.
    EXPECT_THAT((std::array{name(0), name(7), name(24), name(26), name(27), name(-1)}),
                ElementsAre("Body", "", "Ties", "1D Profile", "***", "***"));

    replaceService(ServiceName::PluginManager, pluginManager);
    // The names looked up by index stay as they were first found, even though the plugin manager
    // is back. The type name of a manager picks it up at once.
    EXPECT_EQ(name(7), "");
    EXPECT_NE(toUtf8(service()->getDisplayBodyManager()->getLocalizedTypeName()), "BODY");
    stop();
    // Stopping the service drops the kept names, so this lookup finds the text that the fallback
    // lacked.
    EXPECT_NE(name(7), "");
    EXPECT_EQ(name(25), "");
}

TEST_F(Service, TellsAboutTheComponent)
{
    for (const auto& [key, value] :
         {std::pair{"VersionNumbers", ",,22,3"}, {"MajorVersion", ""}, {"name", ""}, {"??", ""}})
        EXPECT_EQ(QEF_Comp_Info(key), value) << key;
    EXPECT_THAT(QEF_Comp_Info("?"), testing::StartsWith("BuildDate,BuildTime,"));

    // Starts with a text of its own, so that a call that succeeds without writing would be
    // noticed.
    std::string value = "stale";
    EXPECT_TRUE(strictCast<QEFIServiceInfoInterface>(service()->getDisplayDatumManager())->getPlatform(value).isOk());
    EXPECT_EQ(value, "win32");

    QEFSequence<std::string> versions{"a"};
    // A copy taken before the call. Emptying versions must not reach it, even where copies of a
    // sequence share their storage.
    const QEFSequence<std::string> shared = versions;
    QEF_Get_ServiceVersionTable(versions);
    EXPECT_THAT(versions, IsEmpty());
    EXPECT_THAT(shared, ElementsAre("a"));
}

TEST_F(Service, ListsItsTypeCodes)
{
    QEFSequence<QEFTypeCode_22_3> codes;
    // Longer than the answer, to show that the call sets the length itself and does not append or
    // leave old entries at the end.
    codes.resize(2000);
    service<Scripting::QEFITypeProviderInterface>()->getTypeCodes(codes);
    ASSERT_EQ(codes.size(), 1642);
    EXPECT_EQ(std::ranges::count(codes, QEFTypeCode_22_3({0xcde6bd48aead3286, 0x9e63981ff9afda25})), 693);

    // Counts the different ids from first to last, both included.
    const auto distinct = [&](int first, int last) {
        std::set<QEFUUID> ids;
        for (int i = first; i <= last; ++i)
            ids.insert(codes[i].id());
        return ids.size();
    };
    // The first 78 entries are all different. The other 1564 share 110 ids, and the 626 entries
    // from 135 to 760 are all alike. Callers may address entries by position, so duplicates must
    // stay in place.
    EXPECT_EQ(distinct(0, 77), 78);
    EXPECT_EQ(distinct(78, 1641), 110);
    EXPECT_EQ(distinct(135, 760), 1);
    EXPECT_EQ(codes[135], codes[1392]);
    EXPECT_EQ(codes[7], codes[994]);
    EXPECT_EQ(codes[1133], getTC_QEF_QEFUUID_22_3());
    EXPECT_EQ(codes[1259].id(), appfw::IEntityInterface::identity.id);
    EXPECT_EQ(codes[1569].id(), QEFIDisplayFaceManagerInterface::identity.id);
    EXPECT_EQ(codes[1570], codes[1569]);
    EXPECT_EQ(codes[1620].id(), QEFIGeometryMeshVertexInterface::identity.id);
}

TEST_F(Service, AddsItsServiceTableToFilters)
{
    // Finds nothing and only notes the filter that reaches it, so the recorded list shows what the
    // service made of each request.
    struct Provider final : QEFObject<QEFIServiceProviderInterface>
    {
        QEFIService getService(const std::string&, const std::string& filter, QEFResult_22_3&) override
        {
            filters.push_back(filter);
            return {};
        }
        std::vector<std::string> filters;
    };
    const auto provider = makeObject<Provider>();
    QEFResult_22_3 result;
    EXPECT_TRUE(access()->getService(std::string(ServiceName::EntityFW), result));

    access()->addNewProvider(provider);
    // The overload with a result passes an empty filter on as it is. The one without a result puts
    // the service table in its place, after "#=". A filter that has content, such as "a=b", gets
    // the table appended after a comma.
    access()->getService("x", result);
    access()->getService("x", "");
    access()->getService("x", "a=b", result);
    EXPECT_THAT(provider->filters, ElementsAre("", "#=kvr_zolt_plugin_geometry_Lumivane_ServiceTable",
                                               "a=b,serviceTable=kvr_zolt_plugin_geometry_Lumivane_ServiceTable"));
}

} // namespace
} // namespace kvr::zolt::plugin::geometry
