// The base of the display objects that have no children and draw a few points, lines or triangles of their own:
// sketches, datums, seed points and ties.
#pragma once

#include "lumivane/common/modeldisplaycommonimpl.h"

#include <utility>

namespace kvr::zolt::plugin::geometry {

template <class Base>
class DrawnItem : public ModelDisplayCommonImpl<Base>
{
public:
    using ModelDisplayCommonImpl<Base>::ModelDisplayCommonImpl;

    UnicodeString getTypeDisplayText() override { return this->typeTagDisplayText(); }
    ddm::ItemKind getItemKind() override { return ddm::ItemKind::Drawable; }
    void takeUpdateState(ddm::UpdateState& state) override
    {
        state = std::exchange(m_updateState, ddm::UpdateState::Unchanged);
    }
    QEFResult_22_3 refresh() override
    {
        m_updateState = ddm::UpdateState::Changed;
        return {};
    }

    // Answers to its own id alone, not to 0, and does not tell the model.
    QEFResult_22_3 removeEntity(int vtkId) override
    {
        if (vtkId != this->m_vtkId)
            return QEFResult_22_3::notImplemented();
        releaseGeometry();
        this->m_vtkId = 0;
        return {};
    }

    QEFResult_22_3 deleteEntity(appfw::CommandPtr&) override { return this->refuseDeletion(); }

protected:
    virtual void releaseGeometry() {}

    ddm::UpdateState m_updateState = ddm::UpdateState::Unchanged; // initialize makes it New
};

} // namespace kvr::zolt::plugin::geometry
