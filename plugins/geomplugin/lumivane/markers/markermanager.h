// The base of the managers of single markers, which differ in their type tag alone. Each makes a new marker for any
// reference: the reference's type says which kind it is, whichever manager was asked.
#pragma once

#include "lumivane/common/lookupmanager.h"

namespace kvr::zolt::plugin::geometry {

// Empty unless there is a session with a display model for the carrier. The reference's owner takes no part.
appfw::EntityPtr makeMarker(generated::LumivaneCommon& maker, const GeomSessionPtr& session,
                            const EntityReference& reference);

template <class Base>
class MarkerManager : public LookupManager<Base>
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
        : LookupManager<Base>(factoryAccess, std::move(typeTag), ManagerTraits::Attached)
    {}

private:
    appfw::EntityPtr findEntity(const EntityReference& reference) final
    {
        return makeMarker(*this, geomSessionOf(this->getGeomCommonSvc()), reference);
    }
};

} // namespace kvr::zolt::plugin::geometry
