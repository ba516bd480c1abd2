// The display object of a tie.
#pragma once

#include "eom/object.h"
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

    // The common parent of what the tie joins.
    const QEFSmartPointer<EOM::IEOMObjectInterface>& getEOMObject() const { return m_eomObject; }
    void setEOMObject(const QEFSmartPointer<EOM::IEOMObjectInterface>& object) { m_eomObject = object; }

    // Not implemented yet.
    QEFResult_22_3 initialize() override { return QEFResult_22_3::notImplemented(); }
    UnicodeString getTypeDisplayText() override { return {}; }
    int getOperationState(std::uint64_t, std::uint64_t) override { return {}; }

private:
    QEFSmartPointer<EOM::IEOMObjectInterface> m_eomObject;
};

} // namespace kvr::zolt::plugin::geometry
