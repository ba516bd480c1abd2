#include "host/geometry/kernel/steplook.h"

#include "host/geometry/basics.h"
#include "host/support/readingguard.h"
#include "host/support/readinglimits.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kvr::zolt::host::kernel {
namespace {

// What the reader takes of the text, and what its parse and load cost, each measured in readinglimits.h. A file may
// ask of the reader's time what the budget of its read allows, which the read's deadline holds it to anyway: what is
// priced beyond it would end at the deadline.
constexpr std::size_t deepestList = limits::stepParentheses.as<std::size_t>("levels");
constexpr std::size_t longestWord = limits::stepWord.as<std::size_t>("characters");
constexpr std::uint64_t largestRecordNumber = limits::stepRecordNumber.as<std::uint64_t>("");
constexpr double flatListNs = limits::stepFlatList.as<double>("ns");
constexpr double nestedListNs = limits::stepNestedList.as<double>("ns");
constexpr double entityListNs = limits::stepReferenceList.as<double>("ns");
constexpr double partNs = limits::stepComplexParts.as<double>("ns");
constexpr double wordNs = limits::stepWordCost.as<double>("ns");
constexpr double stepNs = limits::stepSkippedWord.as<double>("ns");
constexpr double searchNs = limits::stepSearch.as<double>("ns");
// The chain of a list that costs this much or more is left to be priced once it is known whether its record is read
// as its kind: lists of some 600 references or more, which few records of valid files hold.
constexpr double leastChainLeftNs = 1e6;
// A file may ask the parser to copy the text of its damaged parameters up to this many bytes, or so many times its
// size if that is more.
constexpr std::uint64_t leastPiledText = limits::stepPiledText.as<std::uint64_t>("B");
constexpr std::uint64_t piledTextPerByte = limits::stepPiledTextPerByte.as<std::uint64_t>("times");

enum class Token
{
    End,
    Entity,    // #12 followed by '=': the number of the record that begins
    Reference, // #12 elsewhere
    Value,     // a number, string, enumeration, binary, $
    Misc,      // any other single character, as * or a stray ": a value that marks its parameter as damaged
    Type,      // a keyword, or a user-defined one with '!'
    Open,
    Close,
    Comma,
    Equals,
    Semicolon,
    Slash,
    Step,
    Header,
    EndSection,
    Data,
    EndStep,
    Scope,
    EndScope,
};

struct Lexeme
{
    Token kind = Token::End;
    std::string_view text;
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isWordCharacter(char c)
{
    return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isUpperWordCharacter(char c)
{
    return isDigit(c) || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'A' && c <= 'F');
}

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The words of the file as the reader's scanner cuts them: the longest match wins, and of matches as long, the rule
// that it lists first. Blanks, newlines, carriage returns, NUL bytes and comments are skipped; a form feed is not.
class Scanner
{
public:
    explicit Scanner(std::string_view text) : m_text(text) {}

    Lexeme next()
    {
        while (m_at < m_text.size() && !m_ended) {
            if (m_inComment) {
                skipInComment();
                continue;
            }
            const char c = m_text[m_at];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                ++m_at;
            } else if (c == '\0') {
                const std::size_t end = endOf(m_at, [](char d) { return d == '\0'; });
                hold(end - m_at);
                m_at = end;
            } else if (c == '/' && m_at + 1 < m_text.size() && m_text[m_at + 1] == '*') {
                m_at += 2;
                m_inComment = true;
            } else if (c == '\'') {
                return string();
            } else {
                return word();
            }
        }
        return {};
    }

    // Where a comment first follows what could have ended a string, which reads on through it.
    std::optional<std::size_t> commentInString() const { return m_commentInString; }

    // The first string that reads on past a tab after its quote: where it would have ended, and where it ends.
    struct RunOn
    {
        std::size_t from = 0;
        std::size_t to = 0;
    };
    std::optional<RunOn> tabAfterString() const { return m_tabAfterString; }
    std::uint64_t tabRuns() const { return m_tabRuns; }

    // The most that the scanner held at once, and what the holding costs in all, since the last call.
    std::size_t longestHeld() const { return m_longest; }
    double takeCostNs()
    {
        const double cost = m_costNs;
        m_costNs = 0;
        return cost;
    }

private:
    template <class Belongs>
    std::size_t endOf(std::size_t from, Belongs belongs) const
    {
        while (from < m_text.size() && belongs(m_text[from]))
            ++from;
        return from;
    }

    char at(std::size_t offset) const { return offset < m_text.size() ? m_text[offset] : '\0'; }

    bool startsWith(std::size_t offset, std::string_view word) const
    {
        if (m_text.size() - offset < word.size())
            return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (upper(m_text[offset + i]) != word[i])
                return false;
        }
        return true;
    }

    void hold(std::size_t length)
    {
        m_longest = std::max(m_longest, length);
        m_costNs += wordNs * static_cast<double>(length) * static_cast<double>(length);
    }

