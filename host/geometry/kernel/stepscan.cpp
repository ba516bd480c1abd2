// Until the look over the bytes of a STEP file is its own, this one guards the parse: it refuses the parentheses, words
// and lists that Open CASCADE's parser takes by recursion or in time that grows with their square, and points that no
// entity holds. It reads the bytes with a lexer of its own, and names a record as it sees it.
#include "host/geometry/kernel/steplook.h"

#include "host/geometry/basics.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace kvr::zolt::host::kernel {
namespace {

// Valid records nest parentheses five deep at the most; the reader takes nesting by recursion, and 100,000 levels end
// it.
constexpr std::size_t deepestParentheses = 32;
// The reader takes time that grows with the square of each list's length: this sum of squares costs it about 3 s at
// its slowest. A file may spend it once for each MiB of its size, so that many lists of some thousands of items, each
// read in a moment, still open, while the time stays linear in the file.
constexpr std::uint64_t listBudget = 400'000'000;
constexpr std::uint64_t bytesPerListBudget = std::uint64_t{1} << 20;
// It takes time that grows with the square of the parts of a complex entity too, at five times the rate. Valid ones
// are made of a dozen at the most.
constexpr std::uint64_t fewParts = 32;
constexpr std::uint64_t partCost = 5;
// The reader's buffer for one word or string, quotes included.
constexpr std::size_t longestWord = 16'382;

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

struct Lexeme
{
    Token kind = Token::End;
    std::string_view text;
};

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
    explicit Lexer(std::string_view text) : m_text(text) {}

    std::size_t offset() const { return m_at; }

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
            if (!skipWhile(isDigit))
                return {Token::Other, slice(start)};
            return {Token::Reference, slice(start)};
        default:
            break;
        }
        if (c == '.' && m_at < m_text.size() && isLetter(m_text[m_at])) {
            skipWhile([](char d) { return isLetter(d) || isDigit(d); });
            if (m_at < m_text.size() && m_text[m_at] == '.')
                ++m_at;
            return {Token::Enumeration, slice(start)};
        }
        if (isDigit(c) || c == '+' || c == '-' || c == '.') {
            skipWhile([](char d) { return isLetter(d) || isDigit(d) || d == '.' || d == '+' || d == '-'; });
            return {Token::Number, slice(start)};
        }
        if (isLetter(c) || c == '!') {
            skipWhile([](char d) { return isLetter(d) || isDigit(d) || d == '-'; });
            return {Token::Word, slice(start)};
        }
        return {Token::Other, slice(start)};
    }

private:
    std::string_view slice(std::size_t start) const { return m_text.substr(start, m_at - start); }

    template <class Predicate>
    bool skipWhile(Predicate belongs)
    {
        const std::size_t start = m_at;
        while (m_at < m_text.size() && belongs(m_text[m_at]))
            ++m_at;
        return m_at > start;
    }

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
    std::size_t m_at = 0;
};

enum class Reading
{
    Finite,
    Overflow,
    NotFinite
};

// A real as the file writes it. One too large for a double is left to the check on the range of coordinates.
Reading read(std::string_view number, double& value)
{
    const std::string_view digits = number.starts_with('+') ? number.substr(1) : number;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (end != digits.data() + digits.size())
        return Reading::NotFinite;
    if (error == std::errc::result_out_of_range) {
        // Too small a number is as good as 0; only one too large is out of range.
        const std::string copy(digits);
        return std::isinf(std::strtod(copy.c_str(), nullptr)) ? Reading::Overflow : Reading::Finite;
    }
    if (error != std::errc{})
        return Reading::NotFinite;
    return std::isfinite(value) ? Reading::Finite : Reading::NotFinite;
}

constexpr std::uint64_t noRecord = std::numeric_limits<std::uint64_t>::max();

std::uint64_t numberOfReference(std::string_view reference)
{
    std::uint64_t number = noRecord;
    if (std::from_chars(reference.data() + 1, reference.data() + reference.size(), number).ec != std::errc{})
        return noRecord;
    return number;
}

// No entity holds a coordinate that is not a number.
void checkCoordinate(const Lexeme& lexeme, const std::string& place)
{
    double value = 0;
    const Reading reading = lexeme.kind == Token::Number ? read(lexeme.text, value) : Reading::NotFinite;
    if (reading == Reading::NotFinite)
        throw GeometryError(place + " has a coordinate that is not a finite number");
}

struct List
{
    std::size_t commas = 0;
    bool filled = false;
    std::size_t parts = 0; // of a complex entity, where the list holds them
};

} // namespace

// One pass over the words of the file.
void checkStepSyntax(std::string_view text)
{
    Lexer lexer(text);
    std::vector<List> lists;
    std::uint64_t listCost = 0;
    const std::uint64_t budget = std::max(listBudget, listBudget * text.size() / bytesPerListBudget);
    std::uint64_t pending = noRecord, record = noRecord;
    bool inRecord = false, firstOfRecord = false, complex = false, pointPart = false;
    const auto place = [&] { return inRecord ? fmt::format("record #{}", record) : std::string("the file's header"); };
    // A list costs the reader as much when the record ends before the list is closed.
    const auto closeList = [&] {
        const List list = lists.back();
        lists.pop_back();
        const std::uint64_t items = list.commas + (list.filled ? 1 : 0);
        const std::uint64_t parts = list.parts > fewParts ? list.parts : 0;
        listCost += items * items + partCost * parts * parts;
        if (listCost > budget)
            throw GeometryError(
                fmt::format("its lists are longer than the STEP reader can take in time ({})", place()));
    };
    const auto closeLists = [&] {
        while (!lists.empty())
            closeList();
    };

    for (Lexeme lexeme = lexer.next(); lexeme.kind != Token::End; lexeme = lexer.next()) {
        if (lexeme.text.size() > longestWord)
            throw GeometryError(place() + " holds a string or a word longer than the STEP reader can take");
        const std::size_t depth = lists.size();
        const bool startsRecord = firstOfRecord;
        firstOfRecord = false;
        if (depth > 0 && lexeme.kind != Token::Close)
            lists.back().filled = true;
        const bool inCoordinates = inRecord && pointPart && depth == (complex ? 3U : 2U);
        if (inCoordinates && lexeme.kind != Token::Comma && lexeme.kind != Token::Close)
            checkCoordinate(lexeme, place());

        switch (lexeme.kind) {
        case Token::Open:
            if (depth == deepestParentheses)
                throw GeometryError(
                    fmt::format("{} nests parentheses more than {} levels deep", place(), deepestParentheses));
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
            if (inCoordinates && lists.back().commas == 3)
                throw GeometryError(place() + " is a point of more than three coordinates");
            break;
        case Token::Word:
            if (inRecord && depth == (complex ? 1U : 0U)) {
                pointPart = lexeme.text == "CARTESIAN_POINT";
                if (complex)
                    ++lists.back().parts;
            }
            break;
        case Token::Reference:
            pending = numberOfReference(lexeme.text);
            break;
        case Token::Equals:
            if (pending == noRecord || (!inRecord && depth > 0))
                break;
            // A record whose semicolon is missing ends where the next one begins, as it does for the reader.
            closeLists();
            inRecord = true;
            complex = false;
            pointPart = false;
            record = pending;
            firstOfRecord = true;
            break;
        case Token::Semicolon:
            // A semicolon within parentheses ends the record all the same, as it does for the reader.
            closeLists();
            inRecord = false;
            break;
        default:
            break;
        }
        if (lexeme.kind != Token::Reference)
            pending = noRecord;
    }
    closeLists();
}

} // namespace kvr::zolt::host::kernel
