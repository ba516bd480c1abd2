// The display object of the one region of a body that is no solid.
#pragma once

#include "ddm/contiguouspick.h"
#include "geomutil/entitytypes.h"
#include "lumivane/bodies/bodyregion.h"
#include "lumivane/common/modeldisplaycommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayVirtualRegion final : public ModelDisplayCommonImpl<generated::GeomDisplayVirtualRegionBase>,
                                       public BodyRegion
{
public:
    GeomDisplayVirtualRegion(QEFIFactoryAccess* factoryAccess, const DisplayModelPtr& model, int vtkId,
                             const DisplayEntityPtr& /*owningBody*/)
        : ModelDisplayCommonImpl(factoryAccess, model, vtkId)
    {
        m_name = toUnicode("VirtualRegion_" + std::to_string(vtkId));
    }

    int getTypeId() override { return GeomUtilGetRegisteredTypeId(GeomPluginEntityType::VirtualRegion); }
    std::string getTypeTag() override { return "REGION"; }
    int getRegistrationId() override { return -m_vtkId; }

    // Not implemented yet.
    QEFResult_22_3 initialize() override { return QEFResult_22_3::notImplemented(); }
    UnicodeString getTypeDisplayText() override { return {}; }
    QEFResult_22_3 getSubItemIds(int, QEFSequence<TypedIdList>&) override { return QEFResult_22_3::notImplemented(); }
    QEFResult_22_3 buildCategoryIdLists(int, const QEFSequence<int>&, QEFSequence<TypedIdList>&,
                                        QEFSequence<int>&) override
    {
        return QEFResult_22_3::notImplemented();
    }
    QEFResult_22_3 getSubItemGroups(QEFSequence<ddm::SubItemGroup>&) override
    {
        return QEFResult_22_3::notImplemented();
    }
    QEFResult_22_3 getNormals(const EntityReference&, QEFSequence<int>&, QEFSequence<QEFFloat3>&) override
    {
        return QEFResult_22_3::notImplemented();
    }
    QEFResult_22_3 createMarkerGroup(const QEFSmartPointer<appfw::IEntRefInterface>&, appfw::EntityPtr&) override
    {
        return QEFResult_22_3::notImplemented();
    }
    QEFResult_22_3 getSubItemIdList(const EntityReference&, QEFSequence<int>&) override
    {
        return QEFResult_22_3::notImplemented();
    }
    QEFResult_22_3 measureDistance(void*, const QEFSmartPointer<appfw::IMeasurableDistanceInterface>&,
                                   gsc::GSCPointStruct&, gsc::GSCPointStruct&, double&) override
    {
        return QEFResult_22_3::notImplemented();
    }
    QEFResult_22_3 pickContiguous(const QEFSmartPointer<appfw::IEntRefInterface>&,
                                  const QEFSmartPointer<appfw::IEntRefListInterface>&) override
    {
        return QEFResult_22_3::notImplemented();
    }
    QEFResult_22_3 queryContiguousEntities(const QEFSequence<int>&, QEFSequence<ddm::ContiguousEntityRecord>&) override
    {
        return QEFResult_22_3::notImplemented();
    }
    void setAlternateEdgeKinds(bool) override {}
    void setVisibilityOverride(bool) override {}
    QEFResult_22_3 registerDisplayData() override { return QEFResult_22_3::notImplemented(); }
    bool hasReported() const override { return {}; }
    void forgetOwningBody() override {}
};

} // namespace kvr::zolt::plugin::geometry
