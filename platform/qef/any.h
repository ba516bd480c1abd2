// A typed value: a type code and the value's marshalled items. It carries event payloads, properties and script
// arguments. Numbers, texts, interfaces and sequences can be stored as they are; a record takes part by declaring
//
//     static constexpr QEFUUID typeId{...};
//     static auto fields(auto& record) { return std::tie(record.a, record.b); }
#pragma once

#include "qef/sequence.h"
#include "qef/smartpointer.h"
#include "qef/text.h"
#include "qef/typecode.h"

#include <optional>
#include <span>
#include <tuple>
#include <variant>

namespace QEF {

using MarshalledItem = std::variant<bool, std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, double, std::string,
                                    UnicodeString, QEFUUID, QEFTypeCode_22_3, QEFIService>;

// How one type is named, written and read; specialised below.
template <class T>
struct Marshalling;

// The code follows the static type alone: a pointer to a base interface gets the base's code,
// whatever object it points to.
template <class T>
constexpr QEFTypeCode_22_3 typeCodeOf()
{
    return QEFTypeCode_22_3(Marshalling<T>::typeId);
}

// Writes values as a flat run of items. Marshalling<T> splits a value into items, calling back
// into this class for its parts until each part is a single item that goes to put.
class QEFMarshaller_22_3
{
public:
    explicit QEFMarshaller_22_3(QEFSequence<MarshalledItem>& stream) : m_stream(stream) {}

    template <class T>
    QEFMarshaller_22_3& operator<<(const T& value)
    {
        Marshalling<T>::write(*this, value);
        return *this;
    }
    void put(MarshalledItem item);

private:
    // Not owned; the sequence must outlive the marshaller.
    QEFSequence<MarshalledItem>& m_stream;
};

// Reads items back in the order they were written. Each read moves on past the items it took, even
// when it fails, so a failed read cannot be retried as another type on the same unmarshaller.
class QEFUnmarshaller_22_3
{
public:
    explicit QEFUnmarshaller_22_3(std::span<const MarshalledItem> stream) : m_rest(stream) {}

    // False when the stream holds something else next.
    template <class T>
    bool read(T& value)
    {
        return Marshalling<T>::read(*this, value);
    }
    // Null at the end.
    const MarshalledItem* take();

private:
    std::span<const MarshalledItem> m_rest;
};

// The type code stands beside the items and decides what get will hand out. A value is built in
// two steps, first the items and then the type, and both constructors and hand-built values follow
// that order.
class QEFAny_22_3
{
public:
    QEFAny_22_3();
    QEFAny_22_3(const QEFAny_22_3&);
    QEFAny_22_3(QEFAny_22_3&&) noexcept;
    QEFAny_22_3& operator=(const QEFAny_22_3&);
    QEFAny_22_3& operator=(QEFAny_22_3&&) noexcept;
    ~QEFAny_22_3();

    // Arrays are shut out here, so a string literal goes to the const char* constructor and is
    // stored as a std::string.
    template <class T, class = std::enable_if_t<!std::is_same_v<T, QEFAny_22_3> && !std::is_array_v<T>>>
    explicit QEFAny_22_3(const T& value) : QEFAny_22_3()
    {
        initializeStream() << value;
        setData(typeCodeOf<T>());
    }
    // The text must not be null, since std::string is built from it directly.
    explicit QEFAny_22_3(const char* text) : QEFAny_22_3(std::string(text)) {}

    // Empty unless the value has exactly this type.
    template <class T>
    std::optional<T> get() const
    {
        // The type is compared before anything is read, and nothing is converted: a value holding
        // the int32 5 gives nothing when asked for a double. Each call reads from the first item
        // with a fresh unmarshaller, so get can be repeated.
        T value{};
        if (m_type == typeCodeOf<T>() && QEFUnmarshaller_22_3(m_stream).read(value))
            return value;
        return std::nullopt;
    }

    // Looks at the type only; items without a type still count as empty.
    bool empty() const { return m_type.empty(); }
    const QEFTypeCode_22_3& typeCode() const { return m_type; }
    // A view into this value, to be used only while the value lives and is not changed.
    std::span<const MarshalledItem> items() const { return m_stream; }

    // To build a value by hand: write its items to the fresh stream, then name its type.
    QEFMarshaller_22_3 initializeStream();
    // The items are not checked against the type. If they do not fit, it shows only later, when
    // get returns nothing.
    void setData(const QEFTypeCode_22_3& type) { m_type = type; }

