// What the three mesh topology views share: a topology id, the applied conditions, and the handling of lists of views.
#pragma once

#include "geomutil/facetbodyhelper.h"
#include "lumivane/generated/bases.h"

#include <algorithm>

namespace kvr::zolt::plugin::geometry {

template <class T, class Predicate>
void removeFirst(QEFSequence<T>& list, Predicate matches)
{
    const auto index = std::ranges::find_if(list, matches) - list.begin();
    if (index < std::ssize(list)) {
        std::vector<T>& items = list.edit();
        items.erase(items.begin() + index);
    }
}

// Two views are the same when they have the same topology id. An empty entry is the same as nothing.
inline auto sameTopoAs(const MeshTopoPtr& view)
{
    return [view](const auto& entry) { return entry && entry->isSameTopo(view); };
}

template <class ViewPtr>
void addUnlessListed(QEFSequence<ViewPtr>& views, const ViewPtr& view)
{
    if (std::ranges::none_of(views, sameTopoAs(view)))
        views.append(view);
}

template <class ViewPtr>
QEFSequence<int> topoIdsOf(const QEFSequence<ViewPtr>& views)
{
    QEFSequence<int> ids;
    for (const ViewPtr& view : views) {
        if (view)
            ids.append(view->getTopoId());
    }
    return ids;
}

// Leaves out the ids that have no view of this kind.
template <class Interface>
QEFSequence<QEFSmartPointer<Interface>> viewsOf(const QEFSequence<int>& topoIds)
{
    QEFSequence<QEFSmartPointer<Interface>> views;
    for (const int id : topoIds) {
        if (auto view = quietCast<Interface>(GeomFacetBodyHelper::instance().getMeshTopoService(id)))
            views.append(std::move(view));
    }
    return views;
}

template <class Base>
class MeshTopoView : public Base
{
public:
    int getTopoId() override { return m_topoId; }
    void setTopoId(int topoId) override { m_topoId = topoId; }
    bool isSameTopo(const MeshTopoPtr& other) override { return other && other->getTopoId() == m_topoId; }

    void setAppliedConditions(const MeshConditions& conditions) override { m_appliedConditions = conditions; }
    void addAppliedConditions(const MeshConditions& conditions) override { m_appliedConditions.appendAll(conditions); }
    void removeAppliedCondition(const MeshConditionPtr& condition) override
    {
        if (condition)
            removeFirst(m_appliedConditions,
                        [&](const MeshConditionPtr& entry) { return condition->isSameObject(entry); });
    }
    MeshConditions getAppliedConditions() override { return m_appliedConditions; }

protected:
    explicit MeshTopoView(QEFIFactoryAccess* factoryAccess) : Base(factoryAccess) {}

    int m_topoId = 0;
    MeshConditions m_appliedConditions;
};

} // namespace kvr::zolt::plugin::geometry
