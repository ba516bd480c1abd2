// What the objects of a model share: the indexes that find them, the scopes of their names and the history.
#pragma once

#include "host/objectmodel/index.h"
#include "host/objectmodel/namescope.h"
#include "host/objectmodel/node.h"
#include "host/objectmodel/objectmodel.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace kvr::zolt::host::objectmodel {

class Model;

// Objects are numbered as they are made, so that sorting by id keeps that order.
constexpr QEFUUID guidOfSerial(std::uint64_t serial)
{
    return {0x454f4d4f626a6563, serial};
}

class Project
{
public:
    std::uint64_t nextSerial() { return ++m_lastSerial; }

    // The youngest object that is filed under the key, offers the interface, and whose node `accept` takes.
    template <typename Interface, typename Key, typename Accept = decltype(&Node::isLive)>
    static QEFSmartPointer<Interface> find(Index<Key>& index, const Key& key, Accept accept = &Node::isLive)
    {
        Interface* youngest = nullptr;
        std::uint64_t serial = 0;
        index.forEach(key, [&](Node& node) {
            auto* candidate = dynamic_cast<Interface*>(&node);
            if (candidate && node.serial() > serial && std::invoke(accept, node)) {
                youngest = candidate;
                serial = node.serial();
            }
        });
        return youngest;
    }

    Index<std::uint64_t> bySerial;
    Index<int> byVtkId;
    Index<std::string> byPersistentId;

    NameScope masterNames;
    NameScope seedPointNames;
    NameScope tieNames;

    History history;
    ExtensionFactories extensionFactories;
    Model* model = nullptr;

private:
    std::atomic<std::uint64_t> m_lastSerial = 0;
};

} // namespace kvr::zolt::host::objectmodel
