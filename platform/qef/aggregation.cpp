/*
 * Ties an inner object to its aggregator and unties it again. attach keeps one reference on the
 * inner object, and setAggregationOn moves those of other holders to the aggregator. A lookup
 * through QEFAggregate::getInterface raises a per-thread flag, so that the inner object answers it
 * itself instead of handing it back in a circle.
 */
#include "qef/aggregation.h"

#include "qef/scope.h"

namespace QEF::Framework {
namespace {

thread_local bool aggregatorIsAsking = false;

} // namespace

bool QEFServiceAggregated_22_3::isAskedByAggregator()
{
    return aggregatorIsAsking;
}

QEFResult_22_3 QEFServiceAggregated_22_3::setAggregationOn(const QEFIService& aggregator, AggregationType,
                                                           int otherReferences)
{
    if (!aggregator || m_aggregator || otherReferences < 0)
        return QEFResult_22_3::notImplemented();

    for (; otherReferences > 0; --otherReferences) {
        aggregator->addReference();
        releaseReference(nullptr);
    }
    // Set only after the loop: from here on isAggregated answers true, while the releases above
    // are meant for the object's own count.
    m_aggregator = aggregator.get();
    return {};
}

QEFResult_22_3 QEFServiceAggregated_22_3::setAggregationOff()
{
    return std::exchange(m_aggregator, nullptr) ? QEFResult_22_3() : QEFResult_22_3::notImplemented();
}

QEFAggregate::~QEFAggregate()
{
    // Untied first, so that the release of m_inner that follows falls on the inner object's own
    // count.
    if (m_inner)
        m_inner->setAggregationOff();
}

QEFResult_22_3 QEFAggregate::attach(const QEFIService& aggregator, QEFIService inner)
{
    auto aggregation = quietCast<QEFIAggregationInterface>(inner);
    if (!aggregation || m_inner)
        return QEFResult_22_3::notImplemented();

    // Gives up the parameter's reference, so that aggregation holds the single one announced as 1
    // below.
    inner.reset();
    const QEFResult_22_3 result = aggregation->setAggregationOn(aggregator, AggregationType::Full, 1);
    if (result.isOk())
        m_inner = std::move(aggregation);
    return result;
}

int QEFAggregate::getInterface(const QEFUUID& id, void** part) const
{
    if (!m_inner)
        return NoSuchInterface;
    const ScopedValue asking(aggregatorIsAsking, true);
    return m_inner->getInterface(id, part);
}

} // namespace QEF::Framework
