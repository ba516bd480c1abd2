// What the display has pulled from one 3D item, exactly as it came. Every index has been checked.
#pragma once

#include "ddm/item.h"
#include "host/display/drawnpoints.h"

#include <string>
#include <vector>

namespace kvr::zolt::host {

struct DrawnProfile
{
    EntityReference reference;
    ddm::DisplayProfileRecord record;
    ddm::DisplayAttributeValue style;
    int primitiveCount = 0;
    QEFSequence<int> elementCounts;
    QEFSequence<int> indices; // one for each point, two for each segment or three for each triangle
    QEFSequence<int> normalIndices;
    QEFSequence<QEFFloat3> normals;
    QEFSequence<int> subItemIds; // one for each primitive, from items that have sub-items
};

struct Drawing
{
    // The first profile of a registered type, or null.
    const DrawnProfile* profileOfType(int typeId) const;

    ddm::DisplayAttributeValue attributes;
    DrawnPoints points;
    std::vector<DrawnProfile> profiles;
};

// Whether both look the same and resolve to the same ids. The owners of references do not count, nor do the keys of
// profiles.
bool operator==(const DrawnProfile& a, const DrawnProfile& b);
bool operator==(const Drawing& a, const Drawing& b);

// Overwrites those attributes that the item gives.
void pullAttributes(ddm::I3DItemInterface& item, ddm::DisplayAttributeValue& attributes);

// Replaces points and profiles, and answers what went wrong. A profile with an index out of range is left out.
std::vector<std::string> pullGeometry(const QEFSmartPointer<ddm::I3DItemInterface>& item, Drawing& drawing);

} // namespace kvr::zolt::host
