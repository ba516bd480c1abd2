/*
 * Reads a whole STEP file into memory, cuts it into words in one pass, and refuses it with
 * GeometryError where its records would lead the reader too deep, round in a circle or to too many
 * bodies, or where its coordinates or units are no use. The pass gathers records, their references
 * and the extent of the points; the later steps number the records, walk the graph that they form,
 * work out the length units and count repeated relationships. The order is fixed, as each step
 * reads what those before it left, and the unit check counts on the walk having ruled out cycles.
 * Records and words are views into the one text that the scanner owns. What is not refused but
 * worth telling comes back as notes.
 */
#include "host/geometry/kernel/stepscan.h"

#include "host/geometry/basics.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace kvr::zolt::host::kernel {
namespace {

// Valid shapes nest a few dozen deep through their references; the reader follows them by recursion.
constexpr std::size_t deepestReference = 1'000;
// Healing runs again at every level of a nested set, so its cost grows with the cube of their depth.
constexpr std::size_t deepestSet = 100;
// Each place where an assembly puts a part is read, described and drawn as a body of its own, at some tens of KB
// apiece: a few KB of assemblies that each hold the next twice over would ask for millions of them. A file may place
// parts this many times, or once for every so many of its bytes if that is more.
constexpr std::uint64_t mostPlacements = 10'000;
// With these figures the floor of 10,000 holds up to 640,000 bytes; a file of 6,400,000 bytes may
// place parts 100,000 times.
constexpr std::uint64_t bytesPerPlacement = 64;
// Open CASCADE works in millimetres and takes points closer than this for one: a model that a length unit brings
// within it has no extent.
constexpr double smallestExtent = 1e-7;

// Other is a character that starts no word, such as '$', or a '#' with no digit after it. It is
// handed out rather than skipped, so that it still counts as a word: it parts a reference from a
// later '=', and a '$' can be told from an empty parameter.
enum class Token
{
    End,
    Reference,
    Word,
    String,
    Number,
    Enumeration,
    Open,
    Close,
    Comma,
    Equals,
    Semicolon,
    Other
};

// The text keeps its marks: the '#' of a reference, the quotes of a string, the dots of an
// enumeration. It is a view, good for as long as the text that was lexed.
struct Lexeme
{
    Token kind = Token::End;
    std::string_view text;
};

// Compares plain ranges, so neither the locale nor the sign of char matters, and a byte beyond
// ASCII is no letter.
bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The words of the exchange structure, with comments and blanks left out.
class Lexer
{
public:
    // Keeps a view and no copy: the text must outlive the lexer and the lexemes that it gives.
    explicit Lexer(std::string_view text) : m_text(text) {}

    // Just behind the last lexeme, before the blanks that follow it. Callers cut records and
    // parameters out of the text with it.
    std::size_t offset() const { return m_at; }

    // Takes at least one character for each lexeme, so a loop over it ends whatever the text
    // holds; at the end it gives End, however often it is asked. The first character decides the
    // kind, and the rest is taken as far as it may belong.
    Lexeme next()
    {
        skipBlanks();
        if (m_at >= m_text.size())
            return {Token::End, {}};
        const std::size_t start = m_at;
        const char c = m_text[m_at++];
        switch (c) {
        case '(':
            return {Token::Open, slice(start)};
        case ')':
            return {Token::Close, slice(start)};
        case ',':
            return {Token::Comma, slice(start)};
        case '=':
            return {Token::Equals, slice(start)};
        case ';':
            return {Token::Semicolon, slice(start)};
        case '\'':
            skipQuoted();
            return {Token::String, slice(start)};
        case '"':
            // The reader takes a double quote for the start of a string only where hexadecimal digits and a closing
            // quote follow; elsewhere it skips the quote alone and reads on.
            if (!skipBinary())
                return {Token::Other, slice(start)};
            return {Token::String, slice(start)};
        case '#':
            // At least one digit is sure to follow the '#' of a Reference, which numberOfReference
            // relies on.
            if (!skipWhile(isDigit))
                return {Token::Other, slice(start)};
            return {Token::Reference, slice(start)};
        default:
            break;
        }
        // A letter after the dot tells an enumeration from a real: ".T." goes this way, ".5" falls
        // through to the numbers. This test has to come before theirs, which takes a dot too.
        if (c == '.' && m_at < m_text.size() && isLetter(m_text[m_at])) {
            skipWhile([](char d) { return isLetter(d) || isDigit(d); });
            if (m_at < m_text.size() && m_text[m_at] == '.')
                ++m_at;
            return {Token::Enumeration, slice(start)};
        }
        // Taken loosely, so that "1.5E-3" is one word, and "12abc" is too: read() later judges
        // whether the whole of it is a number.
        if (isDigit(c) || c == '+' || c == '-' || c == '.') {
            skipWhile([](char d) { return isLetter(d) || isDigit(d) || d == '.' || d == '+' || d == '-'; });
            return {Token::Number, slice(start)};
        }
        if (isLetter(c) || c == '!') {
            // The hyphen belongs to a word so that "ISO-10303-21" stays one.
            skipWhile([](char d) { return isLetter(d) || isDigit(d) || d == '-'; });
            return {Token::Word, slice(start)};
        }
        return {Token::Other, slice(start)};
    }

private:
    std::string_view slice(std::size_t start) const { return m_text.substr(start, m_at - start); }

    // Says whether it moved at all, by which the caller knows a '#' with digits from one without.
    template <class Predicate>
    bool skipWhile(Predicate belongs)
    {
        const std::size_t start = m_at;
        while (m_at < m_text.size() && belongs(m_text[m_at]))
            ++m_at;
        return m_at > start;
    }

