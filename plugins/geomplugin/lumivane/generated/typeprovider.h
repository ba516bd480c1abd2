// The scripting type provider that every class of the component has. All answer with the same table.
#pragma once

#include "qef/qef.h"

namespace kvr::zolt::plugin::geometry::generated {

class TypeProvider : public Scripting::QEFITypeProviderInterface
{
public:
    void getTypeCodes(QEFSequence<QEFTypeCode_22_3>& typeCodes) final;

protected:
    ~TypeProvider() = default;
};

} // namespace kvr::zolt::plugin::geometry::generated
