// How the edges of bodies are told apart: by topology colouring, and with or without their sub-edges.
#include "lumivane/model/geomdisplaymodel.h"

#include "ddm/datamanager.h"
#include "geomutil/entitytypes.h"
#include "geomutil/errors.h"
#include "lumivane/bodies/geomdisplaybody.h"
#include "lumivane/model/modelsupport.h"

namespace kvr::zolt::plugin::geometry {
namespace {

using enum GeomPluginEntityType;

constexpr float coloredEdgeWidth = 5.0F;
constexpr int noLine = 0;

// Every kind of body that has edges.
const QEFSequence<int>& coloredBodyTypes()
{
    // Filled on the first call and then kept, so the registered type ids are asked for once.
    static const QEFSequence<int> typeIds = [] {
        QEFSequence<int> ids;
        for (const auto type :
             {Body, GeneralBody, SheetBody, WireBody, FacetGeneralBody, FacetSheetBody, FacetSolidBody, FacetWireBody})
            ids.append(GeomUtilGetRegisteredTypeId(type));
        return ids;
    }();
    return typeIds;
}

// A body that cannot be found, or whose query fails, counts as having no sub-edges.
bool carriesSubEdges(int bodyId, const QueryToolPtr& queryTool)
{
    bool flagged = false;
    const auto body = getGSCEntity<gsc::QEFIVTKBodyInterface>(bodyId, queryTool);
    return body && body->IsFlagged(flagged).isOk() && flagged;
}

} // namespace

// A missing display is an error even when nothing is registered, while an empty registry is a
// success that leaves the display alone. Switching off is done by setting a width of zero.
QEFResult_22_3 GeomDisplayModel::applyTopologyColoring(bool on)
{
    const auto display = getD3DDMgr();
    if (!display)
        return geomError(GEOM_ERR_GENERAL, "Error: Missing DisplayDataManager for topology coloring", noLine,
                         std::string(modelSourceFile));
    if (m_vtkIdRegistry.size() > 0)
        display->setTopologyColoring(coloredBodyTypes(), on ? coloredEdgeWidth : 0.0F);
    return {};
}

void GeomDisplayModel::setAlternateEdgeKinds(bool on)
{
    // Stored before the early returns, so the choice is kept even when there is no body to switch
    // now.
    m_alternateEdgeKinds = on;
    if (const auto session = getCoreSession()) {
        Ids flaggedBodies;
        session->GetFlaggedEntityList(flaggedBodies);
        // The session can rule out all bodies at once. Without a session each body is asked
        // instead.
        if (flaggedBodies.empty())
            return;
    }
    const QueryToolPtr queryTool = getGSCQueryToolFromGeomSession();
    if (!queryTool)
        return;

    Entities switched;
    for (const auto& [id, entity] : m_vtkIdRegistry.snapshot()) {
        auto* body = objectAs<GeomDisplayBody>(entity);
        try {
            if (!body || !carriesSubEdges(body->getVTKId(), queryTool))
                continue;
            // Listed before it is refreshed, so a body that fails halfway is still announced as
            // changed.
            switched.append(entity);
            body->applyAlternateEdgeKinds(on);
        } catch (...) {
            // One body that cannot be refreshed must not keep the others from switching.
        }
    }
    // One event covers all switched bodies.
    if (!switched.empty())
        notifyCumulatedEntityEvent(switched, CumulatedEventKind::Change);
}

} // namespace kvr::zolt::plugin::geometry