    // Looks ahead with an index of its own and moves m_at only on success; on failure the lexer
    // goes on right after the quote. The cast matters, as isxdigit is undefined for a negative
    // char.
    bool skipBinary()
    {
        std::size_t end = m_at;
        while (end < m_text.size() && std::isxdigit(static_cast<unsigned char>(m_text[end])))
            ++end;
        if (end >= m_text.size() || m_text[end] != '"')
            return false;
        m_at = end + 1;
        return true;
    }

    // A quote written twice stands for itself. An unclosed string runs to the end.
    void skipQuoted()
    {
        // In 'it''s' the search stops at the quote after "it", finds another right behind it,
        // steps over both and goes on to the last quote, which has none behind it.
        for (;;) {
            const std::size_t end = m_text.find('\'', m_at);
            if (end == std::string_view::npos) {
                m_at = m_text.size();
                return;
            }
            m_at = end + 1;
            if (m_at >= m_text.size() || m_text[m_at] != '\'')
                return;
            ++m_at;
        }
    }

    void skipBlanks()
    {
        // Loops because blanks and comments may take turns. A comment that is not closed takes the
        // rest of the text, and next() then gives End.
        while (m_at < m_text.size()) {
            const char c = m_text[m_at];
            if (c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\v') {
                ++m_at;
            } else if (m_text.compare(m_at, 2, "/*") == 0) {
                const std::size_t end = m_text.find("*/", m_at + 2);
                m_at = end == std::string_view::npos ? m_text.size() : end + 2;
            } else {
                return;
            }
        }
    }

