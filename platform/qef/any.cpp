/*
 * Appends items to a typed value, takes them back in the same order, and nests one value inside
 * another. A nested value's items are copied as they are, so its type need not be known here.
 */
#include "qef/any.h"

namespace QEF {

void QEFMarshaller_22_3::put(MarshalledItem item)
{
    m_stream.append(std::move(item));
}

const MarshalledItem* QEFUnmarshaller_22_3::take()
{
    if (m_rest.empty())
        return nullptr;
    // Points into the sequence being read, so it holds only while that sequence is unchanged.
    const MarshalledItem* item = m_rest.data();
    m_rest = m_rest.subspan(1);
    return item;
}

// Out of line, so that the code for the many kinds of item is compiled once.
QEFAny_22_3::QEFAny_22_3() = default;
QEFAny_22_3::QEFAny_22_3(const QEFAny_22_3&) = default;
QEFAny_22_3::QEFAny_22_3(QEFAny_22_3&&) noexcept = default;
QEFAny_22_3& QEFAny_22_3::operator=(const QEFAny_22_3&) = default;
QEFAny_22_3& QEFAny_22_3::operator=(QEFAny_22_3&&) noexcept = default;
QEFAny_22_3::~QEFAny_22_3() = default;

bool QEFAny_22_3::operator==(const QEFAny_22_3& other) const
{
    return m_type == other.m_type && m_stream == other.m_stream;
}

QEFMarshaller_22_3 QEFAny_22_3::initializeStream()
{
    *this = QEFAny_22_3();
    // The marshaller writes straight into this value, which must outlive it. The value counts as
    // empty until setData names a type.
    return QEFMarshaller_22_3(m_stream);
}

void Marshalling<QEFAny_22_3>::write(QEFMarshaller_22_3& stream, const QEFAny_22_3& value)
{
    // An int32 of 5 becomes three items: its type code, the count 1, and 5.
    stream << value.typeCode() << static_cast<std::uint32_t>(value.items().size());
    for (const MarshalledItem& item : value.items())
        stream.put(item);
}

bool Marshalling<QEFAny_22_3>::read(QEFUnmarshaller_22_3& stream, QEFAny_22_3& value)
{
    QEFTypeCode_22_3 type;
    std::uint32_t count = 0;
    if (!stream.read(type) || !stream.read(count))
        return false;

    QEFMarshaller_22_3 items = value.initializeStream();
    for (; count > 0; --count) {
        const MarshalledItem* item = stream.take();
        if (!item)
            return false;
        items.put(*item);
    }
    // Named last, so that a stream that ends early leaves the value without a type.
    value.setData(type);
    return true;
}

} // namespace QEF
