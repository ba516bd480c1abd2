#include "host/geometry/kernel/brepscan.h"

#include "host/geometry/basics.h"
#include "host/geometry/kernel/values.h"
#include "host/support/readinglimits.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace kvr::zolt::host::kernel {
namespace {

constexpr const char* damaged = "the BREP file is damaged or incomplete";

// Measured in readinglimits.h, as are the bounds on locations and the reader's buffers below.
constexpr int deepestGeometry = limits::brepGeometryDepth.as<int>("levels");
// This scan composes the chains of placements as the reader does, so that its own time grows as the reader's.
constexpr std::int64_t longestLocation = limits::brepLocationChain.as<std::int64_t>("placements");
constexpr std::int64_t mostLocationWork = limits::brepLocationWork.as<std::int64_t>("placements");
constexpr std::size_t mostRememberedPowers = 100'000;

// What the reader's buffers take of a word, of a real, of a line before the shapes and of a line of a face. A longer
// word would overrun its buffer; of a line it reads up to so many characters and the new line after them, and gives
// up on a longer one.
constexpr std::size_t longestWord = limits::brepWord.as<std::size_t>("characters");
constexpr std::size_t longestReal = 255;
constexpr std::size_t longestLine = limits::brepLine.as<std::size_t>("characters");
constexpr std::size_t longestFaceLine = limits::brepFaceLine.as<std::size_t>("characters");

// What real files spend on a number, with its separator, at the least.
constexpr std::size_t bytesPerValue = 8;

// BREP files are in millimetres.
constexpr double millimetres = 1;

constexpr std::array<std::string_view, 3> versions{
    "CASCADE Topology V1, (c) Matra-Datavision",
    "CASCADE Topology V2, (c) Matra-Datavision",
    "CASCADE Topology V3, (c) Open Cascade",
};

[[noreturn]] void refuse(const std::string& reason)
{
    throw GeometryError(reason);
}

// Where the text stops making sense to the reader: nothing after it is read.
struct Unreadable
{};

[[noreturn]] void stop()
{
    throw Unreadable{};
}

// The white space of the C locale: a blank, or a tab, new line, vertical tab, form feed or carriage return.
bool isSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The reader's strtod, in the C locale whatever the program's: hexadecimal digits, "inf" and "nan" included.
double strtodInC(std::string_view word)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const std::string text(word);
    return cLocale ? strtod_l(text.c_str(), nullptr, cLocale) : std::strtod(text.c_str(), nullptr);
}

// What the reader makes of a word where it reads a real: as much of its start as makes a number, so that "abc" is 0,
// "1e400" is infinite and "nan" is not a number. from_chars reads the common words fast and alike; it takes no
// leading '+' nor hexadecimal digits, and leaves a value out of range unset, which strtod then reads.
double realOf(std::string_view word)
{
    double value = 0;
    const char* const end = word.data() + word.size();
    const auto [stopped, error] = std::from_chars(word.data(), end, value);
    if (error == std::errc() && (stopped == end || (*stopped != 'x' && *stopped != 'X')))
        return value;
    return strtodInC(word);
}

// Reads the text as the reader's stream does: words end at white space, an integer ends at its last digit.
class Lexer
{
public:
    explicit Lexer(std::string_view text) : m_text(text) {}

    std::size_t left() const { return m_text.size() - m_at; }
    std::size_t at() const { return m_at; }
    bool atEnd() const { return m_at >= m_text.size(); }

    std::string_view word()
    {
        skipSpace();
        const std::size_t start = m_at;
        while (m_at < m_text.size() && !isSpace(m_text[m_at]))
            ++m_at;
        if (m_at == start || m_at - start > longestWord)
            stop();
        return m_text.substr(start, m_at - start);
    }

    // A real number is one word to the reader, whatever it holds, of up to 255 characters: it leaves the rest of a
    // longer one for the next word.
    double real()
    {
        skipSpace();
        const std::size_t start = m_at;
        while (m_at < m_text.size() && !isSpace(m_text[m_at]) && m_at - start < longestReal)
            ++m_at;
        if (m_at == start)
            stop();
        return realOf(m_text.substr(start, m_at - start));
    }

    int integer()
    {
        skipSpace();
        return integerAt(m_at);
    }

