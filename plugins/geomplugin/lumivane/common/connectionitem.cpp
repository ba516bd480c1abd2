/*
 * Prepares how connections look in the 3D display. DisplayState reads a base set of attributes
 * when it is constructed, createSet makes a new set, and assign copies the base into it, adjusts
 * it and registers it for an entity type in one display state. The free functions find the data
 * manager, refresh an item and look up a marker.
 */
#include "lumivane/common/connectionitem.h"

#include "geomutil/errors.h"

namespace kvr::zolt::plugin::geometry {
namespace {

constexpr int connectionDrawFlags = 0x3C00;
constexpr int refreshAttributesMode = 10;

using Set = ddm::QEFI3DAttributesAdapterInterface;

// Value is deduced from both member pointers, so a getter and a setter of different types do not
// compile together.
template <class Value>
void copyValue(Set& source, QEFResult_22_3 (Set::*get)(Value&), Set& target, QEFResult_22_3 (Set::*set)(Value))
{
    // Starts from a defined value, because the getter's result is not looked at and the setter
    // runs in any case.
    Value value{};
    (source.*get)(value);
    (target.*set)(value);
}

} // namespace

// Both fields are set together, so that the style carries the flags and also says that they
// override.
void setConnectionDrawFlags(ddm::DisplayAttributeValue& style)
{
    style.drawFlags = connectionDrawFlags;
    style.overridesDrawFlags = true;
}

// The two failures take separate line numbers, so each reports its own place. On success the
// manager is not empty.
QEFResult_22_3 findDataManager(const DisplayModelPtr& model, DataManagerPtr& manager, std::string_view file,
                               int noModelLine, int noManagerLine)
{
    if (!model)
        return geomError(GEOM_ERR_GENERAL, "Error: Missing DisplayModel for Geometry Body", noModelLine,
                         std::string(file));
    manager = dataManagerOf(model);
    if (!manager)
        return geomError(GEOM_ERR_GENERAL, "Error: Missing DisplayDataManager for topology coloring", noManagerLine,
                         std::string(file));
    return {};
}

void refreshItem(ddm::QEFIDisplay3DDataManagerInterface& manager, const EntityReference& item)
{
    manager.refreshItems({item}, refreshAttributesMode, false);
}

// Works through get and set pairs, so an attribute without a line here is not carried over. The
// marker is one of these, and assign sets it separately.
void copyDisplayAttributes(Set& source, Set& target)
{
    const auto copy = [&](auto get, auto set) { copyValue(source, get, target, set); };
    copy(&Set::getColor, &Set::setColor);
    copy(&Set::getSize, &Set::setSize);
    copy(&Set::getLinesShown, &Set::setLinesShown);
    copy(&Set::getLineColor, &Set::setLineColor);
    copy(&Set::getHiddenLineColor, &Set::setHiddenLineColor);
    copy(&Set::getOutlineColor, &Set::setOutlineColor);
    copy(&Set::getLineStyle, &Set::setLineStyle);
    copy(&Set::getLineWidth, &Set::setLineWidth);
    copy(&Set::getFacesShown, &Set::setFacesShown);
    copy(&Set::getFaceColor, &Set::setFaceColor);
    copy(&Set::getBackFaceColor, &Set::setBackFaceColor);
    copy(&Set::getSpecularColor, &Set::setSpecularColor);
    copy(&Set::getTextShown, &Set::setTextShown);
    copy(&Set::getTextColor, &Set::setTextColor);
    copy(&Set::getTextBackgroundColor, &Set::setTextBackgroundColor);
}

// The manager must not be empty, as it is used at once. Its parameter has been moved from by then,
// hence the member.
DisplayState::DisplayState(DataManagerPtr manager, int baseSetNumber, int state)
    : m_manager(std::move(manager)), m_state(state)
{
    m_manager->getAttributesAdapter(baseSetNumber, m_base);
}

// The set may come back without attributes; assign tests for that.
DisplayState::NewSet DisplayState::createSet(int requestedId) const
{
    NewSet set{.id = requestedId};
    m_manager->createAttributesAdapter(set.id, set.attributes);
    return set;
}

// Leaves the type's attributes as they are when the base or the new set is missing.
void DisplayState::assign(const NewSet& set, GeomPluginEntityType type, float size, std::optional<int> markerId) const
{
    if (!m_base || !set.attributes)
        return;
    copyDisplayAttributes(*m_base, *set.attributes);
    // Has to follow the copy, which also carries over the base's size and would overwrite this
    // one.
    set.attributes->setSize(size);
    if (markerId)
        set.attributes->setMarkerId(*markerId);
    // Registered last, when the set is complete.
    m_manager->setTypeAttributes(GeomUtilGetRegisteredTypeId(type), m_state, set.id);
}

// The lookup's result is not checked; 0 is the answer when the manager does not fill in an id.
int markerIdOf(ddm::QEFIDisplay3DDataManagerInterface& manager, const std::string& markerName)
{
    int markerId = 0;
    manager.getMarkerId(markerName, markerId);
    return markerId;
}

} // namespace kvr::zolt::plugin::geometry