    std::string_view m_text;
    // Stays within the size of the text, which the substr in slice() needs.
    std::size_t m_at = 0;
};

// The kinds of record that the checks look into; a record may be several at once.
enum Kind : std::uint8_t
{
    // Each kind is a bit of its own, so that the parts of a complex record can be joined in
    // Record::kinds. That field has eight bits, and seven are taken.
    Point = 1,
    Set = 2,
    Occurrence = 4,
    ShapeRelationship = 8,
    Transformed = 16,
    LengthUnit = 32,
    UnitContext = 64,
};

// Names are compared whole and in capitals: a subtype that is not listed gets no bit unless the
// record also names one of these.
constexpr std::pair<std::string_view, Kind> kinds[]{
    {"CARTESIAN_POINT", Point},
    {"GEOMETRIC_SET", Set},
    {"GEOMETRIC_CURVE_SET", Set},
    {"NEXT_ASSEMBLY_USAGE_OCCURRENCE", Occurrence},
    {"SHAPE_REPRESENTATION_RELATIONSHIP", ShapeRelationship},
    {"REPRESENTATION_RELATIONSHIP_WITH_TRANSFORMATION", Transformed},
    {"LENGTH_UNIT", LengthUnit},
    {"GLOBAL_UNIT_ASSIGNED_CONTEXT", UnitContext},
};

// A type that is not listed gives 0, which changes nothing when it is joined to a record's kinds.
Kind kindOf(std::string_view type)
{
    for (const auto& [name, kind] : kinds) {
        if (name == type)
            return kind;
    }
    return Kind{};
}

// Where a kind of shape stands in the order in which shapes hold each other: a solid holds shells, a shell faces, down
// to the geometry. A record that refers upwards (a face whose surface is a solid) is one that the reader cannot read
// and leaves out, without following the reference; kinds not here may refer anywhere.
constexpr std::uint8_t geometryRank = 1;
// Built once, at the first call; the keys view string literals, which last as long as the program.
// Kinds that refer to their own sort share a rank, as ORIENTED_EDGE and EDGE_CURVE share 3, since
// a reference is cut only where it leads to a higher rank, not to an equal one.
const std::unordered_map<std::string_view, std::uint8_t>& ranks()
{
    static const std::unordered_map<std::string_view, std::uint8_t> ranks = [] {
        constexpr std::string_view geometry[]{"CARTESIAN_POINT",
                                              "DIRECTION",
                                              "VECTOR",
                                              "AXIS1_PLACEMENT",
                                              "AXIS2_PLACEMENT_2D",
                                              "AXIS2_PLACEMENT_3D",
                                              "LINE",
                                              "CIRCLE",
                                              "ELLIPSE",
                                              "PARABOLA",
                                              "HYPERBOLA",
                                              "POLYLINE",
                                              "BOUNDED_CURVE",
                                              "B_SPLINE_CURVE",
                                              "B_SPLINE_CURVE_WITH_KNOTS",
                                              "BEZIER_CURVE",
                                              "RATIONAL_B_SPLINE_CURVE",
                                              "TRIMMED_CURVE",
                                              "COMPOSITE_CURVE",
                                              "COMPOSITE_CURVE_SEGMENT",
                                              "SURFACE_CURVE",
                                              "SEAM_CURVE",
                                              "INTERSECTION_CURVE",
                                              "PCURVE",
                                              "OFFSET_CURVE_3D",
                                              "PLANE",
                                              "CYLINDRICAL_SURFACE",
                                              "CONICAL_SURFACE",
                                              "SPHERICAL_SURFACE",
                                              "TOROIDAL_SURFACE",
                                              "DEGENERATE_TOROIDAL_SURFACE",
                                              "SURFACE_OF_REVOLUTION",
                                              "SURFACE_OF_LINEAR_EXTRUSION",
                                              "BOUNDED_SURFACE",
                                              "B_SPLINE_SURFACE",
                                              "B_SPLINE_SURFACE_WITH_KNOTS",
                                              "BEZIER_SURFACE",
                                              "RATIONAL_B_SPLINE_SURFACE",
                                              "RECTANGULAR_TRIMMED_SURFACE",
                                              "OFFSET_SURFACE",
                                              "GEOMETRIC_SET",
                                              "GEOMETRIC_CURVE_SET"};
        std::unordered_map<std::string_view, std::uint8_t> all;
        for (const std::string_view kind : geometry)
            all.emplace(kind, geometryRank);
        constexpr std::pair<std::string_view, std::uint8_t> topology[]{
            {"VERTEX_POINT", 2},
            {"EDGE_CURVE", 3},
            {"ORIENTED_EDGE", 3},
            {"SUBEDGE", 3},
            {"EDGE_LOOP", 4},
            {"POLY_LOOP", 4},
            {"VERTEX_LOOP", 4},
            {"FACE_BOUND", 5},
            {"FACE_OUTER_BOUND", 5},
            {"ADVANCED_FACE", 6},
            {"FACE_SURFACE", 6},
            {"ORIENTED_FACE", 6},
            {"CLOSED_SHELL", 7},
            {"OPEN_SHELL", 7},
            {"ORIENTED_CLOSED_SHELL", 7},
            {"ORIENTED_OPEN_SHELL", 7},
            {"CONNECTED_FACE_SET", 7},
            {"MANIFOLD_SOLID_BREP", 8},
            {"BREP_WITH_VOIDS", 8},
            {"FACETED_BREP", 8},
            {"SHELL_BASED_SURFACE_MODEL", 8},
            {"FACE_BASED_SURFACE_MODEL", 8},
        };
        for (const auto& [kind, rank] : topology)
            all.emplace(kind, rank);
        return all;
    }();
    return ranks;
}

// The 0 for an unlisted type lies below every rank, so that in a complex record a part with a rank
// wins over one without.
std::uint8_t rankOf(std::string_view type)
{
    const auto found = ranks().find(type);
    return found == ranks().end() ? 0 : found->second;
}

// Stands for a reference that cannot be read or is not there. A record numbered so is never begun,
// so a lookup of it finds nothing, and callers may hand it on to indexOf unchecked.
constexpr std::uint64_t noRecord = std::numeric_limits<std::uint64_t>::max();

// Expects the text of a Reference lexeme and skips its '#'. Leading zeros do not count: "#007" is
// record 7. A number too large for 64 bits gives noRecord.
std::uint64_t numberOfReference(std::string_view reference)
{
    std::uint64_t number = noRecord;
    if (std::from_chars(reference.data() + 1, reference.data() + reference.size(), number).ec != std::errc{})
        return noRecord;
    return number;
}

// One record as a slice of two stores: its text views the scanner's text, and its references are a
// run in m_references.
struct Record
{
    std::uint64_t number = noRecord;
    std::string_view text; // from after its '=' to before its ';'
    // With firstReference 10 and references 3, the record's references are m_references[10] to
    // [12]. They lie together because each record is gathered to its end before the next begins.
    std::uint32_t firstReference = 0;
    std::uint32_t references = 0;
    std::uint8_t kinds = 0;
    std::uint8_t rank = 0; // none where unknown
};

std::string nameOf(std::uint64_t number)
{
    return fmt::format("record #{}", number);
}

// Overflow is kept apart from NotFinite because the coordinate check refuses the second and lets
// the first pass, while realIn turns them into infinity and NaN.
enum class Reading
{
    Finite,
    Overflow,
    NotFinite
};

// A real as the file writes it. One too large for a double is left to the check on the range of coordinates.
Reading read(std::string_view number, double& value)
{
    // STEP allows a leading plus sign, which from_chars does not take.
    const std::string_view digits = number.starts_with('+') ? number.substr(1) : number;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The number must reach to the end of the word: "12abc" stops at the 'a' and is refused.
    if (end != digits.data() + digits.size())
        return Reading::NotFinite;
    // Here from_chars leaves `value` as it was, so a caller has to set it to 0 beforehand for
    // "1E-400" to count as 0. strtod tells the two cases apart, giving 0 or something tiny for
    // that and infinity for "1E400"; it needs the copy because a view has no terminator.
    if (error == std::errc::result_out_of_range) {
        // Too small a number is as good as 0; only one too large is out of range.
        const std::string copy(digits);
        return std::isinf(std::strtod(copy.c_str(), nullptr)) ? Reading::Overflow : Reading::Finite;
    }
    // Reached by a lone "+", which leaves no digits, so that the end of the parse is the end of
    // the text as well.
    if (error != std::errc{})
        return Reading::NotFinite;
    // from_chars also takes words such as "-inf", which the lexer passes as a number.
    return std::isfinite(value) ? Reading::Finite : Reading::NotFinite;
}

// The top-level parameters of one partial entity of a record: the record's own, or those of a part of a complex one.
std::vector<std::string_view> parametersOf(std::string_view record, std::string_view type)
{
    // The result is empty where the type is missing or the text ends too soon, so callers test the
    // count before they index. "A('x',(1,2),#3)" gives three parameters, as the comma in the inner
    // list is deeper than `level`; "A()" gives one, which is empty. In a complex record,
    // "(A(...)B(...))", the parameters lie one parenthesis deeper, hence level 2.
    Lexer lexer(record);
    Lexeme lexeme = lexer.next();
    std::size_t level = 1;
    if (lexeme.kind == Token::Open) {
        level = 2;
        // Looks for the type at depth 1 only, so the same word within the parameters of another
        // part is passed over. Where the outer parenthesis closes first, the last lexeme is that
        // ')' and the test below returns nothing.
        for (std::size_t depth = 1; depth > 0;) {
            lexeme = lexer.next();
            if (lexeme.kind == Token::End)
                return {};
            if (lexeme.kind == Token::Open)
                ++depth;
            else if (lexeme.kind == Token::Close)
                --depth;
            else if (depth == 1 && lexeme.kind == Token::Word && lexeme.text == type)
                break;
        }
    }
    if (lexeme.kind != Token::Word || lexeme.text != type || lexer.next().kind != Token::Open)
        return {};
    std::vector<std::string_view> parameters;
    std::size_t start = lexer.offset();
    for (std::size_t depth = level;;) {
        // Where the lexeme before ended, so that a parameter leaves out the comma or parenthesis
        // that closes it.
        const std::size_t before = lexer.offset();
        lexeme = lexer.next();
        if (lexeme.kind == Token::End)
            return {};
        if (lexeme.kind == Token::Open) {
            // A nested ')' brings the depth back to `level`, and only the one that ends the list
            // brings it below. The decrement sits in the condition, after the test for Close, so
            // other lexemes leave the depth alone.
            ++depth;
        } else if (lexeme.kind == Token::Close && --depth < level) {
            parameters.push_back(record.substr(start, before - start));
            return parameters;
        } else if (lexeme.kind == Token::Comma && depth == level) {
            parameters.push_back(record.substr(start, before - start));
            start = lexer.offset();
        }
    }
}

// End is left out, so blank text gives an empty list.
std::vector<Lexeme> lexemesOf(std::string_view text)
{
    std::vector<Lexeme> lexemes;
    Lexer lexer(text);
    for (Lexeme lexeme = lexer.next(); lexeme.kind != Token::End; lexeme = lexer.next())
        lexemes.push_back(lexeme);
    return lexemes;
}

// Takes a parameter that is one reference and nothing else: "#12" gives 12, while "(#12)", "$" and
// an empty one give noRecord.
std::uint64_t referenceIn(std::string_view parameter)
{
    const std::vector<Lexeme> lexemes = lexemesOf(parameter);
    if (lexemes.size() != 1 || lexemes[0].kind != Token::Reference)
        return noRecord;
    return numberOfReference(lexemes[0].text);
}

// A plain real, or one typed as a measure: LENGTH_MEASURE(25.4).
std::optional<double> realIn(std::string_view parameter)
{
    // Has two ways to fail. A parameter of another form gives none, which leaves the unit to the
    // reader; one of the right form without a usable number gives NaN or infinity, which travels
    // on through millimetresOf to be refused in checkUnits. In LENGTH_MEASURE(25.4) the number is
    // the third of four lexemes.
    const std::vector<Lexeme> lexemes = lexemesOf(parameter);
    const bool plain = lexemes.size() == 1;
    const bool typed = lexemes.size() == 4 && lexemes[0].kind == Token::Word && lexemes[1].kind == Token::Open &&
                       lexemes[3].kind == Token::Close;
    if (!plain && !typed)
        return std::nullopt;
    const Lexeme& number = lexemes[plain ? 0 : 2];
    double value = 0;
    if (number.kind != Token::Number)
        return std::numeric_limits<double>::quiet_NaN();
    switch (read(number.text, value)) {
    case Reading::Finite:
        return value;
    case Reading::Overflow:
        return std::numeric_limits<double>::infinity();
    default:
        return std::numeric_limits<double>::quiet_NaN();
    }
}

// Meant for one scan: the records view m_text and pile up in members that nothing resets, so a
// Scanner is neither copied nor used again.
class Scanner
{
public:
    explicit Scanner(std::string text) : m_text(std::move(text)) {}

