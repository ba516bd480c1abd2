/*
 * Renders drawings off screen into a buffer of RGBA samples. The free function paint sets up
 * OpenGL on that buffer; a Painter then maps all points, gathers the profiles into batches sorted
 * by line width, and draws background, opaque faces, lines, translucent faces and markers in that
 * order. Opaque faces and lines fill the depth buffer, which the passes after them leave
 * unchanged. Mapped points are in picture pixels, with y upwards and a smaller z nearer to the
 * viewer.
 */
#include "host/display/painter.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/osmesa.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>

namespace kvr::zolt::host {
namespace {

using ddm::PrimitiveKind;

// Midway between black and white, since edges come in the one and sketches in the other.
constexpr ddm::Rgb skyColor{44, 56, 76};
constexpr ddm::Rgb groundColor{128, 142, 162};
constexpr ddm::Rgb markerRimColor{16, 20, 28};
// Read from the lowest bit: twelve on, four off. Stretched by the sample count, a dash takes 12
// picture pixels and its gap 4.
constexpr GLushort dashPattern = 0x0FFF;

constexpr char vertexShader[] = R"(#version 120
varying vec3 position;
varying vec3 normal;
void main()
{
    position = gl_Vertex.xyz;
    normal = gl_Normal;
    gl_FrontColor = gl_Color;
    gl_Position = ftransform();
})";

// Studio lighting in view coordinates, the same on both sides of a face. The sheen is there for upright round faces,
// which the key light's own gloss misses. A zero normal stands for the facet's own.
constexpr char fragmentShader[] = R"(#version 120
varying vec3 position;
varying vec3 normal;
const vec3 toViewer = vec3(0.0, 0.0, -1.0);
const vec3 toKeyLight = normalize(vec3(-0.33, 0.46, -0.82));
const vec3 toFillLight = normalize(vec3(0.80, -0.15, -0.58));
const vec3 sheenNormal = normalize(vec3(-0.28, -0.50, -0.82));
void main()
{
    vec3 facet = normalize(cross(dFdy(position), dFdx(position)));
    vec3 n = dot(normal, normal) > 1e-12 ? normalize(normal) : facet;
    if (dot(n, facet) < 0.0)
        n = -n;
    vec3 light = mix(vec3(0.13, 0.13, 0.15), vec3(0.28, 0.30, 0.34), 0.5 + 0.5 * n.y)
        + vec3(0.84, 0.81, 0.75) * max(dot(n, toKeyLight), 0.0)
        + vec3(0.13, 0.14, 0.17) * max(dot(n, toFillLight), 0.0);
    float gloss = 0.20 * pow(max(dot(n, normalize(toKeyLight + toViewer)), 0.0), 40.0)
        + 0.16 * pow(max(dot(n, sheenNormal), 0.0), 48.0);
    gl_FragColor = vec4(pow(pow(gl_Color.rgb, vec3(2.2)) * light + gloss, vec3(1.0 / 2.2)), gl_Color.a);
})";

// The program goes with its context.
GLuint buildShading()
{
    const GLuint program = glCreateProgram();
    for (const auto& [stage, source] : {std::pair<GLenum, const char*>(GL_VERTEX_SHADER, vertexShader),
                                        std::pair<GLenum, const char*>(GL_FRAGMENT_SHADER, fragmentShader)}) {
        const GLuint shader = glCreateShader(stage);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    // A stage that failed to compile also fails the link, so this one check covers both.
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked)
        throw std::runtime_error("OpenGL refused the shading program");
    return program;
}

void setColor(const ddm::Rgb& color, float opacity = 1)
{
    glColor4ub(color.red, color.green, color.blue, GLubyte(std::clamp(opacity, 0.0f, 1.0f) * 255));
}

void addVertex(const QEFFloat3& mapped)
{
    glVertex3f(mapped.x, mapped.y, mapped.z);
}

// A marker is a regular polygon whose size is that of the circle round it, in units of half the marker size.
struct MarkerShape
{
    int corners;
    float firstAngle;
    float radius;
    float holeRadius = 0;
};

// The first word found anywhere in the name decides; any other name gets twenty corners, which
// pass for a circle.
MarkerShape markerShape(const ddm::DisplayProfileRecord& record)
{
    constexpr float pi = std::numbers::pi_v<float>;
    const auto isNamed = [&](const char* word) { return record.markerName.find(word) != std::string::npos; };
    if (isNamed("Glyph"))
        return {.corners = 4, .firstAngle = 0, .radius = 0.7f, .holeRadius = 0.4f};
    if (isNamed("Triangle"))
        return {.corners = 3, .firstAngle = pi / 2, .radius = 1};
    // At 45 degrees, a corner at a radius of the root of 2 lies at (1, 1), so the side equals the
    // marker size.
    if (isNamed("Square"))
        return {.corners = 4, .firstAngle = pi / 4, .radius = std::numbers::sqrt2_v<float>};
    return {.corners = 20, .firstAngle = 0, .radius = 1};
}