    // A comment is skipped in stretches: up to a star or a newline, stars and what follows them up to a slash or a
    // star, and the stars with the slash that end it.
    void skipInComment()
    {
        const char c = m_text[m_at];
        if (c == '\n') {
            ++m_at;
            return;
        }
        std::size_t end = m_at;
        if (c == '*') {
            end = endOf(m_at, [](char d) { return d == '*'; });
            if (at(end) == '/') {
                m_inComment = false;
                ++end;
            } else {
                end = endOf(end, [](char d) { return d != '*' && d != '/' && d != '\n'; });
            }
        } else {
            end = endOf(m_at, [](char d) { return d != '*' && d != '\n'; });
        }
        hold(end - m_at);
        m_at = end;
    }

    // A string runs over newlines and quotes to the first quote that blanks, double quotes, newlines or carriage
    // returns may follow before a comma or a closing parenthesis: the second quote of a doubled pair too. One that
    // never ends takes the rest of the file, and the parser sees the end.
    Lexeme string()
    {
        const std::size_t start = m_at;
        std::size_t longest = 0;
        std::optional<std::size_t> runOn;
        for (std::size_t from = start + 1;;) {
            const std::size_t quote = m_text.find('\'', from);
            if (quote == std::string_view::npos) {
                hold(std::max(longest, m_text.size() - start));
                m_at = m_text.size();
                return {};
            }
            const std::size_t after =
                endOf(quote + 1, [](char d) { return d == ' ' || d == '"' || d == '\n' || d == '\r'; });
            longest = std::max(longest, after - start);
            // A comment, which the file format allows between a string and what follows it, is no end of the string
            // here.
            if (at(after) == '/' && at(after + 1) == '*' && !m_commentInString)
                m_commentInString = after;
            if (at(after) == ',' || at(after) == ')') {
                hold(longest);
                m_at = quote + 1;
                if (runOn && !m_tabAfterString)
                    m_tabAfterString = RunOn{*runOn, m_at};
                m_tabRuns += runOn ? 1 : 0;
                return {Token::Value, m_text.substr(start, m_at - start)};
            }
            // Nor is a tab among the blanks before the comma or the parenthesis.
            const std::size_t blanks =
                endOf(quote + 1, [](char d) { return d == ' ' || d == '"' || d == '\n' || d == '\r' || d == '\t'; });
            if (!runOn && at(after) == '\t' && (at(blanks) == ',' || at(blanks) == ')'))
                runOn = quote + 1;
            from = quote + 1;
        }
    }

    struct Match
    {
        Token kind = Token::Misc;
        std::size_t length = 1;
        int rule = 0;
    };

