#include "host/session/stepcommand.h"

#include "geomutil/commonservice.h"
#include "geomutil/errors.h"
#include "host/session/application.h"
#include "host/support/callmonitor.h"

#include <unordered_set>

namespace kvr::zolt::host {

using namespace plugin::geometry;

namespace {

template <class... Further>
class StepCommand : public QEFObject<appfw::IURCommandInterface, Further...>
{
public:
    StepCommand(Application& application, OperationId operation, const char* description)
        : m_application(application), m_operation(operation), m_description(description)
    {}

    QEFResult_22_3 redo() override
    {
        const GeomOperationIdentifierManager operation(redoOf(m_operation));
        return m_application.session().redoStep();
    }

    QEFResult_22_3 undo() override
    {
        const GeomOperationIdentifierManager operation(undoOf(m_operation));
        return m_application.session().undoStep();
    }

    UnicodeString getDescription() override { return m_description; }

protected:
    Application& m_application;
    const OperationId m_operation;
    const char* const m_description;
};

// The bodies of a list, each once.
struct BodySelection
{
    explicit BodySelection(const appfw::EntityListPtr& entities)
    {
        std::unordered_set<int> seen;
        for (const appfw::EntityPtr& entity : entities ? entities->getEntities() : QEFSequence<appfw::EntityPtr>()) {
            const EntityReference reference = entity ? entity->getEntityReference() : EntityReference();
            if (!Utility::isBodyType(reference.typeId))
                skippedSome = true;
            else if (seen.insert(reference.privateId).second)
                ids.push_back(reference.privateId);
        }
    }

    QEFResult_22_3 outcome(const QEFResult_22_3& step) const
    {
        return step.isOk() && skippedSome ? geomError(GEOM_STATUS_BULK_SKIPPED_ENTITIES) : step;
    }

    Ids ids;
    bool skippedSome = false;
};

class BulkClone final : public StepCommand<QEFIGeomBulkCloneInterface>
{
public:
    explicit BulkClone(Application& application) : StepCommand(application, OperationId::Clone, "Clone bodies") {}

    QEFResult_22_3 cloneEntities(const appfw::EntityListPtr& bodies, QEFSequence<EntityReference>& copies) override
    {
        HOST_FALLIBLE();
        const BodySelection selection(bodies);
        Ids copyIds;
        GeomSession& session = m_application.session();
        const QEFResult_22_3 step = session.runOperation(m_operation, gsc::OperationMarkKind::CopyBodies,
                                                         [&] { return copyEach(selection.ids, copyIds); });

        copies.clear();
        for (const int id : copyIds) {
            if (EntityReference copy; session.getEntityReferenceById(id, copy).isOk())
                copies.append(copy);
        }
        return step.isOk() && copyIds.size() < selection.ids.size() ? geomError(GEOM_STATUS_BULK_PARTLY_DONE)
                                                                    : selection.outcome(step);
    }

private:
    // Fails only when it made no copy at all.
    QEFResult_22_3 copyEach(const Ids& bodyIds, Ids& copyIds)
    {
        QEFResult_22_3 last = geomError(GEOM_ERR_OBJECT_NOT_FOUND);
        for (const int bodyId : bodyIds) {
            int copyId = 0;
            last = m_application.core().modifyTool()->GSCModelingSolidCopy(bodyId, copyId);
            if (last.isOk())
                copyIds.push_back(copyId);
        }
        return copyIds.empty() ? last : QEFResult_22_3();
    }
};

class BulkTransform final : public StepCommand<QEFIGeomBulkTransformInterface>
{
public:
    explicit BulkTransform(Application& application) : StepCommand(application, OperationId::Transform, "Move bodies")
    {}

    QEFResult_22_3 transformEntities(const appfw::EntityListPtr& bodies, const QEFSequence<double>& matrix) override
    {
        HOST_FALLIBLE();
        const BodySelection selection(bodies);
        if (selection.ids.empty())
            return geomError(GEOM_ERR_OBJECT_NOT_FOUND);
        if (matrix.size() != 16)
            return geomError(GEOM_ERR_GENERAL, "A transform has 16 values");

        gsc::GSCMatrix motion;
        for (std::size_t i = 0; i < matrix.size(); ++i)
            motion[i / 4][i % 4] = matrix[i];
        return selection.outcome(m_application.session().runOperation(m_operation, gsc::OperationMarkKind::Edit, [&] {
            m_application.core().modeler().moveBodies(selection.ids, motion);
            return QEFResult_22_3();
        }));
    }
};

} // namespace

appfw::CommandPtr makeStepCommand(Application& application, OperationId operation)
{
    return makeObject<StepCommand<>>(application, operation, "Edit geometry");
}

QEFIService makeBulkClone(Application& application)
{
    return asService(makeObject<BulkClone>(application));
}

QEFIService makeBulkTransform(Application& application)
{
    return asService(makeObject<BulkTransform>(application));
}

} // namespace kvr::zolt::host
