// A shell mesh without geometry: nodes with positions, and elements that name their corner nodes.
#pragma once

#include "eom/geometry.h"

#include <map>
#include <optional>

namespace kvr::zolt::host {

class Mesh
{
public:
    using Id = std::uint64_t;
    using Ids = EOM::MeshIdList;

    // Unit squares in the plane z = 0. Nodes and elements are numbered from 1, row by row.
    static Mesh grid(int columns, int rows);

    Id addNode(const QEFDouble3DPoint& position);
    Id addElement(Ids corners);
    // Gives every side of every element a node in its middle.
    void addMidSideNodes();

    // An unknown id gives nothing.
    std::optional<QEFDouble3DPoint> positionOf(Id node) const;
    Ids cornersOf(Id element) const;
    // The corners, then the mid-side nodes.
    Ids nodesOf(Id element) const;
    Ids withMidSideNodes(const Ids& chain) const;

private:
    using Side = std::pair<Id, Id>; // the lower id first

    std::vector<QEFDouble3DPoint> m_nodes;
    std::vector<Ids> m_elements;
    std::map<Side, Id> m_midSideNodes;
};

} // namespace kvr::zolt::host
