#include "lumivane/common/serviceprovider.h"

namespace kvr::zolt::plugin::geometry {

QEFResult_22_3 storeServiceProvider(generated::LumivaneCommon* object)
{
    static QEFSmartPointer<QEFIServiceProviderInterface> provider;
    if (!object)
        return QEFResult_22_3::notImplemented();
    provider = object->getQEFIServiceProvider();
    return {};
}

} // namespace kvr::zolt::plugin::geometry
