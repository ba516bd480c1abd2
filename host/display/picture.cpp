/*
 * Renders the drawings at three times the view's width and height, then shrinks every 3 by 3 block
 * of samples to one pixel. Pixels are kept top row first, the order a PNG wants, while paint() and
 * View::map count rows from the bottom. So the constructor and at() both turn y over, and must go
 * on agreeing about it.
 */
#include "host/display/picture.h"

#include "host/display/painter.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

namespace kvr::zolt::host {
namespace {

// Each pixel is the mean of this many samples in each direction.
constexpr int samples = 3;

// Averages squares, which is close to averaging light: thin bright lines keep their weight along their length.
ddm::Rgb meanOfSamples(const Sample* corner, std::size_t rowLength)
{
    std::array<int, 3> sums{};
    for (int row = 0; row < samples; ++row) {
        for (const Sample& sample : std::span(corner + row * rowLength, samples)) {
            sums[0] += sample[0] * sample[0];
            sums[1] += sample[1] * sample[1];
            sums[2] += sample[2] * sample[2];
        }
    }
    // The root undoes the squaring, and the half rounds to the nearest. One sample of 255 among
    // eight of 0 gives sqrt(65025 / 9) = 85, where a plain mean would give 28.
    const auto channel = [&](int i) { return std::uint8_t(std::sqrt(float(sums[i]) / (samples * samples)) + 0.5f); };
    return {channel(0), channel(1), channel(2)};
}

} // namespace

Picture::Picture(std::span<const Drawing* const> drawings, const View& view)
    : m_width(view.width), m_height(view.height)
{
    const std::vector<Sample> painted = paint(drawings, view, samples);
    const std::size_t rowLength = std::size_t(m_width) * samples;
    m_pixels.reserve(std::size_t(m_width) * m_height);
    for (int y = m_height - 1; y >= 0; --y) {
        for (int x = 0; x < m_width; ++x)
            m_pixels.push_back(meanOfSamples(&painted[(y * rowLength + x) * samples], rowLength));
    }
}

ddm::Rgb Picture::at(const QEFFloat3& mapped) const
{
    // Points outside the picture take the nearest edge pixel.
    const int x = std::clamp(int(mapped.x), 0, m_width - 1);
    const int y = std::clamp(int(mapped.y), 0, m_height - 1);
    return m_pixels[std::size_t(m_height - 1 - y) * m_width + x];
}

void Picture::writePng(const std::filesystem::path& file) const
{
    static_assert(sizeof(ddm::Rgb) == 3);
    std::ofstream out(file, std::ios::binary);
    const auto write = [](void* stream, void* bytes, int size) {
        static_cast<std::ofstream*>(stream)->write(static_cast<const char*>(bytes), size);
    };
    // Flushing here brings out a failed write while it can still be thrown; the stream's
    // destructor would swallow it.
    if (!out || !stbi_write_png_to_func(write, &out, m_width, m_height, 3, m_pixels.data(), m_width * 3) ||
        !out.flush())
        throw std::system_error(errno, std::generic_category(), "cannot write " + file.string());
}

} // namespace kvr::zolt::host
