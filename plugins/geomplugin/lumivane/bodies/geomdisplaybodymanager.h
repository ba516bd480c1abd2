// The manager of solid bodies.
#pragma once

#include "lumivane/bodies/solidbodymanager.h"

namespace kvr::zolt::plugin::geometry {

// Supplies the type tag and the variant; commands, undo and redo come from SolidBodyManager.
class GeomDisplayBodyManager final : public SolidBodyManager<generated::GeomDisplayBodyManagerBase>
{
public:
    explicit GeomDisplayBodyManager(QEFIFactoryAccess* factoryAccess) : SolidBodyManager(factoryAccess, "BODY", variant)
    {}

private:
    // Static, so that it exists before the base class constructor reads it. Unlike the faceted
    // variant, this one follows seed points and uses 0 as its code for nothing done.
    static constexpr BodyCommands::Variant variant{
        .description = "Interfaces for Undo/Redo GeomDisplayBodyManager commands",
        .file = "geomdisplaybodymanager.cpp",
        .deleteLine = 239,
        .redoLine = 392,
        .undoLine = 458,
        .tieLine = 620,
        .nothingDoneCode = 0,
        .followsSeedPoints = true,
        .showsDeleteDomainInDetail = false,
    };
};

} // namespace kvr::zolt::plugin::geometry