    // An integer as the stream reads the last one that the reader reads, where its failing stops nothing after it:
    // none where the text ends first; 0 where the word does not start with digits, after a sign; and the bound of an
    // int where it is beyond that.
    std::optional<int> lastInteger()
    {
        skipSpace();
        if (atEnd())
            return std::nullopt;
        const bool negative = m_text[m_at] == '-';
        if (m_text[m_at] == '-' || m_text[m_at] == '+')
            ++m_at;
        constexpr std::int64_t beyond = std::int64_t{std::numeric_limits<int>::max()} + 1;
        std::int64_t value = 0;
        for (; m_at < m_text.size() && isDigit(m_text[m_at]); ++m_at)
            value = std::min(value * 10 + (m_text[m_at] - '0'), beyond);
        value = negative ? -value : value;
        return static_cast<int>(
            std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }

    std::string_view line()
    {
        const std::size_t start = m_at;
        while (m_at < m_text.size() && m_text[m_at] != '\n')
            ++m_at;
        const std::string_view line = m_text.substr(start, m_at - start);
        if (m_at < m_text.size())
            ++m_at;
        else if (line.empty())
            stop();
        return line;
    }

private:
    void skipSpace()
    {
        while (m_at < m_text.size() && isSpace(m_text[m_at]))
            ++m_at;
    }

    int integerAt(std::size_t& at) const
    {
        const std::string_view rest = m_text.substr(at);
        std::size_t used = 0;
        const int value = integerIn(rest, used);
        at += used;
        return value;
    }

    static int integerIn(std::string_view text, std::size_t& at)
    {
        const bool negative = at < text.size() && text[at] == '-';
        if (at < text.size() && (text[at] == '-' || text[at] == '+'))
            ++at;
        const std::size_t first = at;
        std::int64_t value = 0;
        for (; at < text.size() && isDigit(text[at]); ++at) {
            value = value * 10 + (text[at] - '0');
            if (value > std::numeric_limits<int>::max() + std::int64_t{1})
                stop();
        }
        if (at == first)
            stop();
        value = negative ? -value : value;
        if (value > std::numeric_limits<int>::max())
            stop();
        return static_cast<int>(value);
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

// The tables of the file, in the order the reader reads them, and what their entries are called in a refusal.
enum class Section : std::uint8_t
{
    Location,
    Curve2d,
    Curve,
    Polygon3d,
    PolygonOnTriangulation,
    Surface,
    Triangulation,
    Shape,
};

constexpr std::array<std::string_view, 8> entryNames{
    "location", "2D curve", "curve", "3D polygon", "triangulation polygon", "surface", "triangulation", "shape",
};

// What a real of the file stands for, and so which bound holds for it.
enum class Role : std::uint8_t
{
    Coordinate,
    // A component of a direction or normal, which the reader normalises: beyond the size of any coordinate, its square
    // no longer adds up to a length.
    Direction,
    Normal,
    Radius,
    SemiAxis,
    FocalLength,
    SemiAngle,
    Offset,
    Knot,
    Weight,
    Parameter,
    // A bound of a trimmed curve or surface, which the reader cannot build from a number that is not one.
    Trim,
    Tolerance,
    Deflection,
    MatrixEntry,
};

struct RoleRule
{
    Measure measure;
    std::string_view what;
};

RoleRule ruleOf(Role role)
{
    switch (role) {
    case Role::Coordinate:
        return {Measure::Position, "coordinate"};
    case Role::Direction:
        return {Measure::Position, "direction"};
    case Role::Normal:
        return {Measure::Position, "normal"};
    case Role::Radius:
        return {Measure::Size, "radius"};
    case Role::SemiAxis:
        return {Measure::Size, "semi-axis"};
    case Role::FocalLength:
        return {Measure::Size, "focal length"};
    case Role::SemiAngle:
        return {Measure::Parameter, "semi-angle"};
    case Role::Offset:
        return {Measure::Size, "distance from its basis"};
    case Role::Knot:
        return {Measure::Parameter, "knot"};
    case Role::Weight:
        return {Measure::Parameter, "weight"};
    case Role::Parameter:
    case Role::Trim:
        return {Measure::Parameter, "parameter"};
    case Role::Tolerance:
        return {Measure::Tolerance, "tolerance"};
    case Role::Deflection:
        return {Measure::Tolerance, "deflection"};
    case Role::MatrixEntry:
        return {Measure::Parameter, "matrix entry"};
    }
    return {Measure::Parameter, "number"};
}

std::string nameOf(Section section, int entry)
{
    return fmt::format("{} {}", entryNames[static_cast<std::size_t>(section)], entry);
}

// The one rule for numbers, naming the entry only for a number that it refuses: a name for each of a file's
// hundreds of thousands of numbers would cost more than the whole look.
void checkIn(double value, Measure measure, std::string_view what, Section section, int entry)
{
    try {
        checkValue(value, millimetres, measure, {}, what);
    } catch (const GeometryError&) {
        checkValue(value, millimetres, measure, nameOf(section, entry), what);
        throw;
    }
}

// A count the file declares, and the room it had left for the words of its entries.
struct Declaration
{
    const char* what;
    std::int64_t count;
    std::int64_t wordsEach;
    std::int64_t room; // words of a character and a separator each
};

struct Value
{
    double value;
    int entry;
    Section section;
    Role role;
};

struct LocationEntry
{
    int kind;  // 1 elementary, 2 composite, else what the last one composed
    int first; // of its matrix, or of its factors
    int factors;
};

// Everything about a BREP file that its checks need, read in one pass over its text.
struct BrepTable
{
    int format = 0;
    bool complete = true;
    std::vector<Declaration> declarations;
    std::vector<Value> values;
    std::vector<LocationEntry> locations;
    std::vector<std::array<double, 9>> matrices;     // of elementary locations, row by row
    std::vector<std::array<double, 3>> translations; // of elementary locations
    std::vector<std::pair<int, int>> factors;        // of composite locations: location and power
    std::array<std::vector<int>, 3> depths;          // of each 2D curve, curve and surface
    BrepGeometryUse use;
    int shapeCount = 0;
    std::vector<int> oddlyOriented; // the shapes that name a sub-shape by an orientation that the reader does not know
    std::size_t rootLocationAt = std::string_view::npos; // in the text after the version line
    int rootLocation = 0;
};

std::size_t depthsOf(Section section)
{
    return section == Section::Curve2d ? 0 : section == Section::Curve ? 1 : 2;
}

// Reads the sections of the file into its table as the reader reads them, word for word, and stops where the reader
// could not go on.
class TableReader
{
public:
    TableReader(std::string_view text, BrepTable& table) : m_lexer(text), m_table(table)
    {
        // Real files hold a number in every ten bytes or so: growing the table by doubling would copy it as often.
        m_table.values.reserve(text.size() / bytesPerValue);
    }

    void read()
    {
        readLocations();
        readSection(Section::Curve2d, "Curve2ds", "2D curves", 5, [&] { readGeometry([&] { readCurve(2, 0); }); });
        readSection(Section::Curve, "Curves", "curves", 7, [&] { readGeometry([&] { readCurve(3, 0); }); });
        readSection(
            Section::Polygon3d, "Polygon3D", "3D polygons", 3, [&] { readPolygon3D(); }, Heading::Within);
        readSection(
            Section::PolygonOnTriangulation, "PolygonOnTriangulations", "polygons on triangulations", 4,
            [&] { readPolygonOnTriangulation(); }, Heading::Within);
        readSection(Section::Surface, "Surfaces", "surfaces", 13, [&] { readGeometry([&] { readSurface(); }); });
        readSection(
            Section::Triangulation, "Triangulations", "triangulations", 4, [&] { readTriangulation(); },
            Heading::Within);
        readShapes();
    }

private:
    // The reader takes a table only under its heading: a word that is its name or, for the polygons and triangulations,
    // one that holds it. Any other word it takes for the heading of an empty table, and goes on after it.
    enum class Heading : std::uint8_t
    {
        Whole,
        Within,
    };

    bool heading(std::string_view name, Heading rule = Heading::Whole)
    {
        const std::string_view word = m_lexer.word();
        return rule == Heading::Whole ? word == name : word.find(name) != std::string_view::npos;
    }

    // Each entry needs at least this many words, and each word a character and a separator.
    std::int64_t declare(const char* what, std::int64_t count, std::int64_t wordsEach)
    {
        if (count < 0)
            stop();
        const auto room = (static_cast<std::int64_t>(m_lexer.left()) + 1) / 2;
        m_table.declarations.push_back({what, count, wordsEach, room});
        if (count > room / wordsEach)
            stop();
        return count;
    }

    // The count of a table: the reader reads no entry for one below 1.
    int countOf(const char* what, int wordsEach)
    {
        return static_cast<int>(declare(what, std::max(m_lexer.integer(), 0), wordsEach));
    }

    template <class Read>
    int readSection(Section section, std::string_view name, const char* what, int wordsEach, Read read,
                    Heading rule = Heading::Whole)
    {
        if (!heading(name, rule))
            return 0;
        const int count = countOf(what, wordsEach);
        m_section = section;
        for (m_entry = 1; m_entry <= count; ++m_entry)
            read();
        return count;
    }

    bool flag() { return m_lexer.integer() != 0; }

    double value(Role role)
    {
        const double read = m_lexer.real();
        m_table.values.push_back({read, m_entry, m_section, role});
        return read;
    }

    void values(Role role, std::int64_t count)
    {
        for (std::int64_t i = 0; i < count; ++i)
            value(role);
    }

    void point(int dimension) { values(Role::Coordinate, dimension); }

    // An origin and the directions of its axes: two in the plane, three in space.
    // The reader gives up on a curve or surface where it reads a direction of no length, at every level of it, and
    // takes the words after that direction for the next entries.
    struct Abandoned
    {};

    void direction(int dimension)
    {
        double squares = 0;
        for (int i = 0; i < dimension; ++i) {
            const double component = value(Role::Direction);
            squares += component * component;
        }
        if (std::sqrt(squares) <= std::numeric_limits<double>::min())
            throw Abandoned{};
    }

    // A curve or surface, and how deep the reader recursed for it, however far it read it.
    template <class Read>
    void readGeometry(Read read)
    {
        m_levels = 0;
        try {
            read();
        } catch (const Abandoned&) {
        }
        m_table.depths[depthsOf(m_section)].push_back(m_levels);
    }

    void axes(int dimension)
    {
        point(dimension);
        for (int axis = 0; axis < dimension; ++axis)
            direction(dimension);
    }

    // An index of an entry of another table. The reader takes one that names no curve, surface, polygon or location for
    // none (no location being the identity); it looks up a triangulation that a face holds alone, and fails where it
    // finds none.
    void index() { m_lexer.integer(); }

    // An index of a 2D curve, curve or surface, which the shape that names it uses; one that names none, none.
    void uses(Section table)
    {
        const int number = m_lexer.integer();
        const std::size_t entries = m_table.depths[depthsOf(table)].size();
        if (number <= 0 || static_cast<std::size_t>(number) > entries)
            return;
        std::vector<bool>& named = m_table.use.named[depthsOf(table)];
        named.resize(entries);
        named[static_cast<std::size_t>(number) - 1] = true;
    }

    void location() { index(); }

    void readLocations()
    {
        if (!heading("Locations"))
            return;
        const int count = countOf("locations", 2);
        m_section = Section::Location;
        for (m_entry = 1; m_entry <= count; ++m_entry) {
            const int kind = m_lexer.integer();
            LocationEntry entry{kind, 0, 0};
            if (kind == 1) {
                entry.first = static_cast<int>(m_table.matrices.size());
                std::array<double, 9>& matrix = m_table.matrices.emplace_back();
                std::array<double, 3>& translation = m_table.translations.emplace_back();
                for (int row = 0; row < 3; ++row) {
                    for (int column = 0; column < 3; ++column)
                        matrix[3 * row + column] = value(Role::MatrixEntry);
                    translation[row] = value(Role::Coordinate);
                }
            } else if (kind == 2) {
                entry.first = static_cast<int>(m_table.factors.size());
                for (int base = m_lexer.integer(); base != 0; base = m_lexer.integer())
                    m_table.factors.emplace_back(base, m_lexer.integer());
                entry.factors = static_cast<int>(m_table.factors.size()) - entry.first;
            }
            m_table.locations.push_back(entry);
        }
    }

    static constexpr std::size_t noTrims = std::numeric_limits<std::size_t>::max();

    // A trimmed or offset curve holds the curve that it trims or offsets, to any depth. Gives the depth reached.
    int readCurve(int dimension, int depth)
    {
        // Where the bounds of a trimmed curve stand among the values, until the kind of its basis is read.
        std::size_t trims = noTrims;
        for (;; ++depth) {
            m_levels = depth;
            const int kind = m_lexer.integer();
            // The reader trims a circle or an ellipse, which close, at any bound, and what such a bound costs the
            // shapes is judged as it was built.
            if (trims != noTrims && (kind == 2 || kind == 3)) {
                for (std::size_t trim = trims; trim < m_table.values.size(); ++trim)
                    m_table.values[trim].role = Role::Parameter;
            }
            trims = noTrims;
            switch (kind) {
            case 1: // line
                point(dimension);
                direction(dimension);
                return depth;
            case 2: // circle
                axes(dimension);
                value(Role::Radius);
                return depth;
            case 3: // ellipse
            case 5: // hyperbola
                axes(dimension);
                values(Role::SemiAxis, 2);
                return depth;
            case 4: // parabola
                axes(dimension);
                value(Role::FocalLength);
                return depth;
            case 6:
                readBezierCurve(dimension);
                return depth;
            case 7:
                readBSplineCurve(dimension);
                return depth;
            case 8: // trimmed
                trims = m_table.values.size();
                values(Role::Trim, 2);
                break;
            case 9: // offset, along a direction in space
                value(Role::Offset);
                if (dimension == 3)
                    direction(3);
                break;
            default: // the reader reads nothing more of a kind that it does not know, and keeps no curve for it
                return depth;
            }
        }
    }

    void poles(std::int64_t count, bool rational, int dimension)
    {
        for (std::int64_t i = 0; i < count; ++i) {
            point(dimension);
            if (rational)
                value(Role::Weight);
        }
    }

    // Each knot has its multiplicity, an integer.
    void knots(std::int64_t count)
    {
        for (std::int64_t i = 0; i < count; ++i) {
            value(Role::Knot);
            m_lexer.integer();
        }
    }

    // The reader makes the array of each list of a curve or surface before it reads the list, and gives up where the
    // list would have no entry.
    static void expectEntries(std::int64_t count)
    {
        if (count < 1)
            throw Abandoned{};
    }

    void readBezierCurve(int dimension)
    {
        const bool rational = flag();
        const std::int64_t count = std::int64_t{m_lexer.integer()} + 1;
        expectEntries(count);
        poles(declare("poles", count, dimension + rational), rational, dimension);
    }

    void readBSplineCurve(int dimension)
    {
        const bool rational = flag();
        flag();            // periodic
        m_lexer.integer(); // degree
        const int poleCount = m_lexer.integer();
        const int knotCount = m_lexer.integer();
        expectEntries(poleCount);
        poles(declare("poles", poleCount, dimension + rational), rational, dimension);
        expectEntries(knotCount);
        knots(declare("knots", knotCount, 2));
    }

    // An extruded or revolved surface holds a curve, and a trimmed or offset one a surface, to any depth.
    int readSurface()
    {
        // Where the bounds of a trimmed surface stand among the values, until the kind of its basis is read.
        std::size_t trims = noTrims;
        for (int depth = 0;; ++depth) {
            m_levels = depth;
            const int kind = m_lexer.integer();
            // The reader trims a surface at any bound along a direction in which it closes: a cylinder, cone,
            // sphere, torus or surface of revolution round its axis, and a torus round its tube too.
            if (trims != noTrims) {
                const bool roundAxis = kind == 2 || kind == 3 || kind == 4 || kind == 5 || kind == 7;
                for (std::size_t trim = trims; trim < m_table.values.size(); ++trim) {
                    if (trim - trims < 2 ? roundAxis : kind == 5)
                        m_table.values[trim].role = Role::Parameter;
                }
            }
            trims = noTrims;
            switch (kind) {
            case 1: // plane
                axes(3);
                return depth;
            case 2: // cylinder
            case 4: // sphere
                axes(3);
                value(Role::Radius);
                return depth;
            case 3: // cone
                axes(3);
                value(Role::Radius);
                value(Role::SemiAngle);
                return depth;
            case 5: // torus
                axes(3);
                values(Role::Radius, 2);
                return depth;
            case 6: // extrusion
                direction(3);
                return readCurve(3, depth + 1);
            case 7: // revolution
                point(3);
                direction(3);
                return readCurve(3, depth + 1);
            case 8:
                readBezierSurface();
                return depth;
            case 9:
                readBSplineSurface();
                return depth;
            case 10: // trimmed
                trims = m_table.values.size();
                values(Role::Trim, 4);
                break;
            case 11: // offset
                value(Role::Offset);
                break;
            default: // nor of a surface
                return depth;
            }
        }
    }

    void readBezierSurface()
    {
        const bool uRational = flag();
        const bool rational = flag() || uRational;
        const std::int64_t rows = std::int64_t{m_lexer.integer()} + 1;
        const std::int64_t columns = std::int64_t{m_lexer.integer()} + 1;
        expectEntries(rows);
        expectEntries(columns);
        poles(declare("poles", rows * columns, 3 + rational), rational, 3);
    }

    void readBSplineSurface()
    {
        const bool uRational = flag();
        const bool rational = flag() || uRational;
        flag();            // periodic in u
        flag();            // periodic in v
        m_lexer.integer(); // degree in u
        m_lexer.integer(); // degree in v
        const std::int64_t rows = m_lexer.integer();
        const std::int64_t columns = m_lexer.integer();
        const int uKnots = m_lexer.integer();
        const int vKnots = m_lexer.integer();
        expectEntries(rows);
        expectEntries(columns);
        poles(declare("poles", rows * columns, 3 + rational), rational, 3);
        for (const int count : {uKnots, vKnots}) {
            expectEntries(count);
            knots(declare("knots", count, 2));
        }
    }

    void readPolygon3D()
    {
        const int nodes = m_lexer.integer();
        const bool parameters = flag();
        declare("polygon nodes", nodes, 3 + parameters);
        value(Role::Deflection);
        for (int i = 0; i < nodes; ++i)
            point(3);
        if (parameters)
            values(Role::Parameter, nodes);
    }

    void readPolygonOnTriangulation()
    {
        const int nodes = static_cast<int>(declare("polygon nodes", m_lexer.integer(), 1));
        for (int i = 0; i < nodes; ++i)
            m_lexer.integer();
        m_lexer.word(); // "p", which the reader does not look at
        value(Role::Deflection);
        if (flag())
            values(Role::Parameter, declare("polygon parameters", nodes, 1));
    }

    void readTriangulation()
    {
        const int nodes = m_lexer.integer();
        const int triangles = m_lexer.integer();
        const bool uv = flag();
        const bool normals = m_table.format >= 3 && flag();
        value(Role::Deflection);
        declare("triangulation nodes", nodes, 3 + (uv ? 2 : 0) + (normals ? 3 : 0));
        declare("triangles", triangles, 3);
        for (int i = 0; i < nodes; ++i)
            point(3);
        if (uv)
            values(Role::Parameter, std::int64_t{nodes} * 2);
        for (std::int64_t i = 0; i < std::int64_t{triangles} * 3; ++i)
            m_lexer.integer();
        if (normals)
            values(Role::Normal, std::int64_t{nodes} * 3);
    }

    void readVertex()
    {
        value(Role::Tolerance);
        point(3);
        for (;;) {
            value(Role::Parameter);
            const int kind = m_lexer.integer();
            if (kind == 1) {
                uses(Section::Curve);
            } else if (kind == 2) {
                uses(Section::Curve2d);
                uses(Section::Surface);
            } else if (kind == 3) {
                value(Role::Parameter);
                uses(Section::Surface);
            }
            if (kind <= 0)
                return;
            location();
        }
    }

    void readEdge()
    {
        value(Role::Tolerance);
        flag(); // same parameter
        flag(); // same range
        flag(); // degenerate
        for (;;) {
            const int kind = m_lexer.integer();
            switch (kind) {
            case 1: // 3D curve
                uses(Section::Curve);
                location();
                values(Role::Parameter, 2);
                break;
            case 2:   // curve on a surface
            case 3: { // on both sides of a seam
                const bool seam = kind == 3;
                uses(Section::Curve2d);
                if (seam) {
                    uses(Section::Curve2d);
                    m_lexer.word(); // continuity
                }
                uses(Section::Surface);
                location();
                // The range, and in the second format the ends on the surface too.
                values(Role::Parameter, m_table.format == 2 ? 6 : 2);
                break;
            }
            case 4: // continuity across the edge
                m_lexer.word();
                uses(Section::Surface);
                location();
                uses(Section::Surface);
                location();
                break;
            case 5: // 3D polygon
                index();
                location();
                break;
            case 6:   // polygon on a triangulation
            case 7: { // on both sides of a seam
                index();
                if (kind == 7)
                    index();
                index();
                location();
                break;
            }
            default: // nothing more for a kind that the reader does not know, and the end for one below 1
                if (kind <= 0)
                    return;
            }
        }
    }

    // A face holds a surface and then, on the next line, may name a triangulation; or it holds a triangulation alone.
    void readFace()
    {
        constexpr int triangulationOnly = 2;
        const int kind = m_lexer.integer();
        if (kind == triangulationOnly)
            return index();
        if (kind == 0 || kind == 1) {
            value(Role::Tolerance);
            uses(Section::Surface);
            location();
        }
        // The reader takes the rest of the line, and the next one names the triangulation if it starts with 2; a number
        // there that names none it passes over.
        const std::string_view rest = m_lexer.line();
        const std::string_view next = m_lexer.line();
        if (rest.size() > longestFaceLine || next.size() > longestFaceLine)
            stop();
    }

    // A sub-shape as a shape names it: a word of its orientation and its distance from the end of the table, with its
    // location; a word that starts with '*' ends the list. The reader looks each up as it reads it. It knows the
    // orientations + - i e by their first letter, and leaves a sub-shape named by any other as it made it: forward.
    bool readMember()
    {
        const char orientation = m_lexer.word().front();
        if (orientation == '*')
            return false;
        if (orientation != '+' && orientation != '-' && orientation != 'i' && orientation != 'e' &&
            (m_table.oddlyOriented.empty() || m_table.oddlyOriented.back() != m_entry))
            m_table.oddlyOriented.push_back(m_entry);
        m_lexer.integer();
        return true;
    }

    // The shape that the file holds, named as a sub-shape is, which the reader reads only after one shape or more.
    // Its location is the last word that the reader reads, and a stream that fails there spoils nothing after it.
    void readRoot()
    {
        if (m_lexer.word().front() == '*')
            return;
        m_table.rootLocationAt = m_lexer.at();
        m_table.rootLocation = m_lexer.lastInteger().value_or(0);
    }

    // The reader knows a vertex, an edge and a face by the first letter of its word, and takes a word of any other for
    // a shape that holds others alone: "Wi", "Sh", "So", "CS" (which it writes for a compsolid), "Co" or any other.
    void readShapes()
    {
        if (!heading("TShapes"))
            return;
        m_table.shapeCount = countOf("shapes", 3);
        m_section = Section::Shape;
        for (m_entry = 1; m_entry <= m_table.shapeCount; ++m_entry) {
            const char kind = m_lexer.word().front();
            if (kind == 'V')
                readVertex();
            else if (kind == 'E')
                readEdge();
            else if (kind == 'F')
                readFace();
            m_lexer.word(); // flags
            while (readMember()) {
            }
        }
        if (m_table.shapeCount > 0)
            readRoot();
    }

    Lexer m_lexer;
    BrepTable& m_table;
    Section m_section = Section::Location;
    int m_entry = 0;
    int m_levels = 0; // of the curve or surface being read
};

// The reader skips lines up to one that names a version of the format it knows, and ends without a shape if none does.
int formatOf(Lexer& lexer)
{
    while (!lexer.atEnd()) {
        std::string_view line = lexer.line();
        if (line.size() > longestLine)
            stop();
        // It compares the line as a C string, up to a nul, with the carriage returns at its end taken off but its
        // first.
        line = line.substr(0, line.find('\0'));
        while (line.size() > 1 && line.back() == '\r')
            line.remove_suffix(1);
        if (const auto known = std::ranges::find(versions, line); known != versions.end())
            return static_cast<int>(known - versions.begin()) + 1;
    }
    return 0;
}

std::optional<BrepTable> tableOf(std::string_view text)
{
    BrepTable table;
    Lexer header(text);
    try {
        table.format = formatOf(header);
    } catch (const Unreadable&) {
        refuse(damaged);
    }
    if (table.format == 0)
        return std::nullopt;
    const std::size_t tablesAt = text.size() - header.left();
    try {
        TableReader(text.substr(tablesAt), table).read();
    } catch (const Unreadable&) {
        table.complete = false;
    }
    if (table.rootLocationAt != std::string_view::npos)
        table.rootLocationAt += tablesAt;
    return table;
}

// A placement as the reader keeps it: a point x goes to scale * rotation * x + translation, with the rotation
// orthonormal and the scale of the sign of the matrix's determinant.
struct Placement
{
    double scale = 1;
    std::array<double, 9> rotation{1, 0, 0, 0, 1, 0, 0, 0, 1}; // row by row
    std::array<double, 3> translation{};
};

std::array<double, 3> rotated(const std::array<double, 9>& m, const std::array<double, 3>& v)
{
    return {m[0] * v[0] + m[1] * v[1] + m[2] * v[2], m[3] * v[0] + m[4] * v[1] + m[5] * v[2],
            m[6] * v[0] + m[7] * v[1] + m[8] * v[2]};
}

// The placement that applies `second` first, then `first`.
Placement operator*(const Placement& first, const Placement& second)
{
    Placement result;
    result.scale = first.scale * second.scale;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            double sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += first.rotation[3 * row + k] * second.rotation[3 * k + column];
            result.rotation[3 * row + column] = sum;
        }
    }
    const std::array<double, 3> moved = rotated(first.rotation, second.translation);
    for (int axis = 0; axis < 3; ++axis)
        result.translation[axis] = first.scale * moved[axis] + first.translation[axis];
    return result;
}

Placement inverse(const Placement& placement)
{
    Placement result;
    result.scale = 1 / placement.scale;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            result.rotation[3 * row + column] = placement.rotation[3 * column + row];
    }
    const std::array<double, 3> back = rotated(result.rotation, placement.translation);
    for (int axis = 0; axis < 3; ++axis)
        result.translation[axis] = -result.scale * back[axis];
    return result;
}

