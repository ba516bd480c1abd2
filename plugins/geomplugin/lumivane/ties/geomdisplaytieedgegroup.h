// The display object of a group of ties.
#pragma once

#include "geomutil/entitytypes.h"
#include "lumivane/common/modeldisplaycommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayTieEdgeGroup final : public ModelDisplayCommonImpl<generated::GeomDisplayTieEdgeGroupBase>
{
public:
    GeomDisplayTieEdgeGroup(QEFIFactoryAccess* factoryAccess, const DisplayModelPtr& model, int vtkId)
        : ModelDisplayCommonImpl(factoryAccess, model, vtkId)
    {}

    int getTypeId() override { return GeomUtilGetRegisteredTypeId(GeomPluginEntityType::TieEdgeGroup); }
    std::string getTypeTag() override { return "TIEEDGEGROUP"; }

    // Not implemented yet.
    QEFResult_22_3 initialize() override { return QEFResult_22_3::notImplemented(); }
    UnicodeString getTypeDisplayText() override { return {}; }
};

} // namespace kvr::zolt::plugin::geometry
