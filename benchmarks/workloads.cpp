#include "workloads.h"

#include "host/display/census.h"
#include "host/geometry/fixtures.h"
#include "host/session/application.h"
#include "lumivane/interfaces/component.h"

#include <fmt/format.h>
#include <malloc.h>
#include <tbb/global_control.h>

#include <chrono>
#include <cstring>

namespace kvr::zolt::benchmarks {
namespace {

using plugin::geometry::LoadMode;

void require(bool condition, std::string_view what)
{
    if (!condition)
        throw std::runtime_error(fmt::format("{} failed", what));
}

template <class Work>
double secondsFor(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Boxes
{
    explicit Boxes(int count)
    {
        host::Fixtures make(app.core());
        for (int i = 0; i < count; ++i)
            ids.push_back(make.box({2.0 * (i % 100), 2.0 * (i / 100), 0}));
    }

    void open() { require(app.open().isOk(), "opening"); }
    std::size_t drawnCount() { return app.display().scene().shownItems().size(); }

    host::Application app{QEF_Comp_Init};
    host::Ids ids;
};

// One dense body, pulled as the display pulls it but without the display's checking of every index.
class DenseBody
{
public:
    explicit DenseBody(int triangles)
    {
        const int id = host::Fixtures(m_app.core()).denseBox(triangles);
        require(m_app.open().isOk(), "opening");
        m_body = m_app.entity(id);
        require(refreshAndPull() >= triangles * 3 * sizeof(int), "pulling");
    }

    // Answers the number of bytes delivered.
    std::size_t refreshAndPull()
    {
        strictCast<plugin::geometry::QEFIGeometryDisplayEntityInterface>(m_body)->refresh();
        std::size_t bytes = 0;
        for (const appfw::EntityPtr& region : m_body->getChildList()->getEntities())
            bytes += pull(region);
        return bytes;
    }

private:
    static std::size_t pull(const appfw::EntityPtr& region)
    {
        const auto item = strictCast<ddm::I3DItemExInterface>(region);
        QEFSequence<EntityReference> references;
        QEFSequence<ddm::DisplayProfileRecord> profiles;
        QEFSequence<QEFFloat3> points;
        item->getDisplayProfiles(references, profiles);
        item->getTessellation(points);

        std::size_t bytes = std::span(points).size_bytes();
        for (std::size_t i = 0; i < profiles.size(); ++i) {
            host::DrawnProfile drawn;
            int pointsPerPrimitive = 0;
            if (profiles[i].primitiveKind == ddm::PrimitiveKind::Points)
                item->getPointPrimitives(references[i], drawn.primitiveCount, pointsPerPrimitive, drawn.indices,
                                         drawn.style);
            else
                item->getPrimitives(references[i], drawn.primitiveCount, drawn.elementCounts, drawn.indices,
                                    drawn.style);
            if (profiles[i].primitiveKind == ddm::PrimitiveKind::Triangles)
                item->getNormals(references[i], drawn.normalIndices, drawn.normals);
            bytes += std::span(drawn.indices).size_bytes() + std::span(drawn.normalIndices).size_bytes() +
                     std::span(drawn.normals).size_bytes();
        }
        item->registerDisplayProperties();
        return bytes;
    }

    host::Application m_app{QEF_Comp_Init};
    appfw::EntityPtr m_body;
};

std::size_t heapInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

// Steps through the bodies in an order that has nothing to do with their making.
std::size_t scattered(std::size_t turn, std::size_t count)
{
    constexpr std::size_t prime = 7919;
    return turn * prime % count;
}

} // namespace

void loadAndPull(benchmark::State& state, int bodies)
{
    for (auto _ : state) {
        Boxes boxes(bodies);
        state.SetIterationTime(secondsFor([&] { boxes.open(); }) / bodies);
        require(boxes.drawnCount() == boxes.ids.size(), "drawing");
    }
}

void updateOneBody(benchmark::State& state, int bodies)
{
    constexpr int changes = 500;
    Boxes boxes(bodies);
    boxes.open();
    gsc::GSCMatrix lift = gsc::identityMatrix;
    lift[2][3] = 1;

    for (auto _ : state) {
        const double seconds = secondsFor([&] {
            for (int turn = 0; turn < changes; ++turn) {
                const int body = boxes.ids[scattered(turn, bodies)];
                require(boxes.app.edit([&](host::Modeler& modeler) { modeler.moveBodies({body}, lift); }).isOk(),
                        "moving");
            }
        });
        state.SetIterationTime(seconds / changes);
    }
}

void resolvePick(benchmark::State& state, int bodies)
{
    constexpr int picks = 20'000;
    constexpr std::size_t pickedBodies = 100; // the same in every model, so that only the lookups can grow
    Boxes boxes(bodies);
    boxes.open();
    host::Scene& scene = boxes.app.display().scene();
    const std::vector<const host::SceneItem*> items = scene.shownItems();

    for (auto _ : state) {
        const double seconds = secondsFor([&] {
            for (int turn = 0; turn < picks; ++turn) {
                const host::SceneItem& item = *items[scattered(turn % pickedBodies, bodies)];
                const host::DrawnProfile& profile = item.drawing.profiles[turn % item.drawing.profiles.size()];
                require(bool(scene.pick(item, profile, turn % profile.primitiveCount)), "picking");
            }
        });
        state.SetIterationTime(seconds / picks);
    }
}

void deleteAndUndoAll(benchmark::State& state, int bodies)
{
    Boxes boxes(bodies);
    boxes.open();
    host::Application::Entities entities;
    for (const int id : boxes.ids)
        entities.append(boxes.app.entity(id));

    for (auto _ : state) {
        const double deleting = secondsFor([&] { boxes.app.remove(entities); });
        require(boxes.drawnCount() == 0, "deleting");
        const double undoing = secondsFor([&] { boxes.app.undo(); });
        require(boxes.drawnCount() == boxes.ids.size(), "undoing");
        state.SetIterationTime((deleting + undoing) / bodies);
    }
}

void restoreOnThreads(benchmark::State& state, int threads)
{
    constexpr int bodies = 10'000;
    const tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threads);
    Boxes boxes(bodies);
    boxes.open();

    for (auto _ : state) {
        boxes.app.startSession();
        QEFSequence<int> partIds;
        state.SetIterationTime(secondsFor([&] { boxes.app.loadParts(LoadMode::RestoreAll, partIds); }) / bodies);
        require(boxes.app.model()->getRegisteredEntityCount() >= bodies, "restoring");
    }
}

void refreshAndPull(benchmark::State& state, int triangles)
{
    DenseBody body(triangles);
    for (auto _ : state)
        state.SetIterationTime(secondsFor([&] { body.refreshAndPull(); }));
}

void copyDeliveredBytes(benchmark::State& state, int triangles)
{
    const std::vector<char> source(DenseBody(triangles).refreshAndPull(), 1);
    std::vector<char> target(source.size(), 2);
    for (auto _ : state) {
        state.SetIterationTime(secondsFor([&] { std::memcpy(target.data(), source.data(), source.size()); }));
        benchmark::DoNotOptimize(target.data());
    }
}

double heapBytesPerBody(int bodies)
{
    Boxes boxes(bodies);
    boxes.app.startSession();
    const std::size_t before = heapInUse();
    QEFSequence<int> partIds;
    require(boxes.app.mirrorStructure().isOk() && boxes.app.loadParts(LoadMode::ImportAll, partIds).isOk(), "loading");
    return double(heapInUse() - before) / bodies;
}

} // namespace kvr::zolt::benchmarks
