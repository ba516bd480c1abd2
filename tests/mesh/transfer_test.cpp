/*
 * Tests how a constraint, load, material or section moves from mesh nodes and elements to the
 * geometry behind a vertex, edge or face view. A test puts the condition on the mesh, calls
 * transferCondition on a view, and then reads what is left on the mesh and what now targets
 * geometry. What a transfer leaves empty is put in the removal queue of the mesh and stays in the
 * model until flush(), so counts taken before and after flush() differ. The fixture's helpers
 * build the conditions; the views come from MeshTest.
 */
#include "host/objectmodel/study.h"
#include "tests/mesh/meshtest.h"

#include <numeric>

namespace kvr::zolt::test {
namespace {

using host::objectmodel::requireNode;
using RegionPtr = QEFSmartPointer<EOM::IEOMApplicationRegionInterface>;
using AssociationPtr = QEFSmartPointer<EOM::IEOMAssociationInterface>;

// Keeps the order of the sequence, so the tests also check in which order geometry was added.
Ids idsOf(const CAEData::IGeometrySequence& geometries)
{
    Ids ids;
    for (const auto& geometry : geometries) {
        GeometryIdRecord record;
        geometry->getGeometryId(record);
        ids.push_back(record.vtkId);
    }
    return ids;
}

RegionPtr onlyRegionOf(const QEFIService& apply)
{
    const auto regions = strictCast<EOM::IEOMApplyInterface>(apply)->getRegions();
    EXPECT_THAT(regions, SizeIs(1));
    return strictCast<EOM::IEOMApplicationRegionInterface>(regions.front());
}

class MeshTransfer : public MeshTest
{
protected:
    // The region lies on the fixture's mesh body unless another one is given. Its fixed name lets
    // a test see that a region made on geometry takes the name over.
    RegionPtr nodeRegion(const MeshIds& nodes, const host::OrphanMesh::MeshBodyPtr& on = {})
    {
        const RegionPtr region = create<EOM::IEOMApplicationRegionInterface>(EOM::TypeName::ApplicationRegion, "Rim");
        region->setNodeIds(on ? on : meshBody, nodes);
        return region;
    }

    // Starts as a node region without nodes, so only its elements tie it to the mesh.
    RegionPtr elementRegion(const MeshIds& elements)
    {
        const RegionPtr region = nodeRegion({});
        region->setElementIds(meshBody, elements);
        return region;
    }

    // Builds an event "Case" with one apply "Fixed" that holds the region. The original apply is
    // thus at index 0, and one added by a transfer is found at index 1.
    auto constraintOn(const RegionPtr& region)
    {
        const auto event = create<EOM::IEOMModelConstraintEventInterface>(EOM::TypeName::ModelConstraintEvent, "Case");
        const auto apply =
            create<EOM::IEOMBoundaryEventInterface>(EOM::TypeName::ApplyAppRegConstraint, "Fixed", event);
        apply->setRegions({region});
        event->addBoundaryEvent(apply);
        return event;
    }

    // The kind is written to a definition set below the event, not to the apply or the region. It
    // decides whether a face takes elements out of an element region.
    auto loadOn(const RegionPtr& region, EOM::LoadKind kind)
    {
        const auto event = create<EOM::IEOMModelLoadEventInterface>(EOM::TypeName::ModelLoadEvent, "Case");
        const auto apply = create<EOM::IEOMLoadEventInterface>(EOM::TypeName::ApplyAppRegLoad, "Pressure", event);
        apply->setRegions({region});
        event->addLoadEvent(apply);
        requireNode<host::objectmodel::LoadDefinitionSet>(create(EOM::TypeName::LoadDefinitionSet, "Set", event))
            .loadKind = kind;
        return event;
    }

    // Without elements the association is made with its target alone, as for a section on the
    // whole mesh body.
    AssociationPtr associate(const ObjectPtr& property, const ObjectPtr& target, const MeshIds& elements = {})
    {
        const auto association = create<EOM::IEOMAssociationInterface>(EOM::TypeName::Association, "Steel plate");
        requireNode<host::objectmodel::Association>(association).setMeshTarget(target, elements, property);
        return association;
    }

    static AssociationPtr onlyAssociationOf(const ObjectPtr& property)
    {
        const auto associations = property->getChildrenOfType(EOM::TypeName::Association);
        EXPECT_THAT(associations, SizeIs(1));
        return strictCast<EOM::IEOMAssociationInterface>(associations.front());
    }

