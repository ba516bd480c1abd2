// Remembers the master, a part or an assembly, of every object-model instance that a display model has met, so that
// each instance is asked once. Any thread may ask.
#pragma once

#include "eom/structure.h"

#include <mutex>
#include <unordered_map>

namespace kvr::zolt::plugin::geometry {

class EOMInstanceMasterManager
{
public:
    // An empty answer is remembered too.
    QEFSmartPointer<EOM::IEOMObjectInterface>
    getMasterEOMObject(const QEFSmartPointer<EOM::IEOMInstanceInterface>& instance);
    void clear();

private:
    struct Entry
    {
        QEFSmartPointer<EOM::IEOMInstanceInterface> instance; // held so that no other instance gets its address
        QEFSmartPointer<EOM::IEOMObjectInterface> master;
    };

    std::unordered_map<EOM::IEOMInstanceInterface*, Entry> m_masters;
    std::mutex m_mutex;
};

} // namespace kvr::zolt::plugin::geometry