// By repeated squaring, as the reader does: a power of 2^31 takes 31 squares, and a rotation that brings a shift back
// after a few turns cancels it here as it does there.
Placement raised(const Placement& placement, std::int64_t power)
{
    Placement square = power < 0 ? inverse(placement) : placement;
    Placement result;
    for (std::uint64_t left = static_cast<std::uint64_t>(std::abs(power)); left != 0; left /= 2) {
        if (left % 2 == 1)
            result = result * square;
        if (left > 1)
            square = square * square;
    }
    return result;
}

// Three vectors of m, each taken `stride` apart, made orthonormal one after the other.
void orthonormalise(std::array<double, 9>& m, int stride, int step)
{
    const auto at = [&](int vector, int component) -> double& { return m[vector * step + component * stride]; };
    for (int vector = 0; vector < 3; ++vector) {
        for (int before = 0; before < vector; ++before) {
            double dot = 0;
            for (int i = 0; i < 3; ++i)
                dot += at(vector, i) * at(before, i);
            for (int i = 0; i < 3; ++i)
                at(vector, i) -= dot * at(before, i);
        }
        const double length = std::hypot(at(vector, 0), at(vector, 1), at(vector, 2));
        for (int i = 0; i < 3; ++i)
            at(vector, i) /= length;
    }
}

