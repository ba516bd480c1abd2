// Draws what the display has pulled, off screen: shaded triangles, lines with their widths and styles, and point
// markers with their shapes and sizes.
#pragma once

#include "host/display/drawing.h"
#include "host/display/view.h"

#include <filesystem>
#include <span>
#include <vector>

namespace kvr::zolt::host {

class Picture
{
public:
    // Throws std::runtime_error when OpenGL is not to be had.
    Picture(std::span<const Drawing* const> drawings, const View& view);

    // The pixel at a point as View::map gives it.
    ddm::Rgb at(const QEFFloat3& mapped) const;
    // Throws std::runtime_error when the file cannot be written.
    void writePng(const std::filesystem::path& file) const;

private:
    int m_width;
    int m_height;
    std::vector<ddm::Rgb> m_pixels; // top row first
};

} // namespace kvr::zolt::host