    // A result comes back only if no step throws. readRecords also leaves the extent that
    // checkUnits weighs, and walkReferences has to precede checkUnits because millimetresOf
    // follows units from one to the next.
    StepScan scan()
    {
        readRecords();
        indexRecords();
        walkReferences();
        checkUnits();
        StepScan scan;
        noteRepeatedRelationships(scan.notes);
        return scan;
    }

private:
    struct List
    {
        // Commas met so far in this open parenthesis, which is the place of the current item,
        // counted from 0: for a point, its axis.
        std::size_t commas = 0;
    };

    // One pass over the words of the file, which bounds what the reader will parse and gathers the records.
    void readRecords()
    {
        enum class Section
        {
            Outside,
            Header,
            Data
        } section = Section::Outside;
        Lexer lexer(m_text);
        // One entry for each open parenthesis, so that its size is the depth.
        std::vector<List> lists;
        // The reference just read, in case an '=' follows and makes it the number of a new record;
        // `pendingAt` is where it starts in the text.
        std::uint64_t pending = noRecord;
        std::size_t pendingAt = 0;
        bool inRecord = false, firstOfRecord = false, complex = false, pointPart = false;
        Record record;
        std::size_t recordStart = 0;
        const auto place = [&] { return inRecord ? nameOf(record.number) : std::string("the file's header"); };
        const auto closeList = [&] { lists.pop_back(); };
        const auto closeLists = [&] { lists.clear(); };
        // Parentheses still open are dropped with the record, so the next one starts at depth 0.
        const auto endRecord = [&](std::size_t end) {
            closeLists();
            record.text = std::string_view(m_text).substr(recordStart, end - recordStart);
            m_records.push_back(record);
        };

        for (Lexeme lexeme = lexer.next(); lexeme.kind != Token::End; lexeme = lexer.next()) {
            // Taken before the switch changes the lists: an opening parenthesis sees the depth
            // outside it, a closing one the depth within.
            const std::size_t depth = lists.size();
            const bool startsRecord = firstOfRecord;
            firstOfRecord = false;
            // In "#5=CARTESIAN_POINT('',(1.,2.,3.));" the name stands at depth 1 and the
            // coordinates at depth 2; a complex record has one more parenthesis around it all.
            const bool inCoordinates = inRecord && pointPart && depth == (complex ? 3U : 2U);
            // Whatever is neither comma nor closing parenthesis is taken for a coordinate here, so
            // a reference, a '$' or a nested list is refused as well.
            if (inCoordinates && lexeme.kind != Token::Comma && lexeme.kind != Token::Close)
                checkCoordinate(lexeme, record.number, lists.back().commas);

            switch (lexeme.kind) {
            case Token::Open:
                // A '(' directly after the '=' marks a complex record; one further on is an
                // ordinary list.
                complex = complex || startsRecord;
                lists.emplace_back();
                break;
            case Token::Close:
                if (depth > 0)
                    closeList();
                break;
            case Token::Comma:
                if (depth > 0)
                    ++lists.back().commas;
                // Two commas part three coordinates. The third one throws before a fourth
                // coordinate is looked at, so checkCoordinate is given axes 0 to 2.
                if (inCoordinates && lists.back().commas == 3)
                    throw GeometryError(place() + " is a point of more than three coordinates");
                break;
            case Token::Word:
                if (depth == 0 && !inRecord) {
                    if (lexeme.text == "HEADER")
                        section = Section::Header;
                    else if (lexeme.text == "DATA")
                        section = Section::Data;
                    else if (lexeme.text == "ENDSEC")
                        section = Section::Outside;
                } else if (inRecord && depth == (complex ? 1U : 0U)) {
                    // At this depth stand the type names: 0 in a simple record, 1 in a complex
                    // one. A word further in, such as LENGTH_MEASURE around a value, is no type of
                    // the record.
                    const Kind kind = kindOf(lexeme.text);
                    record.kinds |= kind;
                    record.rank = std::max(record.rank, rankOf(lexeme.text));
                    // Set anew at each part's name, so that in a complex record the coordinates
                    // are looked for in the lists of its CARTESIAN_POINT part alone.
                    pointPart = kind == Point;
                }
                break;
            case Token::Reference:
                if (inRecord) {
                    // A number that cannot be read is stored too, as noRecord, which keeps the
                    // count in step; the walk later finds nothing under it.
                    m_references.push_back(numberOfReference(lexeme.text));
                    ++record.references;
                }
                // Outside a record, a number can begin one in the DATA section only, and not
                // within parentheses.
                if (inRecord || (depth == 0 && section == Section::Data)) {
                    pending = numberOfReference(lexeme.text);
                    pendingAt = static_cast<std::size_t>(lexeme.text.data() - m_text.data());
                }
                break;
            case Token::Equals:
                if (pending == noRecord || (!inRecord && depth > 0))
                    break;
                // A record whose semicolon is missing ends where the next one begins, as it does for the reader.
                if (inRecord) {
                    // The number of the new record was just counted as a reference of the open one
                    // and has to be taken back. In "#1=A(#2) #3=B();" the list holds 2 and 3 at
                    // the second '='; 3 is dropped, record 1 keeps one reference, and its text
                    // ends before "#3".
                    m_references.pop_back();
                    --record.references;
                    endRecord(pendingAt);
                }
                inRecord = true;
                complex = false;
                pointPart = false;
                // Comes after the number was taken back, or firstReference would lie one too far.
                record = {pending, {}, static_cast<std::uint32_t>(m_references.size()), 0, 0, 0};
                recordStart = lexer.offset();
                firstOfRecord = true;
                break;
            case Token::Semicolon:
                if (inRecord)
                    endRecord(static_cast<std::size_t>(lexeme.text.data() - m_text.data()));
                // A semicolon within parentheses ends the record all the same, as it does for the reader.
                closeLists();
                inRecord = false;
                pending = noRecord;
                break;
            default:
                break;
            }
            // A pending number lasts for one word: the '=' has to follow it directly.
            if (lexeme.kind != Token::Reference)
                pending = noRecord;
        }
        closeLists();
    }

