/*
 * Checks which interfaces the plug-in's classes answer to, class by class and id by id. A table
 * pairs each interface id with words that name classes or groups of classes; belongsTo settles
 * whether a class falls under one word, and isListed works through the words of a row. The main
 * test creates one object per entry of classes.def, adds the registered component and puts each id
 * of the table to each object. The remaining tests cover extended interfaces, weak references, and
 * a body aggregated into an outer object.
 */
#include "geomutil/geomsession.h"
#include "lumivane/bodies/geomdisplaybody.h"
#include "tests/component/componenttest.h"

#include <sstream>

namespace kvr::zolt::plugin::geometry {
namespace {

// One row of the table: an object must answer the id exactly when the words list its class. An id
// without a row is not tested, so a new interface needs a row of its own.
struct Answer
{
    QEFUUID id;
    // Words apply from left to right and a minus takes away only what earlier words gave, so a
    // group has to stand before its exceptions.
    std::string_view classes; // names without "GeomDisplay", and groups; a minus takes away
};

// The ids are the contract with the host, so they are spelled out here rather than taken from the interfaces.
constexpr Answer answers[] = {
    {{0x301dc2be54bb3ee4, 0x885de8ab31651da8}, "AcornBodyManager"},
    {{0x684b5083fc183168, 0xb243143bb403c7aa}, "BodyManager"},
    {{0x8d2da8cb678234be, 0x9f3adc606b28457b}, "DatumManager"},
    {{0x03cd7105dd583bd1, 0xb2528a69737101af}, "DatumRootManager"},
    {{0x86fe843f90e13d53, 0x974a1aecb0703d45},
     "EdgeManager GeomEdgeGeneralManager GeomEdgeLaminarManager GeomEdgeNormalManager GeomEdgeSharedManager "
     "GeomEdgeSketchManager GeomEdgeSuppressManager GeomEdgeUnknownManager GeomEdgeWireFrameManager "
     "GeomSubEdgeManager"},
    {{0xd15e9c0571353a96, 0xb4717d0c9788673e}, "FaceManager NormalFaceManager SharedFaceManager"},
    {{0xe42a8196018838c5, 0x9641e2877072a1ae}, "FacetGeneralBodyManager"},
    {{0xebdc70a2aea03b42, 0x8d7e9199f5884936}, "FacetSheetBodyManager"},
    {{0x4b6bced583e636a3, 0x9a8bcc0a600db158}, "FacetSolidBodyManager"},
    {{0xaa2bb81b86883161, 0x9a666822a43579bf}, "FacetWireBodyManager"},
    {{0xbece981f1cfc39df, 0x8f2053bad7e27327}, "GeneralBodyManager"},
    {{0xbb33a6e34d83380a, 0x8635e15135186489}, "MarkerAxisOn2DEntityManager"},
    {{0xd86bb53b043a3228, 0x989deec6691935a6}, "MarkerGroupManager"},
    {{0xaa7ac8a0f1e93189, 0xb57d996952cfd32b}, "MarkerManager"},
    {{0xb6abe532445f3011, 0x932d64419d2ad315}, "MarkerOn1DEntityCenterManager"},
    {{0x5d5be9e64ae53694, 0xada53f5690b69c97}, "MarkerOn1DEntityManager"},
    {{0x02ccf05b0de5358b, 0xb915c2bb43a31de3}, "MarkerOn2DEntityCenterManager"},
    {{0x88bab30162173820, 0xb4a82a6e4429c704}, "MarkerOn2DEntityCentroidManager"},
    {{0x252c53aa2f703d62, 0xbaaa0c983abf4a6d}, "MarkerOnAxisCenterManager"},
    {{0xbeaaa6208a7b3baa, 0x97eb5b03d8c5b1b0}, "MarkerOnAxisEndManager"},
    {{0x41106e32d26e362a, 0x9e53741af91e4125}, "RegionManager"},
    {{0x33e462c0b51b3d5e, 0xb38e476ec1e1a575}, "SeedPointManager"},
    {{0x5c490447a4803a5b, 0xad9897a02c4ecce4}, "SeedPointRootManager"},
    {{0xf9c911281ff3355a, 0x90fbde0b115fc01b}, "SheetBodyManager"},
    {{0x53600e0453593d4e, 0x88440d14882a2e95}, "SketchManager"},
    {{0x4a7a32074cbc3cc6, 0x8b654e8079ca9d9e}, "SketchRootManager"},
    {{0x7d60ab7705a83a5e, 0x8c91408df89f71bb}, "TieEdgeGroupManager"},
    {{0x8e2b2c99c24d3a73, 0xad899c66d4317680}, "TieEdgeManager"},
    {{0xc737e7f45930302f, 0x82a2e2b49c80514e}, "VertexManager GeomVertexSketchManager GeomVertexSuppressManager"},
    {{0x7bf308bb671f39b4, 0xacbd8e922dc065dc}, "VirtualRegionManager"},
    {{0x20f4120c763a35cf, 0x943e74a108fe1b78}, "WireBodyManager"},
    {{0xc127d65965c13097, 0x8699c5a3b497c502}, "Region VirtualRegion"},
    {{0x64631886246f390c, 0x9eab94274d9aea3a}, "Body"},
    {{0x287e765c0848371d, 0xa1e21ce7b3fdee1a}, "objects"},
    {{0x9422e680311d394b, 0xa2489544fccc9fe1}, "Model"},
    {{0x08858380eef935ed, 0xbe38b293779f05ce}, "Lumivane"},
    {{0x1af27590449430dc, 0xac565b62937bc39e},
     "Model objects -DatumRoot -MarkerGroup -SeedPointRoot -SketchRoot -TieEdgeGroup"},
    {{0x26433179c66d3fe7, 0xba5e385977cf6624}, "GeometryMeshEdge"},
    {{0x1f51f20a2133380a, 0xbdf94daf3dd028b7}, "GeometryMeshFace"},
    {{0xf652f2fe83093276, 0x9940f2bf063478dc}, "GeometryMeshEdge GeometryMeshFace GeometryMeshVertex"},
    {{0x03928f1de862344e, 0xa26a41e2962a9945}, "GeometryMeshVertex"},
    {{0x1ddf3037966e36f3, 0xa7ffd8e54160cbd8}, "*"},
    {{0xb0fddd7eabec3161, 0x9c5774ec1aaff40e}, "Model objects"},
    {{0x5d0c43e7c3ff3306, 0x95180d8c22fbebeb}, "Body"},
    {{0xcec8ec0b1cc839a4, 0x96c91a2b4eb3d805}, "bodyManagers"},
    {{0x8a30fdddd9893354, 0x8d3eb3d5bd7c37a5}, "objects -Marker -MarkerGroup -Region -VirtualRegion"},
    {{0x6040592948cf3822, 0x9fdf71dd8aaf61e3}, "objects"},
    {{0x4ef205c79bad3835, 0xa11b746ecefc8e18}, "objects"},
    {{0x75d3ea47af9735a9, 0xb5c460f63fbaf46a}, "objects"},
    {{0xa6218e57f6663239, 0x86b0180bd171202f}, "FaceManager NormalFaceManager"},
    {{0xf31f7e71a2623fd0, 0x8f4b9f102ec519d8}, "managers"},
    {{0x760617534c5f3150, 0x8e44012befa8b34d}, "Body"},
    {{0x699ee41e56fd33ba, 0xb366d505d6ab9beb}, "managers"},
    {{0xa54eca58745333a7, 0x9404f2ab75e7be83}, "Edge"},
    {{0xed481718afdb3ef2, 0x80687c8a263faedf}, "Body Edge Face Marker Region Vertex VirtualRegion"},
    {{0xfbc63906c92c3ac2, 0xba382a0b3c5330d3}, "Edge"},
    {{0xa9cde85852593fcb, 0xb998ad0a12832300}, "Body Edge Face Region TieEdge Vertex VirtualRegion"},
    {{0x3b44f68e2edc3e06, 0xb16ba5355f082c2a}, "objects"},
    {{0xc8bbfb66af78381f, 0xaac823248f36c277}, "objects -Marker -MarkerGroup"},
    {{0xc23a755813273d07, 0x83d50623d214db15}, "Lumivane"},
    {{0x94020040a20b34f7, 0x911a4816d5c07848}, "Edge Face SeedPoint TieEdge Vertex"},
    {{0xfd0b3ed3eacd3b21, 0xb5c1f8046cea27a7}, "bodyManagers"},
    {{0xcef81fe811ef3c9c, 0xa7fa43ff7d448bb9}, "Edge Face Marker Vertex"},
    {{0x7a6a7e31a89834c0, 0xb155a35265d356d7}, "Body"},
    {{0x70e02036969f3da4, 0x8f54a618dae83032}, "Model managers -SharedFaceManager -markerManagers"},
    {{0x006d3f11c21c302f, 0x90a50df4ca5ada03},
     "managers -SharedFaceManager -SketchRootManager -VertexManager -markerManagers"},
    {{0x363120edb5073ff9, 0x83ba183662a1b700}, "Body Edge Face Region TieEdge Vertex VirtualRegion"},
    {{0x2fa4b848bf3a34c3, 0x98591cf2720068d0}, "Body Region VirtualRegion"},
    {{0xd8630ad003fe3fbd, 0xb9e805746adc0100}, "objects"},
    {{0xcfece3222f09300b, 0x8a2bb5b6a3283c5b}, "Body Region VirtualRegion"},
    {{0x22b51a25fd063dd2, 0xae84dc5521b73bac}, "Body Region Sketch VirtualRegion"},
    {{0xbf22f81525c7390a, 0x978c06a30cc978aa}, "Region VirtualRegion"},
    {{0xa76090f51e3d380a, 0xba0389e2fb5c102d},
     "EdgeManager GeomEdgeGeneralManager GeomEdgeLaminarManager GeomEdgeNormalManager GeomEdgeSharedManager "
     "GeomEdgeUnknownManager GeomEdgeWireFrameManager FaceManager NormalFaceManager VertexManager"},
    {{0x405e3d7ba1b23854, 0x895c01aa51e5c83c}, "Region VirtualRegion"},
    {{0xdecffef8d9913f51, 0xa6aa62f73f6c209a}, "BodyManager FacetSolidBodyManager SeedPointManager TieEdgeManager"},
    {{0xc62c73abbaaf35c5, 0xb4cae28f4fea976e}, "Body SeedPoint TieEdge"},
    {{0x68b5523d546e309d, 0x97d9faaf1c4a5f96}, "Body SeedPoint TieEdge"},
    {{0x6d6cdf42bc973988, 0xb706671a6d88292d}, "Body"},
    {{0x3326e97e6a223a36, 0x975aa59a49d2c02d}, "aggregatable"},
    {{0xe56f791d56413006, 0xaecaf649d26394e9}, "Model"},
    {{0xae89535be7c13f9e, 0x8bc4dba870482a04}, "*"},
    {{0x483bee7ad9913217, 0x9d654bdc4d7dfae8}, "*"},
};

// Group words are tried first; any other word must equal the class name, with or without the
// GeomDisplay prefix. Equality keeps Body from matching GeomDisplayBodyManager, and Lumivane
// matches as it stands. A misspelt word matches nothing and raises no error of its own.
bool belongsTo(const std::string& name, const std::string& group)
{
    const bool isManager = name.ends_with("Manager");
    if (group == "managers")
        return isManager;
    if (group == "bodyManagers")
        return name.ends_with("BodyManager");
    if (group == "markerManagers")
        return isManager && name.starts_with("GeomDisplayMarker");
    // GeomDisplayModel is kept out, so rows that include it say Model as well. Classes without the
    // prefix, such as GeometryMeshEdge, are not in this group either and have to be named.
    if (group == "objects")
        return !isManager && name.starts_with("GeomDisplay") && name != "GeomDisplayModel";
    // Recurses one level only: the six words are plain class names and end at the last return
    // below.
    if (group == "aggregatable")
        return std::ranges::any_of(std::array{"Body", "Marker", "Region", "SeedPoint", "TieEdge", "VirtualRegion"},
                                   [&](const char* each) { return belongsTo(name, each); });
    return group == "*" || name == group || name == "GeomDisplay" + group;
}

bool isListed(const std::string& name, std::string_view classes)
{
    bool listed = false;
    std::istringstream words{std::string(classes)};
    // Splits at whitespace, so table strings written over several lines need a space at each
    // break. For "objects -Marker", GeomDisplayMarker is listed by the first word and struck by
    // the second, while GeomDisplayMarkerGroup stays, because a minus word needs the same exact
    // match; rows that exclude both have to name both.
    for (std::string word; words >> word;)
        listed = word.starts_with('-') ? listed && !belongsTo(name, word.substr(1)) : listed || belongsTo(name, word);
    return listed;
}

using Classes = ComponentTest;

TEST_F(Classes, AnswerTheirTypeNameAndExactlyTheirInterfaces)
{
    // These locals are there for the argument lists in classes.def, which expand in this scope, so
    // their names must agree with that file. The objects are created with an empty session, model
    // and body.
    const QEFSmartPointer<QEFIGeomSessionInterface> session;
    const DisplayModelPtr model;
    const DisplayEntityPtr body;
    const int vtkId = 0;
    std::string typeTag = "SUBEDGELAMINAR";

    std::vector<std::pair<std::string, QEFIService>> objects{{"Lumivane", registry->find(componentName)}};
// Each entry of classes.def becomes one emplace_back: the class name turns into a string for the
// type name and into part of the create function's name. The arguments bring their own
// parentheses; the parameters are not used here.
#define LUMIVANE_CLASS(Class, parameters, arguments) objects.emplace_back(#Class, access()->create##Class arguments);
#include "lumivane/generated/classes.def"
    // The component and 64 classes. A class added to classes.def stops the test here, before it is
    // compared with a table that may not know it.
    ASSERT_EQ(objects.size(), 65);

    for (const auto& [name, object] : objects) {
        SCOPED_TRACE(name);
        EXPECT_EQ(object->getTypeName(), "kvr.zolt.plugin.geometry.Lumivane:" + name);
        EXPECT_EQ(queryInterface<QEFILumivaneServiceAccess>(object), object.get());
        for (const Answer& answer : answers) {
            void* part = nullptr;
            // Both sides are truth values, so the check fails for an interface too many as well as
            // for one missing. The first half of the id is printed in hex to find the row.
            EXPECT_EQ(object->getInterface(answer.id, &part) == InterfaceFound, isListed(name, answer.classes))
                << std::hex << answer.id.first;
            // The first half alone must not be enough: an id counts only as a whole.
            EXPECT_NE(object->getInterface({answer.id.first, 0}, &part), InterfaceFound);
        }
    }
}

TEST_F(Classes, AnswerAnExtendedInterfaceWithTheFirstPartThatHasIt)
{
    const QEFIService body = access()->createGeomDisplayBody({}, 0);
    // The plain interface can be reached through more than one part of an object. Comparing
    // addresses pins which part answers: the Ex one for the body, the sub-index one for the
    // sketch.
    EXPECT_EQ(queryInterface<ddm::I3DItemInterface>(body), queryInterface<ddm::I3DItemExInterface>(body));
    const QEFIService sketch = access()->createGeomDisplaySketch({}, 0);
    EXPECT_EQ(queryInterface<ddm::I3DItemInterface>(sketch), queryInterface<ddm::I3DItemSubIndexInterface>(sketch));
}

TEST_F(Classes, WeakReferencesDoNotKeepTheirObject)
{
    QEFIService face = access()->createGeomDisplayFace({}, 0);
    const auto weak = strictCast<QEFIWeakReferenceSupportInterface>(face)->getWeakReference();
    // The pointer from lock() is gone at the end of the statement, so face is again the only owner
    // when it is reset.
    EXPECT_EQ(weak->lock(), face);
    face.reset();
    EXPECT_FALSE(weak->lock());
}

// Outer half of an aggregate: it counts its destructions in the test's variable, which must
// outlive it, and hands requests it cannot answer to the aggregate inside.
class Aggregator final : public QEFObject<QEFIEventListenerInterface>
{
public:
    explicit Aggregator(int& deaths) : m_deaths(deaths) {}
    ~Aggregator() override { ++m_deaths; }

