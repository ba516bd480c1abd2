// The framework's containers: lists of entities, lists of references, and reference objects.
#pragma once

#include "appfw/entity.h"
#include "appfw/entref.h"
#include "eom/referencelist.h"

#include <vector>

namespace kvr::zolt::host {

appfw::EntityListPtr makeEntityList(const QEFSequence<appfw::EntityPtr>& entities);

QEFSmartPointer<CAEData::IEntityReferenceListInterface> makeReferenceList(QEFSequence<EntityReference> references = {});
// Nothing for an empty pointer.
std::vector<EntityReference> referencesIn(const QEFSmartPointer<CAEData::IEntityReferenceConstListInterface>& list);

// A reference object that names `entity`.
QEFSmartPointer<appfw::IEntRefInterface> makeEntRef(const EntityReference& entity);
// A reference object that holds a selection; unlike those added later, these members keep their own owners.
QEFSmartPointer<appfw::IEntRefInterface> makeSelection(const QEFSequence<EntityReference>& members);

// Collects the answers of a contiguous pick, leaving out empty ones.
class EntRefList final : public QEFObject<appfw::IEntRefListInterface>
{
public:
    QEFResult_22_3 addEntRef(const QEFSmartPointer<appfw::IEntRefInterface>& entRef) override;

    std::vector<QEFSmartPointer<appfw::IEntRefInterface>> entRefs;
};

// The service that makes reference lists and reference objects for plug-ins.
QEFIService makeListFactory();

} // namespace kvr::zolt::host
