#include "lumivane/datums/geomdisplaydatum.h"

#include "geomutil/errors.h"
#include "gsc/datum.h"
#include "lumivane/common/names.h"
#include "lumivane/common/primitives.h"
#include "lumivane/service/lumivane.h"

namespace kvr::zolt::plugin::geometry {
namespace {

using gsc::VTKEntityType;
using Result = QEFResult_22_3;

constexpr char sourceFile[] = "geomdisplaydatum.cpp";

constexpr float pointSize = 4;
constexpr float axisWidth = 1;
constexpr float planeOpacity = 0.5F;

constexpr PropertySheetColor pointSheetColor{
    GeomPluginEntityType::DatumPoint, Colors::White,
    "GeomDisplayDatum::getPropertSheetByProfile() is incorrectly called for a profile that is not its point", 308,
    sourceFile};

} // namespace

Result GeomDisplayDatum::initialize()
{
    m_name = numberedName(LocalizedName::Datum, m_vtkId);
    const Result result = loadCoreEntity();
    if (result.isOk())
        m_updateState = ddm::UpdateState::New;
    return result;
}

Result GeomDisplayDatum::getVTKIdFromReference(const EntityReference&, int& vtkId)
{
    vtkId = m_vtkId;
    return {};
}

Result GeomDisplayDatum::getDisplayProfiles(QEFSequence<EntityReference>& references,
                                            QEFSequence<ddm::DisplayProfileRecord>& profiles)
{
    const auto buildDatumProfile = [&](GeomPluginEntityType type, ddm::DisplayProfileRecord profile) {
        references.append(profileReference(type, m_vtkId));
        profiles.append(std::move(profile));
        return Result();
    };

    switch (m_vtkType) {
    case VTKEntityType::DatumPoint:
        return buildDatumProfile(GeomPluginEntityType::DatumPoint, pointProfile(ddm::MarkerType::Point, pointSize));
    case VTKEntityType::DatumAxis:
        return buildDatumProfile(GeomPluginEntityType::DatumAxis, lineProfile(axisWidth));
    case VTKEntityType::DatumPlane:
        return buildDatumProfile(GeomPluginEntityType::DatumPlane, triangleProfile());
    default:
        return geomError(Result::NotImplemented, "Error: Incorrect Body type for DisplayProfile.", 159, sourceFile);
    }
}

Result GeomDisplayDatum::getTessellation(QEFSequence<QEFFloat3>& points)
{
    clearTessellation();
    switch (m_vtkType) {
    case VTKEntityType::DatumPoint:
        return m_gscEntity ? appendDatumPoint(points) : Result();
    case VTKEntityType::DatumAxis:
        return m_gscEntity ? appendAxisPoints(points) : Result();
    case VTKEntityType::DatumPlane:
        return m_gscEntity ? appendPlaneCorners(points) : Result();
    default:
        return geomError(Result::NotImplemented, "Error: Incorrect Body type for tessellation.", 198, sourceFile);
    }
}

void GeomDisplayDatum::clearTessellation()
{
    m_pointIndices.clear();
    m_lineIndices.clear();
    m_triangleIndices.clear();
}

Result GeomDisplayDatum::appendDatumPoint(QEFSequence<QEFFloat3>& points)
{
    gsc::GSCPointStruct position;
    const Result result = strictCast<gsc::QEFIGSCDatumPointInterface>(m_gscEntity)->GetPoint(position);
    if (result.isOk())
        m_pointIndices = appendPoint(points, position).indices();
    return result;
}

Result GeomDisplayDatum::appendAxisPoints(QEFSequence<QEFFloat3>& points)
{
    const auto axis = strictCast<gsc::QEFIGSCDatumAxisInterface>(m_gscEntity);
    gsc::GSCPointStruct ends[2];
    Result result =
        ShowGSCError(axis->GetStartPoint(ends[0]), "spDatumAxis->GetStartPoint(refAxisPoint)", sourceFile, 470);
    if (result.isOk())
        result = ShowGSCError(axis->GetEndPoint(ends[1]), "spDatumAxis->GetEndPoint(refAxisPoint)", sourceFile, 479);
    if (result.isOk())
        m_lineIndices = appendPoints(points, ends).indices();
    return result;
}

Result GeomDisplayDatum::appendPlaneCorners(QEFSequence<QEFFloat3>& points)
{
    const auto plane = strictCast<gsc::QEFIGSCDatumPlaneInterface>(m_gscEntity);
    QEFSequence<gsc::GSCPointStruct> corners;
    const Result result =
        ShowGSCError(plane->GetCornerPoints(corners), "spDatumPlane->GetCornerPoints(pointlist)", sourceFile, 511);
    if (result.isOk() && corners.size() == 4) {
        const int first = appendPoints(points, corners).first;
        m_triangleIndices = {first, first + 1, first + 3, first + 1, first + 2, first + 3};
    }
    return result;
}

Result GeomDisplayDatum::getPointPrimitives(const EntityReference& profile, int& primitiveCount,
                                            int& pointsPerPrimitive, QEFSequence<int>& indices,
                                            ddm::DisplayAttributeValue& style)
{
    if (!isOfType(profile.typeId, GeomPluginEntityType::DatumPoint))
        return Result::notImplemented();
    primitiveCount = static_cast<int>(m_pointIndices.size());
    pointsPerPrimitive = 1;
    indices.appendAll(m_pointIndices);
    style.rgb = Colors::White;
    return {};
}

Result GeomDisplayDatum::getPrimitives(const EntityReference& profile, int& primitiveCount,
                                       QEFSequence<int>& elementCounts, QEFSequence<int>& indices,
                                       ddm::DisplayAttributeValue& style)
{
    const auto deliver = [&](const QEFSequence<int>& ownIndices, int elementCount) {
        indices = ownIndices;
        primitiveCount = ownIndices.empty() ? 0 : 1;
        if (primitiveCount > 0)
            elementCounts.append(elementCount);
        return Result();
    };

    if (isOfType(profile.typeId, GeomPluginEntityType::DatumAxis) && m_gscEntity) {
        style.rgb = Colors::Cyan;
        return deliver(m_lineIndices, 1);
    }
    if (isOfType(profile.typeId, GeomPluginEntityType::DatumPlane)) {
        style.rgb = Colors::Black;
        style.opacity = planeOpacity;
        style.drawFlags |= constructionDrawFlag;
        return deliver(m_triangleIndices, 2);
    }
    return Result::notImplemented();
}

Result GeomDisplayDatum::getPropertSheetByProfile(int typeId, int, ddm::DisplayAttributeValue& style)
{
    return pointSheetColor.applyTo(style, typeId);
}

} // namespace kvr::zolt::plugin::geometry
