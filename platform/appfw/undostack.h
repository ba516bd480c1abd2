// The application's undo stack and command processor, as far as plug-ins talk to them.
#pragma once

#include "qef/qef.h"

#include <cstdint>

namespace QEF::EOM {
class IEOMObjectInterface;
}

namespace kvr::zolt::appfw {

class IURUndoStackInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IURUndoStackInterface, QEFIServiceInterface, "kvr.zolt.appfw.IURUndoStack")
    // The steps that can be undone. A step counts while it is being undone, but not while it is being done or redone.
    virtual std::int64_t getSize() = 0;
    // How many steps the application keeps; the object model is told the same.
    virtual std::int64_t getUndoSetting() = 0;
};

class ICmdProcessorInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(ICmdProcessorInterface, QEFIServiceInterface, "kvr.zolt.appfw.ICmdProcessor")
    // Tells the running command that it has changed this object.
    virtual QEFResult_22_3 trackObjectChange(const QEFSmartPointer<QEF::EOM::IEOMObjectInterface>& object) = 0;
};

} // namespace kvr::zolt::appfw
