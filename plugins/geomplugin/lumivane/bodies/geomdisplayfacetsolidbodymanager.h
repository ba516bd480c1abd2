// The manager of faceted solid bodies.
#pragma once

#include "lumivane/bodies/solidbodymanager.h"

namespace kvr::zolt::plugin::geometry {

// Shares its commands with the manager of solid bodies through SolidBodyManager and sets itself
// apart by tag and variant.
class GeomDisplayFacetSolidBodyManager final : public SolidBodyManager<generated::GeomDisplayFacetSolidBodyManagerBase>
{
public:
    explicit GeomDisplayFacetSolidBodyManager(QEFIFactoryAccess* factoryAccess)
        : SolidBodyManager(factoryAccess, "FACETSOLID", variant)
    {}

private:
    // Here nothing done is answered with NotImplemented instead of 0, seed points are not
    // followed, and a deleted domain is shown in detail.
    static constexpr BodyCommands::Variant variant{
        .description = "Interfaces for Undo/Redo GeomDisplayFacetSolidBodyManager commands",
        .file = "geomdisplayfacetsolidbodymanager.cpp",
        .deleteLine = 239,
        .redoLine = 376,
        .undoLine = 442,
        .tieLine = 604,
        .nothingDoneCode = QEFResult_22_3::NotImplemented,
        .followsSeedPoints = false,
        .showsDeleteDomainInDetail = true,
    };
};

} // namespace kvr::zolt::plugin::geometry
