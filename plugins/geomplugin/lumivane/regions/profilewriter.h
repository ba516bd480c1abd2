// Appends the display profiles of a region. One record is carried from profile to profile, so a field keeps its value
// until it is set again.
#pragma once

#include "ddm/displayrecords.h"
#include "eom/entityreference.h"
#include "geomutil/entitytypes.h"

namespace kvr::zolt::plugin::geometry {

class ProfileWriter
{
public:
    static constexpr float thinLine = 1;
    static constexpr float thickLine = 2;
    static constexpr float vertexMarkerSize = 5;

    // Both sequences are held by reference, so they must outlive the writer. They need to be
    // equally long at the start, because append() pairs a reference with its record by position.
    ProfileWriter(QEFIService owner, QEFSequence<EntityReference>& references,
                  QEFSequence<ddm::DisplayProfileRecord>& profiles)
        : m_owner(std::move(owner)), m_references(references), m_profiles(profiles)
    {}

    void beginTriangles() { begin(ddm::PrimitiveKind::Triangles); }

    void beginLines(float width)
    {
        // The line style is left as it was: after a dashed edge, calls of append() go on dashed
        // until appendEdges() sets another style.
        begin(ddm::PrimitiveKind::Lines);
        m_record.lineWidth = width;
    }

    void beginPoints(float markerSize)
    {
        begin(ddm::PrimitiveKind::Points);
        m_record.markerType = ddm::MarkerType::Point;
        m_record.markerSize = markerSize;
    }

    void append(int typeId, int privateId)
    {
        m_references.append({m_owner, typeId, privateId});
        m_profiles.append(m_record);
    }
    void append(GeomPluginEntityType type, int privateId) { append(GeomUtilGetRegisteredTypeId(type), privateId); }

    // Only dashed lines have a width of their own.
    void appendEdges(GeomPluginEntityType type, int privateId)
    {
        using enum GeomPluginEntityType;
        // The width set here stays in the record. After beginLines(2) a suppressed edge sets it to
        // 1, and a normal edge appended next returns to the plain style but keeps width 1 until
        // beginLines() is called again.
        if (type == EdgeSuppress || type == EdgeShared || type == SubEdgeShared) {
            m_record.lineStyle = ddm::LineStyle::Dashed;
            m_record.lineWidth = type == EdgeSuppress ? thinLine : thickLine;
        } else if (type != EdgeUnknown) {
            // EdgeUnknown takes neither branch and keeps the style and width of the profile before
            // it.
            m_record.lineStyle = ddm::LineStyle::Plain;
        }
        append(type, privateId);
    }

private:
    void begin(ddm::PrimitiveKind kind)
    {
        m_record.primitiveKind = kind;
        m_record.mode = kind == ddm::PrimitiveKind::Points ? 0 : 1;
    }

    QEFIService m_owner;
    QEFSequence<EntityReference>& m_references;
    QEFSequence<ddm::DisplayProfileRecord>& m_profiles;
    ddm::DisplayProfileRecord m_record;
};

} // namespace kvr::zolt::plugin::geometry
