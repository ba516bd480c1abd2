// The base of the folders of sketches, datums, seed points and ties: entities that stand for nothing in the geometry
// core, draw nothing themselves and only hold children.
#pragma once

#include "lumivane/common/modeldisplaycommonimpl.h"

namespace kvr::zolt::plugin::geometry {

// The ids of the model's root folders lie above all that the core gives out.
namespace FolderId {
inline constexpr int DatumRoot = 0x7FFFFFFE;
inline constexpr int SecondDatumRoot = 0x7FFFFFFD;
inline constexpr int SketchRoot = 0x7FFFFFF8;
inline constexpr int SeedPointRoot = 0x7FFFFFEE;
} // namespace FolderId

template <class Base>
class DisplayFolder : public ModelDisplayCommonImpl<Base>
{
public:
    using ModelDisplayCommonImpl<Base>::ModelDisplayCommonImpl;

    QEFResult_22_3 initialize() override
    {
        return this->m_vtkId > 0 ? QEFResult_22_3() : QEFResult_22_3::notImplemented();
    }
    UnicodeString getTypeDisplayText() override { return this->typeTagDisplayText(); }
    ddm::ItemKind getItemKind() override { return ddm::ItemKind::Group; }
    QEFResult_22_3 deleteEntity(appfw::CommandPtr&) override { return this->refuseDeletion(); }
    bool isRemovable(bool& needsConfirmation) override
    {
        needsConfirmation = false;
        return false;
    }
};

// A folder whose reference names the display model as its owner.
template <class Base>
class ModelOwnedFolder : public DisplayFolder<Base>
{
public:
    using DisplayFolder<Base>::DisplayFolder;

    EntityReference getEntityReference() override { return this->referenceOwnedBy(this->m_displayModel); }
    QEFResult_22_3 expandToEntityRefList(QEFSmartPointer<appfw::IEntRefInterface>& container) override
    {
        this->expandWithoutContainer(container);
        return {};
    }
};

} // namespace kvr::zolt::plugin::geometry
