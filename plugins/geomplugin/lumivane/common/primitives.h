// The pieces from which small 3D items build their profiles, points and primitives. A point list may already hold
// points when it is handed to an item, so every index is a position in the whole list.
#pragma once

#include "ddm/displayrecords.h"
#include "geomutil/entitytypes.h"

#include <span>
#include <string>
#include <string_view>

namespace kvr::zolt::plugin::geometry {

namespace Colors {
inline constexpr ddm::Rgb Black{0, 0, 0};
inline constexpr ddm::Rgb White{255, 255, 255};
inline constexpr ddm::Rgb Cyan{0, 255, 255};
inline constexpr ddm::Rgb Magenta{255, 0, 255};
inline constexpr ddm::Rgb Yellow{255, 255, 0};

// Of geometry that has no colour of its own.
inline constexpr ddm::Rgb Body{182, 182, 182};
inline constexpr ddm::Rgb PointBody{0, 255, 0};
inline constexpr ddm::Rgb Vertex = Yellow;
inline constexpr ddm::Rgb Suppressed{153, 0, 255};
} // namespace Colors

// The display's draw flag for sketch curves and datum planes.
inline constexpr int constructionDrawFlag = 0x2000;

ddm::DisplayProfileRecord pointProfile(ddm::MarkerType marker, float size, std::string markerName = {});
ddm::DisplayProfileRecord lineProfile(float width, ddm::LineStyle style = ddm::LineStyle::Plain);
ddm::DisplayProfileRecord triangleProfile();

// Consecutive points of a point list.
struct PointRange
{
    int first = 0;
    int count = 0;

    QEFSequence<int> indices() const;
};

PointRange appendPoints(QEFSequence<QEFFloat3>& points, std::span<const QEFFloat3> added);
PointRange appendPoints(QEFSequence<QEFFloat3>& points, std::span<const QEFDouble3DPoint> added);
PointRange appendPoint(QEFSequence<QEFFloat3>& points, const QEFDouble3DPoint& added);

// Appends the index pairs that join each point to the next, and answers their number.
int appendSegments(QEFSequence<int>& segments, PointRange polyline);

// The entry of an item in a property sheet, which it has for one type of profile.
struct PropertySheetColor
{
    GeomPluginEntityType profileType;
    ddm::Rgb color;
    // What is reported, and from where, when another type is asked for.
    std::string_view complaint;
    int line = 0;
    std::string_view sourceFile;

    // Succeeds for any type.
    QEFResult_22_3 applyTo(ddm::DisplayAttributeValue& style, int typeId) const;
};

} // namespace kvr::zolt::plugin::geometry
