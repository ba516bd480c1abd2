// The built-in sample: a small scene that holds every kind of display object.
#pragma once

#include <vector>

namespace kvr::zolt::host {

class Application;

// The VTK ids of what is in it.
struct Sample
{
    int base = 0;   // solid: a 12 x 12 x 2 plate
    int column = 0; // solid: a cylinder of radius 3.5 and height 9, standing on the base; its markers are shown
    int cells = 0;  // solid of two regions, each 6 x 8 x 6
    int generalBody = 0;
    int floor = 0; // sheet of two quads
    int wall = 0;  // sheet, tied to the floor
    int wire = 0;
    int pointBody = 0; // 8 above the top of the cells
    int facetedSolid = 0;
    int facetedGeneralBody = 0;
    int facetedSheet = 0;
    int facetedWire = 0;

    int tie = 0;
    std::vector<int> seedPoints; // the first is projected from the point body
    std::vector<int> datums;     // a point, an axis and a plane
    int sketch = 0;
};

// Builds the sample in an application that has no document open, and opens it. Throws when that fails.
Sample openSample(Application& application);

} // namespace kvr::zolt::host
