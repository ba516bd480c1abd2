// A look over the bytes of a STEP file before Open CASCADE parses it, word by word as its scanner cuts them and record
// by record as its parser takes them, recovery from syntax errors included. It refuses what the parse itself cannot
// survive or cannot finish in time linear in the file: lists nested deeper than the reader recurses safely, words
// longer than its scanner's buffer, lists whose cost grows with the square of their length past what the file's size
// allows, damaged parameters whose text piles up, scopes, record numbers beyond a 32-bit int, and numbers given twice
// where the reader would search the records one by one for a great many references. The STEP reader in
// import.cpp calls it on the whole text of the file; it throws GeometryError with one line that names the record, or
// the file's header. What the reader reads otherwise than it is written, numbers that it cuts short or takes for
// words and strings that it reads on past their end, it tells the caller in a line each.
//
// What the load of a record costs depends on whether the reader reads it as its kind, which the look cannot tell: it
// leaves the price of each long list of references that the load would chain, were the record read as one of no kind,
// to the caller, with a small file that tells, and the caller charges it to what the look has spent where the record
// is not read as its kind. Lists of records that such a file cannot stand for are priced by the look.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvr::zolt::host::kernel {

struct StepSyntax
{
    struct Chain
    {
        std::uint32_t record; // the number that the file gives it
        double costNs;
    };
    double spentNs = 0;
    double budgetNs = 0;
    std::vector<Chain> chains; // in the order of their numbers, one for each record
    // A file of those records alone, each of their lists cut to one item of each shape that it holds, beside a record
    // of no parameters of the type of each other that they refer to: what the reader makes of each of them there is
    // what it makes of it in the file, in a moment.
    std::string trial;
    // Where the reader reads a comment after a string as part of it, the first such place: "record #6 (line 8)".
    std::string commentInString;
    // What the reader reads otherwise than it is written, one line each: numbers that it cuts short or takes for
    // words, and records that a string it reads on past its end takes in.
    std::vector<std::string> notes;
};

StepSyntax checkStepSyntax(std::string_view text);

// The refusal of a file whose `what` cost the reader more time than its read may take, at `place`.
std::string tooLongInTime(std::string_view what, std::string_view place);

} // namespace kvr::zolt::host::kernel
