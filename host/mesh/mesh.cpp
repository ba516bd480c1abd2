#include "host/mesh/mesh.h"

namespace kvr::zolt::host {

Mesh Mesh::grid(int columns, int rows)
{
    Mesh mesh;
    const Id stride = columns + 1;
    for (int y = 0; y <= rows; ++y) {
        for (int x = 0; x <= columns; ++x) {
            const Id node = mesh.addNode({double(x), double(y), 0});
            if (x > 0 && y > 0)
                mesh.addElement({node - stride - 1, node - stride, node, node - 1});
        }
    }
    return mesh;
}

Mesh::Id Mesh::addNode(const QEFDouble3DPoint& position)
{
    m_nodes.push_back(position);
    return m_nodes.size();
}

Mesh::Id Mesh::addElement(Ids corners)
{
    m_elements.push_back(std::move(corners));
    return m_elements.size();
}

void Mesh::addMidSideNodes()
{
    for (const Ids& corners : m_elements) {
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Side side = std::minmax(corners[i], corners[(i + 1) % corners.size()]);
            if (!m_midSideNodes.contains(side))
                m_midSideNodes[side] = addNode((m_nodes[side.first - 1] + m_nodes[side.second - 1]) * 0.5);
        }
    }
}

std::optional<QEFDouble3DPoint> Mesh::positionOf(Id node) const
{
    return node >= 1 && node <= m_nodes.size() ? std::optional(m_nodes[node - 1]) : std::nullopt;
}

Mesh::Ids Mesh::cornersOf(Id element) const
{
    return element >= 1 && element <= m_elements.size() ? m_elements[element - 1] : Ids();
}

Mesh::Ids Mesh::nodesOf(Id element) const
{
    const Ids corners = cornersOf(element);
    Ids nodes = corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const auto middle = m_midSideNodes.find(std::minmax(corners[i], corners[(i + 1) % corners.size()]));
        if (middle != m_midSideNodes.end())
            nodes.append(middle->second);
    }
    return nodes;
}

Mesh::Ids Mesh::withMidSideNodes(const Ids& chain) const
{
    Ids nodes;
    for (const Id corner : chain) {
        const auto middle =
            nodes.empty() ? m_midSideNodes.end() : m_midSideNodes.find(std::minmax(nodes.back(), corner));
        if (middle != m_midSideNodes.end())
            nodes.append(middle->second);
        nodes.append(corner);
    }
    return nodes;
}

} // namespace kvr::zolt::host
