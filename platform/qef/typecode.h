// Type codes: how the framework names the type of a value, for scripting and for QEFAny_22_3.
#pragma once

#include "qef/interface.h"
#include "qef/sequence.h"

namespace QEF {

class QEFTypeCode_22_3
{
public:
    constexpr QEFTypeCode_22_3() = default;
    constexpr explicit QEFTypeCode_22_3(const QEFUUID& id) : m_id(id) {}

    constexpr const QEFUUID& id() const { return m_id; }
    constexpr bool empty() const { return m_id == QEFUUID(); }

    friend constexpr bool operator==(const QEFTypeCode_22_3&, const QEFTypeCode_22_3&) = default;

private:
    QEFUUID m_id;
};

// Fills a caller's cache slot with the code of the type that has this id.
void getCachedTypeCodeInit_22_3(std::uint64_t first, std::uint64_t second, QEFTypeCode_22_3& slot);

QEFTypeCode_22_3 getTC_QEF_QEFIService_22_3();
QEFTypeCode_22_3 getTC_QEF_QEFUUID_22_3();
QEFTypeCode_22_3 getTC_QEF_QEFAnySequence_22_3();
QEFTypeCode_22_3 getTC_QEF_QEFReal64Sequence_22_3();
QEFTypeCode_22_3 getTC_QEF_QEFStringSequence_22_3();
QEFTypeCode_22_3 getTC_QEF_QEFUInt32Sequence_22_3();
QEFTypeCode_22_3 getTC_QEF_QEFUInt64Sequence_22_3();
QEFTypeCode_22_3 getTC_QEF_QEFUStringSequence_22_3();

namespace Framework::Scripting {

class QEFITypeProviderInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFITypeProviderInterface, QEFIServiceInterface, "QEF.Framework.Scripting.QEFITypeProvider",
                  0x483bee7ad9913217, 0x9d654bdc4d7dfae8)

    // The codes of all types that the component's interfaces involve.
    virtual void getTypeCodes(QEFSequence<QEFTypeCode_22_3>& typeCodes) = 0;
};

} // namespace Framework::Scripting
} // namespace QEF
