// Aggregation makes two objects one: one count, one identity, one lifetime, and casts both ways.
// The inner object derives from QEFServiceAggregated_22_3; the aggregator holds it in a QEFAggregate.
#pragma once

#include "qef/result.h"
#include "qef/smartpointer.h"

namespace QEF::Framework {

enum class DelegatedRoutine_22_3
{
    GetInterface,
    GetTypeName,
    AddReference,
    ReleaseReference,
    GetInstanceID,
};

enum class AggregationType
{
    Full, // the aggregator answers all five routines
};

class QEFIAggregationInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIAggregationInterface, QEFIServiceInterface, "QEF.Framework.QEFIAggregation", 0x3326e97e6a223a36,
                  0x975aa59a49d2c02d)

    // The aggregator says how many references it holds on this object; all others become references on the aggregator.
    virtual QEFResult_22_3 setAggregationOn(const QEFIService& aggregator, AggregationType type,
                                            int heldReferences) = 0;
    // Only when nobody holds the object through a pointer taken while it was aggregated.
    virtual QEFResult_22_3 setAggregationOff() = 0;
};

class QEFServiceAggregated_22_3
{
public:
    // Whether the aggregator is to answer the routine. Not so for the lookup that the aggregator itself is making.
    bool isAggregated(DelegatedRoutine_22_3 routine) const
    {
        return m_aggregator && (routine != DelegatedRoutine_22_3::GetInterface || !isAskedByAggregator());
    }
    QEFIServiceInterface* getAggregator() const { return m_aggregator; }

    // Moves the references of other holders from the object's own count to the aggregator's.
    QEFResult_22_3 setAggregationOn(const QEFIService& aggregator, AggregationType type, int otherReferences);
    QEFResult_22_3 setAggregationOff();

protected:
    QEFServiceAggregated_22_3() = default;
    virtual ~QEFServiceAggregated_22_3() = default;

    virtual void releaseReference(void** holder) = 0;

private:
    static bool isAskedByAggregator();

    QEFIServiceInterface* m_aggregator = nullptr; // it owns this object
};

class QEFAggregate
{
public:
    QEFAggregate() = default;
    QEFAggregate(const QEFAggregate&) = delete;
    QEFAggregate& operator=(const QEFAggregate&) = delete;
    ~QEFAggregate();

    // Once per aggregate, when the aggregator is already held by somebody.
    QEFResult_22_3 attach(const QEFIService& aggregator, QEFIService inner);

    // For the aggregator's getInterface to ask after its own interfaces.
    int getInterface(const QEFUUID& id, void** part) const;

private:
    QEFSmartPointer<QEFIAggregationInterface> m_inner; // the one reference on the inner object's own count
};

} // namespace QEF::Framework
