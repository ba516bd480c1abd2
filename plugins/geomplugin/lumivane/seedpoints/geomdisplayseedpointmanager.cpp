/*
 * Turns seed points into script lines and finds them again from a target and a position. For a
 * script, the private id of the reference leads through the display model to the seed point, its
 * connector gives the acorn body, and the seed point's line is built on the acorn's own variable.
 * The way back asks the query tool for the hard point's id and then the display model for its
 * object.
 */
#include "lumivane/seedpoints/geomdisplayseedpointmanager.h"

#include "eom/connectors.h"

namespace kvr::zolt::plugin::geometry {
namespace {

constexpr ConnectionCommands commands{.subject = ConnectionCommands::Subject::HardPoints,
                                      .file = "geomdisplayseedpointmanager.cpp",
                                      .deleteLine = 176,
                                      .undoLine = 99,
                                      .redoLine = 57};

// Only the first target counts, and the body is that target's parent.
appfw::EntityPtr acornBodyOf(const DisplayEntityPtr& seedPoint)
{
    const auto connector = quietCast<EOM::IEOMVirtualConnectorInterface>(seedPoint);
    const EOM::IEOMObjectSequence targets = connector ? connector->getTargets() : EOM::IEOMObjectSequence();
    if (targets.empty() || !targets.front())
        return {};
    return quietCast<appfw::IEntityInterface>(targets.front()->getParent());
}

} // namespace

GeomDisplaySeedPointManager::GeomDisplaySeedPointManager(QEFIFactoryAccess* factoryAccess)
    : ConnectionManager(factoryAccess, "ASSOCIATEDSEEDPOINT", ManagerTraits::SeedPoint, commands)
{}

// Every seed point gets the same variable.
UnicodeString GeomDisplaySeedPointManager::getScriptReference(const EntityReference& reference, UnicodeString& script)
{
    script.remove();
    const DisplayModelPtr model = sessionTools().displayModel;
    const appfw::EntityPtr acorn = model ? acornBodyOf(model->getDisplayEntityByVTKId(reference.privateId)) : nullptr;
    // The acorn writes its own lines into script first, because the line added below uses its
    // variable: if that is body1, the line reads seedPoint = body1.getAssociatedSeedPoint().
    const UnicodeString acornVariable = acorn ? acorn->getScriptReference(script) : UnicodeString();
    if (acornVariable.isEmpty())
        return {};

    const UnicodeString variable = u"seedPoint";
    script += u"\n" + variable + u" = " + acornVariable + u".getAssociatedSeedPoint()\n";
    return variable;
}

UnicodeString
GeomDisplaySeedPointManager::getCollectionScript(const QEFSmartPointer<appfw::IEntRefInterface>& container,
                                                 UnicodeString& script)
{
    const QEFSequence<EntityReference> members = container ? membersOf(*container) : QEFSequence<EntityReference>();
    if (members.empty())
        return {};
    // getScriptReference clears the string it is given, so setup must not hold the lines of other
    // members.
    return writeEntityCollection(members, script, [this](const EntityReference& member, UnicodeString& setup) {
        return getScriptReference(member, setup);
    });
}

appfw::EntityPtr GeomDisplaySeedPointManager::getSeedPointBy3DPoint(const EntityReference& targetEntityRef,
                                                                    const QEFSequence<double>& projectPosition)
{
    const SessionTools tools = sessionTools();
    if (!tools.queryTool || !tools.displayModel || projectPosition.size() != 3)
        return {};

    const gsc::GSCPointStruct position{projectPosition[0], projectPosition[1], projectPosition[2]};
    int id = 0;
    // An id of 0 or less counts as not found, even when the call itself succeeded.
    if (!tools.queryTool->GetHardPointBy3DPoint(targetEntityRef.privateId, position, id).isOk() || id <= 0)
        return {};
    return strictCast<appfw::IEntityInterface>(tools.displayModel->getDisplayEntityByVTKId(id));
}

} // namespace kvr::zolt::plugin::geometry
