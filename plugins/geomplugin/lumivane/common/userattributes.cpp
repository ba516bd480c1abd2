#include "lumivane/common/userattributes.h"

#include "eom/geometry.h"
#include "geomutil/commonservice.h"
#include "geomutil/serviceutility.h"

namespace kvr::zolt::plugin::geometry {

namespace {

constexpr char16_t prefix[] = u"XX-";
constexpr int prefixLength = std::size(prefix) - 1;

void readAll(EOM::IEOMObjectInterface& holder, QEFSequence<UnicodeString>& names, QEFSequence<QEFAny_22_3>& values)
{
    QEFSequence<UnicodeString> storedNames;
    QEFSequence<QEFAny_22_3> storedValues;
    holder.getUserAttributeNames(storedNames, storedValues);
    for (std::size_t i = 0; i < std::min(storedNames.size(), storedValues.size()); ++i) {
        if (!storedNames[i].startsWith(prefix, prefixLength))
            continue;
        names.append(UnicodeString(storedNames[i], prefixLength));
        values.append(storedValues[i]);
    }
}

} // namespace

// Succeeds only with a holder.
QEFResult_22_3 UserAttributes::findHolder(QEFSmartPointer<EOM::IEOMObjectInterface>& holder) const
{
    if (m_holder == Holder::Aggregator)
        holder = quietCast<EOM::IEOMObjectInterface>(&m_entity);
    else if (const auto service = quietCast<QEFIGeomCommonServiceInterface>(GeomServiceUtility::getGeomCommonSvc())) {
        QEFSmartPointer<EOM::IEOMGeometryInterface> geometry;
        if (auto result = service->getEOMObject(m_entity.getEntityReference(), geometry); !result.isOk())
            return result;
        holder = geometry;
    }
    return holder ? QEFResult_22_3() : QEFResult_22_3::notImplemented();
}

QEFResult_22_3 UserAttributes::change(auto operation) const
try {
    QEFSmartPointer<EOM::IEOMObjectInterface> holder;
    auto result = findHolder(holder);
    if (result.isOk())
        operation(*holder);
    return result;
} catch (...) {
    return QEFResult_22_3::notImplemented();
}

QEFResult_22_3 UserAttributes::set(const UnicodeString& name, const QEFAny_22_3& value) const
{
    return change([&](EOM::IEOMObjectInterface& holder) { holder.setUserAttribute(prefix + name, value); });
}

QEFResult_22_3 UserAttributes::remove(const UnicodeString& name) const
{
    return change([&](EOM::IEOMObjectInterface& holder) { holder.removeUserAttribute(prefix + name); });
}

QEFResult_22_3 UserAttributes::get(QEFSequence<UnicodeString>& names, QEFSequence<QEFAny_22_3>& values) const
{
    values = {};
    const auto givenNames = names;
    try {
        QEFSmartPointer<EOM::IEOMObjectInterface> holder;
        if (!findHolder(holder).isOk())
            // Success promises a value for each name.
            return givenNames.empty() ? QEFResult_22_3() : QEFResult_22_3::notImplemented();

        if (givenNames.empty())
            readAll(*holder, names, values);
        for (const UnicodeString& name : givenNames)
            values.append(holder->getUserAttribute(prefix + name));
        return {};
    } catch (...) {
        names = givenNames;
        values = {};
        return QEFResult_22_3::notImplemented();
    }
}

} // namespace kvr::zolt::plugin::geometry
