// A board of one small part placed several times, read into a geometry core from a STEP file as the program reads it.
#pragma once

#include "host/geometry/core.h"
#include "tests/support/step/stepfiles.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace kvr::zolt::test::step {

// Prisms of four sides (6 faces, 12 edges, 8 vertices) in rows of two, 20 apart. Answers their bodies.
inline host::Ids importBoard(host::GeometryCore& core, int placements)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / fmt::format("board_{}_{}.step", getpid(), placements);
    std::ofstream(file, std::ios::binary) << wideAssembly({.count = placements, .prismSides = 4, .columns = 2});
    const host::Ids bodies = core.importFile(file);
    std::filesystem::remove(file);
    return bodies;
}

} // namespace kvr::zolt::test::step