void fillRing(const QEFFloat3& centre, const MarkerShape& shape, float inner, float outer)
{
    glBegin(GL_TRIANGLE_STRIP);
    // Goes one step past the last corner to close the ring. An inner radius of 0 gives a filled
    // polygon.
    for (int corner = 0; corner <= shape.corners; ++corner) {
        const float angle = shape.firstAngle + 2 * std::numbers::pi_v<float> * float(corner) / float(shape.corners);
        for (const float radius : {inner, outer})
            glVertex3f(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), centre.z);
    }
    glEnd();
}

// One profile of one drawing, with the drawing's points in pixels.
struct Batch
{
    const DrawnProfile* profile;
    std::span<const QEFFloat3> points;
    float opacity;
};

class Painter
{
public:
    Painter(std::span<const Drawing* const> drawings, const View& view, int samples)
        : m_view(view), m_samples(float(samples))
    {
        m_points.reserve(drawings.size());
        for (const Drawing* drawing : drawings) {
            auto& mapped = m_points.emplace_back();
            mapped.reserve(drawing->points.size());
            for (const QEFFloat3& point : drawing->points) {
                mapped.push_back(view.map(point));
                // Twice the farthest depth keeps the points in the middle half of the depth range
                // and leaves room for markers, which are drawn nearer.
                m_depth = std::max(m_depth, 2 * std::abs(mapped.back().z));
            }
            // The span is taken once the list is full, for growth could move the points. Opacities
            // multiply: 0.5 and 0.5 give 0.25.
            for (const DrawnProfile& profile : drawing->profiles)
                m_batches.push_back({&profile, mapped, drawing->attributes.opacity * profile.style.opacity});
        }
        // Where lines coincide, as a tie does with its edges, the wider one is the one to be seen.
        std::ranges::stable_sort(m_batches, {}, [](const Batch& batch) { return batch.profile->record.lineWidth; });
    }

    void paint() const
    {
        glMatrixMode(GL_PROJECTION);
        // Near and far are swapped, so that a smaller z is nearer: with a depth of 1000, z = -250
        // lands at 0.375 in a buffer from 0 to 1. glOrtho multiplies the current matrix, so this
        // relies on a new context's identity.
        glOrtho(0, m_view.width, 0, m_view.height, m_depth, -m_depth);
        glClear(GL_DEPTH_BUFFER_BIT);
        // Comes before the depth test is enabled, so that it covers the whole picture without
        // writing any depth; the colours thus need no clearing.
        paintBackground();

        glEnable(GL_DEPTH_TEST);
        const GLuint shading = buildShading();
        paintFaces(shading, false);
        forEach(PrimitiveKind::Lines, [&](const Batch& batch) { paintLines(batch); });

        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // From here on nothing writes depth, so a translucent face does not hide the faces and
        // markers painted after it.
        glDepthMask(GL_FALSE);
        paintFaces(shading, true);
        forEach(PrimitiveKind::Points, [&](const Batch& batch) { paintMarkers(batch); });
        // OSMesa draws into the buffer given to it, which is sure to be complete only after this.
        glFinish();
    }

private:
    // Keeps the order of the batches. With GL_LEQUAL a later one wins at equal depth, which is
    // what makes sorting by width work.
    void forEach(PrimitiveKind kind, const auto& paintBatch) const
    {
        for (const Batch& batch : m_batches) {
            if (batch.profile->record.primitiveKind != kind)
                continue;
            // Snap markers, which alone override the colour, mostly lie inside a solid: they show through it.
            glDepthFunc(batch.profile->style.overridesColor ? GL_ALWAYS : GL_LEQUAL);
            paintBatch(batch);
        }
    }

    void paintBackground() const
    {
        glBegin(GL_QUADS);
        setColor(groundColor);
        glVertex2i(0, 0);
        glVertex2i(m_view.width, 0);
        setColor(skyColor);
        glVertex2i(m_view.width, m_view.height);
        glVertex2i(0, m_view.height);
        glEnd();
    }

