// A board of one part placed three times, read from a STEP file: its placements share the part's tessellation, and
// every change to one of them changes that one alone, while undo gives it back exactly as it was.
#include "coretest.h"
#include "tests/support/step/board.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <ranges>
#include <set>

namespace kvr::zolt::test {
namespace {

using namespace gsc;

class Placements : public CoreTest
{
protected:
    // All that can be seen of a body's geometry through the interfaces, as numbers.
    std::vector<double> lookOf(int body)
    {
        std::vector<double> numbers;
        const auto add = [&](const auto& triples) {
            for (const auto& triple : triples)
                numbers.insert(numbers.end(), {double(triple.x), double(triple.y), double(triple.z)});
        };
        const GSCBodyDisplayRecord record = displayRecord(body);
        add(record.points);
        add(record.normals);
        for (const GSCLongList& indices : {record.triangleIndices, record.normalIndices, record.edgeIndices})
            numbers.insert(numbers.end(), indices.begin(), indices.end());
        GSCFloatPointList points, normals;
        const auto tessellation = ask(body, &QEFIVTKBodyInterface::GetTessellationBodyInterface);
        EXPECT_THAT(tessellation->GetPoints(points), Succeeds());
        EXPECT_THAT(tessellation->GetNormals(normals), Succeeds());
        add(points);
        add(normals);
        for (const int edge : make.edges(body)) {
            QEFSequence<GSCFloatPointList> polylines;
            EXPECT_THAT(ask(edge, &QEFIVTKEdgeInterface::GetTessellationEdgeInterface)->GetGSCEdgePointList(polylines),
                        Succeeds());
            add(polylines.front());
            add(std::array{ask(edge, &QEFIVTKEdgeInterface::GetMidPoint)});
        }
        for (const int face : make.faces(body))
            add(std::array{ask(face, &QEFIVTKFaceInterface::GetMidPoint)});
        add(vertexPositions(body));
        return numbers;
    }

    std::vector<Point> vertexPositions(int body)
    {
        std::vector<Point> positions;
        for (const int vertex : make.vertices(body))
            positions.push_back(ask(vertex, &QEFIVTKVertexInterface::GetPointStruct));
        return positions;
    }

    // The first entity whose middle lies at that height: halfway up a prism 2 high, a side face or an upright edge.
    template <class Interface>
    int middleAt(const Ids& ids, double height = 1)
    {
        for (const int id : ids) {
            if (std::abs(ask(id, &Interface::GetMidPoint).z - height) < 1e-9)
                return id;
        }
        ADD_FAILURE() << "nothing halfway up at " << height;
        return 0;
    }
    // Each entity below the body, in the order that its links lead to them, with its kind, name, colour and links.
    std::vector<std::string> anatomyOf(int body)
    {
        std::vector<std::string> lines;
        std::vector<int> toVisit{body};
        std::set<int> seen{body};
        for (std::size_t next = 0; next < toVisit.size(); ++next) {
            const int id = toVisit[next];
            GSCLongList parents, children;
            EXPECT_THAT(as<QEFIVTKTopologyEntityInterface>(id)->GetParents(parents), Succeeds());
            EXPECT_THAT(as<QEFIVTKTopologyEntityInterface>(id)->GetChildren(children), Succeeds());
            GSCColor color{};
            const bool colored = as<QEFIVTKTopologyEntityInterface>(id)->GetColor(color).isOk();
            bool suppressed = false;
            if (core.typeOf(id) == Type::Edge)
                suppressed = ask(id, &QEFIVTKEdgeInterface::IsSuppressed);
            lines.push_back(fmt::format("{} {} '{}' {} {} of {} to {}", id, int(core.typeOf(id)), core.nameOf(id),
                                        colored ? color.red : -1, suppressed, fmt::join(parents, ","),
                                        fmt::join(children, ",")));
            for (const int child : children) {
                if (seen.insert(child).second)
                    toVisit.push_back(child);
            }
        }
        return lines;
    }

    // The anatomy as it was before the entity was given the name.
    static std::vector<std::string> unnamed(std::vector<std::string> anatomy, int id, const std::string& name)
    {
        const auto named = std::ranges::find_if(
            anatomy, [&](const std::string& line) { return line.starts_with(std::to_string(id) + ' '); });
        EXPECT_NE(named, anatomy.end());
        if (named != anatomy.end()) {
            const std::size_t quote = named->find('\'' + name + '\'');
            EXPECT_NE(quote, std::string::npos);
            if (quote != std::string::npos)
                named->replace(quote, name.size() + 2, "''");
        }
        return anatomy;
    }

