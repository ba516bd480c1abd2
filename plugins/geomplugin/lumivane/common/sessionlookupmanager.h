// The base of the managers that get their entities by way of the geometry session and keep the last one they handed
// out. A lookup reports nothing and throws nothing: whatever goes wrong, the answer is empty.
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

template <class Base>
class SessionLookupManager : public GeomManagerCommonImpl<Base>
{
public:
    appfw::EntityPtr getInterfaceForEntity(const EntityReference& reference, std::string& interfaceName) override
    {
        const auto find = [&] {
            const GeomSessionPtr session = geomSessionOf(this->getGeomCommonSvc());
            return session && reference.privateId != 0 ? findEntity(*session, reference) : nullptr;
        };
        this->m_cachedEntity.reset();
        return this->m_cachedEntity = findWithoutThrowing(find, interfaceName);
    }

protected:
    using GeomManagerCommonImpl<Base>::GeomManagerCommonImpl;

    // Whatever the session holds under the private id, of any type.
    virtual appfw::EntityPtr findEntity(QEFIGeomSessionInterface& session, const EntityReference& reference)
    {
        appfw::EntityPtr entity;
        session.findEntityById(reference.privateId, entity);
        return entity;
    }
};

} // namespace kvr::zolt::plugin::geometry
