// What every object of the engineering object model offers: identity, name, owner, members, attributes and state.
// Any operation of the object model may fail by throwing QEFUserException_22. Lists are snapshots and leave deleted
// objects out.
#pragma once

#include "eom/persistence.h"
#include "qef/qef.h"

#include <cstdint>

namespace QEF::EOM {

class IEOMObjectInterface;
using IEOMObjectSequence = QEFSequence<QEFSmartPointer<IEOMObjectInterface>>;

// The names by which objects are created and searched.
namespace TypeName {
inline constexpr const char16_t* ApplicationRegion = u"Regions::ApplicationRegion";
inline constexpr const char16_t* ApplyAppRegConstraint = u"StudyManager::ApplyAppRegConstraint";
inline constexpr const char16_t* ApplyAppRegLoad = u"StudyManager::ApplyAppRegLoad";
inline constexpr const char16_t* Association = u"Association::Association";
inline constexpr const char16_t* BeamSpan = u"Property::BeamSpan";
inline constexpr const char16_t* ClearanceSensor = u"Part::ClearanceSensor";
inline constexpr const char16_t* ConcentratedPartRep = u"Part::ConcentratedPartRep";
inline constexpr const char16_t* CoordSystem = u"Model::CoordSystem";
inline constexpr const char16_t* DressupMapping = u"Model::DressupMapping";
inline constexpr const char16_t* FEPartRep = u"CompPart::FEPartRep";
inline constexpr const char16_t* GeomTie = u"Interactions::GeomTie";
inline constexpr const char16_t* GeomTieConnectorRep = u"Interactions::GeomTieConnectorRep";
inline constexpr const char16_t* Instance = u"Assembly::Instance";
inline constexpr const char16_t* Interaction = u"Interactions::Interaction";
inline constexpr const char16_t* LoadDefinitionSet = u"StudyManager::LoadDefinitionSet";
inline constexpr const char16_t* Material = u"Property::Material";
inline constexpr const char16_t* MeshBody = u"Mesh::MeshBody";
inline constexpr const char16_t* ModelConstraintEvent = u"StudyManager::ModelConstraintEvent";
inline constexpr const char16_t* ModelLoadEvent = u"StudyManager::ModelLoadEvent";
inline constexpr const char16_t* MotionEnvelopeSensor = u"Part::MotionEnvelopeSensor";
inline constexpr const char16_t* Profile1D = u"Shared::Profile1D";
inline constexpr const char16_t* ShellSectionProperty = u"Property::ShellSectionProperty";
inline constexpr const char16_t* VirtualConnector = u"Interactions::VirtualConnector";
} // namespace TypeName

// Whether anything was derived from an object that must follow its changes.
enum class UpdateState
{
    Independent = 0,
    Tracked = 1,
};

class IEOMCoreObjectInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IEOMCoreObjectInterface, QEFIServiceInterface, "QEF.EOM.IEOMCoreObject")

    virtual UnicodeString getName() = 0;
    // The name may be adjusted to keep it unique: read it back.
    virtual void setName(const UnicodeString& name) = 0;
    // The 128-bit id that the object keeps for life.
    virtual QEFUUID getGuid() = 0;
    virtual bool isSameObject(const QEFSmartPointer<IEOMCoreObjectInterface>& other) = 0;
    virtual QEFSmartPointer<CAEData::IPersistentObjectInterface> getPersistentObject() = 0;
    // The owner: the body of a geometry, the part of a body, the enclosing instance or root assembly of an instance.
    virtual QEFSmartPointer<IEOMObjectInterface> getParent() = 0;
    // The registered type id.
    virtual int getTypeId() = 0;
};

class IEOMObjectInterface : public IEOMCoreObjectInterface
{
    QEF_INTERFACE(IEOMObjectInterface, IEOMCoreObjectInterface, "QEF.EOM.IEOMObject")

    // Grows with every change that the object is told of.
    virtual std::uint64_t getModificationStamp() = 0;
    // Lets the display extension weigh an operation on the object's inputs; its answer becomes `isUpToDate`.
    virtual void propagateOperation(std::uint64_t changeStamp, std::uint64_t updateStamp) = 0;
    // Tells the object that what it stands for has changed.
    virtual void notifyModified() = 0;
    // Called once before the object's members are read in order to be changed.
    virtual void prepare() = 0;

    // `Tracked` from `markStale` until `clearStale`.
    virtual UpdateState getUpdateState() = 0;
    virtual void markStale() = 0;
    virtual void clearStale() = 0;
    virtual bool isUpToDate() = 0;
    virtual void setUpToDate(bool upToDate) = 0;

    virtual IEOMObjectSequence getChildren() = 0;
    // The children of the type, then the objects of the type that refer to this one.
    virtual IEOMObjectSequence getChildrenOfType(const UnicodeString& typeName) = 0;
    virtual void moveTo(const QEFSmartPointer<IEOMObjectInterface>& parent) = 0;

    // True while the object or one of its owners lies in the trash bin, and once it is deleted for good.
    virtual bool isDeleted() = 0;
    // False for a body that has only its stored tessellation.
    virtual bool isGeometryLoaded() = 0;

    virtual void setUserAttribute(const UnicodeString& name, const QEFAny_22_3& value) = 0;
    // An empty value for a name that is not set.
    virtual QEFAny_22_3 getUserAttribute(const UnicodeString& name) = 0;
    virtual void removeUserAttribute(const UnicodeString& name) = 0;
    // All names with their values, index for index.
    virtual void getUserAttributeNames(QEFSequence<UnicodeString>& names, QEFSequence<QEFAny_22_3>& values) = 0;
};

} // namespace QEF::EOM
