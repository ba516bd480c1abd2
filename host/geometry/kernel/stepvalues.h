// The numbers of a STEP file, looked over once Open CASCADE has read its records and before it makes shapes of them.
// A radius, a length or a position that is not finite, or whose size in millimetres no model reaches, sends the
// transfer, the healing or the mesher into work that never ends; the STEP reader in import.cpp calls this to refuse
// such a file in one line that names the record.
#pragma once

#include <string>
#include <vector>

class XSControl_WorkSession;

namespace kvr::zolt::host::kernel {

// Throws GeometryError for the first number of an entity that the rule of values.h refuses, in one pass over the
// session's model, once the records that the reader could not read are set aside (stepdamage.h), with what that leaves
// out told in `notes`. `millimetresPerUnit` is the size of the file's length unit, the largest where its contexts
// differ, so that a size is never taken for smaller than it is. Only the entities that `followed` marks are judged,
// those that the transfer reads (steprecords.h); all of them where it is empty.
void checkValues(XSControl_WorkSession& session, double millimetresPerUnit, const std::vector<bool>& followed,
                 std::vector<std::string>& notes);

} // namespace kvr::zolt::host::kernel
