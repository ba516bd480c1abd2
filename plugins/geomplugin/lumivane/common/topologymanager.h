// The base of the managers of faces, edges and vertices: every request makes a new display object.
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"
#include "lumivane/common/topologylookup.h"

namespace kvr::zolt::plugin::geometry {

template <class Base>
class TopologyManager : public GeomManagerCommonImpl<Base>
{
public:
    appfw::EntityPtr getInterfaceForEntity(const EntityReference& reference, std::string& interfaceName) override
    {
        const auto make = [&] { return m_lookup.makeEntity(*this, this->getGeomCommonSvc(), reference); };
        this->m_cachedEntity.reset();
        const appfw::EntityPtr entity = findWithoutThrowing(make, interfaceName);
        if (m_lookup.keepsAnswer)
            this->m_cachedEntity = entity;
        return entity;
    }

protected:
    TopologyManager(QEFIFactoryAccess* factoryAccess, std::string typeTag, const TopologyLookup& lookup,
                    const ManagerTraits::Values& traits = ManagerTraits::Topology)
        : GeomManagerCommonImpl<Base>(factoryAccess, std::move(typeTag), traits), m_lookup(lookup)
    {}

    appfw::EntityPtr findInCore(const CoreSearch& search)
    {
        const auto reference = findReferenceInCore(this->getGeomCommonSvc(), search);
        return reference ? this->entityFor(*reference) : nullptr;
    }

    appfw::EntityPtr findInActiveSketch(gsc::VTKEntityType kind, const QEFSequence<double>& points)
    {
        const auto reference = findReferenceInActiveSketch(this->getGeomCommonSvc(), kind, points);
        return reference ? this->entityFor(*reference) : nullptr;
    }

private:
    const TopologyLookup& m_lookup;
};

} // namespace kvr::zolt::plugin::geometry
