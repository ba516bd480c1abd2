// The application framework: makes the services that a plug-in expects of it and publishes them for as long as it
// lives. All of them may be asked from the threads of a parallel load, except the undo stack and the script names.
#pragma once

#include "host/framework/entityframework.h"
#include "host/framework/eventmanager.h"
#include "host/framework/lists.h"
#include "host/framework/scriptnames.h"
#include "host/framework/undostack.h"
#include "host/framework/viewport.h"

#include <string_view>
#include <vector>

namespace kvr::zolt::host {

class ColorManager;
class Executive;

class Framework
{
public:
    explicit Framework(QEFServiceRegistry& registry);
    ~Framework();
    Framework(const Framework&) = delete;
    Framework& operator=(const Framework&) = delete;

    EntityFramework& entities() { return *m_entities; }
    EventManager& events() { return *m_events; }
    UndoStack& undoStack() { return *m_undoStack; }
    Viewport& viewport() { return *m_viewport; }
    ScriptNames& scriptNames() { return *m_scriptNames; }

    // What the paths in script lines start with.
    void setModelName(const UnicodeString& name);
    // Forgets the undo steps, view properties, script variables and colours of the document. The commands are told
    // of their removal, so call it while the document's geometry session is still there.
    void closeDocument();

private:
    void publish(std::string_view name, const QEFIService& service);

    QEFServiceRegistry& m_registry;
    std::vector<std::string> m_publishedNames;
    QEFSmartPointer<EntityFramework> m_entities;
    QEFSmartPointer<EventManager> m_events;
    QEFSmartPointer<UndoStack> m_undoStack;
    QEFSmartPointer<Viewport> m_viewport;
    QEFSmartPointer<ScriptNames> m_scriptNames;
    QEFSmartPointer<ColorManager> m_colors;
    QEFSmartPointer<Executive> m_executive;
};

} // namespace kvr::zolt::host
