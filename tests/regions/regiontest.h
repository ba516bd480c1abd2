// The fixture of the tests of regions and virtual regions.
#pragma once

#include "lumivane/bodies/geomdisplaybody.h"
#include "lumivane/regions/geomdisplayregion.h"
#include "lumivane/regions/geomdisplayvirtualregion.h"
#include "tests/support/hosttest.h"

#include <fmt/format.h>

namespace kvr::zolt::test {

using Type = GeomPluginEntityType;
using IdList = QEFSequence<int>;

inline constexpr gsc::GSCColor teal{0, 128, 128};

// Two ways lead to a region here. The lookups by id ask the model for the registered display
// object, while itemOf() and drawingOf() ask the scene for what it has drawn.
class RegionTest : public HostTest
{
protected:
    // Each throws when the id has no such display object.
    GeomDisplayBody& body(int bodyId) { return *registered<GeomDisplayBody>(bodyId); }
    QEFSmartPointer<GeomDisplayRegion> region(int regionId) { return registered<GeomDisplayRegion>(regionId); }
    // A virtual region is registered under the negative of its body's id, so that of body 7 is
    // looked up as -7. Pass the body's own id.
    QEFSmartPointer<GeomDisplayVirtualRegion> virtualRegion(int bodyId)
    {
        return registered<GeomDisplayVirtualRegion>(-bodyId);
    }

    // What the display holds of a body's first region.
    const host::SceneItem& itemOf(int bodyId) { return *scene().drawnUnder(entity(bodyId)).at(0); }
    const host::Drawing& drawingOf(int bodyId) { return itemOf(bodyId).drawing; }
    static const host::DrawnProfile& profile(const host::Drawing& drawing, Type type)
    {
        // A missing profile is a null pointer here; throwing ends the test with the type's name
        // instead of dereferencing it.
        const host::DrawnProfile* found = drawing.profileOfType(typeId(type));
        return found ? *found : throw std::runtime_error("No profile " + GeomUtilGetTypeNameById(typeId(type)));
    }

    // One line for each profile: type, number of primitives, colour, and the width or size.
    static std::vector<std::string> summary(const host::Drawing& drawing)
    {
        // Twelve dashed lines of width 2 in colour 0x0000ff read as the type's name and then "x12
        // #0000ff dashed 2".
        std::vector<std::string> lines;
        for (const host::DrawnProfile& each : drawing.profiles) {
            const ddm::DisplayProfileRecord& record = each.record;
            std::string line = fmt::format("{} x{} #{:06x}", GeomUtilGetTypeNameById(each.reference.typeId),
                                           each.primitiveCount, each.style.rgb.packed());
            // Any line style but Dashed reads "plain". A profile of neither lines nor points ends
            // after its colour.
            if (record.primitiveKind == ddm::PrimitiveKind::Lines)
                line += fmt::format(" {} {}", record.lineStyle == ddm::LineStyle::Dashed ? "dashed" : "plain",
                                    int(record.lineWidth));
            if (record.primitiveKind == ddm::PrimitiveKind::Points)
                line += fmt::format(" size {}", int(record.markerSize));
            lines.push_back(line);
        }
        return lines;
    }

    // A pull beside the display's, which must meet exactly these problems.
    static host::Drawing pull(ddm::I3DItemExInterface& item, const std::vector<std::string>& problems = {})
    {
        host::Drawing drawing;
        EXPECT_EQ(host::pullGeometry(&item, drawing), problems);
        return drawing;
    }

    // The ids must come in the given order; ascending() helps where their order does not matter.
    static auto Listed(Type type, const Ids& ids) { return FieldsAre(typeId(type), ElementsAreArray(ids)); }

    static Ids ascending(Ids ids)
    {
        std::ranges::sort(ids);
        return ids;
    }

private:
    template <class Class>
    QEFSmartPointer<Class> registered(int id)
    {
        // The cast gives null both for an unknown id and for an object of another class, so both
        // end in the same exception.
        auto* found = dynamic_cast<Class*>(model()->getDisplayEntityByVTKId(id).get());
        return found ? found : throw std::runtime_error("Nothing of that class under " + std::to_string(id));
    }
};

} // namespace kvr::zolt::test
