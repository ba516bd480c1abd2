// The healer of the discrete model: Open CASCADE's steps, with the search of a face of many loops done in one pass.
#include "host/geometry/kernel/meshhealing.h"

#include "host/geometry/kernel/occt.h"

#include <BRepMesh_EdgeDiscret.hxx>
#include <BRepMesh_FaceChecker.hxx>
#include <BRepMesh_GeomTool.hxx>
#include <BRepMesh_ModelHealer.hxx>
#include <Bnd_Box2d.hxx>
#include <IMeshData_Edge.hxx>
#include <IMeshData_Face.hxx>
#include <IMeshData_Model.hxx>
#include <IMeshData_PCurve.hxx>
#include <IMeshData_Wire.hxx>
#include <IMeshTools_Parameters.hxx>
#include <OSD_Parallel.hxx>
#include <Precision.hxx>
#include <gp_Vec2d.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace kvr::zolt::host::kernel {
namespace {

using Faces = std::vector<IMeshData::IFaceHandle>;
using Edges = Handle(IMeshData::MapOfIEdgePtr);

// Some of a model's faces, and all its edges, for Open CASCADE's healer to go over.
class PartOfModel : public IMeshData_Model
{
public:
    PartOfModel(const Handle(IMeshData_Model) & model, const Faces& faces)
        : IMeshData_Model(model->GetShape()), m_model(model), m_faces(faces)
    {}

