// Makes the n-th fallible call of the host fail, for every n, in each of the main operations. An exception of the
// object model must not leave the product: the product is loaded as a library of its own, so that the host can tell
// its code from the host's on the stack. An exception that the host throws on its own, with no product code
// running, is the host's to bear, and the sweep counts those apart.
#include "appfw/measuring.h"
#include "geomutil/operationid.h"
#include "lumivane/bodies/geomdisplaybody.h"
#include "tests/support/hosttest.h"
#include "tests/support/step/board.h"

#include <dlfcn.h>
#include <tbb/global_control.h>

namespace kvr::zolt::test {
namespace {

// The library is never closed: its process-wide objects go when the program ends.
QEFComponentInit loadedProduct()
{
    void* library = dlopen(LUMIVANE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    void* start = library ? dlsym(library, "QEF_Comp_Init") : nullptr;
    if (!start)
        throw std::runtime_error(std::string("cannot load the component: ") + dlerror());
    host::CallMonitor::setProduct(start);
    return reinterpret_cast<QEFComponentInit>(start);
}

class FaultSweep : public HostTest
{
protected:
    FaultSweep() : HostTest(loadedProduct()) {}
    ~FaultSweep() override
    {
        if (hostThrows > 0)
            std::cout << hostThrows << " of the failed calls threw in the host with no product code running\n";
    }

    using Action = std::function<void()>;

    // A little of everything. Ids are the same every time.
    void build()
    {
        close();
        cells = make.twoCells();
        floor = make.sheet(2, {0, 3, 0});
        const int wall = make.polygons({{{0, 3, 0}, {0, 4, 0}, {0, 4, 1}, {0, 3, 1}}});
        wire = make.wire({{0, 6, 0}, {1, 6, 0}, {2, 6, 0}});
        tie = modeler.addTie(make.edgeAt(floor, {0, 3.5, 0}), {wall});
        seedPoint = modeler.addHardPoint(make.faceAt(cells, {0.5, 0.5, 1}), make.pointBody({0.5, 0.5, 2}));
        modeler.addDatumAxis({}, {0, 0, 1});
        sketch = modeler.addSketch();
        modeler.addSketchEntity(sketch, gsc::VTKEntityType::LineSegment2D, {{0, 0}, {1, 1}});
        if (withBoard)
            placements = step::importBoard(core, 2);
    }

    // Each round starts from a freshly built model; only `operation` meets the fault.
    void sweep(const Action& prepare, const Action& operation)
    {
        for (int position = 1; !HasFailure(); ++position) {
            build();
            prepare();

            const std::string struck = runWithFault(position, operation);
            if (struck.empty()) {
                EXPECT_GT(position, 1) << "the operation made no fallible call";
                return;
            }
            SCOPED_TRACE("call " + std::to_string(position) + ", " + struck);
            expectNothingLeftBehind();
            expectTheNextOperationToWork();
        }
    }

    void sweep(const Action& operation)
    {
        sweep([this] { open(); }, operation);
    }

    // Deleting, and undoing and redoing that.
    void sweepDeletion(const std::function<Ids()>& pick)
    {
        host::Application::Entities picked;
        const Action openAndPick = [&] {
            open();
            picked = entities(pick());
        };
        const Action removePicked = [&] { app.remove(std::exchange(picked, {})); };
        const Action openAndRemove = [&] {
            open();
            ASSERT_OK(remove(pick()));
        };
        const Action openRemoveAndUndo = [&] {
            openAndRemove();
            ASSERT_OK(app.undo());
        };
        sweep(openAndPick, removePicked);
        sweep(openAndRemove, [&] { app.undo(); });
        sweep(openRemoveAndUndo, [&] { app.redo(); });
    }

    int cells = 0, floor = 0, wire = 0, tie = 0, seedPoint = 0, sketch = 0;
    // A board of placements read from a STEP file, with its assembly, for the sweeps that load and delete them: a
    // reading in every round costs more than all the rest of the model.
    bool withBoard = false;
    Ids placements;
    int hostThrows = 0;

private:
    // Answers the name of the call that failed; empty when the operation makes fewer calls. An exception that left
    // the product, whoever caught it in the end, fails the test.
    std::string runWithFault(int position, const Action& operation)
    {
        const host::ScopedFault fault(position);
        try {
            operation();
        } catch (...) {
            host::CallMonitor::noteCaught();
            if (!fault.threwOutsideProduct() && !fault.escapedProduct())
                ADD_FAILURE() << "an exception that no failed call threw came out, in call " << position;
        }
        EXPECT_FALSE(fault.escapedProduct())
            << "an exception left the product in call " << position << ", " << fault.struck();
        hostThrows += fault.threwOutsideProduct();
        return fault.struck();
    }

    void expectNothingLeftBehind()
    {
        EXPECT_EQ(GeomOperationIdentifierManager::getOperationIdentifier(), OperationId::None);
        EXPECT_FALSE(options.fileOpening);
        EXPECT_FALSE(core.isMarkOpen());
        EXPECT_EQ(core.temporaryCount(), 0);
        EXPECT_FALSE(app.isOpen() && session().isUndoInProgress());
        scene().takeProblems();
        takeMessages();
    }

    // A load mode or an undo flag left on would make the new body a restored one, or keep it out of the trash bin.
    void expectTheNextOperationToWork()
    {
        if (!app.isOpen())
            return;
        const int box = edit([&] { return make.box({9, 9, 9}); });
        ASSERT_TRUE(census().bodies.contains(box));
        const auto object = strictCast<EOM::IEOMObjectInterface>(entity(box));
        ASSERT_OK(remove({box}));
        EXPECT_TRUE(object->isDeleted());
        ASSERT_OK(app.undo());
        EXPECT_TRUE(census().bodies.contains(box));
        scene().takeProblems();
        takeMessages();
    }
};

TEST_F(FaultSweep, Importing)
{
    withBoard = true;
    sweep([] {}, [&] { app.open(); });
}

TEST_F(FaultSweep, Restoring)
{
    // With one thread, so that the n-th call is the same call every time.
    const tbb::global_control oneThread(tbb::global_control::max_allowed_parallelism, 1);
    withBoard = true;
    sweep([&] { app.reopen(); });
}

TEST_F(FaultSweep, Drawing)
{
    sweep([&] {
        session().showSketch(sketch);
        for (const appfw::EntityPtr& folder : scene().folders())
            scene().repull(folder);
        scene().repull(app.objectModel().rootEntity());
    });
}

TEST_F(FaultSweep, Measuring)
{
    sweep([&] {
        const Ids ids{cells, make.faces(floor)[0], make.edges(wire)[0], make.vertices(wire)[2]};
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const auto from = entityAs<appfw::IMeasurableDistanceInterface>(ids[i]);
            if (!from)
                continue;
            gsc::GSCPointStruct there{9, 9, 9}, here;
            double distance = 0;
            from->measureDistance(nullptr, {}, there, here, distance);
            from->measureDistance(nullptr, entityAs<appfw::IMeasurableDistanceInterface>(ids[(i + 1) % ids.size()]),
                                  there, here, distance);
        }
    });
}

TEST_F(FaultSweep, DeletingBodies)
{
    sweepDeletion([&] { return Ids{cells, floor}; });
}

TEST_F(FaultSweep, DeletingAPlacement)
{
    withBoard = true;
    sweepDeletion([&] { return Ids{placements[1]}; });
}

TEST_F(FaultSweep, DeletingARegion)
{
    sweepDeletion([&] { return Ids{make.regions(cells)[0]}; });
}

TEST_F(FaultSweep, DeletingAFace)
{
    sweepDeletion([&] { return Ids{make.faces(floor)[0]}; });
}

TEST_F(FaultSweep, DeletingAVertex)
{
    sweepDeletion([&] { return Ids{make.vertexAt(wire, {1, 6, 0})}; });
}

TEST_F(FaultSweep, DeletingASeedPoint)
{
    sweepDeletion([&] { return Ids{seedPoint}; });
}

TEST_F(FaultSweep, DeletingATie)
{
    sweepDeletion([&] { return Ids{tie}; });
}

// Calls of the object model that always throw, met by the product linked in.
class ThrowingObjectModel : public HostTest
{
protected:
    GeomDisplayBody* body(int vtkId)
    {
        return dynamic_cast<GeomDisplayBody*>(model()->getDisplayEntityByVTKId(vtkId).get());
    }
};

TEST_F(ThrowingObjectModel, ARenameAnswersTheFailureAndKeepsTheName)
{
    const int box = make.box({}, {1, 1, 1}, {.name = "Old"});
    open();
    appfw::CommandPtr command;
    QEFResult_22_3 result;
    {
        const host::ScopedFault fault("setName");
        EXPECT_NO_THROW(result = entity(box)->setProperty("name", QEFAny_22_3("New"), command));
    }
    EXPECT_EQ(result.code(), host::InjectedFault);
    EXPECT_EQ(entity(box)->getName(), u"Old");
    takeMessages();
}

// Without its instances the part still makes its bodies; a body then finds no instance, and so no attribute.
TEST_F(ThrowingObjectModel, WithoutInstancesABodyLoadsAndHasNoInstanceAttribute)
{
    const int box = make.box();
    const host::ScopedFault fault("getInstances");
    EXPECT_NO_THROW(EXPECT_OK(app.open()));
    ASSERT_TRUE(body(box));

    int color = 7;
    QEFResult_22_3 result;
    EXPECT_NO_THROW(result = body(box)->getInstanceIntAttribute("color", color));
    EXPECT_EQ(result.code(), QEFResult_22_3::NotImplemented);
    EXPECT_EQ(color, 7);
    EXPECT_FALSE(body(box)->getInstanceReferenceOwner());
    takeMessages();
    scene().takeProblems();
}

// A body whose object, or whose part, cannot be made or found is left out; one whose geometry object or children
// cannot be had is drawn all the same. Either way the load answers.
TEST_F(ThrowingObjectModel, ALoadGoesOnPastEveryCallThatThrows)
{
    const struct
    {
        std::string call;
        bool loadsTheBody;
    } cases[] = {{"createGeomBody", false}, {"getGeometry", true}, {"setPersistentId", true},
                 {"getChildren", true},     {"addPart", false},    {"getMaster", false}};
    for (const auto& [call, loadsTheBody] : cases) {
        SCOPED_TRACE(call);
        close();
        const int box = make.box();
        {
            const host::ScopedFault fault(call);
            EXPECT_NO_THROW(app.open());
        }
        EXPECT_EQ(census().bodies.contains(box), loadsTheBody);
        takeMessages();
        scene().takeProblems();
    }
}

} // namespace
} // namespace kvr::zolt::test
