#include "host/framework/lists.h"

#include "host/support/callmonitor.h"

#include <algorithm>
#include <map>

namespace kvr::zolt::host {
namespace {

// Every iterator walks its own snapshot of the list.
template <typename T>
class Cursor
{
public:
    explicit Cursor(QEFSequence<T> items) : m_items(std::move(items)) {}

    bool next(T& item)
    {
        if (m_position >= m_items.size())
            return false;
        item = m_items[m_position++];
        return true;
    }

    bool moveTo(std::size_t position)
    {
        m_position = position;
        return position < m_items.size();
    }

private:
    const QEFSequence<T> m_items;
    std::size_t m_position = 0;
};

class EntityIterator final : public QEFObject<appfw::IEntityIteratorInterface>
{
public:
    explicit EntityIterator(const QEFSequence<appfw::EntityPtr>& entities) : m_cursor(entities) {}

    bool next(appfw::EntityPtr& entity) override
    {
        entity = {};
        return m_cursor.next(entity);
    }
    bool skip(int count) override { return m_cursor.moveTo(std::size_t(count)); }

private:
    Cursor<appfw::EntityPtr> m_cursor;
};

class EntityList final : public QEFObject<appfw::IEntityListInterface>
{
public:
    explicit EntityList(const QEFSequence<appfw::EntityPtr>& entities) : m_entities(entities) {}

    QEFSequence<std::string> getEntityTypeNames() override
    {
        QEFSequence<std::string> names;
        for (const appfw::EntityPtr& entity : m_entities) {
            const std::string name = entity ? toUtf8(entity->getEntityTypeName()) : "";
            if (entity && std::ranges::find(names, name) == names.end())
                names.append(name);
        }
        return names;
    }

    QEFSmartPointer<CAEData::IEntityReferenceConstListInterface> getReferenceList() override
    {
        QEFSequence<EntityReference> references;
        for (const appfw::EntityPtr& entity : m_entities) {
            if (entity)
                references.append(entity->getEntityReference());
        }
        return makeReferenceList(references);
    }

    QEFSequence<appfw::EntityPtr> getEntities() override { return m_entities; }
    std::int64_t getCount() override { return std::int64_t(m_entities.size()); }
    QEFSmartPointer<appfw::IEntityIteratorInterface> first() override { return makeObject<EntityIterator>(m_entities); }

    bool contains(const appfw::EntityPtr& entity) override
    {
        return std::ranges::any_of(m_entities, [&](const auto& each) { return isSameObject(each, entity); });
    }

private:
    const QEFSequence<appfw::EntityPtr> m_entities;
};

class ReferenceIterator final : public QEFObject<CAEData::IEntityReferenceListIteratorInterface>
{
public:
    explicit ReferenceIterator(const QEFSequence<EntityReference>& references) : m_cursor(references) {}

    bool next(EntityReference& reference) override { return m_cursor.next(reference); }

private:
    Cursor<EntityReference> m_cursor;
};

class ReferenceList final : public QEFObject<CAEData::IEntityReferenceListInterface>
{
public:
    explicit ReferenceList(QEFSequence<EntityReference> references) : m_references(std::move(references)) {}

    std::int64_t getCount() override { return std::int64_t(m_references.size()); }
    void addEntityReference(const EntityReference& reference) override { m_references.append(reference); }

    QEFSmartPointer<CAEData::IEntityReferenceListIteratorInterface> getIterator() override
    {
        return makeObject<ReferenceIterator>(m_references);
    }

private:
    QEFSequence<EntityReference> m_references;
};

class MemberIterator final : public QEFObject<appfw::IEntRefContentIteratorInterface>
{
public:
    explicit MemberIterator(const QEFSequence<EntityReference>& members) : m_cursor(members) {}

    QEFResult_22_3 next(EntityReference& member) override
    {
        return m_cursor.next(member) ? QEFResult_22_3() : QEFResult_22_3::notImplemented();
    }

private:
    Cursor<EntityReference> m_cursor;
};

class EntRef final : public QEFObject<appfw::IEntRefInterface>
{
public:
    explicit EntRef(const EntityReference& entity) : m_entity(entity) {}