    // Every other word: the rules that may match here, in the scanner's order.
    Lexeme word()
    {
        const std::size_t start = m_at;
        const char c = m_text[start];
        // Punctuation begins no longer word.
        constexpr std::pair<char, Token> punctuation[]{
            {'(', Token::Open},   {')', Token::Close},     {',', Token::Comma}, {'$', Token::Value},
            {'=', Token::Equals}, {';', Token::Semicolon}, {'/', Token::Slash}};
        for (const auto& [character, kind] : punctuation) {
            if (c == character) {
                ++m_at;
                hold(1);
                return {kind, m_text.substr(start, 1)};
            }
        }
        // How far the scanner went, trying longer rules, before the character that ended every match.
        std::size_t looked = start + 1;
        Match best{Token::Misc, 1, 99};
        int rule = 0;
        const auto offer = [&](Token kind, std::size_t length) {
            ++rule;
            if (length > best.length || (length == best.length && length > 0 && rule < best.rule))
                best = {kind, length, rule};
        };

        if (c == '#') {
            const std::size_t digits = endOf(start + 1, isDigit);
            const std::size_t blanks = endOf(digits, [](char d) { return d == ' ' || d == '\t'; });
            looked = std::max(looked, blanks);
            if (digits > start + 1) {
                // The '=' is looked at, not taken.
                m_at = digits;
                hold(looked - start);
                return {at(blanks) == '=' ? Token::Entity : Token::Reference, m_text.substr(start, digits - start)};
            }
        }
        const bool sign = c == '-' || c == '+';
        offer(Token::Value, sign || isDigit(c) ? endOf(start + 1, isDigit) - start : 0);
        const bool realStart = sign || isDigit(c) || c == '.';
        const std::size_t real = realStart && (isDigit(at(start + 1)) || at(start + 1) == '.')
                                     ? endOf(start + 1, [](char d) { return isDigit(d) || d == '.'; })
                                     : start;
        offer(Token::Value, real - start);
        std::size_t exponent = start;
        if (real > start && at(real) == 'E') {
            looked = std::max(looked, real + 1);
            const char e = at(real + 1);
            if (isDigit(e) || e == '-' || e == '+')
                exponent = endOf(real + 2, isDigit);
        }
        offer(Token::Value, exponent - start);
        std::size_t binary = start;
        if (c == '"') {
            const std::size_t digits = endOf(start + 1, isHexDigit);
            looked = std::max(looked, digits);
            if (digits > start + 1 && at(digits) == '"')
                binary = digits + 1;
        }
        offer(Token::Value, binary - start);
        const std::size_t dots = endOf(start, [](char d) { return d == '.'; });
        const std::size_t name = endOf(dots, isUpperWordCharacter);
        offer(Token::Value, name > dots && at(name) == '.' ? name + 1 - start : 0);

        // Keywords begin with one of these.
        const bool mayBeKeyword = std::string_view("SHEDI&").find(upper(c)) != std::string_view::npos;
        constexpr std::pair<std::string_view, Token> keywords[]{{"STEP;", Token::Step},
                                                                {"HEADER;", Token::Header},
                                                                {"ENDSEC;", Token::EndSection},
                                                                {"DATA;", Token::Data},
                                                                {"ENDSTEP;", Token::EndStep}};
        for (const auto& [keyword, kind] : keywords)
            offer(kind, mayBeKeyword && startsWith(start, keyword) ? keyword.size() : 0);
        // ENDSTEP; takes the rest of its line.
        offer(Token::EndStep, mayBeKeyword && startsWith(start, "ENDSTEP;")
                                  ? endOf(start, [](char d) { return d != '\n'; }) - start
                                  : 0);
        // END-ISO and ISO with any digits and dashes, and a semicolon; after the first, the scanner skips all.
        std::size_t endOfFile = 0, header = 0;
        for (const auto& [prefix, length] : {std::pair<std::string_view, std::size_t*>{"END-ISO", &endOfFile},
                                             std::pair<std::string_view, std::size_t*>{"ISO", &header}}) {
            if (!mayBeKeyword || !startsWith(start, prefix))
                continue;
            const std::size_t end = endOf(start + prefix.size(), [](char d) { return isDigit(d) || d == '-'; });
            looked = std::max(looked, end);
            *length = at(end) == ';' ? end + 1 - start : 0;
        }
        offer(Token::EndStep, endOfFile);
        const int endOfFileRule = rule;
        offer(Token::Step, header);
        offer(Token::Scope, mayBeKeyword && startsWith(start, "&SCOPE") ? 6 : 0);
        offer(Token::EndScope, mayBeKeyword && startsWith(start, "ENDSCOPE") ? 8 : 0);
        offer(Token::Type, endOf(start, isWordCharacter) - start);
        offer(Token::Type, c == '!' && isWordCharacter(at(start + 1)) ? endOf(start + 1, isWordCharacter) - start : 0);

        m_ended = best.rule == endOfFileRule;
        m_at = start + best.length;
        hold(std::max(looked, m_at) - start);
        return {best.kind, m_text.substr(start, best.length)};
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    bool m_inComment = false;
    bool m_ended = false;
    std::optional<std::size_t> m_commentInString;
    std::optional<RunOn> m_tabAfterString;
    std::uint64_t m_tabRuns = 0;
    std::size_t m_longest = 0;
    double m_costNs = 0;
};

std::string shortened(std::string_view number)
{
    constexpr std::size_t longestShown = 24;
    return number.size() <= longestShown ? std::string(number) : std::string(number.substr(0, longestShown)) + "...";
}

// The number of #12, or more than the largest where it is past it.
std::uint64_t numberOf(std::string_view reference)
{
    std::uint64_t number = 0;
    for (const char digit : reference.substr(1)) {
        number = number * 10 + static_cast<std::uint64_t>(digit - '0');
        if (number > largestRecordNumber)
            return largestRecordNumber + 1;
    }
    return number;
}

// The parser's steps over the words, as far as what it builds is concerned: records and their lists, and how it
// recovers from a syntax error. Within a list, it skips words up to the next comma or closing parenthesis, and the
// list goes on; elsewhere it skips to the next record, or to the end of the section.
class Look
{
public:
    explicit Look(std::string_view text)
        : m_text(text),
          m_scanner(text),
          m_budgetNs(std::chrono::duration<double, std::nano>(readingBudgetOf(text.size()).time).count()),
          m_piledAllowance(std::max(leastPiledText, piledTextPerByte * text.size()))
    {}

    StepSyntax run()
    {
        // Without these two first, the parser gives up at once and builds nothing.
        if (next().kind != Token::Step || next().kind != Token::Header)
            return {0, m_budgetNs, {}, {}};
        for (Lexeme lexeme = next(); lexeme.kind != Token::End; lexeme = next()) {
            if (m_lists.empty())
                atRecord(lexeme);
            else
                inList(lexeme);
        }
        // Lists left open at the end have cost what they hold all the same.
        while (!m_lists.empty())
            closeList();
        endRecord();
        priceTheSearches();
        return leftChains();
    }

private:
    enum class Section
    {
        Header,
        Between,
        Data,
    };

    enum class Step
    {
        Start,
        Label,      // #12
        Equals,     // #12=
        Simple,     // #12=TYPE, or a header record's TYPE
        Complex,    // #12=(
        Part,       // #12=(TYPE
        AfterPart,  // #12=(TYPE(...)
        AfterList,  // #12=TYPE(...)
        Recovering, // skipping to the next record
    };

