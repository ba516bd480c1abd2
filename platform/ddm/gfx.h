// The scene graph under the 3D display: every displayed entity has a node, and layers hold nodes.
#pragma once

#include "qef/qef.h"

namespace kvr::zolt::gfx {

class QEFIGfxNodeBaseInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIGfxNodeBaseInterface, QEFIServiceInterface, "kvr.zolt.gfx.QEFIGfxNodeBase")
};

class QEFIGfxNodeInterface : public QEFIGfxNodeBaseInterface
{
    QEF_INTERFACE(QEFIGfxNodeInterface, QEFIGfxNodeBaseInterface, "kvr.zolt.gfx.QEFIGfxNode")
    virtual QEFResult_22_3 removeChild(const QEFSmartPointer<QEFIGfxNodeBaseInterface>& child) = 0;
    // Empty for a node that hangs nowhere.
    virtual QEFResult_22_3 getParentNode(QEFSmartPointer<QEFIGfxNodeInterface>& parent) = 0;
};

class QEFIGfxLayerInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFIGfxLayerInterface, QEFIServiceInterface, "kvr.zolt.gfx.QEFIGfxLayer")
    // The node must have left its former parent.
    virtual QEFResult_22_3 addNode(const QEFSmartPointer<QEFIGfxNodeInterface>& node) = 0;
    virtual QEFResult_22_3 removeNode(const QEFSmartPointer<QEFIGfxNodeInterface>& node) = 0;
};

} // namespace kvr::zolt::gfx