    const Ids bodies = step::importBoard(core, 3);
};

// A prism of four sides is a body and 51 entities below it: a region, 6 faces, 12 edges, 8 vertices and 24 fins. Each
// placement is a part of its own with that body, and takes the 53 ids one after the other; each answers for its own,
// linked among themselves as the first's.
TEST_F(Placements, APlacementAnswersUnderIdsThatFollowItsBodyAsItsPartsFirstDoes)
{
    ASSERT_THAT(bodies, SizeIs(3));
    EXPECT_EQ(bodies[1] - bodies[0], 53);
    EXPECT_EQ(bodies[2] - bodies[1], 53);
    const std::vector<std::string> first = anatomyOf(bodies[0]);
    ASSERT_THAT(first, SizeIs(52));
    for (const int body : bodies) {
        std::set<int> ids;
        for (const std::string& line : anatomyOf(body))
            ids.insert(std::stoi(line));
        EXPECT_EQ(ids.size(), 52u);
        EXPECT_EQ(*ids.begin(), body);
        EXPECT_EQ(*ids.rbegin(), body + 51);
        EXPECT_EQ(census(body), (std::vector<std::size_t>{1, 6, 12, 8}));
        EXPECT_THAT(make.faces(body), ElementsAre(body + 2, body + 3, body + 4, body + 5, body + 6, body + 7));
    }
    EXPECT_EQ(core.above(bodies[2] + 20, Type::Edge).size(), 3u);
    for (const int edge : core.above(bodies[2] + 20, Type::Edge))
        EXPECT_TRUE(edge >= bodies[2] + 8 && edge < bodies[2] + 20) << edge;
}

// The first change to a placement gives it records of its own, which answer all that it answered before: the same
// ids, kinds, names, colours, links, shapes and tessellation; only what was changed differs.
TEST_F(Placements, APlacementGivenItsOwnRecordsAnswersAsBefore)
{
    ASSERT_THAT(bodies, SizeIs(3));
    std::vector<std::vector<std::string>> anatomies;
    std::vector<std::vector<double>> looks;
    for (const int body : bodies) {
        anatomies.push_back(anatomyOf(body));
        looks.push_back(lookOf(body));
    }
    const int face = make.faces(bodies[1]).front();
    modeler.rename(face, "Lid");
    EXPECT_EQ(core.nameOf(face), "Lid");
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_EQ(lookOf(bodies[i]), looks[i]) << "placement " << i;
        const std::vector<std::string> anatomy = anatomyOf(bodies[i]);
        EXPECT_EQ(i == 1 ? unnamed(anatomy, face, "Lid") : anatomy, anatomies[i]) << "placement " << i;
    }
}

// The placements of a part far down a board of 40, past the first few, answer for their entities as the first few do;
// a change to one gives that one alone records of its own.
TEST_F(Placements, AChangeFarDownABoardReachesThatPlacementAlone)
{
    const Ids board = step::importBoard(core, 40);
    ASSERT_THAT(board, SizeIs(40));
    std::vector<std::vector<std::string>> anatomies;
    for (const int body : board) {
        anatomies.push_back(anatomyOf(body));
        EXPECT_EQ(census(body), (std::vector<std::size_t>{1, 6, 12, 8}));
    }
    const int face = make.faces(board[37]).front();
    modeler.rename(face, "Lid");
    for (std::size_t i = 0; i < board.size(); ++i) {
        const std::vector<std::string> anatomy = anatomyOf(board[i]);
        EXPECT_EQ(i == 37 ? unnamed(anatomy, face, "Lid") : anatomy, anatomies[i]) << "placement " << i;
    }
}

// The first placement is the part's first, made from the same description; a change to it reaches none of the others,
// and undo gives it back as it was.
TEST_F(Placements, EachChangeToThePartsFirstPlacementLeavesTheOthersAsTheyWere)
{
    ASSERT_THAT(bodies, SizeIs(3));
    const int first = bodies[0];
    std::vector<std::vector<std::string>> anatomies;
    std::vector<std::vector<double>> looks;
    for (const int body : bodies) {
        anatomies.push_back(anatomyOf(body));
        looks.push_back(lookOf(body));
    }
    const int face = middleAt<QEFIVTKFaceInterface>(make.faces(first));
    const int edge = middleAt<QEFIVTKEdgeInterface>(make.edges(first));
    const struct
    {
        const char* what;
        std::function<void()> work;
        std::vector<std::size_t> census; // of the first one after; empty where it goes
    } changes[] = {
        {"recolour a face",
         [&] {
             modeler.recolor(face, {200, 0, 0});
         },
         {1, 6, 12, 8}},
        {"suppress an edge", [&] { modeler.suppress(edge); }, {1, 6, 11, 8}}, // a suppressed edge is not listed
        {"hard point on a face",
         [&] {
             modeler.addHardPoint(face, Point{0, 0, 1});
         },
         {1, 6, 12, 8}},
        {"move",
         [&] {
             modeler.moveBodies({first}, host::placement({0, 0, 10}));
         },
         {1, 6, 12, 8}},
        {"split an edge",
         [&] { modeler.splitEdge(edge, ask(edge, &QEFIVTKEdgeInterface::GetMidPoint)); },
         {1, 6, 13, 9}},
        {"remove a face", [&] { modeler.remove({face}); }, {0, 5, 12, 8}},
        {"delete", [&] { modeler.remove({first}); }, {}},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        step(change.work);
        const bool gone = change.census.empty();
        EXPECT_EQ(core.typeOf(first) == Type::Unknown, gone);
        if (!gone) {
            EXPECT_EQ(census(first), change.census);
            EXPECT_TRUE(anatomyOf(first) != anatomies[0] || lookOf(first) != looks[0] ||
                        !core.all(Type::HardPoint).empty());
        }
        for (const std::size_t other : {1u, 2u}) {
            EXPECT_EQ(anatomyOf(bodies[other]), anatomies[other]) << "placement " << other;
            EXPECT_EQ(lookOf(bodies[other]), looks[other]) << "placement " << other;
        }
        undo();
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            EXPECT_EQ(anatomyOf(bodies[i]), anatomies[i]) << "placement " << i;
            EXPECT_EQ(lookOf(bodies[i]), looks[i]) << "placement " << i;
        }
    }
}

