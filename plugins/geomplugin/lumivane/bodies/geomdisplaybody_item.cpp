// A body as a 3D item. Only a deferred body has anything to hand out here, and its regions ask for it.
#include "lumivane/bodies/geomdisplaybody.h"

#include "lumivane/common/eomaccess.h"

#include <algorithm>

namespace kvr::zolt::plugin::geometry {

namespace {

// In the stored edge indices it precedes those of the shared edges.
constexpr int sharedEdgeSeparator = -1;

} // namespace

std::optional<gsc::GSCBodyDisplayRecord> GeomDisplayBody::storedTessellation()
{
    const auto body = isDeferred() ? getEOMGeomBody() : nullptr;
    if (!body)
        return {};
    return orEmpty([&]() -> std::optional<gsc::GSCBodyDisplayRecord> {
        gsc::GSCBodyDisplayRecord stored;
        body->getDisplayTessellation(stored.points, stored.triangleIndices, stored.edgeIndices, stored.normals,
                                     stored.normalIndices);
        return stored;
    });
}

QEFResult_22_3 GeomDisplayBody::getDisplayAttributes(QEFSequence<ddm::AttributeKind>& kinds,
                                                     QEFSequence<ddm::DisplayAttributeValue>& values)
{
    return readDisplayAttributes(getColor(), &entity(), std::nullopt, kinds, values);
}

QEFResult_22_3 GeomDisplayBody::getTessellation(Vectors& points)
{
    if (const auto stored = storedTessellation())
        points = stored->points;
    return {};
}

QEFResult_22_3 GeomDisplayBody::getItemNormals(Ids& indices, Vectors& normals)
{
    indices.clear();
    normals.clear();
    return {};
}

QEFResult_22_3 GeomDisplayBody::getPointPrimitives(const EntityReference&, int& primitiveCount, int& pointsPerPrimitive,
                                                   Ids& indices, ddm::DisplayAttributeValue&)
{
    const auto stored = m_bodyKind == gsc::VTKEntityType::AcornBody ? storedTessellation() : std::nullopt;
    if (!stored)
        return {};
    primitiveCount = 1;
    pointsPerPrimitive = 1;
    indices = stored->triangleIndices;
    indices.append(0);
    return {};
}

// Everything of a profile is one primitive, and its count is that of the indices.
QEFResult_22_3 GeomDisplayBody::getPrimitives(const EntityReference& profile, int& primitiveCount, Ids& elementCounts,
                                              Ids& indices, ddm::DisplayAttributeValue&)
{
    const auto stored = storedTessellation();
    if (!stored)
        return {};
    const auto deliver = [&](Ids profileIndices) {
        primitiveCount = 1;
        indices = std::move(profileIndices);
        elementCounts.append(static_cast<int>(indices.size()));
        return Result();
    };
    if (isOfType(profile.typeId, GeomPluginEntityType::Face))
        return deliver(stored->triangleIndices);

    const Ids& edges = stored->edgeIndices;
    const int* separator = std::ranges::find(edges, sharedEdgeSeparator);
    const bool hasSeparator = separator != edges.end();
    if (isOfType(profile.typeId, GeomPluginEntityType::EdgeNormal)) {
        if (hasSeparator)
            return deliver(Ids(edges.begin(), separator));
        return deliver(m_multiCellularSolid ? Ids() : edges);
    }
    if (isOfType(profile.typeId, GeomPluginEntityType::EdgeShared)) {
        if (hasSeparator)
            return deliver(Ids(separator + 1, edges.end()));
        primitiveCount = 1;
        indices.clear();
    }
    return {};
}

QEFResult_22_3 GeomDisplayBody::getNormals(const EntityReference&, Ids& indices, Vectors& normals)
{
    if (const auto stored = storedTessellation()) {
        indices = stored->normalIndices;
        normals = stored->normals;
    }
    return {};
}

// A body has no sub-items that a pick could resolve to.
EntityReference GeomDisplayBody::getPickEntity(const EntityReference& picked, int)
{
    return {.typeId = picked.typeId, .privateId = picked.privateId};
}

QEFResult_22_3 GeomDisplayBody::getSubItemGroups(QEFSequence<ddm::SubItemGroup>& groups)
{
    groups.clear();
    return {};
}

QEFResult_22_3 GeomDisplayBody::createMarkerGroup(const QEFSmartPointer<appfw::IEntRefInterface>& request,
                                                  EntityPtr& group)
{
    return makeMarkerGroup(*this, m_displayModel, request, group);
}

} // namespace kvr::zolt::plugin::geometry
