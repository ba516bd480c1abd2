/*
 * Keeps the object model's tie connectors, interactions and vertex associations in step with the
 * core's ties. The persistent id joins the two sides: a core id is turned into one to find the
 * connector, and tiedParts turns it back into a core id to ask the tie for its bodies. From the
 * parts of those bodies commonParentOf derives the parent, from which updateGeomTieInstance gets
 * the instance that the interaction acts in. Associations are refreshed once for each tie until
 * resetUpdatedGeomTies is called.
 */
#include "host/session/tiehelper.h"

#include "eom/connectors.h"
#include "gsc/connections.h"
#include "host/session/application.h"
#include "host/session/objects.h"
#include "host/support/callmonitor.h"

#include <algorithm>

namespace kvr::zolt::host {
namespace {

using Object = TieHelper::Object;

constexpr double defaultSearchDistance = 0.001;

// From the outermost instance down to the part's first.
std::vector<Object> placementChain(const Object& part)
{
    // Stays empty for a part that no instance encloses.
    std::vector<Object> chain;
    for (Object link = firstInstanceAbove(part); quietCast<EOM::IEOMInstanceInterface>(link); link = link->getParent())
        chain.push_back(link);
    // Gathered from the inside out. With the outermost first, chains that share an enclosure share
    // a prefix, which is what innermostEnclosure compares.
    std::ranges::reverse(chain);
    return chain;
}

// A group of ties is owned through an instance, and the root assembly has none: what only it encloses goes to the
// first part, which carries the tie's curve.
Object innermostEnclosure(const std::vector<Object>& parts)
{
    std::vector<Object> shared = placementChain(parts.front());
    // Each part cuts the chain back to the prefix that it shares: chains 1-2-3 and 1-2-4 leave
    // 1-2, so the enclosure is 2. Chains that differ from the start leave nothing. The list must
    // not be empty.
    for (const Object& part : parts)
        shared.erase(std::ranges::mismatch(shared, placementChain(part)).in1, shared.end());
    return shared.empty() ? parts.front() : shared.back();
}

} // namespace

TieHelper::TieHelper(Application& application) : m_application(application)
{
    install(this);
}

TieHelper::~TieHelper()
{
    install(nullptr);
}

bool TieHelper::canUpdateTie()
{
    // While nothing is open the monitor is not asked, so the call is neither recorded nor counted
    // towards a fault's position.
    return m_application.isOpen() && !CallMonitor::fails(__func__);
}

void TieHelper::resetUpdatedGeomTies()
{
    m_updatedTies.clear();
}

double TieHelper::getDefaultSearchDistance()
{
    return defaultSearchDistance;
}

bool TieHelper::findTieAdapterByTieId(int tieId, Connector& connector)
{
    QEFSequence<Connector> connectors;
    // Of several connectors with this id the first is taken; with none, whatever the caller passed
    // in is overwritten with null.
    connector = findTieAdapterByPersistId(m_application.core().persistentIdOf(tieId), connectors) ? connectors.front()
                                                                                                  : nullptr;
    return bool(connector);
}

bool TieHelper::findTieAdapterByPersistId(const std::string& persistentId, QEFSequence<Connector>& connectors)
{
    connectors = currentObjectModel()->findTieConnectors(persistentId);
    return !connectors.empty();
}

void TieHelper::updateTieAdapterPair(int tieId, const UnicodeString& name, Connector& connector, Object& commonParent,
                                     const QEFSequence<int>&)
{
    HOST_LOGGED(tieId);
    if (!connector) {
        const auto interaction =
            createObject<EOM::IEOMInteractionInterface>(EOM::TypeName::Interaction, currentObjectModel());
        connector =
            createObject<EOM::IEOMGeomTieConnectorRepInterface>(EOM::TypeName::GeomTieConnectorRep, interaction, name);
        // Must come before updateGeomTieInstance, which finds the tie's bodies through this id.
        connector->setPersistentId(m_application.core().persistentIdOf(tieId));
        updateGeomTieInstance(connector);
    }
    // The insertion succeeds only for a tie not seen since the last reset, so repeated updates do
    // not walk its associations again.
    if (m_updatedTies.insert(tieId).second)
        updateAssociations(tieId);

    // Neither flag reaches the caller, who sees a broken tie only as an empty `commonParent`.
    bool broken = false;
    bool spansParts = false;
    commonParent = getCommonParentAccGSCPart(connector, broken, spansParts);
}

void TieHelper::updateAssociations(int tieId)
{
    gsc::GSCLongList associationIds;
    if (const auto tie = quietCast<gsc::QEFIVTKTieInterface>(m_application.core().entity(tieId)))
        tie->getVertexAssociationIds(associationIds);
    for (const int id : associationIds) {
        // Only the object's presence in the model matters here; the pointer handed back is
        // dropped.
        QEFSmartPointer<EOM::IEOMGeomTieInterface> tie;
        updateVertexAssoGeomTie(id, tie);
    }
}

std::vector<Object> TieHelper::tiedParts(const Connector& connector, PartsFrom source)
{
    const GeometryCore& core = m_application.core();
    GeomSession& session = m_application.session();
    gsc::GSCLongList bodyIds;
    // When the core has no such tie the list stays empty, which commonParentOf takes for broken.
    if (const auto tie =
            quietCast<gsc::QEFIVTKTieInterface>(core.entity(core.idOfPersistentId(connector->getPersistentId()))))
        tie->GetTiedBodyIds(bodyIds);

    std::vector<Object> parts;
    for (const int bodyId : bodyIds) {
        const auto body = source == PartsFrom::ObjectModel ? session.bodyObject(bodyId) : nullptr;
        parts.push_back(body ? body->getParent() : Object(session.partObject(core.partOf(bodyId))));
    }
    return parts;
}

Object TieHelper::commonParentOf(const Connector& connector, PartsFrom source, bool& broken, bool& spansParts)
{
    const std::vector<Object> parts = connector ? tiedParts(connector, source) : std::vector<Object>();
    // A single body of unknown part breaks the whole tie. Past this test the list is neither empty
    // nor holds a null, as parts.front() and innermostEnclosure need.
    broken = parts.empty() || std::ranges::count(parts, Object()) > 0;
    if (broken)
        return {};
    // With two bodies in one part and a third in another, the first part counts 2 of 3 and the tie
    // spans parts; without the third it counts 2 of 2 and is itself the parent.
    spansParts = std::ranges::count(parts, parts.front()) < std::ssize(parts);
    return spansParts ? innermostEnclosure(parts) : parts.front();
}

Object TieHelper::getCommonParent(const Connector& connector, bool& broken, bool& spansParts)
{
    return commonParentOf(connector, PartsFrom::ObjectModel, broken, spansParts);
}

Object TieHelper::getCommonParentAccGSCPart(const Connector& connector, bool& broken, bool& spansParts)
{
    return commonParentOf(connector, PartsFrom::Core, broken, spansParts);
}

void TieHelper::updateGeomTieInstance(const Connector& connector)
{
    bool broken = false;
    bool spansParts = false;
    const Object parent = getCommonParentAccGSCPart(connector, broken, spansParts);
    // A broken tie leaves the interaction's instances as they were.
    if (broken)
        return;
    // The parent is an instance when the tied parts share one, otherwise a part, whose nearest
    // instance is taken.
    auto instance = quietCast<EOM::IEOMInstanceInterface>(parent);
    if (!instance)
        instance = firstInstanceAbove(parent);
    if (instance)
        strictCast<EOM::IEOMInteractionInterface>(connector->getParent())->setInstances({instance});
}

void TieHelper::updateVertexAssoGeomTie(int associationId, QEFSmartPointer<EOM::IEOMGeomTieInterface>& tie)
{
    const std::string persistentId = m_application.core().persistentIdOf(associationId);
    tie = getGeomTie(persistentId);
    // An association without a persistent id gets no new object, since getGeomTie looks objects up
    // by that id.
    if (tie || persistentId.empty())
        return;
    tie = createObject<EOM::IEOMGeomTieInterface>(EOM::TypeName::GeomTie, currentObjectModel());
    tie->setPersistentId(persistentId);
}

QEFSmartPointer<EOM::IEOMGeomTieInterface> TieHelper::getGeomTie(const std::string& persistentId)
{
    return currentObjectModel()->findGeomTie(persistentId);
}

void TieHelper::getIEOMGeometryAndPartInstance(int vtkId, QEFSmartPointer<EOM::IEOMGeometryInterface>& geometry,
                                               QEFSmartPointer<EOM::IEOMInstanceInterface>& instance,
                                               const QEFSequence<int>&)
{
    geometry = m_application.session().geometryObject(vtkId);
    instance = getPartInstance(geometry);
}

QEFSmartPointer<EOM::IEOMInstanceInterface>
TieHelper::getPartInstance(const QEFSmartPointer<EOM::IEOMGeometryInterface>& geometry)
{
    return firstInstanceAbove(geometry);
}

} // namespace kvr::zolt::host
