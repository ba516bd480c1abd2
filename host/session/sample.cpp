#include "host/session/sample.h"

#include "host/geometry/fixtures.h"
#include "host/session/application.h"

#include <numbers>

namespace kvr::zolt::host {
namespace {

using gsc::VTKEntityType;
using Outlines = std::vector<std::vector<Point>>;

constexpr double pi = std::numbers::pi;

// The middle of a place on the ground. Rows and columns are those of the picture, row 0 at the front.
constexpr Point place(double column, double row)
{
    const double across = 13.5 * column;
    const double back = 19.5 * row;
    return {across - back, across + back, 0};
}

constexpr Point columnPlace = place(0, 2);
constexpr Point cellsPlace = place(1.15, 2);
constexpr Point facetedSolidPlace = place(2.1, 2);
constexpr Point datumPlace = place(3, 2);
constexpr Point tiePlace = place(0, 1);
constexpr Point generalPlace = place(1.05, 1);
constexpr Point domePlace = place(2, 1);
constexpr Point vanesPlace = place(3, 1);
constexpr Point sketchPlace = place(0.45, 0.1);
constexpr Point wirePlace = place(1.95, 0.1);
constexpr Point helixPlace = place(3, -0.05);

BodyOptions named(int part, const char* name, int color, bool faceted = false)
{
    return {.part = part, .name = name, .faceted = faceted, .color = gsc::GSCColor::fromPacked(color)};
}

Point onCircle(const Point& centre, double radius, double angle, double height)
{
    return centre + Point{radius * std::cos(angle), radius * std::sin(angle), height};
}

// Rings of triangles, each turned half a step against the one below, and open at the top.
Outlines dome(const Point& centre)
{
    constexpr int stepsPerRing = 10;
    constexpr double radius = 6.5;
    const auto at = [&](int ring, int step) {
        const double latitude = 0.42 * ring;
        const double longitude = 2 * pi * (step % stepsPerRing + ring / 2.0) / stepsPerRing + 0.3;
        return onCircle(centre, radius * std::cos(latitude), longitude, radius * std::sin(latitude));
    };
    Outlines triangles;
    for (int ring = 0; ring < 3; ++ring) {
        for (int step = 0; step < stepsPerRing; ++step) {
            triangles.push_back({at(ring, step), at(ring, step + 1), at(ring + 1, step)});
            triangles.push_back({at(ring, step + 1), at(ring + 1, step + 1), at(ring + 1, step)});
        }
    }
    return triangles;
}

// Flat vanes round one upright edge.
Outlines vanes(const Point& centre, int count, double firstAngle, double rimHeight)
{
    Outlines outlines;
    for (int vane = 0; vane < count; ++vane) {
        const double angle = firstAngle + 2 * pi * vane / count;
        outlines.push_back({centre, onCircle(centre, 6.5, angle, 0), onCircle(centre, 6.5, angle, rimHeight),
                            centre + Point{0, 0, 7}});
    }
    return outlines;
}

std::vector<Point> helix(const Point& centre)
{
    constexpr int stepsPerTurn = 14;
    std::vector<Point> points;
    for (int step = 0; step <= 3 * stepsPerTurn; ++step)
        points.push_back(onCircle(centre, 4, 2 * pi * step / stepsPerTurn, 3.0 * step / stepsPerTurn));
    return points;
}

void addSolids(Fixtures& make, Sample& sample)
{
    const int part = make.part("Solids");
    sample.base = make.box(columnPlace - Point{6, 6, 0}, {12, 12, 2}, named(part, "Base", 0xBFC7D1));
    sample.column = make.cylinder(columnPlace + Point{0, 0, 2}, 3.5, 9, named(part, "Column", 0x6FA8DC));
    sample.cells = make.twoCells(cellsPlace - Point{6, 4, 0}, {6, 8, 6}, named(part, "Cells", 0xF0A35E));
    sample.facetedSolid = make.cylinder(facetedSolidPlace, 5, 5, named(part, "Drum", 0x7FC29B, true));
}

void addSurfaces(Fixtures& make, Sample& sample)
{
    const int part = make.part("Surfaces");
    const Point corner = tiePlace - Point{5, 5, 0};
    sample.floor = make.sheet(2, corner, 5, 10, named(part, "Floor", 0xEBD06B));
    sample.wall = make.polygons({{corner, corner + Point{0, 10, 0}, corner + Point{0, 10, 6}, corner + Point{0, 0, 6}}},
                                named(part, "Wall", 0xE27D7D));
    sample.generalBody = make.polygons(vanes(generalPlace, 3, 0.7, 7), named(part, "Fins", 0xB39DDB));
    sample.facetedSheet = make.polygons(dome(domePlace), named(part, "Dome", 0x5FC3C9, true));
    sample.facetedGeneralBody = make.polygons(vanes(vanesPlace, 5, 0.1, 3), named(part, "Vanes", 0xE3A0C0, true));
}

void addCurves(Fixtures& make, Sample& sample)
{
    const int part = make.part("Curves");
    std::vector<Point> frame{{-5, -4, 0}, {-5, -4, 5}, {5, -4, 5}, {5, -4, 0},
                             {5, 4, 0},   {5, 4, 5},   {-5, 4, 5}, {-5, 4, 0}};
    for (Point& point : frame)
        point = point + wirePlace;
    sample.wire = make.wire(frame, named(part, "Frame", 0xFFE2A8));
    sample.facetedWire = make.wire(helix(helixPlace), named(part, "Spring", 0xC8F5C0, true));
    sample.pointBody = make.pointBody(cellsPlace + Point{3, 0, 14}, named(part, "Probe", 0xFFFFFF));
}

// A link plate with a bore and an oval hole, between its construction line and a reference spline.
int addSketch(Modeler& modeler)
{
    const int sketch = modeler.addSketch(placement(sketchPlace, normalized({1, 0.45, 0}), normalized({-0.45, 1, 0})));
    const auto add = [&](VTKEntityType type, const std::vector<gsc::GSCPoint2D>& points,
                         SketchRole role = SketchRole::Ordinary) {
        modeler.addSketchEntity(sketch, type, points, role);
    };
    add(VTKEntityType::LineSegment2D, {{-7, -4}, {7, -4}});
    add(VTKEntityType::Arc2D, {{7, -4}, {11, 0}, {7, 4}});
    add(VTKEntityType::LineSegment2D, {{7, 4}, {-7, 4}});
    add(VTKEntityType::Arc2D, {{-7, 4}, {-11, 0}, {-7, -4}});
    add(VTKEntityType::Arc2D, {{9, 0}, {5, 0}, {9, 0}});
    add(VTKEntityType::Ellipse2D, {{-4, 0}, {0, 0}, {-4, 2}});
    add(VTKEntityType::LineSegment2D, {{-13, 0}, {13, 0}}, SketchRole::Construction);
    add(VTKEntityType::Spline2D, {{-9, -6}, {-4, -7.5}, {2, -6}, {9, -7.5}}, SketchRole::Reference);
    add(VTKEntityType::Point2D, {{7, 0}});
    add(VTKEntityType::Point2D, {{-4, 0}});
    return sketch;
}

Ids addDatums(Modeler& modeler)
{
    const auto at = [](double x, double y, double z) { return datumPlace + Point{x, y, z}; };
    return {modeler.addDatumPoint(at(3, -2, 7)), modeler.addDatumAxis(at(0, 0, -2), at(0, 0, 11)),
            modeler.addDatumPlane({at(-5, -5, 3), at(5, -5, 3), at(5, 5, 3), at(-5, 5, 3)})};
}

void addConnections(Fixtures& make, Modeler& modeler, Sample& sample)
{
    sample.tie = modeler.addTie(make.edgeAt(sample.floor, tiePlace - Point{5, 0, 0}), {sample.wall});
    const int top = make.faceAt(sample.cells, cellsPlace + Point{3, 0, 6});
    const Point onFront = cellsPlace + Point{-3, -4, 3};
    sample.seedPoints = {modeler.addHardPoint(top, sample.pointBody),
                         modeler.addHardPoint(make.faceAt(sample.cells, onFront), onFront)};
}

} // namespace

Sample openSample(Application& application)
{
    Fixtures make(application.core());
    Modeler& modeler = application.core().modeler();
    Sample sample;
    addSolids(make, sample);
    addSurfaces(make, sample);
    addCurves(make, sample);
    addConnections(make, modeler, sample);
    sample.datums = addDatums(modeler);
    sample.sketch = addSketch(modeler);

    if (const QEFResult_22_3 result = application.open(); !result.isOk())
        throw std::runtime_error("cannot open the sample: " + plugin::geometry::GeomMessage{result}.describe());
    application.session().showSketch(sample.sketch);
    if (const appfw::EntityPtr column = application.entity(sample.column))
        application.display().scene().showMarkers(column, column->getEntityReference());
    return sample;
}

} // namespace kvr::zolt::host
