// Faults that no file is known to make the kernel commit, provoked on request so that tests can see the program's last
// resort hold where the kernel would commit them, and the kernel recover from those that it expects.
// LUMIVANE_FAULT=KIND@STEP asks for one at the start of STEP, which is "face" for the meshing of each face that a read
// describes, "display" for the building of a file's display or the name of a command; KIND is "access" for a bad memory
// access on the thread that does the step, or "stack" for a recursion without end on the worker threads of a parallel
// loop, as the kernel's meshing hands faces out to them.
#pragma once

#include <string_view>

namespace kvr::zolt::host::kernel {

// Commits the fault that LUMIVANE_FAULT asks for at `step`; else does nothing.
void faultIfAsked(std::string_view step);

// Writes to a page that the program may not touch, as a wild access would.
void accessForbiddenMemory();

// Runs a parallel loop whose steps on worker threads recurse without end, each frame holding a kibibyte, so that they
// run out of stack quickly, long before the depth could end them.
void exhaustWorkerStacks();

} // namespace kvr::zolt::host::kernel
