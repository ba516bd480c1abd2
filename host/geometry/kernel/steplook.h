// A look over the bytes of a STEP file before Open CASCADE parses it, word by word as its scanner cuts them and record
// by record as its parser takes them, recovery from syntax errors included. It refuses what the parse itself cannot
// survive or cannot finish in time linear in the file: lists nested deeper than the reader recurses safely, words
// longer than its scanner's buffer, lists whose cost grows with the square of their length past what the file's size
// allows, damaged parameters whose text piles up, scopes, record numbers beyond a 32-bit int, and numbers given twice
// where the reader would search the records one by one for a great many references. The STEP reader in
// import.cpp calls it on the whole text of the file; it throws GeometryError with one line that names the record, or
// the file's header.
#pragma once

#include <string_view>

namespace kvr::zolt::host::kernel {

void checkStepSyntax(std::string_view text);

} // namespace kvr::zolt::host::kernel
