// The head that opens every interface, and the macro that gives an interface its name and id.
#pragma once

#include "qef/uuid.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace QEF {

struct InterfaceIdentity
{
    constexpr explicit InterfaceIdentity(std::string_view dottedName)
        : name(dottedName), id(QEFUUID::fromName(dottedName))
    {}
    constexpr InterfaceIdentity(std::string_view dottedName, std::uint64_t first, std::uint64_t second)
        : name(dottedName), id{first, second}
    {}

    std::string_view name;
    QEFUUID id;
};

// The answers of getInterface.
inline constexpr int InterfaceFound = 0;
inline constexpr int NoSuchInterface = 1;

class QEFIServiceInterface
{
public:
    static constexpr InterfaceIdentity identity{"QEF.QEFIService"};

    virtual void addReference() = 0;
    // The caller's pointer, if it passes one, is emptied before the object can go.
    virtual void releaseReference(void** holder) = 0;
    // Adds no reference, and writes `part` only when it answers InterfaceFound.
    virtual int getInterface(const QEFUUID& id, void** part) = 0;
    virtual std::string getTypeName() = 0;
    // Above 0, and the same through every interface of one object.
    virtual std::int64_t getInstanceID() = 0;

protected:
    ~QEFIServiceInterface() = default;
};

} // namespace QEF

// Opens the body of an interface: its dotted name, then its id if it has a registered one. The destructor is not
// virtual, so that the operations keep their slots.
#define QEF_INTERFACE(Name, Base, ...)                                                                                 \
protected:                                                                                                             \
    ~Name() = default;                                                                                                 \
                                                                                                                       \
public:                                                                                                                \
    using Extends = Base;                                                                                              \
    static constexpr ::QEF::InterfaceIdentity identity{__VA_ARGS__};
