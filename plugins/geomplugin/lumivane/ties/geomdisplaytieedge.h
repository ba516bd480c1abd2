// The display object of a tie.
#pragma once

#include "geomutil/entitytypes.h"
#include "lumivane/common/modeldisplaycommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayTieEdge final : public ModelDisplayCommonImpl<generated::GeomDisplayTieEdgeBase>
{
public:
    GeomDisplayTieEdge(QEFIFactoryAccess* factoryAccess, const DisplayModelPtr& model, int vtkId)
        : ModelDisplayCommonImpl(factoryAccess, model, vtkId)
    {}

    int getTypeId() override { return GeomUtilGetRegisteredTypeId(GeomPluginEntityType::TieEdge); }
    std::string getTypeTag() override { return "TIEEDGE"; }

    // Not implemented yet.
    QEFResult_22_3 initialize() override { return QEFResult_22_3::notImplemented(); }
    UnicodeString getTypeDisplayText() override { return {}; }
    int getOperationState(std::uint64_t, std::uint64_t) override { return {}; }
};

} // namespace kvr::zolt::plugin::geometry
