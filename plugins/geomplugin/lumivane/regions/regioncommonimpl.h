// The base of GeomDisplayRegion and GeomDisplayVirtualRegion: the entity that both are, and the routes from their
// 3D-item interfaces to the RegionItem.
#pragma once

#include "geomutil/errors.h"
#include "lumivane/common/eomaccess.h"
#include "lumivane/common/modeldisplaycommonimpl.h"
#include "lumivane/regions/contiguity.h"
#include "lumivane/regions/regionitem.h"

namespace kvr::zolt::plugin::geometry {

// The id, the parent and the children live in Common, while the entity kind, the update state and
// the display logic live in RegionItem, which is no template. Names from Common need this->,
// because that base depends on the template parameter. Forwarding calls must keep the RegionItem::
// prefix: without it, an override such as initialize() would call itself.
template <class Base>
class RegionCommonImpl : public ModelDisplayCommonImpl<Base>, public RegionItem
{
    using Common = ModelDisplayCommonImpl<Base>;

public:
    using Result = QEFResult_22_3;
    using EntityPtr = appfw::EntityPtr;
    using Style = ddm::DisplayAttributeValue;

    // Life
    Result initialize() override { return RegionItem::initialize(); }
    void buildDisplayIdLists() override { RegionItem::buildDisplayIdLists(); }
    Result removeEntity(int removedId) override
    {
        // 0 stands for this region, whatever its id. With id 12, a call with 0 or 12 lets the data
        // go, while 7 is refused and changes nothing. Afterwards the id is 0, so a second call
        // with 12 is refused too, but one with 0 still succeeds.
        if (removedId != 0 && removedId != this->m_vtkId)
            return Result::notImplemented();
        releaseDisplayData();
        this->m_vtkId = 0;
        return {};
    }
    void clear() override
    {
        // 0 passes the id check in removeEntity(), so there is no refusal to handle here.
        removeEntity(0);
        Common::clear();
    }

    // Identity. Scripts know a virtual region as a "REGION" too.
    std::string getTypeTag() override { return "REGION"; }
    UnicodeString getTypeDisplayText() override { return this->kindDisplayText(m_entityKind); }
    PersistentObjectPtr getReferenceOwner() override { return this->parentPartOwner(); }
    CAEData::GeometryIdRecord getEOMInfo() override { return RegionItem::getEOMInfo(); }
    Result getEntityByReference(const EntityReference& reference, EOMGeometryPtr& geometry) override
    {
        // The output is overwritten in either case, so after an error it is null and not the
        // caller's earlier value.
        geometry = findEOMGeometryOf(reference);
        return geometry ? Result() : geomError(GEOM_ERR_NO_ENTITY_FOR_ID);
    }
    Result getVTKIdFromReference(const EntityReference& reference, int& ownId) override
    {
        return RegionItem::getVTKIdFromReference(reference, ownId);
    }
    Result resolveReference(const EntityReference& reference, EntityReference& resolved) override
    {
        return RegionItem::resolveReference(reference, resolved);
    }
    Result applyIdList(const IdList& vtkIds, std::int64_t argument) override
    {
        return this->forwardIdListToModel(vtkIds, argument);
    }
    int queryEOMObjectState(std::uint64_t changeStamp, std::uint64_t updateStamp)
    {
        return operationStateOf(quietCast<EOM::IEOMObjectInterface>(&this->entity()), changeStamp, updateStamp);
    }

    // The tree. A region is its body's child and lies on its body's path, but its parent is the body's part.
    Result setParent(const EntityPtr& parent) override { return this->adoptParentOnce(parent); }
    void moveToPart(const EntityPtr& part) final
    {
        // Written directly, not through setParent() as load() does. The instance is emptied along
        // with it, so that none is carried over from the former part.
        this->m_parent = part;
        this->m_instance = {};
    }
    UnicodeString getPath() override
    {
        const EntityPtr body = bodyEntity();
        // A body path of "A/B" and the name "R5" give "A/B/R5". Without a body the path comes from
        // the common base.
        return body ? body->getPath() + u"/" + this->getName() : Common::getPath();
    }
    Result removeChild(const EntityPtr& child) override
    {
        // A null child means the region itself. The call on the removed child further down relies
        // on the same convention.
        if (!child)
            return removeEntity(0);
        // The argument may refer to the very pointer that eraseChild() drops from the children, so
        // this copy keeps the child alive for the calls that follow. A child that may not be
        // detached, or is not found, counts as success and changes nothing.
        const EntityPtr kept = child;
        if (!this->isDetachableChild(kept) || !this->eraseChild(kept->getName()))
            return {};
        const Result result = kept->removeChild({});
        if (!this->m_children.empty()) {
            // Erasing can invalidate the cursor, so it starts again at the first child that is
            // left.
            this->m_childCursor = this->m_children.begin();
            m_updateState = ddm::UpdateState::Changed;
        }
        return result;
    }

    // Other entities measure to a region; the region itself measures nothing.
    Result measureDistance(void*, const QEFSmartPointer<appfw::IMeasurableDistanceInterface>&, gsc::GSCPointStruct&,
                           gsc::GSCPointStruct&, double&) override
    {
        return Result::notImplemented();
    }

