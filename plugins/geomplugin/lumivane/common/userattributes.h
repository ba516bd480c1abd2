// The named values that users attach to geometry. Display objects come and go, so the values live in the object model,
// behind a prefix that keeps them apart from what the system stores there.
#pragma once

#include "appfw/entity.h"
#include "eom/object.h"

namespace kvr::zolt::plugin::geometry {

class UserAttributes
{
public:
    enum class Holder
    {
        Aggregator,    // the object that the entity extends
        GeometryObject // the object that the geometry plug-in keeps for the entity's reference
    };

    UserAttributes(appfw::IEntityInterface& entity, Holder holder) : m_entity(entity), m_holder(holder) {}

    QEFResult_22_3 set(const UnicodeString& name, const QEFAny_22_3& value) const;
    QEFResult_22_3 remove(const UnicodeString& name) const;
    // The values of `names`, or all names and values when `names` is empty. An entity without a holder has none.
    QEFResult_22_3 get(QEFSequence<UnicodeString>& names, QEFSequence<QEFAny_22_3>& values) const;

private:
    QEFResult_22_3 findHolder(QEFSmartPointer<EOM::IEOMObjectInterface>& holder) const;
    QEFResult_22_3 change(auto operation) const;

    appfw::IEntityInterface& m_entity;
    Holder m_holder;
};

} // namespace kvr::zolt::plugin::geometry