    struct List
    {
        enum State
        {
            Opened,
            AfterComma,
            AfterItem,
            AfterType, // a typed parameter: TYPE and its list
            Recovering,
        } state = Opened;
        std::uint64_t items = 0;
        std::uint64_t entities = 0; // references and sub-lists
        bool holdsLists = false;
    };

    std::string place() const
    {
        return m_record.empty() ? std::string("the file's header") : "record " + shortened(m_record);
    }

    [[noreturn]] void refuse(const std::string& why) const { throw GeometryError(why); }

    void spend(double costNs, const char* what)
    {
        m_spentNs += costNs;
        if (m_spentNs > m_budgetNs)
            refuse(tooLongInTime(what, place()));
    }

    Lexeme next()
    {
        const Lexeme lexeme = m_scanner.next();
        if (const std::optional<std::size_t> comment = m_scanner.commentInString();
            comment && m_commentInString.empty()) {
            const auto line = std::count(m_text.begin(), m_text.begin() + static_cast<std::ptrdiff_t>(*comment), '\n');
            m_commentInString = fmt::format("{} (line {})", place(), line + 1);
        }
        if (const auto runOn = m_scanner.tabAfterString(); runOn && !m_toldTab) {
            m_toldTab = true;
            noteTabAfterString(*runOn);
        }
        if (m_scanner.longestHeld() > longestWord)
            refuse(place() + " holds a string or a word longer than the STEP reader can take");
        spend(m_scanner.takeCostNs(), "words");
        if ((lexeme.kind == Token::Entity || lexeme.kind == Token::Reference) &&
            numberOf(lexeme.text) > largestRecordNumber) {
            if (lexeme.kind == Token::Entity)
                refuse(fmt::format("record {} is numbered beyond the {} that the STEP reader can take",
                                   shortened(lexeme.text), largestRecordNumber));
            refuse(fmt::format("{} refers to {}, beyond the {} records that the STEP reader can number", place(),
                               shortened(lexeme.text), largestRecordNumber));
        }
        pileText(lexeme);
        m_previous = m_current;
        m_current = lexeme;
        return lexeme;
    }

    std::size_t lineOf(std::size_t offset) const
    {
        return static_cast<std::size_t>(
                   std::count(m_text.begin(), m_text.begin() + static_cast<std::ptrdiff_t>(offset), '\n')) +
               1;
    }

    // The records that a string which reads on past its end takes in, as their numbers begin lines of the text.
    void noteTabAfterString(const Scanner::RunOn& runOn)
    {
        std::vector<std::string_view> taken;
        for (std::size_t at = m_text.find('#', runOn.from); at < runOn.to; at = m_text.find('#', at + 1)) {
            std::size_t end = at + 1;
            while (end < runOn.to && isDigit(m_text[end]))
                ++end;
            std::size_t equals = end;
            while (equals < runOn.to && (m_text[equals] == ' ' || m_text[equals] == '\t'))
                ++equals;
            if (end > at + 1 && equals < runOn.to && m_text[equals] == '=')
                taken.push_back(m_text.substr(at, end - at));
        }
        std::string records;
        constexpr std::size_t mostNamed = 3;
        for (std::size_t i = 0; i < std::min(taken.size(), mostNamed); ++i)
            records += (i == 0 ? "" : ", ") + shortened(taken[i]);
        if (taken.size() > mostNamed)
            records += fmt::format(" and {} more", taken.size() - mostNamed);
        m_notes.push_back(fmt::format(
            "{} (line {}) has a tab after a string, which the reader reads as part of the string, with what follows "
            "it up to the end of the next string{}",
            place(), lineOf(runOn.from),
            taken.empty() ? std::string()
                          : fmt::format(": {} {} lost", taken.size() == 1 ? "record" : "records", records)));
    }

    // A number the reader cuts short where a word begins within it: an exponent with a small e, or a letter after its
    // digits. It reads what it took as a number, and the word as a damaged parameter after it.
    static bool isNumber(const Lexeme& lexeme)
    {
        return lexeme.kind == Token::Value && !lexeme.text.empty() &&
               std::string_view("+-.0123456789").find(lexeme.text.front()) != std::string_view::npos &&
               lexeme.text.find_first_not_of("+-.0123456789E") == std::string_view::npos;
    }

    // A word that a writer meant for a number: digits, a decimal point or none, and an exponent. The scanner takes
    // digits and an exponent without a decimal point for a word where fewer than two characters come before the E.
    static bool looksLikeNumber(std::string_view word)
    {
        std::size_t at = 0;
        while (at < word.size() && isDigit(word[at]))
            ++at;
        if (at == 0)
            return false;
        if (at < word.size() && (word[at] == 'e' || word[at] == 'E'))
            ++at;
        else
            return false;
        while (at < word.size() && isDigit(word[at]))
            ++at;
        return at == word.size();
    }

