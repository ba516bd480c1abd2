// The managers of seed points, ties and tie groups. What they delete is no topology, so they have a deletion, an undo
// and a redo of their own; the three differ only in what a ConnectionCommands says.
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

struct ConnectionCommands
{
    enum class Subject
    {
        HardPoints,
        Ties,
        GroupsOfTies
    };

    // `command` receives `manager` when something was deleted, and is left alone otherwise.
    QEFResult_22_3 remove(const SessionTools& tools, const appfw::EntityListPtr& entities,
                          appfw::IURCommandInterface* manager, appfw::CommandPtr& command) const;
    QEFResult_22_3 undo(const SessionTools& tools) const;
    QEFResult_22_3 redo(const SessionTools& tools) const;

    Subject subject;
    // Where a failure of the core is reported from.
    std::string_view file;
    int deleteLine;
    int undoLine;
    int redoLine;
};

// The payload of the event that follows every step on ties. Each value is the low half of the domain's id.
struct ImportCompleteRecord
{
    static constexpr char domainName[] = "Geomplugin.ImportComplete";
    static constexpr int eventNumber = 106;

    std::int32_t first = 0;
    std::int32_t second = 0;
    std::int32_t third = 0;

    static constexpr QEFUUID typeId{0x5e149c62e1473d17, 0x9c6852db10986e37};
    static auto fields(auto& r) { return std::tie(r.first, r.second, r.third); }
};

template <class Base>
class ConnectionManager : public GeomManagerCommonImpl<Base>
{
public:
    QEFResult_22_3 removeBulk(const appfw::EntityListPtr& entities, appfw::CommandPtr& command) override
    {
        return m_commands.remove(this->sessionTools(), entities, this, command);
    }
    QEFResult_22_3 redo() override { return m_commands.redo(this->sessionTools()); }
    QEFResult_22_3 undo() override { return m_commands.undo(this->sessionTools()); }

protected:
    ConnectionManager(QEFIFactoryAccess* factoryAccess, std::string typeTag, const ManagerTraits::Values& traits,
                      const ConnectionCommands& commands)
        : GeomManagerCommonImpl<Base>(factoryAccess, std::move(typeTag), traits), m_commands(commands)
    {}

private:
    const ConnectionCommands m_commands;
};

} // namespace kvr::zolt::plugin::geometry
