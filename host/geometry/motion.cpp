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

Data Motion::operator()(Data data) const
{
    if (m_matrix == gsc::identityMatrix)
        return data;
    if (auto* point = std::get_if<PointData>(&data)) {
        point->position = transformPoint(m_matrix, point->position);
    } else if (auto* edge = std::get_if<EdgeData>(&data)) {
        edge->shape = m_moveShape(edge->shape);
        transformAll(edge->polyline, m_matrix, transformPoint);
    } else if (auto* face = std::get_if<FaceData>(&data)) {
        face->shape = m_moveShape(face->shape);
    } else if (auto* body = std::get_if<BodyData>(&data)) {
        transformAll(body->points, m_matrix, transformPoint);
        transformAll(body->normals, m_matrix, transformDirection);
    }
    return data;
}

} // namespace kvr::zolt::host::brep
