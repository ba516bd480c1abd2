// The base of the managers of faces, edges and vertices: every request makes a new display object.
#pragma once

#include "lumivane/common/lookupmanager.h"
#include "lumivane/common/topologylookup.h"

namespace kvr::zolt::plugin::geometry {

template <class Base>
class TopologyManager : public LookupManager<Base>
{
protected:
    TopologyManager(QEFIFactoryAccess* factoryAccess, std::string typeTag, const TopologyLookup& lookup,
                    const ManagerTraits::Values& traits = ManagerTraits::Topology)
        : LookupManager<Base>(factoryAccess, std::move(typeTag), traits), m_lookup(lookup)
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
    appfw::EntityPtr findEntity(const EntityReference& reference) final
    {
        return m_lookup.makeEntity(*this, this->getGeomCommonSvc(), reference);
    }
    bool keepsAnswer() const final { return m_lookup.keepsAnswer; }

    const TopologyLookup& m_lookup;
};

} // namespace kvr::zolt::plugin::geometry