// The reader divides a placement's matrix by the cube root of its determinant, keeps that root as its scale, and makes
// what is left orthonormal, its columns and then its rows.
Placement placementOf(const std::array<double, 9>& matrix, const std::array<double, 3>& translation)
{
    const std::array<double, 9>& m = matrix;
    const double determinant =
        m[0] * (m[4] * m[8] - m[7] * m[5]) - m[1] * (m[3] * m[8] - m[6] * m[5]) + m[2] * (m[3] * m[7] - m[6] * m[4]);
    Placement placement{std::cbrt(determinant), matrix, translation};
    // The reader refuses a placement of no volume when it reads it.
    if (placement.scale == 0)
        return {};
    for (double& entry : placement.rotation)
        entry /= placement.scale;
    orthonormalise(placement.rotation, 3, 1); // columns
    orthonormalise(placement.rotation, 1, 3); // rows
    return placement;
}

// The locations as the reader composes them. A location is a chain of elementary placements raised to powers; the
// reader multiplies chains by copying one of them, raises a chain to a power by multiplying it that many times, and
// keeps each distinct location once. The same is done here on plain arrays, with the reader's costs counted, and with
// the scale that each placement brings, which powers multiply as often. Where a location ends up, the reader works out
// from its chain, each placement raised to its power; so does this, for the locations that it composes.
class Locations
{
public:
    struct Item
    {
        int datum;
        int power;
        bool operator==(const Item&) const = default;
    };
    // From the far end of the chain to its head.
    using Chain = std::vector<Item>;