    void indexRecords()
    {
        m_index.reserve(m_records.size());
        // Where records share a number, try_emplace keeps the first, and references lead to that
        // one. The others stay in m_records and are walked and checked as well.
        for (std::uint32_t i = 0; i < m_records.size(); ++i)
            m_index.try_emplace(m_records[i].number, i);
    }

    std::optional<std::uint32_t> indexOf(std::uint64_t number) const
    {
        const auto found = m_index.find(number);
        if (found == m_index.end())
            return std::nullopt;
        return found->second;
    }

    // The products that each product holds, from the occurrences that relate them.
    void gatherHoldings()
    {
        // Pairs of holder and held, as indices. The same pair may come up several times and is
        // kept each time, since each occurrence places the part once more.
        std::vector<std::pair<std::uint32_t, std::uint32_t>> holdings;
        for (const Record& record : m_records) {
            if (!(record.kinds & Occurrence))
                continue;
            const std::vector<std::string_view> parameters =
                parametersOf(record.text, "NEXT_ASSEMBLY_USAGE_OCCURRENCE");
            if (parameters.size() < 5)
                continue;
            // The fourth parameter is the product that holds, the fifth the one that is held.
            const auto holder = indexOf(referenceIn(parameters[3]));
            const auto held = indexOf(referenceIn(parameters[4]));
            if (holder && held)
                holdings.emplace_back(*holder, *held);
        }
        // Lays the pairs out in one array, grouped by holder. For three records and the pairs
        // (0,2), (0,1), (2,1), the counts are 0,2,0,1 and their running sums 0,2,2,3: record 0
        // holds the entries from 0 to before 2, record 1 none, record 2 the entry at 2.
        m_heldStart.assign(m_records.size() + 1, 0);
        for (const auto& [holder, held] : holdings)
            ++m_heldStart[holder + 1];
        for (std::size_t i = 0; i + 1 < m_heldStart.size(); ++i)
            m_heldStart[i + 1] += m_heldStart[i];
        m_held.resize(holdings.size());
        // A copy that moves on as each entry is placed, so that m_heldStart keeps the starts for
        // stepFrom.
        std::vector<std::uint32_t> fill(m_heldStart.begin(), m_heldStart.end() - 1);
        for (const auto& [holder, held] : holdings)
            m_held[fill[holder]++] = held;
    }

