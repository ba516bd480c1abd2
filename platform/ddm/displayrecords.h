// The records in which a 3D item tells the display how it looks: one profile for each kind of primitive that it
// draws, and attribute values for the item as a whole and for the primitives of a profile.
#pragma once

#include "gsc/types.h"
#include "qef/qef.h"

#include <array>
#include <string>

namespace kvr::zolt::ddm {

using Rgb = gsc::GSCColor;

enum class PrimitiveKind
{
    Points = 0,
    Lines = 1,
    Triangles = 2
};

enum class LineStyle
{
    Plain = 0,
    Dashed = 2
};

enum class MarkerType
{
    None = 0,
    Point = 5,
    NamedMarker = 10,
    NamedGlyph = 11
};

// A colour for part of a profile's primitives. The display's record has room for them; no item fills them.
struct DisplayProfileBlock
{
    std::array<int, 3> settings{};
    Rgb color;
    QEFSequence<int> ids;
};

struct DisplayProfileRecord
{
    PrimitiveKind primitiveKind = PrimitiveKind::Points;
    int mode = 0; // 1 for lines, triangles and the points of a marker group
    float lineWidth = 0;
    int lineParam = 0;
    LineStyle lineStyle = LineStyle::Plain;
    Rgb lineColor;
    QEFSequence<int> lineIds;
    DisplayProfileBlock secondBlock;
    DisplayProfileBlock thirdBlock;
    std::string markerName; // of a named marker or glyph
    MarkerType markerType = MarkerType::None;
    float markerSize = 0;
    int markerIndex = 0;
};

enum class AttributeKind
{
    Color = 0,
    Opacity = 1,
    Visibility = 2,
    RenderMode = 3
};

// In an attribute list only the field of the kind that travels beside it counts. As the style of primitives it
// arrives with the display's defaults, and the item overwrites what it cares about.
struct DisplayAttributeValue
{
    float opacity = 1;
    bool visible = true;
    int renderMode = 0;
    Rgb rgb;
    bool overridesColor = false;
    int drawFlags = 0;
    bool overridesDrawFlags = false;
    QEFSequence<int> ids;
};

} // namespace kvr::zolt::ddm
