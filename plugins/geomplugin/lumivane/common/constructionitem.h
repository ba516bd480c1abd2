// What sketches and datums have in common: each shows one entity of the geometry core that is no topology, reads it
// anew whenever it is drawn, and cannot be deleted by the user.
#pragma once

#include "geomutil/entitytypes.h"
#include "lumivane/common/coreaccess.h"
#include "lumivane/common/drawnitem.h"

namespace kvr::zolt::plugin::geometry {

template <class Base>
class ConstructionItem : public DrawnItem<Base>
{
public:
    using DrawnItem<Base>::DrawnItem;

    QEFResult_22_3 refresh() override
    {
        clearTessellation();
        const QEFResult_22_3 result = this->initialize();
        this->m_updateState = ddm::UpdateState::Changed;
        return result;
    }
    void clear() override
    {
        releaseGeometry();
        DrawnItem<Base>::clear();
    }
    bool isRemovable(bool& needsConfirmation) override
    {
        needsConfirmation = false;
        return false;
    }
    QEFResult_22_3 expandToEntityRefList(QEFSmartPointer<appfw::IEntRefInterface>& container) override
    {
        this->expandWithoutContainer(container);
        return {};
    }
    QEFResult_22_3 getItemNormals(QEFSequence<int>& indices, QEFSequence<QEFFloat3>& normals) override
    {
        indices.clear();
        normals.clear();
        return {};
    }

    // A pick that cannot be resolved comes back as it came.
    EntityReference getPickEntity(const EntityReference& picked, int subIndex) override
    {
        EntityReference resolved;
        const bool found = resolveReference({picked.owner, picked.typeId, picked.privateId, subIndex}, resolved).isOk();
        return found ? resolved : picked;
    }
    QEFResult_22_3 resolveReference(const EntityReference& reference, EntityReference& resolved) override
    {
        int vtkId = 0;
        const QEFResult_22_3 result = this->getVTKIdFromReference(reference, vtkId);
        resolved = result.isOk() ? EntityReference{reference.owner, reference.typeId, vtkId} : EntityReference();
        return result;
    }

protected:
    virtual void clearTessellation() = 0;

    QEFResult_22_3 loadCoreEntity()
    {
        if (this->m_vtkId <= 0)
            return QEFResult_22_3::notImplemented();
        m_gscEntity = getGSCEntity(this->m_vtkId);
        return m_gscEntity ? m_gscEntity->GetEntityType(m_vtkType) : QEFResult_22_3::notImplemented();
    }

    // Profiles are owned by the item that draws them.
    EntityReference profileReference(GeomPluginEntityType type, int privateId)
    {
        return {appfw::EntityPtr(&this->entity()), GeomUtilGetRegisteredTypeId(type), privateId};
    }

    CoreEntityPtr m_gscEntity;
    gsc::VTKEntityType m_vtkType = gsc::VTKEntityType::Unknown; // stays when the entity is released

private:
    void releaseGeometry() final
    {
        clearTessellation();
        m_gscEntity.reset();
    }
};

} // namespace kvr::zolt::plugin::geometry
