// The objects through which the product sees the geometry core, and how they turn its refusals into results.
#pragma once

#include "gsc/gsc.h"
#include "host/geometry/basics.h"

#include <optional>

namespace kvr::zolt::host {

class GeometryCore;

namespace brep {

class Journal;
class Entity;

enum class Failure
{
    NoSuchEntity = 70001,
    Refused = 70002,
    NoColor = 70003,
    NoTessellation = 70004
};

inline QEFResult_22_3 failure(Failure code)
{
    return QEFResult_22_3(static_cast<int>(code));
}

// The work may answer a result of its own.
template <class Work>
QEFResult_22_3 attempt(Work work)
{
    try {
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            return {};
        } else {
            return work();
        }
    } catch (const GeometryError& error) {
        return failure(Failure::Refused).addParam(error.what());
    }
}

// Unknown ids are everyday questions, also on loading threads, and so are answered without an exception.
template <class Work>
QEFResult_22_3 attemptOn(const std::optional<Entity>& entity, Work work)
{
    return entity ? attempt([&] { return work(*entity); }) : failure(Failure::NoSuchEntity);
}

inline Ids toIds(const gsc::GSCLongList& list)
{
    return {list.begin(), list.end()};
}

// A new handle with the interfaces of the entity's kind. Handles share nothing, so readers do not contend.
QEFSmartPointer<gsc::QEFIVTKEntityInterface> makeHandle(Journal& journal, const Entity& entity);

QEFSmartPointer<gsc::QEFIGSCSessionInterface> makeCoreSession(GeometryCore& core);
QEFSmartPointer<gsc::GSCIQueryToolInterface> makeQueryTool(GeometryCore& core);
QEFSmartPointer<gsc::GSCIModifyToolInterface> makeModifyTool(GeometryCore& core);

} // namespace brep
} // namespace kvr::zolt::host
