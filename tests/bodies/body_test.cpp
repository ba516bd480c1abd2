// A body as an entity: its kind, its regions, its colour and what a refresh finds.
#include "tests/bodies/bodytest.h"

namespace kvr::zolt::test {
namespace {

using Type = GeomPluginEntityType;
using ColorMode = GeomDisplayBody::ColorMode;

// Adds two helpers to the shared fixture. freshBody builds a display body by hand, so that a test
// can run the colour steps itself, and coreColor reads what the core has stored, so that it can be
// compared with what the display body reports through getColor.
class Body : public BodyTest
{
protected:
    // A body that no load has coloured.
    QEFSmartPointer<GeomDisplayBody> freshBody(int vtkId)
    {
        const auto made = makeObject<GeomDisplayBody>(nullptr, model(), vtkId);
        EXPECT_OK(made->initialize());
        return made;
    }

    // Gives nullopt for any answer other than OK, which keeps "no colour" apart from black, whose
    // packed value is 0. The id must still name a body in the core, as the result of coreBody is
    // used at once.
    static std::optional<int> coreColor(int vtkId)
    {
        gsc::GSCColor color;
        return coreBody(vtkId)->GetColor(color).isOk() ? std::optional(color.packed()) : std::nullopt;
    }
};

TEST_F(Body, EachKindHasItsTypeTagScriptNameAndIcon)
{
    const std::string application = "pack://application:,,,/KVR.UI.Resources;component/Images/";
    const std::string plugin = "pack://application:,,,/GeomPlugin;component/Resources/Images/";
    const host::BodyOptions faceted{.faceted = true};
    const std::vector<host::Point> line{{0, 0, 0}, {1, 0, 0}};
    const struct
    {
        // The ids are filled in while the table is built, so all nine bodies exist before open()
        // is called. The types are plain numbers, so renumbering the enumeration makes this test
        // fail.
        int id;
        int type;
        const char* tag;
        const char16_t* scriptName;
        std::string icon;
    } cases[] = {
        {make.box(), 3, "BODY", u"Solid", application + "VTKBody.png"},
        {make.generalBody(), 4, "GENERALBODY", u"Surface", application + "VTKNMSurface.png"},
        {make.sheet(), 5, "SHEETBODY", u"Surface", application + "VTKSheetBody.png"},
        {make.wire(line), 6, "WIREBODY", u"Curve", application + "VTKWireBody.png"},
        {make.pointBody({}), 7, "ACORNBODY", u"Point", application + "VTKPointBody.png"},
        {make.generalBody({}, 1, faceted), 8, "FACETGENERAL", u"FacetedSurface", plugin + "VTKFacetNMSurface.png"},
        {make.sheet(1, {}, 1, 1, faceted), 9, "FACETSHEET", u"FacetedSurface", plugin + "VTKFacetSheetBody.png"},
        {make.box({}, {1, 1, 1}, faceted), 10, "FACETSOLID", u"FacetedSolid", plugin + "VTKFacetSolidBody.png"},
        {make.wire(line, faceted), 11, "FACETWIRE", u"FacetedCurve", plugin + "VTKFacetWireBody.png"},
    };
    open();

    for (const auto& [id, type, tag, scriptName, icon] : cases) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(body(id).getEntityReference().typeId, typeId(Type{type}));
        EXPECT_EQ(tagOf(id), tag);
        EXPECT_EQ(body(id).getScriptTypeName(), scriptName);
        EXPECT_EQ(property<std::string>(id, "EntityIcon"), icon);

        appfw::EntityPtr region;
        // The comparison is itself the expected answer: for type 7, the point body, next must give
        // false, and for type 8, the first faceted kind, true.
        EXPECT_EQ(body(id).first()->next(region), type >= 8) << "only faceted bodies iterate over their regions";
    }
}

TEST_F(Body, SolidsHaveRegionsAndOtherBodiesOneVirtualRegion)
{
    const int cells = make.twoCells();
    const int sheet = make.sheet();
    open();

    const Ids regions = make.regions(cells);
    EXPECT_TRUE(body(cells).isMultiCellularSolid());
    EXPECT_THAT(childNames(cells),
                UnorderedElementsAre("Region_" + std::to_string(regions[0]), "Region_" + std::to_string(regions[1])));
    EXPECT_TRUE(body(cells).contains(entity(regions[0])));
    EXPECT_THAT(childNames(sheet), ElementsAre("VirtualRegion_" + std::to_string(sheet)));
    // The virtual region has no id of its own in the core, so it is registered under the negated
    // id of its body: for a sheet with id 12 it is found under -12, though its name carries the
    // positive 12.
    EXPECT_TRUE(isSameObject(model()->getDisplayEntityByVTKId(-sheet), body(sheet).getEntities()[0]));
}

// Removing itself only lets go of its id and kind: its regions and registrations stay until the model releases them,
// and meanwhile it passes for a body of no kind.
TEST_F(Body, RemovingItselfKeepsItsRegionsAndRegistrations)
{
    const int sheet = make.sheet();
    open();
    // The registered object, the body and its region are all taken before the removal, as the
    // checks below compare the registry with them.
    const DisplayEntityPtr shown = model()->getDisplayEntityByVTKId(sheet);
    GeomDisplayBody& removed = body(sheet);
    const appfw::EntityPtr region = removed.getEntities()[0];

    // An id other than its own is turned down and changes nothing, as the unchanged tag shows.
    // Only the call with its own id, two lines on, resets the body.
    EXPECT_THAT(removed.removeEntity(sheet + 1), NotImplemented());
    EXPECT_EQ(removed.getTypeTag(), "SHEETBODY");
    EXPECT_OK(removed.removeEntity(sheet));

    EXPECT_EQ(removed.getVTKId(), 0);
    EXPECT_EQ(removed.getChildCount(), 1);
    EXPECT_TRUE(isSameObject(model()->getDisplayEntityByVTKId(sheet), shown));
    EXPECT_TRUE(isSameObject(model()->getDisplayEntityByVTKId(-sheet), region));
    // The tag falls back to the one a solid has, so the tag alone can't tell the two apart. The
    // empty icon can, since a solid has one.
    EXPECT_EQ(removed.getTypeTag(), "BODY");
    EXPECT_EQ(removed.getEntityReference().typeId, typeId(Type::Body));
    EXPECT_EQ(property<std::string>(sheet, "EntityIcon"), "");
}

TEST_F(Body, ARebuiltRegionTakesThePlaceOfItsPredecessor)
{
    const int box = make.box();
    open();
    const int region = make.regions(box)[0];
    // Must be fetched before the refresh, because afterwards the same id leads to the new region.
    const auto predecessor = model()->getDisplayEntityByVTKId(region);

    EXPECT_OK(body(box).refresh());
    EXPECT_FALSE(isSameObject(model()->getDisplayEntityByVTKId(region), predecessor));
    EXPECT_TRUE(isSameObject(model()->getDisplayEntityByVTKId(region), body(box).getEntities()[0]));
}

TEST_F(Body, SuppressedTopologyIsListedByRegion)
{
    const int cells = make.twoCells();
    const int sheet = make.sheet(2);
    const int farEdge = make.edgeAt(cells, {2, 0.5, 0});
    const int seam = make.edgeAt(sheet, {1, 0.5, 0});
    const Ids regions = make.regions(cells);
    // The order in which the two regions are listed isn't relied on. This finds out which one owns
    // the far edge, at x = 2: if regions[0] lacks it, the flag is false and regions[1] is expected
    // to list it.
    const bool isOfFirst = Matches(Contains(farEdge))(make.edges(regions[0]));
    modeler.suppress(farEdge);
    modeler.suppress(seam);
    open();

    using enum GeomDisplayBody::RegionIdList;
    EXPECT_THAT(body(cells).getRegionIdList(regions[isOfFirst ? 0 : 1], SuppressedEdges), ElementsAre(farEdge));
    EXPECT_THAT(body(cells).getRegionIdList(regions[isOfFirst ? 1 : 0], SuppressedEdges), IsEmpty());
    // A sheet's virtual region is asked for by the body's own positive id here, not by the negated
    // id it is registered under.
    EXPECT_THAT(body(sheet).getRegionIdList(sheet, SuppressedEdges), ElementsAre(seam));
    EXPECT_THAT(body(sheet).getRegionIdList(sheet, SuppressedVertices), IsEmpty());
    EXPECT_THAT(body(sheet).getRegionIdList(sheet, GeomDisplayBody::RegionIdList{2}), IsEmpty());
}

// The changes pile up from one step to the next, and each refresh gives a single status, so the
// order of the steps shows which change wins over those made before it.
TEST_F(Body, ARefreshTellsKindBeforeColourBeforePart)
{
    const int box = make.box();
    const int otherPart = make.part("Other");
    make.box({}, {1, 1, 1}, {.part = otherPart});
    open();

    modeler.reparentBody(box, otherPart);
    EXPECT_THAT(body(box).refresh(), FailedWith(GEOM_STATUS_PART_CHANGED));
    modeler.recolor(box, {1, 2, 3});
    EXPECT_THAT(body(box).refresh(), FailedWith(GEOM_STATUS_COLOR_CHANGED));
    // A second new colour makes sure that a colour change is pending together with the change of
    // kind. The refresh reports only the kind, yet it has also taken over the colour, as getColor
    // shows.
    modeler.recolor(box, {4, 5, 6});
    // Without one of its faces the box no longer encloses a volume, so it turns from a solid into
    // a sheet.
    modeler.remove({make.faces(box)[0]});
    EXPECT_THAT(body(box).refresh(), FailedWith(GEOM_STATUS_KIND_CHANGED));
    EXPECT_EQ(body(box).getColor(), 0x040506);

    // A refresh reports the new kind but keeps the old tag. The body changes over only when
    // updateBodyKind is called.
    EXPECT_EQ(body(box).getTypeTag(), "BODY");
    EXPECT_OK(body(box).updateBodyKind());
    EXPECT_EQ(body(box).getTypeTag(), "SHEETBODY");
}

TEST_F(Body, TakesItsParentOnce)
{
    const int box = make.box();
    const int other = make.box();
    open();

    const auto part = body(box).getParent();
    const auto instance = strictCast<EOM::IEOMPartInterface>(part)->getInstances()[0];
    // An instance of the part it already belongs to counts as the same parent and gets a status of
    // its own. The parent of another body and an empty pointer are refused with a different one,
    // and the parent stays as it was.
    EXPECT_THAT(body(box).setParent(strictCast<appfw::IEntityInterface>(instance)), FailedWith(GEOM_ERR_SAME_PARENT));
    EXPECT_THAT(body(box).setParent(body(other).getParent()), FailedWith(GEOM_ERR_REPARENT_REFUSED));
    EXPECT_THAT(body(box).setParent({}), FailedWith(GEOM_ERR_REPARENT_REFUSED));
    EXPECT_TRUE(isSameObject(body(box).getParent(), part));
}

TEST_F(Body, ItsColourComesFromTheCoreFromItsFirstEdgeOrFromTheModel)
{
    const int red = make.box({}, {1, 1, 1}, {.color = gsc::GSCColor{255, 0, 0}});
    const int wire = make.wire({{0, 0, 0}, {1, 0, 0}});
    // Only the edge is coloured, not the wire body. The display body therefore reports blue while
    // the core's body has no colour.
    modeler.recolor(make.edges(wire)[0], {0, 0, 255});
    const int plain = make.box();
    open();

    EXPECT_EQ(body(red).getColor(), 0xFF0000);
    EXPECT_EQ(body(wire).getColor(), 0x0000FF);
    // The wire's edges are drawn in the colour of the core's body, which still has none, so they are white.
    EXPECT_EQ(scene().drawnUnder(entity(wire)).at(0)->drawing.profiles.at(0).style.rgb.packed(), 0xFFFFFF);
    // Drawing the wire asks the core's body for its colour, and the failed call is reported once,
    // with the call itself as the text.
    EXPECT_THAT(takeMessages(), ElementsAre(Field(&GeomMessage::text, "spVTKEntity->GetColor(effectiveColor)")));
    // No colour was given to this box, so the model chose one. The check fails if the core has
    // none, so it also proves that the choice was written back.
    EXPECT_EQ(coreColor(plain), body(plain).getColor());

    EXPECT_THAT(body(red).assignAutoColor(), NotImplemented());
    // Assigning succeeds but leaves a colour that is already there. Setting the property does
    // replace it in the core, while originalColor keeps the red from the load.
    EXPECT_OK(body(red).assignColor(0x123456));
    EXPECT_EQ(body(red).getColor(), 0xFF0000);

    appfw::CommandPtr command;
    EXPECT_OK(body(red).setProperty("color", QEFAny_22_3(0x112233), command));
    EXPECT_EQ(coreColor(red), 0x112233);
    EXPECT_EQ(property<int>(red, "originalColor"), 0xFF0000);
}

TEST_F(Body, WithoutAColourForItsPartNoColourIsGiven)
{
    const int box = make.box();
    // Has to stand before open(), so that the load already runs without the service, and lasts
    // until the end of the test.
    const WithoutService noColors(app, ServiceName::ColorManager);
    open();
    // Empties the list of what the load reported, so that the codes checked below come from the
    // calls on the fresh body alone. Those two failures leave a single message.
    takeMessages(Severity::Trace);

    const auto made = freshBody(box);
    EXPECT_THAT(made->assignAutoColor(), FailedWith(GEOM_ERR_UNSUPPORTED_KIND));
    EXPECT_FALSE(made->initializeFromGeometry(ColorMode::Assign));
    EXPECT_THAT(takeMessageCodes(Severity::Trace), ElementsAre(GEOM_ERR_UNSUPPORTED_KIND));
    EXPECT_EQ(made->getColor(), DisplayObject::noColor);
    EXPECT_EQ(coreColor(box), std::nullopt);
}

TEST_F(Body, ANegativeColourCountsByItsMagnitude)
{
    open();
    const int point = make.pointBody({});
    const auto made = freshBody(point);
    // Read mode only looks for a colour in the core. It finds none and returns false, which leaves
    // the body free to take the one assigned next.
    EXPECT_FALSE(made->initializeFromGeometry(ColorMode::Read));
    EXPECT_OK(made->assignColor(-5));
    // -5 is stored as 5, which unpacks to red 0, green 0 and blue 5.
    EXPECT_EQ(coreColor(point), 5);
    EXPECT_EQ(made->getVertexColor(), (ddm::Rgb{0, 0, 5}));
}

TEST_F(Body, WithoutAutomaticColoursItTakesThatOfItsInstance)
{
    const int part = make.part("Part");
    const int first = make.box({}, {1, 1, 1}, {.part = part});
    open();
    const auto instance = strictCast<EOM::IEOMPartInterface>(body(first).getParent())->getInstances()[0];
    appfw::CommandPtr command;
    strictCast<appfw::IEntityInterface>(instance)->setProperty("color", QEFAny_22_3(0x336699), command);

    // Switched off only after the instance has its colour and before the second box is made, so
    // that the instance is the source left for that box.
    options.autoColor = false;
    const int second = edit([&] { return make.box({}, {1, 1, 1}, {.part = part}); });
    EXPECT_EQ(coreColor(second), 0x336699);
}

TEST_F(Body, AnOldFileGetsTheDefaultColoursAndStaysAsItIs)
{
    open();
    options.fileOpening = true;
    options.openedDBVersion = 0;
    for (const auto& [id, color] : {std::pair{make.box(), 0xB6B6B6}, {make.pointBody({}), 0x00FF00}}) {
        const auto made = freshBody(id);
        // Read mode succeeds here although the core has no colour, because an old file is being
        // opened. Grey for the box and green for the point are held by the display body only, and
        // the core's body stays uncoloured.
        EXPECT_TRUE(made->initializeFromGeometry(ColorMode::Read));
        EXPECT_EQ(made->getColor(), color);
        EXPECT_EQ(coreColor(id), std::nullopt);
    }
}

TEST_F(Body, DeletingItselfLeavesNothingInTheCoreTheRegistryOrItsPart)
{
    // The first goes before the model has had an update, while the registry still protects it.
    const Ids ids{make.sheet(), make.box(), make.sheet()};
    open();
    for (const int id : ids) {
        const auto deleted = entity(id);
        // The region's id is read while the body still has it, since it is needed after the
        // deletion to show that the region has left the registry too.
        const int regionId = body(id).getEntities()[0]->getEntityReference().privateId;
        forgetEvents();

        EXPECT_OK(app.deleteEntity(deleted));
        // Deleting again is accepted and does nothing more: the two calls together give one
        // Deleted event.
        EXPECT_OK(app.deleteEntity(deleted));
        EXPECT_THAT(takeEntityEvents(), ElementsAre(Deleted({id})));
        EXPECT_FALSE(coreBody(id));
        EXPECT_FALSE(model()->getDisplayEntityByVTKId(id));
        EXPECT_FALSE(model()->getDisplayEntityByVTKId(regionId));
        EXPECT_TRUE(strictCast<EOM::IEOMObjectInterface>(deleted)->isDeleted());
    }
}

TEST_F(Body, ARegionThatOutlivesItNoLongerAsksIt)
{
    open();
    const int box = make.box();
    // The fresh body is a temporary that nothing here holds on to, so only the region is kept past
    // this line. Asked for its tessellation, it must answer with an error and not reach for the
    // body.
    const auto region = strictCast<ddm::I3DItemInterface>(freshBody(box)->getEntities()[0]);
    QEFSequence<QEFFloat3> points;
    EXPECT_THAT(region->getTessellation(points), FailedWith(GEOM_ERR_GEOMETRY_MISSING));
}

} // namespace
} // namespace kvr::zolt::test