    struct Step
    {
        // noIndex for a reference that leads to no record or is not followed.
        std::uint32_t record = noIndex;
        bool holding = false; // to a product held, rather than along a reference
    };

    // The next step from a record: along its references, then to the products that it holds. Past the last, none.
    std::optional<Step> stepFrom(std::uint32_t record, std::uint32_t next) const
    {
        // `next` counts through the references and then the products held: with 3 references and 2
        // products, 0 to 2 are references, 3 and 4 products, and 5 gives none. A reference that
        // leads nowhere still gives a step, with noIndex, as none would end the walk of this
        // record early.
        const Record& from = m_records[record];
        if (next < from.references) {
            const std::uint32_t to = indexOf(m_references[from.firstReference + next]).value_or(noIndex);
            // An ADVANCED_FACE, of rank 6, that refers to a MANIFOLD_SOLID_BREP, of rank 8, is cut
            // here, so such a reference makes neither a cycle nor depth. A record without a rank
            // has nothing cut.
            const bool upwards = to != noIndex && from.rank > 0 && m_records[to].rank > from.rank;
            return Step{upwards ? noIndex : to, false};
        }
        const std::uint32_t held = m_heldStart[record] + next - from.references;
        if (held < m_heldStart[record + 1])
            return Step{m_held[held], true};
        return std::nullopt;
    }

    // The reader follows every reference of a record by recursion, and goes from a product down to the products
    // that it holds. It follows relationships between representations too, but remembers where it has been.
    void walkReferences()
    {
        // The walk goes depth first with a stack of its own, so that a long chain in the file uses
        // heap and not the program's call stack. The holdings must be gathered first, as stepFrom
        // reads them.
        gatherHoldings();
        const std::size_t count = m_records.size();
        enum : std::uint8_t
        {
            Unseen,
            // On the path from the root to the current record; meeting such a record again is a
            // cycle.
            Open,
            Done
        };
        std::vector<std::uint8_t> state(count, Unseen);
        // How deep references, assemblies and sets nest below each record: while it is open, below its children.
        std::vector<std::uint32_t> references(count, 0), assemblies(count, 0), sets(count, 0);
        // How often each record's product and those that it holds are placed, as far as the bound and one more.
        const std::uint64_t placementBound = std::max(mostPlacements, m_text.size() / bytesPerPlacement);
        std::vector<std::uint64_t> placements(count, 1);
        // Called once a child is done, when its figures are final. A product held adds its
        // placements: if A holds B twice and B holds C twice, C counts 1, B 1+1+1 = 3 and A 1+3+3
        // = 7. A reference places nothing more, so the larger count is taken; stepFrom gives
        // references first, so that maximum stands before the sums begin. The depths of references
        // and sets do not pass from a product held to its holder.
        const auto lift = [&](std::uint32_t parent, const Step& step) {
            if (step.holding) {
                assemblies[parent] = std::max(assemblies[parent], assemblies[step.record] + 1);
                placements[parent] = std::min(placements[parent] + placements[step.record], placementBound + 1);
                return;
            }
            placements[parent] = std::max(placements[parent], placements[step.record]);
            references[parent] = std::max(references[parent], references[step.record]);
            assemblies[parent] = std::max(assemblies[parent], assemblies[step.record]);
            sets[parent] = std::max(sets[parent], sets[step.record]);
        };
        struct Frame
        {
            Step reached;
            std::uint32_t next = 0;
        };
        std::vector<Frame> stack;
        // Each record is opened once, from whichever root reaches it first, so the work grows with
        // the number of references and holdings and not with the number of paths.
        for (std::uint32_t root = 0; root < count; ++root) {
            if (state[root] != Unseen)
                continue;
            state[root] = Open;
            stack.push_back({{root, false}});
            while (!stack.empty()) {
                // This reference is void once the stack is pushed or popped, so `next` is moved on
                // before either happens.
                Frame& frame = stack.back();
                const std::uint32_t record = frame.reached.record;
                const std::optional<Step> step = stepFrom(record, frame.next++);
                if (!step) {
                    state[record] = Done;
                    // A record adds its own level after its children: one without references
                    // counts 1, a chain of three counts 3. Sets grow in the same way, at records
                    // that are sets.
                    ++references[record];
                    sets[record] += (m_records[record].kinds & Set) ? 1 : 0;
                    // Copied, because pop_back destroys the frame.
                    const Step reached = frame.reached;
                    stack.pop_back();
                    if (!stack.empty())
                        lift(stack.back().reached.record, reached);
                    continue;
                }
                if (step->record == noIndex)
                    continue;
                // Holds for references and holdings alike, so an assembly that contains itself
                // ends here too, as does a record that refers to itself.
                if (state[step->record] == Open)
                    throw GeometryError(nameOf(m_records[step->record].number) + " leads back to itself");
                // Its figures are lifted once for every step that leads to it, though it was
                // walked only once: this is how parts used many times are counted cheaply.
                if (state[step->record] == Done) {
                    lift(record, *step);
                    continue;
                }
                state[step->record] = Open;
                stack.push_back({*step});
            }
        }
        const auto deepest = [&](const std::vector<std::uint32_t>& depths) {
            return static_cast<std::size_t>(std::ranges::max_element(depths) - depths.begin());
        };
        // Without records there is no largest element to index.
        if (count == 0)
            return;
        if (const std::size_t at = deepest(assemblies); assemblies[at] > deepestAssembly)
            throw GeometryError(fmt::format("{} holds assemblies {} levels deep, more than the {} that can be read",
                                            nameOf(m_records[at].number), assemblies[at], deepestAssembly));
        if (const std::size_t at = static_cast<std::size_t>(std::ranges::max_element(placements) - placements.begin());
            placements[at] > placementBound)
            throw GeometryError(fmt::format("{} places parts more than {} times over, more than a file of its size may",
                                            nameOf(m_records[at].number), placementBound));
        if (const std::size_t at = deepest(references); references[at] > deepestReference)
            throw GeometryError(fmt::format("{} nests its references {} levels deep, more than the {} that can be read",
                                            nameOf(m_records[at].number), references[at], deepestReference));
        if (const std::size_t at = deepest(sets); sets[at] > deepestSet)
            throw GeometryError(fmt::format("{} nests sets {} levels deep, more than the {} that can be read in time",
                                            nameOf(m_records[at].number), sets[at], deepestSet));
    }

