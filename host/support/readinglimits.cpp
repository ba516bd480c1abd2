/*
 * Writes out as a Markdown list what the program refuses or leaves out when it reads a model, and
 * hands out the table of the limits behind it. The figures in the sentences come from the limits
 * themselves, or are worked out from them and from the budget of an empty file, so that the text
 * follows when a limit changes. Data runs one way: the sentences are composed with their figures,
 * each is wrapped as a bullet, and only then are the marks that hold a figure to its unit turned
 * into spaces. That order matters, since a mark replaced earlier would let a line break fall
 * between the two. Nothing here keeps state that changes between calls.
 */
#include "host/support/readinglimits.h"

#include "host/support/readingguard.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sstream>
#include <vector>

namespace kvr::zolt::host {
namespace {

using namespace limits;

// The list is kept by hand: a new limit reaches the callers of readingLimits only once its address
// stands here, and in this order. The sentences below name their limits directly, so an entry
// added here does not appear in them by itself, nor does one used there appear here.
constexpr const ReadingLimit* table[]{
    &singlePrecision,
    &baseTime,
    &timePerMiB,
    &baseMemory,
    &memoryPerMiB,
    &mostOfTheMemory,
    &sanitizerTime,
    &sanitizerMemory,
    &timeMargin,
    &memoryMargin,
    &stepAssemblyDepth,
    &stepAssemblyTime,
    &stepReferenceDepth,
    &stepSetTime,
    &stepMappingTime,
    &stepMappingMemory,
    &stepNestingMargin,
    &stepParentheses,
    &bodyMemory,
    &bodyTime,
    &edgeOrFaceMemory,
    &edgeOrFaceTime,
    &loopEdgePairTime,
    &edgePairOnceTime,
    &cornerTripleOnceTime,
    &longestReading,
    &stepRecordNumber,
    &stepWord,
    &stepFlatList,
    &stepNestedList,
    &stepReferenceList,
    &stepComplexParts,
    &stepWordCost,
    &stepSkippedWord,
    &stepSearch,
    &stepPiledText,
    &stepPiledTextPerByte,
    &stepLargestSize,
    &stepFarthestPosition,
    &stepFarthestOffset,
    &largestSize,
    &farthestPosition,
    &infiniteParameter,
    &brepShapeDepth,
    &brepOccurrenceTime,
    &brepHeldTime,
    &brepHeldMemory,
    &brepGeometryDepth,
    &brepLocationChain,
    &brepPlacementPath,
    &brepLocationWork,
    &brepTurns,
    &brepWord,
    &brepLine,
    &brepFaceLine,
};

// Holds a figure and its unit on one line, where the text is wrapped.
constexpr char unbroken = '\x1f';

// A figure as a reader writes it: whole numbers with their thousands, the very large and very small by their powers of
// ten, others as they are.
std::string number(double value)
{
    // Zero is whole and leaves by this branch, so the logarithm below never sees it. Below 1e15 a
    // double holds each whole number exactly, so the digits printed are the true ones. The value
    // must not be negative: the grouping would count the sign as a digit, and the logarithm of a
    // negative number does not exist.
    if (value == std::floor(value) && value < 1e15) {
        std::string digits = fmt::format("{:.0f}", value);
        // Commas go in from the right, so that an insertion does not shift the places still to
        // come: 1048576 has 7 digits, gets one at 4, then one at 1, and reads 1,048,576. The
        // counter is signed because it runs below zero, and for a figure of one or two digits
        // starts there; unsigned, it would wrap round to a huge position.
        for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
            digits.insert(static_cast<std::size_t>(at), ",");
        return digits;
    }
    if (value >= 1e15 || value < 1e-3) {
        // The floor gives the power that leaves one digit before the point, for small values too:
        // 2.5e-7 has a logarithm of about -6.6, hence the power -7, and is written 2.5e-7. The
        // mantissa is rounded to two significant digits.
        const auto power = static_cast<int>(std::floor(std::log10(value)));
        return fmt::format("{:.2g}e{}", value / std::pow(10.0, power), power);
    }
    // What is left are fractions from 0.001 up, which this format gives with at most six
    // significant digits and no trailing zeros, e.g. 0.25.
    return fmt::format("{:g}", value);
}

// The bare figure, for sentences that name the unit or the thing counted in their own words;
// elsewhere shown() adds the unit.
std::string number(const ReadingLimit& limit)
{
    return number(limit.value);
}

std::string shown(const ReadingLimit& limit)
{
    if (limit.unit.empty())
        return number(limit);
    // A percent sign follows its figure directly. Any other unit is joined by the unbroken mark,
    // which reading a word from a stream does not take for white space, so wrap() sees figure and
    // unit as one word.
    return number(limit) + (limit.unit == "%" ? "" : std::string(1, unbroken)) + std::string(limit.unit);
}

// A depth that a small file reaches, told with two figures, rounded down.
std::string some(double depth)
{
    // One power of ten below the leading digit, so that two digits survive: for 1234 the logarithm
    // floors to 3 and the unit is 100, which gives 12 hundreds, or 1,200. The depth must be above
    // zero, as its logarithm is taken. Rounding down keeps the text from promising more than was
    // worked out.
    const double unit = std::pow(10.0, std::floor(std::log10(depth)) - 1);
    return number(std::floor(depth / unit) * unit);
}

// The deepest nesting whose price within the budget of a small file's read, with its margin.
double deepestInASmallFile(double perLevel, double power)
{
    // Solves perLevel * depth^power = allowed for the depth: with 100 s allowed and 0.01 s a level
    // at power 2, the root of 10,000 gives 100 levels. The budget is turned into seconds, so
    // perLevel must be in seconds too. It is the budget of a release build, not readingBoundsOf,
    // whose result varies with AddressSanitizer and the scales that tests set; the text must not.
    const double allowed = std::chrono::duration<double>(readingBudgetOf(0).time).count() / stepNestingMargin.value;
    return std::floor(std::pow(allowed / perLevel, 1 / power));
}

// One element for each bullet, unwrapped. Together they read as one sentence, each ending in a
// semicolon and the last in a full stop, so a new refusal belongs before the last.
std::vector<std::string> refusals()
{
    // A box: 6 faces and the 24 edges that bound them, one body each.
    constexpr double gibibytesFree = 20;
    // The 30 is the 6 faces plus 24 edges, a box's 12 edges each counted once for both of the
    // faces that it bounds, as the weighing of a model counts them.
    const double boxBytes = bodyMemory.as<double>("B") + 30 * edgeOrFaceMemory.as<double>("B");
    // Only memory is considered here, not time. 0x1p30 is the number of bytes in a GiB; at 2 MiB a
    // box, for instance, 20 GiB would hold 10,240 boxes, which some() shows as 10,000.
    const double boxes = gibibytesFree * 0x1p30 / boxBytes;
    // The price of a set grows with the cube of its depth, hence the 3. A mapping's time and
    // memory both grow with the square, so the depth after this is the lesser of two square roots:
    // if memory allowed 500 levels and time 300, it would be 300.
    const double deepestSet = deepestInASmallFile(stepSetTime.value, 3);
    // Mapped representations as deep as the memory free, or the hour, would take.
    const double deepestMapping =
        std::floor(std::min(std::sqrt(gibibytesFree * 0x1p30 / stepMappingMemory.as<double>("B")),
                            std::sqrt(longestReading.as<double>("s") / stepMappingTime.value)));
    // The arguments fill the placeholders by position and are all strings, so two that are swapped
    // still compile and put a wrong figure in the text; check the order whenever a sentence
    // changes. Adjacent literals are joined as they stand, so each piece needs its own space at
    // the seam, while doubled spaces do no harm, as wrapping splits on any run of them.
    return {
        fmt::format("with nothing left to draw within the range of single precision, {}: a face, edge or vertex "
                    "beyond it, or an edge more than that across (such as a parabola of a tiny focal length or a "
                    "curve trimmed far along, whose sampling would never end) with the faces that it bounds, and a "
                    "body that a placement takes beyond it, is left out with a warning;",
                    shown(singlePrecision)),
        fmt::format(
            "whose reading and meshing take longer, or add more memory, than the larger of two bounds ({} and {} "
            "times that under AddressSanitizer): {} and {} for each MiB of the file (and of the part files "
            "that an assembly reads), and {} and {} for each MiB, as "
            "far as {} of the machine's memory; and {} the time and {} the memory that the model is predicted to take "
            "once its bodies are weighed (a part file's as often as the assembly places it), as far as {} and the "
            "memory available as the read begins; no real model comes near; the time counts only what the read had of "
            "the machine;",
            number(sanitizerTime), number(sanitizerMemory), shown(baseTime), shown(timePerMiB), shown(baseMemory),
            shown(memoryPerMiB), shown(mostOfTheMemory), shown(timeMargin), shown(memoryMargin), shown(longestReading)),
        "at which Open CASCADE crashes or runs out of stack, where nothing in it recovers;",
        fmt::format(
            "a STEP file whose references run in a cycle or nest deeper than its reader takes, along those that the "
            "reader follows: from the products down, with the relationships that place their occurrences, and "
            "from every edge loop through its edges and their elements, where its loader keeps them "
            "(assemblies deeper than the program's "
            "walks of them take within the read's time divided by {}, "
            "at {} for the square of the depth, some {} in a small file, and {} at the most; other references {}; sets "
            "deeper than their healing takes within that time, at {} for the cube of the depth, some {} in a small "
            "file; representations mapped in turn deeper than the machine has the memory available for or {} of time, "
            "at "
            "{} and {} for the square of the depth, which widen the bounds of the read as the weigh below does, some "
            "{} "
            "on a machine with {} GiB free; parentheses {}), naming the record to blame: the "
            "loader drops a reference to a record of another kind than its parameter takes, so that a shell that "
            "lists itself among its faces, or a representation among its items, is read without itself, and a point "
            "that cannot be read among a shell's faces costs nothing;",
            number(stepNestingMargin), shown(stepAssemblyTime), some(deepestInASmallFile(stepAssemblyTime.value, 2)),
            shown(stepAssemblyDepth), number(stepReferenceDepth), shown(stepSetTime), some(deepestSet),
            shown(longestReading), shown(stepMappingTime), shown(stepMappingMemory), some(deepestMapping),
            number(gibibytesFree), number(stepParentheses)),
        fmt::format(
            "a STEP or BREP file whose assemblies, mapped representations, relationships to a product's shape "
            "or compounds place more bodies than the machine has the memory available for as the read begins, or "
            "{} of time, at "
            "{} and {} a body, {} and {} for each of their faces and of the edges that bound them, and {} for "
            "each pair of edges in one loop, and, once for each part, {} for each pair of edges in a loop and "
            "{} for each triple of corners in a polygon (some {} boxes on a machine with {} GiB free), saying "
            "what they would take and what there is;",
            shown(longestReading), shown(bodyMemory), shown(bodyTime), shown(edgeOrFaceMemory), shown(edgeOrFaceTime),
            shown(loopEdgePairTime), shown(edgePairOnceTime), shown(cornerTripleOnceTime), some(boxes),
            number(gibibytesFree)),
        "a STEP file whose length units mean nothing;",
        fmt::format("a STEP file that opens a scope (`&SCOPE`), numbers or refers to a record beyond {}, or holds a "
                    "word or string longer than {};",
                    number(stepRecordNumber), shown(stepWord)),
        fmt::format("a STEP file that asks its reader for more than the time that its read may take ({} and {} for "
                    "each MiB) to parse its lists, complex entities and long words (each priced at the square of its "
                    "length: {} an item of a list of plain values, {} of one that holds lists, and {} more for each "
                    "reference or sub-list of a record that the reader does not read as its kind; {} a part of a "
                    "complex entity; {} a character of a word; {} "
                    "for each item of a damaged list for each word skipped in it), or to resolve its references where "
                    "a record number is given twice ({} for each reference for each record), or whose damaged "
                    "parameters the reader would copy to more than {}, or {} the file's size;",
                    shown(baseTime), shown(timePerMiB), shown(stepFlatList), shown(stepNestedList),
                    shown(stepReferenceList), shown(stepComplexParts), shown(stepWordCost), shown(stepSkippedWord),
                    shown(stepSearch), shown(stepPiledText), shown(stepPiledTextPerByte)),
        fmt::format("a STEP file that holds, naming the record, where a placement of an occurrence or a context "
                    "needs it, a number that is not finite, a size (a length, radius, magnitude or offset) beyond {} "
                    "(a torus's radius beyond {}), or a parameter of {} or more, which the kernel takes for infinite "
                    "(elsewhere, such a record costs what needs it, as a damaged one does, as does a position beyond "
                    "{}, which an occurrence's placement places its body at as the kernel does); an uncertainty "
                    "below -{} mm, which the kernel takes for infinite; or an offset surface farther off than {} the "
                    "extent of the model's points;",
                    shown(stepLargestSize), shown(largestSize), number(infiniteParameter), shown(stepFarthestPosition),
                    number(infiniteParameter), shown(stepFarthestOffset)),
        "a STEP file with a record that its reader cannot read where a placement or a context needs it, naming the "
        "record; such a record inside a representation's item leaves that item out, with a warning that names both;",
        fmt::format(
            "a BREP file that declares more entries than it holds, nests shapes more than {} deep or holds "
            "them so many times over that walking them would take more than {} or the memory available, at {} an "
            "occurrence and {} and {} more for each of a shape other than a compound that a compound holds, saying "
            "what that would take, nests curves and surfaces more than {} deep as it is read, chains "
            "more than {} in a location or {} along a path of shapes, or would copy more than {} to compose its "
            "locations, the copies that raising a chain to a power makes included; or whose words are longer than {}, "
            "or lines longer "
            "than {} before its shapes and {} in a face, which its reader's buffers take;",
            shown(brepShapeDepth), shown(longestReading), shown(brepOccurrenceTime), shown(brepHeldTime),
            shown(brepHeldMemory), shown(brepGeometryDepth), shown(brepLocationChain), number(brepPlacementPath),
            shown(brepLocationWork), shown(brepWord), number(brepLine), number(brepFaceLine)),
        fmt::format("a BREP file that holds, naming the entry, in a location, polygon or triangulation, a number "
                    "that is not finite, a tolerance, deflection or other size beyond {} (the scale of a placement "
                    "included), or a coordinate or a component of a normal of a polygon or triangulation beyond {} "
                    "(a location's shift, and the translation that a composed location adds up to, need only be "
                    "finite); or a bound of a trimmed curve or surface that is not finite, but along a direction in "
                    "which a circle, an ellipse or the surface trimmed closes, on which Open CASCADE's reader never "
                    "ends a line or crashes at a plane, whether a shape holds them or not (the other numbers of its "
                    "2D curves, curves, surfaces and shapes cost the shapes that need them);",
                    shown(largestSize), number(farthestPosition)),
        fmt::format("a BREP file with an edge that goes round a 2D curve or surface that closes on itself more than {} "
                    "more along the 2D curve than along its curve in space, which the mesher takes ever longer over.",
                    shown(brepTurns)),
    };
}

// Words as Markdown wraps them under a bullet: the first line after "- ", the rest beneath its text.
void wrap(std::ostringstream& out, const std::string& text, std::size_t indent)
{
    // The width counts bytes, the indent included. The unbroken mark is one byte, like the space
    // that replaces it later, so the lines keep their measured length.
    constexpr std::size_t width = 120;
    std::istringstream words(text);
    std::string word;
    std::size_t column = 0;
    while (words >> word) {
        // Column 0 occurs only before the first word, since any word written leaves it above the
        // indent and the two characters of the bullet.
        if (column == 0) {
            out << std::string(indent, ' ') << "- " << word;
            column = indent + 2 + word.size();
        } else if (column + 1 + word.size() > width) {
            // The extra 1 in the test is the space before the word: at column 118 a word of one
            // character still fits, ending at 120, and one of two starts a new line. A word longer
            // than a whole line is not split but runs past the width.
            out << '\n' << std::string(indent + 2, ' ') << word;
            column = indent + 2 + word.size();
        } else {
            out << ' ' << word;
            column += 1 + word.size();
        }
    }
    // Ends the bullet's last line, so that the next call can start its own at the margin.
    out << '\n';
}

std::string withSpaces(std::string text)
{
    // The text is a copy of the caller's, changed in place and returned.
    std::ranges::replace(text, unbroken, ' ');
    return text;
}

} // namespace

std::span<const ReadingLimit* const> readingLimits()
{
    // The span only points at the table, which lives as long as the program, so callers may keep
    // it.
    return table;
}

std::string refusalsInMarkdown()
{
    std::ostringstream out;
    for (const std::string& refusal : refusals())
        wrap(out, refusal, 0);
    // This has to come after the loop has wrapped each sentence, as the marks are what keeps
    // figures whole until then.
    return withSpaces(out.str());
}

} // namespace kvr::zolt::host