    // Recolours the region, in the core as well.
    Result applyColor(int color)
    {
        // The local colour is set first and the result tells of the core write alone, so a failed
        // write leaves the new colour in place here.
        this->setColor(color);
        return writeCoreColor(this->m_vtkId, color);
    }
    Result getPropertSheetByProfile(int typeId, int, Style& style) override
    {
        // The id is ignored: the style depends on the type alone, so items of one type share it.
        return RegionItem::getPropertSheetByProfile(typeId, style);
    }

    // QEFIGeomDisplayTessHelperInterface
    Result getSubItemIds(int typeId, QEFSequence<TypedIdList>& lists) override
    {
        return RegionItem::getSubItemIds(typeId, lists);
    }
    Result buildCategoryIdLists(int typeId, const IdList& ids, QEFSequence<TypedIdList>& lists,
                                IdList& remainingIds) override
    {
        return RegionItem::buildCategoryIdLists(typeId, ids, lists, remainingIds);
    }
    Result appendVertexItemReferences(QEFSequence<EntityReference>& references) override
    {
        return RegionItem::appendVertexItemReferences(references);
    }

    // The 3D item
    ddm::ItemKind getItemKind() override { return ddm::ItemKind::Drawable; }
    void takeUpdateState(ddm::UpdateState& state) override
    {
        // Reading uses the state up. After a rebuild the first call answers Changed and the next
        // Unchanged, so a second reader would miss the change.
        state = std::exchange(m_updateState, ddm::UpdateState::Unchanged);
    }
    Result getDisplayAttributes(QEFSequence<ddm::AttributeKind>& kinds, QEFSequence<Style>& values) override
    {
        return RegionItem::getDisplayAttributes(kinds, values);
    }
    Result getDisplayProfiles(QEFSequence<EntityReference>& references,
                              QEFSequence<ddm::DisplayProfileRecord>& profiles) override
    {
        return buildDisplayProfiles(references, profiles);
    }
    Result getTessellation(VectorList& points) override { return RegionItem::getTessellation(points); }
    Result getPointPrimitives(const EntityReference& profile, int& primitiveCount, int& pointsPerPrimitive,
                              IdList& indices, Style& style) override
    {
        return RegionItem::getPointPrimitives(profile, primitiveCount, pointsPerPrimitive, indices, style);
    }
    Result getPrimitives(const EntityReference& profile, int& primitiveCount, IdList& elementCounts, IdList& indices,
                         Style& style) override
    {
        return RegionItem::getPrimitives(profile, primitiveCount, elementCounts, indices, style);
    }
    Result getNormals(const EntityReference& profile, IdList& indices, VectorList& normals) override
    {
        return RegionItem::getNormals(profile, indices, normals);
    }
    Result getItemNormals(IdList& indices, VectorList& normals) override
    {
        // Normals are handed out by profile, through getNormals(). For the item as a whole there
        // are none, and the caller's lists are emptied so that no old content is taken for an
        // answer.
        indices.clear();
        normals.clear();
        return {};
    }
    Result getSubItemGroups(QEFSequence<ddm::SubItemGroup>& groups) override
    {
        groups.clear();
        return {};
    }
    Result registerDisplayProperties() override { return RegionItem::registerDisplayProperties(); }
    Result createMarkerGroup(const QEFSmartPointer<appfw::IEntRefInterface>& request, EntityPtr& group) override
    {
        return makeMarkerGroup(*this, this->m_displayModel, request, group);
    }

    // Picking
    EntityReference getPickEntity(const EntityReference& picked, int subIndex) override
    {
        return RegionItem::getPickEntity(picked, subIndex);
    }
    Result getSubItemIdList(const EntityReference& profile, IdList& ids) override
    {
        return RegionItem::getSubItemIdList(profile, ids);
    }
    Result queryContiguousEntities(const IdList& faceIds, QEFSequence<ddm::ContiguousEntityRecord>& records) override
    {
        return collectContiguousEntities(getQueryTool(), faceIds, records);
    }

protected:
    // Common has to stay the first base: it is then already constructed when *this is passed to
    // RegionItem as its display object. Nothing is loaded here, since virtual calls would not yet
    // reach the overrides of the derived class.
    RegionCommonImpl(QEFIFactoryAccess* factoryAccess, const DisplayModelPtr& model, int ownId,
                     const DisplayEntityPtr& owningEntity, const Traits& traits)
        : Common(factoryAccess, model, ownId), RegionItem(*this, traits, owningEntity)
    {}

    // For the constructor of the class itself, where the hooks are in force.
    void load(const std::string& namePrefix)
    {
        // Lasts until load() returns, so it also covers setParent() and initialize(), which run
        // while the object is still under construction.
        const auto pinned = this->pinReferences();
        this->m_name = toUnicode(namePrefix + std::to_string(this->m_vtkId));
        // The region becomes a sibling of its body in the tree. Without a body no parent is set
        // here.
        if (const EntityPtr body = bodyEntity())
            setParent(body->getParent());
        // The result is dropped on purpose of keeping the object: a region whose body is deferred
        // gets an error here and still exists, with the kind and persistent id of its body.
        initialize();
    }

    // Null means that nothing was found, which getEntityByReference() turns into an error. Virtual
    // regions override this lookup.
    virtual EOMGeometryPtr findEOMGeometryOf(const EntityReference& reference)
    {
        return findOrMakeEOMGeometry(*this, reference);
    }
};

} // namespace kvr::zolt::plugin::geometry
