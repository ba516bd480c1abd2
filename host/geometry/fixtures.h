// Small models made in code, for tests, benchmarks and the built-in sample. Ties, hard points, datums, sketches and
// all changes come from the core's Modeler. Everything is answered by VTK id, and a bad request throws GeometryError.
#pragma once

#include "host/geometry/core.h"

#include <map>

namespace kvr::zolt::host {

struct BodyOptions
{
    int part = 0; // 0 gives the body a new part of its own in the root assembly
    std::string name{};
    bool faceted = false;
    std::optional<gsc::GSCColor> color{};
};

class Fixtures
{
public:
    explicit Fixtures(GeometryCore& core);
    ~Fixtures();

    // A parent of 0 is the root assembly. A master is in no assembly: its instances place it.
    int part(const std::string& name, int assemblyId = 0);
    int assembly(const std::string& name, int parentId = 0);
    int masterPart(const std::string& name);
    int instance(int assemblyId, int masterId, const Point& at = {}, const std::string& name = {});

    // Its faces come in the order -x, +x, -y, +y, -z, +z.
    int box(const Point& corner = {}, const Point& size = {1, 1, 1}, const BodyOptions& options = {});
    // A box with at least so many triangles.
    int denseBox(std::size_t triangles, const BodyOptions& options = {});
    // One solid of two regions: two boxes of this size, side by side along x, that share a face.
    int twoCells(const Point& corner = {}, const Point& cellSize = {1, 1, 1}, const BodyOptions& options = {});
    // Standing on the centre of its base, along z. Its faces are the side, the top and the bottom.
    int cylinder(const Point& base, double radius, double height, const BodyOptions& options = {});
    // A row of quads along x, facing +z.
    int sheet(int quads = 1, const Point& corner = {}, double quadWidth = 1, double depth = 1,
              const BodyOptions& options = {});
    // Flat polygons, joined wherever they have the same corners.
    int polygons(const std::vector<std::vector<Point>>& outlines, const BodyOptions& options = {});
    // Three squares round one edge, which runs from the corner along y: a general body.
    int generalBody(const Point& corner = {}, double size = 1, const BodyOptions& options = {});
    // Straight edges from each point to the next.
    int wire(const std::vector<Point>& points, const BodyOptions& options = {});
    int pointBody(const Point& position, const BodyOptions& options = {});

    // What lies below an id, and what of it passes through a point; suppressed entities are left out.
    Ids regions(int id) const;
    Ids faces(int id) const;
    Ids edges(int id) const;
    Ids vertices(int id) const;
    int faceAt(int id, const Point& point) const;
    int edgeAt(int id, const Point& point) const;
    int vertexAt(int id, const Point& point) const;

private:
    int add(const kernel::BodyDescription& description, const Point& offset, const BodyOptions& options);
    int entityAt(int id, gsc::VTKEntityType type, const Point& point) const;

    GeometryCore& m_core;
    int m_unnamedPartCount = 0;
    // Meshed once per size, so that thousands of equal boxes cost little.
    std::map<std::array<double, 3>, std::unique_ptr<kernel::BodyDescription>> m_boxes;
};

} // namespace kvr::zolt::host
