// STEP files for the reading figures, written here so that each grows with one count while all else stays the same.
// The workloads write them to a folder of their own and read them as the program reads a file it is given.
#pragma once

#include <string>

namespace kvr::zolt::benchmarks {

// One product, a box, placed so many times under one assembly, each time somewhere else.
std::string placedBoxes(int placements);
// So many products, each with a box of its own, placed once each under one assembly.
std::string distinctBoxes(int products);
// One product whose body is one planar face with so many round holes in rows.
std::string perforatedPlate(int holes);

} // namespace kvr::zolt::benchmarks
