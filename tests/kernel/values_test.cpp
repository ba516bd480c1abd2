/*
 * Checks by behaviour the value types that the host's interfaces trade in: sequences that share
 * one buffer until a copy is changed, results with parameters and an inner result, the any type
 * with its exact reads and its flat stream of items, and the two interface casts. Each test builds
 * its own values and none needs an open model. Sharing is judged by comparing data pointers, so a
 * sequence that copied eagerly would fail here even with the right contents.
 */
#include "appfw/records.h"
#include "eom/entityreference.h"
#include "qef/qef.h"

#include <gmock/gmock.h>

namespace kvr::zolt {
namespace {

using testing::ElementsAre;

TEST(Sequence, CopiesShareUntilOneIsChanged)
{
    QEFSequence<int> original{1, 2, 3};
    const QEFSequence<int> copy = original;
    EXPECT_EQ(original[1], 2);
    EXPECT_EQ(original.data(), copy.data());

    // The argument comes from the sequence itself while its buffer is still shared with the copy:
    // the append has to part from that buffer and still add 1, the old front.
    original.append(original.front());
    EXPECT_THAT(original, ElementsAre(1, 2, 3, 1));
    EXPECT_THAT(copy, ElementsAre(1, 2, 3));

    const int* own = original.data();
    // The append has already given this sequence a buffer of its own, so an edit must keep the
    // address and copy nothing.
    original.edit()[0] = 9;
    EXPECT_EQ(original.data(), own);
}

TEST(Sequence, AppendsItselfAndSharesWhatItAppendsToNothing)
{
    QEFSequence<int> numbers{1, 2};
    // Source and target are one object, so the append must take the two items held at the start
    // and not follow its own growing end.
    numbers.appendAll(numbers);
    EXPECT_THAT(numbers, ElementsAre(1, 2, 1, 2));

    QEFSequence<int> empty;
    EXPECT_EQ(empty.data(), nullptr);
    empty.appendAll(numbers);
    EXPECT_EQ(empty.data(), numbers.data());
}

TEST(Result, CopiesKeepTheirOwnParametersAndInnerResult)
{
    EXPECT_TRUE(QEFResult_22_3().isOk());
    EXPECT_FALSE(QEFResult_22_3::notImplemented().isOk());

    const QEFResult_22_3 first = QEFResult_22_3(80001).addParam("text");
    QEFResult_22_3 second = first;
    // The result becomes its own inner result, which must therefore be a snapshot: it prints 63,
    // added just before, and holds no cycle.
    second.addParam(63).setInnerQEFResult(second);

    EXPECT_EQ(testing::PrintToString(first), "code 80001, text");
    EXPECT_EQ(first.innerResult(), nullptr);
    EXPECT_EQ(testing::PrintToString(*second.innerResult()), "code 80001, text, 63");
}

struct Pick
{
    QEFSequence<EntityReference> references;
    QEFAny_22_3 note;

    static constexpr QEFUUID typeId{1, 2};
    static auto fields(auto& record) { return std::tie(record.references, record.note); }
};

TEST(Any, GivesBackExactlyTheTypeItHolds)
{
    EXPECT_EQ(QEFAny_22_3(7).get<int>(), 7);
    // A read under another type gives nothing and converts nothing, not even 7 to unsigned or
    // narrow text to a UnicodeString.
    EXPECT_FALSE(QEFAny_22_3(7).get<std::uint32_t>());
    EXPECT_FALSE(QEFAny_22_3("seven").get<UnicodeString>());
    EXPECT_FALSE(QEFAny_22_3().get<int>());
    EXPECT_EQ(QEFAny_22_3(QEFSequence<double>{1.5}).typeCode(), getTC_QEF_QEFReal64Sequence_22_3());
}

TEST(Any, CarriesNestedRecords)
{
    const EntityReference reference{asService(makeObject<QEFServiceRegistry>()), 3, 4, 5};
    const QEFAny_22_3 packed(Pick{{reference, {}}, QEFAny_22_3(toUnicode("größe"))});

    const auto pick = packed.get<Pick>();
    ASSERT_TRUE(pick);
    EXPECT_THAT(pick->references, ElementsAre(reference, EntityReference()));
    EXPECT_EQ(toUtf8(pick->note.get<UnicodeString>().value()), "größe");
}

// The application reads these streams item by item.
TEST(Any, PacksPayloadsInTheOrderThatTheirReadersExpect)
{
    using Items = std::vector<MarshalledItem>;
    const auto itemsOf = [](const QEFAny_22_3& value) { return Items(value.items().begin(), value.items().end()); };
    const QEFTypeCode_22_3 command({0x4e36e2872d3a346a, 0x8b6ca2445de32f87});
    const QEFTypeCode_22_3 argument({0xee56baa6e40d342f, 0x9253c3a24fa6d0d6});
    const QEFTypeCode_22_3 typedId({0xa5df006d400e3609, 0xa7a193f945de9ab3});

    const QEFAny_22_3 packed = appfw::commandRecordToAny({{}, {{"context", appfw::typedIdToAny(2)}}, 7});
    // Against the input, the empty first member gives 0 and the single argument gives 1, then its
    // type code, its name and the nested any, which ends in the 2 passed in. The closing 7 must be
    // a 64-bit item, as the comparison tells types apart.
    EXPECT_EQ(packed.typeCode(), command);
    EXPECT_TRUE(itemsOf(packed) ==
                (Items{command, 0u, 1u, argument, std::string("context"), typedId, 1u, 2u, std::int64_t{7}}));
}

TEST(Cast, IsStrictOrQuietAndLeavesEmptyEmpty)
{
    const QEFIService registry = asService(makeObject<QEFServiceRegistry>());
    EXPECT_TRUE(isSameObject(strictCast<QEFIServiceProviderInterface>(registry), registry));
    EXPECT_FALSE(quietCast<QEFIEventListenerInterface>(registry));
    // An empty reference passes through even the strict cast; the throw is for a live object that
    // lacks the interface.
    EXPECT_FALSE(strictCast<QEFIEventListenerInterface>(QEFIService()));

    try {
        strictCast<QEFIEventListenerInterface>(registry);
        FAIL() << "the cast went through";
    } catch (const QEFSystemException_22& exception) {
        EXPECT_EQ(exception.code(), 2010000001);
        EXPECT_STREQ(exception.what(), "Cast from interface QEF.QEFIService to QEF.Framework.QEFIEventListener failed. "
                                       "Object does not implement the desired interface.");
    }
}

} // namespace
} // namespace kvr::zolt
