// Short ways into the open object model, for the session and its helpers.
#pragma once

#include "eom/model.h"
#include "eom/structure.h"

namespace kvr::zolt::host {

// Both throw when the object model is not there.
QEFSmartPointer<EOM::IEOMObjectFactoryInterface> objectFactory();
QEFSmartPointer<EOM::IEOMModelInterface> currentObjectModel();

template <class Interface>
QEFSmartPointer<Interface> createObject(const UnicodeString& typeName,
                                        const QEFSmartPointer<EOM::IEOMObjectInterface>& parent,
                                        const UnicodeString& name = {})
{
    return strictCast<Interface>(objectFactory()->createObject(typeName, name, parent));
}

// The first instance of the part that is, or owns, the object; empty when there is none.
QEFSmartPointer<EOM::IEOMInstanceInterface> firstInstanceAbove(QEFSmartPointer<EOM::IEOMObjectInterface> object);

} // namespace kvr::zolt::host
