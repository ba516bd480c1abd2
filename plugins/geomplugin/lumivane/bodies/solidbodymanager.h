// The managers of solid and of faceted solid bodies. Every deletion, clone and transform of bodies ends in one of
// them, and the object model gets its display bodies from them.
#pragma once

#include "lumivane/bodies/bodycommands.h"
#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

// Forwards the host's calls to one BodyCommands object, whose variant holds the differences
// between the two kinds. Removal, undo and redo work with the session tools, clone and transform
// with the common service. Calls to inherited members need this->, because the base depends on the
// template parameter.
template <class Base>
class SolidBodyManager : public GeomManagerCommonImpl<Base>
{
public:
    QEFResult_22_3 removeBulk(const appfw::EntityListPtr& entities, appfw::CommandPtr& command) override
    {
        // The manager passes itself along, so that the command can be tied to it.
        return m_commands.remove(this->sessionTools(), entities, this, command);
    }
    QEFResult_22_3 redo() override { return m_commands.redo(this->sessionTools()); }
    QEFResult_22_3 undo() override { return m_commands.undo(this->sessionTools()); }
    UnicodeString getDescription() override { return toUnicode(m_commands.variant().description); }

    QEFResult_22_3 clone(const appfw::EntityListPtr& entities, QEFSequence<EntityReference>& copies,
                         appfw::CommandPtr& command) override
    {
        return m_commands.clone(this->getGeomCommonSvc(), entities, copies, command);
    }
    QEFResult_22_3 transform(const appfw::EntityListPtr& entities, const appfw::Transform& transform,
                             appfw::CommandPtr& command) override
    {
        return m_commands.transform(this->getGeomCommonSvc(), entities, transform, command);
    }

    void createExtension(QEFSmartPointer<EOM::IEOMExtensionInterface>& extension) override
    {
        // The extension is a new display body with an empty first argument and id 0, so it does
        // not stand for a core body yet.
        extension = strictCast<EOM::IEOMExtensionInterface>(this->createGeomDisplayBody({}, 0));
    }

    virtual appfw::EntityPtr getEntityByName(const std::string& name)
    {
        return findEntityByName(this->getGeomCommonSvc(), name);
    }

protected:
    SolidBodyManager(QEFIFactoryAccess* factoryAccess, std::string typeTag, const BodyCommands::Variant& variant)
        : GeomManagerCommonImpl<Base>(factoryAccess, std::move(typeTag), ManagerTraits::SolidBody), m_commands(variant)
    {}

private:
    // One object for the manager's lifetime, so undo and redo reach the same commands that remove
    // used.
    BodyCommands m_commands;
};

} // namespace kvr::zolt::plugin::geometry
