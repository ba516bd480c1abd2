// How a body comes by its colour: from the core when it has one there, else chosen and written back.
#include "lumivane/bodies/geomdisplaybody.h"

#include "geomutil/errors.h"
#include "geomutil/options.h"
#include "lumivane/common/coreaccess.h"

#include <limits>

namespace kvr::zolt::plugin::geometry {

namespace {

using gsc::VTKEntityType;

// Stands for a colour on which the body and the core disagree.
constexpr int mixedColor = std::numeric_limits<int>::min() + 1;

// Files of version 0 hold no colours, and their bodies keep the plain look they had.
bool isOpeningOldFile()
{
    return GeomMacro::isFileOpening() && GeomMacro::getOpenedDBVersion() == 0;
}

// As std::abs, but defined for the smallest int too.
int magnitude(int color)
{
    return static_cast<int>(std::abs(std::int64_t{color}));
}

} // namespace

bool GeomDisplayBody::initializeFromGeometry(ColorMode mode)
{
    Result result;
    bool mayAssign = mode != ColorMode::Read;
    if (mode != ColorMode::Assign && !readColorFromCore().isOk()) {
        result = showResult(readColorFromFirstChild(), Severity::Trace);
        mayAssign = mayAssign || (!result.isOk() && isOpeningOldFile());
    }
    if (mayAssign && m_color == noColor)
        result = showResult(GeomOptionValuManager::getAutoColorOption() ? assignAutoColor() : assignInstanceColor(),
                            Severity::Trace);
    return result.isOk();
}

QEFResult_22_3 GeomDisplayBody::readColorFromCore()
{
    const auto coreBody = getGSCEntity<gsc::QEFIVTKTopologyEntityInterface>(m_vtkId);
    if (!coreBody)
        return geomError(GEOM_ERR_GEOMETRY_MISSING);
    gsc::GSCColor color;
    const Result result = coreBody->GetColor(color);
    if (result.isOk())
        mergeColor(color);
    return result;
}

// Imported wires and points often carry their colour on the edge or the vertex.
QEFResult_22_3 GeomDisplayBody::readColorFromFirstChild()
{
    Result result = geomError(GEOM_ERR_UNSUPPORTED_KIND);
    const bool isWire = gsc::isWireBody(m_bodyKind);
    const bool hasColoredChildren = isWire || m_bodyKind == VTKEntityType::AcornBody;
    if (!hasColoredChildren && BodyKind::find(m_bodyKind))
        return result;

    Ids childIds;
    if (const auto queryTool = getQueryTool(); queryTool && hasColoredChildren)
        result = ShowGSCError(queryTool->GSCGetVTKTopologyChildren(
                                  m_vtkId, isWire ? VTKEntityType::Edge : VTKEntityType::Vertex, childIds),
                              "spGSCQueryTool->GSCGetVTKTopologyChildren(m_vtkId, childType, childVtkIdList)",
                              sourceFile, noLine);

    const bool hasChild = result.isOk() && !childIds.empty();
    if (const auto child = hasChild ? getGSCEntity<gsc::QEFIVTKTopologyEntityInterface>(childIds.front()) : nullptr) {
        gsc::GSCColor color;
        result = child->GetColor(color);
        if (result.isOk())
            mergeColor(color);
        else if (m_color != noColor)
            setColor(mixedColor);
    }
    return m_color == noColor ? geomError(GEOM_ERR_NO_COLOR, m_vtkId) : result;
}

void GeomDisplayBody::mergeColor(gsc::GSCColor color)
{
    if (m_color != color.packed())
        setColor(m_color == noColor ? color.packed() : mixedColor);
}

QEFResult_22_3 GeomDisplayBody::assignAutoColor()
{
    if (!m_displayModel)
        return Result::notImplemented();
    if (isOpeningOldFile())
        return applyDefaultColor();
    if (m_color != noColor)
        return Result::notImplemented();

    const int color = m_displayModel->getPartColorIndex();
    if (color != noColor)
        return adoptColor(color);
    const Result result = storeKindColor(color);
    return result.isOk() ? geomError(GEOM_ERR_UNSUPPORTED_KIND) : result;
}

QEFResult_22_3 GeomDisplayBody::assignColor(int color)
{
    if (m_color != noColor || isOpeningOldFile())
        return applyDefaultColor();
    if (!m_displayModel || !getGSCEntity(m_vtkId))
        return Result::notImplemented();
    return adoptColor(magnitude(color));
}

QEFResult_22_3 GeomDisplayBody::assignInstanceColor()
{
    if (m_color != noColor || isOpeningOldFile())
        return applyDefaultColor();
    const auto coreBody = getGSCEntity<gsc::QEFIVTKTopologyEntityInterface>(m_vtkId);
    if (!m_displayModel || !coreBody)
        return Result::notImplemented();
    Ids partIds;
    if (Result result = coreBody->GetParents(partIds); partIds.empty())
        return result;

    int color = noColor;
    getInstanceIntAttribute("color", color);
    if (color == noColor)
        getInstanceIntAttribute("currentcolor", color);
    return adoptColor(magnitude(color));
}

// The core is not told, so that the file stays as it was.
QEFResult_22_3 GeomDisplayBody::applyDefaultColor()
{
    if (m_color != noColor || !m_displayModel)
        return {};
    const int color = (m_bodyKind == VTKEntityType::AcornBody ? Colors::PointBody : Colors::Body).packed();
    const Result result = storeKindColor(color);
    return result.isOk() ? setColor(color) : result;
}

QEFResult_22_3 GeomDisplayBody::applyColor(int color)
{
    setColor(color);
    m_bodyColor = ddm::Rgb::fromPacked(color);
    return writeCoreColor(m_vtkId, color);
}

QEFResult_22_3 GeomDisplayBody::adoptColor(int color)
{
    if (Result result = storeKindColor(color); !result.isOk())
        return result;
    setColor(color);
    return writeCoreColor(m_vtkId, color);
}

QEFResult_22_3 GeomDisplayBody::storeKindColor(int color)
{
    if (!BodyKind::find(m_bodyKind))
        return geomError(GEOM_ERR_UNSUPPORTED_KIND);
    (m_bodyKind == VTKEntityType::AcornBody ? m_vertexColor : m_bodyColor) = ddm::Rgb::fromPacked(color);
    return {};
}

} // namespace kvr::zolt::plugin::geometry
