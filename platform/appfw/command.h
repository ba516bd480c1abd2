// What the undo stack asks of the commands it keeps.
#pragma once

#include "qef/qef.h"

namespace kvr::zolt::appfw {

class IURCommandInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IURCommandInterface, QEFIServiceInterface, "kvr.zolt.appfw.IURCommand", 0x70e02036969f3da4,
                  0x8f54a618dae83032)
    virtual QEFResult_22_3 redo() = 0;
    virtual QEFResult_22_3 undo() = 0;
    virtual UnicodeString getDescription() = 0;
};

class IURRemoveCallbackInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IURRemoveCallbackInterface, QEFIServiceInterface, "kvr.zolt.appfw.IURRemoveCallback",
                  0x006d3f11c21c302f, 0x90a50df4ca5ada03)
    // The stack has dropped the command: its step can be neither undone nor redone any more.
    virtual void onRemove() = 0;
};

using CommandPtr = QEFSmartPointer<IURCommandInterface>;

} // namespace kvr::zolt::appfw
