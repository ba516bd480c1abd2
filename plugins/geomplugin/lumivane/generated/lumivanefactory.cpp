// The component's entry points and the factory of its service.
#include "lumivane/interfaces/component.h"
#include "lumivane/service/lumivane.h"

namespace kvr::zolt::plugin::geometry::generated {
namespace {

// The framework's token for this component; nothing here reads it.
constexpr char identification[] =
    "1f40fc92da241694750979ee6cf582f2d5d7d28e18335de05abc54d0560e0f5302860c652bf08d560252aa5e74210546f3"
    "5267768822ee624d48fce15ec5ca79cbd602cb7f4c2157a516556991f22ef8c7b5ef7b18d1ff41c59370efb0858651d44a;";
static_assert(std::string_view(identification).size() == 197);

class LumivaneFactory final : public QEFFactory_22_3
{
public:
    explicit LumivaneFactory(const QEFSmartPointer<QEFIServicePublisherInterface>& publisher)
        : QEFFactory_22_3(publisher, componentName, true, {}, {}, identification)
    {}

    std::string getTypeName() override { return typeNameOfClass("LumivaneFactory"); }

    QEFIServiceAccess* createServiceInstance(Framework::QEFIFactoryAccess* factoryAccess) override
    {
        return (new Lumivane(factoryAccess))->getServiceAccess();
    }

    std::string getVersionInfo(const std::string&) override { return {}; }
};

} // namespace
} // namespace kvr::zolt::plugin::geometry::generated

using namespace kvr::zolt::plugin::geometry::generated;

int QEF_Comp_Init(const QEF::QEFSmartPointer<QEF::Framework::QEFIServicePublisherInterface>& publisher)
{
    QEF::makeObject<LumivaneFactory>(publisher); // the publisher holds it from here on
    return 0;
}

std::string QEF_Comp_Info(std::string key)
{
    return getComponentInfo(key);
}

void QEF_Get_ServiceVersionTable(QEF::QEFSequence<std::string>& table)
{
    table.clear();
}
