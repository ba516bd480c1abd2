// The base of the display objects of faces, edges and vertices. Such an object is made on demand for a pick and is
// never registered. It draws nothing and remembers nothing: every answer comes from the geometry core when asked.
#pragma once

#include "geomutil/entitytypes.h"
#include "geomutil/errors.h"
#include "lumivane/common/distancemeasurer.h"
#include "lumivane/common/modeldisplaycommonimpl.h"
#include "lumivane/common/snapping.h"

namespace kvr::zolt::plugin::geometry {

// What the objects of one class have in common.
struct TopologyClass
{
    std::string_view typeTag;
    gsc::VTKEntityType coreKind;
    appfw::SnapType snapType;
    DistanceMeasurer measurer;
};

// For a face or vertex that deletes itself: when it may, and the words of its reports.
struct SelfDeletion
{
    // Deletes `doomedId` outside the undo history; the display model learns of it with its next update. A parent of
    // any other type than those listed refuses.
    QEFResult_22_3 run(appfw::IEntityInterface& parent, int doomedId) const;

    std::vector<std::string_view> parentTags;
    const char* refusal;
    const char* deleteCall;
    const char* sourceFile;
    int refusalLine = 0;
    int clearLine = 0;
    int deleteLine = 0;
};

// How an edge or a vertex is recorded: by its labeling or, in a sketch, by its type and the points that define it.
struct TopologyRecording
{
    // Empty when the core cannot name the entity.
    appfw::RecordableCall callFor(int vtkId) const;

    const char* typeTag;
    bool (*isSketchKind)(gsc::VTKEntityType kind);
    const char* sketchOperation;
    const char* sketchTypeArgument;
};

template <class Base>
class TopologyObject : public ModelDisplayCommonImpl<Base>
{
public:
    QEFResult_22_3 initialize() override
    {
        return this->m_vtkId > 0 ? QEFResult_22_3() : geomError(GEOM_ERR_VTK_ID_NOT_POSITIVE, this->m_vtkId);
    }
    std::string getTypeTag() override { return std::string(m_class.typeTag); }
    UnicodeString getTypeDisplayText() override { return this->kindDisplayText(m_class.coreKind); }

    QEFResult_22_3 measureDistance(void* context, const MeasurablePtr& other, gsc::GSCPointStruct& locationOnOther,
                                   gsc::GSCPointStruct& locationOnThis, double& distance) override
    {
        return m_class.measurer.measure(*this, context, other, locationOnOther, locationOnThis, distance);
    }

    appfw::SnapType getSnapType() override { return m_class.snapType; }
    bool supportsSnapType(appfw::SnapType type) override { return type == m_class.snapType; }
    bool getSnapDirection(const QEFDouble3DPoint&, QEFDouble3DPoint&) override { return false; }
    bool getSecondSnapDirection(const QEFDouble3DPoint&, QEFDouble3DPoint&) override { return false; }
    bool isSnapTarget(const EntityReference& target) override { return belongsToBody(target, this->m_vtkId); }

protected:
    TopologyObject(QEFIFactoryAccess* factoryAccess, const DisplayModelPtr& model, int vtkId, TopologyClass& ownClass)
        : ModelDisplayCommonImpl<Base>(factoryAccess, model, vtkId), m_class(ownClass)
    {}

    // deleteEntity for the classes that have one. The object lets go of its id once the core has deleted it.
    QEFResult_22_3 deleteSelf(const SelfDeletion& deletion, int doomedId, appfw::CommandPtr& command)
    {
        command.reset();
        if (this->m_vtkId == 0 || !this->m_parent)
            return {};
        const QEFResult_22_3 result = deletion.run(*this->m_parent, doomedId);
        if (result.isOk())
            this->m_vtkId = 0;
        return result;
    }

private:
    TopologyClass& m_class;
};

} // namespace kvr::zolt::plugin::geometry
