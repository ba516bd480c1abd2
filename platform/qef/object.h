// What it takes to implement interfaces: a reference count, an instance id, the lookup by id, and QEFObject, which
// puts them together for objects that belong to no component.
#pragma once

#include "qef/smartpointer.h"

#include <atomic>
#include <climits>

namespace QEF {

std::int64_t newInstanceId();

class ReferenceCount
{
public:
    // Keeps the count above 0 while a constructor hands out pointers to an object that nobody holds yet.
    class [[nodiscard]] Pin
    {
    public:
        explicit Pin(ReferenceCount& count) : m_count(count) { m_count.add(); }
        Pin(const Pin&) = delete;
        Pin& operator=(const Pin&) = delete;
        ~Pin() { m_count.m_value.fetch_sub(1, std::memory_order_relaxed); }

    private:
        ReferenceCount& m_count;
    };

    void add() { m_value.fetch_add(1, std::memory_order_relaxed); }
    // Fails once the object is on its way out.
    bool addIfAlive();
    // True for the last reference. From then on the count is pinned, so that the destructor may hand out pointers.
    bool release()
    {
        if (m_value.fetch_sub(1, std::memory_order_acq_rel) != 1)
            return false;
        m_value.store(Dying, std::memory_order_relaxed);
        return true;
    }
    int value() const { return m_value.load(std::memory_order_relaxed); }

private:
    static constexpr int Dying = INT_MIN / 2;

    std::atomic<int> m_value = 0;
};

// The part that answers `id` among an interface and those it extends, or null.
template <class Interface>
void* findInPart(Interface* part, const QEFUUID& id)
{
    if constexpr (std::is_same_v<Interface, QEFIServiceInterface>)
        return nullptr;
    else
        return id == Interface::identity.id ? part : findInPart<typename Interface::Extends>(part, id);
}

// The first of an object's listed interfaces that answers `id`, or null.
template <class... Interfaces, class Object>
void* findPart(Object* object, const QEFUUID& id)
{
    void* part = nullptr;
    static_cast<void>(((part = findInPart<Interfaces>(object, id)) || ...));
    return part;
}

// Turns a part, or null, into the answer of getInterface.
inline int answerPart(void* found, void** part)
{
    if (!found)
        return NoSuchInterface;
    *part = found;
    return InterfaceFound;
}

template <class Primary, class... Further>
class QEFObject : public Primary, public Further...
{
public:
    QEFObject(const QEFObject&) = delete;
    QEFObject& operator=(const QEFObject&) = delete;

    void addReference() final { m_references.add(); }
    void releaseReference(void** holder) final
    {
        if (holder)
            *holder = nullptr;
        if (m_references.release())
            delete this;
    }
    int getInterface(const QEFUUID& id, void** part) override
    {
        if (id == QEFIServiceInterface::identity.id)
            return answerPart(static_cast<QEFIServiceInterface*>(static_cast<Primary*>(this)), part);
        return answerPart(findPart<Primary, Further...>(this, id), part);
    }
    std::string getTypeName() override { return std::string(Primary::identity.name); }
    std::int64_t getInstanceID() final { return m_instanceId; }

protected:
    QEFObject() = default;
    virtual ~QEFObject() = default;

    ReferenceCount::Pin pinReferences() { return ReferenceCount::Pin(m_references); }

private:
    ReferenceCount m_references;
    const std::int64_t m_instanceId = newInstanceId();
};

} // namespace QEF