    // No entity holds a coordinate that is not a number. The extent of the points is what units are checked against.
    void checkCoordinate(const Lexeme& lexeme, std::uint64_t record, std::size_t axis)
    {
        // Starts at 0, which read() leaves in place for a number too small to hold. One too large
        // passes here and does not widen the extent.
        double value = 0;
        const Reading reading = lexeme.kind == Token::Number ? read(lexeme.text, value) : Reading::NotFinite;
        if (reading == Reading::NotFinite)
            throw GeometryError(nameOf(record) + " has a coordinate that is not a finite number");
        if (reading == Reading::Finite && axis < 3) {
            m_lowest[axis] = std::min(m_lowest[axis], value);
            m_highest[axis] = std::max(m_highest[axis], value);
        }
    }

    // The largest span along a single axis, not a diagonal. On an axis without values the highest
    // lies below the lowest, so the difference is negative and the 0 stands.
    double extent() const
    {
        double largest = 0;
        for (std::size_t axis = 0; axis < 3; ++axis)
            largest = std::max(largest, m_highest[axis] - m_lowest[axis]);
        return largest;
    }

    // A unit in millimetres, through the units that it is defined by; none for what the reader judges itself.
    std::optional<double> millimetresOf(std::uint32_t unit) const
    {
        constexpr std::pair<std::string_view, double> prefixes[]{
            {"$", 1},           {".EXA.", 1e18},   {".PETA.", 1e15},  {".TERA.", 1e12}, {".GIGA.", 1e9},
            {".MEGA.", 1e6},    {".KILO.", 1e3},   {".HECTO.", 1e2},  {".DECA.", 1e1},  {".DECI.", 1e-1},
            {".CENTI.", 1e-2},  {".MILLI.", 1e-3}, {".MICRO.", 1e-6}, {".NANO.", 1e-9}, {".PICO.", 1e-12},
            {".FEMTO.", 1e-15}, {".ATTO.", 1e-18},
        };
        // For an inch given as 25.4 of a unit SI_UNIT(.MILLI.,.METRE.), the first round makes the
        // factor 25.4 and the second returns 25.4 * 0.001 * 1000 = 25.4.
        double factor = 1;
        // The references have no cycle and nest no deeper than this.
        for (std::size_t step = 0; step <= deepestReference; ++step) {
            const std::string_view text = m_records[unit].text;
            if (const std::vector<std::string_view> si = parametersOf(text, "SI_UNIT"); si.size() == 2) {
                const std::vector<Lexeme> prefix = lexemesOf(si[0]), name = lexemesOf(si[1]);
                // A '$' is one lexeme and stands for no prefix: a plain metre gives 1 * 1000
                // millimetres.
                const auto known = std::ranges::find(prefixes, prefix.size() == 1 ? prefix[0].text : "",
                                                     &std::pair<std::string_view, double>::first);
                if (known == std::end(prefixes) || name.size() != 1 || name[0].text != ".METRE.")
                    return std::nullopt;
                return factor * known->second * 1000;
            }
            const std::vector<std::string_view> conversion = parametersOf(text, "CONVERSION_BASED_UNIT");
            if (conversion.size() != 2)
                return std::nullopt;
            const auto measure = indexOf(referenceIn(conversion[1]));
            if (!measure)
                return std::nullopt;
            std::vector<std::string_view> withUnit = parametersOf(m_records[*measure].text, "LENGTH_MEASURE_WITH_UNIT");
            // The value and its unit may also stand in the general part of a complex record.
            if (withUnit.size() != 2)
                withUnit = parametersOf(m_records[*measure].text, "MEASURE_WITH_UNIT");
            if (withUnit.size() != 2)
                return std::nullopt;
            const std::optional<double> value = realIn(withUnit[0]);
            const auto base = indexOf(referenceIn(withUnit[1]));
            if (!value)
                return std::nullopt;
            factor *= *value;
            // Returned before the base unit is looked at, so that checkUnits refuses a factor of
            // zero, below zero or not finite even where the base is missing.
            if (!std::isfinite(factor) || factor <= 0)
                return factor;
            if (!base)
                return std::nullopt;
            unit = *base;
        }
        return std::nullopt;
    }