    int count() const { return static_cast<int>(m_chains.size()); }

    void addElementary(double scale, const Placement& placement)
    {
        m_logScales.push_back(std::log(scale));
        m_placements.push_back(placement);
        add({{static_cast<int>(m_logScales.size()) - 1, 1}});
    }

    void addComposite(std::span<const std::pair<int, int>> factors)
    {
        Chain composed;
        for (const auto& [index, power] : factors) {
            if (index < 1 || index > count())
                refuse(damaged);
            const Chain& base = m_chains[index - 1];
            // Each of the multiplications copies the chain made so far: half the chain made, as many times as the
            // power.
            const std::int64_t times = std::abs(std::int64_t{power});
            const std::int64_t length = std::ssize(base) * times;
            if (base.size() > 1 && (length > longestLocation || length / 2 * times > mostLocationWork))
                refuse(fmt::format("the BREP file raises a composite location to the power {}", power));
            composed = product(powered(base, power), composed);
        }
        add(std::move(composed));
    }

    // What the last composition left: the reader keeps it for a location of a kind that it does not know.
    void addAgain() { add(Chain(m_last)); }

    // Of the location added last.
    double lastScale() const
    {
        double logScale = 0;
        for (const Item& item : m_last)
            logScale += item.power * m_logScales[item.datum];
        return std::exp(logScale);
    }

