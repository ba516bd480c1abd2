// A bare geometry core, and the ways in which these tests look at it: through the interfaces that the product calls.
#pragma once

#include "gsc/gsc.h"
#include "host/geometry/fixtures.h"

#include <gmock/gmock.h>

#include <functional>

namespace kvr::zolt::test {

using host::Ids;
using host::Point;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using Type = gsc::VTKEntityType;

MATCHER(Succeeds, "")
{
    return arg.isOk();
}

MATCHER_P3(IsAt, x, y, z, "")
{
    *result_listener << "which is (" << arg.x << ", " << arg.y << ", " << arg.z << ")";
    return length(arg - Point{double(x), double(y), double(z)}) < 1e-6;
}

// What a body's facets enclose and cover, and whether every normal is a unit vector on its facet's outer side.
struct MeshMeasures
{
    std::size_t triangles = 0;
    double area = 0;
    double volume = 0;
    bool normalsAgree = true;
};

class CoreTest : public testing::Test
{
protected:
    template <class Interface>
    QEFSmartPointer<Interface> as(int id)
    {
        QEFSmartPointer<gsc::QEFIVTKEntityInterface> entity;
        EXPECT_THAT(query.GetEntityByID(id, entity), Succeeds());
        return strictCast<Interface>(entity);
    }

    // Calls an operation that has one output, and answers that.
    template <class Interface, class Value>
    Value ask(int id, QEFResult_22_3 (Interface::*operation)(Value&))
    {
        Value value{};
        EXPECT_THAT((*as<Interface>(id).*operation)(value), Succeeds());
        return value;
    }

    // The numbers of regions, faces, edges and vertices.
    std::vector<std::size_t> census(int id) const
    {
        return {make.regions(id).size(), make.faces(id).size(), make.edges(id).size(), make.vertices(id).size()};
    }

    // How many edges have each number of fins.
    std::map<std::size_t, int> edgesByFins(int id) const
    {
        std::map<std::size_t, int> counts;
        for (const int edge : make.edges(id))
            ++counts[core.above(edge, Type::Fin).size()];
        return counts;
    }

    gsc::GSCBodyDisplayRecord displayRecord(int body)
    {
        QEFSequence<gsc::GSCBodyDisplayRecord> records;
        EXPECT_THAT(query.GetBodyDisplayRecords({body}, records), Succeeds());
        return records.front();
    }

    MeshMeasures measureMesh(int body)
    {
        const gsc::GSCBodyDisplayRecord record = displayRecord(body);
        MeshMeasures mesh{record.triangleIndices.size() / 3};
        for (std::size_t first = 0; first < record.triangleIndices.size(); first += 3) {
            const auto corner = [&](std::size_t i) {
                return toDouble3(record.points[record.triangleIndices[first + i]]);
            };
            const Point outward = cross(corner(1) - corner(0), corner(2) - corner(0));
            mesh.area += length(outward) / 2;
            mesh.volume += dot(corner(0), outward) / 6;
            for (std::size_t i = first; i < first + 3; ++i) {
                const Point normal = toDouble3(record.normals[record.normalIndices[i]]);
                mesh.normalsAgree &= dot(normal, normalized(outward)) > 0.9 && std::abs(length(normal) - 1) < 1e-5;
            }
        }
        return mesh;
    }

    // One undo step, as the geometry session brackets it.
    host::GeometryChanges step(const std::function<void()>& work,
                               gsc::OperationMarkKind kind = gsc::OperationMarkKind::Edit)
    {
        const int mark = core.openMark(kind);
        work();
        core.closeMark(mark);
        return core.takeChanges();
    }

    host::GeometryChanges undo()
    {
        int sketch = gsc::noSketch;
        return step([&] { EXPECT_THAT(session.Undo(1, sketch), Succeeds()); }, gsc::OperationMarkKind::Undo);
    }

    host::GeometryChanges redo()
    {
        int sketch = gsc::noSketch;
        return step([&] { EXPECT_THAT(session.Redo(1, sketch), Succeeds()); }, gsc::OperationMarkKind::Redo);
    }

    host::GeometryCore core;
    host::Fixtures make{core};
    host::Modeler& modeler = core.modeler();
    gsc::QEFIGSCSessionInterface& session = *core.session();
    gsc::GSCIQueryToolInterface& query = *core.queryTool();
    gsc::GSCIModifyToolInterface& modify = *core.modifyTool();
};

} // namespace kvr::zolt::test
