// The net effect of an operation on the geometry core, which the geometry session hands on to the display model.
// What was made and deleted again does not appear; what an undo brings back counts as created.
#pragma once

#include "gsc/types.h"

namespace kvr::zolt::host {

struct GeometryChanges
{
    gsc::GSCOperationResult bodies; // a changed region, face, edge or vertex modifies its body
    gsc::GSCOperationResult regions;
    gsc::GSCOperationResult parts; // created and deleted only
    gsc::GSCOperationResult ties;  // a modified body modifies its ties
    gsc::GSCOperationResult hardPoints;
    gsc::GSCOperationResult datums;
    gsc::GSCOperationResult sketches; // a changed point or curve modifies its sketch
    gsc::GSCOperationResult profiles;
    gsc::GSCLongList reparentedBodies; // the modified bodies that changed part
    bool consumesBodies = false;       // a deleted body lives on in another
};

} // namespace kvr::zolt::host
