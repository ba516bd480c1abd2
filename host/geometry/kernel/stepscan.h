// A look over the records of a STEP file before Open CASCADE reads it, in one pass and in time linear in the file.
// Open CASCADE's reader follows references by recursion and heals nested sets again at every level; a file made to
// exploit that would end the program or never end. The STEP reader in import.cpp calls this after the look at the
// file's syntax, and it throws GeometryError with a reason that names a record for what the reader must not see.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace kvr::zolt::host::kernel {

// Valid assemblies nest this deep and no deeper; the reader's thread has the stack for them.
constexpr std::size_t deepestAssembly = 10'000;

struct StepScan
{
    // What the file will show otherwise than it means, in one line each.
    std::vector<std::string> notes;
};

StepScan scanStep(const std::filesystem::path& file);

} // namespace kvr::zolt::host::kernel
