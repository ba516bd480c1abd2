// What every manager is made from. A manager stands for one display type towards the entity framework: it names the
// type, finds the entity behind a reference, writes script text, deletes, and is the undo command of its deletions.
// The template only routes these operations to code that is compiled once.
#pragma once

#include "geomutil/serviceutility.h"
#include "lumivane/common/deletion.h"
#include "lumivane/common/managerqueries.h"
#include "lumivane/common/steps.h"
#include "lumivane/generated/bases.h"

namespace kvr::zolt::plugin::geometry {

// The constants by which the application tells families of types apart; nothing here interprets them.
namespace ManagerTraits {

// The presets below fill these fields by position, so their order must not change without changing
// every preset. getManagerTraitB hands out flagOfB and b together: for Region it sets the flag to
// true and answers 2. The third trait has no field because it is 2 for all types.
struct Values
{
    int a;
    bool flagOfB;
    int b;
    bool d;
};

inline constexpr Values Body{0, false, 2, true};
// Differs from Body in flagOfB alone.
inline constexpr Values SolidBody{0, true, 2, true};
inline constexpr Values Region{1, true, 2, true};
inline constexpr Values SeedPoint{1, true, 0, true};
inline constexpr Values Attached{1, false, 2, true};      // markers and ties
inline constexpr Values Topology{1, false, 2, false};     // faces, edges and vertices
inline constexpr Values Construction{1, false, 1, false}; // datums, sketches, folders, and shared faces too

} // namespace ManagerTraits

// Base brings the interfaces of one display type and must name its MainInterface, offer
// getQEFIService and be constructible from the factory access. Methods that need the geometry
// service get it through getGeomCommonSvc, a virtual, so a derived manager that replaces it
// redirects all of them at once.
template <class Base>
class GeomManagerCommonImpl : public Base
{
public:
    // IEntityManagerInterface
    UnicodeString getEntityTypeName() override { return toUnicode(getTypeTag()); }
    UnicodeString getLocalizedTypeName() override { return localizedTypeNameOf(this->getQEFIService()); }
    // Taken from the base, so it differs from manager to manager, while the entity interface name
    // below is the general one for all.
    std::string getManagerInterfaceName() override { return std::string(Base::MainInterface::identity.name); }
    std::string getEntityInterfaceName() override { return std::string(appfw::IEntityInterface::identity.name); }
    std::string getTypeTag() override { return m_typeTag; }
    // The count of removed entities is dropped here; a derived manager that needs it calls
    // removeEntities directly.
    QEFResult_22_3 removeBulk(const appfw::EntityListPtr& entities, appfw::CommandPtr& command) override
    {
        std::int64_t removedCount = 0;
        return removeEntities(entities, command, removedCount);
    }
    std::string getPluginName() override { return geomPluginName; }
    int getManagerTraitA() override { return m_traits.a; }
    int getManagerTraitB(bool& flag) override
    {
        flag = m_traits.flagOfB;
        return m_traits.b;
    }
    int getManagerTraitC() override { return 2; }
    bool getManagerTraitD() override { return m_traits.d; }
    UnicodeString getScriptReference(const EntityReference& reference, UnicodeString& script) override
    {
        return writeScriptReference(getGeomCommonSvc(), reference, script);
    }
    UnicodeString getCollectionScript(const QEFSmartPointer<appfw::IEntRefInterface>& container,
                                      UnicodeString& script) override
    {
        return writeCollectionScript(getGeomCommonSvc(), container, script);
    }

    // IInterfaceProviderInterface. Owners and sub ids take no part in comparing references.
    appfw::EntityPtr getInterfaceForEntity(const EntityReference& reference, std::string& interfaceName) override
    {
        // Only the private id is used. The type in the reference is not compared with that of the
        // entity found, so a manager for which the type or sub id matters has to override this.
        return findDisplayEntityById(getGeomCommonSvc(), reference.privateId, interfaceName);
    }
    std::string getProvidedInterfaceName() override { return getEntityInterfaceName(); }
    // Equality and order use the same key, so two references are equal exactly when neither is
    // less than the other. Sorted containers depend on that agreement.
    bool isSameReference(const EntityReference& a, const EntityReference& b) override { return keyOf(a) == keyOf(b); }
    bool isLessReference(const EntityReference& a, const EntityReference& b) override { return keyOf(a) < keyOf(b); }
    int getReferenceId(const EntityReference& reference) override { return reference.privateId; }
    bool isSameInterface(const QEFIService& a, const QEFIService& b) override { return isSameObject(a, b); }
    bool isLessInterface(const QEFIService& a, const QEFIService& b) override
    {
        return instanceIdOf(a) < instanceIdOf(b);
    }
    std::int64_t getInterfaceInstanceId(const QEFIService& object) override { return instanceIdOf(object); }

    virtual QEFSmartPointer<QEFIGeomPluginBusLogicInterface> getGeomPluginBusLogic()
    {
        // Asked for on each call, unlike the common service below, which is kept.
        return reportingCast<QEFIGeomPluginBusLogicInterface>(GeomServiceUtility::getGeomPluginBusLogic());
    }
    virtual CommonServicePtr getGeomCommonSvc()
    {
        // Only a successful cast is kept. While the service is absent or lacks the interface the
        // pointer stays empty, so the next call tries again, and a lacking interface is reported
        // again.
        if (!m_geomCommonSvc)
            m_geomCommonSvc = reportingCast<QEFIGeomCommonServiceInterface>(GeomServiceUtility::getGeomCommonSvc());
        return m_geomCommonSvc;
    }