    int getInterface(const QEFUUID& id, void** part) override
    {
        // Its own interfaces go first, so where both halves offer one, the outer object answers.
        return QEFObject::getInterface(id, part) == InterfaceFound ? InterfaceFound : inner.getInterface(id, part);
    }
    bool handleEvent(const QEFEvent&) override { return false; }

    QEFAggregate inner;

private:
    int& m_deaths;
};

TEST_F(Classes, AnAggregatedBodyCastsBothWaysAndDiesOnce)
{
    int deaths = 0;
    auto outer = makeObject<Aggregator>(deaths);
    auto heldBefore = strictCast<appfw::IEntityInterface>(access()->createGeomDisplayBody({}, 0));
    strictCast<QEFILumivaneServiceAccess>(heldBefore)->trackObject();
    ASSERT_TRUE(outer->inner.attach(outer, heldBefore).isOk());

    EXPECT_EQ(queryInterface<appfw::IEntityInterface>(outer), heldBefore.get());
    // The way back: a request made to the body comes out at the outer object, even through a
    // pointer taken before the two were joined.
    EXPECT_EQ(queryInterface<QEFIEventListenerInterface>(heldBefore), outer.get());
    EXPECT_TRUE(dynamic_cast<GeomDisplayBody*>(queryInterface<QEFIGeometryDisplayBodyInterface>(outer)));
    EXPECT_FALSE(quietCast<QEFIGeometryDisplayModelInterface>(heldBefore));
    EXPECT_EQ(heldBefore->getTypeName(), outer->getTypeName());
    EXPECT_TRUE(isSameObject(heldBefore, outer));

    outer.reset();
    // The pointer to the body keeps both halves alive after the outer pointer goes; when it goes
    // too, the outer half dies once and the tracked body leaves the count.
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(countTrackedObjects(), 1);
    heldBefore.reset();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(countTrackedObjects(), 0);
}

} // namespace
} // namespace kvr::zolt::plugin::geometry
