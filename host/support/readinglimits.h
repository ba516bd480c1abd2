// The limits that a read of a STEP or BREP file is held to, in one table: what each one limits, its value and unit,
// what a file past it is told, and the measurement behind it. The readers and the guard take their figures from here
// and nowhere else, and the list of refusals in docs/reading.md is rendered from here (refusalsInMarkdown), so that
// the program and what it says of itself cannot drift apart. A value is read in the unit that its use needs (`as`),
// which checks at compile time that the two units measure the same thing and that a count stays whole.
#pragma once

#include "host/support/largestack.h"

#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace kvr::zolt::host {

// Converts a fixed figure between units while the program is compiled, and states the figures
// themselves as constants. `as` looks both units up through `unitOf`, compares their dimensions,
// scales the value and, for a whole-number type, rounds it; a failed check reaches a throw, which
// constant evaluation cannot carry out, so the build stops. The rows in `limits` come in several
// kinds: caps on a length, depth or size, prices to be multiplied by a count or a power of one,
// and the bounds and margins of the guard. A price means nothing until it is multiplied by the
// quantity that its `what` names. Rows borrow texts from rows above them, so a change to one
// `past` or `measured` can change what several rows say.
struct ReadingLimit
{
    // The rows are filled by position, so the order of these five fields is the order of the
    // values in each row below. Swapping two of the text fields would still compile and put the
    // wrong text in the wrong place.
    std::string_view what;     // what is limited or priced
    double value;              // in `unit`
    // Matched letter by letter against the table of units. A spelling that is not there, such as
    // "sec", makes the value a count of "sec", and reading it in "s" then fails to compile. An
    // empty unit is a count too, and is read with an empty `in`.
    std::string_view unit;     // B, KiB, MiB, GiB; ns, us, ms, s, h; %, times; or what is counted
    // The other capitals in these texts, as N, S, T, M and D, stand for what is found in the file,
    // not for the row's value.
    std::string_view past;     // what a file beyond it is told, {} standing for the value
    // A view, like the other texts, of a string literal that lasts as long as the program. A row
    // that takes this from another has to stand below it, since a constant can be built only from
    // constants already initialized.
    std::string_view measured; // the measurement that sets it

    // The value in `in`, which measures what `unit` does: bytes, time and ratios convert; other units are counts of
    // their own and must be the same word.
    template <class T>
    consteval T as(std::string_view in) const
    {
        // The value goes to the base unit of its dimension (bytes, seconds or a plain ratio) and
        // from there to `in`: 13 KiB in "B" is 13 * 1024 / 1 = 13,312, and 75 % in "times" is 75 *
        // 0.01 / 1 = 0.75. Counts have scale 1, so their value passes unchanged.
        const double scaled = value * scaleOf(unit) / scaleOf(in);
        // Two different counts, as "levels" and "turns", have the same dimension and the same
        // scale, so nothing but the comparison of the words keeps one from being read as the
        // other. For bytes, time and ratios the words may differ, which is the point of the
        // conversion.
        if (dimensionOf(unit) != dimensionOf(in) || (dimensionOf(unit) == Dimension::Count && unit != in))
            throw "a limit is read in a unit that measures something else";
        // A floating type skips the rounding and its checks, so fractional prices have to be read
        // as one: 0.8 ns as an int in "ns" would not compile.
        if constexpr (std::is_integral_v<T>) {
            // Adding a half before the cut rounds to the nearest whole number for values that are
            // not negative; negative ones are turned away below. A value too large for T already
            // ends the constant evaluation at this cast.
            const auto whole = static_cast<T>(scaled + 0.5);
            // How far the rounding moved the value, with its sign. 1.5 becomes 2, so this is 0.5,
            // far more than the tolerance below.
            const double off = static_cast<double>(whole) - scaled;
            // The tolerance is relative, since decimal scales such as 1e-3 are not exact in binary
            // and a quotient may miss its whole number by a last digit. Zero passes, as 0 > 0 is
            // false. The largest value of T is itself refused: `stepRecordNumber`, 2,147,483,647,
            // cannot be read as a 32-bit int and needs a wider type.
            if (scaled < 0 || scaled >= static_cast<double>(std::numeric_limits<T>::max()) ||
                (off < 0 ? -off : off) > 1e-9 * scaled)
                throw "a limit read as a whole number is not one";
            return whole;
        } else {
            // Fractions are kept here: 0.8 ns read in "s" is 8e-10.
            return static_cast<T>(scaled);
        }
    }

private:
    // Just types and static members are private, so the struct stays an aggregate and the rows can
    // be written as braced lists. A private data member or a constructor would break them all.
    enum class Dimension
    {
        Bytes,
        Time,
        Ratio,
        // Shared by all units outside the table, so equal dimensions say nothing here about equal
        // meaning; `as` compares the names as well.
        Count,
    };
    // One known unit, or one made up on the spot by `unitOf` for a word that it does not know.
    struct Unit
    {
        std::string_view name;
        Dimension dimension;
        // How many base units one of this unit holds: bytes for sizes, seconds for times, one for
        // ratios and counts.
        double scale;
    };
    // The byte units are powers of two written as hexadecimal floats, so 0x1p20 is exactly
    // 1,048,576 and sizes convert without rounding. A unit added here stops being a count: rows
    // that use its name can from then on be read in the other units of its dimension.
    static constexpr Unit units[]{
        {"B", Dimension::Bytes, 1},        {"KiB", Dimension::Bytes, 0x1p10}, {"MiB", Dimension::Bytes, 0x1p20},
        {"GiB", Dimension::Bytes, 0x1p30}, {"ns", Dimension::Time, 1e-9},     {"us", Dimension::Time, 1e-6},
        {"ms", Dimension::Time, 1e-3},     {"s", Dimension::Time, 1},         {"h", Dimension::Time, 3600},
        {"times", Dimension::Ratio, 1},    {"%", Dimension::Ratio, 0.01},
    };
    // Units that are none of these count what they name.
    static constexpr Unit unitOf(std::string_view name)
    {
        // A linear search is enough, as the conversions run in the compiler and cost the running
        // program nothing.
        for (const Unit& known : units) {
            if (known.name == name)
                return known;
        }
        // Scale 1 makes the quotient in `as` 1 when both names are counts. The name returned still
        // points at the caller's characters.
        return {name, Dimension::Count, 1};
    }
    static constexpr Dimension dimensionOf(std::string_view name) { return unitOf(name).dimension; }
    static constexpr double scaleOf(std::string_view name) { return unitOf(name).scale; }
};

