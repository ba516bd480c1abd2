// Small steps that the files of the display model share.
#pragma once

#include "eom/structure.h"
#include "geomutil/entitytypes.h"
#include "geomutil/errors.h"
#include "lumivane/common/boundary.h"
#include "lumivane/common/coreaccess.h"
#include "lumivane/common/eomaccess.h"
#include "lumivane/common/typefamilies.h"

#include <string_view>

namespace kvr::zolt::plugin::geometry {

// The file and lines in the model's error reports are fixed values that callers see.
inline constexpr std::string_view modelSourceFile = "geomdisplaymodel.cpp";

// Reports a failed call into the geometry core, and answers its result.
inline QEFResult_22_3 checkCoreCall(const QEFResult_22_3& result, std::string_view callText, int line)
{
    return ShowGSCError(result, callText, modelSourceFile, line);
}

// Turns an exception of the object model into a failure. The text and the line go with one of any other kind.
template <class Work>
QEFResult_22_3 resultOfTrying(const char* unknownExceptionText, int line, Work work)
{
    try {
        work();
        return {};
    } catch (const QEFException_22& exception) {
        return exception.applyErrorPolicy("QEFException").addParam(exception.what());
    } catch (...) {
        return geomError(GEOM_ERR_GENERAL, unknownExceptionText, line, std::string(modelSourceFile));
    }
}

// Null unless the object is of that class of the component.
template <class Class, class Interface>
Class* objectAs(const QEFSmartPointer<Interface>& object)
{
    return dynamic_cast<Class*>(object.get());
}

// What the map holds under the key, or an empty value.
template <class Map>
typename Map::mapped_type valueOrEmpty(const Map& map, const typename Map::key_type& key)
{
    const auto found = map.find(key);
    return found == map.end() ? typename Map::mapped_type() : found->second;
}

inline bool isObjectOfType(const QEFSmartPointer<EOM::IEOMCoreObjectInterface>& object, GeomPluginEntityType type)
{
    return object && isOfType(object->getTypeId(), type);
}

inline bool isLive(const QEFSmartPointer<EOM::IEOMObjectInterface>& object)
{
    return object && !object->isDeleted();
}

// False when either is empty.
inline bool haveSameGuid(const QEFSmartPointer<EOM::IEOMObjectInterface>& a,
                         const QEFSmartPointer<EOM::IEOMObjectInterface>& b)
{
    return a && b && a->getGuid() == b->getGuid();
}

// Orders objects by their 128-bit ids; an empty pointer counts as id 0.
inline bool objectIdLess(const QEFSmartPointer<EOM::IEOMObjectInterface>& a,
                         const QEFSmartPointer<EOM::IEOMObjectInterface>& b)
{
    return (a ? a->getGuid() : QEFUUID()) < (b ? b->getGuid() : QEFUUID());
}

// The stored record of an object-model object; empty when there is no object, or a record of another kind.
template <class Record>
QEFSmartPointer<Record> recordOf(const QEFSmartPointer<EOM::IEOMCoreObjectInterface>& object)
{
    return object ? quietCast<Record>(object->getPersistentObject()) : nullptr;
}

// The direct children of a core entity; `result` stays as it is for an entity without topology.
inline gsc::GSCLongList childIdsOf(const CoreEntityPtr& entity, QEFResult_22_3& result)
{
    gsc::GSCLongList childIds;
    if (const auto topology = quietCast<gsc::QEFIVTKTopologyEntityInterface>(entity))
        result = topology->GetChildren(childIds);
    return childIds;
}

} // namespace kvr::zolt::plugin::geometry