    // Of the location added last, as the reader finds it: from the far end of its chain to its head. Costs as much as
    // the chain did to compose, and each power its squares, as it costs the reader.
    Placement lastPlacement()
    {
        Placement placement;
        for (const Item& item : m_last)
            placement = placement * poweredItem(item);
        return placement;
    }

private:
    void add(Chain chain)
    {
        m_last = chain;
        if (chain.empty())
            return;
        charge(std::ssize(chain));
        if (std::ssize(chain) > longestLocation)
            refuse(fmt::format("a location of the BREP file chains more than {} placements", longestLocation));
        std::string key(reinterpret_cast<const char*>(chain.data()), chain.size() * sizeof(Item));
        if (m_known.try_emplace(std::move(key), count() + 1).second)
            m_chains.push_back(std::move(chain));
    }

    void charge(std::int64_t work)
    {
        m_work += work;
        if (m_work > mostLocationWork)
            refuse("the locations of the BREP file take too long to compose");
    }

    static int wrapped(std::int64_t value) { return static_cast<int>(static_cast<std::uint32_t>(value)); }

    // The other chain goes in front of this one, and powers of the same placement meet where the two join.
    Chain product(const Chain& self, const Chain& other)
    {
        if (self.empty())
            return other;
        if (other.empty())
            return self;
        charge(std::ssize(other));
        Chain result = self;
        for (const Item& item : other) {
            int power = item.power;
            if (!result.empty() && result.back().datum == item.datum) {
                power = wrapped(std::int64_t{power} + result.back().power);
                result.pop_back();
            }
            if (power != 0)
                result.push_back({item.datum, power});
        }
        return result;
    }

