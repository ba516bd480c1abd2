#include "host/geometry/kernel/brepscan.h"

#include "host/geometry/basics.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kvr::zolt::host::kernel {
namespace {

constexpr const char* damaged = "the BREP file is damaged or incomplete";

// All far beyond what real models hold. The reader's walks over nested compounds cost the square of their depth:
// 10,000 levels open in half a second, 50,000 take 10 s, and 100,000 overflow the stack.
constexpr int deepestShapes = 10'000;
// The reader recurses once per level of a trimmed or offset curve or surface, and so does each evaluation of one.
constexpr int deepestGeometry = 100;
// Composing locations copies a chain of placements, recursing once per placement, and freeing one recurses as well.
constexpr std::int64_t longestLocation = 1'000;
constexpr std::int64_t longestPlacement = 10'000;
constexpr std::int64_t mostLocationWork = 10'000'000;
// A shape held twice by each of 40 nested compounds is a file of 1 KB that takes the reader's walks 2^40 steps.
constexpr std::int64_t mostOccurrences = 10'000'000;

// What the reader's buffers take of a word and of a line.
constexpr std::size_t longestWord = 254;
constexpr std::size_t longestLine = 98;
constexpr std::size_t longestFaceLine = 254;

constexpr std::array<std::string_view, 3> versions{
    "CASCADE Topology V1, (c) Matra-Datavision",
    "CASCADE Topology V2, (c) Matra-Datavision",
    "CASCADE Topology V3, (c) Open Cascade",
};

[[noreturn]] void refuse(const std::string& reason)
{
    throw GeometryError(reason);
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads the text as the reader's stream does: words end at white space, an integer ends at its last digit.
class Lexer
{
public:
    explicit Lexer(std::string_view text) : m_text(text) {}

    std::size_t left() const { return m_text.size() - m_at; }
    bool atEnd() const { return m_at >= m_text.size(); }

    std::string_view word()
    {
        skipSpace();
        const std::size_t start = m_at;
        while (m_at < m_text.size() && !isSpace(m_text[m_at]))
            ++m_at;
        if (m_at == start || m_at - start > longestWord)
            refuse(damaged);
        return m_text.substr(start, m_at - start);
    }

    // A real number is one word to the reader, whatever it holds.
    void real() { word(); }

    void reals(std::int64_t count)
    {
        for (std::int64_t i = 0; i < count; ++i)
            real();
    }

    int integer()
    {
        skipSpace();
        return integerAt(m_at);
    }

    // Also what atoi makes of a word's tail: the digits must fill it.
    static int integerOf(std::string_view digits)
    {
        std::size_t at = 0;
        const int value = integerIn(digits, at);
        if (at != digits.size())
            refuse(damaged);
        return value;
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
            refuse(damaged);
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
                refuse(damaged);
        }
        if (at == first)
            refuse(damaged);
        value = negative ? -value : value;
        if (value > std::numeric_limits<int>::max())
            refuse(damaged);
        return static_cast<int>(value);
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

// The locations as the reader composes them. A location is a chain of elementary placements raised to powers; the
// reader multiplies chains by copying one of them, raises a chain to a power by multiplying it that many times, and
// keeps each distinct location once. The same is done here on plain arrays, with the reader's costs counted.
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

    std::int64_t lengthOf(int index) const { return index == 0 ? 0 : std::ssize(m_chains[index - 1]); }

    void addElementary() { add({{m_datums++, 1}}); }

    void addComposite(const std::vector<std::pair<int, int>>& factors)
    {
        Chain composed;
        for (const auto& [index, power] : factors) {
            if (index < 1 || index > count())
                refuse(damaged);
            const Chain& base = m_chains[index - 1];
            const std::int64_t length = std::ssize(base) * std::abs(std::int64_t{power});
            if (base.size() > 1 && length > longestLocation)
                refuse(fmt::format("the BREP file raises a composite location to the power {}", power));
            composed = product(powered(base, power), composed);
        }
        add(std::move(composed));
    }

    // What the last composition left: the reader keeps it for a location of a kind that it does not know.
    void addAgain() { add(Chain(m_last)); }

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
    Chain m_last;
    int m_datums = 0;
    std::int64_t m_work = 0;
};

class BrepScan
{
public:
    BrepScan(std::string_view text, int format) : m_lexer(text), m_format(format) {}

    void run()
    {
        readLocations();
        m_curves2d = readTable("Curve2ds", "2D curves", 5, [&] { readCurve(2); });
        m_curves = readTable("Curves", "curves", 7, [&] { readCurve(3); });
        m_polygons3d = readTable("Polygon3D", "3D polygons", 3, [&] { readPolygon3D(); });
        readTable("PolygonOnTriangulations", "polygons on triangulations", 4, [&] { readPolygonOnTriangulation(); });
        m_surfaces = readTable("Surfaces", "surfaces", 13, [&] { readSurface(); });
        readTable("Triangulations", "triangulations", 4, [&] { readTriangulation(); });
        readShapes();
    }

private:
    struct Shape
    {
        int depth = 1;
        std::int64_t placements = 0;  // the longest chain of locations from here down
        std::int64_t occurrences = 1; // of it and of its sub-shapes, as often as each is held
    };

    void expectWord(std::string_view expected)
    {
        if (m_lexer.word() != expected)
            refuse(damaged);
    }

    // Each entry needs at least this many words, and each word a character and a separator.
    int countOf(const char* what, int wordsEach)
    {
        const int count = m_lexer.integer();
        expectRoom(count, wordsEach, what);
        return count;
    }

    void expectRoom(std::int64_t count, std::int64_t wordsEach, const char* what) const
    {
        if (count < 0)
            refuse(damaged);
        if (count > 0 && count * wordsEach > (static_cast<std::int64_t>(m_lexer.left()) + 1) / 2)
            refuse(fmt::format("the BREP file declares {} {}, more than it holds", count, what));
    }

    template <class Read>
    int readTable(std::string_view name, const char* what, int wordsEach, Read read)
    {
        expectWord(name);
        const int count = countOf(what, wordsEach);
        for (int i = 0; i < count; ++i)
            read();
        return count;
    }

    int index(int count)
    {
        const int value = m_lexer.integer();
        if (value < 0 || value > count)
            refuse(damaged);
        return value;
    }

    int location() { return index(m_locations.count()); }

    void readLocations()
    {
        expectWord("Locations");
        const int count = countOf("locations", 2);
        std::vector<std::pair<int, int>> factors;
        for (int i = 0; i < count; ++i) {
            const int kind = m_lexer.integer();
            if (kind == 1) {
                m_lexer.reals(12);
                m_locations.addElementary();
            } else if (kind == 2) {
                factors.clear();
                for (int base = m_lexer.integer(); base != 0; base = m_lexer.integer())
                    factors.emplace_back(base, m_lexer.integer());
                m_locations.addComposite(factors);
            } else {
                m_locations.addAgain();
            }
        }
    }

    void nest(int& depth)
    {
        if (++depth > deepestGeometry)
            refuse(fmt::format("the BREP file nests its curves and surfaces more than {} deep", deepestGeometry));
    }

    // A trimmed or offset curve holds the curve that it trims or offsets, to any depth.
    void readCurve(int dimension, int depth = 0)
    {
        for (;; nest(depth)) {
            switch (m_lexer.integer()) {
            case 1: // line
                return m_lexer.reals(2 * dimension);
            case 2: // circle
            case 4: // parabola
                return m_lexer.reals(dimension == 2 ? 7 : 13);
            case 3: // ellipse
            case 5: // hyperbola
                return m_lexer.reals(dimension == 2 ? 8 : 14);
            case 6: // Bézier
                return readBezierCurve(dimension);
            case 7: // B-spline
                return readBSplineCurve(dimension);
            case 8: // trimmed
                m_lexer.reals(2);
                break;
            case 9: // offset
                m_lexer.reals(dimension == 2 ? 1 : 4);
                break;
            default:
                refuse(damaged);
            }
        }
    }

    bool flag() { return m_lexer.integer() != 0; }

    void readBezierCurve(int dimension)
    {
        const bool rational = flag();
        const std::int64_t poles = std::int64_t{m_lexer.integer()} + 1;
        expectRoom(poles, dimension + rational, "poles");
        m_lexer.reals(poles * (dimension + rational));
    }

    void readBSplineCurve(int dimension)
    {
        const bool rational = flag();
        flag();            // periodic
        m_lexer.integer(); // degree
        const int poles = m_lexer.integer();
        const int knots = m_lexer.integer();
        expectRoom(poles, dimension + rational, "poles");
        m_lexer.reals(std::int64_t{poles} * (dimension + rational));
        expectRoom(knots, 2, "knots");
        m_lexer.reals(std::int64_t{knots} * 2);
    }

    // An extruded or revolved surface holds a curve, and a trimmed or offset one a surface, to any depth.
    void readSurface()
    {
        int depth = 0;
        for (;; nest(depth)) {
            switch (m_lexer.integer()) {
            case 1: // plane
                return m_lexer.reals(12);
            case 2: // cylinder
            case 4: // sphere
                return m_lexer.reals(13);
            case 3: // cone
            case 5: // torus
                return m_lexer.reals(14);
            case 6: // extrusion
                m_lexer.reals(3);
                return readCurve(3, depth + 1);
            case 7: // revolution
                m_lexer.reals(6);
                return readCurve(3, depth + 1);
            case 8:
                return readBezierSurface();
            case 9:
                return readBSplineSurface();
            case 10: // trimmed
                m_lexer.reals(4);
                break;
            case 11: // offset
                m_lexer.reals(1);
                break;
            default:
                refuse(damaged);
            }
        }
    }

    void readBezierSurface()
    {
        const bool uRational = flag();
        const bool rational = flag() || uRational;
        const std::int64_t rows = std::int64_t{m_lexer.integer()} + 1;
        const std::int64_t columns = std::int64_t{m_lexer.integer()} + 1;
        if (rows < 0 || columns < 0)
            refuse(damaged);
        expectRoom(rows * columns, 3 + rational, "poles");
        m_lexer.reals(rows * columns * (3 + rational));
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
        if (rows < 0 || columns < 0)
            refuse(damaged);
        expectRoom(rows * columns, 3 + rational, "poles");
        m_lexer.reals(rows * columns * (3 + rational));
        expectRoom(std::int64_t{uKnots} + vKnots, 2, "knots");
        m_lexer.reals((std::int64_t{uKnots} + vKnots) * 2);
    }

    void readPolygon3D()
    {
        const int nodes = m_lexer.integer();
        const bool parameters = flag();
        expectRoom(nodes, 3 + parameters, "polygon nodes");
        m_lexer.real(); // deflection
        m_lexer.reals(std::int64_t{nodes} * (3 + parameters));
    }

    void readPolygonOnTriangulation()
    {
        const int nodes = m_lexer.integer();
        expectRoom(nodes, 1, "polygon nodes");
        int highest = 0;
        for (int i = 0; i < nodes; ++i)
            highest = std::max(highest, m_lexer.integer());
        m_polygonReach.push_back(highest);
        m_lexer.word(); // "p", which the reader does not look at
        m_lexer.real(); // deflection
        if (flag()) {
            expectRoom(nodes, 1, "polygon parameters");
            m_lexer.reals(nodes);
        }
    }

    // A triangle must name nodes of its own triangulation: the host looks them up unchecked.
    void readTriangulation()
    {
        const int nodes = m_lexer.integer();
        const int triangles = m_lexer.integer();
        const bool uv = flag();
        const bool normals = m_format >= 3 && flag();
        m_lexer.real(); // deflection
        expectRoom(nodes, 3 + (uv ? 2 : 0) + (normals ? 3 : 0), "triangulation nodes");
        expectRoom(triangles, 3, "triangles");
        m_lexer.reals(std::int64_t{nodes} * (uv ? 5 : 3));
        for (std::int64_t i = 0; i < std::int64_t{triangles} * 3; ++i) {
            if (const int node = m_lexer.integer(); node < 1 || node > nodes)
                refuse(damaged);
        }
        if (normals)
            m_lexer.reals(std::int64_t{nodes} * 3);
        m_triangulationNodes.push_back(nodes);
    }

    int triangulation() { return index(static_cast<int>(m_triangulationNodes.size())); }

    // The nodes of a polygon on a triangulation are nodes of that triangulation.
    void expectPolygonOn(int polygon, int triangulation) const
    {
        if (polygon < 1 || polygon > std::ssize(m_polygonReach) || triangulation < 1 ||
            m_polygonReach[polygon - 1] > m_triangulationNodes[triangulation - 1])
            refuse(damaged);
    }

    void readVertex()
    {
        m_lexer.real(); // tolerance
        m_lexer.reals(3);
        for (;;) {
            m_lexer.real(); // parameter
            const int kind = m_lexer.integer();
            if (kind == 1) {
                index(m_curves);
            } else if (kind == 2) {
                index(m_curves2d);
                index(m_surfaces);
            } else if (kind == 3) {
                m_lexer.real();
                index(m_surfaces);
            }
            if (kind <= 0)
                return;
            location();
        }
    }

    void readEdge()
    {
        m_lexer.real(); // tolerance
        flag();         // same parameter
        flag();         // same range
        flag();         // degenerate
        for (;;) {
            const int kind = m_lexer.integer();
            switch (kind) {
            case 1: // 3D curve
                index(m_curves);
                location();
                m_lexer.reals(2);
                break;
            case 2:   // curve on a surface
            case 3: { // on both sides of a seam
                const bool seam = kind == 3;
                index(m_curves2d);
                if (seam) {
                    index(m_curves2d);
                    m_lexer.word(); // continuity
                }
                index(m_surfaces);
                location();
                m_lexer.reals(m_format == 2 ? 6 : 2);
                break;
            }
            case 4: // continuity across the edge
                m_lexer.word();
                index(m_surfaces);
                location();
                index(m_surfaces);
                location();
                break;
            case 5: // 3D polygon
                index(m_polygons3d);
                location();
                break;
            case 6:   // polygon on a triangulation
            case 7: { // on both sides of a seam
                const bool seam = kind == 7;
                const int polygon = m_lexer.integer();
                const int second = seam ? m_lexer.integer() : polygon;
                const int on = triangulation();
                expectPolygonOn(polygon, on);
                expectPolygonOn(second, on);
                location();
                break;
            }
            default:
                if (kind > 0)
                    refuse(damaged);
                return;
            }
        }
    }

    void readFace()
    {
        flag();         // natural restriction
        m_lexer.real(); // tolerance
        index(m_surfaces);
        location();
        // The reader takes the rest of the line, and the next one names the triangulation if it starts with 2.
        const std::string_view rest = m_lexer.line();
        const std::string_view next = m_lexer.line();
        if (rest.size() > longestFaceLine || next.size() > longestFaceLine)
            refuse(damaged);
        if (next.starts_with('2')) {
            std::string_view digits = next.substr(std::min<std::size_t>(2, next.size()));
            while (!digits.empty() && isSpace(digits.front()))
                digits.remove_prefix(1);
            while (!digits.empty() && isSpace(digits.back()))
                digits.remove_suffix(1);
            if (const int on = Lexer::integerOf(digits); on < 1 || on > std::ssize(m_triangulationNodes))
                refuse(damaged);
        }
    }

    // Sub-shapes are named by their distance from the end of the table, and come before the shapes that hold them.
    std::optional<Shape> readReference(int count, int readSoFar)
    {
        const std::string_view word = m_lexer.word();
        if (word.front() == '*')
            return std::nullopt;
        if (std::string_view("+-ie").find(word.front()) == std::string_view::npos)
            refuse(damaged);
        const int shape = count - Lexer::integerOf(word.substr(1)) + 1;
        if (shape < 1 || shape > readSoFar)
            refuse(damaged);
        const Shape& found = m_shapes[shape - 1];
        const std::int64_t placements = found.placements + m_locations.lengthOf(location());
        if (placements > longestPlacement)
            refuse(fmt::format("the shapes of the BREP file are placed through more than {} locations in a row",
                               longestPlacement));
        return Shape{found.depth, placements, found.occurrences};
    }

    void readShapes()
    {
        expectWord("TShapes");
        const int count = countOf("shapes", 3);
        for (int i = 0; i < count; ++i) {
            const std::string_view kind = m_lexer.word();
            if (kind == "Ve")
                readVertex();
            else if (kind == "Ed")
                readEdge();
            else if (kind == "Fa")
                readFace();
            else if (kind != "Wi" && kind != "Sh" && kind != "So" && kind != "Cs" && kind != "Co")
                refuse(damaged);
            m_lexer.word(); // flags

            Shape shape;
            while (const std::optional<Shape> member = readReference(count, i)) {
                shape.depth = std::max(shape.depth, member->depth + 1);
                shape.placements = std::max(shape.placements, member->placements);
                shape.occurrences = std::min(shape.occurrences + member->occurrences, mostOccurrences + 1);
            }
            if (shape.occurrences > mostOccurrences)
                refuse(fmt::format("the BREP file holds its shapes more than {} times over", mostOccurrences));
            if (shape.depth > deepestShapes)
                refuse(fmt::format("the BREP file nests its shapes more than {} deep", deepestShapes));
            m_shapes.push_back(shape);
        }
        readReference(count, count);
    }

    Lexer m_lexer;
    const int m_format;
    Locations m_locations;
    int m_curves2d = 0;
    int m_curves = 0;
    int m_polygons3d = 0;
    int m_surfaces = 0;
    std::vector<int> m_polygonReach;
    std::vector<int> m_triangulationNodes;
    std::vector<Shape> m_shapes;
};

// The reader skips lines up to one that names a version of the format it knows, and ends without a shape if none does.
int formatOf(Lexer& lexer)
{
    while (!lexer.atEnd()) {
        std::string_view line = lexer.line();
        if (line.size() > longestLine)
            refuse(damaged);
        while (line.size() > 2 && (line.back() == '\r' || line.back() == '\n'))
            line.remove_suffix(1);
        if (const auto known = std::ranges::find(versions, line); known != versions.end())
            return static_cast<int>(known - versions.begin()) + 1;
    }
    return 0;
}

} // namespace

void checkBrepStructure(std::string_view text)
{
    Lexer header(text);
    const int format = formatOf(header);
    if (format == 0)
        return;
    BrepScan(text.substr(text.size() - header.left()), format).run();
}

} // namespace kvr::zolt::host::kernel
