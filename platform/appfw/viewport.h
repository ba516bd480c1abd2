// The shell's viewport, which remembers how each entity is to be shown.
#pragma once

#include "eom/entityreference.h"
#include "qef/qef.h"

namespace kvr::zolt::plugin::shell {

namespace ViewProperty {
inline constexpr char visibility[] = "visibility";     // bool
inline constexpr char renderMode[] = "rendermode";     // int
inline constexpr char transparency[] = "transparency"; // double from 0 to 1; -1 stands for none
} // namespace ViewProperty

// Properties are kept by whole reference, owner included.
class IViewportInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IViewportInterface, QEFIServiceInterface, "kvr.zolt.plugin.shell.IViewport")
    // An empty value takes the property away again.
    virtual QEFResult_22_3 setViewProperty(const std::string& name, const EntityReference& entity,
                                           const QEFAny_22_3& value, bool undoable) = 0;
    // A property that was never written succeeds with `notSet` true and the viewport's default as its value.
    virtual QEFResult_22_3 getViewProperty(const std::string& name, const EntityReference& entity, QEFAny_22_3& value,
                                           bool& notSet) = 0;
};

} // namespace kvr::zolt::plugin::shell