    // The number as it is written, from where it begins: digits, points, signs and exponents.
    std::string_view writtenAt(const Lexeme& lexeme) const
    {
        const std::size_t start = offsetOf(lexeme);
        std::size_t end = start;
        while (end < m_text.size() && std::string_view("+-.0123456789eE").find(m_text[end]) != std::string_view::npos)
            ++end;
        return m_text.substr(start, end - start);
    }

    struct Misread
    {
        std::string first; // what the reader does with the first of them
        std::uint64_t count = 0;
    };

    void noteCut(const Lexeme& number)
    {
        if (m_cut.count++ == 0)
            m_cut.first = fmt::format("{} (line {}) writes the number {}, which the reader reads as {} followed by a "
                                      "damaged parameter",
                                      place(), lineOf(offsetOf(number)), writtenAt(number), number.text);
    }

    // A word in a list where a number could stand is a damaged parameter; where the parser finds it so at the comma
    // after it, it puts the word's text before that of the parameter that follows.
    void noteWord(const Lexeme& word, const Lexeme& after)
    {
        if (m_word.count++ > 0)
            return;
        m_word.first = fmt::format("{} (line {}) writes the number {} without a decimal point, which the reader takes "
                                   "for a word and reads as a damaged parameter",
                                   place(), lineOf(offsetOf(word)), writtenAt(word));
        m_joinTo = after.kind == Token::Comma ? word.text : std::string_view();
    }

    // The parameter after such a word, read with the word's text before its own.
    void noteJoined(const Lexeme& lexeme)
    {
        if (m_joinTo.empty())
            return;
        if (lexeme.kind == Token::Value || lexeme.kind == Token::Reference)
            m_word.first +=
                fmt::format(", and the parameter after it, {}, as {}{}", lexeme.text, m_joinTo, lexeme.text);
        m_joinTo = {};
    }

    static std::string moreOf(std::uint64_t count, std::string_view what)
    {
        if (count == 1)
            return fmt::format(" (and so one more {})", what);
        return fmt::format(" (and so {} more {}s)", count, what);
    }

    std::vector<std::string> misreadNotes() const
    {
        std::vector<std::string> notes = m_notes;
        if (m_scanner.tabRuns() > 1)
            notes.front() += moreOf(m_scanner.tabRuns() - 1, "string");
        for (const Misread* misread : {&m_cut, &m_word}) {
            if (misread->count == 0)
                continue;
            notes.push_back(misread->first);
            if (misread->count > 1)
                notes.back() += moreOf(misread->count - 1, "number");
        }
        return notes;
    }

    // The scanner hands the text of every word but punctuation and section keywords on to the parser, which joins it
    // to that of a damaged parameter until the next comma.
    void pileText(const Lexeme& lexeme)
    {
        if (lexeme.kind == Token::Comma) {
            m_damaged = false;
            return;
        }
        const bool hasText = lexeme.kind == Token::Entity || lexeme.kind == Token::Reference ||
                             lexeme.kind == Token::Value || lexeme.kind == Token::Misc || lexeme.kind == Token::Type;
        if (!hasText)
            return;
        if (!m_damaged) {
            m_piled = lexeme.text.size();
            return;
        }
        m_piled += lexeme.text.size();
        m_piledText += m_piled;
        if (m_piledText > m_piledAllowance)
            refuse(place() + " has damaged parameters whose text the STEP reader would copy over and over, past what "
                             "a file of its size may ask");
    }

    bool resumesAt(const Lexeme& lexeme) const
    {
        const Token starts = m_section == Section::Data ? Token::Entity : Token::Type;
        return lexeme.kind == starts || lexeme.kind == Token::EndSection;
    }

    void atRecord(const Lexeme& lexeme)
    {
        switch (m_step) {
        case Step::Recovering:
            if (resumesAt(lexeme))
                atStart(lexeme);
            return;
        case Step::Start:
            atStart(lexeme);
            return;
        case Step::Label:
            return expect(lexeme, Token::Equals, Step::Equals);
        case Step::Equals:
            if (lexeme.kind == Token::Scope)
                refuse(place() + " opens a scope, which the STEP reader cannot read");
            if (m_section == Section::Data)
                m_types.push_back({static_cast<std::uint32_t>(numberOf(m_record)),
                                   lexeme.kind == Token::Type ? lexeme.text : std::string_view()});
            if (lexeme.kind == Token::Open)
                return expect(lexeme, Token::Open, Step::Complex);
            return expect(lexeme, Token::Type, Step::Simple);
        case Step::Simple:
        case Step::Part:
            if (lexeme.kind != Token::Open)
                return fail(lexeme);
            return openList();
        case Step::Complex:
        case Step::AfterPart:
            if (lexeme.kind == Token::Close && m_step == Step::AfterPart)
                return expect(lexeme, Token::Close, Step::AfterList);
            m_parts += lexeme.kind == Token::Type ? 1 : 0;
            return expect(lexeme, Token::Type, Step::Part);
        case Step::AfterList:
            if (lexeme.kind == Token::Semicolon) {
                endRecord();
                if (!m_left.empty() && m_left.back().end == 0 && m_left.back().chain.record == numberOf(m_record)) {
                    m_left.back().end = offsetOf(lexeme) + 1;
                    m_left.back().plain = m_left.back().plain && m_plain;
                }
            }
            return expect(lexeme, Token::Semicolon, Step::Start);
        }
    }

