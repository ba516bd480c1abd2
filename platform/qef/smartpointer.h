// The counting holder of an interface, the untyped handle, and the casts between interfaces.
#pragma once

#include "qef/interface.h"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace QEF {

template <class Interface>
class QEFSmartPointer
{
public:
    QEFSmartPointer() = default;
    QEFSmartPointer(std::nullptr_t) {}
    QEFSmartPointer(Interface* object) : m_object(object)
    {
        if (m_object)
            m_object->addReference();
    }
    QEFSmartPointer(const QEFSmartPointer& other) : QEFSmartPointer(other.m_object) {}
    QEFSmartPointer(QEFSmartPointer&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}

    template <class Other, class = std::enable_if_t<std::is_convertible_v<Other*, Interface*>>>
    QEFSmartPointer(QEFSmartPointer<Other> other) noexcept : m_object(std::exchange(other.m_object, nullptr))
    {}

    ~QEFSmartPointer()
    {
        if (m_object)
            m_object->releaseReference(nullptr);
    }

    // The old object goes last, so that its destructor finds this pointer in order.
    QEFSmartPointer& operator=(QEFSmartPointer other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }

    void reset() { *this = nullptr; }
    Interface* get() const { return m_object; }
    Interface* operator->() const { return m_object; }
    Interface& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    // Compares addresses; for two different interfaces of perhaps one object, see isSameObject.
    friend bool operator==(const QEFSmartPointer& a, const QEFSmartPointer& b) { return a.m_object == b.m_object; }

private:
    template <class>
    friend class QEFSmartPointer;

    Interface* m_object = nullptr;
};

using QEFIService = QEFSmartPointer<QEFIServiceInterface>;

// The object's part for an interface, or null; no reference is added. `object` is a pointer of any kind.
template <class Interface, class Pointer>
Interface* queryInterface(const Pointer& object)
{
    void* part = nullptr;
    if (!object || object->getInterface(Interface::identity.id, &part) != InterfaceFound)
        return nullptr;
    return static_cast<Interface*>(part);
}

// Empty when the object lacks the interface.
template <class Interface, class Pointer>
QEFSmartPointer<Interface> quietCast(const Pointer& object)
{
    return queryInterface<Interface>(object);
}

// How the framework words a cast to an interface that the object lacks.
std::string failedCastText(std::string_view interfaceName);
[[noreturn]] void throwFailedCast(std::string_view interfaceName);

// Throws QEFSystemException_22 when the object lacks the interface. Empty casts to empty.
template <class Interface, class Pointer>
QEFSmartPointer<Interface> strictCast(const Pointer& object)
{
    Interface* part = queryInterface<Interface>(object);
    if (object && !part)
        throwFailedCast(Interface::identity.name);
    return part;
}

// The untyped handle of an object, also of a class that has many interfaces.
template <class Pointer>
QEFIService asService(const Pointer& object)
{
    return quietCast<QEFIServiceInterface>(object);
}

// 0 for an empty pointer.
template <class Pointer>
std::int64_t instanceIdOf(const Pointer& object)
{
    return object ? object->getInstanceID() : 0;
}

template <class PointerA, class PointerB>
bool isSameObject(const PointerA& a, const PointerB& b)
{
    return instanceIdOf(a) == instanceIdOf(b);
}

template <class Class, class... Arguments>
QEFSmartPointer<Class> makeObject(Arguments&&... arguments)
{
    return new Class(std::forward<Arguments>(arguments)...);
}

} // namespace QEF
