// The OpenGL behind a picture.
#pragma once

#include "host/display/drawing.h"
#include "host/display/view.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace kvr::zolt::host {

using Sample = std::array<std::uint8_t, 4>; // red, green, blue, alpha

// The view at `samples` times its width and height, bottom row first.
std::vector<Sample> paint(std::span<const Drawing* const> drawings, const View& view, int samples);

} // namespace kvr::zolt::host
