// The life of a display object: finding it, detaching it from the geometry, deleting it.
#include "lumivane/common/displayobject.h"

#include "geomutil/errors.h"
#include "lumivane/common/coreaccess.h"
#include "lumivane/model/geomdisplaymodel.h"

#include <utility>

namespace kvr::zolt::plugin::geometry {

namespace {

DisplayEntityPtr asDisplayEntity(const appfw::EntityPtr& child)
{
    return quietCast<QEFIGeometryDisplayEntityInterface>(child);
}

// GetEntityType serves as a check alone: the kind is not used, but an entity that cannot name one
// is never passed to GSCDeleteTopology.
QEFResult_22_3 deleteInCore(int vtkId)
{
    const CoreTools core;
    if (!core.isComplete())
        return geomError(GEOM_ERR_VTK_ENTITY_NOT_FOUND);

    CoreEntityPtr coreEntity;
    if (auto result = core.queryTool->GetEntityByID(vtkId, coreEntity); !result.isOk())
        return result;
    // The lookup can succeed and still leave the pointer empty, so both are tested before the
    // entity is used.
    if (!coreEntity)
        return geomError(GEOM_ERR_VTK_ENTITY_NOT_FOUND);
    gsc::VTKEntityType kind{};
    if (auto result = coreEntity->GetEntityType(kind); !result.isOk())
        return result;
    return core.modifyTool->GSCDeleteTopology({vtkId});
}

} // namespace

DisplayObject::DisplayObject(DisplayModelPtr model, int vtkId) : m_displayModel(std::move(model)), m_vtkId(vtkId) {}

DisplayObject::~DisplayObject() = default;

// Depth first, with the object's own id tested before its children. A child without the display
// interface is passed over together with all that lies below it.
DisplayEntityPtr DisplayObject::findDisplayEntity(int vtkId)
{
    if (vtkId == m_vtkId)
        return &displayEntity();
    for (const auto& [name, child] : m_children)
        if (const auto displayChild = asDisplayEntity(child))
            if (auto found = displayChild->findDisplayEntity(vtkId))
                return found;
    return {};
}

// Id 0 means the object itself. With m_vtkId 12, both 0 and 12 drop all children, while 15 is
// looked for among the descendants. notImplemented tells the caller that the id was not found
// here, which is how removeDescendant knows to try the next child.
QEFResult_22_3 DisplayObject::removeEntity(int vtkId)
{
    const bool isOwnId = vtkId == 0 || vtkId == m_vtkId;
    if (!isOwnId && removeDescendant(vtkId))
        return {};

    const auto result = isOwnId ? removeEveryChild() : QEFResult_22_3::notImplemented();
    if (vtkId > 0 && m_displayModel)
        m_displayModel->unregisterDisplayEntity(vtkId);
    return result;
}

// The child through which the id is found goes as a whole, however deep the id lay.
bool DisplayObject::removeDescendant(int vtkId)
{
    for (auto entry = m_children.begin(); entry != m_children.end(); ++entry) {
        const auto child = asDisplayEntity(entry->second);
        if (!child || !child->removeEntity(vtkId).isOk())
            continue;
        // The erased iterator is not touched again because the method returns at once. The cursor
        // may have stood on this very entry, so it goes to the end.
        m_children.erase(entry);
        m_childCursor = m_children.end();
        return true;
    }
    return false;
}

QEFResult_22_3 DisplayObject::removeEveryChild()
{
    QEFResult_22_3 result;
    // The map that takeChildren returns lives until the loop is over, so the children stay
    // referenced while each one empties its own subtree.
    for (const auto& [name, child] : takeChildren())
        if (const auto displayChild = asDisplayEntity(child))
            result = showResult(displayChild->removeEntity(0), Severity::Trace, true);
    return result;
}

// The order matters: listeners hear PreDelete while id, children and registrations are still in
// place, then the registrations go, then the children, and the core topology last. An object whose
// id is already 0 answers OK and does nothing.
QEFResult_22_3 DisplayObject::deleteEntity()
{
    if (m_vtkId == 0)
        return {};

    // The registry may hold the last reference, and a class's removeEntity may zero the id.
    const appfw::EntityPtr self(&entity());
    const int vtkId = m_vtkId;

    // The local pointer stays usable even if a listener resets m_displayModel during the
    // notification.
    if (const auto model = m_displayModel) {
        showResult(model->notifyCumulatedEntityEvent({self}, CumulatedEventKind::PreDelete), Severity::Error);
        discardRegistrations();
    }
    auto result = displayEntity().removeEntity(0);
    if (result.isOk())
        result = deleteInCore(vtkId);
    // Reached after a failure too, so a later call returns at the top and does not try again.
    m_vtkId = 0;
    return showResult(result, Severity::Error);
}

// Unregistering would spare what was loaded since the last update, and nothing finds that entry again once the id is 0.
void DisplayObject::discardRegistrations()
{
    // discardDisplayEntity is called on GeomDisplayModel itself. With a different model this
    // object's entry is left alone, but the children are still visited.
    if (auto* model = dynamic_cast<GeomDisplayModel*>(m_displayModel.get()))
        model->discardDisplayEntity(displayEntity().getRegistrationId());
    // Needs m_children still filled, so deleteEntity calls this before removeEntity(0) takes the
    // children out.
    for (const auto& [name, child] : m_children)
        if (auto* object = dynamic_cast<DisplayObject*>(child.get()))
            object->discardRegistrations();
}

QEFResult_22_3 DisplayObject::refuseDeletion()
{
    // A detached object answers OK, just as deleteEntity does.
    return m_vtkId == 0 ? QEFResult_22_3() : showResult(QEFResult_22_3::notImplemented(), Severity::Error);
}

// The id comes from displayEntity(), so a class can register under something other than m_vtkId.
// Children are unregistered even when this object has no model.
void DisplayObject::unregisterFromModel()
{
    if (m_displayModel)
        m_displayModel->unregisterDisplayEntity(displayEntity().getRegistrationId());
    unregisterChildren();
}

void DisplayObject::unregisterChildren()
{
    for (const auto& [name, child] : m_children)
        if (const auto displayChild = asDisplayEntity(child))
            displayChild->unregisterFromModel();
}

// Drops references and state without telling the model or the core; callers who need that use
// unregisterFromModel or deleteEntity. With both colours back at noColor, the next setColor sets
// the original colour anew.
void DisplayObject::clear()
{
    for (const auto& [name, child] : takeChildren())
        if (const auto displayChild = asDisplayEntity(child))
            displayChild->clear();
    m_parent = {};
    m_instance = {};
    m_name.remove();
    m_displayModel = {};
    m_vtkId = 0;
    m_color = m_originalColor = noColor;
}

QEFResult_22_3 DisplayObject::registerDisplayProperties()
{
    const auto model = m_displayModel;
    if (!model)
        return QEFResult_22_3::notImplemented();
    model->refreshBodyAndNotify(m_vtkId);
    return model->notifyUpdateStatus(m_vtkId);
}

} // namespace kvr::zolt::plugin::geometry
