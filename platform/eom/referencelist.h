// Ordered lists of entity references, as events and selections carry them.
#pragma once

#include "eom/entityreference.h"
#include "qef/qef.h"

#include <cstdint>

namespace QEF::PersistenceFW::CAEData {

// Carries entity references from producer to reader: a list from the factory is filled one
// reference at a time, passed on as the const interface and read through an iterator. Only the
// result of `next` marks the end, since the variable then still holds the last entry.
class IEntityReferenceListIteratorInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IEntityReferenceListIteratorInterface, QEFIServiceInterface,
                  "QEF.PersistenceFW.CAEData.IEntityReferenceListIterator")

    // False, with `reference` untouched, once the list is exhausted.
    virtual bool next(EntityReference& reference) = 0;
};

class IEntityReferenceConstListInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IEntityReferenceConstListInterface, QEFIServiceInterface,
                  "QEF.PersistenceFW.CAEData.IEntityReferenceConstList")

    virtual std::int64_t getCount() = 0;
    // The sole way to the entries, as there is no access by index. The iterator cannot be rewound.
    virtual QEFSmartPointer<IEntityReferenceListIteratorInterface> getIterator() = 0;
};

// Being a const list too, it can be given to readers without a copy. Entries can be added, but not
// removed or replaced.
class IEntityReferenceListInterface : public IEntityReferenceConstListInterface
{
    QEF_INTERFACE(IEntityReferenceListInterface, IEntityReferenceConstListInterface,
                  "QEF.PersistenceFW.CAEData.IEntityReferenceList")

    virtual void addEntityReference(const EntityReference& reference) = 0;
};

class IEntityReferenceListFactoryInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IEntityReferenceListFactoryInterface, QEFIServiceInterface,
                  "QEF.PersistenceFW.CAEData.IEntityReferenceListFactory")

    // A new, empty list.
    virtual QEFSmartPointer<IEntityReferenceListInterface> createList() = 0;
};

} // namespace QEF::PersistenceFW::CAEData