    Chain powered(const Chain& chain, int power)
    {
        if (chain.empty() || power == 1)
            return chain;
        if (power == 0)
            return {};
        if (chain.size() == 1)
            return {{chain.front().datum, wrapped(std::int64_t{chain.front().power} * power)}};
        if (power < 0)
            return powered(inverse(chain), wrapped(-std::int64_t{power}));
        Chain result = chain;
        for (int i = 1; i < power; ++i)
            result = product(chain, result);
        return result;
    }

    Chain inverse(const Chain& chain)
    {
        charge(std::ssize(chain));
        Chain result(chain.rbegin(), chain.rend());
        for (Item& item : result)
            item.power = wrapped(-std::int64_t{item.power});
        return result;
    }

    std::vector<Chain> m_chains;
    std::unordered_map<std::string, int> m_known;
    Placement poweredItem(const Item& item)
    {
        if (item.power == 1)
            return m_placements[item.datum];
        const std::uint64_t key =
            (std::uint64_t{static_cast<std::uint32_t>(item.datum)} << 32) | static_cast<std::uint32_t>(item.power);
        if (const auto found = m_powers.find(key); found != m_powers.end())
            return found->second;
        if (m_powers.size() >= mostRememberedPowers)
            m_powers.clear();
        return m_powers.emplace(key, raised(m_placements[item.datum], item.power)).first->second;
    }