    Standard_Real GetMaxSize() const override { return m_model->GetMaxSize(); }
    Standard_Integer FacesNb() const override { return Standard_Integer(m_faces.size()); }
    const IMeshData::IFaceHandle& AddFace(const TopoDS_Face& face) override { return m_model->AddFace(face); }
    const IMeshData::IFaceHandle& GetFace(const Standard_Integer index) const override { return m_faces[index]; }
    Standard_Integer EdgesNb() const override { return m_model->EdgesNb(); }
    const IMeshData::IEdgeHandle& AddEdge(const TopoDS_Edge& edge) override { return m_model->AddEdge(edge); }
    const IMeshData::IEdgeHandle& GetEdge(const Standard_Integer index) const override
    {
        return m_model->GetEdge(index);
    }

private:
    const Handle(IMeshData_Model) m_model;
    const Faces& m_faces;
};

// Closes the gaps between the edges of each loop of these faces, as Open CASCADE's healer does before it searches a
// face. It searches no face that is marked as failed, so marked beforehand they are only closed; one whose closing
// throws stays marked, as the healer leaves it, and keeps its deflection, which the closing sets last.
void closeLoops(const Handle(IMeshData_Model) & model, const Faces& faces, const IMeshTools_Parameters& parameters)
{
    constexpr double unset = -1;
    std::vector<double> deflections;
    std::vector<bool> failed;
    for (const IMeshData::IFaceHandle& face : faces) {
        deflections.push_back(face->GetDeflection());
        failed.push_back(face->IsSet(IMeshData_Failure));
        face->SetDeflection(unset);
        face->SetStatus(IMeshData_Failure);
    }
    const Handle(BRepMesh_ModelHealer) healer = new BRepMesh_ModelHealer;
    healer->Perform(new PartOfModel(model, faces), parameters, Message_ProgressRange());
    for (std::size_t i = 0; i < faces.size(); ++i) {
        if (faces[i]->GetDeflection() == unset)
            faces[i]->SetDeflection(deflections[i]);
        else if (!failed[i])
            faces[i]->UnsetStatus(IMeshData_Failure);
    }
}

// Open CASCADE's search of a face: its segments against those of its own loop and of every later loop.
Edges searchEveryPair(const IMeshData::IFaceHandle& face, const IMeshTools_Parameters& parameters)
{
    BRepMesh_FaceChecker checker(face, parameters);
    return checker.Perform() ? Edges() : checker.GetIntersectingEdges();
}

struct Segment
{
    IMeshData::IEdgePtr edge;
    const gp_Pnt2d* from;
    const gp_Pnt2d* to;
    int loop;
    Bnd_Box2d box;
};

// A face's segments in the order of Open CASCADE's search: loop by loop, edge by edge along each.
std::vector<Segment> segmentsOf(const IMeshData::IFaceHandle& face)
{
    std::vector<Segment> segments;
    for (int loop = 0; loop < face->WiresNb(); ++loop) {
        const IMeshData::IWireHandle& wire = face->GetWire(loop);
        for (int i = 0; i < wire->EdgesNb(); ++i) {
            const IMeshData::IEdgePtr& edge = wire->GetEdge(i);
            const IMeshData::IPCurveHandle& curve = edge->GetPCurve(face.get(), wire->GetEdgeOrientation(i));
            for (int point = 1; point < curve->ParametersNb(); ++point) {
                Segment segment{edge, &curve->GetPoint(point - 1), &curve->GetPoint(point), loop, {}};
                segment.box.Add(*segment.from);
                segment.box.Add(*segment.to);
                segment.box.Enlarge(Precision::Confusion());
                segments.push_back(segment);
            }
        }
    }
    return segments;
}

// Whether segment `query` crosses segment `other` as Open CASCADE's search takes it: inside both, at more than a few
// degrees, where a smaller angle is a loop running along itself; and, within one loop, enclosing more than `speck`
// on the way along the loop from `query` up to `other`.
bool crosses(const std::vector<Segment>& segments, std::size_t query, std::size_t other, double speck)
{
    constexpr double leastAngle = 5 * M_PI / 180;
    const Segment& a = segments[query];
    const Segment& b = segments[other];
    gp_Pnt2d at;
    if (BRepMesh_GeomTool::IntSegSeg(a.from->XY(), a.to->XY(), b.from->XY(), b.to->XY(), Standard_False, Standard_False,
                                     at) != BRepMesh_GeomTool::Cross)
        return false;
    if (std::abs(gp_Vec2d(a.from->XY(), a.to->XY()).Angle(gp_Vec2d(b.from->XY(), b.to->XY()))) < leastAngle)
        return false;
    if (a.loop != b.loop)
        return true;
    gp_XY previous(0, 0);
    double area = 0;
    for (std::size_t i = query; i < other; ++i) {
        const gp_XY next = segments[i].to->XY() - at.XY();
        if (next.SquareModulus() < gp::Resolution())
            continue;
        if (previous.SquareModulus() > gp::Resolution())
            area += previous ^ next;
        previous = next;
    }
    return !(std::abs(area / 2) < speck);
}

// The same search as Open CASCADE's, over a grid of the segments' bounds with cells about a segment wide, so that
// only segments whose bounds meet are tried, each pair once, in the cell of the corner where their bounds meet.
// Nothing when it finds two loops crossing, whose healing it leaves to Open CASCADE's search, or when the grid or its
// pairs would outgrow a bound linear in the segments.
std::optional<Edges> searchByGrid(const IMeshData::IFaceHandle& face)
{
    const std::vector<Segment> segments = segmentsOf(face);
    const std::size_t count = segments.size();
    Edges crossing;
    if (count == 0)
        return crossing;
    std::vector<std::array<double, 4>> bounds(count); // least x and y, greatest x and y
    std::array<double, 4> all{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    double widths = 0;
    for (std::size_t i = 0; i < count; ++i) {
        auto& [left, bottom, right, top] = bounds[i];
        segments[i].box.Get(left, bottom, right, top);
        if (!std::isfinite(left) || !std::isfinite(bottom) || !std::isfinite(right) || !std::isfinite(top))
            return std::nullopt;
        all = {std::min(all[0], left), std::min(all[1], bottom), std::max(all[2], right), std::max(all[3], top)};
        widths += std::max(right - left, top - bottom);
    }
    const double width = all[2] - all[0];
    const double height = all[3] - all[1];
    const double n = double(count);
    double side = std::max({widths / n, std::sqrt(width * height / n), (width + height) / n});
    if (!std::isfinite(side))
        return std::nullopt;
    if (!(side > 0))
        side = 1;
    const std::size_t columns = std::size_t(width / side) + 1;
    const std::size_t rows = std::size_t(height / side) + 1;
    const std::size_t cells = columns * rows;
    if (cells > 4 * count + 16)
        return std::nullopt;
    const auto column = [&](double x) { return std::min(std::size_t((x - all[0]) / side), columns - 1); };
    const auto row = [&](double y) { return std::min(std::size_t((y - all[1]) / side), rows - 1); };

    // The segments of each cell, cell by cell.
    std::vector<std::size_t> starts(cells + 1, 0);
    const auto forEachCell = [&](std::size_t i, auto visit) {
        const auto& [left, bottom, right, top] = bounds[i];
        for (std::size_t y = row(bottom); y <= row(top); ++y)
            for (std::size_t x = column(left); x <= column(right); ++x)
                visit(y * columns + x);
    };
    std::size_t entries = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto& [left, bottom, right, top] = bounds[i];
        entries += (row(top) - row(bottom) + 1) * (column(right) - column(left) + 1);
        if (entries > 16 * count + 1024)
            return std::nullopt;
        forEachCell(i, [&](std::size_t cell) { ++starts[cell + 1]; });
    }
    for (std::size_t cell = 0; cell < cells; ++cell)
        starts[cell + 1] += starts[cell];
    std::vector<std::size_t> members(entries);
    std::vector<std::size_t> filled(starts.begin(), starts.end() - 1);
    for (std::size_t i = 0; i < count; ++i)
        forEachCell(i, [&](std::size_t cell) { members[filled[cell]++] = i; });

    // As Open CASCADE's search, within twice the face's deflection.
    const double tolerance = 2 * face->GetDeflection();
    const double speck = M_PI * tolerance * tolerance;
    const std::size_t pairBound = 64 * count + 4096;
    std::size_t pairs = 0;
    for (std::size_t cell = 0; cell < cells; ++cell) {
        for (std::size_t m = starts[cell]; m < starts[cell + 1]; ++m) {
            for (std::size_t k = m + 1; k < starts[cell + 1]; ++k) {
                if (++pairs > pairBound)
                    return std::nullopt;
                const std::size_t first = std::min(members[m], members[k]);
                const std::size_t second = std::max(members[m], members[k]);
                const auto& one = bounds[first];
                const auto& other = bounds[second];
                if (row(std::max(one[1], other[1])) * columns + column(std::max(one[0], other[0])) != cell ||
                    segments[first].box.IsOut(segments[second].box))
                    continue;
                if (segments[first].loop != segments[second].loop) {
                    if (crosses(segments, first, second, speck))
                        return std::nullopt;
                    continue;
                }
                // Open CASCADE tries a pair of one loop both ways round.
                for (const auto& [query, found] : {std::pair{first, second}, std::pair{second, first}}) {
                    if (!crosses(segments, query, found, speck))
                        continue;
                    if (crossing.IsNull())
                        crossing = new IMeshData::MapOfIEdgePtr;
                    crossing->Add(segments[query].edge);
                    crossing->Add(segments[found].edge);
                }
            }
        }
    }
    return crossing;
}

// Open CASCADE's healer, step by step, with each face of many loops searched by the grid first.
class Healing
{
public:
    Healing(const Handle(IMeshData_Model) & model, const IMeshTools_Parameters& parameters, int manyLoops)
        : m_model(model), m_parameters(parameters), m_manyLoops(manyLoops)
    {
        // The least size of a segment, as the healer sets it before it discretises edges finer.
        m_parameters.MinSize = Precision::Confusion();
        for (int i = 0; i < model->FacesNb(); ++i)
            m_found.Bind(model->GetFace(i).get(), Edges());
    }

