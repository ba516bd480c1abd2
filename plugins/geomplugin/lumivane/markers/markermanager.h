// The base of the managers of single markers, which differ in their type tag alone. Each makes a new marker for any
// reference: the reference's type says which kind it is, whichever manager was asked.
#pragma once

#include "lumivane/common/sessionlookupmanager.h"

namespace kvr::zolt::plugin::geometry {

// Empty when the session has no display model for the carrier. The reference's owner takes no part.
appfw::EntityPtr makeMarker(generated::LumivaneCommon& maker, QEFIGeomSessionInterface& session,
                            const EntityReference& reference);

template <class Base>
class MarkerManager : public SessionLookupManager<Base>
{
public:
    // A marker's private id is its carrier's, and that must not be deleted in its place.
    QEFResult_22_3 removeBulk(const appfw::EntityListPtr&, appfw::CommandPtr& command) override
    {
        command.reset();
        return QEFResult_22_3::notImplemented();
    }

protected:
    MarkerManager(QEFIFactoryAccess* factoryAccess, std::string typeTag)
        : SessionLookupManager<Base>(factoryAccess, std::move(typeTag), ManagerTraits::Attached)
    {}

private:
    appfw::EntityPtr findEntity(QEFIGeomSessionInterface& session, const EntityReference& reference) override
    {
        return makeMarker(*this, session, reference);
    }
};

} // namespace kvr::zolt::plugin::geometry