    void expect(const Lexeme& lexeme, Token kind, Step then)
    {
        if (lexeme.kind != kind)
            return fail(lexeme);
        m_step = then;
    }

    // A record that is not a record: the parser skips it, but for the word that it stopped at, which may begin the
    // next one.
    void fail(const Lexeme& lexeme)
    {
        m_plain = false;
        endRecord();
        m_step = Step::Recovering;
        if (resumesAt(lexeme))
            atStart(lexeme);
    }

    void atStart(const Lexeme& lexeme)
    {
        m_step = Step::Start;
        switch (m_section) {
        case Section::Header:
            if (lexeme.kind == Token::EndSection)
                m_section = Section::Between;
            else if (lexeme.kind == Token::Type)
                m_step = Step::Simple;
            else
                m_step = Step::Recovering;
            return;
        case Section::Between:
            // Where the data does not follow, the parser takes up the header again.
            if (lexeme.kind == Token::Data) {
                m_section = Section::Data;
                return;
            }
            m_section = Section::Header;
            return fail(lexeme);
        case Section::Data:
            // After the end of the data, a record takes the parser back into it.
            if (lexeme.kind == Token::Entity) {
                m_record = lexeme.text;
                m_recordStart = offsetOf(lexeme);
                m_plain = true;
                m_numbers.push_back(static_cast<std::uint32_t>(numberOf(lexeme.text)));
                m_step = Step::Label;
            } else if (lexeme.kind != Token::EndSection && lexeme.kind != Token::EndStep) {
                m_step = Step::Recovering;
            }
            return;
        }
    }

    void endRecord()
    {
        spend(partNs * static_cast<double>(m_parts) * static_cast<double>(m_parts), "lists");
        m_parts = 0;
    }

    void openList()
    {
        if (m_lists.size() == deepestList)
            refuse(fmt::format("{} nests parentheses more than {} levels deep", place(), deepestList));
        m_damaged = false;
        m_lists.emplace_back();
    }

    void closeList()
    {
        const List list = m_lists.back();
        m_lists.pop_back();
        m_damaged = false;
        const auto squared = [](std::uint64_t n) { return static_cast<double>(n) * static_cast<double>(n); };
        spend(squared(list.items) * (list.holdsLists ? nestedListNs : flatListNs), "lists");
        chain(squared(list.entities) * entityListNs);
        if (m_lists.empty()) {
            m_step = m_step == Step::Part ? Step::AfterPart : Step::AfterList;
            return;
        }
        List& holder = m_lists.back();
        ++holder.items;
        ++holder.entities;
        holder.holdsLists = true;
        holder.state = List::AfterItem;
    }

    void inList(const Lexeme& lexeme)
    {
        List& list = m_lists.back();
        switch (list.state) {
        case List::Opened:
        case List::AfterComma:
            if (list.state == List::AfterComma)
                noteJoined(lexeme);
            switch (lexeme.kind) {
            case Token::Reference:
            case Token::Value:
            case Token::Misc:
                if (lexeme.kind == Token::Reference)
                    m_references.push_back(static_cast<std::uint32_t>(numberOf(lexeme.text)));
                ++list.items;
                list.entities += lexeme.kind == Token::Reference ? 1 : 0;
                list.state = List::AfterItem;
                m_damaged = m_damaged || lexeme.kind == Token::Misc;
                m_plain = m_plain && lexeme.kind != Token::Misc;
                return;
            case Token::Open:
                return openList();
            case Token::Type:
                list.state = List::AfterType;
                return;
            case Token::Close:
                if (list.state == List::Opened)
                    return closeList();
                return damage(lexeme);
            default:
                return damage(lexeme);
            }
        case List::AfterType:
            if (lexeme.kind == Token::Open)
                return openList();
            if (m_previous.kind == Token::Type && looksLikeNumber(m_previous.text))
                noteWord(m_previous, lexeme);
            return damage(lexeme);
        case List::AfterItem:
        case List::Recovering:
            if (lexeme.kind == Token::Comma) {
                list.state = List::AfterComma;
                return;
            }
            if (lexeme.kind == Token::Close)
                return closeList();
            if (list.state == List::AfterItem && lexeme.kind == Token::Type && isNumber(m_previous) &&
                (lexeme.text.front() == 'e' || lexeme.text.front() == 'E') &&
                offsetOf(m_previous) + m_previous.text.size() == offsetOf(lexeme))
                noteCut(m_previous);
            return damage(lexeme);
        }
    }