    void run()
    {
        Faces faces;
        for (int i = 0; i < m_model->FacesNb(); ++i)
            faces.push_back(m_model->GetFace(i));
        heal(faces);
        // The edges of crossing segments are discretised finer, and each face that they bound is healed again, a few
        // times over. A face that still crosses itself fails.
        constexpr int rounds = 5;
        IMeshData::MapOfIEdgePtr edges;
        for (int round = 0; round < rounds && takeFound(edges); ++round) {
            OSD_Parallel::ForEach(
                edges.cbegin(), edges.cend(), [this](const IMeshData::IEdgePtr& edge) { refine(edge); },
                !(m_parameters.InParallel && edges.Size() > 1), edges.Size());
            IMeshData::MapOfIFacePtr bounded;
            for (IMeshData::MapOfIEdgePtr::Iterator edge(edges); edge.More(); edge.Next())
                for (int i = 0; i < edge.Value()->PCurvesNb(); ++i)
                    bounded.Add(edge.Value()->GetPCurve(i)->GetFace());
            Faces again;
            for (IMeshData::MapOfIFacePtr::Iterator face(bounded); face.More(); face.Next())
                again.push_back(face.Value());
            heal(again);
            edges.Clear();
        }
        for (IMeshData::DMapOfIFacePtrsMapOfIEdgePtrs::Iterator face(m_found); face.More(); face.Next()) {
            if (!face.Value().IsNull()) {
                face.Key()->SetStatus(IMeshData_SelfIntersectingWire);
                face.Key()->SetStatus(IMeshData_Failure);
            }
        }
    }

private:
    void heal(const Faces& faces)
    {
        for (const IMeshData::IFaceHandle& face : faces)
            m_found.ChangeFind(face.get()).Nullify();
        closeLoops(m_model, faces, m_parameters);
        OSD_Parallel::For(
            0, Standard_Integer(faces.size()), [&](Standard_Integer i) { search(faces[i]); },
            !(m_parameters.InParallel && faces.size() > 1));
    }

