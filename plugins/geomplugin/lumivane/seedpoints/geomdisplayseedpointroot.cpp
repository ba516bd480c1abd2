/*
 * Files children by name and notes for each id the name it was filed under. A lookup by id goes
 * from id to name to child and then checks the child's own id, so an outdated name gives no result
 * instead of a wrong child. Adding under an unused name first removes the child's earlier entry.
 */
#include "lumivane/seedpoints/geomdisplayseedpointroot.h"

#include "lumivane/common/names.h"
#include "lumivane/service/lumivane.h"

#include <algorithm>

namespace kvr::zolt::plugin::geometry {
namespace {

int idOf(const appfw::EntityPtr& entity)
{
    const auto displayEntity = quietCast<QEFIGeometryDisplayEntityInterface>(entity);
    return displayEntity ? displayEntity->getVTKId() : 0;
}

} // namespace

QEFResult_22_3 GeomDisplaySeedPointRoot::initialize()
{
    if (m_name.isEmpty())
        m_name = numberedName(LocalizedName::SeedPointRoot, m_vtkId);
    return DisplayFolder::initialize();
}

QEFResult_22_3 GeomDisplaySeedPointRoot::addChild(const EntityPtr& child, const UnicodeString& name)
{
    // A name already in use skips the move, so the earlier entry stays and the base class decides.
    if (child && !name.isEmpty() && !m_children.contains(name)) {
        removeChild(child);
        m_nameById[idOf(child)] = name;
    }
    return DisplayFolder::addChild(child, name);
}

QEFResult_22_3 GeomDisplaySeedPointRoot::removeChild(const EntityPtr& child)
{
    if (const auto entry = entryOf(child); entry != m_children.end()) {
        // A child found by search has id 0, so a name noted under its former id can remain; the
        // check in entryOf(int) covers that.
        m_nameById.erase(idOf(child));
        eraseChild(entry->first);
    }
    return {};
}

DisplayEntityPtr GeomDisplaySeedPointRoot::findDisplayEntity(int vtkId)
{
    if (vtkId == m_vtkId)
        return &displayEntity();
    const auto entry = entryOf(vtkId);
    return entry == m_children.end() ? nullptr : quietCast<QEFIGeometryDisplayEntityInterface>(entry->second);
}

DisplayObject::Children::iterator GeomDisplaySeedPointRoot::entryOf(int vtkId)
{
    const auto name = m_nameById.find(vtkId);
    const auto entry = name == m_nameById.end() ? m_children.end() : m_children.find(name->second);
    return entry != m_children.end() && idOf(entry->second) == vtkId ? entry : m_children.end();
}

// Only a child that has been detached from its hard point has to be searched for.
DisplayObject::Children::iterator GeomDisplaySeedPointRoot::entryOf(const EntityPtr& child)
{
    const auto holdsChild = [&](const auto& entry) { return entry.second == child; };
    const int vtkId = idOf(child);
    if (vtkId == 0)
        return std::ranges::find_if(m_children, holdsChild);
    // The id alone is not enough: another object with the same id must not pass for this child.
    const auto entry = entryOf(vtkId);
    return entry != m_children.end() && holdsChild(*entry) ? entry : m_children.end();
}

} // namespace kvr::zolt::plugin::geometry
