// How a region looks: its attributes, its profiles and the colours of its primitives.
#include "lumivane/regions/regionitem.h"

#include "geomutil/errors.h"
#include "lumivane/bodies/geomdisplaybody.h"
#include "lumivane/common/appaccess.h"
#include "lumivane/regions/profilewriter.h"

namespace kvr::zolt::plugin::geometry {

namespace {

using Type = GeomPluginEntityType;

// Both constants are passed to the same core call, GetColor; the text and the line given to report
// tell which use of it failed.
constexpr std::string_view effectiveColorCall = "spVTKEntity->GetColor(effectiveColor)";
constexpr std::string_view vertexColorCall = "spVTKEntity->GetColor(gscVertexColor)";

} // namespace

// The colour comes from the owning body while there is one. After forgetOwningBody it comes from
// the display object, so the order of the test keeps a null pointer from being followed.
QEFResult_22_3 RegionItem::getDisplayAttributes(QEFSequence<ddm::AttributeKind>& kinds,
                                                QEFSequence<ddm::DisplayAttributeValue>& values) const
{
    const int color = m_owningBody ? m_owningBody->getColor() : m_object.getColor();
    return readDisplayAttributes(color, bodyEntity().get(), m_visibilityOverride, kinds, values);
}

// Each list that holds ids gets a profile whose key joins the region's id with the list's
// sub-index. That key comes back as profile.privateId, by which getEdgePrimitives, and
// tessellateRegionFaces where faces are shared, find the list again. The id lists must therefore
// be built before the profiles.
QEFResult_22_3 RegionItem::buildDisplayProfiles(QEFSequence<EntityReference>& references,
                                                QEFSequence<ddm::DisplayProfileRecord>& profiles)
{
    ProfileWriter writer(m_object.getParentEntity(), references, profiles);
    // This test comes before the core lookup: the geometry of a deferred body is not in the core,
    // so the lookup could not answer for it.
    if (deferredBody()) {
        appendDeferredProfiles(writer);
        return {};
    }
    const auto coreEntity = getGSCEntity<gsc::QEFIVTKTopologyEntityInterface>(vtkId());
    if (!coreEntity)
        return geomError(GEOM_ERR_TESSELLATION_UNAVAILABLE);
    if (!isOwnKind(coreEntity))
        return geomError(GEOM_ERR_GEOMETRY_MISSING);

    writer.beginTriangles();
    for (int list = 0; list < FaceList::count; ++list)
        if (!m_faceIdLists[list].empty())
            writer.append(faceTypeFromCategoryIndex(list), displayDataKey(vtkId(), faceCategorySubIndex(list)));

    // Regions and solid bodies get thick lines, other kinds thin ones. The loop below runs to
    // EdgeList::count, so lists of sub-edges get profiles too, although they are not registered
    // for highlighting.
    const bool isSolid = m_entityKind == gsc::VTKEntityType::Region || gsc::isSolidBody(m_entityKind);
    writer.beginLines(isSolid ? ProfileWriter::thickLine : ProfileWriter::thinLine);
    for (int list = 0; list < EdgeList::count; ++list)
        if (!m_edgeIdLists[list].empty())
            writer.appendEdges(m_traits.edgeListTypes[list], displayDataKey(vtkId(), edgeCategorySubIndex(list)));

    appendVertexProfiles(writer, *coreEntity);
    return {};
}

// Vertices that are switched off keep their profile, at size 0.
void RegionItem::appendVertexProfiles(ProfileWriter& writer, gsc::QEFIVTKTopologyEntityInterface& coreEntity)
{
    // The session is asked only while there is an owning body; without one the marker size is 0. A
    // point body shows its vertex even when the session's vertex display is off, since it has
    // nothing else to show.
    const auto session = m_owningBody ? geometrySession() : nullptr;
    const bool ofPointBody = m_owningBody && m_owningBody->getBodyKind() == gsc::VTKEntityType::AcornBody;
    const bool showsVertices = ofPointBody || (session && session->isVertexDisplayOn());
    writer.beginPoints(showsVertices ? ProfileWriter::vertexMarkerSize : 0);

    if (!m_vertexIds.empty()) {
        writer.append(Type::Vertex, displayDataKey(vtkId(), vertexSubIndex));
        if (ofPointBody)
            if (const auto color = readBodyColor(coreEntity, vertexColorCall, m_traits.lines.profileColor))
                setVertexColor(*color);
    }
    if (!m_suppressedVertexIds.empty())
        writer.append(Type::VertexSuppress, displayDataKey(vtkId(), suppressedVertexSubIndex));
}

// Any type but VertexSuppress gets the entry for Vertex. The caller's own typeId goes along to
// applyTo, together with the text and line for a complaint.
QEFResult_22_3 RegionItem::getPropertSheetByProfile(int typeId, ddm::DisplayAttributeValue& style) const
{
    const bool areSuppressed = isOfType(typeId, Type::VertexSuppress);
    const PropertySheetColor entry{.profileType = areSuppressed ? Type::VertexSuppress : Type::Vertex,
                                   .color = areSuppressed ? Colors::Suppressed : getVertexColor(),
                                   .complaint = m_traits.wrongSheetTypeText,
                                   .line = m_traits.lines.wrongSheetType,
                                   .sourceFile = m_traits.sourceFile};
    return entry.applyTo(style, typeId);
}

// Leaves `color` untouched on each failure. colorDeferredPrimitives relies on this: it puts its
// fallback there before the call.
QEFResult_22_3 RegionItem::getBodyDisplayColor(ddm::Rgb& color)
{
    const auto reference = displayModel() ? colorReference() : std::nullopt;
    if (!reference)
        return geomError(GEOM_ERR_NO_DELEGATE);
    const auto display = dataManagerOf(displayModel());
    if (!display)
        return geomError(GEOM_ERR_DISPLAY_DATA_MANAGER_UNAVAILABLE);

    ddm::DisplayAttributeValue attributes;
    const auto result = display->getItemAttributes(*reference, attributes);
    if (result.isOk())
        color = attributes.rgb;
    return result;
}

// With prefersDisplayColor the display is asked first, and a success there spares the core call. A
// failure of the display is passed over silently, while one of the core is reported. The empty
// answer leaves the fallback to the caller, which is why faces, wires and points can end in
// different colours.
std::optional<ddm::Rgb> RegionItem::readBodyColor(gsc::QEFIVTKTopologyEntityInterface& coreEntity,
                                                  std::string_view call, int line)
{
    ddm::Rgb color;
    const bool isRead = (m_traits.prefersDisplayColor && getBodyDisplayColor(color).isOk()) ||
                        report(coreEntity.GetColor(color), call, line).isOk();
    return isRead ? std::optional(color) : std::nullopt;
}

// The caller passes the body's entity, not the region's, so the regions of a body share one face
// colour.
ddm::Rgb RegionItem::faceColor(gsc::QEFIVTKTopologyEntityInterface& coreBody)
{
    return readBodyColor(coreBody, effectiveColorCall, m_traits.lines.faceColor).value_or(Colors::Body);
}

// A wire body has nothing but its edges to show its colour on.
void RegionItem::colorEdges(int category, gsc::QEFIVTKTopologyEntityInterface& coreEntity,
                            ddm::DisplayAttributeValue& style)
{
    // The WireFrame list is coloured here; the colours of other categories come from the display
    // model. Without a model the style keeps what the caller put in it.
    if (category == EdgeList::WireFrame)
        style.rgb =
            gsc::isWireBody(m_entityKind)
                ? readBodyColor(coreEntity, effectiveColorCall, m_traits.lines.wireColor).value_or(Colors::White)
                : Colors::White;
    else if (const auto model = displayModel())
        model->getKindColor(category, style);
}

ddm::Rgb RegionItem::drawnVertexColor()
{
    // Vertices of anything but a point body have a fixed colour, and no lookup is made for them.
    if (m_entityKind != gsc::VTKEntityType::AcornBody)
        return Colors::Vertex;
    const auto coreEntity = getGSCEntity<gsc::QEFIVTKTopologyEntityInterface>(vtkId());
    if (!coreEntity)
        return Colors::PointBody;
    // Not the colour that the body took from its vertex, or by default in an old file: the core has none of those.
    return readBodyColor(*coreEntity, vertexColorCall, m_traits.lines.pointColor)
        .value_or(m_traits.uncoloredPointColor);
}

// When the display has no colour for the body, its own is used and the failure is answered all the same.
QEFResult_22_3 RegionItem::colorDeferredPrimitives(int typeId, int bodyColor, ddm::DisplayAttributeValue& style)
{
    const bool areEdges = isOfType(typeId, Type::EdgeNormal);
    if (isOfType(typeId, Type::Face) || (areEdges && gsc::isWireBody(m_entityKind))) {
        // The body's own colour is set first as the fallback, and the display's replaces it if the
        // lookup succeeds. The lookup's result is returned either way, so a failure here still
        // comes with a usable colour.
        style.rgb = ddm::Rgb::fromPacked(bodyColor);
        return getBodyDisplayColor(style.rgb);
    }
    // Edges of a body that is not a wire are black. Types that are neither faces nor edges keep
    // the style that the body filled in.
    if (areEdges)
        style.rgb = Colors::Black;
    return {};
}

} // namespace kvr::zolt::plugin::geometry
