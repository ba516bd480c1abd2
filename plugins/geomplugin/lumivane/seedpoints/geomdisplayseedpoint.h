// The display object of a seed point.
#pragma once

#include "geomutil/entitytypes.h"
#include "lumivane/common/modeldisplaycommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplaySeedPoint final : public ModelDisplayCommonImpl<generated::GeomDisplaySeedPointBase>
{
public:
    GeomDisplaySeedPoint(QEFIFactoryAccess* factoryAccess, const DisplayModelPtr& model, int vtkId)
        : ModelDisplayCommonImpl(factoryAccess, model, vtkId)
    {}

    int getTypeId() override { return GeomUtilGetRegisteredTypeId(GeomPluginEntityType::AssociatedSeedPoint); }
    std::string getTypeTag() override { return "ASSOCIATEDSEEDPOINT"; }

    int getAcornBodyId() const { return m_acornBodyId; }
    void setAcornBodyId(int vtkId) { m_acornBodyId = vtkId; }
    int getSourceBodyId() const { return m_sourceBodyId; }
    void setSourceBodyId(int vtkId) { m_sourceBodyId = vtkId; }

    // Not implemented yet.
    QEFResult_22_3 initialize() override { return QEFResult_22_3::notImplemented(); }
    UnicodeString getTypeDisplayText() override { return {}; }
    int getOperationState(std::uint64_t, std::uint64_t) override { return {}; }

private:
    int m_acornBodyId = 0;
    int m_sourceBodyId = 0;
};

} // namespace kvr::zolt::plugin::geometry
