#include "qef/typecode.h"

#include "qef/any.h"

namespace QEF {

void getCachedTypeCodeInit_22_3(std::uint64_t first, std::uint64_t second, QEFTypeCode_22_3& slot)
{
    slot = QEFTypeCode_22_3({first, second});
}

QEFTypeCode_22_3 getTC_QEF_QEFIService_22_3()
{
    return typeCodeOf<QEFIService>();
}

QEFTypeCode_22_3 getTC_QEF_QEFUUID_22_3()
{
    return typeCodeOf<QEFUUID>();
}

QEFTypeCode_22_3 getTC_QEF_QEFAnySequence_22_3()
{
    return typeCodeOf<QEFSequence<QEFAny_22_3>>();
}

QEFTypeCode_22_3 getTC_QEF_QEFReal64Sequence_22_3()
{
    return typeCodeOf<QEFSequence<double>>();
}

QEFTypeCode_22_3 getTC_QEF_QEFStringSequence_22_3()
{
    return typeCodeOf<QEFSequence<std::string>>();
}

QEFTypeCode_22_3 getTC_QEF_QEFUInt32Sequence_22_3()
{
    return typeCodeOf<QEFSequence<std::uint32_t>>();
}

QEFTypeCode_22_3 getTC_QEF_QEFUInt64Sequence_22_3()
{
    return typeCodeOf<QEFSequence<std::uint64_t>>();
}

QEFTypeCode_22_3 getTC_QEF_QEFUStringSequence_22_3()
{
    return typeCodeOf<QEFSequence<UnicodeString>>();
}

} // namespace QEF