    std::vector<double> m_logScales;     // of each elementary placement
    std::vector<Placement> m_placements; // of each elementary placement
    // Chains of real files repeat a few powers of each placement; a chain of a hostile one repeats the powers of the
    // chains it copies, so that a bound on what is kept costs nothing but the memory it saves.
    std::unordered_map<std::uint64_t, Placement> m_powers;
    Chain m_last;
    std::int64_t m_work = 0;
};

// The reader divides a placement's matrix by the cube root of its determinant, and keeps that root as its scale.
double scaleOf(const std::array<double, 9>& m)
{
    const double determinant =
        m[0] * (m[4] * m[8] - m[7] * m[5]) - m[1] * (m[3] * m[8] - m[6] * m[5]) + m[2] * (m[3] * m[7] - m[6] * m[4]);
    return std::cbrt(std::abs(determinant));
}

void checkRoom(const BrepTable& table)
{
    for (const Declaration& declared : table.declarations) {
        if (declared.count > declared.room / declared.wordsEach)
            refuse(fmt::format("the BREP file declares {} {}, more than it holds", declared.count, declared.what));
    }
}

void checkComplete(const BrepTable& table)
{
    if (!table.complete)
        refuse(damaged);
}

// The 2D curves, curves and surfaces are judged as the kernel built them, where a shape holds them, by checkBrepShapes;
// but the reader itself never ends a line trimmed at a parameter that is not a number, and crashes on a plane so
// trimmed, whether a shape names them or not, so that the bounds of what it trims must be finite before it reads
// them, but along a direction in which a circle, an ellipse or a surface closes. The numbers of the shapes, their
// points, tolerances and ranges, cost what needs them: an edge that runs along a curve without end is read without it
// (checkBrepShapes), and a vertex beyond what single precision holds is left out as it is meshed, with the faces that
// it bounds. The rest are judged as they stand.
void checkValues(const BrepTable& table)
{
    for (const Value& value : table.values) {
        const RoleRule rule = ruleOf(value.role);
        const bool built =
            value.section == Section::Curve2d || value.section == Section::Curve || value.section == Section::Surface;
        // A placement's shift need only be finite: it places its shapes as far as Open CASCADE alone places them,
        // and those that it takes beyond single precision are left out as they are meshed.
        const bool shift = value.section == Section::Location && value.role == Role::Coordinate;
        if (!built && value.section != Section::Shape)
            checkIn(value.value, shift ? Measure::Parameter : rule.measure, rule.what, value.section, value.entry);
        else if (value.role == Role::Trim)
            checkIn(value.value, Measure::Parameter, rule.what, value.section, value.entry);
    }
}

void composeLocations(const BrepTable& table)
{
    Locations locations;
    int number = 0;
    for (const LocationEntry& entry : table.locations) {
        ++number;
        if (entry.kind == 1) {
            const double scale = scaleOf(table.matrices[entry.first]);
            checkIn(scale, Measure::Size, "scale", Section::Location, number);
            locations.addElementary(scale, placementOf(table.matrices[entry.first], table.translations[entry.first]));
        } else if (entry.kind == 2) {
            locations.addComposite(std::span(table.factors).subspan(entry.first, entry.factors));
            checkIn(locations.lastScale(), Measure::Size, "scale", Section::Location, number);
            for (const double shift : locations.lastPlacement().translation)
                checkIn(shift, Measure::Parameter, "translation", Section::Location, number);
        } else {
            locations.addAgain();
        }
    }
}

void checkNesting(const BrepTable& table)
{
    for (const std::vector<int>& depths : table.depths) {
        if (std::ranges::any_of(depths, [](int depth) { return depth > deepestGeometry; }))
            refuse(fmt::format("the BREP file nests its curves and surfaces more than {} deep", deepestGeometry));
    }
}

} // namespace

BrepLook checkBrepFile(std::string_view text)
{
    std::optional<BrepTable> table = tableOf(text);
    if (!table)
        return {};
    checkRoom(*table);
    checkComplete(*table);
    checkValues(*table);
    composeLocations(*table);
    checkNesting(*table);
    table->use.known = true;
    return {std::move(table->use), std::move(table->oddlyOriented), table->rootLocationAt, table->rootLocation};
}

} // namespace kvr::zolt::host::kernel