    void search(const IMeshData::IFaceHandle& face)
    {
        if (face->IsSet(IMeshData_Failure))
            return;
        const bool searched = locally([&] {
            std::optional<Edges> crossing;
            if (face->WiresNb() >= m_manyLoops)
                crossing = searchByGrid(face);
            if (!crossing)
                crossing = searchEveryPair(face, m_parameters);
            if (crossing->IsNull())
                *crossing = twoTinyEdges(face);
            m_found.ChangeFind(face.get()) = *crossing;
        });
        if (!searched)
            face->SetStatus(IMeshData_Failure);
    }

    // A face of one loop of two edges of a segment each is all but degenerate, and the healer discretises them finer.
    static Edges twoTinyEdges(const IMeshData::IFaceHandle& face)
    {
        if (face->WiresNb() != 1)
            return {};
        const IMeshData::IWireHandle& wire = face->GetWire(0);
        if (wire->EdgesNb() != 2)
            return {};
        for (int i = 0; i < 2; ++i)
            if (wire->GetEdge(i)->GetPCurve(face.get(), wire->GetEdgeOrientation(i))->ParametersNb() != 2)
                return {};
        Edges edges = new IMeshData::MapOfIEdgePtr;
        edges->Add(wire->GetEdge(0));
        edges->Add(wire->GetEdge(1));
        return edges;
    }

    // Takes the edges found crossing on every face.
    bool takeFound(IMeshData::MapOfIEdgePtr& edges)
    {
        for (IMeshData::DMapOfIFacePtrsMapOfIEdgePtrs::Iterator face(m_found); face.More(); face.Next()) {
            if (!face.Value().IsNull()) {
                edges.Unite(*face.Value());
                face.ChangeValue().Nullify();
            }
        }
        return !edges.IsEmpty();
    }

    // Discretises the edge again at a third of its deflection.
    void refine(const IMeshData::IEdgePtr& pointer) const
    {
        const IMeshData::IEdgeHandle edge = pointer;
        edge->Clear(Standard_True);
        edge->SetDeflection(std::max(edge->GetDeflection() / 3, Precision::Confusion()));
        const IMeshData::IPCurveHandle& curve = edge->GetPCurve(0);
        const IMeshData::IFaceHandle face = curve->GetFace();
        const Handle(IMeshTools_CurveTessellator) tessellator =
            BRepMesh_EdgeDiscret::CreateEdgeTessellator(edge, curve->GetOrientation(), face, m_parameters);
        BRepMesh_EdgeDiscret::Tessellate3d(edge, tessellator, Standard_False);
        BRepMesh_EdgeDiscret::Tessellate2d(edge, Standard_False);
    }

    const Handle(IMeshData_Model) m_model;
    IMeshTools_Parameters m_parameters;
    const int m_manyLoops;
    IMeshData::DMapOfIFacePtrsMapOfIEdgePtrs m_found; // the edges found crossing, by face
};

class HealerByLoops : public IMeshTools_ModelAlgo
{
public:
    explicit HealerByLoops(int manyLoops) : m_manyLoops(manyLoops) {}

protected:
    Standard_Boolean performInternal(const Handle(IMeshData_Model) & model, const IMeshTools_Parameters& parameters,
                                     const Message_ProgressRange& progress) override
    {
        if (model.IsNull())
            return Standard_False;
        bool manyLoops = false;
        for (int i = 0; i < model->FacesNb() && !manyLoops; ++i)
            manyLoops = model->GetFace(i)->WiresNb() >= m_manyLoops;
        if (!manyLoops) {
            const Handle(BRepMesh_ModelHealer) healer = new BRepMesh_ModelHealer;
            return healer->Perform(model, parameters, progress);
        }
        Healing(model, parameters, m_manyLoops).run();
        return Standard_True;
    }

private:
    const int m_manyLoops;
};

} // namespace

Handle(IMeshTools_ModelAlgo) healerByLoops(int manyLoops)
{
    return new HealerByLoops(manyLoops);
}

} // namespace kvr::zolt::host::kernel
