// The graphics nodes of displayed entities and the layers between which a plug-in moves them. The picture draws all
// layers alike, so a node knows only where it hangs.
#pragma once

#include "ddm/datamanager.h"
#include "ddm/gfx.h"

namespace kvr::zolt::host {

class Layer;

class GraphicsNode final : public QEFObject<gfx::QEFIGfxNodeInterface>
{
public:
    explicit GraphicsNode(QEFSmartPointer<gfx::QEFIGfxNodeInterface> parent = {}) : m_parent(std::move(parent)) {}

    // The kind of the layer that holds it; 0 for none.
    int layerKind() const { return m_layerKind; }

    QEFResult_22_3 removeChild(const QEFSmartPointer<gfx::QEFIGfxNodeBaseInterface>& child) override;
    QEFResult_22_3 getParentNode(QEFSmartPointer<gfx::QEFIGfxNodeInterface>& parent) override;

private:
    friend class Layer;

    QEFSmartPointer<gfx::QEFIGfxNodeInterface> m_parent;
    int m_layerKind = 0;
};

class Layer final : public QEFObject<ddm::QEFIDisplayLayerAdapterInterface, gfx::QEFIGfxLayerInterface>
{
public:
    explicit Layer(int kind) : m_kind(kind) {}

    QEFResult_22_3 getGfxLayer(QEFIService& layer) override;
    QEFResult_22_3 addNode(const QEFSmartPointer<gfx::QEFIGfxNodeInterface>& node) override;
    QEFResult_22_3 removeNode(const QEFSmartPointer<gfx::QEFIGfxNodeInterface>& node) override;

private:
    int m_kind;
};

} // namespace kvr::zolt::host
