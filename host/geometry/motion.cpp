#include "host/geometry/motion.h"

namespace kvr::zolt::host::brep {
namespace {

// Meshes are kept in single precision, which at this distance from the origin resolves no better than 0.06.
constexpr double longestShift = 1e6;

const gsc::GSCMatrix& requireWithinReach(const gsc::GSCMatrix& matrix)
{
    if (length(column(matrix, 3)) > longestShift)
        throw GeometryError("a body cannot be moved by more than 1000000");
    return matrix;
}

// How far from the origin the data's geometry reaches.
double reachOf(const Data& data)
{
    const auto farthest = [](const gsc::GSCFloatPointList& triples, const Placing& placing) {
        double reach = 0;
        for (const QEFFloat3& triple : triples)
            reach = std::max(reach, length(transformPoint(placing.matrix(), toDouble3(triple))));
        return reach;
    };
    if (const auto* point = std::get_if<PointData>(&data))
        return length(point->position);
    if (const auto* edge = std::get_if<EdgeData>(&data))
        return farthest(edge->polyline(), edge->placing);
    if (const auto* body = std::get_if<BodyData>(&data))
        return farthest(body->points, body->placing);
    return 0;
}

// Many moves, each short enough, can take a body as far as one long move. A body that is out there already may come
// back.
void requireWithinReach(const Data& moved, const Data& original)
{
    const double reach = reachOf(moved);
    if (!(reach <= longestShift || reach <= reachOf(original)))
        throw GeometryError("a body cannot be moved to beyond 1000000 from the origin");
}

template <class Transform>
void transformAll(gsc::GSCFloatPointList& triples, const gsc::GSCMatrix& matrix, Transform transform)
{
    for (QEFFloat3& triple : triples.edit())
        triple = toFloat3(transform(matrix, toDouble3(triple)));
}

} // namespace

const gsc::GSCMatrix& requireRigid(const gsc::GSCMatrix& matrix)
{
    const Point x = column(matrix, 0), y = column(matrix, 1);
    const double error = std::abs(length(x) - 1) + std::abs(length(y) - 1) + std::abs(dot(x, y)) +
                         length(cross(x, y) - column(matrix, 2));
    if (!(error < linearTolerance) || !std::isfinite(length(column(matrix, 3))))
        throw GeometryError("only a rigid motion can place geometry");
    return matrix;
}

Motion::Motion(const gsc::GSCMatrix& matrix)
    : m_matrix(requireRigid(requireWithinReach(matrix))), m_moveShape(kernel::motionOf(matrix))
{}

Data Motion::operator()(const Data& data) const
{
    Data result = moved(data);
    requireWithinReach(result, data);
    return result;
}

Data Motion::moved(Data data) const
{
    if (m_matrix == gsc::identityMatrix)
        return data;
    if (auto* point = std::get_if<PointData>(&data)) {
        point->position = transformPoint(m_matrix, point->position);
    } else if (auto* edge = std::get_if<EdgeData>(&data)) {
        if (edge->placing.isIdentity()) {
            gsc::GSCFloatPointList polyline = edge->polyline();
            transformAll(polyline, m_matrix, transformPoint);
            *edge = EdgeData(m_moveShape(edge->heldShape()), std::move(polyline));
        } else {
            edge->placing = moved(edge->placing);
        }
    } else if (auto* face = std::get_if<FaceData>(&data)) {
        if (face->placing.isIdentity())
            *face = FaceData(m_moveShape(face->heldShape()), face->facets());
        else
            face->placing = moved(face->placing);
    } else if (auto* body = std::get_if<BodyData>(&data)) {
        if (body->placing.isIdentity()) {
            transformAll(body->points, m_matrix, transformPoint);
            transformAll(body->normals, m_matrix, transformDirection);
        } else {
            body->placing = moved(body->placing);
        }
    }
    return data;
}

// What a file places is shared with the other placements of its part, and not copied to be moved: its placing is, with
// its shapes' location, which this motion moves as it moves the shapes that it meets.
// What is in model coordinates has nothing to share, and is moved where it is, to be handed out as it is held.
Placing Motion::moved(const Placing& placing) const
{
    auto [found, fresh] = m_placings.try_emplace(placing.key());
    if (fresh)
        found->second = {placing, placing.followedBy(m_matrix, m_moveShape)};
    return found->second.second;
}

} // namespace kvr::zolt::host::brep
