#include "lumivane/model/eominstancemastermanager.h"

namespace kvr::zolt::plugin::geometry {

QEFSmartPointer<EOM::IEOMObjectInterface>
EOMInstanceMasterManager::getMasterEOMObject(const QEFSmartPointer<EOM::IEOMInstanceInterface>& instance)
{
    const std::scoped_lock lock(m_mutex);
    auto entry = m_masters.find(instance.get());
    if (entry == m_masters.end())
        entry = m_masters.emplace(instance.get(), Entry{instance, instance->getMaster()}).first;
    return entry->second.master;
}

void EOMInstanceMasterManager::clear()
{
    const std::scoped_lock lock(m_mutex);
    m_masters.clear();
}

} // namespace kvr::zolt::plugin::geometry
