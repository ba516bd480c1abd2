#include "geomutil/localization.h"

#include "geomutil/errors.h"

#include <map>

namespace kvr::zolt::plugin::geometry {
namespace {

const std::map<int, std::string_view> messageTexts = {
    // Default names of objects and folders.
    {60804, "Body"},
    {60805, "Solid"},
    {60806, "Surface"},
    {60807, "Curve"},
    {60808, "Point"},
    {60809, "GeneralBody"},
    {60811, "FacetedSolid"},
    {60812, "FacetedSurface"},
    {60813, "FacetedCurve"},
    {60814, "FacetedGeneralBody"},
    {60850, "Feature"},
    {60851, "FeatureGroup"},
    {60852, "3D_Hole"},
    {60853, "2D_Hole"},
    {60854, "3D_Fillet"},
    {60855, "2D_Fillet"},
    {60856, "3D_Chamfer"},
    {60857, "2D_Chamfer"},
    {60858, "SketchRoot"},
    {60859, "Sketch2D"},
    {60860, "Datum"},
    {60901, "SeedPointRoot"},
    {60902, "SeedPoint"},
    {60911, "Ties"},
    {60912, "Tie"},
    {60921, "Cell"},
    {60931, "1D Profile"},
    {84601, "Geometry operation"},

    // What the kinds of entity are called.
    {154002, "Solid"},
    {154003, "Sheet"},
    {154004, "General Body"},
    {154005, "Wire"},
    {154006, "Point"},
    {154007, "Edge"},
    {154008, "Face"},
    {154009, "Coordinate System"},
    {154010, "Sketch"},
    {154011, "Vertex"},
    {154012, "Sketches"},
    {154013, "Features"},
    {154014, "Datums"},
    {154015, "Tie"},
    {154016, "Ties"},
    {154017, "Faceted Solid"},
    {154018, "Faceted Sheet"},
    {154019, "Faceted General Body"},
    {154020, "Faceted Wire"},

    {GEOM_ERR_GENERAL, "The geometry operation failed"},
    {GEOM_ERR_OBJECT_NOT_FOUND, "An object that is needed was not found"},
    {GEOM_ERR_SERVICE_UNAVAILABLE, "A service is not available"},
    {GEOM_ERR_NO_EVENT_MANAGER, "The event manager is not available"},
    {GEOM_ERR_NO_EOM_BODY_NAME, "The body has no name in the object model"},
    {GEOM_ERR_QUERY_TOOL_UNAVAILABLE, "The geometry initialiser is not available"},
    {GEOM_ERR_REFERENCE_WITHOUT_VTK_ID, "The reference names no geometry"},
    {GEOM_ERR_PART_WITHOUT_BODIES, "The part has no bodies"},
    {GEOM_ERR_GEOMETRY_MISSING, "The entity has no geometry"},
    {GEOM_ERR_DISPLAY_DATA_MANAGER_UNAVAILABLE, "The 3D display is not available"},
    {GEOM_ERR_NO_GEOM_SESSION, "No geometry session is open"},
    {GEOM_ERR_NO_DELEGATE, "The entity belongs to no display model"},
    {GEOM_STATUS_KIND_CHANGED, "The body has changed its kind"},
    {GEOM_ERR_REPARENT_REFUSED, "The entity cannot be moved to that parent"},
    {GEOM_STATUS_COLOR_CHANGED, "The body has changed its colour"},
    {GEOM_ERR_SAME_PARENT, "The entity already has that parent"},
    {GEOM_STATUS_BULK_SKIPPED_ENTITIES, "Entities other than bodies were left out"},
    {GEOM_STATUS_BULK_PARTLY_DONE, "Some bodies were left out"},
    {GEOM_STATUS_PART_CHANGED, "The body has changed its part"},
    {GEOM_ERR_FACE_PAIR_DELETION_DECLINED, "The deletion would remove face pairs"},
    {GEOM_ERR_VTK_ENTITY_NOT_FOUND, "The geometry core is not available"},
    {GEOM_ERR_NO_ENTITY_FOR_ID, "No entity has that id"},
    {GEOM_ERR_GSC_TOOLS_UNAVAILABLE, "The tools of the geometry core are not available"},
    {GEOM_ERR_NO_QUERY_TOOL, "The query tool is not available"},
    {GEOM_ERR_UNSUPPORTED_KIND, "That kind of entity is not supported here"},
    {GEOM_ERR_NOT_PART_OR_ASSEMBLY, "The entity is neither a part, an assembly nor an instance"},
    {GEOM_ERR_TESSELLATION_UNAVAILABLE, "The entity has no tessellation"},
    {GEOM_ERR_NORMAL_INDEX_OUT_OF_RANGE, "The tessellation has an index out of range"},
    {GEOM_ERR_NO_PERSISTENT_ID, "The entity has no persistent id"},
    {GEOM_ERR_NO_COLOR, "The body has no colour"},
    {GEOM_ERR_VTK_ID_NOT_POSITIVE, "The entity id is not valid"},
    {GEOM_ERR_CREATE_DISPLAY_ENTITY_FAILED, "The display object could not be made"},
    {GEOM_ERR_REFRESH_FAILED, "The display object could not be refreshed"},
    {GEOM_ERR_NO_BASE_MODEL, "No model is open"},
    {GEOM_ERR_NO_PARENT_ENTITY, "The entity has no parent"},
    {GEOM_ERR_NO_ROOT_ASSEMBLY, "The model has no root assembly"},
    {GEOM_ERR_EVENT_NOT_BUILT, "An event could not be built"},
    {GEOM_ERR_DELETE_FAILED, "The model is not ready for this operation"},
    {GEOM_ERR_NO_REFERENCE_LIST, "A list of references could not be made"},
    {GEOM_ERR_EOM_UNAVAILABLE, "The object model is not available"},
    {GEOM_ERR_ASSEMBLY_NOT_CREATED, "The assembly could not be made"},
    {GEOM_ERR_CORE_PART_NOT_FOUND, "The geometry of the part was not found"},
    {GEOM_ERR_EOM_PART_NOT_CREATED, "The part could not be made"},
    {GEOM_ERR_NO_INSTANCE, "The instance could not be found or made"},
    {GEOM_ERR_COORD_SYSTEM_NOT_CREATED, "The coordinate system could not be made"},
    {GEOM_ERR_EOM_OBJECT_FAILED, "The object model refused the object"},
    {GEOM_ERR_NO_PERSISTENT_PART, "The part is not stored"},
    {GEOM_ERR_EOM_PART_NOT_FOUND, "The part was not found in the object model"},
};

const std::map<std::string_view, std::string_view> labels = {
    {"LABEL_ContiguousPick_Vertex", "Pick Contiguous Vertices"},
    {"LABEL_ContiguousPick_Edge", "Pick Contiguous Edges"},
    {"LABEL_ContiguousPick_Face", "Pick Contiguous Faces"},
    {"TOOLTIP_ContiguousPick_Vertex", "Adds the vertices one edge away from the picked ones"},
    {"TOOLTIP_ContiguousPick_Edge", "Adds the edges that continue the picked ones smoothly"},
    {"TOOLTIP_ContiguousPick_Face", "Adds the faces that continue the picked ones smoothly"},
};

} // namespace

UnicodeString GeomLocalization::getLocaleResUById(int messageId)
{
    const auto found = messageTexts.find(messageId);
    return found == messageTexts.end() ? UnicodeString() : toUnicode(found->second);
}

UnicodeString GeomLocalization::getLocaleResByName(std::string_view key)
{
    const auto found = labels.find(key);
    return toUnicode(found == labels.end() ? key : found->second);
}

} // namespace kvr::zolt::plugin::geometry
