// Makes objects by type name.
#pragma once

#include "host/objectmodel/node.h"

namespace kvr::zolt::host::objectmodel {

// Throws for a type that cannot be made this way. Undoing the running step puts the new object into the trash bin.
ObjectPtr createByTypeName(const UnicodeString& typeName, const UnicodeString& name, Node& parent);

} // namespace kvr::zolt::host::objectmodel
