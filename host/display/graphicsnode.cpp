/*
 * Answers a plug-in that takes nodes from their parent and puts them into layers. Neither side
 * keeps a list: a node holds its parent and its layer's kind, so a move only changes those two
 * fields. removeChild has to come before addNode, which refuses a node that still has a parent.
 */
#include "host/display/graphicsnode.h"

#include "host/support/callmonitor.h"

namespace kvr::zolt::host {

QEFResult_22_3 GraphicsNode::removeChild(const QEFSmartPointer<gfx::QEFIGfxNodeBaseInterface>& child)
{
    HOST_FALLIBLE();
    auto* node = dynamic_cast<GraphicsNode*>(child.get());
    if (!node || node->m_parent.get() != this)
        return QEFResult_22_3::notImplemented();
    node->m_parent.reset();
    return {};
}

QEFResult_22_3 GraphicsNode::getParentNode(QEFSmartPointer<gfx::QEFIGfxNodeInterface>& parent)
{
    HOST_FALLIBLE();
    parent = m_parent;
    return {};
}

QEFResult_22_3 Layer::getGfxLayer(QEFIService& layer)
{
    HOST_FALLIBLE();
    layer = asService(this);
    return {};
}

QEFResult_22_3 Layer::addNode(const QEFSmartPointer<gfx::QEFIGfxNodeInterface>& node)
{
    HOST_FALLIBLE();
    HOST_LOGGED(m_kind);
    auto* added = dynamic_cast<GraphicsNode*>(node.get());
    if (!added || added->m_parent)
        return QEFResult_22_3::notImplemented();
    added->m_layerKind = m_kind;
    return {};
}

QEFResult_22_3 Layer::removeNode(const QEFSmartPointer<gfx::QEFIGfxNodeInterface>& node)
{
    HOST_FALLIBLE();
    HOST_LOGGED(m_kind);
    auto* removed = dynamic_cast<GraphicsNode*>(node.get());
    // Kinds are compared, not layers, so two layers of one kind are interchangeable here.
    if (!removed || removed->m_layerKind != m_kind)
        return QEFResult_22_3::notImplemented();
    removed->m_layerKind = 0;
    return {};
}

} // namespace kvr::zolt::host
