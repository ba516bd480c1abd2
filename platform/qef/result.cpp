#include "qef/result.h"

#include <optional>
#include <ostream>
#include <vector>

namespace QEF {

struct QEFResult_22_3::Details
{
    std::vector<Param> params;
    std::optional<QEFResult_22_3> inner;
};

QEFResult_22_3::Details& QEFResult_22_3::ownDetails()
{
    m_details = m_details ? std::make_shared<Details>(*m_details) : std::make_shared<Details>();
    return *m_details;
}

QEFResult_22_3& QEFResult_22_3::addParam(std::int64_t number)
{
    ownDetails().params.emplace_back(number);
    return *this;
}

QEFResult_22_3& QEFResult_22_3::addParam(std::string text)
{
    ownDetails().params.emplace_back(std::move(text));
    return *this;
}

std::span<const QEFResult_22_3::Param> QEFResult_22_3::params() const
{
    return m_details ? m_details->params : std::span<const Param>();
}

void QEFResult_22_3::setInnerQEFResult(const QEFResult_22_3& inner)
{
    QEFResult_22_3 copy = inner; // it may be this very result
    ownDetails().inner = std::move(copy);
}

const QEFResult_22_3* QEFResult_22_3::innerResult() const
{
    return m_details && m_details->inner ? &*m_details->inner : nullptr;
}

std::ostream& operator<<(std::ostream& stream, const QEFResult_22_3& result)
{
    stream << "code " << result.code();
    for (const QEFResult_22_3::Param& param : result.params())
        std::visit([&](const auto& value) { stream << ", " << value; }, param);
    return stream;
}

} // namespace QEF
