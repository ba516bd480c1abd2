/*
 * Makes a marker from a reference whose private id is the carrier's, and yields null when no
 * display model is found for it.
 */
#include "lumivane/markers/markermanager.h"

#include "lumivane/markers/geomdisplaymarker.h"

namespace kvr::zolt::plugin::geometry {

appfw::EntityPtr makeMarker(generated::LumivaneCommon& maker, const GeomSessionPtr& session,
                            const EntityReference& reference)
{
    const DisplayModelPtr model = session ? session->getDisplayModelForId(reference.privateId) : nullptr;
    if (!model)
        return {};

    const QEFIService object = maker.createGeomDisplayMarker(model, reference.privateId);
    auto& marker = dynamic_cast<GeomDisplayMarker&>(*object);
    // Both ids must be set before initialize asks the session for the place.
    marker.setSubId(reference.subId);
    marker.setTypeId(reference.typeId);
    marker.initialize();
    return &marker.entity();
}

} // namespace kvr::zolt::plugin::geometry
