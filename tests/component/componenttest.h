// The component on nothing but the application framework: no geometry core, no document.
#pragma once

#include "geomutil/errors.h"
#include "geomutil/serviceutility.h"
#include "host/framework/framework.h"
#include "host/support/callmonitor.h"
#include "lumivane/generated/bases.h"

#include <gmock/gmock.h>

namespace kvr::zolt::plugin::geometry {

class ComponentTest : public testing::Test
{
protected:
    ComponentTest()
    {
        GeomServiceUtility::connect(registry);
        GeomPluginErrorHandler::GetErrorHanlder()->setSink(
            [this](const GeomMessage& message) { messages.push_back(testing::PrintToString(message.result)); });
        QEF_Comp_Init(registry);
    }

    ~ComponentTest() override
    {
        // Takes down what the constructor set up. The service stops first, while the sink can
        // still collect what it reports. The sink goes next, because its lambda holds the address
        // of this object and must not outlive it.
        stop();
        GeomPluginErrorHandler::GetErrorHanlder()->setSink({});
        GeomServiceUtility::connect({});
        registry->unpublishAll();
    }

    // The first request starts the service.
    template <class Interface = QEFIGeometryDisplayServiceInterface>
    QEFSmartPointer<Interface> service()
    {
        return strictCast<Interface>(registry->find(componentName));
    }
    QEFSmartPointer<QEFILumivaneServiceAccess> access() { return service<QEFILumivaneServiceAccess>(); }
    void stop() { registry->unpublish(componentName); }

    // Tests pass an empty replacement to play a service that is absent. The utility is connected
    // again afterwards, as in the constructor, so that it works from the registry as it now
    // stands.
    void replaceService(std::string_view name, const QEFIService& replacement)
    {
        registry->publishService(std::string(name), replacement);
        GeomServiceUtility::connect(registry);
    }

    // Has to stay ahead of framework, which is built from it and must be destroyed before it.
    const QEFSmartPointer<QEFServiceRegistry> registry = makeObject<QEFServiceRegistry>();
    host::Framework framework{*registry};
    std::vector<std::string> messages;
};

} // namespace kvr::zolt::plugin::geometry
