/*
 * Makes the workloads that the benchmark samples. A maker builds what can outlive a sample, such
 * as an open model or a file, and returns a closure that runs so many rounds and answers their
 * seconds and items. What the closure needs again in later calls is held by shared_ptr and lives
 * as long as the closure does. Workloads that need a fresh state in each round prepare and check
 * it outside the timed stretch. A failed check throws, which ends the sampling. The last two
 * functions measure heap growth instead and return bytes.
 */
#include "workloads.h"

#include "host/display/census.h"
#include "host/geometry/fixtures.h"
#include "host/session/application.h"
#include "lumivane/interfaces/component.h"
#include "tests/support/step/stepfiles.h"

#include <fmt/format.h>
#include <malloc.h>
#include <tbb/global_control.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace kvr::zolt::benchmarks {
namespace {

using plugin::geometry::LoadMode;
namespace step = test::step;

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
    // Bodies stand 2 apart in rows of 100: body 250 is at (100, 4, 0). Opening is left to open(),
    // so that it can be timed alone.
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
        // Three indices to a triangle are the least that a full pull delivers: 12,000,000 bytes
        // for a million triangles. The check keeps a body that came out too coarse from being
        // timed.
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
            // Counts points, indices and normals, but not element counts, styles or references.
            // copyDeliveredBytes copies exactly this sum, so a change here moves the figure that
            // compares the two.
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
    // The allocator counts blocks inside its arenas and blocks mapped on their own apart, so the
    // whole is the sum of both.
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

// Steps through the bodies in an order that has nothing to do with their making.
std::size_t scattered(std::size_t turn, std::size_t count)
{
    // A prime step reaches every body once before any repeats, unless the count is a multiple of
    // it. Among 10,000 bodies, turns 0, 1 and 2 give 0, 7919 and 5838. The count must not be zero.
    constexpr std::size_t prime = 7919;
    return turn * prime % count;
}

// Keeps the compiler from dropping a copy whose target nobody reads.
void keepWritten(const void* target)
{
    // The empty instruction claims to take the pointer and touch memory, so the writes before it
    // must really happen.
    asm volatile("" : : "r"(target) : "memory");
}

// A file of its own in the temporary folder, for as long as it lives.
class TemporaryFile
{
public:
    explicit TemporaryFile(const std::string& text)
    {
        // The process id keeps apart the workloads that run side by side in processes of their
        // own, and the counter the files of one process.
        static std::atomic<int> made = 0;
        m_path = std::filesystem::temp_directory_path() / fmt::format("lumivane-bench-{}-{}.step", getpid(), ++made);
        // The stream is a temporary and closes at the end of this statement, so the size taken
        // next covers all the text and a short write is noticed.
        std::ofstream(m_path, std::ios::binary) << text;
        require(std::filesystem::file_size(m_path) == text.size(), "writing " + m_path.string());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() { std::filesystem::remove(m_path); }

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// What a file must show once it is open, so that no sample times a reading that lost something.
struct Shown
{
    std::size_t bodies;
    std::size_t edges;
};

// Imports the file and opens the document, as the program does with the file that it is given, in a new application
// each round.
Sampler openStepFile(const std::string& text, int items, const Shown& shown)
{
    // The file cannot be copied, so copies of the closure share it, and it is removed with the
    // last one. `shown` is a reference, yet the closure captures its value, so the caller may pass
    // a temporary.
    const auto file = std::make_shared<const TemporaryFile>(text);
    return [=](int rounds) {
        Timing timing;
        for (int round = 0; round < rounds; ++round) {
            host::Application app{QEF_Comp_Init};
            // Only import and opening are timed. Making the application, counting what it shows
            // and tearing it down fall outside.
            timing.seconds += secondsFor([&] {
                app.core().importFile(file->path());
                require(app.open().isOk(), "opening " + file->path().string());
            });
            const host::Census census(app.display().scene());
            require(census.bodies.size() == shown.bodies && census.edges.size() == shown.edges, "reading");
        }
        timing.items = double(rounds) * items;
        return timing;
    };
}

// Times so many rounds of `work` on one model, each of `items` items.
template <class Work>
Timing timeRounds(int rounds, double items, Work work)
{
    // The clock is read once around all the rounds, so work that needs untimed steps in between
    // cannot use this. Three rounds of 500 items answer 1500 items.
    const double seconds = secondsFor([&] {
        for (int round = 0; round < rounds; ++round)
            work();
    });
    return {seconds, rounds * items};
}

std::shared_ptr<Boxes> openBoxes(int count)
{
    auto boxes = std::make_shared<Boxes>(count);
    boxes->open();
    return boxes;
}

} // namespace

Sampler loadAndPull(int bodies)
{
    return [=](int rounds) {
        Timing timing;
        for (int round = 0; round < rounds; ++round) {
            // A round times the first opening of a model, so a new one is built here, untimed, and
            // dropped when the round ends.
            Boxes boxes(bodies);
            timing.seconds += secondsFor([&] { boxes.open(); });
            require(boxes.drawnCount() == boxes.ids.size(), "drawing");
        }
        timing.items = double(rounds) * bodies;
        return timing;
    };
}

Sampler updateOneBody(int bodies)
{
    const std::shared_ptr<Boxes> boxes = openBoxes(bodies);
    return [=](int rounds) {
        // The number of edits is the same whatever the size of the model, so the time per item
        // shows whether an edit costs more among more bodies. Of 100 bodies, each is moved five
        // times a round; of 10,000, 500 different ones are moved once.
        constexpr int changes = 500;
        gsc::GSCMatrix lift = gsc::identityMatrix;
        lift[2][3] = 1;
        return timeRounds(rounds, changes, [&] {
            for (int turn = 0; turn < changes; ++turn) {
                const int body = boxes->ids[scattered(turn, bodies)];
                require(boxes->app.edit([&](host::Modeler& modeler) { modeler.moveBodies({body}, lift); }).isOk(),
                        "moving");
            }
        });
    };
}

Sampler resolvePick(int bodies)
{
    const std::shared_ptr<Boxes> boxes = openBoxes(bodies);
    return [=](int rounds) {
        constexpr int picks = 20'000;
        constexpr std::size_t pickedBodies = 100; // the same in every model, so that only the lookups can grow
        host::Scene& scene = boxes->app.display().scene();
        const std::vector<const host::SceneItem*> items = scene.shownItems();
        return timeRounds(rounds, picks, [&] {
            for (int turn = 0; turn < picks; ++turn) {
                // The model needs at least pickedBodies bodies for the turns to reach 100
                // different ones; after those, the same 100 come round again.
                const host::SceneItem& item = *items[scattered(turn % pickedBodies, bodies)];
                const host::DrawnProfile& profile = item.drawing.profiles[turn % item.drawing.profiles.size()];
                require(bool(scene.pick(item, profile, turn % profile.primitiveCount)), "picking");
            }
        });
    };
}

Sampler deleteAndUndoAll(int bodies)
{
    const std::shared_ptr<Boxes> boxes = openBoxes(bodies);
    auto entities = std::make_shared<host::Application::Entities>();
    for (const int id : boxes->ids)
        entities->append(boxes->app.entity(id));

    return [=](int rounds) {
        Timing timing;
        for (int round = 0; round < rounds; ++round) {
            // The entities gathered once are removed again in each round, which relies on undo
            // having brought them back; the two counts check this, untimed. A round counts each
            // body once, so the figure is the cost of deleting and undoing together.
            timing.seconds += secondsFor([&] { boxes->app.remove(*entities); });
            require(boxes->drawnCount() == 0, "deleting");
            timing.seconds += secondsFor([&] { boxes->app.undo(); });
            require(boxes->drawnCount() == boxes->ids.size(), "undoing");
        }
        timing.items = double(rounds) * bodies;
        return timing;
    };
}

Sampler restoreOnThreads(int threads)
{
    constexpr int bodies = 10'000;
    const std::shared_ptr<Boxes> boxes = openBoxes(bodies);
    return [=](int rounds) {
        // The limit holds while this object lives, so for this call alone; the model was opened
        // earlier, without it.
        const tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threads);
        Timing timing;
        for (int round = 0; round < rounds; ++round) {
            boxes->app.startSession();
            QEFSequence<int> partIds;
            timing.seconds += secondsFor([&] { boxes->app.loadParts(LoadMode::RestoreAll, partIds); });
            require(boxes->app.model()->getRegisteredEntityCount() >= bodies, "restoring");
        }
        timing.items = double(rounds) * bodies;
        return timing;
    };
}

Sampler refreshAndPull(int triangles)
{
    const auto body = std::make_shared<DenseBody>(triangles);
    return [=](int rounds) { return timeRounds(rounds, 1, [&] { body->refreshAndPull(); }); };
}

Sampler copyDeliveredBytes(int triangles)
{
    // The body is a temporary and is gone after this line, so only its byte count stays. Filling
    // both buffers touches their pages, so that the first copy does not pay for that.
    const std::size_t bytes = DenseBody(triangles).refreshAndPull();
    const auto source = std::make_shared<const std::vector<char>>(bytes, 1);
    const auto target = std::make_shared<std::vector<char>>(bytes, 2);
    return [=](int rounds) {
        return timeRounds(rounds, 1, [&] {
            std::memcpy(target->data(), source->data(), bytes);
            keepWritten(target->data());
        });
    };
}

Sampler openPlacements(int placements)
{
    constexpr std::size_t edgesPerBox = 12;
    // Each placement must show as a body of its own, though the file holds one box product: 10,000
    // placements need 120,000 edges.
    return openStepFile(step::wideAssembly({.placing = step::Breadth::Placing::OneProduct, .count = placements}),
                        placements, {std::size_t(placements), edgesPerBox * std::size_t(placements)});
}

Sampler openProducts(int products)
{
    constexpr std::size_t edgesPerBox = 12;
    return openStepFile(
        step::wideAssembly({.placing = step::Breadth::Placing::EachItsOwn, .count = products, .boxes = true}), products,
        {std::size_t(products), edgesPerBox * std::size_t(products)});
}

// One product whose body is one planar face with so many round holes, in rows of a square grid.
Sampler openHoles(int holes)
{
    // A round hole is bounded by one edge, so 2,500 holes must show 2,504 edges on the one body.
    constexpr std::size_t outlineEdges = 4;
    constexpr double radius = 3;
    const int columns = int(std::ceil(std::sqrt(double(holes))));
    const std::string plate =
        step::seedFile({.records = step::surfaceModel([=](step::StepWriter& writer) {
                            return std::vector{step::perforatedFace(writer, columns, holes, radius)};
                        }),
                        .alsoHeld = "#1",
                        .withBox = false});
    return openStepFile(plate, holes, {1, outlineEdges + std::size_t(holes)});
}

double heapBytesPerBody(int bodies)
{
    Boxes boxes(bodies);
    boxes.app.startSession();
    // Taken once the bodies are made and the session is started, so that neither counts. If
    // mirroring fails, loading is not tried.
    const std::size_t before = heapInUse();
    QEFSequence<int> partIds;
    require(boxes.app.mirrorStructure().isOk() && boxes.app.loadParts(LoadMode::ImportAll, partIds).isOk(), "loading");
    return double(heapInUse() - before) / bodies;
}

double heapBytesPerPlacement(int placements, int fewer)
{
    constexpr int prismSides = 98;
    constexpr int columns = 100;
    const auto heldOnceOpen = [&](int count) {
        const TemporaryFile file(step::wideAssembly({.count = count, .prismSides = prismSides, .columns = columns}));
        host::Application app{QEF_Comp_Init};
        const std::size_t before = heapInUse();
        app.core().importFile(file.path());
        require(app.open().isOk(), "opening " + file.path().string());
        // Read before the census below, whose own memory would otherwise be counted.
        const std::size_t held = heapInUse() - before;
        require(host::Census(app.display().scene()).bodies.size() == std::size_t(count), "reading");
        return double(held);
    };
    // What the first reading of a process makes once and keeps is no cost of a placement.
    heldOnceOpen(1);
    // The difference cancels what an open file costs whatever its size. With 2,000 and 1,000
    // placements the growth is divided by 1,000; `placements` must be the greater of the two.
    const double fewerHeld = heldOnceOpen(fewer);
    return (heldOnceOpen(placements) - fewerHeld) / (placements - fewer);
}

} // namespace kvr::zolt::benchmarks
