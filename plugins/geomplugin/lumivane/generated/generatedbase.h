// The template behind all generated bases. From a row of bases.h it lays out the class's interfaces and supplies what
// is the same in shape for every class: the head of each interface, the lookup by id, and aggregation.
#pragma once

#include "lumivane/generated/componentinfo.h"
#include "lumivane/generated/lumivanecommon.h"
#include "lumivane/generated/typeprovider.h"

namespace kvr::zolt::plugin::geometry::generated {

// The interfaces of a class, between the parts that every class has.
template <class Main, class... Further>
class Implements : public LumivaneCommon, public TypeProvider, public Main, public Further..., public ServiceInfo
{
public:
    using MainInterface = Main;

protected:
    using LumivaneCommon::LumivaneCommon;

    void* findListedPart(const QEFUUID& id) { return findPart<Main, Further...>(this, id); }
};

// The same for a class whose objects an aggregator can take over.
template <class... Listed>
class Aggregatable : public LumivaneCommon,
                     public QEFServiceAggregated_22_3,
                     public TypeProvider,
                     public QEFIAggregationInterface,
                     public Listed...,
                     public ServiceInfo
{
public:
    QEFResult_22_3 setAggregationOn(const QEFIService& aggregator, AggregationType type, int heldReferences) final
    {
        return QEFServiceAggregated_22_3::setAggregationOn(aggregator, type, compareReferenceCount(heldReferences));
    }
    QEFResult_22_3 setAggregationOff() final { return QEFServiceAggregated_22_3::setAggregationOff(); }

protected:
    using LumivaneCommon::LumivaneCommon;

    void* findListedPart(const QEFUUID& id) { return findPart<QEFIAggregationInterface, Listed...>(this, id); }
};

template <class Row>
class GeneratedBase : public Row::Interfaces
{
public:
    static constexpr std::string_view className = Row::baseName.substr(0, Row::baseName.rfind("Base"));

    void addReference() final
    {
        if (QEFIServiceInterface* aggregator = aggregatorFor(DelegatedRoutine_22_3::AddReference))
            aggregator->addReference();
        else
            this->QEFServiceAccess_22_3::addReference();
    }

    void releaseReference(void** holder) final
    {
        if (QEFIServiceInterface* aggregator = aggregatorFor(DelegatedRoutine_22_3::ReleaseReference))
            aggregator->releaseReference(holder);
        else
            this->QEFServiceAccess_22_3::releaseReference(holder);
    }

    int getInterface(const QEFUUID& id, void** part) final
    {
        if (id != QEFIServiceAccess::identity.id) {
            if (QEFIServiceInterface* aggregator = aggregatorFor(DelegatedRoutine_22_3::GetInterface))
                return aggregator->getInterface(id, part);
        }
        if (void* found = findOwnPart(id))
            return answerPart(found, part);
        return this->QEFServiceAccess_22_3::getInterface(id, part);
    }

    std::string getTypeName() final
    {
        QEFIServiceInterface* aggregator = aggregatorFor(DelegatedRoutine_22_3::GetTypeName);
        return aggregator ? aggregator->getTypeName() : typeNameOfClass(className);
    }

    std::int64_t getInstanceID() final
    {
        QEFIServiceInterface* aggregator = aggregatorFor(DelegatedRoutine_22_3::GetInstanceID);
        return aggregator ? aggregator->getInstanceID() : this->QEFServiceAccess_22_3::getInstanceID();
    }

protected:
    explicit GeneratedBase(QEFIFactoryAccess* factoryAccess) : Row::Interfaces(factoryAccess, className == "Lumivane")
    {}

private:
    // Null while the object answers the routine itself.
    QEFIServiceInterface* aggregatorFor([[maybe_unused]] DelegatedRoutine_22_3 routine)
    {
        if constexpr (std::is_base_of_v<QEFServiceAggregated_22_3, typename Row::Interfaces>)
            return this->isAggregated(routine) ? this->getAggregator() : nullptr;
        else
            return nullptr;
    }

    void* findOwnPart(const QEFUUID& id)
    {
        if (id == QEFILumivaneServiceAccess::identity.id)
            return this->getServiceAccess();
        if (void* part = this->findListedPart(id))
            return part;
        return findPart<Scripting::QEFITypeProviderInterface, QEFIServiceInfoInterface>(this, id);
    }
};

} // namespace kvr::zolt::plugin::geometry::generated
