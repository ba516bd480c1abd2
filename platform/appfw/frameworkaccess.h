// The application as a plug-in sees it: its executive, its plug-ins and its colours.
#pragma once

#include "qef/qef.h"

namespace QEF::Framework {
class QEFIEventManagerInterface;
class QEFITextTranslationTableInterface;
} // namespace QEF::Framework

namespace kvr::zolt::appfw {

class IURUndoStackInterface;

// The application executive.
class IFrameworkAccessInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IFrameworkAccessInterface, QEFIServiceInterface, "kvr.zolt.appfw.IFrameworkAccess")
    virtual QEFSmartPointer<IURUndoStackInterface> getUndoStack() = 0;
    virtual QEFSmartPointer<QEF::Framework::QEFIEventManagerInterface> getEventManager() = 0;
    // What the paths in script lines start with.
    virtual UnicodeString getCurrentModelName() = 0;
    // The module whose functions script lines call.
    virtual UnicodeString getScriptModuleName() = 0;
};

class IPluginInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IPluginInterface, QEFIServiceInterface, "kvr.zolt.appfw.IPlugin")
    virtual QEFSmartPointer<QEF::Framework::QEFITextTranslationTableInterface> getTextTranslationTable() = 0;
};

class QEFIPluginMgrInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIPluginMgrInterface, QEFIServiceInterface, "kvr.zolt.appfw.QEFIPluginMgr")
    // Empty when there is no such plug-in.
    virtual QEFSmartPointer<IPluginInterface> getPlugin(const std::string& name) = 0;
};

class QEFIColorManagerInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIColorManagerInterface, QEFIServiceInterface, "kvr.zolt.appfw.QEFIColorManager")
    // The colour, packed as 0xRRGGBB, for the next entity of a type; `advance` moves on to the colour after it.
    virtual int getColorIndex(const UnicodeString& typeName, bool advance) = 0;
};

} // namespace kvr::zolt::appfw
