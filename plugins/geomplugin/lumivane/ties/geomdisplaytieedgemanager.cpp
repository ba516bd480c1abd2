/*
 * Looks up the display object of a single tie by the id in its reference, directly in the display
 * model and without a detour through the object model. The constructor gives the shared connection
 * manager the type tag and the command settings for ties.
 */
#include "lumivane/ties/geomdisplaytieedgemanager.h"

namespace kvr::zolt::plugin::geometry {
namespace {

constexpr ConnectionCommands commands{.subject = ConnectionCommands::Subject::Ties,
                                      .file = "geomdisplaytieedgemanager.cpp",
                                      .deleteLine = 180,
                                      .undoLine = 102,
                                      .redoLine = 56};

} // namespace

GeomDisplayTieEdgeManager::GeomDisplayTieEdgeManager(QEFIFactoryAccess* factoryAccess)
    : ConnectionManager(factoryAccess, "TIEEDGE", ManagerTraits::Attached, commands)
{}

appfw::EntityPtr GeomDisplayTieEdgeManager::getInterfaceForEntity(const EntityReference& reference,
                                                                  std::string& interfaceName)
{
    interfaceName.clear();
    const DisplayModelPtr model = sessionTools().displayModel;
    // The interface name is already cleared here, so a missing model or an id of 0 leaves the
    // caller with an empty name and a null entity.
    if (!model || reference.privateId == 0)
        return {};
    appfw::EntityPtr tieEdge;
    const QEFResult_22_3 lookup = model->findTieEdge(reference.privateId, tieEdge);
    return handOutEntity(lookup, tieEdge, interfaceName);
}

} // namespace kvr::zolt::plugin::geometry
