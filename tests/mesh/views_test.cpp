/*
 * Tests the vertex, edge and face views by themselves: the node lists and segments they derive
 * from the mesh, the neighbours they hold, and the snapshots taken by getTopoData and put back by
 * restoreTopoData. A snapshot names other views by id. A restore finds them again among the
 * registered views, drops an id that it cannot find, and does nothing if the snapshot belongs to
 * another view. The views point at each other, and tearing down the mesh is what releases them.
 */
#include "tests/mesh/meshtest.h"

namespace kvr::zolt::test {
namespace {

using MeshViews = MeshTest;
using Loops = QEFSequence<QEFSequence<int>>;

TEST_F(MeshViews, AFaceKnowsItsNodesAndThoseInside)
{
    const MeshFacePtr face = faceView(1001, {4, 1, 2, 3});
    // The four edges run round the sheet and use every node but 5. The null entry between them
    // must not be counted as an edge.
    face->addEdgeLoop({edgeView(1002, {1, 2, 3}), edgeView(1003, {3, 6, 9}), nullptr, edgeView(1004, {9, 8, 7}),
                       edgeView(1005, {7, 4, 1})});
    EXPECT_THAT(face->getNodeIds(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9));
    EXPECT_THAT(face->getInteriorNodeIds(), ElementsAre(5));
    EXPECT_THAT(face->getAllEdges(), SizeIs(4));

    // The nodes must follow the new elements at once; a list kept from the call above would still
    // have nine.
    face->setElementIds({1});
    EXPECT_THAT(face->getNodeIds(), ElementsAre(1, 2, 4, 5));
}

TEST_F(MeshViews, MidSideNodesCountForEdgesButAreNotDisplayNodes)
{
    host::Mesh quadratic = host::Mesh::grid(1, 1); // 5 lies between 1 and 2, 6 between 2 and 4
    quadratic.addMidSideNodes();
    useMesh(quadratic);

    const MeshEdgePtr edge = edgeView(1001, {1, 2, 4});
    // The full list has the mid-side nodes in their place between the corners. The interior is the
    // same list without its ends 1 and 4, and keeping the end nodes gives all five. Segments join
    // corners only.
    EXPECT_THAT(edge->getQuadraticNodeList(), ElementsAre(1, 5, 2, 6, 4));
    EXPECT_THAT(edge->getInteriorNodeIds(), ElementsAre(5, 2, 6));
    EXPECT_THAT(edge->getSegments(), ElementsAre(MeshNodePair{1, 2}, MeshNodePair{2, 4}));
    edge->setKeepEndNodes(true);
    EXPECT_THAT(edge->getInteriorNodeIds(), SizeIs(5));

    const MeshFacePtr face = faceView(1002, {1});
    face->addEdgeLoop({edge});
    // Four corners and four mid-side nodes make eight. The edge covers 1, 5, 2, 6 and 4. Of the
    // three others only corner 3 counts as interior, because the remaining two are mid-side nodes.
    EXPECT_THAT(face->getNodeIds(), SizeIs(8));
    EXPECT_THAT(face->getInteriorNodeIds(), ElementsAre(3));
}

TEST_F(MeshViews, LoopsAreRewrittenSnapshottedAndRestored)
{
    enum
    {
        a = 1001,
        b,
        e,
        x
    };
    const MeshTopoPtr edgeA = edgeView(a), edgeB = edgeView(b), edgeE = edgeView(e), edgeX = edgeView(x);
    const MeshFacePtr face = faceView(1000, {1, 2});
    // Edge e is there twice in the first loop and once in the second, which shows how far each
    // rewrite reaches. The third loop is empty and must survive in the snapshot.
    face->addEdgeLoop({edgeX, edgeE, edgeE});
    face->addEdgeLoop({edgeE});
    face->addEdgeLoop({});
    const MeshFaceTopoData snapshot = face->getTopoData();

    // Puts the snapshot back before each rewrite, so every case starts from {x, e, e}, {e}, {}.
    const auto loopsAfter = [&](auto rewrite) {
        face->restoreTopoData(snapshot);
        rewrite();
        return face->getTopoData().edgeLoopIds;
    };
    // Only the first e of the first loop is replaced, and the second loop stays as it is.
    // Inserting finds its place in the same way.
    EXPECT_EQ(loopsAfter([&] { face->replaceEdge(edgeE, {edgeA, edgeB}); }), (Loops{{x, a, b, e}, {e}, {}}));
    EXPECT_EQ(loopsAfter([&] { face->insertEdgesAfter(edgeE, {edgeA, edgeB}); }), (Loops{{x, e, a, b, e}, {e}, {}}));
    // One e goes from each loop and the null is ignored. That empties the second loop, and loops
    // without edges are dropped, so only {x, e} is left.
    EXPECT_EQ(loopsAfter([&] { face->removeEdges({nullptr, edgeE}); }), (Loops{{x, e}}));
    // Edge a is in none of the loops, so nothing changes.
    EXPECT_EQ(loopsAfter([&] { face->replaceEdge(edgeA, {edgeB}); }), snapshot.edgeLoopIds);

    // The id 7 is not that of this face, so the restore is refused and the elements stay.
    face->restoreTopoData({.topoId = 7});
    EXPECT_THAT(face->getElementIds(), ElementsAre(1, 2));
    face->setNeighbours({edgeA, edgeB});
    face->removeNeighbour(edgeA);
    EXPECT_THAT(face->getNeighbours(), ElementsAre(edgeB));
    // With the right id the snapshot applies in full: the unknown 4711 is left out, and the
    // neighbours are cleared because it lists none.
    face->restoreTopoData({.topoId = 1000, .edgeLoopIds = {{a, 4711}}});
    EXPECT_EQ(face->getTopoData().edgeLoopIds, (Loops{{a}}));
    EXPECT_THAT(face->getNeighbours(), IsEmpty());
}

TEST_F(MeshViews, EdgesAndVerticesKeepEachNeighbourOnceAndRestoreByIds)
{
    const MeshEdgePtr edge = edgeView(1001, {1, 2, 3});
    const MeshVertexPtr vertex = vertexView(1002, 1);
    const MeshFacePtr face = faceView(1003), other = faceView(1004);
    for (int twice = 0; twice < 2; ++twice) {
        edge->addFace(face);
        edge->addVertex(vertex);
        vertex->addEdge(edge);
        vertex->addAppliedConditions({meshBody});
    }
    // The face was added twice but is held once. The extra face adds one to the count without
    // being in the list, which makes two.
    edge->setExtraFace(true);
    EXPECT_EQ(edge->getFaceCount(), 2);
    EXPECT_TRUE(edge->hasSameNodes(edgeView(1005, {3, 2, 1})));
    EXPECT_FALSE(edge->hasSameNodes(edgeView(1006, {1, 2})));
    // Reversed nodes count as the same, but two edges without nodes do not match each other.
    EXPECT_FALSE(edgeView(1007)->hasSameNodes(edgeView(1008)));
    const MeshEdgeTopoData edgeData = edge->getTopoData();
    const MeshVertexTopoData vertexData = vertex->getTopoData();

    // This call matters: it makes the edge derive its segments from three nodes. setNodeIds does
    // not derive them anew, so there are still two although two nodes would give one.
    EXPECT_THAT(edge->getSegments(), SizeIs(2));
    edge->setNodeIds({4, 5});
    EXPECT_THAT(edge->getSegments(), SizeIs(2));
    edge->replaceFace(face, other);
    edge->removeVertex(vertex);
    vertex->removeEdge(edge);
    vertex->removeAppliedCondition(meshBody);
    vertex->setNodeId(4);
    EXPECT_THAT(edge->getFaces(), ElementsAre(other));
    EXPECT_THAT(vertex->getAppliedConditions(), SizeIs(1));

    edge->restoreTopoData(edgeData);
    vertex->restoreTopoData(vertexData);
    EXPECT_THAT(edge->getFaces(), ElementsAre(face));
    EXPECT_THAT(edge->getVertices(), ElementsAre(vertex));
    EXPECT_THAT(vertex->getEdges(), ElementsAre(edge));
    EXPECT_THAT(vertex->getInteriorNodeIds(), ElementsAre(1));
    // Unlike neighbours, applied conditions are kept as often as they are added. One removal left
    // one of the two, and the restore brings both back.
    EXPECT_THAT(vertex->getAppliedConditions(), SizeIs(2));
}

TEST_F(MeshViews, AnEdgeDerivesItsSegmentsAgainFromTheNodesItTakesBack)
{
    const MeshEdgePtr edge = edgeView(1001, {1, 2, 3});
    EXPECT_THAT(edge->getSegments(), ElementsAre(MeshNodePair{1, 2}, MeshNodePair{2, 3}));
    // The snapshot carries another id, so neither its nodes nor its flag may be taken over. The
    // second restore has the right id, and the segments then follow the new nodes.
    edge->restoreTopoData({.topoId = 1002, .nodeIds = {4, 5}, .keepEndNodes = true});
    EXPECT_THAT(edge->getNodeIds(), ElementsAre(1, 2, 3));
    EXPECT_FALSE(edge->getKeepEndNodes());
    EXPECT_THAT(edge->getSegments(), ElementsAre(MeshNodePair{1, 2}, MeshNodePair{2, 3}));
    edge->restoreTopoData({.topoId = 1001, .nodeIds = {4, 5}});
    EXPECT_THAT(edge->getSegments(), ElementsAre(MeshNodePair{4, 5}));
}

TEST_F(MeshViews, WhatIsSetWholeIsKeptAsGivenUntilARestore)
{
    const MeshEdgePtr edge = edgeView(1001, {1, 2, 3});
    const MeshFacePtr face = faceView(1002), other = faceView(1003);
    edge->setSegments({{3, 1}});
    // Setting the whole list keeps the repeated face, unlike addFace. Three entries and the extra
    // face give the count of four.
    edge->setFaces({face, other, face});
    edge->setExtraFace(true);
    edge->setAuxFlag(true);
    EXPECT_THAT(edge->getSegments(), ElementsAre(MeshNodePair{3, 1}));
    EXPECT_EQ(edge->getFaceCount(), 4);
    EXPECT_TRUE(edge->getExtraFace() && edge->getAuxFlag() && !edge->getKeepEndNodes());

    const MeshEdgeTopoData data = edge->getTopoData();
    EXPECT_TRUE(data.extraFace && data.auxFlag && !data.keepEndNodes);
    EXPECT_EQ(data.faceIds, (QEFSequence<int>{1002, 1003, 1002}));
    // Empties the faces but leaves the flags and the segments that were set.
    edge->clearLists();
    EXPECT_THAT(edge->getFaces(), IsEmpty());
    EXPECT_TRUE(edge->getAuxFlag());
    EXPECT_THAT(edge->getSegments(), ElementsAre(MeshNodePair{3, 1}));

    edge->setExtraFace(false);
    edge->setAuxFlag(false);
    edge->restoreTopoData(data);
    EXPECT_TRUE(edge->getExtraFace() && edge->getAuxFlag());
    EXPECT_THAT(edge->getFaces(), ElementsAre(face, other, face));
    // The snapshot does not bring back the segment {3, 1} that was set by hand. The restore
    // derives the segments from the nodes 1, 2, 3 instead.
    EXPECT_THAT(edge->getSegments(), ElementsAre(MeshNodePair{1, 2}, MeshNodePair{2, 3}));

    const MeshVertexPtr vertex = vertexView(1004, 7);
    EXPECT_EQ(vertex->getNodeId(), 7u);
    EXPECT_THAT(vertex->getNodeIds(), ElementsAre(7));
    vertex->setEdges({edge, edge});
    EXPECT_THAT(vertex->getEdges(), ElementsAre(edge, edge));

    face->addEdgeLoop({edge});
    EXPECT_THAT(face->getEdgeLoops(), SizeIs(1));
    face->clearEdgeLoops();
    EXPECT_THAT(face->getEdgeLoops(), IsEmpty());
}

TEST_F(MeshViews, TearingDownBreaksTheirCycles)
{
    {
        const MeshVertexPtr vertex = vertexView(1001, 1);
        const MeshEdgePtr edge = edgeView(1002);
        const MeshFacePtr face = faceView(1003);
        vertex->addEdge(edge);
        edge->addVertex(vertex);
        edge->addFace(face);
        face->addEdgeLoop({edge});
        for (const MeshTopoPtr& view : std::initializer_list<MeshTopoPtr>{vertex, edge, face})
            strictCast<QEFIServiceAccess>(view)->trackObject();
    }
    EXPECT_EQ(countTrackedObjects(), 3);
    mesh.reset();
    EXPECT_EQ(countTrackedObjects(), 0);
}

} // namespace
} // namespace kvr::zolt::test
