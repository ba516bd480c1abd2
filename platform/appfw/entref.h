// Reference objects: each names one entity and carries member references and lists of sub-item ids under it.
// Selections, picks and the recorder's collections travel in them.
#pragma once

#include "eom/entityreference.h"
#include "qef/qef.h"

namespace kvr::zolt::appfw {

class IEntRefContentIteratorInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IEntRefContentIteratorInterface, QEFIServiceInterface, "kvr.zolt.appfw.IEntRefContentIterator")
    // Fails once the members are used up.
    virtual QEFResult_22_3 next(EntityReference& member) = 0;
};

// Walks the content of a recorded collection. Calls that name a single entity carry none.
class IRecordableContentIteratorInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IRecordableContentIteratorInterface, QEFIServiceInterface,
                  "kvr.zolt.appfw.IRecordableContentIterator")
};

class IEntRefInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IEntRefInterface, QEFIServiceInterface, "kvr.zolt.appfw.IEntRef")
    // The entity that this object names.
    virtual EntityReference getReference() = 0;
    // Its id: the entity whose markers a request for a marker group asks for.
    virtual QEFResult_22_3 getPrivateId(int& privateId) = 0;
    // The registered types of the members, in order of first appearance.
    virtual QEFResult_22_3 getMemberTypeIds(QEFSequence<int>& typeIds) = 0;
    virtual QEFResult_22_3 getMemberIterator(int typeId,
                                             QEFSmartPointer<IEntRefContentIteratorInterface>& iterator) = 0;
    // A member shares this object's owner.
    virtual QEFResult_22_3 addMemberReference(int typeId, int privateId, int subId) = 0;
    // Replaces the ids of one registered type, and the list that travels with them.
    virtual QEFResult_22_3 setSubItemIds(int typeId, const QEFSequence<int>& ids,
                                         const QEFSequence<int>& companions) = 0;
    // Names another entity of the same owner.
    virtual QEFResult_22_3 setReference(int typeId, int privateId, int subId) = 0;
    // Both lists come back empty for a type that was never set.
    virtual QEFResult_22_3 getSubItemIds(int typeId, QEFSequence<int>& ids, QEFSequence<int>& companions) = 0;
};

// Receives the answers of a contiguous pick.
class IEntRefListInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IEntRefListInterface, QEFIServiceInterface, "kvr.zolt.appfw.IEntRefList")
    virtual QEFResult_22_3 addEntRef(const QEFSmartPointer<IEntRefInterface>& entRef) = 0;
};

// A face of the entity-reference-list service.
class IEntRefContainerFactoryInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IEntRefContainerFactoryInterface, QEFIServiceInterface, "kvr.zolt.appfw.IEntRefContainerFactory")
    virtual QEFSmartPointer<IEntRefInterface> createEntRef(const QEFIService& owner, int typeId, int privateId,
                                                           int subId, bool canHoldMembers) = 0;
};

} // namespace kvr::zolt::appfw