    // A syntax error within a list: the parser takes a damaged parameter in its place, then skips words up to a
    // comma or a closing parenthesis, and each word skipped makes it walk the list to that parameter again.
    void damage(const Lexeme& lexeme)
    {
        m_plain = false;
        List& list = m_lists.back();
        if (list.state != List::Recovering) {
            list.state = List::Recovering;
            takeDamaged(list);
            if (lexeme.kind == Token::Comma || lexeme.kind == Token::Close)
                return inList(lexeme);
        }
        takeDamaged(list);
    }

    // A damaged parameter is added to the list, or where the last one is damaged already, its text is replaced.
    void takeDamaged(List& list)
    {
        if (m_damaged)
            return spend(stepNs * static_cast<double>(list.items), "lists");
        ++list.items;
        m_damaged = true;
    }

    std::size_t offsetOf(const Lexeme& lexeme) const
    {
        return static_cast<std::size_t>(lexeme.text.data() - m_text.data());
    }

    // What the load chains of a list, were its record read as one of no kind: long lists of a record of the data are
    // left to the caller, the rest spent now.
    void chain(double costNs)
    {
        const std::uint64_t number = m_section == Section::Data ? numberOf(m_record) : 0;
        if (costNs < leastChainLeftNs || number == 0 || number > largestRecordNumber)
            return spend(costNs, "lists");
        const auto record = static_cast<std::uint32_t>(number);
        if (m_left.empty() || m_left.back().chain.record != record || m_left.back().end != 0)
            m_left.push_back({{record, 0}, m_recordStart, 0, true});
        m_left.back().chain.costNs += costNs;
        m_left.back().plain = m_left.back().plain && m_plain;
    }

    // The chains left to the caller, with the file that tells whether their records are read as their kinds; those of
    // records that no such file stands for, as a damaged one, one of several parts or one that refers to such a
    // record, are spent here.
    StepSyntax leftChains()
    {
        StepSyntax syntax{m_spentNs, m_budgetNs, {}, {}, m_commentInString, misreadNotes()};
        if (m_left.empty())
            return syntax;
        std::ranges::sort(m_types, {}, &std::pair<std::uint32_t, std::string_view>::first);
        for (const auto& [number, type] : m_types)
            m_typeIds.try_emplace(type, m_typeIds.size());
        std::vector<std::uint64_t> referred;
        std::string records;
        for (const Left& left : m_left) {
            std::optional<std::string> trial;
            if (left.plain && left.end > left.start && typeOf(left.chain.record))
                trial = trialOf(m_text.substr(left.start, left.end - left.start), referred);
            if (trial) {
                records += *trial;
                syntax.chains.push_back(left.chain);
                continue;
            }
            syntax.spentNs += left.chain.costNs;
            if (syntax.spentNs > m_budgetNs)
                refuse(tooLongInTime("lists", fmt::format("record #{}", left.chain.record)));
        }
        if (syntax.chains.empty())
            return syntax;
        std::ranges::sort(syntax.chains, {}, &StepSyntax::Chain::record);
        // Each record that the trial holds whole is no stub.
        std::ranges::sort(referred);
        const auto [unique, end] = std::ranges::unique(referred);
        referred.erase(unique, end);
        std::erase_if(referred, [&](std::uint64_t number) {
            return std::ranges::binary_search(syntax.chains, number, {}, &StepSyntax::Chain::record);
        });
        syntax.trial = "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\n"
                       "FILE_NAME('','',(''),(''),'','','');\nFILE_SCHEMA(('AUTOMOTIVE_DESIGN'));\nENDSEC;\nDATA;\n";
        for (const std::uint64_t to : referred)
            syntax.trial += fmt::format("#{}={}();\n", to, *typeOf(to));
        syntax.trial += records + "ENDSEC;\nEND-ISO-10303-21;\n";
        return syntax;
    }

    // The type of the one record of that number, empty for one of several parts, none for a number given to none or
    // to more than one.
    std::optional<std::string_view> typeOf(std::uint64_t number) const
    {
        const auto [first, last] =
            std::ranges::equal_range(m_types, number, {}, &std::pair<std::uint32_t, std::string_view>::first);
        if (last - first != 1)
            return std::nullopt;
        return first->second;
    }

