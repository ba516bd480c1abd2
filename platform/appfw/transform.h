// What the clone and transform commands ask of entities and of their managers, snapping included.
#pragma once

#include "appfw/entity.h"
#include "appfw/transformmath.h"

namespace kvr::zolt::appfw {

class IClonableInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IClonableInterface, QEFIServiceInterface, "kvr.zolt.appfw.IClonable", 0x5d0c43e7c3ff3306,
                  0x95180d8c22fbebeb)
    virtual QEFResult_22_3 clone(EntityReference& copy) = 0;
};

class ICloneManagerInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(ICloneManagerInterface, QEFIServiceInterface, "kvr.zolt.appfw.ICloneManager", 0xcec8ec0b1cc839a4,
                  0x96c91a2b4eb3d805)
    // Copies the entities in one step; `command` receives what undoes and redoes it.
    virtual QEFResult_22_3 clone(const EntityListPtr& entities, QEFSequence<EntityReference>& copies,
                                 CommandPtr& command) = 0;
};

class ITransformableInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(ITransformableInterface, QEFIServiceInterface, "kvr.zolt.appfw.ITransformable", 0x7a6a7e31a89834c0,
                  0xb155a35265d356d7)
    virtual QEFResult_22_3 getTransform(Transform& transform) = 0;
    virtual QEFResult_22_3 setTransform(const Transform& transform) = 0;
    virtual QEFResult_22_3 applyTransform(const Transform& transform) = 0;
    virtual QEFResult_22_3 previewTransform(const Transform& transform) = 0;
    virtual QEFResult_22_3 cancelTransform() = 0;
    virtual QEFResult_22_3 commitTransform(CommandPtr command) = 0;
};

class ITransformManagerInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(ITransformManagerInterface, QEFIServiceInterface, "kvr.zolt.appfw.ITransformManager",
                  0xfd0b3ed3eacd3b21, 0xb5c1f8046cea27a7)
    // Moves the entities in one step; `command` receives what undoes and redoes it.
    virtual QEFResult_22_3 transform(const EntityListPtr& entities, const Transform& transform,
                                     CommandPtr& command) = 0;
};

enum class SnapType
{
    Point = 1,
    Line = 2,
    Plane = 3
};

enum class SnapKind
{
    FixedPoints = 0, // mid, end and centre points
    NearestPoint = 1 // to the pick line
};

// One candidate for snapping.
struct SnapPointRecord
{
    bool valid = false;
    bool hasPoint = false;
    bool hasDirection = false;
    bool hasSecondDirection = false;
    QEFDouble3DPoint projection{}; // the point of the pick line nearest to `point`
    QEFDouble3DPoint point{};
    QEFDouble3DPoint direction{};
    QEFDouble3DPoint secondDirection{};
    SnapKind snapKind = SnapKind::FixedPoints;
    std::string kindName;
    double distance = 0; // from the pick line
};

class ITransformSnapSupportInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(ITransformSnapSupportInterface, QEFIServiceInterface, "kvr.zolt.appfw.ITransformSnapSupport",
                  0xcef81fe811ef3c9c, 0xa7fa43ff7d448bb9)
    virtual SnapType getSnapType() = 0;
    virtual bool supportsSnapType(SnapType type) = 0;
    virtual bool getSnapPoint(QEFDouble3DPoint& point) = 0;
    virtual bool getSnapDirection(const QEFDouble3DPoint& point, QEFDouble3DPoint& direction) = 0;
    virtual bool getSecondSnapDirection(const QEFDouble3DPoint& point, QEFDouble3DPoint& direction) = 0;
    // The candidates of the requested kinds for the pick line through the two points; false when there is none.
    virtual bool getSnapPoints(const QEFDouble3DPoint& pickStart, const QEFDouble3DPoint& pickEnd, double tolerance,
                               const QEFSequence<SnapKind>& kinds, QEFSequence<SnapPointRecord>& points) = 0;
    // Whether the entity belongs to the body that `target` names.
    virtual bool isSnapTarget(const EntityReference& target) = 0;
};

} // namespace kvr::zolt::appfw
