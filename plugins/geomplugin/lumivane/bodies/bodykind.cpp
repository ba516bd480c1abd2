#include "lumivane/bodies/bodykind.h"

namespace kvr::zolt::plugin::geometry {

namespace {

using Core = gsc::VTKEntityType;
using Entity = GeomPluginEntityType;

constexpr BodyKind bodyKinds[] = {
    {Core::SolidBody, Entity::Body, "BODY", u"Solid", "VTKBody"},
    {Core::SheetBody, Entity::SheetBody, "SHEETBODY", u"Surface", "VTKSheetBody"},
    {Core::WireBody, Entity::WireBody, "WIREBODY", u"Curve", "VTKWireBody"},
    {Core::AcornBody, Entity::AcornBody, "ACORNBODY", u"Point", "VTKPointBody"},
    {Core::GeneralBody, Entity::GeneralBody, "GENERALBODY", u"Surface", "VTKNMSurface"},
    {Core::FacetSolidBody, Entity::FacetSolidBody, "FACETSOLID", u"FacetedSolid", "VTKFacetSolidBody"},
    {Core::FacetSheetBody, Entity::FacetSheetBody, "FACETSHEET", u"FacetedSurface", "VTKFacetSheetBody"},
    {Core::FacetWireBody, Entity::FacetWireBody, "FACETWIRE", u"FacetedCurve", "VTKFacetWireBody"},
    {Core::FacetGeneralBody, Entity::FacetGeneralBody, "FACETGENERAL", u"FacetedSurface", "VTKFacetNMSurface"},
};

} // namespace

const BodyKind* BodyKind::find(gsc::VTKEntityType type)
{
    for (const BodyKind& kind : bodyKinds)
        if (kind.coreType == type)
            return &kind;
    return nullptr;
}

const BodyKind& BodyKind::findOrSolid(gsc::VTKEntityType type)
{
    const BodyKind* kind = find(type);
    return kind ? *kind : bodyKinds[0];
}

std::string getIconURI(IconState state, gsc::VTKEntityType type)
{
    const BodyKind* kind = BodyKind::find(type);
    if (!kind)
        return {};

    const std::string applicationImages = "pack://application:,,,/KVR.UI.Resources;component/Images/";
    const std::string pluginImages = "pack://application:,,,/GeomPlugin;component/Resources/Images/";
    switch (state) {
    case IconState::Plain:
        return (gsc::isFacetBody(type) ? pluginImages : applicationImages) + kind->iconName + ".png";
    case IconState::Deferred:
        return pluginImages + kind->iconName + "_Deferred.png";
    case IconState::Stale:
        return pluginImages + kind->iconName + "_Stale.png";
    }
    return {};
}

} // namespace kvr::zolt::plugin::geometry