TEST_F(Placements, EachChangeToOnePlacementLeavesTheOthersAsTheyWere)
{
    ASSERT_THAT(bodies, SizeIs(3));
    const int middle = bodies[1];
    std::vector<std::vector<double>> before;
    for (const int body : bodies)
        before.push_back(lookOf(body));
    const struct
    {
        const char* what;
        std::function<void()> work;
        std::vector<std::size_t> census; // of the middle one after; empty where it goes
        std::set<float> heights;         // of the points of its display record
    } changes[] = {
        {"move",
         [&] {
             modeler.moveBodies({middle}, host::placement({0, 0, 10}));
         },
         {1, 6, 12, 8},
         {10, 12}},
        {"split a side face",
         [&] {
             modeler.splitFace(middleAt<QEFIVTKFaceInterface>(make.faces(middle)), {0, 0, 1}, {0, 0, 1});
         },
         {1, 7, 15, 10},
         {0, 1, 2}},
        {"split an upright edge",
         [&] {
             const int edge = middleAt<QEFIVTKEdgeInterface>(make.edges(middle));
             modeler.splitEdge(edge, ask(edge, &QEFIVTKEdgeInterface::GetMidPoint));
         },
         {1, 6, 13, 9},
         {0, 1, 2}},
        {"move, then split a side face",
         [&] {
             modeler.moveBodies({middle}, host::placement({0, 0, 10}));
             modeler.splitFace(middleAt<QEFIVTKFaceInterface>(make.faces(middle), 11), {0, 0, 11}, {0, 0, 1});
         },
         {1, 7, 15, 10},
         {10, 11, 12}},
        {"remove a side face",
         [&] { modeler.remove({middleAt<QEFIVTKFaceInterface>(make.faces(middle))}); },
         {0, 5, 12, 8},
         {0, 2}},
        {"copy and move the copy",
         [&] {
             modeler.moveBodies({modeler.copyBody(middle)}, host::placement({0, 0, 10}));
         },
         {1, 6, 12, 8},
         {0, 2}},
        {"absorb a copy moved up",
         [&] {
             const int copy = modeler.copyBody(middle);
             modeler.moveBodies({copy}, host::placement({0, 0, 10}));
             modeler.absorbBody(middle, copy);
         },
         {2, 12, 24, 16},
         {0, 2, 10, 12}},
        {"delete", [&] { modeler.remove({middle}); }, {}, {}},
    };
    // Wherever it goes up or down, the middle one keeps to its square, 10 across.
    const std::vector<Point> corners = vertexPositions(middle);
    const auto [left, right] = std::ranges::minmax(corners | std::views::transform(&Point::x));
    const auto [front, back] = std::ranges::minmax(corners | std::views::transform(&Point::y));
    ASSERT_NEAR(right - left, 10, 1e-9);
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        step(change.work);
        const bool gone = change.census.empty();
        EXPECT_EQ(core.typeOf(middle) == Type::Unknown, gone);
        if (!gone) {
            EXPECT_EQ(census(middle), change.census);
            std::set<float> heights;
            for (const QEFFloat3& point : displayRecord(middle).points) {
                heights.insert(point.z);
                EXPECT_TRUE(point.x >= left - 1e-4 && point.x <= right + 1e-4 && point.y >= front - 1e-4 &&
                            point.y <= back + 1e-4)
                    << point.x << ' ' << point.y;
            }
            EXPECT_EQ(heights, change.heights);
        }
        const std::vector<double> after = gone ? std::vector<double>{} : lookOf(middle);
        for (const std::size_t other : {0u, 2u})
            EXPECT_EQ(lookOf(bodies[other]), before[other]) << "placement " << other;

        undo();
        EXPECT_EQ(lookOf(middle), before[1]);
        redo();
        if (!gone) {
            EXPECT_EQ(lookOf(middle), after);
        }
        undo();
        for (std::size_t i = 0; i < bodies.size(); ++i)
            EXPECT_EQ(lookOf(bodies[i]), before[i]) << "placement " << i;
    }
}

