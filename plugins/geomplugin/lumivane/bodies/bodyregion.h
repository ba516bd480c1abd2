// A body is drawn through its regions, or through one virtual region. This is what it asks of them, and what it has in
// common with them as a 3D item.
#pragma once

#include "ddm/item.h"
#include "gsc/entity.h"
#include "lumivane/generated/bases.h"
#include "lumivane/interfaces/displaymodel.h"

#include <optional>

namespace kvr::zolt::plugin::geometry {

class DisplayObject;

// Implemented by GeomDisplayRegion and GeomDisplayVirtualRegion. The body files each under its getName.
class BodyRegion
{
public:
    virtual int vtkId() const = 0;
    virtual void setAlternateEdgeKinds(bool on) = 0;
    // The visibility that the region's predecessor had. Never asked of a virtual region.
    virtual void setVisibilityOverride(bool visible) = 0;
    virtual QEFResult_22_3 registerDisplayData() = 0;
    // Whether registerDisplayProperties has been called.
    virtual bool hasReported() const = 0;
    // The body has moved to this part, which owns the region's references from now on.
    virtual void moveToPart(const appfw::EntityPtr& part) = 0;
    // The body lets go of the region, which others may still hold: the plain pointer to the body ends here.
    virtual void forgetOwningBody() = 0;

protected:
    ~BodyRegion() = default;
};

// Replaces the lists by the colour and by what the viewport says about `body`: visibility, render mode and opacity.
// Without body or viewport it fails after the colour.
QEFResult_22_3 readDisplayAttributes(int color, appfw::IEntityInterface* body, std::optional<bool> visibilityOverride,
                                     QEFSequence<ddm::AttributeKind>& kinds,
                                     QEFSequence<ddm::DisplayAttributeValue>& values);

// I3DItemExInterface::createMarkerGroup. A request that names no entity succeeds and leaves `group` alone.
QEFResult_22_3 makeMarkerGroup(generated::LumivaneCommon& maker, const DisplayModelPtr& model,
                               const QEFSmartPointer<appfw::IEntRefInterface>& request, appfw::EntityPtr& group);

// What a refresh answers: GEOM_STATUS_KIND_CHANGED, _COLOR_CHANGED or _PART_CHANGED, the first that holds. Of the three
// only the colour is taken over: the model must withdraw a body before its kind or part changes.
QEFResult_22_3 findBodyChanges(gsc::QEFIVTKTopologyEntityInterface& coreBody, DisplayObject& shown,
                               gsc::VTKEntityType shownKind, int& shownColor, std::string_view sourceFile, int line);

// Gives the core's entity the colour 0xRRGGBB; fails when there is no such entity.
QEFResult_22_3 writeCoreColor(int vtkId, int color);

} // namespace kvr::zolt::plugin::geometry
