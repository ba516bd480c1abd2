// Gathers entity references by colour, so that one notice per colour can announce them.
#pragma once

#include "eom/entityreference.h"
#include "geomutil/forward.h"

#include <map>
#include <vector>

namespace kvr::zolt::plugin::geometry {

class ColorGroup
{
    using Groups = std::map<int, std::vector<EntityReference>>;

public:
    class ColorGroupIterator
    {
    public:
        explicit ColorGroupIterator(const Groups& groups) : m_position(groups.begin()), m_end(groups.end()) {}

        // The next colour in ascending order; false at the end, and when the application can make no list.
        bool next(int& color, QEFSmartPointer<CAEData::IEntityReferenceListInterface>& references);

    private:
        Groups::const_iterator m_position;
        Groups::const_iterator m_end;
    };

    void addColor(int color, const EntityReference& reference) { m_groups[color].push_back(reference); }
    bool empty() const { return m_groups.empty(); }
    ColorGroupIterator iterator() const { return ColorGroupIterator(m_groups); }

private:
    Groups m_groups;
};

} // namespace kvr::zolt::plugin::geometry
