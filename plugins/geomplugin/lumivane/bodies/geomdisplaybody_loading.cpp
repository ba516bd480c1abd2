// Loading a body, reloading it after a change and letting it go; its regions are built anew each time.
#include "lumivane/bodies/geomdisplaybody.h"

#include "appfw/undostack.h"
#include "geomutil/errors.h"
#include "geomutil/options.h"
#include "geomutil/serviceutility.h"
#include "geomutil/undoredostack.h"
#include "lumivane/common/appaccess.h"
#include "lumivane/common/coreaccess.h"
#include "lumivane/common/eomaccess.h"
#include "lumivane/model/geomdisplaymodel.h"

#include <algorithm>

namespace kvr::zolt::plugin::geometry {

namespace {

using gsc::VTKEntityType;

// An id that borders several regions is drawn by the first.
void groupIdsByRegion(gsc::GSCIQueryToolInterface& queryTool, const gsc::GSCLongList& ids,
                      std::map<int, gsc::GSCLongList>& idsByRegion)
{
    for (const int id : ids) {
        gsc::GSCLongList regionIds;
        queryTool.GetTopologyParents(id, VTKEntityType::Region, regionIds);
        if (!regionIds.empty())
            idsByRegion[regionIds.front()].append(id);
    }
}

std::optional<bool> visibilityInViewport(const EntityReference& entity)
{
    const auto viewport = shellViewport();
    QEFAny_22_3 value;
    bool notSet = true;
    if (!viewport || !viewport->getViewProperty(shell::ViewProperty::visibility, entity, value, notSet).isOk())
        return {};
    return value.get<bool>();
}

} // namespace

QEFResult_22_3 GeomDisplayBody::initialize()
{
    const Result notLoaded = geomError(GEOM_ERR_NO_ENTITY_FOR_ID);
    if (m_deferred) {
        if (const auto body = getEOMGeomBody()) {
            loadStoredState(*body);
            buildStoredRegions(*body);
        }
        return notLoaded;
    }

    const auto coreEntity = m_vtkId > 0 ? getGSCEntity(m_vtkId) : nullptr;
    if (!coreEntity)
        return notLoaded;
    const Result result = loadIdentity(*coreEntity);
    if (const auto body = quietCast<gsc::QEFIVTKBodyInterface>(coreEntity))
        loadTopology(body, {});
    return result;
}

void GeomDisplayBody::loadStoredState(EOM::IEOMGeomBodyInterface& body)
{
    const auto stored = [&](const char16_t* name) { return orEmpty([&] { return body.getUserAttribute(name); }); };
    m_color = stored(persistColor).get<int>().value_or(noColor);
    m_multiCellularSolid = stored(persistIsMultiCellularSolid).get<bool>().value_or(false);
    const auto kind = stored(persistBodyType).get<int>();
    m_bodyKind = kind ? VTKEntityType{*kind} : VTKEntityType::SolidBody;
}

void GeomDisplayBody::buildStoredRegions(EOM::IEOMGeomBodyInterface& body)
{
    releaseRegions();
    if (!gsc::isSolidBody(m_bodyKind))
        return addVirtualRegion();

    for (const auto& child : orEmpty([&] { return body.getChildren(); })) {
        const auto geometry = quietCast<EOM::IEOMGeometryInterface>(child);
        if (geometry && isOfType(geometry->getTypeId(), GeomPluginEntityType::Region))
            addRegion(geometry->getTransientId());
    }
}

QEFResult_22_3 GeomDisplayBody::loadIdentity(gsc::QEFIVTKEntityInterface& coreEntity)
{
    if (Result result = coreEntity.GetEntityType(m_bodyKind); !result.isOk())
        return result;
    if (const auto topology = quietCast<gsc::QEFIVTKTopologyEntityInterface>(&coreEntity)) {
        if (Result result = topology->GetPersistentID(m_persistentId); !result.isOk()) {
            m_persistentId.clear();
            return result;
        }
    }
    return m_persistentId.empty() ? geomError(GEOM_ERR_NO_ENTITY_FOR_ID) : Result();
}

// Whatever the core cannot tell is left out, and the rest is drawn.
void GeomDisplayBody::loadTopology(const CoreBodyPtr& body, const RegionVisibility& visibility)
{
    body->IsMultiCellularSolid(m_multiCellularSolid);
    buildRegionTopologyMaps(*body);
    buildRegionChildren(*body, visibility);
    loadTessellation(body);
}

QEFResult_22_3 GeomDisplayBody::buildRegionTopologyMaps(gsc::QEFIVTKBodyInterface& body)
{
    m_regionTopologyIds = {};
    const auto queryTool = getQueryTool();
    if (!queryTool)
        return geomError(GEOM_ERR_NO_QUERY_TOOL);

    Ids regionIds;
    body.GetRegionList(regionIds);
    const auto collect = [&](VTKEntityType kind, RegionIdList which) {
        auto& idsByRegion = m_regionTopologyIds[static_cast<std::size_t>(which)];
        Ids ids;
        if (!queryTool->GetTopologyIdsOfType(m_vtkId, kind, ids).isOk() || ids.empty())
            return;
        if (regionIds.empty())
            idsByRegion[m_vtkId] = ids;
        else
            groupIdsByRegion(*queryTool, ids, idsByRegion);
    };
    collect(VTKEntityType::Edge, RegionIdList::SuppressedEdges);
    collect(VTKEntityType::Vertex, RegionIdList::SuppressedVertices);
    return {};
}

QEFSequence<int> GeomDisplayBody::getRegionIdList(int regionId, RegionIdList which) const
{
    const auto list = static_cast<std::size_t>(which);
    if (list >= m_regionTopologyIds.size())
        return {};
    const auto entry = m_regionTopologyIds[list].find(regionId);
    return entry == m_regionTopologyIds[list].end() ? Ids() : entry->second;
}

void GeomDisplayBody::buildRegionChildren(gsc::QEFIVTKBodyInterface& body, const RegionVisibility& visibility)
{
    QEFSequence<CoreEntityPtr> coreRegions;
    body.GetRegions(coreRegions);
    releaseRegions();
    if (coreRegions.empty())
        return addVirtualRegion();

    for (const CoreEntityPtr& coreEntity : coreRegions) {
        const auto coreRegion = quietCast<gsc::QEFIVTKRegionInterface>(coreEntity);
        if (!coreRegion)
            continue;
        int regionId = 0;
        coreRegion->GetVTKID(regionId);
        BodyRegion& region = addRegion(regionId);
        if (const auto entry = visibility.find(regionId); entry != visibility.end())
            region.setVisibilityOverride(entry->second);
    }
}

BodyRegion& GeomDisplayBody::addRegion(int regionId)
{
    const QEFIService made = createGeomDisplayRegion(m_displayModel, regionId, &displayEntity());
    BodyRegion& region = adoptRegion(made, regionId);
    ++m_regionCount;
    if (m_displayModel && m_displayModel->getAlternateEdgeKinds())
        region.setAlternateEdgeKinds(true);
    return region;
}

void GeomDisplayBody::addVirtualRegion()
{
    adoptRegion(createGeomDisplayVirtualRegion(m_displayModel, m_vtkId, &displayEntity()), -m_vtkId);
}

BodyRegion& GeomDisplayBody::adoptRegion(const QEFIService& made, int registrationId)
{
    const auto region = strictCast<appfw::IEntityInterface>(made);
    m_children.insert_or_assign(region->getName(), region);
    m_childCursor = m_children.begin();

    // The predecessor may still be registered: the model keeps every id that was registered since its last update.
    if (auto* model = dynamic_cast<GeomDisplayModel*>(m_displayModel.get()))
        model->replaceDisplayEntity(registrationId, region);
    return dynamic_cast<BodyRegion&>(*region);
}

void GeomDisplayBody::releaseRegions()
{
    for (BodyRegion* region : regions())
        region->forgetOwningBody();
    removeAllChildren();
    m_regionCount = 0;
    m_pendingItemReports.reset();
}

std::vector<BodyRegion*> GeomDisplayBody::regions() const
{
    std::vector<BodyRegion*> regions;
    for (const auto& [name, child] : m_children)
        if (auto* region = dynamic_cast<BodyRegion*>(child.get()))
            regions.push_back(region);
    return regions;
}

QEFResult_22_3 GeomDisplayBody::refresh()
{
    trackRefresh();
    const auto body = getGSCEntity<gsc::QEFIVTKBodyInterface>(m_vtkId);
    if (!body)
        return geomError(GEOM_ERR_NO_ENTITY_FOR_ID);

    const RegionVisibility visibility = collectRegionVisibility();
    unregisterChildren();
    loadTopology(body, visibility);
    return findBodyChanges(*body, *this, m_bodyKind, m_color, sourceFile, noLine);
}

// While the core tracks changes, the running command is told of those to a body that something depends on.
void GeomDisplayBody::trackRefresh()
{
    const auto body = getEOMGeomBody();
    if (!body || body->getUpdateState() != EOM::UpdateState::Tracked)
        return;
    const auto commands = quietCast<appfw::ICmdProcessorInterface>(GeomServiceUtility::getCmdProcessor());
    if (!commands || !GeomSpecialStatusManager::isInGSCTracking())
        return;

    if (m_iconState == IconState::Deferred && !body->isUpToDate())
        body->setUpToDate(true);
    commands->trackObjectChange(body);
}

// Regions that merely follow their body are left out: an override would outlast its being shown or hidden again.
GeomDisplayBody::RegionVisibility GeomDisplayBody::collectRegionVisibility()
{
    const DataManagerPtr display = dataManagerOf(m_displayModel);
    if (!display)
        return {};

    const std::optional<bool> bodyVisible = visibilityInViewport(getEntityReference());
    RegionVisibility visibility;
    for (const auto& [name, child] : m_children) {
        const EntityReference reference = child->getEntityReference();
        ddm::DisplayAttributeValue state;
        if (display->getItemAttributes(reference, state).isOk() && state.visible != bodyVisible)
            visibility[reference.privateId] = state.visible;
    }
    return visibility;
}

QEFResult_22_3 GeomDisplayBody::attachToPart(const EOMPartPtr& part)
{
    if (Result result = initialize(); !result.isOk())
        return result;
    if (m_persistentId.empty() || !m_displayModel)
        return geomError(GEOM_ERR_NO_PERSISTENT_ID);
    Result result = geomError(GEOM_ERR_NO_PARENT_ENTITY);
    const auto partEntity = quietCast<appfw::IEntityInterface>(part);
    if (!partEntity)
        return result;

    // An exception of the object model leaves the result where it had come to.
    orEmpty([&] {
        if (const auto body = getEOMGeomBody()) {
            showResult(updateEOMChildren(body, true), Severity::Error);
            result = {};
        } else {
            makeEOMBody(*part, partEntity, result);
        }
        result = m_displayModel->registerDisplayEntity(m_vtkId, &entity());
    });
    return result;
}

// For a body that was not made as an extension: the part gets a body of its own for the same geometry.
void GeomDisplayBody::makeEOMBody(EOM::IEOMPartInterface& part, const EntityPtr& partEntity, Result& result)
{
    const auto body = part.createGeomBody(m_displayModel->getBodyDisplayName(getGSCEntity(m_vtkId)));
    if (!body)
        return;
    result = showResult(syncApplicationEntityName(), Severity::Error);
    if (const auto geometry = body->getGeometry(getTypeId(), m_vtkId)) {
        geometry->setPersistentId(m_persistentId);
        m_parent = partEntity;
    }
}

QEFResult_22_3 GeomDisplayBody::detachFromPart()
{
    Result result = geomError(GEOM_ERR_NO_PARENT_ENTITY);
    try {
        if (const auto body = getEOMGeomBody(); body && m_parent) {
            if (quietCast<EOM::IEOMPartInterface>(body->getParent()))
                result = {};
            m_parent = {};
            if (m_displayModel)
                result = m_displayModel->unregisterDisplayEntity(m_vtkId);
        }
    } catch (const QEFException_22& exception) {
        result = exception.applyErrorPolicy("QEFException").addParam(exception.what());
    } catch (const std::exception& exception) {
        result = Result::notImplemented().addParam(exception.what());
    } catch (...) {
        result = Result::notImplemented().addParam("Exception caught from PFW::IPart::removeGeomBody().");
    }
    return GeomPluginErrorHandler::GetErrorHanlder()->showMessage(result, Severity::Trace);
}

// The regions and the registrations stay.
QEFResult_22_3 GeomDisplayBody::removeEntity(int vtkId)
{
    if (vtkId != 0 && vtkId != m_vtkId)
        return Result::notImplemented();
    m_bodyKind = VTKEntityType::Unknown;
    m_vtkId = 0;
    return {};
}

// The next update no longer finds the body, so its object would stay in the part for good.
QEFResult_22_3 GeomDisplayBody::deleteEntity(appfw::CommandPtr& command)
{
    const EOMBodyPtr object = m_vtkId != 0 ? getEOMGeomBody() : nullptr;
    const Result result = ModelDisplayCommonImpl::deleteEntity(command);
    if (result.isOk() && object)
        showResult(GeomUndoRedoStack::moveToTrashBin({object}), Severity::Warning);
    return result;
}

// Also for a body that has let go of its id already, such as an instance's body that has deleted itself: whatever keeps
// it past the close, the trash bin for one, would otherwise keep the closed model as well.
void GeomDisplayBody::clear()
{
    showResult(removeEntity(0), Severity::Trace);
    unregisterChildren();
    for (BodyRegion* region : regions())
        region->forgetOwningBody();
    ModelDisplayCommonImpl::clear();
}

void GeomDisplayBody::applyAlternateEdgeKinds(bool on)
{
    const auto children = regions();
    for (BodyRegion* region : children)
        region->setAlternateEdgeKinds(on);
    if (!children.empty())
        refreshTessellationCache();
}

QEFResult_22_3 GeomDisplayBody::showAllChildren()
{
    if (!m_displayModel)
        return Result::notImplemented();
    const QEFAny_22_3 visible(true);
    for (const EntityPtr& child : getEntities())
        m_displayModel->setEntityVisibility(child, visible);
    return {};
}

QEFResult_22_3 GeomDisplayBody::updateRegionDisplayData()
{
    if (isDeferred())
        return {};
    // The kind lags behind the regions from a refresh until updateBodyKind; until then they are not handed over.
    const bool hasOwnRegions = m_regionCount > 0;
    if (hasOwnRegions == gsc::isSolidBody(m_bodyKind))
        for (BodyRegion* region : regions())
            region->registerDisplayData();
    return {};
}

QEFResult_22_3 GeomDisplayBody::registerDisplayProperties()
{
    // The region that calls first has marked itself already, so the count runs out one below zero.
    if (!m_pendingItemReports)
        m_pendingItemReports = std::ranges::count(regions(), false, &BodyRegion::hasReported);
    if (--*m_pendingItemReports >= 0)
        return {};

    m_pendingItemReports.reset();
    releaseTessellation();
    return ModelDisplayCommonImpl::registerDisplayProperties();
}

} // namespace kvr::zolt::plugin::geometry
