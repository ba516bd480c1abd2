// What the three managers of faces share. Each finds any face, shared or not.
#pragma once

#include "lumivane/common/topologymanager.h"

namespace kvr::zolt::plugin::geometry {

template <class Base>
class FaceManager : public TopologyManager<Base>
{
public:
    appfw::EntityPtr findFaceInOwner(const EntityReference& owner, const gsc::GSCPointStruct& point,
                                     const gsc::GSCPointStruct& normal) override
    {
        // The this-> is required: findInCore belongs to a base that depends on Base, so an
        // unqualified name would not be found.
        return this->findInCore([&](gsc::GSCIQueryToolInterface& queryTool, int& faceId) {
            return queryTool.FindFaceInOwner(owner.privateId, point, normal, faceId);
        });
    }

    // IEntityManagerExtInterface, where Base has it. The report describes the request even when the deletion fails.
    QEFResult_22_3 removeBulkExt(const appfw::EntityListPtr& entities, appfw::CommandPtr& command,
                                 appfw::RemovalReport& report)
    {
        // Cleared first, so the caller never keeps a command from an earlier call.
        command.reset();
        // Assigning a whole new report also drops an old name and removed count. A null list
        // counts as 0 entities.
        report = {.entityCount = entities ? entities->getCount() : 0, .typeText = this->getEntityTypeName()};
        // A non-zero count implies a non-null list, so the dereference is guarded.
        const auto iterator = report.entityCount != 0 ? entities->first() : nullptr;
        // The first entity alone supplies the texts: three faces give a count of 3 and the name of
        // the first.
        if (appfw::EntityPtr first; iterator && iterator->next(first) && first) {
            report.typeText = first->getTypeDisplayText();
            report.entityName = first->getName();
        }
        return this->removeEntities(entities, command, report.removedCount);
    }
    // No override on these, as the shared faces' base does not list the interface.
    bool confirmsRemoval() { return false; }
    bool reportsRemovalItself() { return false; }

protected:
    FaceManager(QEFIFactoryAccess* factoryAccess, std::string typeTag,
                const ManagerTraits::Values& traits = ManagerTraits::Topology)
        : TopologyManager<Base>(factoryAccess, std::move(typeTag), TopologyLookup::Face, traits)
    {}
};

} // namespace kvr::zolt::plugin::geometry
