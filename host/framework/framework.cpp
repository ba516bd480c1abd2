#include "host/framework/framework.h"

#include "appfw/frameworkaccess.h"
#include "appfw/transformmath.h"
#include "eom/object.h"
#include "geomutil/serviceutility.h"
#include "host/framework/pluginmanager.h"
#include "host/support/callmonitor.h"

#include <array>
#include <atomic>

namespace kvr::zolt::host {

// Hands out the colours of one palette in turn, whatever the type.
class ColorManager final : public QEFObject<appfw::QEFIColorManagerInterface>
{
public:
    int getColorIndex(const UnicodeString&, bool advance) override
    {
        static constexpr std::array palette{0x6FA8DC, 0xF0A35E, 0x7FC29B, 0xE27D7D, 0xB39DDB,
                                            0xEBD06B, 0x5FC3C9, 0xE3A0C0, 0xA9BE6C, 0xBFC7D1};
        return palette[m_next.fetch_add(advance ? 1 : 0, std::memory_order_relaxed) % palette.size()];
    }

    void restart() { m_next = 0; }

private:
    std::atomic<std::size_t> m_next = 0;
};

class Executive final : public QEFObject<appfw::IFrameworkAccessInterface>
{
public:
    Executive(UndoStack& undoStack, EventManager& events) : m_undoStack(&undoStack), m_events(&events) {}

    QEFSmartPointer<appfw::IURUndoStackInterface> getUndoStack() override { return m_undoStack; }
    QEFSmartPointer<QEFIEventManagerInterface> getEventManager() override { return m_events; }
    UnicodeString getCurrentModelName() override { return m_modelName; }
    UnicodeString getScriptModuleName() override { return "zolt"; }

    void setModelName(const UnicodeString& name) { m_modelName = name; }

private:
    QEFSmartPointer<appfw::IURUndoStackInterface> m_undoStack;
    QEFSmartPointer<QEFIEventManagerInterface> m_events;
    UnicodeString m_modelName = "Model";
};

namespace {

class CommandProcessor final : public QEFObject<appfw::ICmdProcessorInterface>
{
public:
    QEFResult_22_3 trackObjectChange(const QEFSmartPointer<EOM::IEOMObjectInterface>& object) override
    {
        HOST_FALLIBLE();
        HOST_LOGGED(instanceIdOf(object));
        return {};
    }
};

class TransformMath final : public QEFObject<appfw::ITransformMathInterface>
{
public:
    QEFSequence<double> getTransformSequence(const appfw::Transform& transform) override
    {
        const auto& [r, t] = transform;
        return {r[0][0], r[0][1], r[0][2], t[0], //
                r[1][0], r[1][1], r[1][2], t[1], //
                r[2][0], r[2][1], r[2][2], t[2], //
                0,       0,       0,       1};
    }
};

} // namespace

Framework::Framework(QEFServiceRegistry& registry)
    : m_registry(registry),
      m_entities(makeObject<EntityFramework>()),
      m_events(makeObject<EventManager>()),
      m_undoStack(makeObject<UndoStack>()),
      m_viewport(makeObject<Viewport>()),
      m_scriptNames(makeObject<ScriptNames>()),
      m_colors(makeObject<ColorManager>()),
      m_executive(makeObject<Executive>(*m_undoStack, *m_events))
{
    m_events->domain(appfw::entityEventDomain);

    namespace ServiceName = plugin::geometry::ServiceName;
    publish(ServiceName::AppExecutive, m_executive);
    publish(ServiceName::CmdProcessor, makeObject<CommandProcessor>());
    publish(ServiceName::ColorManager, m_colors);
    publish(ServiceName::EntityFW, asService(m_entities));
    publish(ServiceName::EntityReferenceList, makeListFactory());
    publish(ServiceName::EventManager, m_events);
    publish(ServiceName::PluginManager, makePluginManager());
    publish(ServiceName::ScriptNameManager, m_scriptNames);
    publish(ServiceName::ShellViewport, m_viewport);
    publish(ServiceName::TransformFW, makeObject<TransformMath>());
}

Framework::~Framework()
{
    closeDocument();
    m_events->removeAllListeners();
    for (const std::string& name : m_publishedNames)
        m_registry.unpublish(name);
}

void Framework::setModelName(const UnicodeString& name)
{
    m_executive->setModelName(name);
}

void Framework::closeDocument()
{
    m_undoStack->clear();
    m_viewport->clear();
    m_scriptNames->reset();
    m_colors->restart();
}

void Framework::publish(std::string_view name, const QEFIService& service)
{
    m_registry.publishService(m_publishedNames.emplace_back(name), service);
}

} // namespace kvr::zolt::host
