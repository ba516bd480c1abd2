// The base of the managers that find or make their entities themselves: those of faces, edges, vertices, markers and
// datums. A lookup reports nothing and throws nothing: whatever goes wrong, the answer is empty.
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

template <class Base>
class LookupManager : public GeomManagerCommonImpl<Base>
{
public:
    appfw::EntityPtr getInterfaceForEntity(const EntityReference& reference, std::string& interfaceName) final
    {
        const auto find = [&] { return reference.privateId != 0 ? findEntity(reference) : nullptr; };
        this->m_cachedEntity.reset();
        const appfw::EntityPtr entity = findWithoutThrowing(find, interfaceName);
        if (keepsAnswer())
            this->m_cachedEntity = entity;
        return entity;
    }

protected:
    using GeomManagerCommonImpl<Base>::GeomManagerCommonImpl;

    // Whatever the geometry session holds under the private id, of any type.
    virtual appfw::EntityPtr findEntity(const EntityReference& reference)
    {
        appfw::EntityPtr entity;
        if (const GeomSessionPtr session = geomSessionOf(this->getGeomCommonSvc()))
            session->findEntityById(reference.privateId, entity);
        return entity;
    }

    // Whether the manager holds on to an answer until the next request.
    virtual bool keepsAnswer() const { return true; }
};

} // namespace kvr::zolt::plugin::geometry