    // The operations below fill the slots of those interfaces that the base has, and so cannot say `override`.
    virtual QEFResult_22_3 redo() { return redoGeometryStep(sessionTools()); }
    // Undo and redo take nothing from this object but its service, and each call works with newly
    // built session tools.
    virtual QEFResult_22_3 undo() { return undoGeometryStep(sessionTools()); }
    virtual UnicodeString getDescription() { return "Interfaces for Undo/Redo GeomManagerCommonImpl commands"; }
    virtual void onRemove() { forgetGeometryStep(getGeomCommonSvc()); }
    // Empties the caller's text as well as answering an empty one.
    virtual UnicodeString getEmptyTypeText(UnicodeString& text) { return text.remove(); }

    virtual appfw::EntityPtr findFaceInOwner(const EntityReference&, const gsc::GSCPointStruct&,
                                             const gsc::GSCPointStruct&)
    {
        return {};
    }
    // This default and those beside it answer empty; a manager that can look up such topology
    // overrides them.
    virtual appfw::EntityPtr findEdgeInOwner(const EntityReference&, const gsc::GSCPointStruct&) { return {}; }
    virtual appfw::EntityPtr getVertexOfEntity(const EntityReference&, const gsc::GSCPointStruct&) { return {}; }
    virtual appfw::EntityPtr getEntityByLabeling(const std::string& labeling)
    {
        // The labeling leads to an id, the id to a full reference, and entityFor then goes through
        // the virtual lookup, so a derived manager's own way of finding or making entities applies
        // here too.
        const auto reference = findReferenceByLabeling(getGeomCommonSvc(), labeling);
        return reference ? entityFor(*reference) : nullptr;
    }
    virtual appfw::EntityPtr getMarkerEntityByLabeling(const std::string& labeling, const UnicodeString& typeName,
                                                       int subId)
    {
        // A marker has no labeling of its own here: it is addressed through the entity that
        // carries it. For a carrier with private id 12 and sub id 3, the reference holds the
        // carrier's owner, the marker type, 12 and 3. An unknown type name does not stop the
        // lookup; it goes on with NOT_A_MARKER_TYPE_ID. The general getInterfaceForEntity would
        // look at 12 alone and answer the carrier, so marker managers need their own.
        const auto carrier = findReferenceByLabeling(getGeomCommonSvc(), labeling);
        return carrier ? entityFor({carrier->owner, markerTypeIdFromName(typeName), carrier->privateId, subId})
                       : nullptr;
    }
    virtual appfw::EntityPtr getSketchEdgeBy2DPointSeq(int, const QEFSequence<double>&) { return {}; }
    virtual appfw::EntityPtr getSketchVertexBy2DPointSeq(int, const QEFSequence<double>&) { return {}; }

    virtual bool isContiguousPickAvailable(const PickedList& picked)
    {
        return canPickContiguously(getGeomCommonSvc(), picked);
    }
    virtual UnicodeString getContiguousPickLabel(const PickedList& picked) { return contiguousPickLabel(picked); }
    virtual UnicodeString getContiguousPickTooltip(const PickedList& picked) { return contiguousPickTooltip(picked); }

protected:
    // Asks for no service, so a manager can be constructed before the geometry service is
    // available; the first use fetches it.
    GeomManagerCommonImpl(QEFIFactoryAccess* factoryAccess, std::string typeTag, const ManagerTraits::Values& traits)
        : Base(factoryAccess), m_typeTag(std::move(typeTag)), m_traits(traits)
    {}

    // Built afresh for each call and returned by value; the manager keeps no tools between
    // operations.
    SessionTools sessionTools() { return SessionTools(getGeomCommonSvc()); }

    // By way of the class's own getInterfaceForEntity.
    appfw::EntityPtr entityFor(const EntityReference& reference)
    {
        std::string interfaceName;
        return getInterfaceForEntity(reference, interfaceName);
    }

    QEFResult_22_3 removeEntities(const appfw::EntityListPtr& entities, appfw::CommandPtr& command,
                                  std::int64_t& removedCount)
    {
        return removeTopology(*this, getGeomCommonSvc(), entities, command, removedCount);
    }

    // Nothing in this class reads or writes it. LookupManager empties it before each lookup and
    // fills it again if keepsAnswer says so, which keeps the entity alive until the next request.
    appfw::EntityPtr m_cachedEntity; // the last one made, in managers that make their entities on demand

private:
    static std::uint64_t keyOf(const EntityReference& reference)
    {
        // The type fills the upper 32 bits and the private id the lower: type 2 with id 5 gives 2
        // * 2^32 + 5 = 8589934597. References thus sort by type first. The casts to 32 unsigned
        // bits matter: a negative id widened directly would set all the upper bits and wipe out
        // the type. As it is, id -1 sorts after the positive ids of its own type.
        return std::uint64_t{static_cast<std::uint32_t>(reference.typeId)} << 32 |
               static_cast<std::uint32_t>(reference.privateId);
    }

    const std::string m_typeTag;
    const ManagerTraits::Values m_traits;
    // Empty until getGeomCommonSvc has succeeded once, so read it through that method.
    CommonServicePtr m_geomCommonSvc;
};

} // namespace kvr::zolt::plugin::geometry