namespace limits {

// STEP: what the parser and loader of Open CASCADE's reader take of the text.

inline constexpr ReadingLimit stepParentheses{
    "parentheses nested in a STEP record", static_cast<double>(largeStackBytes / 128 / 32), "levels",
    "\"record #N nests parentheses more than {} levels deep\"",
    "Valid records nest lists five deep at the most. The reader reads a sub-list of a record that it does not read as "
    "its kind by recursion, at up to 140 bytes of stack a level: Open CASCADE alone reads 120,000 levels on a stack "
    "of 16 MiB and fails at 140,000, and reads 500,000 on 64 MiB and fails at 600,000. On the reading thread's stack "
    "of 2 GiB the host reads 10,000,000 levels in 27 s, at 6 GiB, and 524,287 in 2.6 s at 410 MiB. A thirty-second "
    "of the stack at 128 bytes a level: far beyond any model, and within the memory of a small file's read."};
// The 16,384 characters of the buffer less two. The unit is "characters", which is a count, so the
// value cannot be read in "B" although a character takes one byte here.
inline constexpr ReadingLimit stepWord{"a word or string of a STEP file", 16'382, "characters",
                                       "\"record #N holds a string or a word longer than the STEP reader can take\"",
                                       "The scanner cuts words in a buffer of 16 KiB that it cannot enlarge: a word, "
                                       "with what the scanner looks ahead at, "
                                       "longer than this ends the reading."};
// The largest 32-bit int, 2^31 - 1. It has no unit, so it is read with an empty name, and into a
// type wider than int, because `as` refuses the largest value of a type.
inline constexpr ReadingLimit stepRecordNumber{
    "the number of a STEP record, or of one referred to", 2'147'483'647, "",
    "\"record #N is numbered beyond the {} that the STEP reader can take\", or that a record \"refers to #N, "
    "beyond the {} records that the STEP reader can number\"",
    "Record numbers are read into an int: beyond it, a number turns negative or wraps onto another record."};

// What the parse and load of a file cost the reader, priced before it runs: a file may ask of its time what the budget
// of its read allows, which the read's deadline holds it to anyway. Measured on the reader of the installed Open
// CASCADE, its parse and load alone, of lists of 30,000, 60,000 and 120,000 items, the figure of the longest.
inline constexpr ReadingLimit stepFlatList{
    "the parse of a list of plain values, for the square of its length", 0.8, "ns",
    "\"its lists are longer than the STEP reader can take in time (record #N)\"",
    "The parser appends each parameter to its list by walking the list, so that a list of n costs n^2 steps: 120,000 "
    "reals in a point take 9.9 s, a polyline of as many points 11.1 s."};
// 120,000 inner lists are priced at 120,000^2 * 2.8 ns = 40 s. `stepReferenceList` prices the same
// again for their chain, and the two together give the 81 s measured, so neither row covers such a
// list alone.
inline constexpr ReadingLimit stepNestedList{
    "the parse of a list that holds lists, for the square of its length", 2.8, "ns", stepFlatList.past,
    "The parameters of the inner lists lie between those of the outer one, which the parser walks past: 120,000 lists "
    "of one real take 81 s, less the chain of references below."};
// Comes on top of the parse: 120,000 references in an unknown record are priced at 120,000^2 *
// (0.8 + 2.8) ns = 52 s, against 51 s measured. The 4.5 times in the text is that sum over the
// parse alone, 3.6 / 0.8, which is what a valid polyline would be overcharged if it were taken for
// a record of no kind.
inline constexpr ReadingLimit stepReferenceList{
    "the load of the references and sub-lists of a list of a record that the reader reads as one of no kind, for the "
    "square of their number",
    2.8, "ns", stepFlatList.past,
    "A record that the reader does not know, or cannot read as its kind, keeps its references and sub-lists in a chain "
    "that it walks again for each one that it adds and again for each one that it looks up: 120,000 references in an "
    "unknown record or in a shell of points take 51 s (56 s on a machine loaded several times over), and a polyline "
    "of 200,000 points with one direction among them 160 s. A record that it reads as its kind chains nothing: a "
    "polyline of 120,000 and of 200,000 points takes 10.3 s and 27 s to parse and load, 0.7 ns for the square of its "
    "points, within the price of its parse alone, where this would price it at 4.5 times that. Whether a record is "
    "read as its kind is told before the parse by reading a file of that record "
    "alone, its lists cut to one item of each shape, which takes a moment."};
// 20,000 parts come to 4e8 * 46 ns = 18.4 s. Reverse order is the worst case for an exchange of
// neighbours, so parts already in order cost less than this price.
inline constexpr ReadingLimit stepComplexParts{
    "the ordering of the parts of a complex entity, for the square of their number", 46, "ns", stepFlatList.past,
    "The parts of a complex entity are put in order by exchanging neighbours: 20,000 parts in reverse order take "
    "18.2 s."};
// The square makes long words matter and short ones not: one of 100 characters is priced at 45 us,
// one of 16,382, the most that `stepWord` lets through, at 1.2 s. Long words below that cap can
// therefore still add up to more than a read's time.
inline constexpr ReadingLimit stepWordCost{
    "the scan of a word, for the square of its length", 4.5, "ns",
    "\"its words are longer than the STEP reader can take in time (record #N)\"",
    "The scanner goes over the word that it is cutting again for each character that it reads."};
// A price for a product, not for a square: 10,000 words skipped within a list of 100,000 items
// come to 1e9 steps, or 1.5 s.
inline constexpr ReadingLimit stepSkippedWord{
    "each word skipped within a damaged list, for each item of that list", 1.5, "ns", stepFlatList.past,
    "Each word that the parser skips within a damaged list makes it walk that list once more."};
// Multiplied by references and by records: 50,000 of each give 2.5e9 steps, or 5 s. A file of the
// same size whose numbers are all distinct does not cause this search, so the price hangs on the
// doubled number.
inline constexpr ReadingLimit stepSearch{
    "the search for a record number given twice, for each reference and each record", 2.0, "ns",
    "\"record #N is numbered twice, and the STEP reader would search the records one by one for M references, longer "
    "than a file of its size may ask\"",
    "Where a number is given to two records, the loader searches the records one by one for each reference to that "
    "number and for each to a record that is not there: 60,000 references to one that is not there take 7.6 s."};
// Counts the bytes copied over the whole parse, not those held at one time. Because each word
// copies all that came before it, little text is enough: 10,000 words of two characters before one
// comma copy about 2 * 10,000^2 / 2 = 100 million bytes, past the 67,108,864 of this row.
inline constexpr ReadingLimit stepPiledText{
    "the text of damaged parameters that the parser copies, at the least", 64, "MiB",
    "\"record #N has damaged parameters whose text the STEP reader would copy over and over, past what a file of its "
    "size may ask\"",
    "The text of a damaged parameter grows by each word that follows it up to the next comma, and the parser copies it "
    "whole each time."};
// The larger of the two rows counts, and they meet at a file of 8 MiB: one of 1 MiB may ask 64
// MiB, one of 10 MiB may ask 80 MiB.
inline constexpr ReadingLimit stepPiledTextPerByte{
    "the text of damaged parameters that the parser copies, for each byte of the file", 8, "times", stepPiledText.past,
    "As for the least of it: a large file may ask as many times its size, if that is more."};

// STEP: how deep the transfer follows references, how many bodies they place, and what the units leave of a model.

inline constexpr ReadingLimit stepAssemblyDepth{
    "assemblies nested one in the next, along the products of a STEP file",
    static_cast<double>(largeStackBytes / 2048 / 4), "levels",
    "\"record #N holds assemblies D levels deep, more than the {} that can be read\"",
    "The reader, the object model and the display each walk an assembly by recursion on the reading thread's stack of "
    "2 GiB: a chain of 10,000 and of 30,000 assemblies, one in the next, touches 18 MiB and 54 MiB of it (Open CASCADE "
    "alone reads 30,000 levels in 17 s on 64 MiB), some 2 KiB a level. A quarter of the stack, as for references."};
// Gives 5 s for a depth of 10,000 and 45 s for 30,000, just above the times measured. For a small
// file this stops a chain long before `stepAssemblyDepth`, the bound of the stack, does.
inline constexpr ReadingLimit stepAssemblyTime{
    "the walks of nested assemblies, for the square of their depth", 5e-8, "s",
    "that it holds assemblies deeper \"than the D that can be read\" within the read's time",
    "The program's walks take time that grows with the square of the depth: a chain of 10,000 and of 30,000 "
    "assemblies opens in 4.0 s and 43 s (twice that on a machine loaded three times over)."};
// With the stack of 2 GiB this is 2^31 / 1024 / 4 = 524,288 levels. The value follows
// `largeStackBytes` if that changes, but the figures in the text below are plain words and would
// have to be measured and written anew.
inline constexpr ReadingLimit stepReferenceDepth{
    "references nested one in the next, along those that the STEP transfer follows",
    static_cast<double>(largeStackBytes / 1024 / 4), "levels",
    "\"record #N nests its references D levels deep, more than the {} that can be read\"",
    "The transfer follows references by recursion on the reading thread's stack of 2 GiB. Of the nestings measured, "
    "Open CASCADE alone takes at most 1 KiB of stack for each level: 1,000 mapped representations, three levels each, "
    "fail on 2 MiB and are read on 3 MiB; 100,000 composite curves, two levels each, fail on 128 MiB and are read on "
    "160 MiB; 100,000 offset surfaces are read on 96 MiB; all of them in under 2.5 s. A quarter of the stack, for "
    "kinds not measured and for the frames of the host around the transfer."};
// The cube gives 1.2, 9.6 and 77 s for depths of 200, 400 and 800, each above its measurement.
// Twice the depth costs eight times as much, so a few hundred levels already use up a small file's
// time.
inline constexpr ReadingLimit stepSetTime{
    "the healing of sets nested one in the next, for the cube of their depth", 1.5e-7, "s",
    "\"record #N nests sets D levels deep, more than the M that can be read in time\"",
    "Healing runs again at every level of a nested set: Open CASCADE alone transfers 200, 400 and 800 curve sets, one "
    "in the next, in 0.92 s, 9.4 s and 60 s."};
// Gives 40 s at 10,000 levels, and reaches the hour of `longestReading` at some 94,800. Unlike
// nested sets and assemblies, which have to fit the budget of the file's size, this price widens
// that budget.
inline constexpr ReadingLimit stepMappingTime{
    "the transfer of representations mapped one into the next, for the square of their depth", 4e-7, "s",
    "\"record #N maps representations D levels deep, which would take about T s, more than the hour that a read may "
    "take\"",
    "Each level of a representation mapped into the next is transferred again with all that it holds: Open CASCADE "
    "alone transfers 1,000, 3,000 and 10,000 levels in 0.25 s, 1.7 s and 37 s. What the depth costs widens the bounds "
    "of the read as the weigh of its bodies does."};
// 10,000 levels come to 1e8 * 84 B = 8.4e9 B, or 7.8 GiB. At the depth where `stepMappingTime`
// reaches an hour this would be some 750 GB, so on most machines memory is what refuses a deep
// mapping first.
inline constexpr ReadingLimit stepMappingMemory{
    "the memory of representations mapped one into the next, for the square of their depth", 84, "B",
    "\"record #N maps representations D levels deep, which would take about M, more than the A of memory "
    "available\"",
    "What each level transfers is kept: Open CASCADE alone adds 80 MiB, 0.7 GiB and 7.5 GiB for 1,000, 3,000 and "
    "10,000 levels, on a stack of 2 GiB that they never come near."};
// Divides the budget before a depth is worked out from it. With the 15 s of `baseTime`, 10 s
// remain: the square root of 10 / 5e-8 allows assemblies 14,142 deep, and the cube root of 10 /
// 1.5e-7 allows sets 405 deep.
inline constexpr ReadingLimit stepNestingMargin{"the share of a read's time that nested sets and assemblies may price",
                                                1.5, "times", "the depths within the read's budget divided by this",
                                                "Half again, for what the host adds to the transfer."};
// The values of both formats.

// Measured with Open CASCADE alone, meshing at the host's deflection (a thousandth of the shape's size, at least
// 1e-6 mm) a box, a cylinder, a sphere, a torus and a sphere made a B-spline surface, scaled and moved in turn, and
// with the host reading the same shapes written to STEP files.
inline constexpr ReadingLimit largestSize{
    "a size of a BREP file: a length, radius, magnitude, offset or tolerance; and a radius of a STEP file's torus", 1e9,
    "mm", "\"record #N has a radius of S mm, larger than any model\", or the entry of a BREP file",
    "1,000 km, larger than any single shape. A box, a sphere and a B-spline surface mesh in the same time at any size "
    "up to the range of single precision, and a cylinder up to a radius of 5e15 mm, beyond which it does not end; a "
    "torus meshes ever slower as it grows, into the same 4,104 triangles: of a major radius of 1e4, 1e6, 1e7 and 3e7 "
    "mm in 0.19 s, 2.6 s, 13.8 s at 820 MiB and 42.5 s at 1.5 GiB, of 1e8 mm in more than a minute. That is some 1.4 s "
    "and 37 MiB for each km of its radius, so that at this size it would take some 37 GiB, more than a machine has. "
    "The host's read of a torus passes the bounds of a small file from 1e7 mm (1e6 mm: 2.9 s, 300 MiB), and is ended "
    "there."};
// Near 1e10 neighbouring doubles lie about 2e-6 mm apart, but neighbouring floats 1,024 mm, which
// is why a box of 30 mm has lost its shape in single precision here while the mesher, working in
// double, still ends.
inline constexpr ReadingLimit farthestPosition{
    "a position in a BREP file: a coordinate, or where a placement puts the origin", 1e10, "mm",
    "\"record #N has a coordinate of S mm, larger than any model\", or the entry of a BREP file",
    "10,000 km, beyond the Earth's radius, where geo-referenced models put their parts. The mesher refines a B-spline "
    "surface until it is within the deflection of its points, which their spacing in double precision (2.2e-16 of the "
    "distance from the origin) defeats: a B-spline sphere of radius 5e-4 mm meshes at 2e9, 5e9 and 1e10 mm in 0.09, "
    "0.6 and 0.7 s, one of 5e-6 mm, meshed at the least deflection of 1e-6 mm, in 0.04 s at 5e9 mm and 7.6 s at 1e10 "
    "mm, and neither ends in 20 s at 2e10 mm; one of radius 5 mm takes 0.13 s at 1e13 mm and 0.76 s at 1e14 mm, and "
    "does not end at 2e14 mm (30 s, 2.7 GB). So the least deflection is met as far as this. Boxes and other analytic "
    "surfaces mesh at once to 1e16 mm, and lose faces beyond; single precision loses the shape of a box of 30 mm by "
    "1e10 mm already, which is told. A location shifts its shapes as far as it says, finite, as Open CASCADE alone "
    "places them: a cylinder beside a box shifted to 1e300 mm it meshes there, and draws the box alone."};
// Measured as above, with Open CASCADE alone and with the host, on the same five shapes of 10 mm written to STEP files,
// each placed by its own placement and by an occurrence's at 1e10 to 1e16 mm, and on the same shapes at the origin of
// sizes of 1e9 to 1e16 mm.
inline constexpr ReadingLimit stepLargestSize{
    "a size of a STEP file but a torus's radius: a length, radius, magnitude or offset", 1e16, "mm",
    "\"record #N has a radius of S mm, larger than any model\"",
    "Open CASCADE alone reads and meshes a box and a cylinder of 1e10 to 1e16 mm whole, and the face of a sphere that "
    "it meshes at 1e9 mm, in 0.1 s, and so does the host (a cylinder of a radius of 1e16 mm in 0.26 s). A B-spline "
    "sphere of 1e10 to 1e13 mm the kernel meshes not at all, and the host tells so or passes the memory bound of a "
    "small file (1e12 mm: 1.9 s). A torus is held to the size of a BREP file (above): of a radius of 1e7 mm, the "
    "kernel alone takes 13.6 s and 690 MiB; of 1e9 mm and more, more than 40 s. Beyond this size, a position is no "
    "longer one (below)."};
// Past 2^53, about 9e15, neighbouring doubles lie 2 mm apart, so at this distance a coordinate can
// no longer hold an odd number of millimetres and a part of 10 mm is barely described. A million
// times the bound for BREP files: the two formats have rows of their own and must not be read for
// each other.
inline constexpr ReadingLimit stepFarthestPosition{
    "a position in a STEP file: a coordinate, or where a placement puts the origin", 1e16, "mm",
    "\"record #N has a coordinate of S mm, larger than any model\"",
    "Open CASCADE alone reads and meshes a box, a cylinder, a sphere and a torus of 10 mm placed by an occurrence at "
    "1e11 to 1e16 mm whole, in 0.1 s, and by their own placements as far as 1e13 mm, beyond which it loses the faces "
    "of the box and the torus itself; so does the host, which tells that single precision loses their shapes. A "
    "B-spline sphere of 10 mm the kernel meshes at 7e13 mm in 0.6 s and not in 40 s at 1e14 mm (1.2 GiB), nor placed "
    "by an occurrence at 1e15 mm, which the host ends at its memory bound or its deadline. Beyond this, the kernel "
    "meshes a box of 10 mm placed by its own placement at 1e18 mm or more not at all. The placement of an occurrence "
    "places its body as the kernel places it however far, finite: of an assembly of five products, one placed at "
    "1e17 to 1e100 mm, the kernel alone draws all but that one beyond single precision, and so does the host, in 0.3 "
    "s."};
// A ratio, so that it grows with the model: for the sphere of 35 mm it allows 35 * 1e5 = 3.5e6 mm,
// just under the 4e6 mm that still opened and well under the 1e7 mm that did not.
inline constexpr ReadingLimit stepFarthestOffset{
    "the distance of a STEP file's offset surface, over the extent of the model's points", 1e5, "times",
    "\"record #N has an offset of S mm, more than {} times the model's extent of E mm\"",
    "The offset surface lies away from the edges that bound its face, and the healing and the mesher work over a "
    "surface of the offset's size. A B-spline sphere of radius 7 mm, 35 mm across, offset by 1e3 to 4e6 mm Open "
    "CASCADE alone reads and meshes whole (1e6 mm: 1.4 s, 133 MiB), and so does the host (4e6 mm: 3.0 s, a peak of "
    "300 MiB); offset by 1e7 mm it takes the kernel 6.7 s and 379 MiB, and the host passes the memory bound of a small "
    "file; by 9e8 mm the kernel does not end in 30 s."};
// The value itself already counts as infinite to the kernel, so a knot has to lie below it, not at
// it; 1e99 is still an ordinary parameter. It fits no integer type, and `as` has to be given a
// floating one.
inline constexpr ReadingLimit infiniteParameter{
    "a parameter of a STEP curve or surface, as a knot", 1e100, "",
    "\"record #N has a knot of P, which the kernel takes for infinite\"",
    "The kernel's own bound (Precision::IsInfinite), which takes a parameter this large for infinite, as it takes the "
    "bounds of a line or a plane: a B-spline surface with a knot of 1e100 loses the triangles of its face without a "
    "word, and one of 1e200 or 1e300 meshes to the read's deadline (a box with such a face: 15 s, where a knot of 1e99 "
    "opens in 0.4 s as it does at 1)."};
// About 3.4e38, taken from the type itself so that reading it back as a float is exact and finite.
// What lies past this row is left out of the drawing and told, where most rows of the table turn
// the whole file away.
inline constexpr ReadingLimit singlePrecision{
    "a coordinate that a body is meshed to, and the extent of an edge", std::numeric_limits<float>::max(), "mm",
    "a face, edge or vertex beyond it, or an edge that is more across, \"could not be kept in single precision\" and "
    "is left out, with the faces that such an edge bounds; a body that a placement takes beyond it \"is placed beyond "
    "the range of single precision and is not drawn\"",
    "Meshes are kept in single precision, in which a coordinate beyond its range turns every measure of the body to "
    "nan. A tiny size can make a curve far larger than itself: a parabola of focal length 1e-200 mm keeps the mesher's "
    "sampling of its edge at work until the read's deadline, and one trimmed at 1e150 or a hyperbola at 700 take "
    "memory until the read's bound, in 1 and 2.5 s; up to this range such edges are sampled at once (a parabola of "
    "1e-30 mm, 2.5e29 mm across, in 0.1 s)."};

// BREP: what Open CASCADE's reader takes of the text, and what the walks of its shapes take.

inline constexpr ReadingLimit brepGeometryDepth{
    "trimmed, offset, extruded or revolved curves and surfaces nested one in the next", 500'000, "levels",
    "\"the BREP file nests its curves and surfaces more than {} deep\"",
    "The reader recurses once per level, at up to 1.9 KB of stack a level: on the host's stack of 2 GiB it reads "
    "1,000,000 levels of trimmed curves in 2.6 s, and 1,200,000 overflow it. Half that leaves the stack to what runs "
    "below the reader."};
// Bounds one location, where `brepPlacementPath` bounds the sum along a path of shapes. It is
// 2^18, which a chain reaches after 18 doublings of a single placement, so a handful of short
// lines in the file is enough to pass it.
inline constexpr ReadingLimit brepLocationChain{
    "the placements chained in one location of a BREP file", 262'144, "placements",
    "\"a location of the BREP file chains more than {} placements\"",
    "A chain made long for little work, each location the one before twice over, is no hazard to the reader's "
    "recursion: measured with the host, a chain of 262,144 placements reads in 0.28 s at 167 MB, and one of 2,097,152 "
    "takes more memory than a file of a few KB may (349 MB after 0.8 s). The walks of the shapes, which compose the "
    "chains along each path, take a chain no longer."};
// At 1.2 us and 155 bytes a copy, the whole allowance comes to 12 s and 1.55 GB. Powers are what
// use it up: a chain of two raised to 1,000 copies 2 + 4 + ... + 2,000, about a million
// placements, and raised to 10,000 about 100 million, ten times too many.
inline constexpr ReadingLimit brepLocationWork{
    "the placements that composing the locations of a BREP file copies, powers of a chain included", 10'000'000,
    "placements", "\"the locations of the BREP file take too long to compose\"",
    "Composing locations copies a chain of placements, recursing once per placement, and the reader raises a chain to "
    "a power by multiplying it that many times (Open CASCADE alone: a chain of two placements to the power 1,000 in "
    "0.2 s, to 10,000 in 22 s). It keeps each location that it composes, and chains that each copy the one before "
    "cost 155 bytes and 1.2 us a placement copied: 4,500,000 copies take Open CASCADE alone 3.5 s at 700 MiB, "
    "18,000,000 22 s at 2.8 GiB. The scan composes the chains as the reader does, so that its own time grows as the "
    "reader's."};
// The difference is what counts, not the turns themselves. The thread's border, 30 turns in 2D and
// 30 in space, has a difference of 0 and passes; the straight segment whose 2D line runs 3 times
// round has a difference of 3 and does not.
inline constexpr ReadingLimit brepTurns{
    "the turns that an edge of a BREP file runs round a 2D curve or a surface that closes, beyond those along its "
    "curve "
    "in space",
    2, "turns", "\"shape N goes T times more round its 2D curve or surface than along its curve\"",
    "Each turn more costs the mesher more than the one before: an edge of a cylinder along a segment whose 2D line "
    "runs "
    "3 times round it takes the host's read 0.24 s, 5 times 0.61 s, 10 times 3.9 s and 20 times more than 15 s, though "
    "it is meshed alike; a 2D circle run round 5 times more than its circle in space takes 0.76 s, and 100 times more "
    "memory than a file of a few bytes may take. Twice round leaves room for ranges that start a turn apart; a "
    "thread's border that runs round its cylinder 30 times along both is meshed in 0.16 s."};
// A longer word would write past the end of the reader's buffer instead of making it fail, so the
// length has to be checked before the reader sees the text.
inline constexpr ReadingLimit brepWord{"a word of a BREP file", 254, "characters",
                                       "\"the BREP file is damaged or incomplete\"",
                                       "What the reader's buffer takes of a word: a longer one would overrun it."};
// Here the reader stops by itself, unlike at a word that is too long; the check ahead of it serves
// to tell the user why.
inline constexpr ReadingLimit brepLine{
    "a line of a BREP file before its shapes", 99, "characters", "\"the BREP file is damaged or incomplete\"",
    "The reader reads up to this much of a line and the new line after it, and gives up on a longer one."};
// Applies within a face, where more fits: a line of 120 characters is accepted here and refused
// before the shapes.
inline constexpr ReadingLimit brepFaceLine{
    "a line of a face of a BREP file", 255, "characters", brepLine.past,
    "The reader reads up to this much of a line and the new line after it, and gives up on a longer one."};
// Growing by a fixed 20 means that 100,000 levels copy the stack 5,000 times, at 50,000 iterators
// on average, and ten times the depth costs a hundred times as much. Being within this row does
// not mean finishing: 200,000 levels already outlast the 15 s that a small file has.
inline constexpr ReadingLimit brepShapeDepth{
    "shapes nested one in the next in a BREP file", 1'000'000, "levels",
    "\"the BREP file nests its shapes more than {} deep\"",
    "Reading and freeing nested compounds cost little (3,000,000 levels in 5.6 s, at 789 MiB), but Open CASCADE's "
    "explorer grows its stack of iterators by 20 at a time, so that a walk costs the square of the depth: one walk of "
    "100,000 levels takes it 8.5 s, and the host's read 12 s (50,000: 2 s; 200,000: over 50 s); 1,000,000 levels "
    "would take one walk 14 minutes, and the host's read 20."};
// Counts the placements added up from the root down to one shape; shapes side by side do not add
// to each other. 100,000 nested compounds, each placed by a chain of three, reach it. Ten times
// the 30,000 that took the host 4.2 s costs nearly 1,000 times as much, hence the hour.
inline constexpr ReadingLimit brepPlacementPath{
    "the placements chained by the locations along a path of shapes of a BREP file", 300'000, "placements",
    "\"the shapes of the BREP file are placed through more than {} locations in a row\"",
    "The walks compose and compare the chains as they go down, at a cost that grows with nearly the cube of their sum. "
    "A vertex under compounds each placed by a chain of three takes Open CASCADE alone 0.65 s for 30,000 placements, "
    "2.9 s for 60,000 and 38 s for 150,000, and the host 4.2 s for 30,000 and more than 18 s for 60,000: 300,000 "
    "would take the host about an hour."};
// An occurrence is counted along each path, so nesting multiplies: 40 compounds that each hold the
// next twice give 2^40, priced at some 76 hours, while 2^33 gives 36 minutes and 2^34 passes the
// hour.
inline constexpr ReadingLimit brepOccurrenceTime{
    "the time of each occurrence of a shape in a BREP file, each as often as the compounds above it hold it", 0.25,
    "us", "\"its shapes are held N times over, which would take about T s, more than the hour that a read may take\"",
    "A shape held twice by each of 40 nested compounds is a file of 1 KB that the walks take 2^40 steps over. Reading, "
    "walking and meshing a vertex held 2^24 times takes Open CASCADE alone 9.4 s, at 0.55 us an occurrence, and no "
    "memory. The host reads an empty compound held twice by each of 24 and of 25 nested compounds, 2^25 and 2^26 "
    "occurrences, in 6.9 s and 13.6 s, at a load average of 10 on 15 cores, and 2^25 in 7.5 to 8.0 s on a quiet "
    "machine, at 0.22 to 0.24 us each, and takes no more memory than for one held once: unpriced, the 15 s of a small "
    "file would end the read of 2^27, which takes 36.5 s at a load of 21. "
    "What an occurrence of a shape other than a compound that a compound holds costs beyond its walk is priced "
    "below."};

// Added to `brepOccurrenceTime`, not in place of it: a vertex held 2^24 times costs 4.2 s for the
// walk and 5.0 s here. Occurrences of the compounds themselves pay for the walk alone.
inline constexpr ReadingLimit brepHeldTime{
    "the time of each occurrence of a shape other than a compound that a compound of a BREP file holds, beyond its "
    "walk",
    0.3, "us",
    "\"its shapes are held N times over, which would take about T s, more than the hour that a read may take\"",
    "Each is a piece of a compound that the mesher is given, where the bodies gathered from the compounds are the "
    "shapes held in distinct places: a vertex held twice in one place by each of 20, 22 and 24 nested compounds, one "
    "body, takes the host 0.29, 1.28 and 3.1 s and 48.1, 192 and 767 MiB more than an empty compound held as often "
    "(0.86, 3.0 and 11.2 s in all, at a load average of 11 to 14 on 15 cores), 48 B each. Beside the price of a body, "
    "a face or an edge held in a place of its own, this is little."};
// 2^24 occurrences come to 768 MiB, against the 767 measured. On a machine with little memory this
// refuses a file well before the hour does: 2^32 occurrences would ask 192 GiB.
inline constexpr ReadingLimit brepHeldMemory{
    "the memory of each occurrence of a shape other than a compound that a compound of a BREP file holds", 48, "B",
    "\"its shapes are held N times over, which would take about M, more than the A of memory available\"",
    brepHeldTime.measured};

// The bounds of a read as the guard holds it to them: the time and memory that the file's size allows, and that the
// weigh of its model widens them to.

inline constexpr ReadingLimit baseTime{
    "the time of a read, whatever the file's size", 15, "s",
    "\"reading and meshing it take longer than T s\" (or \"reading it and building its display take longer\"), and "
    "exit status 1",
    "Of the real files that the tests read, none takes more than 9 s (a terrain of 3.3 MiB, meshed into 285,620 "
    "triangles); the bounds leave each of them a margin of two times or more."};
// For 100 MiB this alone allows 800 s, several times the 2 minutes that such files take, because
// it also has to cover small parts that a file places many times.
inline constexpr ReadingLimit timePerMiB{"the time of a read, for each MiB of the file", 8, "s", baseTime.past,
                                         "Large valid files of 50 to 100 MiB take about 2 minutes."};
// What counts is the growth since the read began, not the size of the process: the assembly of
// boxes that peaks at 190 MiB in a program holding 91 MiB has added 99 MiB.
inline constexpr ReadingLimit baseMemory{
    "the memory that a read adds, whatever the file's size", 256, "MiB",
    "\"reading it takes more than M MiB\" (or \"reading it and building its display take more\"), and exit "
    "status 1",
    "Of the real files that the tests read, none adds more than some 180 MiB (the terrain, which a bound of 175 MiB "
    "ends and one of 182 MiB does not); a small file that places a part some ten thousand times over (an assembly of "
    "101 by 101 boxes, 78 KB) adds about 100 MiB (a peak of 190 MiB, where the program holds 91 MiB as it begins the "
    "read)."};
// By this row alone a file of 100 MiB could ask 100 GiB, so for large files the share in
// `mostOfTheMemory` is the bound that is met first on an ordinary machine.
inline constexpr ReadingLimit memoryPerMiB{
    "the memory that a read adds, for each MiB of the file", 1, "GiB", baseMemory.past,
    "Large valid files of 50 to 100 MiB take 3 to 5 GB, and a part placed many times costs far more than its "
    "placements take of the file: 900 placements of a prism of 102 faces take 0.6 MB and add some 40 MiB (390 MiB "
    "while the geometry core held records of every placement's own)."};
// Read in "times" this is 0.75, so a machine of 16 GiB lets a read add 12 GiB.
inline constexpr ReadingLimit mostOfTheMemory{
    "the memory that a read adds, of the machine's memory", 75, "%", baseMemory.past,
    "Past most of the machine's memory, the system would end the program without a word."};
// A factor on the bounds, not a bound: the 15 s of a small file become 30 s.
inline constexpr ReadingLimit sanitizerTime{
    "the time of a read under AddressSanitizer, over that of a release build", 2, "times", baseTime.past,
    "Under AddressSanitizer every allocation carries red zones and freed memory waits in quarantine."};
// Larger than the factor for time, as red zones and quarantined blocks are themselves memory; 256
// MiB become 768 MiB.
inline constexpr ReadingLimit sanitizerMemory{
    "the memory of a read under AddressSanitizer, over that of a release build", 3, "times", baseMemory.past,
    sanitizerTime.measured};

// What a model costs the read for each thing that it makes, measured on boards of one prism placed many times over in
// one assembly, of 6, 100 and 1,000 faces, each read at two counts of placements, timed from file to display with its
// peak memory, the difference over the placements added.
inline constexpr ReadingLimit bodyMemory{
    "the memory of each body that a model places", 13, "KiB",
    "\"record #N places B bodies, which would take about M, more than the A of memory available\"",
    "Boards of prisms of 6, 100 and 1,000 faces (24, 588 and 5,988 edges bounding them, 96, 20,776 and 2,007,976 "
    "pairs of edges in a loop), read at 1,000 and 10,000, 200 and 2,000, 20 and 200 placements: a placement of the box "
    "takes 0.30 ms and 9.2 KiB, one of the prism of 100 faces 2.1 ms and 27.1 KiB, one of 1,000 faces 63 ms and 100 "
    "to 103 KiB, where these costs give 0.36, 3.7 and 84 ms and 14.4, 45.9 and 347 KiB, timed at a load average of 25 "
    "to 32 on 15 cores (at 1.2: 0.33, 1.7 and 53 ms). Placed by representations mapped one into the next, each copy "
    "turned its own way (1,024 and 8,192 placements of the box and of the prism of 100 faces, 32 and 256 of the one "
    "of 1,000), a placement takes 10.9, 45.4 and 259 KiB, which these costs cover 1.32, 1.01 and 1.34 times, as near "
    "as two costs come to all three (the prism of 100 faces mapped so, moved alike, takes 44.5 KiB; mapped side by "
    "side, each turned its own way, the three take 9.3, 34.1 and 136 KiB). One of 3,000 faces, read at 4 and 16 "
    "placements at a load of 4 to 5, takes 0.32 to 0.37 s, where they give 0.58 s. The geometry core answers for a "
    "placement's entities from its part's records, and the display reads the points of a board's placement from "
    "another's."};
// An edge counts once for each face that it bounds, so the 12 edges of a box count as 24. With its
// 6 faces that makes 30 * 49 B = 1.4 KiB, which with the 13 KiB of the body gives the 14.4 KiB
// quoted for a placement.
inline constexpr ReadingLimit edgeOrFaceMemory{
    "the memory of each face of a placed body, and of each edge that bounds one", 49, "B", bodyMemory.past,
    bodyMemory.measured};
// The fixed part of a placement's time. For the box, 230 us, 30 faces and edges at 4.3 us and 96
// pairs at 27 ns add up to the 0.36 ms quoted.
inline constexpr ReadingLimit bodyTime{
    "the time of each body that a model places", 230, "us",
    "\"record #N places B bodies, which would take about T s, more than the hour that a read may take\"",
    bodyMemory.measured};
// Faces and edges are counted as for `edgeOrFaceMemory`. For the prism of 100 faces, 688 of them
// give 2.96 ms, most of its 3.7 ms.
inline constexpr ReadingLimit edgeOrFaceTime{"the time of each face of a placed body, and of each edge that bounds one",
                                             4.3, "us", bodyTime.past, bodyMemory.measured};
// The pairs of a loop are the square of its edges: a box has six loops of four, 6 * 16 = 96, and
// the prism of 100 faces two of 98 and 98 of four, 20,776 in all. For 1,000 faces this part, 54
// ms, outweighs the others.
inline constexpr ReadingLimit loopEdgePairTime{
    "the time of each pair of edges in one loop of a placed body", 27, "ns", bodyTime.past,
    "The healing of a face orders the edges of each of its loops at a cost of the square of their number."};
// Paid once for each part, where `loopEdgePairTime` is paid for each placement. The prism of 1,000
// faces placed 100 times costs 0.9 s here and 100 * 84 ms = 8.4 s for its placements; multiplying
// this row by the placements too would price it at 90 s.
inline constexpr ReadingLimit edgePairOnceTime{
    "the time of each pair of edges in one loop of a part, once however often it is placed", 450, "ns", bodyTime.past,
    "The reader translates a loop of n edges at a cost of n^2: 1.3 s for the prism of 1,000 faces placed once, 5.7 s "
    "for one of 3,000."};
// The triples are the cube of the corners: 12,500 give 1.95e12, or 488 s, and 2,000 give 2 s. The
// price is that of the largest polygon measured; small ones cost up to twice as much a triple, but
// so little in all that the margin takes it up.
inline constexpr ReadingLimit cornerTripleOnceTime{
    "the time of each triple of corners in a polygon of a faceted part, once however often it is placed", 0.25, "ns",
    bodyTime.past,
    "The healing looks for crossings between every two edges of a polygon of n corners, fetching each edge along a "
    "list, at a cost of n^3: Open CASCADE alone takes 0.51, 2.9, 35 and 490 s for one planar face bounded by a "
    "polygon of 1,000, 2,000, 5,000 and 12,500 points on a circle (0.51, 0.36, 0.28 and 0.25 ns a triple). The host "
    "leaves the search out where its own sweep shows that no two edges cross, and reads those of 1,000, 2,000, 5,000 "
    "and 10,000 points in 0.33, 0.73, 2.4 and 10 to 21 s, and faceted prisms of 500 to 2,000 sides in 0.5 to 2.3 s; "
    "the sweep gives up past some 10,000 points on a curve, and the host then takes as long as Open CASCADE alone."};
// Applied to the prediction and not to the price of a single thing: a model predicted to take 20 s
// may take 60 s before its read is ended.
inline constexpr ReadingLimit timeMargin{
    "the time that a read whose model is weighed may take, over what its weigh predicts", 3, "times", baseTime.past,
    "The costs were measured beside three other reads, on a machine of 15 cores; with a dozen beside it, the prism of "
    "3,000 faces placed once took 19 s in place of 5.7 s, of which the time that the others had of the machine no "
    "longer counts."};
// Less than the margin for time, as other programs on the machine slow a read down but do not make
// it hold more. A model predicted to add 1 GiB may add 2 GiB.
inline constexpr ReadingLimit memoryMargin{
    "the memory that a read whose model is weighed may add, over what its weigh predicts", 2, "times", baseMemory.past,
    timeMargin.measured};
// Serves twice: a prediction beyond it refuses the model before the read, and the margin cannot
// stretch a read past it. A prediction of 10 minutes may take 30, but one of 30 minutes gets the
// hour, not 90 minutes.
inline constexpr ReadingLimit longestReading{
    "the time that a weighed model may be predicted to take, and that its read may take with the margin", 1, "h",
    bodyTime.past, "Past this a read would not end in any time that someone waits for."};

} // namespace limits

// Every row of the table, in the order in which docs/reading.md tells them.
std::span<const ReadingLimit* const> readingLimits();

// The list of what `lumivane-host` refuses to read, as docs/reading.md has it: Markdown bullets after the line that
// introduces them, wrapped at 120 columns, their figures taken from the table.
std::string refusalsInMarkdown();

} // namespace kvr::zolt::host