    // Faces and edges are found by a point in their middle, so the tests do not depend on the ids
    // that the core gives them.
    int lowerFace() { return make.faceAt(body, {1, 0.5, 0}); }
    int upperFace() { return make.faceAt(body, {1, 1.5, 0}); }
    int bottomEdge() { return make.edgeAt(body, {1, 0, 0}); }
};

TEST_F(MeshTransfer, AConstraintMovesToOneEdgeAndThenExtendsToTheNext)
{
    const int corner = make.vertexAt(body, {2, 0, 0});
    const int rightEdge = make.edgeAt(body, {2, 0.5, 0});
    const MeshEdgePtr bottom = edgeView(bottomEdge(), {1, 2, 3});
    bottom->addVertex(vertexView(corner, 3));
    const RegionPtr onMesh = nodeRegion({1, 2, 3, 5, 6});
    const auto constraint = constraintOn(onMesh);

    // The region holds 1, 2, 3, 5 and 6, and the edge takes 1, 2 and 3. Since 5 and 6 remain, the
    // old apply stays and a second one is made for the geometry.
    bottom->transferCondition(constraint);
    EXPECT_THAT(onMesh->getNodeIds(), ElementsAre(5, 6));
    ASSERT_THAT(constraint->getApplyConstraints(), SizeIs(2));
    const ObjectPtr apply = constraint->getApplyConstraints()[1];
    const RegionPtr onGeometry = onlyRegionOf(apply);
    // The new apply takes the name and the parent of the old one, and its region the name of the
    // old region. The vertex of the edge comes along as secondary geometry.
    EXPECT_EQ(apply->getName(), "Fixed");
    EXPECT_TRUE(constraint->isSameObject(apply->getParent()));
    EXPECT_EQ(onGeometry->getName(), "Rim");
    EXPECT_THAT(idsOf(onGeometry->getTargets()), ElementsAre(bottomEdge()));
    EXPECT_THAT(idsOf(onGeometry->getSecondaryGeometries()), ElementsAre(corner));
    bool wrapped = false;
    strictCast<appfw::IEntityInterface>(apply)->hasPropertyValue("wrap", wrapped);
    EXPECT_TRUE(wrapped);

    // Of 3, 6 and 9 only 6 is still in the region, which leaves 5. The edge joins the geometry
    // region made before, so there are still two applies, and nothing is empty enough to be
    // queued.
    edgeView(rightEdge, {3, 6, 9})->transferCondition(constraint);
    EXPECT_THAT(onMesh->getNodeIds(), ElementsAre(5));
    EXPECT_THAT(idsOf(onGeometry->getTargets()), ElementsAre(bottomEdge(), rightEdge));
    EXPECT_THAT(constraint->getApplyConstraints(), SizeIs(2));
    EXPECT_THAT(mesh->removalQueue(), IsEmpty());
}

TEST_F(MeshTransfer, WhatIsEmptiedIsQueuedTwiceByAVertexAndOnceByAFace)
{
    // Node 1 is listed twice, and the vertex must take both entries for the region to become
    // empty.
    const auto load = loadOn(nodeRegion({1, 1}), EOM::LoadKind::OnNodes);
    const int corner = make.vertexAt(body, {0, 0, 0});
    vertexView(corner, 1)->transferCondition(load);
    // The region and its apply are both left empty and are queued twice each, which makes four
    // entries. Until flush() the old apply still counts, hence two loads.
    EXPECT_THAT(mesh->removalQueue(), SizeIs(4));
    EXPECT_THAT(load->getApplyLoads(), SizeIs(2));
    // Flushing must cope with the repeated entries and take away only the old apply. The one on
    // the corner then moves up to index 0.
    mesh->flush();
    ASSERT_THAT(load->getApplyLoads(), SizeIs(1));
    EXPECT_THAT(idsOf(onlyRegionOf(load->getApplyLoads()[0])->getTargets()), ElementsAre(corner));

    // Elements 1 and 2 cover the nodes 1 to 6, so 6, 1 and 4 all go and the region is empty. Here
    // region and apply are queued once each, two entries in all. The edge counts as secondary
    // geometry although its view has no nodes.
    const auto constraint = constraintOn(nodeRegion({6, 1, 4}));
    const MeshFacePtr face = faceView(lowerFace(), {1, 2});
    face->addEdgeLoop({edgeView(bottomEdge())});
    face->transferCondition(constraint);
    EXPECT_THAT(mesh->removalQueue(), SizeIs(2));
    EXPECT_THAT(idsOf(onlyRegionOf(constraint->getApplyConstraints()[1])->getSecondaryGeometries()),
                ElementsAre(bottomEdge()));
}

TEST_F(MeshTransfer, AFaceLoadTakesEdgesAlongOnlyWhenItExtendsARegion)
{
    const int topEdge = make.edgeAt(body, {1, 2, 0});
    const MeshFacePtr lower = faceView(lowerFace(), {1, 2}), upper = faceView(upperFace(), {3, 4});
    lower->addEdgeLoop({edgeView(bottomEdge())});
    upper->addEdgeLoop({edgeView(topEdge)});
    // The lower face covers the nodes 1 to 6 and takes 1 and 5; the upper one covers 4 to 9 and
    // takes the remaining 9. The first transfer makes the geometry region, the second extends it
    // and empties the one on the mesh.
    const auto load = loadOn(nodeRegion({9, 1, 5}), EOM::LoadKind::OnNodes);

    lower->transferCondition(load);
    upper->transferCondition(load);
    mesh->flush();

    ASSERT_THAT(load->getApplyLoads(), SizeIs(1));
    const RegionPtr onGeometry = onlyRegionOf(load->getApplyLoads()[0]);
    EXPECT_THAT(idsOf(onGeometry->getTargets()), ElementsAre(lowerFace(), upperFace()));
    // The bottom edge is missing because its face created the region. Only the face that extended
    // it brought its edge along.
    EXPECT_THAT(idsOf(onGeometry->getSecondaryGeometries()), ElementsAre(topEdge));
}

TEST_F(MeshTransfer, AGeometryRegionOnTheBodyIsExtendedAndKeepsItsApply)
{
    const int corner = make.vertexAt(body, {2, 0, 0});
    const int rightEdge = make.edgeAt(body, {2, 0.5, 0});
    const int topEdge = make.edgeAt(body, {1, 2, 0});
    // Puts a region on the right edge in front of the region on the mesh.
    const auto besideRightEdge = [&](const QEFIService& apply, const RegionPtr& onMesh) {
        const RegionPtr side = create<EOM::IEOMApplicationRegionInterface>(EOM::TypeName::ApplicationRegion, "Side");
        side->setGeometries({strictCast<CAEData::IGeometryInterface>(geometryOf(rightEdge)->getPersistentObject())});
        strictCast<EOM::IEOMApplyInterface>(apply)->setRegions({side, onMesh});
        return side;
    };

    const RegionPtr edgeNodes = nodeRegion({3, 1, 2});
    const auto constraint = constraintOn(edgeNodes);
    const RegionPtr side = besideRightEdge(constraint->getApplyConstraints()[0], edgeNodes);
    const MeshEdgePtr bottom = edgeView(bottomEdge(), {1, 2, 3});
    bottom->addVertex(vertexView(corner, 3));
    // The edge takes all three nodes. It joins the region on the right edge, so no second apply is
    // needed. The emptied mesh region is queued alone, as its apply still holds the other region.
    bottom->transferCondition(constraint);
    EXPECT_THAT(idsOf(side->getTargets()), ElementsAre(rightEdge, bottomEdge()));
    EXPECT_THAT(idsOf(side->getSecondaryGeometries()), ElementsAre(corner));
    EXPECT_THAT(mesh->removalQueue(), ElementsAre(edgeNodes));
    EXPECT_THAT(constraint->getApplyConstraints(), SizeIs(1));

    // Node 7 lies outside the lower face, which covers 1 to 6, so it must remain when 3, 1 and 2
    // are taken.
    const RegionPtr faceNodes = nodeRegion({3, 1, 2, 7});
    const auto load = loadOn(faceNodes, EOM::LoadKind::OnNodes);
    const RegionPtr faceSide = besideRightEdge(load->getApplyLoads()[0], faceNodes);
    const MeshFacePtr face = faceView(lowerFace(), {1, 2});
    // The null entry in the loop must be passed over, and the edge behind it must still be found.
    face->addEdgeLoop({bottom, nullptr, edgeView(topEdge)});
    face->transferCondition(load);
    EXPECT_THAT(idsOf(faceSide->getTargets()), ElementsAre(rightEdge, lowerFace()));
    EXPECT_THAT(idsOf(faceSide->getSecondaryGeometries()), ElementsAre(bottomEdge(), topEdge));
    EXPECT_THAT(faceNodes->getNodeIds(), ElementsAre(7));
    EXPECT_THAT(load->getApplyLoads(), SizeIs(1));
}

TEST_F(MeshTransfer, AnInactiveRegionStaysAsItIsAndKeepsItsApply)
{
    const RegionPtr active = nodeRegion({1}), inactive = nodeRegion({1, 9});
    const auto constraint = constraintOn(active);
    // Both regions share one apply and both contain node 1, so only their state can explain a
    // difference in treatment.
    strictCast<EOM::IEOMApplyInterface>(constraint->getApplyConstraints()[0])->setRegions({inactive, active});
    // Deleting the persistent object is what makes the region inactive; the pointer held here can
    // still be read.
    inactive->getPersistentObject()->deleteObject();

    edgeView(bottomEdge(), {1, 2, 3})->transferCondition(constraint);
    EXPECT_THAT(inactive->getNodeIds(), ElementsAre(1, 9));
    // The active region is emptied and queued twice. The apply is not queued, because the inactive
    // region is still in it, so it stays beside the new one.
    EXPECT_THAT(mesh->removalQueue(), ElementsAre(active, active));
    ASSERT_THAT(constraint->getApplyConstraints(), SizeIs(2));
    EXPECT_THAT(idsOf(onlyRegionOf(constraint->getApplyConstraints()[1])->getTargets()), ElementsAre(bottomEdge()));
}

TEST_F(MeshTransfer, OnlyAFaceUnderAnElementLoadTrimsAnElementRegion)
{
    // The same region serves three loads in turn. The first two transfers must leave it whole, or
    // the last one would start from fewer elements.
    const RegionPtr onMesh = elementRegion({4, 1, 2, 4});
    edgeView(bottomEdge(), {1, 2, 3})->transferCondition(loadOn(onMesh, EOM::LoadKind::OnElements));
    const MeshFacePtr face = faceView(lowerFace(), {1, 2});
    // A load on nodes still gets its apply on the face, although no element is taken out of the
    // region.
    const auto onNodes = loadOn(onMesh, EOM::LoadKind::OnNodes);
    face->transferCondition(onNodes);
    EXPECT_THAT(onMesh->getElementIds(), ElementsAre(4, 1, 2, 4));
    EXPECT_THAT(mesh->removalQueue(), IsEmpty());
    EXPECT_THAT(onNodes->getApplyLoads(), SizeIs(2));

    // Created after the first two transfers, so that the check below is about the load on
    // elements.
    const host::CallLog log;
    const auto pressure = loadOn(onMesh, EOM::LoadKind::OnElements);
    face->transferCondition(pressure);
    // Elements 1 and 2 are taken from 4, 1, 2, 4. The repeated 4 is kept twice and in its place,
    // so trimming does not tidy up the rest.
    EXPECT_THAT(onMesh->getElementIds(), ElementsAre(4, 4));
    EXPECT_THAT(idsOf(onlyRegionOf(pressure->getApplyLoads()[1])->getTargets()), ElementsAre(lowerFace()));
    EXPECT_THAT(log.argumentsOf("setLoadKindFlag"), ElementsAre("1"));
}

TEST_F(MeshTransfer, AnotherMeshOrAViewWithoutGeometryChangesNothing)
{
    // Node 1 is in both regions and in both views, so a match by number alone would move
    // something. The first transfer must stop at the other mesh body, the second at the id 4711,
    // which has no geometry.
    const RegionPtr elsewhere = nodeRegion({1}, create<EOM::IEOMMeshBodyInterface>(EOM::TypeName::MeshBody, "Other"));
    const RegionPtr here = nodeRegion({1, 9});
    const auto first = constraintOn(elsewhere), second = constraintOn(here);
    edgeView(bottomEdge(), {1, 2, 3})->transferCondition(first);
    edgeView(4711, {1, 2, 3})->transferCondition(second);

    EXPECT_THAT(first->getApplyConstraints(), SizeIs(1));
    EXPECT_THAT(second->getApplyConstraints(), SizeIs(1));
    EXPECT_THAT(here->getNodeIds(), ElementsAre(1, 9));
    EXPECT_THAT(mesh->removalQueue(), IsEmpty());
}

TEST_F(MeshTransfer, AMaterialOnElementsEndsOnOneAssociationOfBothFaces)
{
    const ObjectPtr material = create(EOM::TypeName::Material, "Steel");
    const AssociationPtr onMesh = associate(material, elementRegion({1, 2, 3, 4}), {1, 2, 3, 4});
    // Its region is one on geometry, and has no mesh body to compare.
    const ObjectPtr unrelated = associate(material, create(EOM::TypeName::ApplicationRegion, "Elsewhere"));

    // The lower face takes 1 and 2 and leaves 3 and 4. The upper face takes those, so the
    // association on the mesh is empty and goes at flush().
    faceView(lowerFace(), {1, 2})->transferCondition(material);
    EXPECT_THAT(onMesh->getElementIds(), ElementsAre(3, 4));
    faceView(upperFace(), {3, 4})->transferCondition(material);
    // Deleted by the test itself, since no transfer touches it and onlyAssociationOf below expects
    // a single one.
    unrelated->getPersistentObject()->deleteObject();
    mesh->flush();

    const AssociationPtr association = onlyAssociationOf(material);
    EXPECT_EQ(association->getName(), "Steel plate");
    EXPECT_THAT(association->getTargets(), ElementsAre(geometryOf(lowerFace()), geometryOf(upperFace())));
}

TEST_F(MeshTransfer, TheFirstElementDecidesForAFaceButAllAreTrimmed)
{
    const ObjectPtr material = create(EOM::TypeName::Material, "Steel");
    // The first element of the face, 1, is not in the association, so none is made on geometry.
    // Element 2 is still taken out, but only at its first place: 2, 3, 2 becomes 3, 2.
    const AssociationPtr onMesh = associate(material, elementRegion({2, 3}), {2, 3, 2});
    faceView(lowerFace(), {1, 2})->transferCondition(material);
    mesh->flush();

    EXPECT_EQ(onlyAssociationOf(material), onMesh);
    EXPECT_THAT(onMesh->getElementIds(), ElementsAre(3, 2));
}

TEST_F(MeshTransfer, ASectionOfTheWholeMeshMovesToTheBodyOnce)
{
    const ObjectPtr section = create(EOM::TypeName::ShellSectionProperty, "2 mm");
    associate(section, meshBody);
    const host::CallLog log;
    // The association names the whole mesh, so a single face is enough to move it to the whole
    // body. The second transfer must not set the target again, hence one logged call for two
    // faces.
    faceView(lowerFace(), {1, 2})->transferCondition(section);
    faceView(upperFace(), {3, 4})->transferCondition(section);
    mesh->flush();

    EXPECT_THAT(log.argumentsOf("setBodyTarget"), ElementsAre("2, 2"));
    EXPECT_TRUE(isSameObject(onlyAssociationOf(section)->getTarget(), entity(body)));
}

TEST_F(MeshTransfer, AFaceOfAHundredThousandElementsIsNoTrouble)
{
    // 400 x 250 quads are 100,000 elements on 401 x 251 = 100,651 nodes. Searching the full list
    // for each id would take about ten billion steps, which would show as a test that hardly ends.
    useMesh(host::Mesh::grid(400, 250));
    const auto upTo = [](std::size_t count) {
        std::vector<std::uint64_t> ids(count);
        std::iota(ids.begin(), ids.end(), 1);
        return MeshIds(ids);
    };
    const MeshFacePtr face = faceView(lowerFace(), upTo(100'000));
    face->addEdgeLoop({edgeView(bottomEdge(), upTo(401))});
    // The edge has the 401 nodes of the bottom row. Without them 401 x 250 = 100,250 nodes remain
    // inside.
    EXPECT_EQ(face->getInteriorNodeIds().size(), 401 * 250);

    // One node more than the mesh has. The face takes all the others, so exactly this one must be
    // left.
    const RegionPtr onMesh = nodeRegion(upTo(401 * 251 + 1));
    face->transferCondition(constraintOn(onMesh));
    EXPECT_THAT(onMesh->getNodeIds(), SizeIs(1));

    const ObjectPtr material = create(EOM::TypeName::Material, "Steel");
    // The target is an object below the mesh body, not the body itself or a region, and the
    // transfer must work for it too.
    associate(material, create(EOM::TypeName::BeamSpan, "A member of the mesh", meshBody), upTo(100'000));
    face->transferCondition(material);
    mesh->flush();
    EXPECT_THAT(onlyAssociationOf(material)->getTargets(), SizeIs(1));
}

} // namespace
} // namespace kvr::zolt::test
