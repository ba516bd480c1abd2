// Values that travel between the application and its plug-ins: named arguments, recorded calls, script symbols and
// the payloads of the entity events.
#pragma once

#include "appfw/entref.h"
#include "eom/referencelist.h"
#include "qef/qef.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace kvr::zolt::appfw {

struct NamedArgument
{
    std::string name;
    QEFAny_22_3 value;

    static constexpr QEFUUID typeId{0xee56baa6e40d342f, 0x9253c3a24fa6d0d6};
    static auto fields(auto& r) { return std::tie(r.name, r.value); }
};

using NamedArguments = QEFSequence<NamedArgument>;

// The script call that finds an entity again when a recording is replayed.
struct RecordableCall
{
    enum class Kind
    {
        Empty = 0,
        Call = 1
    };

    QEFSequence<std::string> modulePath;
    QEFSequence<std::string> functionPath; // the script symbol, then its operation
    Kind kind = Kind::Empty;
    NamedArguments arguments;
    QEFSmartPointer<IRecordableContentIteratorInterface> contentIterator;
};

// An object that scripts reach by name.
struct ScriptSymbol
{
    std::string name;
    QEFAny_22_3 value;
    std::string text; // dotted name of the value's interface
};

// The event domain in which entities are announced, and its event numbers.
inline constexpr char entityEventDomain[] = "kvr.zolt.appfw.Entity";
inline constexpr int EntityChangeEvent = 2;
inline constexpr int EntityAddCumulatedEvent = 9;
inline constexpr int EntityPreDeleteCumulatedEvent = 10;

// Payload of EntityChangeEvent. Without arguments anything about the entities may have changed.
struct EntityChangeRecord
{
    QEFSmartPointer<CAEData::IEntityReferenceConstListInterface> entities;
    NamedArguments arguments; // changed properties with their new values
    QEFSmartPointer<CAEData::IEntityReferenceConstListInterface> affectedEntities;

    static constexpr QEFUUID typeId{0x15378eb49a553f95, 0x93b1653700b6739b};
    static auto fields(auto& r) { return std::tie(r.entities, r.arguments, r.affectedEntities); }
};

// Payload of EntityAddCumulatedEvent.
struct EntityAddEventPayload
{
    QEFSmartPointer<CAEData::IEntityReferenceConstListInterface> entities;
    NamedArguments arguments;

    static constexpr QEFUUID typeId{0x624236d5991433b5, 0x9058f45bb1312b74};
    static auto fields(auto& r) { return std::tie(r.entities, r.arguments); }
};

// Payload of EntityPreDeleteCumulatedEvent. It holds the entities themselves, because a reference to them may no
// longer resolve when the event arrives.
struct EntityCommandRecord
{
    QEFSequence<QEFIService> entities;
    NamedArguments arguments;
    std::int64_t value = 0;

    static constexpr QEFUUID typeId{0x4e36e2872d3a346a, 0x8b6ca2445de32f87};
    static auto fields(auto& r) { return std::tie(r.entities, r.arguments, r.value); }
};

using EntityChangeEventPayload = EntityChangeRecord;
using EntityPreDeleteEventPayload = EntityCommandRecord;

inline QEFAny_22_3 commandRecordToAny(const EntityCommandRecord& record)
{
    return QEFAny_22_3(record);
}

// A bare number under a type code of its own, such as the context of a destroy notice.
inline QEFAny_22_3 typedIdToAny(std::uint32_t id)
{
    QEFAny_22_3 value;
    value.initializeStream() << id;
    value.setData(QEFTypeCode_22_3({0xa5df006d400e3609, 0xa7a193f945de9ab3}));
    return value;
}

} // namespace kvr::zolt::appfw