    // A record that ends as it should, with each list cut to the first of its items of each shape: the kinds of its
    // words, the types of the records that it refers to and the shapes of the lists within it. What it refers to is
    // added to `referred`.
    std::optional<std::string> trialOf(std::string_view record, std::vector<std::uint64_t>& referred) const
    {
        Scanner scanner(record);
        const Lexeme label = scanner.next(), equals = scanner.next(), type = scanner.next(), open = scanner.next();
        if (label.kind != Token::Entity || equals.kind != Token::Equals || type.kind != Token::Type ||
            open.kind != Token::Open)
            return std::nullopt;
        const std::uint64_t number = numberOf(label.text);
        const std::size_t referredBefore = referred.size();
        bool stands = true;
        // An item up to the comma or the parenthesis that ends it, which `ended` tells; its text and its shape.
        std::function<std::pair<std::string, std::string>(bool&)> item;
        const auto list = [&]() -> std::pair<std::string, std::string> {
            std::string text = "(", shape = "(";
            std::unordered_set<std::string> shapes;
            for (bool ended = false; !ended && stands;) {
                auto [itemText, itemShape] = item(ended);
                if (itemText.empty() && ended && shapes.empty())
                    break;
                if (!shapes.insert(itemShape).second)
                    continue;
                text += (shapes.size() == 1 ? "" : ",") + itemText;
                shape += (shapes.size() == 1 ? "" : ",") + itemShape;
            }
            return {text + ")", shape + ")"};
        };
        item = [&](bool& ended) -> std::pair<std::string, std::string> {
            std::string text, shape;
            for (Lexeme lexeme = scanner.next();; lexeme = scanner.next()) {
                switch (lexeme.kind) {
                case Token::Comma:
                    return {text, shape};
                case Token::Close:
                    ended = true;
                    return {text, shape};
                case Token::Open: {
                    auto [inner, innerShape] = list();
                    text += inner;
                    shape += innerShape;
                    break;
                }
                case Token::Reference: {
                    const std::uint64_t to = numberOf(lexeme.text);
                    const auto referredType = typeOf(to);
                    stands = stands && referredType && !referredType->empty();
                    if (!stands)
                        return {text, shape};
                    if (to != number)
                        referred.push_back(to);
                    text += lexeme.text;
                    shape += fmt::format("#{}", m_typeIds.at(*referredType));
                    break;
                }
                case Token::Value:
                case Token::Type: {
                    text += lexeme.text;
                    const char first = lexeme.text.front();
                    const bool real = lexeme.text.find_first_of(".E") != std::string_view::npos;
                    shape += lexeme.kind == Token::Type                      ? std::string(lexeme.text)
                             : first == '\'' || first == '.' || first == '"' ? std::string(1, first)
                             : first == '$'                                  ? std::string("$")
                                                                             : std::string(real ? "r" : "i");
                    break;
                }
                default:
                    stands = false;
                    ended = true;
                    return {text, shape};
                }
            }
        };
        const std::string params = list().first;
        if (!stands || scanner.next().kind != Token::Semicolon) {
            referred.resize(referredBefore);
            return std::nullopt;
        }
        return fmt::format("{}={}{};\n", label.text, type.text, params);
    }

    void priceTheSearches()
    {
        // Writers number their records in order.
        if (std::ranges::adjacent_find(m_numbers, std::greater_equal<>()) == m_numbers.end())
            return;
        std::vector<std::uint32_t> numbers = m_numbers;
        std::ranges::sort(numbers);
        const auto twice = std::ranges::adjacent_find(numbers);
        if (twice == numbers.end())
            return;
        std::uint64_t searched = 0;
        for (const std::uint32_t reference : m_references) {
            const auto [first, last] = std::ranges::equal_range(numbers, reference);
            searched += last - first == 1 ? 0 : 1;
        }
        const double costNs = searchNs * static_cast<double>(searched) * static_cast<double>(numbers.size());
        if (m_spentNs + costNs > m_budgetNs)
            refuse(fmt::format("record #{} is numbered twice, and the STEP reader would search the records one by one "
                               "for {} references, longer than a file of its size may ask",
                               *twice, searched));
    }

    const std::string_view m_text;
    Scanner m_scanner;
    const double m_budgetNs;
    const std::uint64_t m_piledAllowance;
    double m_spentNs = 0;
    std::string m_commentInString;
    std::vector<std::string> m_notes;
    bool m_toldTab = false;
    Lexeme m_previous, m_current;
    Misread m_cut, m_word;
    std::string_view m_joinTo;
    Section m_section = Section::Header;
    Step m_step = Step::Start;
    std::string_view m_record;
    std::uint64_t m_parts = 0;
    std::vector<List> m_lists;
    std::vector<std::uint32_t> m_numbers;    // of the records, in their order
    std::vector<std::uint32_t> m_references; // in lists
    bool m_damaged = false;
    std::uint64_t m_piled = 0;
    std::uint64_t m_piledText = 0;
    // The chains of long lists left to the caller, with where their record begins and ends in the text, and whether
    // it was read without damage.
    struct Left
    {
        StepSyntax::Chain chain;
        std::size_t start = 0;
        std::size_t end = 0;
        bool plain = true;
    };
    std::vector<Left> m_left;
    std::size_t m_recordStart = 0;
    bool m_plain = true;
    std::vector<std::pair<std::uint32_t, std::string_view>> m_types; // of the records, empty for complex ones
    std::unordered_map<std::string_view, std::size_t> m_typeIds;     // which the shapes of items name them by
};

} // namespace

StepSyntax checkStepSyntax(std::string_view text)
{
    return Look(text).run();
}

std::string tooLongInTime(std::string_view what, std::string_view place)
{
    return fmt::format("its {} are longer than the STEP reader can take in time ({})", what, place);
}

} // namespace kvr::zolt::host::kernel
