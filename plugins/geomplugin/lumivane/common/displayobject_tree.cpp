// A display object as a node of the entity tree.
#include "lumivane/common/displayobject.h"

#include "appfw/entityframework.h"
#include "geomutil/entitytypes.h"
#include "geomutil/errors.h"
#include "geomutil/serviceutility.h"
#include "lumivane/common/typefamilies.h"

#include <utility>

namespace kvr::zolt::plugin::geometry {

// try_emplace keeps the first child under a name; a second one with the same name is not added.
// Null children and empty names are turned away, and other methods here rely on that when they
// call a child without testing it. The cursor returns to the start in every case, so an iteration
// in progress begins again.
void DisplayObject::addChild(const appfw::EntityPtr& child, const UnicodeString& name)
{
    if (child && !name.isEmpty())
        m_children.try_emplace(name, child);
    m_childCursor = m_children.begin();
}

void DisplayObject::removeChild(const appfw::EntityPtr& child)
{
    // The child is found by its present name, which must still be the one it was added under.
    if (child)
        eraseChild(child->getName());
}

bool DisplayObject::eraseChild(const UnicodeString& name)
{
    const auto entry = m_children.find(name);
    if (entry == m_children.end())
        return false;
    // Erasing from a map invalidates only iterators to that entry, so the cursor has to step off
    // it first. With children c, b, a and the cursor on b, erasing b makes next() deliver a.
    if (m_childCursor == entry)
        ++m_childCursor;
    m_children.erase(entry);
    return true;
}

void DisplayObject::removeAllChildren()
{
    // The returned map is dropped at once, which releases the children.
    takeChildren();
}

// A child that calls back while it is being released finds the map already empty.
DisplayObject::Children DisplayObject::takeChildren()
{
    Children children = std::exchange(m_children, {});
    // The old cursor could still point at an entry that has moved to the returned map.
    m_childCursor = m_children.end();
    return children;
}

appfw::EntityPtr DisplayObject::findChildByName(const UnicodeString& fullName)
{
    // Without a root manager the full name is looked up unsplit, as the name of a direct child.
    // With one, the first part is looked up here and the child resolves the remainder in the same
    // way.
    UnicodeString name = fullName;
    UnicodeString remainder;
    if (const auto rootManager = quietCast<appfw::IRootManagerInterface>(GeomServiceUtility::getEntityFW())) {
        bool isAbsolute = false;
        rootManager->splitFullName(fullName, name, remainder, isAbsolute);
    }

    const auto entry = m_children.find(name);
    if (entry == m_children.end())
        return {};
    return remainder.isEmpty() ? entry->second : entry->second->findChildByName(remainder);
}

UnicodeString DisplayObject::getPath()
{
    // Recurses up to the object without a parent: if the parent's path is "A/B" and the name is
    // "C", the result is "A/B/C".
    return m_parent ? m_parent->getPath() + u"/" + entity().getName() : entity().getName();
}

std::int64_t DisplayObject::getGrandchildCount()
{
    // Direct children are not counted themselves: two children with 3 and 0 children of their own
    // give 3.
    std::int64_t count = 0;
    for (const auto& [name, child] : m_children)
        count += child->getChildCount();
    return count;
}

QEFSequence<appfw::EntityPtr> DisplayObject::getEntities()
{
    // A copy of the list that leaves m_childCursor alone, so it can be taken in the middle of an
    // iteration.
    QEFSequence<appfw::EntityPtr> children;
    if (m_children.empty())
        return children;
    children.edit().reserve(m_children.size());
    for (const auto& [name, child] : m_children)
        children.append(child);
    return children;
}

bool DisplayObject::next(appfw::EntityPtr& child)
{
    child = {};
    // The model browser iterates, and is not to show the regions of these bodies; the display uses getEntities.
    if (m_childCursor == m_children.end() || isUnfacetedBodyType(getTypeId()))
        return false;
    // The cursor moves on before the child is handed out, so the caller may remove that child and
    // continue.
    child = (m_childCursor++)->second;
    return true;
}

bool DisplayObject::skip(int count)
{
    // Counts from the first child, not from the cursor. With three children, skip(2) makes the
    // third one next and returns true, while skip(3) and skip(-1) move to the end and return
    // false.
    const bool exists = count >= 0 && count < std::ssize(m_children);
    m_childCursor = exists ? std::next(m_children.begin(), count) : m_children.end();
    return exists;
}

QEFResult_22_3 DisplayObject::adoptParentOnce(const appfw::EntityPtr& parent)
{
    appfw::EntityPtr candidate = parent;
    // An instance is resolved to its master before the comparison below, so another instance of
    // the same master is reported as the same parent and not as a refused change.
    if (parent && GeomUtilIsInstance(parent->getEntityReference().typeId)) {
        candidate = {};
        if (const auto instance = quietCast<baseplugin::IInstanceInterface>(parent)) {
            if (auto result = instance->getMaster(candidate); !result.isOk())
                return result;
            if (!candidate)
                return geomError(GEOM_ERR_REPARENT_REFUSED);
        }
    }

    // Once a parent is set both outcomes are errors, and only the code tells them apart. A null
    // parent on an object without one is accepted and leaves it free to adopt later.
    if (m_parent) {
        const bool isSame = isSameObject(candidate, m_parent);
        return geomError(isSame ? GEOM_ERR_SAME_PARENT : GEOM_ERR_REPARENT_REFUSED);
    }
    m_parent = candidate;
    return {};
}

bool DisplayObject::isDetachableChild(const appfw::EntityPtr& child)
{
    // The child must not be null; it is asked for its type without a test.
    return isOfType(child->getEntityReference().typeId, GeomPluginEntityType::FeatureGroup);
}

} // namespace kvr::zolt::plugin::geometry
