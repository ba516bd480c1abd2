// Small steps through the engineering object model that several display objects take. An empty argument gives an
// empty answer.
#pragma once

#include "eom/geometry.h"
#include "eom/structure.h"
#include "lumivane/interfaces/displaymodel.h"

#include <string>
#include <type_traits>

namespace kvr::zolt::plugin::geometry {

using EOMGeometryPtr = QEFSmartPointer<EOM::IEOMGeometryInterface>;

// The object model fails by throwing. For a lookup that is the same as finding nothing, and a step that throws is a
// step not taken: the caller goes on as it would without it.
template <class Call>
auto orEmpty(Call call) -> decltype(call())
{
    try {
        return call();
    } catch (const QEFException_22&) {
        if constexpr (!std::is_void_v<decltype(call())>)
            return {};
    }
}

// The same for a step whose failure is a result: an exception gives its own result under the framework's policy.
template <class Step>
QEFResult_22_3 resultOf(Step step)
{
    try {
        return step();
    } catch (const QEFException_22&) {
        return currentExceptionResult();
    }
}

QEFSmartPointer<CAEData::IPersistentObjectInterface>
persistentObjectOf(const QEFSmartPointer<EOM::IEOMCoreObjectInterface>& object);

QEFSmartPointer<EOM::IEOMInstanceInterface> firstInstanceOf(const QEFSmartPointer<EOM::IEOMPartInterface>& part);
QEFSmartPointer<EOM::IEOMInstanceInterface>
firstInstanceOf(const QEFSmartPointer<EOM::IEOMAssemblyInterface>& assembly);

EOMGeometryPtr findEOMGeometry(const DisplayModelPtr& model, const std::string& persistentId);

// The geometry object of a piece of topology, made when missing. Empty unless the topology belongs to the body of
// `owner` and `owner` extends that body's object.
EOMGeometryPtr getEOMGeometryForTopology(QEFIGeometryDisplayEntityInterface& owner, int typeId, int vtkId,
                                         const std::string& persistentId);

// The geometry object behind a reference: the one that has its persistent id, else the one that `owner` can make.
EOMGeometryPtr findOrMakeEOMGeometry(QEFIGeometryDisplayEntityInterface& owner, const EntityReference& reference);

// What an extension answers to getOperationState: 1 unless the object is out of date after a later change.
int operationStateOf(const QEFSmartPointer<EOM::IEOMObjectInterface>& object, std::uint64_t changeStamp,
                     std::uint64_t updateStamp);

} // namespace kvr::zolt::plugin::geometry
