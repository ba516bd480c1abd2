// A display object that is the entity template and little else.
#pragma once

#include "geomutil/entitytypes.h"
#include "lumivane/common/modeldisplaycommonimpl.h"

#include <functional>

namespace kvr::zolt::test {

using namespace plugin::geometry;

// Feeds GeneratedBase: baseName is a plain string, and Interfaces lists what the generated base
// implements for Probe.
struct ProbeRow
{
    static constexpr std::string_view baseName = "ProbeBase";
    using Interfaces =
        generated::Implements<QEFIGeometryDisplayEntityInterface, QEFIObjectIdManagerInterface, appfw::IEntityInterface,
                              appfw::IRemovableInterface, appfw::IEntityListInterface, appfw::IEntityIteratorInterface,
                              appfw::IRecordableInterface, ddm::I3DItemInterface, appfw::IMeasurableDistanceInterface,
                              appfw::IUserAttributesInterface>;
};

class Probe final : public ModelDisplayCommonImpl<generated::GeneratedBase<ProbeRow>>
{
public:
    using MeasurablePtr = QEFSmartPointer<appfw::IMeasurableDistanceInterface>;
    using Point = gsc::GSCPointStruct;

    explicit Probe(const UnicodeString& name, int vtkId = 0, const DisplayModelPtr& model = {})
        : ModelDisplayCommonImpl(nullptr, model, vtkId)
    {
        // m_name belongs to a base class, so it cannot go in the initializer list and is set once
        // the base is built.
        m_name = name;
    }

    Result initialize() override { return {}; }
    // Reads the field on each call, so a test may change type after construction and the next call
    // follows it.
    int getTypeId() override { return GeomUtilGetRegisteredTypeId(type); }
    std::string getTypeTag() override { return tag; }
    UnicodeString getTypeDisplayText() override { return {}; }
    Result measureDistance(void*, const MeasurablePtr& other, Point& onOther, Point& onThis, double& distance) override
    {
        return measure(other, onOther, onThis, distance);
    }

    GeomPluginEntityType type = GeomPluginEntityType::Face;
    // Public and writable like type, so one test can turn the same kind of probe into a body, a
    // sheet or a region by assigning another tag.
    std::string tag = "PROBE";
    // Set this before measureDistance is called: an empty std::function throws
    // std::bad_function_call.
    std::function<Result(const MeasurablePtr&, Point&, Point&, double&)> measure;
};

using ProbePtr = QEFSmartPointer<Probe>;

} // namespace kvr::zolt::test