    // A length unit that converts to nothing, or under which the whole model is smaller than the tolerance, would
    // leave every shape degenerate.
    void checkUnits() const
    {
        for (const Record& record : m_records) {
            if (!(record.kinds & UnitContext))
                continue;
            const std::vector<std::string_view> parameters = parametersOf(record.text, "GLOBAL_UNIT_ASSIGNED_CONTEXT");
            if (parameters.empty())
                continue;
            // The parameter is a list, so its parentheses and commas come along and are passed
            // over, as are units of other quantities.
            for (const Lexeme& lexeme : lexemesOf(parameters[0])) {
                const auto unit =
                    lexeme.kind == Token::Reference ? indexOf(numberOfReference(lexeme.text)) : std::nullopt;
                if (!unit || !(m_records[*unit].kinds & LengthUnit))
                    continue;
                const std::optional<double> millimetres = millimetresOf(*unit);
                const std::string name = nameOf(m_records[*unit].number);
                // None passes: that unit is left to the reader.
                if (millimetres && !(std::isfinite(*millimetres) && *millimetres > 0))
                    throw GeometryError("the length unit of " + name + " has no positive finite size");
                // A unit of SI_UNIT(.PICO.,.METRE.) is 1e-9 mm: a model 10 units wide comes to
                // 1e-8 mm and is refused, one 200 wide comes to 2e-7 and passes. Without points,
                // or with all of them in one place, the extent is 0 and says nothing about the
                // unit.
                if (millimetres && extent() > 0 && extent() * *millimetres < smallestExtent)
                    throw GeometryError("under the length unit of " + name + " the model has no extent");
            }
        }
    }

    // The reader shows what a relationship relates as often as the relationship is written, either way round.
    void noteRepeatedRelationships(std::vector<std::string>& notes) const
    {
        std::unordered_set<std::uint64_t> pairs;
        std::size_t repeated = 0, toItself = 0, all = 0;
        for (const Record& record : m_records) {
            if (!(record.kinds & ShapeRelationship) || (record.kinds & Transformed))
                continue;
            std::vector<std::string_view> parameters = parametersOf(record.text, "SHAPE_REPRESENTATION_RELATIONSHIP");
            // In a complex record the part of this name may be empty, which gives one parameter
            // and not four; the four then stand in the part for the general relationship.
            if (parameters.size() != 4)
                parameters = parametersOf(record.text, "REPRESENTATION_RELATIONSHIP");
            if (parameters.size() != 4)
                continue;
            const auto first = indexOf(referenceIn(parameters[2]));
            const auto second = indexOf(referenceIn(parameters[3]));
            if (!first || !second)
                continue;
            ++all;
            // Put in order so that (3,5) and (5,3) give the same key, the lower index in the upper
            // 32 bits and the higher in the lower.
            const auto [low, high] = std::minmax(*first, *second);
            if (low == high)
                ++toItself;
            else
                repeated += pairs.insert(std::uint64_t{low} << 32 | high).second ? 0 : 1;
        }
        if (repeated > 0)
            notes.push_back(fmt::format("{} of the file's {} relationships between shapes repeat another, and what "
                                        "they relate is shown once more for each",
                                        repeated, all));
        // It is shown once as each side of the relationship.
        if (toItself > 0)
            notes.push_back(fmt::format("{} of the file's {} relationships between shapes relate a shape to itself, "
                                        "and it is shown twice more for each",
                                        toItself, all));
    }

    static constexpr std::uint32_t noIndex = std::numeric_limits<std::uint32_t>::max();

    // Everything that the records view lives here, so it must not change once readRecords has
    // begun.
    std::string m_text;
    std::vector<Record> m_records;
    // The numbers that all records refer to, one record after another, as the file writes them;
    // indexOf turns them into places in m_records.
    std::vector<std::uint64_t> m_references;
    std::unordered_map<std::uint64_t, std::uint32_t> m_index;
    // One entry longer than m_records, so that the products held by record i run from
    // m_heldStart[i] to before m_heldStart[i + 1] in m_held, for the last record too.
    std::vector<std::uint32_t> m_heldStart;
    std::vector<std::uint32_t> m_held;
    // Begin the wrong way round, so that the first value on an axis sets both bounds.
    std::array<double, 3> m_lowest{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                                   std::numeric_limits<double>::max()};
    std::array<double, 3> m_highest{std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest(),
                                    std::numeric_limits<double>::lowest()};
};

} // namespace

StepScan scanStep(const std::filesystem::path& file)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    std::ifstream stream(file, std::ios::binary);
    // Tested before `size` is used: on an error file_size gives the largest value there is, which
    // would be asked for as memory below.
    if (error || !stream)
        throw GeometryError("the file cannot be opened");
    std::string text(static_cast<std::size_t>(size), '\0');
    // Cut to what was really read, so that no zero bytes trail if the file gives less than its
    // size said.
    text.resize(static_cast<std::size_t>(stream.read(text.data(), std::ssize(text)).gcount()));
    return Scanner(std::move(text)).scan();
}

} // namespace kvr::zolt::host::kernel
