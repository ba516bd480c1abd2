// One characteristic point of an edge or a face, such as its centre, as an entity to snap to, measure from and record.
// Its VTK id is that of the entity that carries it. It draws nothing, is registered nowhere and has no parent: a
// manager makes a new one for every request, and it keeps the place that it had then.
#pragma once

#include "geomutil/entitytypes.h"
#include "lumivane/common/coreaccess.h"
#include "lumivane/common/modeldisplaycommonimpl.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayMarker final : public ModelDisplayCommonImpl<generated::GeomDisplayMarkerBase>
{
public:
    using ModelDisplayCommonImpl::ModelDisplayCommonImpl;

    // Both come before initialize. Any type id is accepted.
    void setSubId(int subId) { m_subId = subId; }
    void setTypeId(int typeId) { m_typeId = typeId; }

    Result initialize() override;
    int getTypeId() override { return m_typeId; }
    int getSubId() override { return m_subId; }
    std::string getTypeTag() override;
    UnicodeString getTypeDisplayText() override { return {}; }
    appfw::RecordableCall getRecordReference() override;
    Result getVTKIdFromReference(const EntityReference& reference, int& vtkId) override;
    // It would be the carrier that went.
    Result deleteEntity(appfw::CommandPtr&) override { return Result::notImplemented(); }

    appfw::SnapType getSnapType() override { return appfw::SnapType::Point; }
    bool supportsSnapType(appfw::SnapType type) override;
    bool getSnapPoint(QEFDouble3DPoint& point) override;
    bool getSnapDirection(const QEFDouble3DPoint&, QEFDouble3DPoint& direction) override;
    bool getSecondSnapDirection(const QEFDouble3DPoint&, QEFDouble3DPoint& direction) override;
    bool getSnapPoints(const QEFDouble3DPoint&, const QEFDouble3DPoint&, double,
                       const QEFSequence<appfw::SnapKind>& kinds, QEFSequence<appfw::SnapPointRecord>& points) override;
    bool isSnapTarget(const EntityReference& target) override;

    Result measureDistance(void*, const QEFSmartPointer<appfw::IMeasurableDistanceInterface>& other,
                           gsc::GSCPointStruct& locationOnOther, gsc::GSCPointStruct& locationOnThis,
                           double& distance) override;

private:
    bool is(GeomPluginEntityType kind) const { return isOfType(m_typeId, kind); }
    Result measureToLocation(const CoreTools& core, const gsc::GSCPointStruct& location, double& distance) const;
    Result measureToEntity(const CoreTools& core, const EntityReference& target, gsc::GSCPointStruct& locationOnOther,
                           double& distance) const;

    int m_typeId = GeomUtilGetRegisteredTypeId(GeomPluginEntityType::PointMarkerAll);
    int m_subId = 0;
    gsc::GSCPointStruct m_position;
    gsc::GSCPointStruct m_firstVector;
    gsc::GSCPointStruct m_secondVector;
    Result m_located = Result::notImplemented(); // a marker that was not found must not measure from the origin
};

} // namespace kvr::zolt::plugin::geometry
