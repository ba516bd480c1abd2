// How an entity is named outside the service that holds it. Picks arrive as these.
#pragma once

#include "qef/qef.h"

namespace QEF::PersistenceFW::CAEData {

struct EntityReference
{
    QEFIService owner; // the persistent object that owns the entity, if any
    int typeId = 0;    // a registered type id
    int privateId = 0; // for geometry, the VTK id
    int subId = 0;

    static auto fields(auto& record) { return std::tie(record.owner, record.typeId, record.privateId, record.subId); }

    friend bool operator==(const EntityReference& a, const EntityReference& b)
    {
        return a.typeId == b.typeId && a.privateId == b.privateId && a.subId == b.subId &&
               isSameObject(a.owner, b.owner);
    }
};

} // namespace QEF::PersistenceFW::CAEData

namespace QEF {

namespace CAEData = PersistenceFW::CAEData;
using CAEData::EntityReference;

// Spelled out because the record's own `typeId` is a field.
template <>
struct Marshalling<EntityReference> : RecordMarshalling<EntityReference>
{
    static constexpr QEFUUID typeId{0xcde6bd48aead3286, 0x9e63981ff9afda25};
};

} // namespace QEF
