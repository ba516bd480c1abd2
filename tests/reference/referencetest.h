// What the tests of markers, sketches and datums share.
#pragma once

#include "host/framework/replay.h"
#include "lumivane/common/displayobject.h"
#include "tests/support/hosttest.h"

namespace kvr::zolt::test {

using Type = GeomPluginEntityType;
using appfw::EntityPtr;
using host::DrawnProfile;
using host::Point;
using host::SceneItem;

// Tells whether an object has been freed.
class Watch
{
public:
    // Holds a weak reference only, so watching does not prolong the object's life. The object has
    // to exist and support weak references.
    explicit Watch(const QEFIService& object)
        : m_weak(strictCast<QEFIWeakReferenceSupportInterface>(object)->getWeakReference())
    {}
    bool isFreed() const { return !m_weak->lock(); }

private:
    QEFSmartPointer<QEFIWeakReferenceInterface> m_weak;
};

MATCHER_P(HasColor, packed, "")
{
    return arg.style.rgb == ddm::Rgb::fromPacked(packed);
}

class ReferenceTest : public HostTest
{
protected:
    // The indices refer to the point list shared by the item's profiles. Their order and
    // repetitions are kept.
    static std::vector<QEFFloat3> pointsOf(const SceneItem& item, const DrawnProfile& profile)
    {
        std::vector<QEFFloat3> points;
        for (const int index : profile.indices)
            points.push_back(item.drawing.points[index]);
        return points;
    }

    // Gives 0 for a null entity, so a pick that hits nothing fails a comparison instead of
    // crashing.
    static int idOf(const EntityPtr& entity) { return entity ? entity->getEntityReference().privateId : 0; }
    // Throws std::bad_cast when the entity is no DisplayObject. It must not be null.
    static DisplayObject& objectOf(const EntityPtr& entity) { return dynamic_cast<DisplayObject&>(*entity); }

    // Gives 0 when the folder is not shown or has no node.
    int layerKindOf(const EntityPtr& folder)
    {
        const SceneItem* item = scene().find(folder);
        return item && item->node ? item->node->layerKind() : 0;
    }

    // Rebuilds the entity from its record alone.
    EntityPtr replayed(const EntityPtr& entity)
    {
        return host::replay(strictCast<appfw::IRecordableInterface>(entity)->getRecordReference(),
                            *strictCast<appfw::IScriptSymbolsInterface>(service()), scene().folders());
    }
};

} // namespace kvr::zolt::test