    bool operator==(const QEFAny_22_3& other) const;

private:
    QEFTypeCode_22_3 m_type;
    QEFSequence<MarshalledItem> m_stream;
};

// For types that are themselves one of the kinds of MarshalledItem, so that each value takes
// exactly one item.
template <class T>
struct ItemMarshalling
{
    static void write(QEFMarshaller_22_3& stream, const T& value) { stream.put(value); }
    static bool read(QEFUnmarshaller_22_3& stream, T& value)
    {
        // get_if gives null both for an item of another kind and for the null that take returns at
        // the end, so one test covers both.
        const T* item = std::get_if<T>(stream.take());
        if (item)
            value = *item;
        return item != nullptr;
    }
};

// The id is derived from the name, so changing a name changes the type code, and values that carry
// the old code no longer match.
#define QEF_BASIC_TYPE(Type, name)                                                                                     \
    template <>                                                                                                        \
    struct Marshalling<Type> : ItemMarshalling<Type>                                                                   \
    {                                                                                                                  \
        static constexpr QEFUUID typeId = QEFUUID::fromName(name);                                                     \
    }

QEF_BASIC_TYPE(bool, "QEF.QEFBool");
QEF_BASIC_TYPE(std::int32_t, "QEF.QEFInt32");
QEF_BASIC_TYPE(std::uint32_t, "QEF.QEFUInt32");
QEF_BASIC_TYPE(std::int64_t, "QEF.QEFInt64");
QEF_BASIC_TYPE(std::uint64_t, "QEF.QEFUInt64");
QEF_BASIC_TYPE(double, "QEF.QEFReal64");
QEF_BASIC_TYPE(std::string, "QEF.QEFString");
QEF_BASIC_TYPE(UnicodeString, "QEF.QEFUString");
QEF_BASIC_TYPE(QEFUUID, "QEF.QEFUUID");
QEF_BASIC_TYPE(QEFTypeCode_22_3, "QEF.QEFTypeCode");

#undef QEF_BASIC_TYPE

// A value inside another: its type code, its number of items, the items.
template <>
struct Marshalling<QEFAny_22_3>
{
    static constexpr QEFUUID typeId = QEFUUID::fromName("QEF.QEFAny");

    static void write(QEFMarshaller_22_3& stream, const QEFAny_22_3& value);
    static bool read(QEFUnmarshaller_22_3& stream, QEFAny_22_3& value);
};

template <class Interface>
struct Marshalling<QEFSmartPointer<Interface>>
{
    static constexpr QEFUUID typeId = Interface::identity.id;

    static void write(QEFMarshaller_22_3& stream, const QEFSmartPointer<Interface>& value)
    {
        // Stored as the base interface, the only kind of pointer an item can hold; the type code
        // keeps the real interface.
        stream.put(QEFIService(value));
    }
    static bool read(QEFUnmarshaller_22_3& stream, QEFSmartPointer<Interface>& value)
    {
        const QEFIService* object = std::get_if<QEFIService>(stream.take());
        if (!object)
            return false;
        value = quietCast<Interface>(*object);
        // A stored null reads back as null and succeeds. An object that lacks the interface fails,
        // and value is then null.
        return value || !*object;
    }
};

// The count, then the elements.
template <class T>
struct Marshalling<QEFSequence<T>>
{
    // Derived from the element's id, so that each element type gives its own sequence type. With
    // an element id {a, b} and S for the sequence name's first half, a sequence is {a + S, b} and
    // a sequence of sequences {a + 2S, b}.
    static constexpr QEFUUID typeId{Marshalling<T>::typeId.first + QEFUUID::fromName("QEF.QEFSequence").first,
                                    Marshalling<T>::typeId.second};

    static void write(QEFMarshaller_22_3& stream, const QEFSequence<T>& value)
    {
        // The int32 values 7, 8 and 9 become four items: 3, 7, 8, 9. An empty sequence is the
        // single item 0.
        stream << static_cast<std::uint32_t>(value.size());
        for (const T& element : value)
            stream << element;
    }
    static bool read(QEFUnmarshaller_22_3& stream, QEFSequence<T>& value)
    {
        std::uint32_t count = 0;
        if (!stream.read(count))
            return false;
        // Read into a separate vector, so that a failure part way leaves the caller's value as it
        // was.
        std::vector<T> elements(count);
        for (T& element : elements) {
            if (!stream.read(element))
                return false;
        }
        value = std::move(elements);
        return true;
    }
};

// The type code, then the fields.
template <class Record>
struct RecordMarshalling
{
    static void write(QEFMarshaller_22_3& stream, const Record& value)
    {
        // This code comes on top of the one QEFAny_22_3 keeps, so a record inside a sequence or
        // another record is checked too.
        stream << typeCodeOf<Record>();
        // The order in the record's fields() is the stored order; reordering fields there changes
        // how existing values are read.
        std::apply([&](const auto&... field) { (stream << ... << field); }, Record::fields(value));
    }
    static bool read(QEFUnmarshaller_22_3& stream, Record& value)
    {
        QEFTypeCode_22_3 type;
        // Stops at the first mismatch. Fields are filled in place, so those before the failing one
        // have already changed.
        return stream.read(type) && type == typeCodeOf<Record>() &&
               std::apply([&](auto&... field) { return (stream.read(field) && ...); }, Record::fields(value));
    }
};

// A constexpr member has a const type, hence the const in the comparison. Types without such a
// member simply do not match.
template <class T>
concept DeclaresTypeId = std::is_same_v<decltype(T::typeId), const QEFUUID>;

template <DeclaresTypeId Record>
struct Marshalling<Record> : RecordMarshalling<Record>
{
    static constexpr QEFUUID typeId = Record::typeId;
};

} // namespace QEF