    // Faces step back by half an edge's width along their slope, so that they never cut into the edges on them.
    void paintFaces(GLuint shading, bool translucent) const
    {
        glUseProgram(shading);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // At 4 samples a face moves back by what its depth changes over 6 samples, or 1.5 picture
        // pixels. The constant part serves faces seen head-on, whose slope is 0.
        glPolygonOffset(1.5f * m_samples, 64);
        forEach(PrimitiveKind::Triangles, [&](const Batch& batch) {
            if ((batch.opacity < 1) == translucent)
                paintTriangles(batch);
        });
        glDisable(GL_POLYGON_OFFSET_FILL);
        glUseProgram(0);
    }

    void paintTriangles(const Batch& batch) const
    {
        const DrawnProfile& profile = *batch.profile;
        setColor(profile.style.rgb, batch.opacity);
        glBegin(GL_TRIANGLES);
        for (std::size_t i = 0; i < profile.indices.size(); ++i) {
            // normalIndices runs in step with indices. Without it the normal is zero, and the
            // fragment shader takes the facet's.
            const QEFFloat3 normal =
                profile.normalIndices.empty() ? QEFFloat3{} : m_view.turn(profile.normals[profile.normalIndices[i]]);
            glNormal3f(normal.x, normal.y, normal.z);
            addVertex(batch.points[profile.indices[i]]);
        }
        glEnd();
    }

    // Segments that follow on are drawn as one strip, so that a dash runs on round a curve.
    void paintLines(const Batch& batch) const
    {
        const DrawnProfile& profile = *batch.profile;
        const auto& indices = profile.indices;
        setColor(profile.style.rgb);
        glLineWidth(std::max(profile.record.lineWidth, 1.0f) * m_samples);
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(GLint(m_samples), profile.record.lineStyle == ddm::LineStyle::Plain ? 0xFFFF : dashPattern);
        // Indices 0 1 1 2 5 6 give the strips 0-1-2 and 5-6. They are read in pairs, so their
        // count must be even.
        for (std::size_t i = 0; i < indices.size();) {
            glBegin(GL_LINE_STRIP);
            addVertex(batch.points[indices[i]]);
            do {
                addVertex(batch.points[indices[i + 1]]);
                i += 2;
            } while (i < indices.size() && indices[i] == indices[i - 1]);
            glEnd();
        }
    }

    void paintMarkers(const Batch& batch) const
    {
        const DrawnProfile& profile = *batch.profile;
        const float halfSize = profile.record.markerSize / 2;
        if (halfSize <= 0)
            return;

        const MarkerShape shape = markerShape(profile.record);
        const float inner = halfSize * shape.holeRadius;
        const float outer = halfSize * shape.radius;
        // Moving the corners out by this moves the sides out by 1 pixel: it is 2 for a triangle,
        // 1.41 for a square and about 1.01 for twenty corners.
        const float rim = 1 / std::cos(std::numbers::pi_v<float> / float(shape.corners));
        for (const int index : profile.indices) {
            QEFFloat3 centre = batch.points[index];
            centre.z -= 3 * (outer + rim); // clear of the sloping face that it lies on
            setColor(markerRimColor);
            // The rim also reaches into a hole, but stops at 0 for a filled shape. The marker's
            // own colour then covers all but the rim.
            fillRing(centre, shape, std::max(inner - rim, 0.0f), outer + rim);
            setColor(profile.style.rgb);
            fillRing(centre, shape, inner, outer);
        }
    }

    const View& m_view;
    float m_samples;
    float m_depth = 1000;
    std::vector<std::vector<QEFFloat3>> m_points;
    std::vector<Batch> m_batches;
};

} // namespace

// Answers the samples as painted, not averaged, the bottom row first as is OSMesa's default.
// OSMesa writes four bytes for each, so a Sample must have that size.
std::vector<Sample> paint(std::span<const Drawing* const> drawings, const View& view, int samples)
{
    constexpr int depthBits = 24;
    const int width = view.width * samples;
    const int height = view.height * samples;
    std::vector<Sample> painted(std::size_t(width) * height);

    const std::unique_ptr<osmesa_context, decltype(&OSMesaDestroyContext)> context(
        OSMesaCreateContextExt(OSMESA_RGBA, depthBits, 0, 0, nullptr), &OSMesaDestroyContext);
    if (!context || !OSMesaMakeCurrent(context.get(), painted.data(), GL_UNSIGNED_BYTE, width, height))
        throw std::runtime_error("cannot start off-screen OpenGL");

    // The projection spans the picture's pixels and the viewport its samples, so each pixel is
    // spread over a square of samples by samples.
    glViewport(0, 0, width, height);
    Painter(drawings, view, samples).paint();
    // Lets go of the buffer before the context is destroyed and the caller gets the samples.
    OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
    return painted;
}

} // namespace kvr::zolt::host
