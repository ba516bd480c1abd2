// Describes VTK ids, singly or as lists, and finds the topology related to one.
#pragma once

#include "geomutil/forward.h"
#include "gsc/querytool.h"

#include <string>

namespace kvr::zolt::plugin::geometry::Utility {

template <typename Id>
class GeomInfoBase
{
public:
    virtual ~GeomInfoBase() = default;

    virtual std::string getInfo(Id id) = 0;

    virtual std::string formatList(const QEFSequence<Id>& ids)
    {
        if (ids.size() == 1)
            return getInfo(ids[0]);
        if (ids.empty())
            return "No " + getDescInfo();

        std::string text = getDescInfo() + "List[" + std::to_string(ids.size()) + "]:{";
        int written = 0;
        for (const Id& id : ids) {
            text += separator() + getInfo(id);
            if (++written % itemsPerLine() == 0)
                text += "\r\n";
        }
        return text + separator() + "}";
    }

    virtual int itemsPerLine() { return 10; }
    virtual std::string separator() { return " "; }
    virtual std::string getDescInfo() = 0;
};

class GeomIDInfo : public GeomInfoBase<int>
{
public:
    explicit GeomIDInfo(QEFSmartPointer<gsc::GSCIQueryToolInterface> queryTool) : m_queryTool(std::move(queryTool)) {}

    std::string getInfo(int vtkId) override { return std::to_string(vtkId); }
    std::string getDescInfo() override { return "ID"; }

    // The entities of a kind below this one or, when there are none, above it.
    QEFSequence<int> getRelatedTopologyListOfEntity(int vtkId, gsc::VTKEntityType kind);

protected:
    QEFSmartPointer<gsc::GSCIQueryToolInterface> m_queryTool;
};

// Adds the entity's kind to its id.
class EntityInfo : public GeomIDInfo
{
public:
    using GeomIDInfo::GeomIDInfo;

    std::string getInfo(int vtkId) override;
    std::string getDescInfo() override { return "Entity"; }
};

} // namespace kvr::zolt::plugin::geometry::Utility