// Moved by the motion, each vertex of the moved placement lies 10 higher, and so does the middle of each of its faces
// and edges, which its exact shapes give; the others stay where the file put them.
TEST_F(Placements, AMovedPlacementLiesWhereItsMotionTakesIt)
{
    ASSERT_THAT(bodies, SizeIs(3));
    const auto middlesOf = [&](int body) {
        std::vector<Point> middles;
        for (const int face : make.faces(body))
            middles.push_back(ask(face, &QEFIVTKFaceInterface::GetMidPoint));
        for (const int edge : make.edges(body))
            middles.push_back(ask(edge, &QEFIVTKEdgeInterface::GetMidPoint));
        return middles;
    };
    std::vector<std::vector<Point>> before, middlesBefore;
    for (const int body : bodies) {
        before.push_back(vertexPositions(body));
        middlesBefore.push_back(middlesOf(body));
    }
    step([&] { modeler.moveBodies({bodies[1]}, host::placement({0, 0, 10})); });
    const std::vector<Point> moved = vertexPositions(bodies[1]);
    ASSERT_THAT(moved, SizeIs(8));
    for (std::size_t i = 0; i < moved.size(); ++i)
        EXPECT_THAT(moved[i], IsAt(before[1][i].x, before[1][i].y, before[1][i].z + 10));
    const std::vector<Point> middles = middlesOf(bodies[1]);
    ASSERT_THAT(middles, SizeIs(6 + 12));
    for (std::size_t i = 0; i < middles.size(); ++i) {
        const Point& was = middlesBefore[1][i];
        EXPECT_THAT(middles[i], IsAt(was.x, was.y, was.z + 10)) << i;
        EXPECT_LT(std::min({std::abs(was.z), std::abs(was.z - 1), std::abs(was.z - 2)}), 1e-9) << was.z;
    }
    GSCFloatPointList points;
    ask(bodies[1], &QEFIVTKBodyInterface::GetTessellationBodyInterface)->GetPoints(points);
    for (const QEFFloat3& point : points)
        EXPECT_TRUE(point.z == 10 || point.z == 12) << point.z;
    for (const std::size_t other : {0u, 2u}) {
        EXPECT_EQ(vertexPositions(bodies[other]), before[other]);
        EXPECT_EQ(middlesOf(bodies[other]), middlesBefore[other]);
    }
}

} // namespace
} // namespace kvr::zolt::test
