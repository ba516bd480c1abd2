// measureDistance for the display objects that stand for an entity of the geometry core. Each class keeps one
// measurer, made with its own rules, for all its objects.
//
// The core measures to a location, a marker or another of its entities. To anything else, such as a mesh node, the
// measurement is handed over; should it come back, it fails rather than go to and fro for ever.
#pragma once

#include "appfw/measuring.h"
#include "geomutil/entitytypes.h"
#include "lumivane/common/coreaccess.h"
#include "lumivane/interfaces/displaymodel.h"

#include <string_view>
#include <utility>
#include <vector>

namespace kvr::zolt::plugin::geometry {

using MeasurablePtr = QEFSmartPointer<appfw::IMeasurableDistanceInterface>;

class DistanceMeasurer
{
public:
    struct Rules
    {
        // Where a failed measurement is reported to have happened.
        std::string_view sourceFile;
        int markerLine = 0;
        int entityLine = 0;
        // Marker kinds measured to like any other entity, by their private id, instead of at their location.
        std::vector<GeomPluginEntityType> markersByEntity;
        // Whether a type that the object model cannot name is handed over like a mesh node.
        bool handsOverUnnamedTypes = true;
        bool reportsLocationFailures = false;
        // Whether the other side is handed the display entity registered under this one's id, rather than this one.
        bool handsOverRegisteredEntity = false;
        // Whether another side that is no entity fails the measurement; otherwise the framework's cast failure is
        // raised.
        bool refusesNonEntities = false;
    };

    explicit DistanceMeasurer(Rules rules) : m_rules(std::move(rules)) {}

    // The arguments after `self` are those of measureDistance. A failure leaves the outputs as they were.
    QEFResult_22_3 measure(QEFIGeometryDisplayEntityInterface& self, void* context, const MeasurablePtr& other,
                           gsc::GSCPointStruct& locationOnOther, gsc::GSCPointStruct& locationOnThis, double& distance);

private:
    struct Measurement;

    QEFResult_22_3 measureToLocation(Measurement& measurement, const gsc::GSCPointStruct& location) const;
    QEFResult_22_3 measureToMarker(Measurement& measurement, const EntityReference& marker) const;
    QEFResult_22_3 measureToEntity(Measurement& measurement, const EntityReference& entity) const;
    bool isMeasuredAtLocation(int typeId) const;
    MeasurablePtr handedOver(QEFIGeometryDisplayEntityInterface& self) const;

    Rules m_rules;
    bool m_handingOver = false;
};

} // namespace kvr::zolt::plugin::geometry