    void addMember(const EntityReference& member)
    {
        QEFSequence<EntityReference>& members = m_members[member.typeId];
        if (members.empty())
            m_memberTypeIds.append(member.typeId);
        members.append(member);
    }

    EntityReference getReference() override { return m_entity; }

    QEFResult_22_3 getPrivateId(int& privateId) override
    {
        HOST_FALLIBLE();
        privateId = m_entity.privateId;
        return {};
    }

    QEFResult_22_3 getMemberTypeIds(QEFSequence<int>& typeIds) override
    {
        HOST_FALLIBLE();
        typeIds = m_memberTypeIds;
        return {};
    }

    QEFResult_22_3 getMemberIterator(int typeId,
                                     QEFSmartPointer<appfw::IEntRefContentIteratorInterface>& iterator) override
    {
        HOST_FALLIBLE();
        iterator = makeObject<MemberIterator>(m_members[typeId]);
        return {};
    }

    QEFResult_22_3 addMemberReference(int typeId, int privateId, int subId) override
    {
        HOST_FALLIBLE();
        addMember({m_entity.owner, typeId, privateId, subId});
        return {};
    }

    QEFResult_22_3 setSubItemIds(int typeId, const QEFSequence<int>& ids, const QEFSequence<int>& companions) override
    {
        HOST_FALLIBLE();
        m_subItems[typeId] = {ids, companions};
        return {};
    }

    QEFResult_22_3 setReference(int typeId, int privateId, int subId) override
    {
        HOST_FALLIBLE();
        m_entity = {m_entity.owner, typeId, privateId, subId};
        return {};
    }

    QEFResult_22_3 getSubItemIds(int typeId, QEFSequence<int>& ids, QEFSequence<int>& companions) override
    {
        HOST_FALLIBLE();
        std::tie(ids, companions) = m_subItems[typeId];
        return {};
    }

private:
    EntityReference m_entity;
    QEFSequence<int> m_memberTypeIds;
    std::map<int, QEFSequence<EntityReference>> m_members;
    std::map<int, std::pair<QEFSequence<int>, QEFSequence<int>>> m_subItems;
};

class ListFactory final
    : public QEFObject<CAEData::IEntityReferenceListFactoryInterface, appfw::IEntRefContainerFactoryInterface>
{
public:
    QEFSmartPointer<CAEData::IEntityReferenceListInterface> createList() override { return makeReferenceList(); }

    QEFSmartPointer<appfw::IEntRefInterface> createEntRef(const QEFIService& owner, int typeId, int privateId,
                                                          int subId, bool) override
    {
        return CallMonitor::fails(__func__) ? nullptr : makeEntRef({owner, typeId, privateId, subId});
    }
};

} // namespace

appfw::EntityListPtr makeEntityList(const QEFSequence<appfw::EntityPtr>& entities)
{
    return makeObject<EntityList>(entities);
}

QEFSmartPointer<CAEData::IEntityReferenceListInterface> makeReferenceList(QEFSequence<EntityReference> references)
{
    return makeObject<ReferenceList>(std::move(references));
}

std::vector<EntityReference> referencesIn(const QEFSmartPointer<CAEData::IEntityReferenceConstListInterface>& list)
{
    std::vector<EntityReference> references;
    if (!list)
        return references;
    const auto iterator = list->getIterator();
    for (EntityReference reference; iterator && iterator->next(reference);)
        references.push_back(reference);
    return references;
}

QEFSmartPointer<appfw::IEntRefInterface> makeEntRef(const EntityReference& entity)
{
    return makeObject<EntRef>(entity);
}

QEFSmartPointer<appfw::IEntRefInterface> makeSelection(const QEFSequence<EntityReference>& members)
{
    const auto selection = makeObject<EntRef>(EntityReference{});
    for (const EntityReference& member : members)
        selection->addMember(member);
    return selection;
}

QEFResult_22_3 EntRefList::addEntRef(const QEFSmartPointer<appfw::IEntRefInterface>& entRef)
{
    HOST_FALLIBLE();
    if (entRef)
        entRefs.push_back(entRef);
    return {};
}

QEFIService makeListFactory()
{
    return asService(makeObject<ListFactory>());
}

} // namespace kvr::zolt::host
