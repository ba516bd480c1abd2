// The operations of the display model that are not implemented yet, one on each line.
#include "lumivane/model/geomdisplaymodel.h"

#include "eom/geometry.h"
#include "eom/model.h"
#include "eom/structure.h"

namespace kvr::zolt::plugin::geometry {

// clang-format off
GeomDisplayModel::GeomDisplayModel(QEFIFactoryAccess* factoryAccess, const QEFSmartPointer<QEFIGeomSessionInterface>&) : generated::GeomDisplayModelBase(factoryAccess) {}
// Neither argument is read, so the call leaves whatever is filed under the id in place.
void GeomDisplayModel::replaceDisplayEntity(int, const appfw::EntityPtr&) {}
// The service comes back default-constructed whatever state the model is in, so a caller has to
// test it before use.
auto GeomDisplayModel::getGeometrySession() -> QEFIService { return {}; }
auto GeomDisplayModel::getDisplayDataManager() -> QEFIService { return {}; }
// No member is touched, so repeated calls leave the same state, and the outcome is carried by the
// result alone.
auto GeomDisplayModel::initialize() -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
// The int reference is not written. A caller that passes an uninitialized variable has to look at
// the result before reading it.
auto GeomDisplayModel::getDocumentRootVTKId(int&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
// The handle argument keeps the caller's value, and the result tells that nothing was delivered.
auto GeomDisplayModel::getDocumentHandle(std::int64_t&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
// Empty braces build an empty smart pointer here, which must be tested before it is dereferenced.
auto GeomDisplayModel::getEOMModel() -> QEFSmartPointer<EOM::IEOMModelInterface> { return {}; }
auto GeomDisplayModel::openEOMObjectByGUID(const QEFUUID&) -> ObjectPtr { return {}; }
// Empty braces turn into false for a bool, so a caller that branches on true does not take that
// branch.
auto GeomDisplayModel::hasNoPendingDeletes() -> bool { return {}; }
// The flag is dropped, so a later getChangeFlags does not reflect it.
auto GeomDisplayModel::setChangeFlags(ChangeFlag) -> void {}
auto GeomDisplayModel::setUndoRedoInProgress(bool) -> void {}
// The value is value-initialized on each call and does not depend on what setChangeFlags was
// given.
auto GeomDisplayModel::getChangeFlags() -> ChangeFlag { return {}; }
// None of the three id lists is read, so empty, duplicate or unknown ids all lead to the same
// result.
auto GeomDisplayModel::updateFromGeometryChanges(const Ids&, const Ids&, const Ids&, UpdateMode) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::moveEntitiesToTrashBin() -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::emptyOperation18() -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::getDisplayEntityByVTKId(int) -> DisplayEntityPtr { return {}; }
auto GeomDisplayModel::getParentDisplayEntity(int) -> appfw::EntityPtr { return {}; }
auto GeomDisplayModel::refreshAllDisplayEntities() -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::emptyOperation22() -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
// No member is reset, so the registries and folder roots hold after the call what they held before
// it.
auto GeomDisplayModel::closeDocument() -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::deletePendingEntities() -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::setDocumentHandle(std::int64_t) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
// The list is taken by reference but left as it is, and with a void return the caller gets no sign
// of that.
auto GeomDisplayModel::removePendingDelete(int, Ids&) -> void {}
auto GeomDisplayModel::buildPartDisplay(int) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::applyTopologyColoring(bool) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::setAlternateEdgeKinds(bool) -> void {}
// The answer is a constant false: setAlternateEdgeKinds(true) followed by this call still gives
// false.
auto GeomDisplayModel::getAlternateEdgeKinds() -> bool { return {}; }
// m_sketchRoot is not assigned here. findInFolders copes with an empty root by passing on to the
// next one.
auto GeomDisplayModel::createSketchRoot(int, bool) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::removeSketchRoot() -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
// As with the sketch root, the datum root members stay as they are, and the lookup through the
// folders skips those that are empty.
auto GeomDisplayModel::createDatumRoot(int) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::removeDatumRoot() -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
// The number is a constant 0 and is not derived from m_vtkIdRegistry, so it can't serve to test
// whether something is registered.
auto GeomDisplayModel::getRegisteredEntityCount() -> int { return {}; }
// The text is empty for each entity type, so a caller that shows it needs a text of its own to
// fall back on.
auto GeomDisplayModel::getEntityTypeDisplayText(gsc::VTKEntityType) -> UnicodeString { return {}; }
auto GeomDisplayModel::getTypeNameDisplayText(const std::string&) -> UnicodeString { return {}; }
auto GeomDisplayModel::addDisplayEntities(const Ids&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::removeDisplayEntities(const Ids&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::getPartColorIndex() -> int { return {}; }
auto GeomDisplayModel::buildObjectModelForGSCEntity(int, const InstancePtr&, const gsc::GSCMatrix&, QEFSequence<InstancePtr>&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
// Both output lists are left as passed in. Entries that the caller had put there before are still
// there afterwards.
auto GeomDisplayModel::getInstanceMasterRecords(const Ids&, Ids&, QEFSequence<gsc::GSCMasterRecord>&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::loadRootAssemblyParts(int, LoadMode, Ids&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::rebindPartVTKId(int, const gsc::GSCLongList&, const std::string&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::clearRelinkMap() -> void {}
auto GeomDisplayModel::buildAssemblyDisplayTree(const QEFSmartPointer<CAEData::IEntityReferenceListInterface>&, Ids&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::applyPendingParentLinks() -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::updateHardPoints(const Ids&, const Ids&, const Ids&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::registerSeedPoint(int, int, const appfw::EntityPtr&) -> void {}
// The false return goes with an untouched list, so the list has to be ignored unless the call
// returns true.
auto GeomDisplayModel::getSeedPointIds(int, Ids&) -> bool { return {}; }
auto GeomDisplayModel::findSeedPoint(int, appfw::EntityPtr&) -> bool { return {}; }
auto GeomDisplayModel::collectSeedPointIdsUnder(int, Ids&) -> bool { return {}; }
auto GeomDisplayModel::resetCount() -> void {}
// Independent of the two calls around it: resetCount, then countIfPositive(3), then getCount gives
// 0.
auto GeomDisplayModel::getCount() -> int { return {}; }
auto GeomDisplayModel::countIfPositive(int) -> void {}
auto GeomDisplayModel::updateGeomTies(const Ids&, const Ids&, const Ids&, Ids&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
// The four arguments are not stored, so m_tieEdgeById gains no entry from this call.
// rebuildTieEdge and findOrMakeTieEdge both call it just before they file the edge in a group.
auto GeomDisplayModel::registerTieEdge(int, const appfw::EntityPtr&, const UnicodeString&, const ObjectPtr&) -> void {}
auto GeomDisplayModel::isBodyFlagged(int) -> bool { return {}; }
auto GeomDisplayModel::isEdgeFlagged(int) -> bool { return {}; }
// The entity is not reset, so a pointer that it held before the call survives and must not be
// taken for a hit.
auto GeomDisplayModel::findTieEdge(int, appfw::EntityPtr&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::findEntityByEntityGuid(const ObjectPtr&, appfw::EntityPtr&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::collectTiedBodies(int, Ids&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
// The ids are returned by value as an empty list, so a loop over them simply does not run.
auto GeomDisplayModel::getBodyTieIds(int) -> Ids { return {}; }
auto GeomDisplayModel::getTieCommonParent(int, bool, bool&) -> bool { return {}; }
auto GeomDisplayModel::getTieCommonParentUndoAware(int, bool) -> bool { return {}; }
auto GeomDisplayModel::updateGeomTieInstances(const Ids&, bool) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::clearAuxIGeometryList() -> void {}
auto GeomDisplayModel::clearCreatedBodyList() -> void {}
auto GeomDisplayModel::updateAuxIGeometries(Objects&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::getCreatedBodies(Objects&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::clearChangedPartLists() -> void {}
auto GeomDisplayModel::insertChangedPartInstance(const QEFSequence<InstancePtr>&) -> void {}
// The object list is not cleared or extended. What insertChangedPartInstance was given earlier
// does not show up in it.
auto GeomDisplayModel::flushChangedParts(Objects&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
// The pointer is empty despite the name, so test it before use.
auto GeomDisplayModel::getOrCreateInstanceBody(const ObjectPtr&, const QEFUUID&) -> appfw::EntityPtr { return {}; }
auto GeomDisplayModel::removeInstanceBody(const ObjectPtr&, const QEFUUID&) -> appfw::EntityPtr { return {}; }
auto GeomDisplayModel::persistBodyAttributes(const QEFSequence<QEFSmartPointer<EOM::IEOMGeomBodyInterface>>&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::setEOMInstance(const InstancePtr&) -> void {}
auto GeomDisplayModel::resetCurSelectFilter() -> void {}
auto GeomDisplayModel::cacheCurSelectFilter() -> void {}
auto GeomDisplayModel::markEntitiesUpdated(EntityUpdateKind, const Ids&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::markEntitiesDeleted(const Ids&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::refreshBodyAndNotify(int) -> void {}
auto GeomDisplayModel::notifyUpdateStatus(int) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::findEntityByGuid(const QEFUUID&, appfw::EntityPtr&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::isEntityRemovable(int) -> bool { return {}; }
auto GeomDisplayModel::isFaceShowHideEnabled() -> bool { return {}; }
auto GeomDisplayModel::getApplicationEntity(int) -> QEFSmartPointer<EOM::IEOMPartInterface> { return {}; }
auto GeomDisplayModel::unregisterDisplayEntity(int) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::registerDisplayEntity(int, const appfw::EntityPtr&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::createDisplayEntityForVTKId(int, const appfw::EntityPtr&) -> appfw::EntityPtr { return {}; }
// refreshAllDisplayEntities passes this result on as its own when at least one refreshed entity is
// still registered. Otherwise it does not call this at all.
auto GeomDisplayModel::notifyCumulatedEntityEvent(const QEFSequence<appfw::EntityPtr>&, CumulatedEventKind) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::getBodyDisplayName(const QEFSmartPointer<gsc::QEFIVTKEntityInterface>&) -> UnicodeString { return {}; }
auto GeomDisplayModel::getPartVTKId(const appfw::EntityPtr&) -> int { return {}; }
auto GeomDisplayModel::addPendingEntity(int, const GeometryPtr&) -> void {}
auto GeomDisplayModel::addToFirstTrashList(const Objects&) -> void {}
auto GeomDisplayModel::addToSecondTrashList(const Objects&) -> void {}
// The three channel references are not written, so a caller has to give them values before the
// call if it reads them afterwards.
auto GeomDisplayModel::unpackRGB(std::int64_t, std::uint8_t&, std::uint8_t&, std::uint8_t&) -> void {}
// attachTieEdgeToGroup and makeTieEdgeGroup take this result over as their own when they show an
// entity. fileTieEdge goes by the attached entity and not by that result, so the edge is filed all
// the same.
auto GeomDisplayModel::setEntityVisibility(const appfw::EntityPtr&, const QEFAny_22_3&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::getKindColor(int, ddm::DisplayAttributeValue&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::markTieGlyphsRegistered(bool) -> bool { return {}; }
auto GeomDisplayModel::processEventLists(const Ids&, const Ids&, const Ids&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::getEntityById(const EntityReference&, QEFSmartPointer<CAEData::IPersistentObjectInterface>&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::getEntityByReference(const EntityReference&, QEFSmartPointer<EOM::IEOMGeometryInterface>&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
// syncSubEntityObjects does not look at the result but at the geometry pointer, which must
// therefore stay empty when nothing is found. Not writing to it keeps that rule.
auto GeomDisplayModel::getEntityByPersistentId(const std::string&, QEFSmartPointer<EOM::IEOMGeometryInterface>&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::getPersistentIdByReference(const EntityReference&, std::string&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
// The string is left alone, and getApplicationEntity relies on that: it ignores the result and
// goes by whether its own string is still empty.
auto GeomDisplayModel::getPersistentIdById(int, std::string&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::getIdByPersistentId(const std::string&, int&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::bindEntityToId(int, const appfw::EntityPtr&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::getVTKIdFromReference(const EntityReference&, int&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
// The second reference keeps its earlier content, so it does not become a copy of the first.
auto GeomDisplayModel::resolveReference(const EntityReference&, EntityReference&) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::applyIdList(const QEFSequence<int>&, std::int64_t) -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::reservedIdOperation() -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::redo() -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
// Neither this nor redo changes a member. The result is what tells the caller that no step was
// replayed.
auto GeomDisplayModel::undo() -> QEFResult_22_3 { return QEFResult_22_3::notImplemented(); }
auto GeomDisplayModel::getDescription() -> UnicodeString { return {}; }
// The event is not inspected, and false is returned whatever its kind.
auto GeomDisplayModel::handleEvent(const QEFEvent&) -> bool { return {}; }
// clang-format on

} // namespace kvr::zolt::plugin::geometry
