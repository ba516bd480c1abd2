#include "host/session/objects.h"

#include "geomutil/errors.h"
#include "geomutil/serviceutility.h"

namespace kvr::zolt::host {
namespace {

using plugin::geometry::GeomServiceUtility;

template <class Interface>
QEFSmartPointer<Interface> required(const QEFIService& service)
{
    if (!service)
        throw QEFUserException_22(plugin::geometry::GEOM_ERR_EOM_UNAVAILABLE, "No object model is open");
    return strictCast<Interface>(service);
}

} // namespace

QEFSmartPointer<EOM::IEOMObjectFactoryInterface> objectFactory()
{
    return required<EOM::IEOMObjectFactoryInterface>(GeomServiceUtility::getEOM());
}

QEFSmartPointer<EOM::IEOMModelInterface> currentObjectModel()
{
    return required<EOM::IEOMModelInterface>(GeomServiceUtility::getEOMCurrentModel());
}

QEFSmartPointer<EOM::IEOMInstanceInterface> firstInstanceAbove(QEFSmartPointer<EOM::IEOMObjectInterface> object)
{
    for (; object; object = object->getParent()) {
        if (const auto part = quietCast<EOM::IEOMPartInterface>(object)) {
            const EOM::IEOMInstanceSequence instances = part->getInstances();
            return instances.empty() ? nullptr : instances.front();
        }
    }
    return {};
}

} // namespace kvr::zolt::host
