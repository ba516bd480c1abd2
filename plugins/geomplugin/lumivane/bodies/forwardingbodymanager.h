// The managers of all bodies but solids. They leave every change to a solid-body manager made for the one call:
// cloning and transforming here, deleting by way of the manager template.
#pragma once

#include "lumivane/common/geommanagercommonimpl.h"

namespace kvr::zolt::plugin::geometry {

template <class Base>
class ForwardingBodyManager : public GeomManagerCommonImpl<Base>
{
public:
    QEFResult_22_3 clone(const appfw::EntityListPtr& entities, QEFSequence<EntityReference>& copies,
                         appfw::CommandPtr& command) override
    {
        return newBodyManager<appfw::ICloneManagerInterface>()->clone(entities, copies, command);
    }

    QEFResult_22_3 transform(const appfw::EntityListPtr& entities, const appfw::Transform& transform,
                             appfw::CommandPtr& command) override
    {
        return newBodyManager<appfw::ITransformManagerInterface>()->transform(entities, transform, command);
    }

protected:
    ForwardingBodyManager(QEFIFactoryAccess* factoryAccess, std::string typeTag)
        : GeomManagerCommonImpl<Base>(factoryAccess, std::move(typeTag), ManagerTraits::Body)
    {}

private:
    template <class Interface>
    QEFSmartPointer<Interface> newBodyManager()
    {
        return strictCast<Interface>(this->createGeomDisplayBodyManager());
    }
};

} // namespace kvr::zolt::plugin::geometry
